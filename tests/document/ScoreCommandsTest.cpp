// The staff, measure and floor-plan commands run with scripted dialog answers: what each does to
// the score, what it leaves to undo, and that a cancelled dialog changes nothing.

#include "UScoreCommands.h"

#include "ActionTestSupport.h"
#include "CKSSymbolDeleteAction.h"
#include "CLine.h"
#include "CText.h"

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

class ScoreCommands : public ActionScore {
protected:
    ~ScoreCommands() override { UScoreCommands::SetDialogs({}); }

    Boolean Run(CommandT command) {
        UScoreCommands::SetDialogs(dialogs);
        Boolean done = false;
        EXPECT_TRUE(UScoreCommands::Obey(command, doc, *score, done)) << command;
        return done;
    }
    // A floor plan added through its command, so that the undoer holds an action.
    void AddFloorplanByCommand() {
        dialogs.floorAdd = [](LCommander*, SFloorplanInfo& info, SInt16& count) {
            info.size = {SInt16(120), SInt16(90)};
            count = 1;
            return true;
        };
        ASSERT_TRUE(Run(9000));
        ASSERT_EQ(score->GetFloorplanList().GetCount(), 1);
    }
    static CMeasure* MeasureOf(CStaff& staff, SInt32 position) { return staff.GetMeasure(position); }
    static std::vector<SInt32> Numbers(CStaff& staff) {
        std::vector<SInt32> out;
        for (CMeasure* m : staff.GetMeasureList()) {
            out.push_back(m->GetMeasureNumber());
        }
        return out;
    }
    static std::vector<std::string> Texts(const LView& view) {
        std::vector<std::string> out;
        for (LPane* sub : view.GetSubPanes()) {
            if (auto* text = dynamic_cast<CText*>(sub)) {
                out.push_back(text->GetTextBytes());
            }
        }
        std::sort(out.begin(), out.end());
        return out;
    }
    static SStaffData NewStaffData() {
        SStaffData d;
        d.measureCount = 2;
        d.interiorColumns = 6;
        d.lExteriorColumns = d.rExteriorColumns = 3;
        d.lineFlags = kSingleBottomLine | kDoubleTopLine;
        return d;
    }
    void AnswerAddStaves(SInt32 n) {
        dialogs.staffAdd = [n](LCommander*, SStaffData& d, SMeasureInfo& m, SInt32& count) {
            d = NewStaffData();
            m = ScoreBuilder::Measures();
            count = n;
            return true;
        };
    }

    SScoreCommandDialogs dialogs;
};

TEST_F(ScoreCommands, AddedStavesAutoPlacedGoWithOneUndo) {
    Staff(30, 200, 2);
    gAutoStaffPlacement = true;
    AnswerAddStaves(3);
    const std::string before = State();
    ASSERT_TRUE(Run(7000));
    EXPECT_EQ(score->GetStaffList().GetCount(), 4);
    doc.ProcessCommand(cmd_Undo);
    EXPECT_EQ(State(), before);
    doc.ProcessCommand(cmd_Undo);
    EXPECT_EQ(score->GetStaffList().GetCount(), 4);
}

TEST_F(ScoreCommands, AddedStavesPlacedByHandAreSelectedAndLeaveNoOlderUndo) {
    AddFloorplanByCommand();
    gAutoStaffPlacement = false;
    AnswerAddStaves(3);
    ASSERT_TRUE(Run(7000));
    ASSERT_EQ(score->GetStaffList().GetCount(), 3);
    EXPECT_EQ(gPlacementList.GetCount(), 0);
    EXPECT_EQ(gSelectionList.GetCount(), 3);
    for (CStaff* staff : score->GetStaffList()) {
        EXPECT_TRUE(staff->IsVisible());
        EXPECT_TRUE(staff->IsHot());
    }
    // The floor plan's action must not be undone against a score that has new staves.
    const std::string after = State();
    doc.ProcessCommand(cmd_Undo);
    EXPECT_EQ(State(), after);
    EXPECT_EQ(score->GetFloorplanList().GetCount(), 1);
}

TEST_F(ScoreCommands, ChangedStavesComeBackOnUndo) {
    CStaff* left = Staff(30, 200, 3);
    CStaff* right = Staff(200, 200, 2);
    Succession(PortFrame(*left).left + 8, PortFrame(*left).top + 30, left->GetStaffNumber());
    Select({left, right});
    const SInt32 firstNumber = left->GetStaffNumber();
    dialogs.staffChange = [firstNumber](LCommander*, SStaffData& d, SMeasureInfo& m) {
        EXPECT_EQ(d.staffNumber, firstNumber); // the first selected staff's values
        m.interiorColumns = 8;
        return true;
    };
    const std::string before = State();
    ASSERT_TRUE(Run(7010));
    EXPECT_EQ(right->GetFirstMeasureInfo().interiorColumns, 8);
    EXPECT_EQ(left->GetFirstMeasureInfo().interiorColumns, 8);
    const std::string after = State();
    EXPECT_NE(after, before);
    doc.ProcessCommand(cmd_Undo);
    EXPECT_EQ(State(), before);
    doc.ProcessCommand(cmd_Undo);
    EXPECT_EQ(State(), after);
}

TEST_F(ScoreCommands, MeasureNumbersRunLeftToRightWhateverTheSelectionOrder) {
    CStaff* left = Staff(30, 200, 4);
    CStaff* right = Staff(200, 200, 3);
    Select({right, left});
    dialogs.staffNumbering = [](LCommander*, SInt16& first, TextTraitsRecord&) {
        first = 5;
        return true;
    };
    ASSERT_TRUE(Run(7020));
    EXPECT_EQ(Numbers(*left), (std::vector<SInt32>{5, 6, 7, 8}));
    EXPECT_EQ(Numbers(*right), (std::vector<SInt32>{9, 10, 11}));
    // The sorted order stays for later commands.
    EXPECT_EQ(gSelectionList[1], left);
    EXPECT_EQ(gSelectionList[2], right);
}

