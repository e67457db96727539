// The commands that change the selected signs: flips (also of queued signs), mirroring to the
// other side of the staff, enlarging, levels and fills, degrees, colours and glyph sizes, and
// that none of them leaves an older action to be undone.

#include "AlertRecorder.h"
#include "BeepCounter.h"
#include "CDirection.h"
#include "CExclusionBow.h"
#include "CFloorplan.h"
#include "CHalfSupportBow.h"
#include "CJump.h"
#include "CKSDoc.h"
#include "CKinescriberApp.h"
#include "CLine.h"
#include "CNonStretchSymbol.h"
#include "CRotatedText.h"
#include "CScore.h"
#include "CShape.h"
#include "CSpaceMeasure.h"
#include "CSpiral.h"
#include "CStaff.h"
#include "CSupportBow.h"
#include "CTurn.h"
#include "LMenuBar.h"
#include "MenuPath.h"
#include "ScoreBuilder.h"
#include "ScriptedColorDialogs.h"
#include "SignRegistry.h"
#include "UDeferredDelete.h"
#include "UNotationFonts.h"
#include "globals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Records the commands that reach the application.
class RecordingApp : public CKinescriberApp {
public:
    Boolean ObeyCommand(CommandT command, void* ioParam) override {
        received.push_back(command);
        return CKinescriberApp::ObeyCommand(command, ioParam);
    }
    std::vector<CommandT> received;
};

class SignCommands : public ::testing::Test {
protected:
    void SetUp() override {
        static const auto fonts = UNotationFonts::Activate();
        (void)fonts;
        app = std::make_unique<RecordingApp>();
        menuBar = std::make_unique<LMenuBar>(ResIDT(128));
        LCommander::SwitchTarget(app.get());
        app->ProcessCommand(cmd_New);
        const auto& docs = LDocument::GetDocumentList();
        ASSERT_GT(docs.GetCount(), 0);
        doc = dynamic_cast<CKSDoc*>(docs[docs.GetCount()]);
        ASSERT_NE(doc, nullptr);
        score = doc->GetScore();
    }
    void TearDown() override {
        CSymbol::MakeAllCold();
        const std::vector<CSymbol*> queued = gPlacementList.Items();
        gPlacementList.RemoveAllItemsAfter(0);
        for (CSymbol* sign : queued) {
            delete sign;
        }
        CKSDoc::SetEnlargeDialog(nullptr);
        gMagFactor = 1.0f;
        gSqSize = mSavedSqSize;
        UDeferredDelete::Flush();
        app.reset();
        UDeferredDelete::Flush();
        menuBar.reset();
    }
    // A sample of the registered kind, in the score at (h, v).
    CSymbol* Place(CSymbol* sign, SInt32 h, SInt32 v) {
        sign->PutInside(score, true);
        sign->PlaceInSuperImageAt(h, v, false);
        sign->Show();
        return sign;
    }
    template <class T> T* Sample(const std::string& name, SInt32 h = 300, SInt32 v = 300) {
        for (const SSignKind& kind : USignRegistry::Kinds()) {
            if (name == kind.name && kind.sample != nullptr) {
                return dynamic_cast<T*>(Place(kind.sample(), h, v));
            }
        }
        return nullptr;
    }
    static void Select(std::initializer_list<CSymbol*> signs) {
        CSymbol::MakeAllCold();
        for (CSymbol* sign : signs) {
            sign->ToggleHeat();
        }
    }
    std::string Record() {
        CHandleStream out;
        score->WriteInfoToHandle(out, Point{0, 0});
        const ByteBlock& bytes = out.GetDataHandle();
        return std::string(bytes.begin(), bytes.end());
    }
    static SPoint32 Location(const LPane& pane) {
        SPoint32 at;
        pane.GetFrameLocation(at);
        return at;
    }
    bool Enabled(CommandT command) {
        Boolean enabled = false, usesMark = false;
        UInt16 mark = 0;
        Str255 name;
        doc->ProcessCommandStatus(command, enabled, usesMark, mark, name);
        return enabled;
    }
    // True while the Undo item would undo something.
    bool CanUndo() { return Enabled(cmd_Undo); }

    AlertRecorder alerts;
    std::unique_ptr<RecordingApp> app;
    std::unique_ptr<LMenuBar> menuBar;
    CKSDoc* doc = nullptr;
    CScore* score = nullptr;
    SInt32 mSavedSqSize = gSqSize;
};

