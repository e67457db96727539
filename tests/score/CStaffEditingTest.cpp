// Editing a staff: which signs are on it and go with it, inserting and removing measures with
// the signs staying on their beats, attribute changes that keep the lines in place, resizing by
// whole columns, clicks that place queued signs, drags of a staff with its signs, numbering, and
// deleting a staff leaving nothing of it behind.

#include "AlertRecorder.h"
#include "CFloorplan.h"
#include "CMeasure.h"
#include "ScoreBuilder.h"
#include "ScriptedEventSource.h"
#include "SymbolTestSupport.h"

#include <cstdlib>
#include <vector>

namespace {

class StaffEditing : public ScoreWindow {
protected:
    // A sign of staff number at port (left, top).
    BoxSign* Sign(SInt32 left, SInt32 top, SInt32 number, SInt32 size = 7) {
        auto* sign = new BoxSign(size, size, score, left, top);
        sign->AttachToStaff(number);
        return sign;
    }
    static std::vector<Rect> MeasureFrames(const CStaff& staff) {
        std::vector<Rect> frames;
        for (SInt32 i = 1; i <= staff.GetMeasureCount(); ++i) {
            frames.push_back(PortFrame(*staff.GetMeasure(i)));
        }
        return frames;
    }
    static Rect Shifted(Rect r, SInt32 dv) {
        OffsetRect(r, 0, dv);
        return r;
    }
    AlertRecorder alerts;
};

} // namespace

TEST_F(StaffEditing, SignsOnAStaffCarryItsNumberAndOverlapItsFrame) {
    CStaff* staff = ScoreBuilder::AddStaff(*score, 10, 10, 2);
    CStaff* other = ScoreBuilder::AddStaff(*score, 150, 10, 2);
    const Rect f = PortFrame(*staff);
    BoxSign* mine = Sign(f.left + 10, f.top + 20, staff->GetStaffNumber());
    BoxSign* foreign = Sign(f.left + 30, f.top + 20, other->GetStaffNumber());
    BoxSign* outside = Sign(f.right + 40, f.top + 20, staff->GetStaffNumber());
    BoxSign* straddling = Sign(f.right - 3, f.top + 40, staff->GetStaffNumber());
    auto* ruler = new BoxSign(400, 10, score, 0, f.top + 5);
    ruler->SetPaneID(CScore::kVertRulerID);
    ruler->AttachToStaff(staff->GetStaffNumber());
    SFloorplanInfo info;
    info.size = SDimension16{40, 40};
    info.location = SPoint32{f.left + 5, f.top + 60};
    auto* plan = new CFloorplan(&window, score, PaneAt(0, 0, 40, 40), ImageOf(40, 40), info);

    EXPECT_EQ(staff->FindSubPanes().Items(), (std::vector<CSymbol*>{mine, straddling}));
    gAllOverlapingSymbolsAreOnStaff = true;
    EXPECT_EQ(staff->FindSubPanes().Items(), (std::vector<CSymbol*>{mine, foreign, straddling, plan}));
    gAllOverlapingSymbolsAreOnStaff = false;
    (void)outside;
}