// Every dialog cancelled: the score stays as it was and the undoer keeps its action.
TEST_F(ScoreCommands, CancelledDialogsChangeNothingAndKeepTheUndo) {
    AddFloorplanByCommand();
    CFloorplan* plan = score->GetFloorplanList()[1];
    CStaff* staff = Staff(30, 200, 3);
    int asked = 0;
    dialogs.staffAdd = [&](LCommander*, SStaffData&, SMeasureInfo&, SInt32&) { return ++asked, false; };
    dialogs.staffChange = [&](LCommander*, SStaffData&, SMeasureInfo&) { return ++asked, false; };
    dialogs.staffNumbering = [&](LCommander*, SInt16&, TextTraitsRecord&) { return ++asked, false; };
    dialogs.measureAttributes = [&](LCommander*, SMeasureInfo& m, SInt32&) {
        m.beats = 7;
        return ++asked, false;
    };
    dialogs.measureBarline = [&](LCommander*, UInt8& type, UInt8&) {
        type = DoubleBarline;
        return ++asked, false;
    };
    dialogs.measureInsert = [&](LCommander*, SMeasureInfo&, SInt16&) { return ++asked, false; };
    dialogs.measureCounts = [&](LCommander*, SInt16&, TextTraitsRecord&) { return ++asked, false; };
    dialogs.floorAdd = [&](LCommander*, SFloorplanInfo&, SInt16&) { return ++asked, false; };
    dialogs.floorChange = [&](LCommander*, SFloorplanInfo& info) {
        info.size.height = 200;
        return ++asked, false;
    };
    struct Case {
        CommandT command;
        CSymbol* selected;
    };
    const Case cases[] = {{7000, nullptr},
                          {7010, staff},
                          {7020, staff},
                          {8000, MeasureOf(*staff, 2)},
                          {8010, MeasureOf(*staff, 2)},
                          {8020, MeasureOf(*staff, 1)},
                          {8030, MeasureOf(*staff, 3)},
                          {8070, MeasureOf(*staff, 1)},
                          {9000, nullptr},
                          {9010, plan}};
    gInStaffMode = true;
    const std::string before = State();
    for (const Case& c : cases) {
        if (c.selected != nullptr) {
            Select({c.selected});
        } else {
            CSymbol::MakeAllCold();
        }
        asked = 0;
        EXPECT_FALSE(Run(c.command)) << c.command;
        EXPECT_EQ(asked, 1) << c.command;
        EXPECT_EQ(State(), before) << c.command;
    }
    CSymbol::MakeAllCold();
    doc.ProcessCommand(cmd_Undo);
    EXPECT_EQ(score->GetFloorplanList().GetCount(), 0);
}

TEST_F(ScoreCommands, MeasureAttributesChangeTheSelectedMeasuresOrTheRestOfTheStaff) {
    for (SInt32 rangeEnd : {SInt32(0), SInt32(2147483647)}) {
        SCOPED_TRACE(rangeEnd);
        CStaff* staff = Staff(30 + 150 * (rangeEnd != 0), 200, 4);
        Select({MeasureOf(*staff, 2)});
        dialogs.measureAttributes = [rangeEnd](LCommander*, SMeasureInfo& m, SInt32& end) {
            m.beats = 3;
            end = rangeEnd;
            return true;
        };
        ASSERT_TRUE(Run(8000));
        std::vector<SInt32> beats;
        for (CMeasure* m : staff->GetMeasureList()) {
            SMeasureInfo info;
            m->FillInfoStruct(info);
            beats.push_back(info.beats);
        }
        EXPECT_EQ(beats,
                  rangeEnd == 0 ? (std::vector<SInt32>{4, 3, 4, 4}) : (std::vector<SInt32>{4, 3, 3, 3}));
    }
}

// Which line a bar-line change reaches: a line between two measures is the lower one's top line.
TEST_F(ScoreCommands, BarlineChangeReachesTheRightLines) {
    struct Case {
        SInt32 position;
        UInt8 scope;
        std::vector<SInt32> expected; // bottom of 1, top of 1, top of 2, top of 3
    };
    const Case cases[] = {
        {2, 0, {FirstMeasureSingleLine, SingleBarline, DoubleBarline, LastMeasureDoubleLine}},
        {2, 1, {FirstMeasureSingleLine, DoubleBarline, SingleBarline, LastMeasureDoubleLine}},
        {2, 2, {FirstMeasureSingleLine, DoubleBarline, DoubleBarline, LastMeasureDoubleLine}},
        {1, 1, {DoubleBarline, SingleBarline, SingleBarline, LastMeasureDoubleLine}},
    };
    SInt32 h = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.position) + "/" + std::to_string(c.scope));
        CStaff* staff = Staff(h, 200, 3);
        h += 140;
        Select({MeasureOf(*staff, c.position)});
        dialogs.measureBarline = [&c](LCommander*, UInt8& type, UInt8& scope) {
            type = DoubleBarline;
            scope = c.scope;
            return true;
        };
        ASSERT_TRUE(Run(8010));
        const std::vector<SInt32> lines = {
            MeasureOf(*staff, 1)->GetBottomBarlineType(), MeasureOf(*staff, 1)->GetTopBarlineType(),
            MeasureOf(*staff, 2)->GetTopBarlineType(), MeasureOf(*staff, 3)->GetTopBarlineType()};
        EXPECT_EQ(lines, c.expected);
    }
}

TEST_F(ScoreCommands, InsertBeforeTheBottomMeasureMovesOnlyItsOwnOpeningLine) {
    CStaff* staff = Staff(30, 200, 3);
    CMeasure* bottom = MeasureOf(*staff, 1);
    CMeasure* third = MeasureOf(*staff, 3);
    bottom->SetBottomBarlineType(FirstMeasureDoubleLine);
    Select({bottom, third});
    dialogs.measureInsert = [](LCommander*, SMeasureInfo& m, SInt16& count) {
        m = ScoreBuilder::Measures(2, 2, 2, 1); // the column counts come from the neighbour
        count = 1;
        return true;
    };
    ASSERT_TRUE(Run(8020));
    ASSERT_EQ(staff->GetMeasureList().GetCount(), 5);
    EXPECT_EQ(bottom->GetPositionInStaffList(), 2);
    EXPECT_EQ(third->GetPositionInStaffList(), 5);
    EXPECT_EQ(MeasureOf(*staff, 1)->GetBottomBarlineType(), FirstMeasureDoubleLine);
    EXPECT_EQ(bottom->GetBottomBarlineType(), NoBarline);
    EXPECT_EQ(MeasureOf(*staff, 4)->GetBottomBarlineType(), NoBarline);
    for (SInt32 at : {1, 4}) {
        SMeasureInfo info;
        MeasureOf(*staff, at)->FillInfoStruct(info);
        EXPECT_EQ(info.beats, 2) << at;
        EXPECT_EQ(info.interiorColumns, 6) << at;
        EXPECT_EQ(info.lExteriorColumns, 3) << at;
    }
}

TEST_F(ScoreCommands, InsertAfterPutsTheNewMeasuresAbove) {
    CStaff* staff = Staff(30, 200, 2);
    CMeasure* top = MeasureOf(*staff, 2);
    Select({MeasureOf(*staff, 1)});
    dialogs.measureInsert = [](LCommander*, SMeasureInfo& m, SInt16& count) {
        m = ScoreBuilder::Measures(3);
        count = 2;
        return true;
    };
    ASSERT_TRUE(Run(8030));
    ASSERT_EQ(staff->GetMeasureList().GetCount(), 4);
    EXPECT_EQ(top->GetPositionInStaffList(), 4);
    EXPECT_EQ(MeasureOf(*staff, 1)->GetBottomBarlineType(), FirstMeasureSingleLine);
}