// Every kind: a flip either changes the sign and a second flip brings back the same record, or
// beeps and changes nothing; a colour command colours it.
TEST_F(SignCommands, FlipsAndColourOnEveryKind) {
    for (const SSignKind& kind : USignRegistry::Kinds()) {
        if (kind.sample == nullptr) {
            continue;
        }
        SCOPED_TRACE(kind.name);
        CSymbol* sign = Place(kind.sample(), 300, 300);
        Select({sign});
        for (CommandT flip : {CommandT(3030), CommandT(3040)}) {
            SCOPED_TRACE(flip);
            const std::string before = Record();
            BeepCounter beeps;
            ASSERT_TRUE(doc->ProcessCommand(flip));
            if (beeps.Count() > 0) {
                EXPECT_EQ(Record(), before) << "a refused flip changed the sign";
            }
            ASSERT_TRUE(doc->ProcessCommand(flip));
            EXPECT_EQ(Record(), before) << "flipping twice does not give the sign back";
        }
        ASSERT_TRUE(doc->ProcessCommand(25010));
        EXPECT_EQ(sign->GetColor(), (RGBColor{65535, 0, 0}));
        CSymbol::MakeAllCold();
        delete sign;
    }
}

// The samples the tests above and the clipboard and drop tests walk: in each kind's sample, the
// fields that come in pairs (head and tail, left and right, top and bottom, the inner points, across
// and down) hold different values, so that a copy or a flip that mixes the two up changes the
// record instead of hiding behind equal values. A new kind needs its row here.
TEST_F(SignCommands, EachKindsSampleHasPairedFieldsThatDiffer) {
    struct SPair {
        const char* what;
        long a, b;
    };
    using Pairs = std::vector<SPair>;
    const auto glyphOffset = [](CSymbol& s) {
        const Point offset = dynamic_cast<CNonStretchSymbol&>(s).GetSymbolOffset();
        return Pairs{{"glyph offset down and across", offset.v, offset.h}};
    };
    const auto direction = [](CSymbol& s) {
        auto& d = dynamic_cast<CDirection&>(s);
        return Pairs{{"top and bottom levels", d.GetTopLevel(), d.GetBottomLevel()},
                     {"top and bottom sizes", d.GetTopSize(), d.GetBottomSize()}};
    };
    const auto none = [](CSymbol&) { return Pairs{}; };
    const std::map<std::string, std::function<Pairs(CSymbol&)>> kRows = {
        {"CAdLib", none}, // one wave; its type says which way it swings
        {"CBodyArea", glyphOffset},
        {"CBow", none}, // its type and direction are single values
        {"CDirection", direction},
        {"CEffort", none}, // one set of bits, never flipped
        {"CExclusionBow",
         [](CSymbol& s) {
             auto& b = dynamic_cast<CExclusionBow&>(s);
             return Pairs{{"heights of the bulge's top and bottom", b.GetArcTop().v, b.GetArcBottom().v}};
         }},
        {"CFloorplan",
         [](CSymbol& s) {
             auto& p = dynamic_cast<CFloorplan&>(s);
             return Pairs{{"side and bottom marks", p.GetSideMarks(), p.GetBottomMarks()},
                          {"at the bottom and at the right", p.IsAtBottom(), p.IsAtRight()}};
         }},
        {"CHalfSupportBow",
         [](CSymbol& s) {
             const Point inside = dynamic_cast<CHalfSupportBow&>(s).GetInside();
             return Pairs{{"inner point down and across", inside.v, inside.h}};
         }},
        {"CHandFoot", glyphOffset},
        {"CJoint", glyphOffset},
        {"CJump",
         [](CSymbol& s) {
             auto& j = dynamic_cast<CJump&>(s);
             const UInt8 f = j.GetFeet();
             return Pairs{{"left and right takeoff", f & CJump::LeftTakeoff, (f & CJump::RightTakeoff) >> 1},
                          {"left and right landing", f & CJump::LeftLanding, (f & CJump::RightLanding) >> 1},
                          {"left takeoff and landing", f & CJump::LeftTakeoff, (f & CJump::LeftLanding) >> 2},
                          {"top and bottom sizes", j.GetTopSize(), j.GetBottomSize()}};
         }},
        {"CLimb", glyphOffset},
        {"CLine",
         [](CSymbol& s) {
             auto& l = dynamic_cast<CLine&>(s);
             return Pairs{{"head and tail arrowheads", l.GetHeadArrowhead(), l.GetTailArrowhead()}};
         }},
        {"CNonStretchSymbol", glyphOffset},
        {"CPath", none},    // a type and a line type
        {"CPicture", none}, // one picture
        {"CPin", glyphOffset},
        {"CRepeat", none}, // one type
        {"CRotatedText",
         [](CSymbol& s) {
             auto& t = dynamic_cast<CRotatedText&>(s);
             return Pairs{{"offsets down and right", t.GetOffsetDown(), t.GetOffsetRight()}};
         }},
        {"CShape",
         [](CSymbol& s) {
             auto& c = dynamic_cast<CShape&>(s);
             return Pairs{{"head and tail arrowheads", c.GetArrowHeadType(), c.GetArrowTailType()},
                          {"head and tail sizes", c.GetArrowHeadSize(), c.GetArrowTailSize()}};
         }},
        {"CSpaceMeasure", glyphOffset},
        {"CSpiral",
         [](CSymbol& s) {
             auto& p = dynamic_cast<CSpiral&>(s);
             return Pairs{{"head and tail arrowheads", p.GetHeadArrow(), p.GetTailArrow()}};
         }},
        {"CSuccession", none}, // one type
        {"CSupportBow",
         [](CSymbol& s) {
             auto& b = dynamic_cast<CSupportBow&>(s);
             SDimension16 size;
             b.GetFrameSize(size);
             // Distances from the sides: equal ones would make the inner points each other's
             // mirror image, and a flip that mirrored each in place would look right.
             return Pairs{
                 {"heights of the left and right ends", b.GetLeft().v, b.GetRight().v},
                 {"inner points across", b.GetInsideLeft().h, b.GetInsideRight().h},
                 {"inner points from their sides", b.GetInsideLeft().h, size.width - b.GetInsideRight().h}};
         }},
        {"CText", none}, // its runs follow one another
        {"CTurn",
         [](CSymbol& s) {
             auto& t = dynamic_cast<CTurn&>(s);
             return Pairs{{"top and bottom levels", t.GetTopLevel(), t.GetBottomLevel()},
                          {"top and bottom sizes", t.GetTopSize(), t.GetBottomSize()}};
         }},
    };
    std::vector<std::string> sampled, listed;
    for (const SSignKind& kind : USignRegistry::Kinds()) {
        if (kind.sample != nullptr) {
            sampled.push_back(kind.name);
        }
    }
    std::sort(sampled.begin(), sampled.end());
    for (const auto& [name, pairs] : kRows) {
        listed.push_back(name);
    }
    EXPECT_EQ(listed, sampled) << "every kind with a sample has its row";

    for (const auto& [name, pairs] : kRows) {
        CSymbol* sign = Sample<CSymbol>(name);
        ASSERT_NE(sign, nullptr) << name;
        for (const SPair& pair : pairs(*sign)) {
            EXPECT_NE(pair.a, pair.b) << name << ": " << pair.what;
        }
    }
}