// Inserting grows the staff upwards; what lies below the insertion keeps its place on the page,
// what lies above moves up with the measures; list, subviews and file keep one order.
TEST_F(StaffEditing, InsertedMeasuresGrowTheStaffUpwardsAndLiftWhatIsAbove) {
    struct Case {
        SInt32 where;
        SInt32 keptMeasures; // the measures below the insertion
    };
    for (const Case c : {Case{1, 1}, Case{0, 0}, Case{3, 3}}) {
        CStaff* staff = ScoreBuilder::AddStaff(*score, 10, 150, 3);
        CStaff* other = ScoreBuilder::AddStaff(*score, 10, 150, 3); // another staff at the same place
        const Rect before = PortFrame(*staff);
        const std::vector<Rect> measures = MeasureFrames(*staff);
        // The top of the measure below the insertion, or of the bottom measure.
        const SInt32 cut = measures[size_t(c.where > 0 ? c.where - 1 : 0)].top;
        BoxSign* above = Sign(before.left + 20, cut - 10, staff->GetStaffNumber());
        BoxSign* atCut = Sign(before.left + 30, cut, staff->GetStaffNumber());
        BoxSign* below = Sign(before.left + 40, before.bottom - 5, staff->GetStaffNumber());
        BoxSign* foreign = Sign(before.left + 50, cut - 10, other->GetStaffNumber());
        const Rect aboveAt = PortFrame(*above), atCutAt = PortFrame(*atCut), belowAt = PortFrame(*below),
                   foreignAt = PortFrame(*foreign);

        const SMeasureInfo m = ScoreBuilder::Measures(); // 4 beats of 2 squares: 56 pixels
        staff->AddMeasures(1, c.where, m);

        ASSERT_EQ(staff->GetMeasureCount(), 4) << c.where;
        EXPECT_EQ(PortFrame(*staff), MakeRect(before.left, before.top - 56, before.right, before.bottom));
        for (SInt32 i = 1; i <= 3; ++i) {
            const SInt32 at = i <= c.keptMeasures ? i : i + 1;
            const SInt32 dv = i <= c.keptMeasures ? 0 : -56;
            EXPECT_EQ(PortFrame(*staff->GetMeasure(at)), Shifted(measures[size_t(i - 1)], dv))
                << c.where << " " << i;
        }
        EXPECT_EQ(PortFrame(*staff->GetMeasure(c.where + 1)).Height(), 56);
        EXPECT_EQ(PortFrame(*above), Shifted(aboveAt, -56)) << c.where;
        EXPECT_EQ(PortFrame(*atCut), Shifted(atCutAt, -56)) << c.where;
        EXPECT_EQ(PortFrame(*below), belowAt) << c.where;
        EXPECT_EQ(PortFrame(*foreign), foreignAt) << c.where;
        // The subviews hold the measures in list order.
        std::vector<CMeasure*> subviewOrder;
        for (LPane* sub : staff->GetSubPanes()) {
            subviewOrder.push_back(dynamic_cast<CMeasure*>(sub));
        }
        EXPECT_EQ(subviewOrder, staff->GetMeasureList().Items()) << c.where;
        delete staff;
        delete other;
        for (CSymbol* sign : {above, atCut, below, foreign}) {
            delete sign;
        }
    }
}

// A removed measure takes only its own staff's signs with it, moves the signs above it down with
// the measures above, wherever the score is scrolled, and putting it back restores every place.
TEST_F(StaffEditing, RemovedMeasureTakesItsSignsAndPuttingItBackRestoresAll) {
    CStaff* staff = ScoreBuilder::AddStaff(*score, 10, 40, 3);
    CStaff* other = ScoreBuilder::AddStaff(*score, 120, 40, 3);
    CMeasure* middle = staff->GetMeasure(2);
    const Rect m = PortFrame(*middle);
    const Rect s = PortFrame(*staff);
    BoxSign* inside = Sign(s.left + 20, m.top + 10, staff->GetStaffNumber());
    BoxSign* above = Sign(s.left + 20, m.top - 30, staff->GetStaffNumber());
    BoxSign* below = Sign(s.left + 20, m.bottom + 10, staff->GetStaffNumber());
    BoxSign* foreignInside = Sign(s.left + 30, m.top + 10, other->GetStaffNumber());
    SFloorplanInfo info;
    info.size = SDimension16{30, 30};
    info.location = SPoint32{s.left + 40, m.top + 5};
    auto* plan = new CFloorplan(&window, score, PaneAt(0, 0, 30, 30), ImageOf(30, 30), info);
    score->AddToFloorplanList(plan);
    inside->MakeHot();
    const Rect aboveAt = PortFrame(*above), belowAt = PortFrame(*below),
               foreignAt = PortFrame(*foreignInside), planAt = PortFrame(*plan);
    const std::vector<Rect> measures = MeasureFrames(*staff);

    // Scrolled so that the sign above lies above the window's top.
    score->ScrollImageBy(0, m.top - 20, false);
    const SInt32 scrolled = -(m.top - 20);
    ASSERT_LT(PortFrame(*above).top, 0);
    gInMeasureMode = true;
    ASSERT_TRUE(middle->RemoveFromStaff());
    gInMeasureMode = false;

    EXPECT_EQ(staff->GetMeasureCount(), 2);
    EXPECT_TRUE(gSelectionList.IsEmpty()); // the destroyed sign left the selection
    EXPECT_EQ(staff->FindSubPanes().Items(), (std::vector<CSymbol*>{above, below}));
    EXPECT_EQ(PortFrame(*above), Shifted(aboveAt, scrolled + m.Height()));
    EXPECT_EQ(PortFrame(*below), Shifted(belowAt, scrolled));
    EXPECT_EQ(PortFrame(*foreignInside), Shifted(foreignAt, scrolled));
    EXPECT_EQ(PortFrame(*plan), Shifted(planAt, scrolled));
    EXPECT_EQ(PortFrame(*staff),
              MakeRect(s.left, s.top + m.Height() + scrolled, s.right, s.bottom + scrolled));

    middle->AddToStaff(2);
    EXPECT_EQ(staff->GetMeasure(2), middle);
    EXPECT_EQ(PortFrame(*staff), Shifted(s, scrolled));
    EXPECT_EQ(PortFrame(*above), Shifted(aboveAt, scrolled));
    EXPECT_EQ(PortFrame(*below), Shifted(belowAt, scrolled));
    for (SInt32 i = 1; i <= 3; ++i) {
        EXPECT_EQ(PortFrame(*staff->GetMeasure(i)), Shifted(measures[size_t(i - 1)], scrolled)) << i;
    }
    EXPECT_TRUE(alerts.alerts.empty());
}