// A staff's top pad is blank above its top measure and its bottom pad blank below its first:
// with pads of unequal heights, either way round, each stays at its own end through Change Staff,
// Insert Measures above the top and below the first measure, a measure's removal and its undo.
TEST_F(ScoreCommands, UnequalPadsStayAtTheirOwnEnds) {
    const struct { SInt16 top, bottom; } cases[] = {{8, 4}, {4, 8}};
    dialogs.measureInsert = [](LCommander*, SMeasureInfo& m, SInt16& count) {
        m = ScoreBuilder::Measures();
        count = 2;
        return true;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "top pad " << c.top << ", bottom pad " << c.bottom);
        dialogs.staffChange = [c](LCommander*, SStaffData& d, SMeasureInfo&) {
            d.topPad = c.top;
            d.bottomPad = c.bottom;
            return true;
        };
        CStaff* staff = Staff(30, 300, 3);
        // Rows above the top measure, and below the first.
        const auto pads = [staff] {
            return std::make_pair(PortFrame(*MeasureOf(*staff, staff->GetMeasureCount())).top -
                                      PortFrame(*staff).top,
                                  PortFrame(*staff).bottom - PortFrame(*MeasureOf(*staff, 1)).bottom);
        };
        const std::pair<SInt32, SInt32> expected{c.top * 7, c.bottom * 7};
        Select({staff});
        ASSERT_TRUE(Run(7010));
        EXPECT_EQ(pads(), expected) << "Change Staff";
        Select({MeasureOf(*staff, 3)});
        ASSERT_TRUE(Run(8030));
        EXPECT_EQ(pads(), expected) << "Insert After the top measure";
        Select({MeasureOf(*staff, 1)});
        ASSERT_TRUE(Run(8020));
        EXPECT_EQ(pads(), expected) << "Insert Before the first measure";
        ASSERT_EQ(staff->GetMeasureCount(), 7);
        for (const SInt32 at : {SInt32(7), SInt32(1)}) {
            Select({MeasureOf(*staff, at)});
            doc.PostAction(new CKSSymbolDeleteAction(score, gSelectionList));
            ASSERT_EQ(staff->GetMeasureCount(), 6);
            EXPECT_EQ(pads(), expected) << "measure " << at << " removed";
            doc.ProcessCommand(cmd_Undo);
            ASSERT_EQ(staff->GetMeasureCount(), 7);
            EXPECT_EQ(pads(), expected) << "measure " << at << " back";
        }
        CSymbol::MakeAllCold();
        doc.PostAction(nullptr);
        delete staff;
    }
}

TEST_F(ScoreCommands, HiddenMeasureGivesTheOneAboveABottomLineUntilShown) {
    CStaff* staff = Staff(30, 200, 3);
    Select({MeasureOf(*staff, 2)});
    ASSERT_TRUE(Run(8040));
    EXPECT_TRUE(MeasureOf(*staff, 2)->IsHidden());
    EXPECT_EQ(MeasureOf(*staff, 3)->GetBottomBarlineType(), SingleBarline);
    ASSERT_TRUE(Run(8050));
    EXPECT_FALSE(MeasureOf(*staff, 2)->IsHidden());
    EXPECT_EQ(MeasureOf(*staff, 3)->GetBottomBarlineType(), NoBarline);
}

// The bracket: a line over the top measure's columns running six squares right, and one under the
// bottom measure running six squares left, lifted clear of what lies at the bottom measure's foot.
TEST_F(ScoreCommands, RepeatBracketFramesTheSelectedMeasures) {
    struct Case {
        const char* what;
        std::vector<SInt32> positions;
        SInt32 belowTop; // the top line of the measure under the bracket
        float upbeat;
        SInt32 lift; // how far above the bottom measure's foot the bottom line starts
    };
    const Case cases[] = {
        {"bottom measure", {1, 2}, SingleBarline, 0.0f, 4},
        {"over a thin line", {2, 3}, SingleBarline, 0.0f, 3},
        {"over a thick line", {3, 2}, ThickBarline, 0.0f, 1},
        {"single measure", {2}, SingleBarline, 0.0f, 3},
        {"upbeat", {1}, SingleBarline, 1.0f, 7 + 4},
    };
    SInt32 h = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SMeasureInfo m = ScoreBuilder::Measures();
        m.upbeat = c.upbeat;
        CStaff* staff = ScoreBuilder::AddStaff(*score, h, 150, 3, m);
        h += 110;
        const SInt32 lo = *std::min_element(c.positions.begin(), c.positions.end());
        const SInt32 hi = *std::max_element(c.positions.begin(), c.positions.end());
        if (lo > 1) {
            MeasureOf(*staff, lo)->SetBottomBarlineType(NoBarline);
            MeasureOf(*staff, lo - 1)->SetTopBarlineType(c.belowTop);
        }
        CSymbol::MakeAllCold();
        for (SInt32 p : c.positions) {
            MeasureOf(*staff, p)->ToggleHeat();
        }
        const SInt32 before = score->GetSubPanes().GetCount();
        ASSERT_TRUE(Run(8060));
        ASSERT_EQ(score->GetSubPanes().GetCount(), before + 2);
        auto* topLine = dynamic_cast<CLine*>(score->GetSubPanes()[before + 1]);
        auto* bottomLine = dynamic_cast<CLine*>(score->GetSubPanes()[before + 2]);
        ASSERT_NE(topLine, nullptr);
        ASSERT_NE(bottomLine, nullptr);
        const Rect s = PortFrame(*staff);
        const Rect t = PortFrame(*MeasureOf(*staff, hi));
        const Rect b = PortFrame(*MeasureOf(*staff, lo));
        const SInt32 middle = s.left + t.Width() / 2;
        EXPECT_EQ(PortFrame(*topLine).left, middle - 3 * gSqSize);
        EXPECT_EQ(PortFrame(*topLine).right, middle + 9 * gSqSize);
        EXPECT_EQ(PortFrame(*topLine).top, t.top + 1);
        EXPECT_EQ(topLine->GetDirection(), CLine::StraightRightLine);
        EXPECT_EQ(PortFrame(*bottomLine).left, middle - 9 * gSqSize);
        EXPECT_EQ(PortFrame(*bottomLine).right, middle + 3 * gSqSize - 1);
        EXPECT_EQ(PortFrame(*bottomLine).top, b.bottom - c.lift);
        EXPECT_EQ(bottomLine->GetDirection(), CLine::StraightLeftLine);
        EXPECT_EQ(bottomLine->GetStaffNumber(), staff->GetStaffNumber());
    }
}

TEST_F(ScoreCommands, RepeatBracketRefusesMeasuresOfTwoStaves) {
    CStaff* a = Staff(30, 200, 2);
    CStaff* b = Staff(200, 200, 2);
    Select({MeasureOf(*a, 1), MeasureOf(*b, 2)});
    const std::string before = State();
    EXPECT_FALSE(Run(8060));
    ASSERT_EQ(alerts.alerts.size(), 1u);
    EXPECT_EQ(State(), before);
}