// Which kinds refuse which flip, with the system beep, for the registered sample of each kind:
// a kind without its own flip beeps, and so does a sign whose own kind has no mirror image.
// Rotations never beep on these samples. A new kind needs its row here. The signs stay in the
// score, which the fixture removes.
TEST_F(SignCommands, EachKindBeepsForTheFlipsItCannotMake) {
    struct SRow {
        const char* kind;
        bool horizontalBeeps;
        bool verticalBeeps;
    };
    static constexpr SRow kRows[] = {
        {"CAdLib", false, true},            // vertical ad lib: only the left-right mirror
        {"CBodyArea", true, true},          // the glyph tables, for the sample glyph
        {"CBow", false, false},             // an address bow turns both ways
        {"CDirection", false, false},       // forward left
        {"CEffort", true, true},            // no flips of its own
        {"CExclusionBow", false, true},     // its type byte has no vertical mirror
        {"CFloorplan", true, false},        // the vertical flip is the director's view
        {"CHalfSupportBow", false, false},  // both ways, silently
        {"CHandFoot", false, true},         // the glyph tables
        {"CJoint", false, true},            // the glyph tables
        {"CJump", false, false},            // feet only, never a beep
        {"CLimb", false, true},             // the glyph tables
        {"CLine", false, false},            // lines never beep
        {"CNonStretchSymbol", true, false}, // the glyph tables: no mirror, silent one way
        {"CPath", true, true},              // a meander has no mirror either way
        {"CPicture", true, false},          // the glyph tables
        {"CPin", false, false},             // the pin mirror tables
        {"CRepeat", true, true},            // no flips of its own
        {"CRotatedText", true, true},       // no flips of its own
        {"CShape", false, false},           // a curve
        {"CSpaceMeasure", true, false},     // the glyph tables
        {"CSpiral", false, false},          // spirals never beep
        {"CSuccession", true, false},       // only the vertical flip
        {"CSupportBow", false, false},      // both ways, silently
        {"CText", false, false},            // a text ignores flips silently
        {"CTurn", false, true},             // a clockwise turn has no vertical mirror
    };
    std::vector<std::string> sampled;
    for (const SSignKind& kind : USignRegistry::Kinds()) {
        if (kind.sample != nullptr) {
            sampled.push_back(kind.name);
        }
    }
    std::sort(sampled.begin(), sampled.end());
    std::vector<std::string> listed;
    for (const SRow& row : kRows) {
        listed.push_back(row.kind);
    }
    EXPECT_EQ(listed, sampled) << "every kind with a sample has its row, in name order";

    for (const SRow& row : kRows) {
        struct SCommand {
            CommandT command;
            bool beeps;
        };
        for (const SCommand& c : {SCommand{3030, row.horizontalBeeps}, SCommand{3040, row.verticalBeeps},
                                  SCommand{15000, false}, SCommand{15010, false}}) {
            SCOPED_TRACE(testing::Message() << row.kind << " " << c.command);
            CSymbol* sign = Sample<CSymbol>(row.kind);
            ASSERT_NE(sign, nullptr);
            Select({sign});
            BeepCounter beeps;
            ASSERT_TRUE(doc->ProcessCommand(c.command));
            EXPECT_EQ(beeps.Count(), c.beeps ? 1 : 0);
            CSymbol::MakeAllCold();
        }
    }
}