TEST_F(StaffEditing, FirstMeasureKeepsTheOpeningLineAndTheLastOneStays) {
    CStaff* staff = ScoreBuilder::AddStaff(*score, 10, 40, 2);
    CMeasure* first = staff->GetMeasure(1);
    first->SetBottomBarlineType(FirstMeasureDoubleLine);
    ASSERT_TRUE(first->RemoveFromStaff());
    EXPECT_EQ(staff->GetMeasure(1)->GetBottomBarlineType(), FirstMeasureSingleLine);
    first->AddToStaff(1);
    EXPECT_EQ(first->GetBottomBarlineType(), FirstMeasureDoubleLine); // the double line is back
    EXPECT_EQ(staff->GetMeasure(2)->GetBottomBarlineType(), NoBarline);

    ASSERT_TRUE(staff->GetMeasure(2)->RemoveFromStaff());
    delete staff->GetSubPanes()[2]; // the caller deletes the removed measure
    const Rect before = PortFrame(*staff);
    EXPECT_FALSE(first->RemoveFromStaff());
    ASSERT_EQ(alerts.alerts.size(), 1u);
    EXPECT_EQ(alerts.alerts[0].title, "Measure Error");
    EXPECT_EQ(staff->GetMeasureCount(), 1);
    EXPECT_EQ(PortFrame(*staff), before);
}

// Changed columns and pads keep the staff's lines where they were on the page; the signs follow
// the lines below a closing line that changes the top measure's height.
TEST_F(StaffEditing, AttributeChangesKeepLinesAndSignsInPlace) {
    struct Case {
        UInt8 fromTop, toTop;
        SInt32 signsMove;
    };
    const Case cases[] = {{kSingleTopLine, kDoubleTopLine, 2}, {kDoubleTopLine, kSingleTopLine, -2},
                          {kNoTopLine, kSingleTopLine, 0},     {kDoubleTopLine, kNoTopLine, -2},
                          {kSingleTopLine, kNoTopLine, 0},     {kDoubleTopLine, kDoubleTopLine, 0}};
    for (const Case& c : cases) {
        CStaff* staff = ScoreBuilder::AddStaff(*score, 10, 40, 2);
        SStaffData d;
        staff->FillDataStruct(d);
        SMeasureInfo info = staff->GetFirstMeasureInfo();
        d.lineFlags = kSingleBottomLine | c.fromTop;
        staff->ChangeAttributes(d, info);
        const Rect bottomLine = PortFrame(*staff->GetMeasure(1));
        BoxSign* sign = Sign(PortFrame(*staff).left + 10, bottomLine.top + 5, staff->GetStaffNumber());
        const Rect at = PortFrame(*sign);

        d.lineFlags = kSingleBottomLine | c.toTop;
        staff->ChangeAttributes(d, info);
        EXPECT_EQ(PortFrame(*sign), Shifted(at, c.signsMove)) << int(c.fromTop) << "->" << int(c.toTop);
        EXPECT_EQ(PortFrame(*staff->GetMeasure(1)).bottom, bottomLine.bottom + c.signsMove)
            << int(c.fromTop) << "->" << int(c.toTop);
        delete sign;
        delete staff;
    }

    CStaff* staff = ScoreBuilder::AddStaff(*score, 10, 40, 2);
    SStaffData d;
    staff->FillDataStruct(d);
    SMeasureInfo info = staff->GetFirstMeasureInfo();
    d.lExteriorColumns = info.lExteriorColumns = 9;
    staff->ChangeAttributes(d, info);
    const Rect nine = PortFrame(*staff);
    const SInt32 centre = nine.left + staff->CalcCenter();
    d.lExteriorColumns = info.lExteriorColumns = 5;
    d.topPad = SInt16(staff->GetTopPad() + 2);
    staff->ChangeAttributes(d, info);
    const Rect five = PortFrame(*staff);
    EXPECT_EQ(five.left, nine.left + 28);
    EXPECT_EQ(five.left + staff->CalcCenter(), centre);
    EXPECT_EQ(five.top, nine.top - 14);
    EXPECT_EQ(five.bottom, nine.bottom);
    EXPECT_EQ(PortFrame(*staff->GetMeasure(1)).Width(), five.Width());
}