TEST_F(ScoreCommands, BeatCountsStartAgainAfterAGap) {
    CStaff* staff = Staff(30, 200, 5);
    Select({MeasureOf(*staff, 5), MeasureOf(*staff, 2), MeasureOf(*staff, 3)});
    dialogs.measureCounts = [](LCommander*, SInt16& first, TextTraitsRecord&) {
        first = 1;
        return true;
    };
    ASSERT_TRUE(Run(8070));
    // Four beats a measure: 2 counts 1-4, 3 goes on with 5-8, 5 starts again at 1.
    EXPECT_EQ(Texts(*score), (std::vector<std::string>{"(1)", "(1)", "(2)", "(2)", "(3)", "(3)", "(4)", "(4)",
                                                       "(5)", "(6)", "(7)", "(8)"}));
}

TEST_F(ScoreCommands, MeasureOrderSwapsOnlyNeighbouringMeasures) {
    CStaff* staff = Staff(30, 200, 3);
    CNonStretchSymbol* glyph = Glyph(400, 100);
    CMeasure* m1 = MeasureOf(*staff, 1);
    CMeasure* m3 = MeasureOf(*staff, 3);
    struct Case {
        std::vector<CSymbol*> before, after;
    };
    const Case cases[] = {
        {{m3, m1, glyph}, {m1, m3, glyph}},
        {{m3, glyph, m1}, {m3, glyph, m1}},
    };
    for (const Case& c : cases) {
        gSelectionList.RemoveAllItemsAfter(0);
        for (CSymbol* sign : c.before) {
            gSelectionList.AddItem(sign);
        }
        UScoreCommands::ReorderMeasureSelections();
        EXPECT_EQ(gSelectionList.Items(), c.after);
    }
    gSelectionList.RemoveAllItemsAfter(0);
}

TEST_F(ScoreCommands, AdjacencyLooksAtPlacesOnly) {
    CStaff* a = Staff(30, 200, 5);
    CStaff* b = Staff(200, 200, 5);
    EXPECT_TRUE(UScoreCommands::AreAdjacentMeasures(MeasureOf(*a, 4), MeasureOf(*b, 5)));
    EXPECT_TRUE(UScoreCommands::AreAdjacentMeasures(MeasureOf(*a, 3), MeasureOf(*a, 2)));
    EXPECT_FALSE(UScoreCommands::AreAdjacentMeasures(MeasureOf(*a, 3), MeasureOf(*a, 5)));
    EXPECT_FALSE(UScoreCommands::AreAdjacentMeasures(MeasureOf(*a, 3), MeasureOf(*b, 3)));
    EXPECT_FALSE(UScoreCommands::AreAdjacentMeasures(MeasureOf(*a, 3), nullptr));
}

TEST_F(ScoreCommands, AlignedStavesStartTheirFirstMeasuresLevel) {
    struct Case {
        float upbeat;
        UInt8 startingPosition;
    };
    const Case cases[] = {{0.0f, 0}, {3.0f, 0}, {0.0f, 2}, {2.5f, 1}};
    SInt32 h = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.upbeat) + "/" + std::to_string(c.startingPosition));
        CStaff* first = Staff(h, 200, 2);
        SMeasureInfo m = ScoreBuilder::Measures();
        m.upbeat = c.upbeat;
        m.startingPosition = c.startingPosition;
        CStaff* second = ScoreBuilder::AddStaff(*score, h + 70, 150, 2, m);
        h += 140;
        const SMeasureInfo info = second->GetFirstMeasureInfo();
        SPoint32 at;
        second->GetFrameLocation(at);
        SDimension32 size;
        second->GetImageSize(size);
        const SInt32 start = info.startingPosition != 0
                                 ? SInt32(info.startingPosition) * info.squaresPerBeat * gSqSize + 2
                                 : 0;
        EXPECT_EQ(UScoreCommands::StaffStartLine(*score, *second),
                  at.v + size.height - second->GetBottomPad() * gSqSize -
                      SInt32(info.upbeat * float(gSqSize)) - start);
        Select({second, first});
        gInStaffMode = true;
        ASSERT_TRUE(Run(7040));
        EXPECT_EQ(gSelectionList[1], first);
        EXPECT_EQ(UScoreCommands::StaffStartLine(*score, *second),
                  UScoreCommands::StaffStartLine(*score, *first));
        CSymbol::MakeAllCold();
    }
}

// The lines run from just inside the right edge of the left staff's columns to just inside the
// left edge of the right staff's; connecting again adds lines.
TEST_F(ScoreCommands, ConnectingLinesJoinTheInnerColumnsOfTheOuterStaves) {
    CStaff* left = Staff(30, 200, 2);
    CStaff* middle = Staff(160, 180, 2);
    CStaff* right = Staff(300, 220, 2);
    Select({right, left, middle});
    gInStaffMode = true;
    const auto lines = [this] {
        std::vector<CLine*> out;
        for (LPane* sub : score->GetSubPanes()) {
            if (auto* line = dynamic_cast<CLine*>(sub)) {
                out.push_back(line);
            }
        }
        return out;
    };
    struct Case {
        UInt8 mask;
        size_t total;
    };
    for (const Case& c : {Case{3, 2}, Case{1, 3}, Case{2, 4}}) {
        dialogs.staffConnect = [&c](LCommander*, UInt8& mask) {
            mask = c.mask;
            return true;
        };
        ASSERT_TRUE(Run(7030));
        ASSERT_EQ(lines().size(), c.total);
    }
    EXPECT_EQ(gSelectionList[1], left);
    EXPECT_EQ(gSelectionList[3], right);
    EXPECT_EQ(UScoreCommands::StaffStartLine(*score, *right), UScoreCommands::StaffStartLine(*score, *left));
    const Rect l = PortFrame(*left);
    const Rect r = PortFrame(*right);
    const SInt32 columns = 3 * gSqSize; // half of six interior columns
    const std::vector<CLine*> made = lines();
    const SInt32 top = PortFrame(*made[0]).top;
    const SInt32 bottom = PortFrame(*made[1]).top;
    EXPECT_LT(top, bottom);
    for (size_t i = 0; i < made.size(); ++i) {
        const Rect f = PortFrame(*made[i]);
        const bool isTop = f.top == top;
        EXPECT_TRUE(isTop || f.top == bottom) << i;
        EXPECT_EQ(f.Height(), 3);
        EXPECT_EQ(made[i]->GetStaffNumber(), right->GetStaffNumber());
        EXPECT_EQ(f.left, l.left + l.Width() / 2 + columns - (isTop ? 1 : 2)) << i;
        EXPECT_EQ(f.right, r.left + r.Width() / 2 - columns + (isTop ? 2 : 1)) << i;
    }
    // Below the lowest top of the three staves (the right one), past its pad and double line.
    EXPECT_EQ(top, PortFrame(*right).top + right->GetTopPad() * gSqSize + 2 - 1);
    EXPECT_EQ(bottom, l.bottom - left->GetBottomPad() * gSqSize - 1 - 1);
}

