// The ten alignments: where each rule puts the signs, ties, staves that take their signs along,
// and undo and redo that repeat and take back exactly the same moves.

#include "CKSSymbolAlignAction.h"

#include "ActionTestSupport.h"

#include <functional>

namespace {

class AlignAction : public ActionScore {
protected:
    // Frame and image get the same size, so the edges follow from the arguments: Box(100, 200, 20,
    // 10) ends at 120 across and 210 down.
    CSuccession* Box(SInt32 h, SInt32 v, SInt32 width, SInt32 height) {
        CSuccession* sign = Succession(h, v);
        sign->ResizeFrameTo(width, height, false);
        sign->ResizeImageTo(width, height, false);
        return sign;
    }
    // Works on the selection as it stands when called, so Select has to come first.
    void Align(EAlignRule rule) { doc.PostAction(new CKSSymbolAlignAction(score, gSelectionList, rule)); }
    // The first call after Align undoes it, the next one redoes it, and so on in turn.
    void ToggleUndo() { doc.ProcessCommand(cmd_Undo); }
    static std::vector<SPoint32> Locations(std::initializer_list<CSymbol*> signs) {
        std::vector<SPoint32> at;
        for (CSymbol* sign : signs) {
            at.push_back(Location(*sign));
        }
        return at;
    }
};

// One row of the table: a rule and the top left corners it must give, in the order A, B, C.
struct RuleCase {
    const char* name;
    EAlignRule rule;
    std::vector<SPoint32> expected; // A, B, C afterwards
};

// For the bottoms, C's lower edge 310 is the reference: A goes to 310 - 10 = 300 and B to 310 - 40
// = 270. Stacked signs overlap by one pixel: on the left B stays at 150, A goes to 150 + 40 - 1 =
// 189 and C to 189 + 10 - 1 = 198. Stacking right starts with A at 149, one above the highest top.
// Side by side there is no overlap: 50, 50 + 20 = 70, 70 + 30 = 100.
TEST_F(AlignAction, EachRuleMovesTheSignsToItsReferenceAndUndoPutsThemBack) {
    // A, B, C in list order: A (100, 200) 20 x 10, B (50, 150) 30 x 40, C (200, 300) 10 x 10.
    const RuleCase cases[] = {
        {"top", EAlignRule::Top, {{100, 150}, {50, 150}, {200, 150}}},
        {"bottom", EAlignRule::Bottom, {{100, 300}, {50, 270}, {200, 300}}},
        {"left", EAlignRule::Left, {{50, 200}, {50, 150}, {50, 300}}},
        {"right", EAlignRule::Right, {{190, 200}, {180, 150}, {200, 300}}},
        {"vertical middle", EAlignRule::VertMiddle, {{55, 200}, {50, 150}, {60, 300}}},
        {"horizontal middle", EAlignRule::HorizMiddle, {{100, 165}, {50, 150}, {200, 165}}},
        {"stacked left", EAlignRule::StackedLeft, {{50, 189}, {50, 150}, {50, 198}}},
        {"stacked right", EAlignRule::StackedRight, {{190, 149}, {180, 158}, {200, 197}}},
        {"side by side, tops", EAlignRule::SideBySideTop, {{50, 150}, {70, 150}, {100, 150}}},
        {"side by side, bottoms", EAlignRule::SideBySideBottom, {{50, 300}, {70, 270}, {100, 300}}},
    };
    for (const RuleCase& c : cases) {
        SCOPED_TRACE(c.name);
        CSuccession* a = Box(100, 200, 20, 10);
        CSuccession* b = Box(50, 150, 30, 40);
        CSuccession* c3 = Box(200, 300, 10, 10);
        const std::string before = State(true);
        Select({a, b, c3});
        Align(c.rule);
        EXPECT_EQ(Locations({a, b, c3}), c.expected);
        const std::string after = State(true);
        ToggleUndo();
        EXPECT_EQ(State(true), before);
        ToggleUndo();
        EXPECT_EQ(State(true), after);
        // The last action is replaced by none and the selection emptied before the signs go, so
        // the next row starts from an empty score.
        doc.PostAction(nullptr);
        CSymbol::MakeAllCold();
        score->DeleteAllSubPanes();
    }
}

TEST_F(AlignAction, OneSignStaysExceptThatStackingRightLiftsItOnePixel) {
    for (const EAlignRule rule :
         {EAlignRule::Top, EAlignRule::Bottom, EAlignRule::Left, EAlignRule::Right, EAlignRule::VertMiddle,
          EAlignRule::HorizMiddle, EAlignRule::StackedLeft, EAlignRule::StackedRight,
          EAlignRule::SideBySideTop, EAlignRule::SideBySideBottom}) {
        SCOPED_TRACE(int(rule));
        CSuccession* a = Box(100, 200, 20, 10);
        Select({a});
        Align(rule);
        // A stack on the right starts one pixel above the highest top, so even a single sign goes
        // from 200 to 199. The other nine rules find the sign already at its own reference.
        EXPECT_EQ(Location(*a), (SPoint32{100, rule == EAlignRule::StackedRight ? 199 : 200}));
        doc.PostAction(nullptr);
        delete a;
    }
}

TEST_F(AlignAction, OnATieTheFirstInListOrderIsTheReference) {
    CSuccession* a = Box(100, 150, 20, 10);
    CSuccession* b = Box(50, 150, 30, 10);
    // Both tops are at 150, so only the list order decides. With b first, a moves to 65 - 10 = 55;
    // with a as the reference, b would have moved to 95 instead.
    Select({b, a});
    Align(EAlignRule::VertMiddle);
    EXPECT_EQ(Location(*a), (SPoint32{55, 150})); // on b's middle, 65
    EXPECT_EQ(Location(*b), (SPoint32{50, 150}));
}

TEST_F(AlignAction, StavesTakeTheirSignsAlongBothWays) {
    CStaff* high = Staff(40, 100, 2);
    CStaff* low = Staff(200, 300, 2);
    // The staff number ties this sign to the low staff. It is not selected itself, so it can only
    // move because its staff does.
    CSuccession* onLow =
        Succession(PortFrame(*low).left + 10, PortFrame(*low).top + 30, low->GetStaffNumber());
    CSuccession* loose = Succession(400, 400);
    const SPoint32 signAt = Location(*onLow);
    const std::string before = State(true);
    Select({high, low, loose});
    Align(EAlignRule::Top);
    EXPECT_EQ(PortFrame(*low).top, PortFrame(*high).top);
    // The low staff rises from 300 to 100, and its sign has to rise by the same 200.
    EXPECT_EQ(Location(*onLow), (SPoint32{signAt.h, signAt.v - 200}));
    ToggleUndo();
    EXPECT_EQ(State(true), before);
}

TEST_F(AlignAction, RedoAlignsTheSignsItWasMadeWithWhateverIsSelectedThen) {
    CSuccession* a = Box(100, 200, 20, 10);
    CSuccession* b = Box(50, 150, 30, 40);
    CSuccession* other = Box(300, 400, 10, 10);
    const std::string before = State(true);
    Select({a, b});
    Align(EAlignRule::Left);
    const std::string aligned = State(true);
    ToggleUndo();
    // Were redo to read the selection, it would align other with a and leave b out.
    Select({other, a});
    ToggleUndo();
    EXPECT_EQ(State(true), aligned);
    ToggleUndo();
    EXPECT_EQ(State(true), before);
}

TEST_F(AlignAction, MovesBeyondSixteenBitsAreUndoneExactly) {
    while (score->GetPageCount() < 50) {
        score->AddPage();
    }
    CSuccession* high = Box(100, 100, 10, 10);
    CSuccession* low = Box(300, 39000, 10, 10);
    const std::string before = State(true);
    // The low sign has to travel 39000 - 100 = 38900 pixels, more than the 32767 a signed 16-bit
    // value can hold.
    Select({high, low});
    Align(EAlignRule::Top);
    EXPECT_EQ(Location(*low).v, Location(*high).v);
    ToggleUndo();
    EXPECT_EQ(State(true), before);
}

TEST_F(AlignAction, SignDestroyedByOtherCodeIsSkipped) {
    CSuccession* a = Box(100, 200, 20, 10);
    CSuccession* b = Box(50, 150, 30, 40);
    CSuccession* c = Box(200, 300, 10, 10);
    Select({a, b, c});
    Align(EAlignRule::Top);
    ToggleUndo();
    // The action is in its undone state here, with a back at 200 and c at 300. Redo must pass over
    // b and work out the reference again from the signs that are left.
    delete b;
    ToggleUndo();
    EXPECT_EQ(Location(*a).v, 200); // the highest is gone: a is now the reference
    EXPECT_EQ(Location(*c).v, 200);
    // Undo has to skip the missing sign too and still put c back.
    ToggleUndo();
    EXPECT_EQ(Location(*c).v, 300);
}

} // namespace