TEST_F(StaffEditing, ColumnResizingTakesOnlyWidthsOfTheWidthRule) {
    CStaff* staff = AddStaff(10, 10, 100, 1, 0, 4, 2); // no left columns
    const Rect old{0, 10, 100, 51};
    // Right edge without left columns: widths of 7k + 6.
    for (SInt32 w = 40; w <= 56; ++w) {
        const Rect r{0, 10, 100, 10 + w};
        EXPECT_EQ(staff->IsGoodSizeForStdResize(r, old), w % 7 == 6) << w;
    }
    // The first left column comes: 7k + 5.
    EXPECT_TRUE(staff->IsGoodSizeForStdResize(Rect{0, 4, 100, 51}, old));
    EXPECT_FALSE(staff->IsGoodSizeForStdResize(Rect{0, 3, 100, 51}, old));
    // Inwards without left columns, or past 0 right columns, the edge stays.
    Rect in{0, 20, 100, 51};
    staff->ConstrainSizeSelfWidth(in, old, CStaff::kLeftDragHandle);
    EXPECT_EQ(in.left, 10);
    Rect narrow{0, 10, 100, 30};
    staff->ConstrainSizeSelfWidth(narrow, old, CStaff::kRightDragHandle);
    EXPECT_EQ(narrow.right, 51);

    // A scripted drag of the left edge outwards by 6 pixels adds one column.
    CStaff* real = ScoreBuilder::AddStaff(*score, 150, 40, 1, ScoreBuilder::Measures(4, 2, 6, 0));
    real->MakeHot();
    gInStaffMode = true;
    const Rect f = PortFrame(*real);
    const SInt32 centre = f.left + real->CalcCenter();
    {
        ScriptedEventSource events;
        events.Press(Global(f.left + 1, f.top + 20)).MoveTo(Global(f.left - 2, f.top + 20));
        events.MoveTo(Global(f.left - 6, f.top + 20)).Release();
        real->ResizeSelf(MouseDown(f.left + 1, f.top + 20));
    }
    EXPECT_EQ(real->GetLExteriorColumns(), 1);
    EXPECT_EQ(PortFrame(*real).left, f.left - 6);
    EXPECT_EQ(PortFrame(*real).left + real->CalcCenter(), centre); // the lines stay
    EXPECT_EQ(real->GetMeasure(1)->GetLExteriorColumns(), 1);
    EXPECT_EQ(PortFrame(*real->GetMeasure(1)).Width(), PortFrame(*real).Width());
}

// A click on a staff with a queued sign gives the sign the staff's number and puts its
// bottom-left corner one pixel below the click; Command keeps it off the grid.
TEST_F(StaffEditing, ClickPlacesQueuedSignsOnTheStaff) {
    CStaff* staff = ScoreBuilder::AddStaff(*score, 10, 40, 2);
    gClickToGrid = true;
    const Rect f = PortFrame(*staff);
    const Point click{f.top + 61, f.left + 23};
    for (const UInt16 modifiers : {UInt16(cmdKey), UInt16(0)}) {
        auto* sign = new BoxSign(7, 14);
        gPlacementList.AddItem(sign);
        {
            ScriptedEventSource events;
            events.Press(Global(click.h, click.v), modifiers).Release();
            staff->ClickSelf(MouseDown(click.h, click.v, modifiers));
        }
        EXPECT_EQ(sign->GetSuperView(), score);
        EXPECT_EQ(sign->GetStaffNumber(), staff->GetStaffNumber());
        EXPECT_TRUE(sign->IsHot());
        EXPECT_TRUE(gPlacementList.IsEmpty());
        const Rect r = PortFrame(*sign);
        if (modifiers == cmdKey) {
            EXPECT_EQ(r, MakeRect(click.h, click.v + 1 - 14, click.h + 7, click.v + 1));
        } else { // aligned to the staff's squares, near the click
            EXPECT_LT(std::abs(r.left - click.h), gSqSize);
            EXPECT_LT(std::abs(r.bottom - (click.v + 1)), gSqSize);
        }
    }
}