TEST_F(ScoreCommands, StartLinesOfLongScoresAreNotTruncated) {
    score->SetScoreSize(612, 792 * 60);
    CStaff* far = Staff(30, 792 * 50, 2);
    SPoint32 at;
    far->GetFrameLocation(at);
    SPoint32 image;
    score->GetImageLocation(image);
    EXPECT_GT(UScoreCommands::StaffStartLine(*score, *far), 792 * 50);
    EXPECT_GT(at.v - image.v, 32767);
}

TEST_F(ScoreCommands, ChangedFloorplanKeepsItsContentsCentred) {
    struct Case {
        SInt16 dw, dh, dpad;
        SInt32 expectH, expectV;
    };
    const Case cases[] = {{0, 28, 7, 0, 10}, {-5, 0, 0, -2, 0}, {9, -9, 0, 4, -4}};
    SInt32 h = 20;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.dw) + "," + std::to_string(c.dh) + "," + std::to_string(c.dpad));
        CFloorplan* plan = Floorplan(h, 500, 140, 100);
        h += 190;
        CNonStretchSymbol* inside = Glyph(30, 20, 0, plan);
        const SPoint32 was = Location(*inside);
        const SInt16 pad = plan->GetCaptionPad();
        Select({plan});
        dialogs.floorChange = [&c, pad](LCommander*, SFloorplanInfo& info) {
            EXPECT_EQ(info.size.width, 140);
            info.size.width = SInt16(info.size.width + c.dw);
            info.size.height = SInt16(info.size.height + c.dh);
            info.captionPad = SInt16(pad + c.dpad);
            info.sideMarks = 3;
            return true;
        };
        ASSERT_TRUE(Run(9010));
        SDimension32 size;
        plan->GetFrameSize(size);
        EXPECT_EQ(size.width, 140 + c.dw);
        EXPECT_EQ(size.height, 100 + c.dh);
        EXPECT_EQ(plan->GetCaptionPad(), pad + c.dpad);
        EXPECT_EQ(Location(*inside).h - was.h, c.expectH);
        EXPECT_EQ(Location(*inside).v - was.v, c.expectV);
    }
}

TEST_F(ScoreCommands, ChangedFloorplansAllTakeTheLastSelectedOnesValues) {
    CFloorplan* first = Floorplan(20, 500, 140, 100);
    CFloorplan* last = Floorplan(220, 500, 160, 120);
    Select({first, last});
    dialogs.floorChange = [](LCommander*, SFloorplanInfo& info) {
        EXPECT_EQ(info.size.width, 160);
        info.bottomMarks = 5;
        return true;
    };
    ASSERT_TRUE(Run(9010));
    for (CFloorplan* plan : {first, last}) {
        SFloorplanInfo info;
        plan->FillInfoStruct(info);
        EXPECT_EQ(info.size.width, 160);
        EXPECT_EQ(info.size.height, 120);
        EXPECT_EQ(info.bottomMarks, 5);
    }
}

TEST_F(ScoreCommands, FloorplanChangeRefusesAMixedSelection) {
    CFloorplan* plan = Floorplan(20, 500, 140, 100);
    CNonStretchSymbol* glyph = Glyph(400, 100);
    Select({plan, glyph});
    bool asked = false;
    dialogs.floorChange = [&](LCommander*, SFloorplanInfo&) { return asked = true; };
    const std::string before = State();
    EXPECT_FALSE(Run(9010));
    EXPECT_FALSE(asked);
    ASSERT_EQ(alerts.alerts.size(), 1u);
    EXPECT_EQ(State(), before);
}

TEST_F(ScoreCommands, FlippingAFloorplanTwiceRestoresIt) {
    CFloorplan* plan = Floorplan(20, 500, 140, 100);
    Glyph(10, 12, 0, plan);
    Succession(60, 40, 0, plan);
    CNonStretchSymbol* outside = Glyph(400, 100);
    Select({plan, outside});
    const std::string before = State();
    ASSERT_TRUE(Run(9040));
    EXPECT_NE(State(), before);
    ASSERT_TRUE(Run(9040));
    EXPECT_EQ(State(), before);
    Select({outside});
    EXPECT_FALSE(Run(9040));
}

} // namespace

// Pages inserted and deleted through their dialogs; a range that covers every page is refused, so
// a score keeps a page. Headers from their dialog replace the score's.
TEST_F(ScoreCommands, PagesInsertedAndDeletedAndHeadersSet) {
    ASSERT_EQ(score->GetPageCount(), 1);
    dialogs.pageInsert = [](LCommander*, SInt32& page, SInt32 count) {
        EXPECT_EQ(page, count + 1);
        page = 1; // before the first page
        return true;
    };
    ASSERT_TRUE(Run(6025));
    ASSERT_TRUE(Run(6025));
    EXPECT_EQ(score->GetPageCount(), 3);

    const struct {
        SInt32 first, last;
        bool done;
        SInt32 pagesAfter;
    } cases[] = {{1, 3, false, 3}, {0, 1, false, 3}, {2, 4, false, 3}, {2, 3, true, 1}};
    for (const auto& c : cases) {
        dialogs.pageDelete = [&c](LCommander*, SInt32& first, SInt32& last, SInt32) {
            first = c.first;
            last = c.last;
            return true;
        };
        EXPECT_EQ(Run(6030), c.done) << c.first << "-" << c.last;
        EXPECT_EQ(score->GetPageCount(), c.pagesAfter) << c.first << "-" << c.last;
    }

    dialogs.headers = [](LCommander*, SHeaderInfo& info) {
        info.centerText.Assign("Duet");
        info.firstPageNumber = 4;
        return true;
    };
    ASSERT_TRUE(Run(6010));
    EXPECT_EQ(score->GetHeaderInfo().centerText.ToString(), "Duet");
    EXPECT_EQ(score->GetHeaderInfo().firstPageNumber, 4);
    dialogs.headers = [](LCommander*, SHeaderInfo& info) {
        info.centerText.Assign("Trio");
        return false; // Cancel
    };
    EXPECT_FALSE(Run(6010));
    EXPECT_EQ(score->GetHeaderInfo().centerText.ToString(), "Duet");
}