TEST_F(SignCommands, FlipWithNothingSelectedFlipsTheQueuedSigns) {
    auto* placed = Sample<CDirection>("CDirection");
    auto* queued = CDirection::MakeDirection(CDirection::MiddleLevel, CDirection::LeftDirection);
    gPlacementList.AddItem(queued);
    const UInt8 placedType = placed->GetType();
    CSymbol::MakeAllCold();
    ASSERT_TRUE(doc->ProcessCommand(3030));
    EXPECT_NE(queued->GetType(), CDirection::LeftDirection);
    EXPECT_EQ(placed->GetType(), placedType);
    // With a selection the queue is left alone.
    const UInt8 queuedType = queued->GetType();
    Select({placed});
    ASSERT_TRUE(doc->ProcessCommand(3030));
    EXPECT_EQ(queued->GetType(), queuedType);
    EXPECT_NE(placed->GetType(), placedType);
}

TEST_F(SignCommands, MirrorToTheOtherSideIsItsOwnInverse) {
    CStaff* staff = ScoreBuilder::AddStaff(*score, 100, 100, 2);
    SPoint32 staffImage;
    staff->GetImageLocation(staffImage);
    const SInt32 c = staff->CalcCenter();
    auto* sign = Sample<CDirection>("CDirection");
    sign->ResizeFrameTo(7, 3 * gSqSize, false);
    sign->ResizeImageTo(7, 3 * gSqSize, false);
    // Left edge 14 pixels left of the centre line, in the staff.
    SPoint32 signImage;
    sign->GetImageLocation(signImage);
    sign->MoveBy(staffImage.h + c - 14 - signImage.h, staffImage.v + 40 - signImage.v, false);
    const SInt32 top = Location(*sign).v;
    const UInt8 type = sign->GetType();
    Select({sign});

    ASSERT_TRUE(doc->ProcessCommand(3050));
    sign->GetImageLocation(signImage);
    EXPECT_EQ(signImage.h - staffImage.h, c + 8);
    EXPECT_EQ(Location(*sign).v, top);
    EXPECT_NE(sign->GetType(), type) << "the sign is flipped as it crosses";
    EXPECT_EQ(sign->GetSuperView(), score) << "the sign stays in the view it was in";

    ASSERT_TRUE(doc->ProcessCommand(3050));
    sign->GetImageLocation(signImage);
    EXPECT_EQ(signImage.h - staffImage.h, c - 14);
    EXPECT_EQ(sign->GetType(), type);
}

TEST_F(SignCommands, MirrorOffEveryStaffBeepsAndCopyAndMirrorLeavesACopy) {
    auto* loose = Sample<CDirection>("CDirection", 500, 500);
    const SPoint32 looseAt = Location(*loose);
    Select({loose});
    {
        BeepCounter beeps;
        ASSERT_TRUE(doc->ProcessCommand(3050));
        EXPECT_EQ(beeps.Count(), 1);
        EXPECT_EQ(Location(*loose).h, looseAt.h);
    }

    CStaff* staff = ScoreBuilder::AddStaff(*score, 100, 100, 2);
    SPoint32 staffImage;
    staff->GetImageLocation(staffImage);
    auto* sign = Sample<CDirection>("CDirection", 100 + staff->CalcCenter() - 30, 150);
    const SPoint32 was = Location(*sign);
    const SInt32 before = score->GetSubPanes().GetCount();
    Select({sign});
    ASSERT_TRUE(doc->ProcessCommand(3055));
    EXPECT_EQ(score->GetSubPanes().GetCount(), before + 1);
    EXPECT_NE(Location(*sign).h, was.h);
    int copiesInPlace = 0;
    for (LPane* pane : score->GetSubPanes()) {
        if (pane != sign && dynamic_cast<CDirection*>(pane) != nullptr && Location(*pane).h == was.h &&
            Location(*pane).v == was.v) {
            ++copiesInPlace;
        }
    }
    EXPECT_EQ(copiesInPlace, 1);
}

