// The score area and the marquee tests of signs.

#include "CScoreArea.h"
#include "DragRecord.h"
#include "Events.h"
#include "PlacementCursor.h"
#include "SymbolTestSupport.h"

#include <vector>

TEST_F(ScoreWindow, PrintingASelectedAreaKeepsItsPlaceInTheSelection) {
    auto* a = new BoxSign(7, 7, score, 10, 10);
    a->MakeHot();
    score->ToggleHeat();
    auto* b = new BoxSign(7, 7, score, 30, 10);
    b->ToggleHeat();
    score->PrintPanelSelf(PanelSpec{});
    EXPECT_EQ(gSelectionList.Items(), (std::vector<CSymbol*>{a, score, b}));
    EXPECT_TRUE(score->IsRepeating());
}

// Shift counts while it is held and when it was held at the mouse-down, not only at the drop.
TEST_F(ScoreWindow, ShiftKeyOfADragIsItsCurrentOrMouseDownShift) {
    const struct {
        UInt16 current, down, up;
        bool shift;
    } cases[] = {
        {0, 0, 0, false},        {shiftKey, 0, 0, true},
        {0, shiftKey, 0, true},  {shiftKey | optionKey, shiftKey, 0, true},
        {0, 0, shiftKey, false}, {optionKey | cmdKey | controlKey, optionKey, 0, false},
    };
    for (const auto& c : cases) {
        DragRecord drag;
        drag.SetModifiers(c.current, c.down, c.up);
        EXPECT_EQ(score->CheckForShiftKey(&drag), c.shift) << c.current << " " << c.down << " " << c.up;
    }
    EXPECT_FALSE(score->CheckForShiftKey(nullptr));
}

TEST_F(ScoreWindow, PastedSignLandsSelectedAtTheClick) {
    auto* sign = new BoxSign(14, 10);
    score->PasteSymbol(sign, MouseDown(60, 70));
    EXPECT_EQ(sign->GetSuperView(), score);
    EXPECT_EQ(PortFrame(*sign), MakeRect(60, 70, 74, 80));
    EXPECT_TRUE(sign->IsHot());
    EXPECT_EQ(GetCursorHideLevel(), 0);
}

TEST_F(ScoreWindow, MarqueeSelectsSignsWithinIt) {
    CStaff* staff = AddStaff(100, 20, 100, 1);
    auto* onStaff = new BoxSign(7, 7, staff, 10, 10); // port (110, 30)
    auto* free = new BoxSign(7, 7, score, 200, 200);
    auto* edge = new BoxSign(10, 10, score, 250, 200); // exactly on the marquee's right edge
    const Rect marquee = MakeRect(0, 0, 260, 260);

    gInStaffMode = true;
    EXPECT_FALSE(free->Intersects(marquee, score, true));
    gInStaffMode = false;
    EXPECT_TRUE(free->Intersects(marquee, score, true));
    EXPECT_TRUE(edge->Intersects(marquee, score, true));
    EXPECT_TRUE(staff->Intersects(marquee, score, true)); // the staff and, inside it, its sign
    EXPECT_TRUE(onStaff->IsHot());
    EXPECT_FALSE(free->Intersects(marquee, score, true)); // already selected: no new hit
    EXPECT_FALSE(free->Intersects(MakeRect(0, 0, 100, 100), score, true));

    // The Command-key marquee counts only signs that meet no staff.
    CSymbol::MakeAllCold();
    gDoingCmdMarqueeSelection = true;
    CSymbol::MakeAllCold();
    EXPECT_FALSE(gDoingCmdMarqueeSelection);
    EXPECT_FALSE(onStaff->IntersectsWithNoMode(marquee, score, true));
    EXPECT_TRUE(free->IntersectsWithNoMode(marquee, score, false));
    EXPECT_FALSE(free->IsHot()); // asked without selecting
}