// Added staves wait hidden until they are placed; their measures show with them, however they
// were placed.
TEST_F(ScoreCommands, AddedStavesShowTheirMeasures) {
    for (bool automatic : {true, false}) {
        gAutoStaffPlacement = automatic;
        AnswerAddStaves(2);
        ASSERT_TRUE(Run(7000));
        for (CStaff* staff : score->GetStaffList()) {
            EXPECT_TRUE(staff->IsVisible()) << automatic;
            for (SInt32 i = 1; i <= staff->GetMeasureCount(); ++i) {
                EXPECT_TRUE(staff->GetMeasure(i)->IsVisible()) << automatic << " measure " << i;
                EXPECT_EQ(staff->GetMeasure(i)->GetSuperView(), staff);
            }
        }
    }
}

// Rows of the score's image, and how far an element's bottom stands above the image's bottom: its
// place on its page, counted from page 1.
namespace {
SInt32 ImageRow(const CScore& score, SInt32 portV) {
    SPoint32 image;
    score.GetImageLocation(image);
    return portV - image.v;
}
SInt32 AboveImageBottom(const CScore& score, const LPane& pane) {
    SDimension32 image;
    score.GetImageSize(image);
    Rect r;
    pane.CalcPortFrameRect(r);
    return image.height - ImageRow(score, r.bottom);
}
} // namespace

// A staff too tall to stand above the bottom margin of the top page (5 measures of 4 beats at 6
// squares) makes the score grow a page at its top rather than stand above the image, where no
// scroll reaches it: it lies whole on the score, its bottom on the page it was placed on, and the
// rest keeps its place on its page. The same when a floor plan moves the staves up to make room.
TEST_F(ScoreCommands, StavesTooTallForThePageGrowTheScoreUpwards) {
    CFloorplan* plan = Floorplan(300, 600, 140, 100);
    dialogs.staffAdd = [](LCommander*, SStaffData& d, SMeasureInfo& m, SInt32& count) {
        d = NewStaffData();
        d.measureCount = 5;
        m = ScoreBuilder::Measures(4, 6);
        count = 1;
        return true;
    };
    const SInt32 H = score->GetPageHeight();
    for (const Boolean automatic : {true, false}) {
        SCOPED_TRACE(automatic ? "placed automatically" : "placed by hand");
        gAutoStaffPlacement = automatic;
        const SInt32 pages = score->GetPageCount();
        const SInt32 planPlace = AboveImageBottom(*score, *plan);
        const std::string before = State();
        ASSERT_TRUE(Run(7000));
        CStaff* added = score->GetStaffList()[score->GetStaffList().GetCount()];
        ASSERT_GT(PortFrame(*added).Height(), H - 56);
        EXPECT_EQ(score->GetPageCount(), pages + 1);
        EXPECT_GE(ImageRow(*score, PortFrame(*added).top), 0);
        EXPECT_GT(ImageRow(*score, PortFrame(*added).bottom), H); // below the new top page
        EXPECT_EQ(AboveImageBottom(*score, *plan), planPlace);
        if (automatic) {
            // Undone, the page goes with the staff; redone, it comes back.
            doc.ProcessCommand(cmd_Undo);
            EXPECT_EQ(State(), before);
            doc.ProcessCommand(cmd_Undo);
            EXPECT_EQ(score->GetPageCount(), pages + 1);
            EXPECT_GE(
                ImageRow(*score, PortFrame(*score->GetStaffList()[score->GetStaffList().GetCount()]).top), 0);
        }
    }
}

// The first floor plan at the bottom of a page moves the page's staves up to make room: a staff
// near the top of the page goes onto a new page at the top instead of above the image.
TEST_F(ScoreCommands, AFloorplanMovingAStaffPastTheTopPageGrowsTheScore) {
    gAutoStaffPlacement = true;
    CStaff* high = Staff(30, 20, 3);
    const SInt32 place = AboveImageBottom(*score, *high);
    const std::string before = State();
    AddFloorplanByCommand();
    EXPECT_EQ(score->GetPageCount(), 2);
    EXPECT_GE(ImageRow(*score, PortFrame(*high).top), 0);
    EXPECT_EQ(AboveImageBottom(*score, *high), place + 90); // moved up by the floor plan's height
    doc.ProcessCommand(cmd_Undo);
    EXPECT_EQ(State(), before);
}

// Measures inserted on a staff grow it upwards; past the top page the score grows a page at its
// top, and the staff keeps its bottom measure, with the signs on it, where they were on the page.
TEST_F(ScoreCommands, MeasuresInsertedPastTheTopPageGrowTheScoreUpwards) {
    CStaff* staff = Staff(30, 100, 3);
    CStaff* other = Staff(300, 400, 2);
    CNonStretchSymbol* sign =
        Glyph(PortFrame(*staff).left + 10, PortFrame(*staff).bottom - 40, staff->GetStaffNumber());
    dialogs.measureInsert = [](LCommander*, SMeasureInfo& m, SInt16& count) {
        m = ScoreBuilder::Measures();
        count = 1;
        return true;
    };
    const SInt32 staffPlace = AboveImageBottom(*score, *staff);
    const SInt32 otherPlace = AboveImageBottom(*score, *other);
    const SInt32 signPlace = AboveImageBottom(*score, *sign);
    const SInt32 measure = PortFrame(*MeasureOf(*staff, 1)).Height();
    ASSERT_LT(measure, 100);
    ASSERT_GT(2 * measure, 100);
    // The first measure still fits below the top of the page; the second does not.
    for (const SInt32 pages : {1, 2}) {
        Select({MeasureOf(*staff, 1)});
        ASSERT_TRUE(Run(8030));
        EXPECT_EQ(score->GetPageCount(), pages);
        EXPECT_GE(ImageRow(*score, PortFrame(*staff).top), 0);
        EXPECT_EQ(AboveImageBottom(*score, *staff), staffPlace);
        EXPECT_EQ(AboveImageBottom(*score, *other), otherPlace);
        EXPECT_EQ(AboveImageBottom(*score, *sign), signPlace);
    }
}