// The right one of two directions decides where the squeezed pair moves.
TEST_F(SignCommands, SqueezeNarrowsTwoDirectionsAndMovesThemByTheStaffZone) {
    enum class EZone { RightOutside, RightInside, LeftInside, LeftOutside, Elsewhere };
    struct SCase {
        EZone zone;
        SInt32 shift;
    };
    CStaff* staff = ScoreBuilder::AddStaff(*score, 100, 100, 2);
    SPoint32 staffImage;
    staff->GetImageLocation(staffImage);
    SDimension32 staffSize;
    staff->GetFrameSize(staffSize);
    const SInt32 c = staff->CalcCenter();
    const SInt32 sq = gSqSize;
    for (const SCase& k :
         {SCase{EZone::RightOutside, -2}, SCase{EZone::RightInside, 2}, SCase{EZone::LeftInside, -2},
          SCase{EZone::LeftOutside, 2}, SCase{EZone::Elsewhere, 0}}) {
        SCOPED_TRACE(int(k.zone));
        // B's left edge relative to the staff's left edge, and its top.
        SInt32 left = 0;
        SInt32 top = 140;
        switch (k.zone) {
        case EZone::RightOutside:
            left = staffSize.width - 2 * sq;
            break;
        case EZone::RightInside:
            left = c + sq;
            break;
        case EZone::LeftInside:
            left = c - 2 * sq;
            break;
        case EZone::LeftOutside:
            left = 2 * sq;
            break;
        case EZone::Elsewhere:
            left = staffSize.width + 20 * sq;
            top = 600;
            break;
        }
        std::vector<CDirection*> pair;
        for (SInt32 h : {left - 2 * sq, left}) {
            auto* d = CDirection::MakeDirection(CDirection::MiddleLevel, CDirection::PlaceDirection);
            Place(d, 100 + h, top);
            d->ResizeFrameTo(2 * sq, 4 * sq, false);
            d->ResizeImageTo(2 * sq, 4 * sq, false);
            pair.push_back(d);
        }
        CDirection* a = pair[0];
        CDirection* b = pair[1];
        const std::vector<bool> zones = {
            b->IsOnRightOutsideOfStaff(score) != 0, b->IsOnRightInsideOfStaff(score) != 0,
            b->IsOnLeftInsideOfStaff(score) != 0, b->IsOnLeftOutsideOfStaff(score) != 0};
        ASSERT_EQ(std::find(zones.begin(), zones.end(), true) - zones.begin(), int(k.zone))
            << "placed wrongly";
        const SPoint32 aWas = Location(*a);
        const SPoint32 bWas = Location(*b);
        Select({b, a}); // the order of selection does not matter
        ASSERT_TRUE(doc->ProcessCommand(3020));
        SDimension32 aSize, bSize;
        a->GetFrameSize(aSize);
        b->GetFrameSize(bSize);
        EXPECT_EQ(Location(*a).h, aWas.h + 2 + k.shift);
        EXPECT_EQ(aSize.width, 2 * sq - 2);
        EXPECT_EQ(Location(*b).h, bWas.h + k.shift);
        EXPECT_EQ(bSize.width, 2 * sq - 2);
        CSymbol::MakeAllCold();
        delete a;
        delete b;
    }
    auto* direction = Sample<CDirection>("CDirection");
    auto* turn = Sample<CTurn>("CTurn", 400, 300);
    const SPoint32 was = Location(*direction);
    Select({direction, turn});
    EXPECT_FALSE(doc->ProcessCommand(3020));
    EXPECT_EQ(Location(*direction).h, was.h);
}

TEST_F(SignCommands, ResizeShowsTheHandlesOfStretchableSignsOnly) {
    auto* direction = Sample<CDirection>("CDirection");
    auto* glyph = Place(new CNonStretchSymbol(SInt16(6101), SInt16(15)), 400, 300);
    Select({direction, glyph});
    ASSERT_TRUE(doc->ProcessCommand(3000));
    EXPECT_EQ(direction->IsResizeable(), 1);
    EXPECT_TRUE(direction->IsHot());
    EXPECT_TRUE(glyph->IsHot());
}