// A drag of a staff takes the signs written on it, not another staff's over it; afterwards only
// the staff stays selected.
TEST_F(StaffEditing, DraggedStaffTakesItsSigns) {
    CStaff* staff = ScoreBuilder::AddStaff(*score, 10, 40, 2);
    CStaff* other = ScoreBuilder::AddStaff(*score, 200, 40, 2);
    const Rect f = PortFrame(*staff);
    BoxSign* mine = Sign(f.left + 10, f.top + 30, staff->GetStaffNumber());
    BoxSign* foreign = Sign(f.left + 20, f.top + 30, other->GetStaffNumber());
    const Rect mineAt = PortFrame(*mine), foreignAt = PortFrame(*foreign);
    staff->MakeHot();
    {
        ScriptedEventSource events;
        events.Press(Global(f.left + 40, f.top + 5)).MoveTo(Global(f.left + 60, f.top + 20));
        events.MoveTo(Global(f.left + 90, f.top + 35)).Release();
        staff->ClickSelf(MouseDown(f.left + 40, f.top + 5));
    }
    // The drop puts everything as far as the mouse went.
    Rect moved = f;
    OffsetRect(moved, 50, 30);
    EXPECT_EQ(PortFrame(*staff), moved);
    Rect mineMoved = mineAt;
    OffsetRect(mineMoved, 50, 30);
    EXPECT_EQ(PortFrame(*mine), mineMoved);
    EXPECT_EQ(PortFrame(*foreign), foreignAt);
    EXPECT_EQ(gSelectionList.Items(), (std::vector<CSymbol*>{staff}));
}

TEST_F(StaffEditing, NumbersRunOnAcrossStaves) {
    std::vector<CStaff*> staves{ScoreBuilder::AddStaff(*score, 10, 10, 4),
                                ScoreBuilder::AddStaff(*score, 100, 10, 2),
                                ScoreBuilder::AddStaff(*score, 200, 10, 5)};
    SInt16 next = 1;
    for (CStaff* staff : staves) {
        next = staff->AddMeasureNumbers(next);
    }
    EXPECT_EQ(next, 12);
    std::vector<SInt32> numbers;
    for (CStaff* staff : staves) {
        for (CMeasure* m : staff->GetMeasureList()) {
            numbers.push_back(m->GetMeasureNumber());
        }
    }
    EXPECT_EQ(numbers, (std::vector<SInt32>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
}

TEST_F(StaffEditing, RangeChangesKeepEachMeasuresOwnLines) {
    CStaff* staff = ScoreBuilder::AddStaff(*score, 10, 10, 3);
    const Rect before = PortFrame(*staff);
    SMeasureInfo info;
    info.beats = 2;
    info.squaresPerBeat = 3;
    staff->ChangeRangeOfMeasureAttributes(info, 2, CStaff::kAppendMeasures);
    EXPECT_EQ(staff->GetMeasure(1)->GetBeats(), 4);
    for (SInt32 i = 2; i <= 3; ++i) {
        EXPECT_EQ(staff->GetMeasure(i)->GetBeats(), 2);
        EXPECT_EQ(staff->GetMeasure(i)->GetSquaresPerBeat(), 3);
    }
    EXPECT_EQ(staff->GetMeasure(3)->GetTopBarlineType(), LastMeasureDoubleLine);
    EXPECT_EQ(staff->GetMeasure(2)->GetTopBarlineType(), SingleBarline);
    EXPECT_EQ(PortFrame(*staff).bottom, before.bottom);
    EXPECT_EQ(PortFrame(*staff).Height(), before.Height() - 2 * (56 - 42));
}

// Deleting a staff with its signs leaves nothing of either in the score, its lists, the
// selection or the placement queue.
TEST_F(StaffEditing, DeletedStaffLeavesNothingBehind) {
    CStaff* staff = ScoreBuilder::AddStaff(*score, 10, 10, 2);
    CStaff* other = ScoreBuilder::AddStaff(*score, 150, 10, 2);
    const Rect f = PortFrame(*staff);
    BoxSign* a = Sign(f.left + 10, f.top + 20, staff->GetStaffNumber());
    BoxSign* b = Sign(f.left + 10, f.top + 50, staff->GetStaffNumber());
    BoxSign* kept = Sign(PortFrame(*other).left + 10, f.top + 20, other->GetStaffNumber());
    a->MakeHot();
    staff->MakeHot();
    kept->MakeHot();
    gPlacementList.AddItem(b); // a list that refers to it wherever it is
    staff->RemoveSubpanes();
    delete staff;
    EXPECT_EQ(score->GetStaffList().Items(), (std::vector<CStaff*>{other}));
    EXPECT_EQ(gSelectionList.Items(), (std::vector<CSymbol*>{kept}));
    EXPECT_TRUE(gPlacementList.IsEmpty());
    std::vector<LPane*> left;
    for (LPane* sub : score->GetSubPanes()) {
        left.push_back(sub);
    }
    EXPECT_EQ(left, (std::vector<LPane*>{other, kept}));
}