// The first floor plan at the bottom of a page moves the page's staves up by its height: where a
// staff cannot rise that far within its page, the command says so first. Cancel leaves the score
// and the undoer as they were; Add Anyway places the floor plan as before. Where the staves have
// the room, nothing is asked.
TEST_F(ScoreCommands, AFloorplanThatWouldPushStavesOverThePageTopAsksFirst) {
    gAutoStaffPlacement = true;
    for (const SInt32 top : {20, 89, 90}) {
        SCOPED_TRACE(top);
        const bool crosses = top < 90; // the floor plan is 90 high
        CStaff* staff = Staff(30, top, 3);
        CStaff* other = Staff(300, 300, 2);
        const SInt32 place = AboveImageBottom(*score, *staff);
        const std::string before = State();
        const LAction* prior = undoer->GetAction();
        alerts.alerts.clear();
        alerts.answer = kAlertStdAlertCancelButton;
        dialogs.floorAdd = [](LCommander*, SFloorplanInfo& info, SInt16& count) {
            info.size = {SInt16(120), SInt16(90)};
            count = 1;
            return true;
        };
        UScoreCommands::SetDialogs(dialogs);
        Boolean done = false;
        ASSERT_TRUE(UScoreCommands::Obey(9000, doc, *score, done));
        if (crosses) {
            EXPECT_FALSE(done);
            ASSERT_EQ(alerts.alerts.size(), 1u);
            EXPECT_EQ(alerts.alerts[0].title,
                      "Making room for the floor plan moves the staves of page 1 up by its "
                      "height: 1 staff of page 1 would reach up into page 2.");
            EXPECT_EQ(alerts.alerts[0].message, "Add the floor plan anyway?");
            EXPECT_EQ(alerts.alerts[0].defaultText, "Add Anyway");
            EXPECT_EQ(State(), before);
            EXPECT_EQ(undoer->GetAction(), prior);
            alerts.answer = 0; // Add Anyway
            AddFloorplanByCommand();
            EXPECT_EQ(AboveImageBottom(*score, *staff), place + 90);
        } else {
            EXPECT_TRUE(done);
            EXPECT_TRUE(alerts.alerts.empty());
            EXPECT_EQ(score->GetPageCount(), 1);
            EXPECT_EQ(AboveImageBottom(*score, *staff), place + 90);
        }
        EXPECT_EQ(score->GetFloorplanList().GetCount(), 1);
        doc.ProcessCommand(cmd_Undo);
        EXPECT_EQ(State(), before);
        delete staff;
        delete other;
        doc.PostAction(nullptr);
    }
}

// Insert Measures, Change Staff (a taller top pad) and Change Measure Attributes (taller measures)
// grow a staff upwards: one that would then cross its page's top edge is named first, as a staff
// too tall for its page, and Cancel changes nothing. With room above, nothing is asked.
TEST_F(ScoreCommands, CommandsThatGrowAStaffOverThePageTopAskFirst) {
    struct Case {
        const char* name;
        CommandT command;
        const char* explanation;
        const char* button;
        SInt16 measures = 1;     // inserted at once
        SInt32 crossingTop = 20; // where the staff stands when the command would take it over
    };
    SInt16 inserted = 1;
    dialogs.measureInsert = [&inserted](LCommander*, SMeasureInfo& m, SInt16& count) {
        m = ScoreBuilder::Measures(); // 56 rows
        count = inserted;
        return true;
    };
    dialogs.staffChange = [](LCommander*, SStaffData& d, SMeasureInfo&) {
        d.topPad = SInt16(d.topPad + 4); // 28 rows
        return true;
    };
    dialogs.measureAttributes = [](LCommander*, SMeasureInfo& info, SInt32& scope) {
        info.beats = 8; // 56 rows more
        scope = 0;
        return true;
    };
    const Case cases[] = {
        {"insert measures", 8030,
         "The new measures would grow 1 staff over the top edge of its page. Insert them anyway?",
         "Insert Anyway"},
        {"change staff", 7010,
         "The change would grow 1 staff over the top edge of its page. Change it anyway?", "Change Anyway"},
        {"measure attributes", 8000,
         "The change would grow 1 staff over the top edge of its page. Change the measures anyway?",
         "Change Anyway"},
        // Three measures rise 168 rows together: one alone would still fit below the page's top.
        {"insert three measures", 8030,
         "The new measures would grow 1 staff over the top edge of its page. Insert them anyway?",
         "Insert Anyway", 3, 100},
    };
    for (const Case& c : cases) {
        inserted = c.measures;
        for (const SInt32 top : {c.crossingTop, SInt32(400)}) {
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(top));
            CStaff* staff = Staff(30, top, 3);
            Select({c.command == 7010 ? static_cast<CSymbol*>(staff) : MeasureOf(*staff, 1)});
            const SInt32 height = PortFrame(*staff).Height();
            const std::string before = State();
            alerts.alerts.clear();
            alerts.answer = kAlertStdAlertCancelButton;
            UScoreCommands::SetDialogs(dialogs);
            Boolean done = false;
            ASSERT_TRUE(UScoreCommands::Obey(c.command, doc, *score, done));
            if (top == c.crossingTop) {
                EXPECT_FALSE(done);
                ASSERT_EQ(alerts.alerts.size(), 1u);
                EXPECT_EQ(alerts.alerts[0].title, "Staff too tall for page");
                EXPECT_EQ(alerts.alerts[0].message, c.explanation);
                EXPECT_EQ(alerts.alerts[0].defaultText, c.button);
                EXPECT_EQ(State(), before);
            } else {
                EXPECT_TRUE(done);
                EXPECT_TRUE(alerts.alerts.empty());
                EXPECT_GT(PortFrame(*staff).Height(), height);
                EXPECT_EQ(score->GetPageCount(), 1);
            }
            CSymbol::MakeAllCold();
            doc.PostAction(nullptr);
            delete staff;
        }
    }
}

// New staves are aligned above the page's bottom floor plans: a staff that fits the page alone but
// not above the floor plan stands over the page's top edge. That is said, and Cancel takes the
// staves away again and leaves the score unmarked; without the floor plan nothing is asked.
TEST_F(ScoreCommands, StavesAlignedAboveAFloorplanOverThePageTopAskFirst) {
    gAutoStaffPlacement = true;
    dialogs.staffAdd = [](LCommander*, SStaffData& d, SMeasureInfo& m, SInt32& count) {
        d = NewStaffData();
        d.measureCount = 4;
        m = ScoreBuilder::Measures(4, 6); // 168 rows a measure
        count = 1;
        return true;
    };
    for (const bool withPlan : {false, true}) {
        SCOPED_TRACE(withPlan ? "above a floor plan" : "alone");
        CFloorplan* plan = withPlan ? Floorplan(300, 650, 140, 100) : nullptr;
        const std::string before = State();
        score->SetDirty(false);
        alerts.alerts.clear();
        alerts.answer = kAlertStdAlertCancelButton;
        EXPECT_EQ(Run(7000), !withPlan);
        // Declined, the score is as it was: no change to save.
        EXPECT_EQ(score->IsDirty(), !withPlan);
        if (withPlan) {
            ASSERT_EQ(alerts.alerts.size(), 1u);
            EXPECT_EQ(alerts.alerts[0].title, "Staff too tall for page");
            EXPECT_EQ(alerts.alerts[0].message,
                      "Placed on the page, 1 staff stands over the top edge of its page. Add it anyway?");
            EXPECT_EQ(State(), before);
            // Nothing is left to redo: declined staves don't come back by Edit > Redo.
            doc.ProcessCommand(cmd_Undo);
            EXPECT_EQ(State(), before);
        } else {
            EXPECT_TRUE(alerts.alerts.empty());
            ASSERT_EQ(score->GetStaffList().GetCount(), 1);
            EXPECT_EQ(score->GetPageCount(), 1);
            delete score->GetStaffList()[1];
        }
        doc.PostAction(nullptr);
        delete plan;
    }
}