TEST_F(SignCommands, EncloseDrawsTheShapeBehindEachSign) {
    struct SCase {
        CommandT command;
        UInt8 type;
        bool inStaff;
    };
    CStaff* staff = ScoreBuilder::AddStaff(*score, 100, 100, 2);
    for (const SCase& c :
         {SCase{23000, rectType, false}, SCase{23010, diamondType, false}, SCase{23020, ovalType, false},
          SCase{23000, rectType, true}, SCase{23010, diamondType, true}, SCase{23020, ovalType, true}}) {
        SCOPED_TRACE(testing::Message() << c.command << (c.inStaff ? " in a staff" : " in the score"));
        auto* sign = CDirection::MakeDirection(CDirection::MiddleLevel, CDirection::PlaceDirection);
        Place(sign, 600, 600);
        sign->ResizeFrameTo(24, 40, false);
        sign->ResizeImageTo(24, 40, false);
        LView* home = score;
        if (c.inStaff) {
            sign->PutInside(staff, false);
            sign->MoveBy(100 + staff->CalcCenter() - 600, 150 - 600, false);
            home = staff;
        }
        const SPoint32 was = Location(*sign);
        Select({sign});
        ASSERT_TRUE(doc->ProcessCommand(c.command));
        const SInt32 dh = c.type == diamondType ? 24 / 8 : 1;
        const SInt32 dv = c.type == diamondType ? 40 / 16 : 1;
        const SInt32 k = c.inStaff ? 4 : 0;
        EXPECT_EQ(Location(*sign).h, was.h + dh + k);
        EXPECT_EQ(Location(*sign).v, was.v);
        const auto& panes = home->GetSubPanes();
        ASSERT_GE(panes.GetCount(), 2);
        EXPECT_EQ(panes[panes.GetCount()], sign) << "the sign is drawn in front";
        auto* shape = dynamic_cast<CShape*>(panes[panes.GetCount() - 1]);
        ASSERT_NE(shape, nullptr);
        EXPECT_EQ(shape->GetType(), c.type);
        EXPECT_EQ(Location(*shape).h, was.h + k);
        EXPECT_EQ(Location(*shape).v, was.v - dv);
        SDimension32 size;
        shape->GetFrameSize(size);
        EXPECT_EQ(size.width, 24 + (c.type == diamondType ? dh : 0));
        EXPECT_EQ(size.height, 40);
        EXPECT_FALSE(shape->IsHot());
        CSymbol::MakeAllCold();
        delete sign;
        delete shape;
    }
}

// Each item of the Level menu.
TEST_F(SignCommands, LevelSetsTheMiddleOfDirectionsOrGoesToThePalette) {
    struct SCase {
        std::string_view item;
        UInt8 level;
    };
    for (const SCase& c : {SCase{"High", CDirection::HighLevel}, SCase{"Middle", CDirection::MiddleLevel},
                           SCase{"Low", CDirection::LowLevel}, SCase{"None", CDirection::NoLevel}}) {
        SCOPED_TRACE(c.item);
        auto* direction = Sample<CDirection>("CDirection");
        auto* turn = Sample<CTurn>("CTurn", 400, 300);
        Select({direction, turn});
        app->received.clear();
        ASSERT_TRUE(ChooseMenuPath({"Score", "Level", c.item}));
        EXPECT_EQ(direction->GetMiddleLevel(), c.level);
        EXPECT_EQ(direction->GetMiddleSize(), 100);
        EXPECT_TRUE(app->received.empty()) << "a direction was there to take the level";

        Select({turn});
        ASSERT_TRUE(ChooseMenuPath({"Score", "Level", c.item}));
        EXPECT_EQ(app->received, std::vector<CommandT>{MenuPathCommand({"Score", "Level", c.item})});
        CSymbol::MakeAllCold();
        delete direction;
        delete turn;
    }
}

// Each item of the Fill From Bottom and Fill From Top menus.
TEST_F(SignCommands, EachFillPressAddsAGridSquareToThePart) {
    struct SCase {
        std::string_view item;
        UInt8 level;
        bool bottom;
    };
    for (const SCase& c :
         {SCase{"Low", CDirection::LowLevel, true}, SCase{"Middle", CDirection::MiddleLevel, true},
          SCase{"High", CDirection::HighLevel, true}, SCase{"Low", CDirection::LowLevel, false},
          SCase{"Middle", CDirection::MiddleLevel, false}, SCase{"High", CDirection::HighLevel, false}}) {
        const std::string_view menu = c.bottom ? "Fill From Bottom" : "Fill From Top";
        SCOPED_TRACE(testing::Message() << menu << " > " << c.item);
        // An unfilled middle: a part of the middle's own level would merge with it.
        auto* direction = CDirection::MakeDirection(CDirection::NoLevel, CDirection::LeftDirection);
        Place(direction, 300, 300);
        direction->ResizeFrameTo(2 * gSqSize, 10 * gSqSize, false);
        direction->ResizeImageTo(2 * gSqSize, 10 * gSqSize, false);
        auto* turn = Sample<CTurn>("CTurn", 400, 300);
        const SInt16 square = direction->SquareToPercent(1);
        const SInt16 turnBefore = c.bottom ? turn->GetBottomSize() : turn->GetTopSize();
        Select({direction, turn});
        ASSERT_TRUE(ChooseMenuPath({"Score", menu, c.item}));
        ASSERT_TRUE(ChooseMenuPath({"Score", menu, c.item}));
        EXPECT_EQ(c.bottom ? direction->GetBottomSize() : direction->GetTopSize(), 2 * square);
        EXPECT_EQ(c.bottom ? direction->GetBottomLevel() : direction->GetTopLevel(), c.level);
        EXPECT_EQ(c.bottom ? turn->GetBottomLevel() : turn->GetTopLevel(), c.level);
        EXPECT_EQ(c.bottom ? turn->GetBottomSize() : turn->GetTopSize(),
                  turnBefore + 2 * turn->SquareToPercent(1));
        CSymbol::MakeAllCold();
        delete direction;
        delete turn;
    }
}

TEST_F(SignCommands, DegreeIsSetAndSteppedOnSpaceMeasuresOnly) {
    auto* measure = Sample<CSpaceMeasure>("CSpaceMeasure");
    auto* direction = Sample<CDirection>("CDirection", 400, 300);
    Select({measure, direction});
    // Each item of the Degree menu, from the highest down, so that every item changes the degree.
    for (UInt8 d = CSpaceMeasure::kMaxDegree; d >= 1; --d) {
        ASSERT_TRUE(ChooseMenuPath({"Score", "Degree", std::to_string(d)})) << int(d);
        EXPECT_EQ(measure->GetDegree(), d);
    }
    ASSERT_TRUE(ChooseMenuPath({"Score", "Degree", "One Degree More"}));
    EXPECT_EQ(measure->GetDegree(), 2);
    ASSERT_TRUE(ChooseMenuPath({"Score", "Degree", "One Degree Less"}));
    ASSERT_TRUE(doc->ProcessCommand(14091)); // below 1: refused with an alert, the degree stays
    EXPECT_EQ(measure->GetDegree(), 1);
    EXPECT_FALSE(alerts.alerts.empty());
}

// Each item of the Color menu, from the last up, so that every item changes the colour.
TEST_F(SignCommands, ColourCommandsGiveTheirColours) {
    const std::pair<std::string_view, RGBColor> colors[] = {{"Light Grey", {32767, 32767, 32767}},
                                                            {"White", {65535, 65535, 65535}},
                                                            {"Yellow", {65535, 65535, 0}},
                                                            {"Magenta", {65535, 0, 65535}},
                                                            {"Cyan", {0, 65535, 65535}},
                                                            {"Blue", {0, 0, 65535}},
                                                            {"Green", {0, 65535, 0}},
                                                            {"Red", {65535, 0, 0}},
                                                            {"Black", {0, 0, 0}}};
    auto* a = Sample<CDirection>("CDirection");
    auto* b = Sample<CTurn>("CTurn", 400, 300);
    Select({a, b});
    for (const auto& [item, color] : colors) {
        SCOPED_TRACE(item);
        ASSERT_TRUE(ChooseMenuPath({"Score", "Color", item}));
        EXPECT_EQ(a->GetColor(), color);
        EXPECT_EQ(b->GetColor(), color);
    }
}

// The picker starts from the first selected sign's colour (white instead of black), and its
// choice colours every selected sign; Cancel changes nothing and leaves the undoer alone.
TEST_F(SignCommands, PickedColourGoesToEverySelectedSign) {
    const RGBColor black{0, 0, 0};
    const RGBColor white{65535, 65535, 65535};
    const RGBColor orange{65535, 32896, 0};
    const RGBColor teal{0, 32896, 32896};
    auto* a = Sample<CDirection>("CDirection");
    auto* b = Sample<CTurn>("CTurn", 400, 300);
    auto* victim = Sample<CDirection>("CDirection", 500, 500);
    ScriptedColorDialogs picker;

    Select({});
    EXPECT_FALSE(Enabled(25090)) << "nothing selected";
    Select({a, b});
    EXPECT_TRUE(Enabled(25090));
    picker.Answer(orange);
    EXPECT_TRUE(doc->ProcessCommand(25090));
    EXPECT_EQ(a->GetColor(), orange);
    EXPECT_EQ(b->GetColor(), orange);

    b->SetColor(teal);
    Select({b, a});
    picker.Answer(black);
    EXPECT_TRUE(doc->ProcessCommand(25090));
    EXPECT_EQ(a->GetColor(), black);
    EXPECT_EQ(b->GetColor(), black);

    // Cancelled: no colour changes and an older action can still be undone.
    Select({victim});
    ASSERT_TRUE(doc->ProcessCommand(15)); // Clear
    ASSERT_TRUE(CanUndo());
    Select({a});
    picker.Answer(std::nullopt);
    EXPECT_FALSE(doc->ProcessCommand(25090));
    EXPECT_EQ(a->GetColor(), black);
    EXPECT_TRUE(CanUndo());
    // Confirmed: like every colour command, it leaves nothing older to undo.
    picker.Answer(white);
    EXPECT_TRUE(doc->ProcessCommand(25090));
    EXPECT_EQ(a->GetColor(), white);
    EXPECT_FALSE(CanUndo());

    const std::vector<RGBColor> starts = {white, teal, white, white};
    EXPECT_EQ(picker.startColors, starts);
    EXPECT_EQ(picker.prompts, std::vector<std::string>(4, "Choose a pretty color!"));
}