// Staves added to a page with automatic placement are spaced across it and lined up with the staves
// that stand on it; a staff of the page below whose top reaches up into the page keeps its place in
// the row of its own page.
TEST_F(ScoreCommands, AddedStavesLineUpWithTheStavesThatStandOnThePage) {
    gAutoStaffPlacement = true;
    score->AddPage(); // page 2 rows 0 to 791, page 1 the rest
    ASSERT_EQ(score->GetCurrentPage(), 2);
    CStaff* low = Staff(30, 1300, 3);
    CStaff* tall = Staff(300, 0, 14);
    tall->MoveBy(0, PortFrame(*low).bottom - PortFrame(*tall).bottom, false);
    ASSERT_LT(PortFrame(*tall).top, 792) << "reaches up into page 2";
    ASSERT_GT(PortFrame(*tall).bottom, 792) << "stands on page 1";
    const Rect lowAt = PortFrame(*low);
    const Rect tallAt = PortFrame(*tall);
    const std::string before = State();
    AnswerAddStaves(2);
    ASSERT_TRUE(Run(7000));
    EXPECT_TRUE(alerts.alerts.empty());
    ASSERT_EQ(score->GetStaffList().GetCount(), 4);
    EXPECT_EQ(PortFrame(*tall), tallAt);
    EXPECT_EQ(PortFrame(*low), lowAt);
    const Rect first = PortFrame(*score->GetStaffList()[3]);
    const Rect second = PortFrame(*score->GetStaffList()[4]);
    EXPECT_EQ(first.bottom, second.bottom) << "lined up";
    EXPECT_LE(first.bottom, 792 - 36) << "on page 2, above its margin";
    const SInt32 w = first.Width();
    const SInt32 gap = (612 - (72 + 2 * w)) / 3;
    EXPECT_EQ(first.left, 36 + gap);
    EXPECT_EQ(second.left, 36 + 2 * gap + w);
    doc.ProcessCommand(cmd_Undo);
    EXPECT_EQ(State(), before);
}

// The first floor plans at the bottom of page 2 make room by moving up the staves that stand on
// page 2, that of them whose top already reaches up into page 3 too; a staff of page 1 whose top
// reaches up into page 2 keeps its place in line with its five neighbours. The question names each
// staff that would reach up into page 3 by the page it stands on. Right-hand floor plans spread
// the same staves sideways and ask nothing. Undo puts everything back.
TEST_F(ScoreCommands, FloorplansOfAPageMoveTheStavesThatStandOnIt) {
    gAutoStaffPlacement = true;
    score->AddPage();
    score->AddPage(); // page 3 rows 0 to 791, page 2 to 1583, page 1 the rest
    // Page 1: six staves in a row standing on one line, the last tall enough to reach up into page 2.
    std::vector<CStaff*> pageOne;
    for (SInt32 i = 0; i < 5; ++i) {
        pageOne.push_back(Staff(10 + 100 * i, 1900, 3));
    }
    CStaff* tall = Staff(510, 0, 12);
    tall->MoveBy(0, PortFrame(*pageOne[0]).bottom - PortFrame(*tall).bottom, false);
    pageOne.push_back(tall);
    ASSERT_LT(PortFrame(*tall).top, 1584);
    ASSERT_LT(PortFrame(*tall).right, 612);
    // Page 2: near its top, and already reaching up into page 3.
    CStaff* nearTop = Staff(30, 842, 3);
    CStaff* reaching = Staff(200, 700, 3);
    ASSERT_GT(PortFrame(*reaching).bottom, 792);
    // Low with room above, standing exactly on the page's bottom edge.
    CStaff* roomy = Staff(400, 1100, 3);
    roomy->MoveBy(0, 1584 - PortFrame(*roomy).bottom, false);
    const std::vector<CStaff*> pageTwo{nearTop, reaching, roomy};
    CSymbol* sign =
        Glyph(PortFrame(*reaching).left + 10, PortFrame(*reaching).bottom - 30, reaching->GetStaffNumber());
    score->ScrollImageTo(0, 792, false);
    ASSERT_EQ(score->GetCurrentPage(), 2);
    const auto frames = [](const std::vector<CStaff*>& staves) {
        std::vector<Rect> out;
        for (CStaff* staff : staves) {
            out.push_back(PortFrame(*staff));
        }
        return out;
    };
    const std::vector<Rect> pageOneAt = frames(pageOne);
    const std::vector<Rect> pageTwoAt = frames(pageTwo);
    const Rect signAt = PortFrame(*sign);
    const std::string before = State();

    for (const bool right : {false, true}) {
        SCOPED_TRACE(right ? "at the right" : "at the bottom");
        dialogs.floorAdd = [right](LCommander*, SFloorplanInfo& info, SInt16& count) {
            info.size = {SInt16(120), SInt16(90)};
            info.atRight = right ? 1 : 0;
            info.atBottom = right ? 0 : 1;
            count = 1;
            return true;
        };
        alerts.alerts.clear();
        alerts.answer = kAlertStdAlertCancelButton;
        UScoreCommands::SetDialogs(dialogs);
        Boolean done = false;
        ASSERT_TRUE(UScoreCommands::Obey(9000, doc, *score, done));
        if (!right) {
            EXPECT_FALSE(done);
            ASSERT_EQ(alerts.alerts.size(), 1u);
            EXPECT_EQ(alerts.alerts[0].title,
                      "Making room for the floor plan moves the staves of page 2 up by its "
                      "height: 2 staves of page 2 would reach up into page 3.");
            EXPECT_EQ(alerts.alerts[0].message, "Add the floor plan anyway?");
            EXPECT_EQ(State(), before);
            alerts.answer = 0; // Add Anyway
            ASSERT_TRUE(Run(9000));
            std::vector<Rect> lifted = pageTwoAt;
            for (Rect& r : lifted) {
                OffsetRect(r, 0, -90);
            }
            EXPECT_EQ(frames(pageTwo), lifted);
            EXPECT_EQ(PortFrame(*sign).top, signAt.top - 90);
        } else {
            EXPECT_TRUE(done);
            EXPECT_TRUE(alerts.alerts.empty());
            const SInt32 w = pageTwoAt[0].Width();
            const SInt32 gap = (612 - (72 + 120 + 3 * w)) / 4;
            for (size_t i = 0; i < pageTwo.size(); ++i) {
                EXPECT_EQ(PortFrame(*pageTwo[i]).left, 36 + gap * SInt32(i + 1) + w * SInt32(i)) << i;
                EXPECT_EQ(PortFrame(*pageTwo[i]).top, pageTwoAt[i].top) << i;
            }
        }
        EXPECT_EQ(frames(pageOne), pageOneAt) << "page 1 keeps its row";
        doc.ProcessCommand(cmd_Undo);
        EXPECT_EQ(State(), before);
        doc.PostAction(nullptr);
    }
}