TEST_F(SignCommands, GlyphSizeStepsOnlyTheListedKindsAndStopsAtOne) {
    auto* glyph =
        static_cast<CNonStretchSymbol*>(Place(new CNonStretchSymbol(SInt16(6101), SInt16(15)), 300, 300));
    auto* measure = Sample<CSpaceMeasure>("CSpaceMeasure", 400, 300);
    Select({glyph, measure});
    const SInt16 size = glyph->GetSize();
    const SInt16 measureSize = measure->GetSize();
    ASSERT_TRUE(doc->ProcessCommand(301));
    EXPECT_EQ(glyph->GetSize(), size + 1);
    EXPECT_EQ(measure->GetSize(), measureSize + 1);
    for (int i = 0; i < size + 5; ++i) {
        ASSERT_TRUE(doc->ProcessCommand(302));
    }
    EXPECT_EQ(glyph->GetSize(), 1);
    EXPECT_EQ(measure->GetSize(), 1);

    // A kind derived from a plain glyph sign but not on the list keeps its size.
    for (const SSignKind& kind : USignRegistry::Kinds()) {
        if (std::string(kind.name) != "CHandFoot" || kind.sample == nullptr) {
            continue;
        }
        auto* other = dynamic_cast<CNonStretchSymbol*>(Place(kind.sample(), 500, 300));
        ASSERT_NE(other, nullptr);
        const SInt16 otherSize = other->GetSize();
        Select({other});
        ASSERT_TRUE(doc->ProcessCommand(301));
        EXPECT_EQ(other->GetSize(), otherSize);
    }
}

TEST_F(SignCommands, MagnificationThereAndBackLeavesTheFileAsItWas) {
    ScoreBuilder::AddStaff(*score, 100, 100, 2);
    Sample<CDirection>("CDirection");
    Sample<CSpaceMeasure>("CSpaceMeasure", 400, 300);
    const std::string before = Record();
    const SInt32 square = gSqSize;
    struct SCase {
        SInt32 item;
        SInt32 factor;
    };
    for (const SCase& c : {SCase{3, 4}, SCase{2, 2}, SCase{1, 1}, SCase{2, 2}, SCase{1, 1}}) {
        SInt32 item = c.item;
        ASSERT_TRUE(doc->ProcessCommand(24000, &item));
        EXPECT_EQ(gMagFactor, float(c.factor));
        EXPECT_EQ(gSqSize, square * c.factor);
        EXPECT_EQ(score->GetMagnification(), float(c.factor));
    }
    EXPECT_EQ(Record(), before);
    SInt32 bad = 7;
    EXPECT_FALSE(doc->ProcessCommand(24000, &bad));
    EXPECT_FALSE(doc->ProcessCommand(24000, nullptr));
    EXPECT_EQ(gSqSize, square);
}

TEST_F(SignCommands, EnlargeUsesTheDialogsFactorAndCancelChangesNothing) {
    auto* sign = Sample<CDirection>("CDirection");
    Select({sign});
    SDimension32 before;
    sign->GetFrameSize(before);
    float offered = 2.0f;
    bool confirm = false;
    CKSDoc::SetEnlargeDialog([&](LCommander*, ResIDT id, float& factor) {
        EXPECT_EQ(id, 8300);
        factor = offered;
        return confirm;
    });
    EXPECT_FALSE(doc->ProcessCommand(3010));
    SDimension32 after;
    sign->GetFrameSize(after);
    EXPECT_EQ(after.height, before.height);

    confirm = true;
    EXPECT_TRUE(doc->ProcessCommand(3010));
    sign->GetFrameSize(after);
    EXPECT_EQ(after.height, 2 * before.height);
}

// None of the commands can be undone: each clears the undoer, so the Clear before it can no
// longer be undone against signs it changed.
TEST_F(SignCommands, CommandsLeaveNothingToUndo) {
    CKSDoc::SetEnlargeDialog([](LCommander*, ResIDT, float& factor) {
        factor = 1.5f;
        return true;
    });
    CStaff* staff = ScoreBuilder::AddStaff(*score, 100, 100, 2);
    for (CommandT command :
         {3010, 3030, 3040, 3050, 3055, 13000, 17000, 18010, 14020, 14090, 25020, 301, 302}) {
        SCOPED_TRACE(command);
        auto* victim = Sample<CDirection>("CDirection", 500, 500);
        auto* sign = Sample<CDirection>("CDirection", 100 + staff->CalcCenter() - 30, 150);
        Select({victim});
        ASSERT_TRUE(doc->ProcessCommand(15));
        ASSERT_TRUE(CanUndo());
        Select({sign});
        ASSERT_TRUE(doc->ProcessCommand(command));
        EXPECT_FALSE(CanUndo());
        UDeferredDelete::Flush();
    }
}

} // namespace
