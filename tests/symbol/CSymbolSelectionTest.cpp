// Selection, marching ants, clicks, placement of queued signs, grid alignment, the drawing tools,
// the placement cursor and the drag of the selection.

#include "CFloorplan.h"
#include "CLine.h"
#include "CText.h"
#include "LPeriodical.h"
#include "PlacementCursor.h"
#include "QDHost.h"
#include "ScriptedEventSource.h"
#include "SymbolTestSupport.h"
#include "VirtualClock.h"

#include <QImage>

#include <vector>

namespace {

std::vector<CSymbol*> Selection() {
    return gSelectionList.Items();
}

Point BottomLeft(const Rect& r) {
    return Point{r.bottom - 1, r.left};
}

} // namespace

TEST_F(ScoreWindow, MakeHotPutsInFrontToggleHeatAppendsAndRemoves) {
    auto* a = new BoxSign(7, 7, score, 10, 10);
    auto* b = new BoxSign(7, 7, score, 30, 10);
    auto* c = new BoxSign(7, 7, score, 50, 10);
    a->MakeHot();
    b->MakeHot();
    b->MakeHot();
    EXPECT_EQ(Selection(), (std::vector<CSymbol*>{b, a}));
    EXPECT_TRUE(c->ToggleHeat() == true);
    EXPECT_EQ(Selection(), (std::vector<CSymbol*>{b, a, c}));
    EXPECT_FALSE(a->ToggleHeat());
    EXPECT_EQ(Selection(), (std::vector<CSymbol*>{b, c}));
    EXPECT_TRUE(b->IsRepeating());
    EXPECT_FALSE(a->IsRepeating());
    CSymbol::MakeAllCold();
    EXPECT_TRUE(gSelectionList.IsEmpty());
    EXPECT_FALSE(b->IsRepeating());
}

TEST_F(ScoreWindow, DestroyedSignLeavesTheSelection) {
    auto* a = new BoxSign(7, 7, score, 10, 10);
    a->MakeHot();
    delete a;
    EXPECT_TRUE(gSelectionList.IsEmpty());
}

// The selection never spans two windows, so a command in one document never reaches signs of
// another.
TEST_F(ScoreWindow, SelectingInAnotherWindowDeselectsThisOne) {
    auto* here = new BoxSign(7, 7, score, 10, 10);
    here->MakeHot();
    SWindowInfo info;
    info.bounds = MakeRect(50, 50, 250, 250);
    LWindow other(info);
    auto* otherScore = new CScore(&other, PaneAt(0, 0, 200, 200, &other), ImageOf(200, 200));
    auto* there = new BoxSign(7, 7, otherScore, 10, 10);
    there->ToggleHeat();
    EXPECT_EQ(Selection(), (std::vector<CSymbol*>{there}));
    EXPECT_FALSE(here->IsRepeating());
    // Signs in no window (queued, being copied) mix with any selection.
    BoxSign loose(7, 7);
    loose.MakeHot();
    EXPECT_EQ(Selection(), (std::vector<CSymbol*>{&loose, there}));
    CSymbol::MakeAllCold();
}

TEST_F(ScoreWindow, SortSelectionListFollowsTheDrawingOrder) {
    auto* a = new BoxSign(7, 7, score, 10, 10);
    auto* b = new BoxSign(7, 7, score, 30, 10);
    auto* c = new BoxSign(7, 7, score, 50, 10);
    c->MakeHot();
    a->MakeHot();
    b->MakeHot();
    a->SortSelectionList();
    EXPECT_EQ(Selection(), (std::vector<CSymbol*>{a, b, c}));
    BoxSign loose(7, 7);
    gSelectionList.AddItem(&loose);
    loose.SortSelectionList(); // no superview: nothing to sort by
    EXPECT_EQ(Selection(), (std::vector<CSymbol*>{a, b, c, &loose}));
    gSelectionList.Remove(&loose);
}

TEST_F(ScoreWindow, AntsStepEveryThreeTicksWhileSelected) {
    VirtualClock clock;
    auto* sign = new PlainSign(20, 10); // draws nothing of its own
    sign->PutInside(score);
    sign->PlaceInSuperImageAt(40, 40, false);
    window.UpdatePort();
    sign->MakeHot();
    const EventRecord idle;
    Pattern expected = CSymbol::kAntsPattern;
    auto rotate = [](Pattern& p) {
        const UInt8 last = p.pat[7];
        for (int i = 7; i > 0; --i) {
            p.pat[i] = p.pat[i - 1];
        }
        p.pat[0] = last;
    };

    LPeriodical::DevoteTimeToRepeaters(idle); // due at once
    rotate(expected);
    EXPECT_EQ(sign->GetAntsPattern(), expected);
    for (int tick = 1; tick <= 2; ++tick) {
        clock.Advance(1);
        LPeriodical::DevoteTimeToRepeaters(idle);
        EXPECT_EQ(sign->GetAntsPattern(), expected) << tick;
    }
    clock.Advance(1);
    LPeriodical::DevoteTimeToRepeaters(idle);
    rotate(expected);
    EXPECT_EQ(sign->GetAntsPattern(), expected);
    EXPECT_EQ(sign->GetNextMarchTick(), clock.Ticks() + 3);

    // The frame was drawn in the window's port: its border, not its inside.
    QImage* port = PortImage(*window.GetMacPort());
    int border = 0;
    for (int h = 40; h < 60; ++h) {
        border += (port->pixel(h, 40) & 0xFFFFFF) == 0;
    }
    EXPECT_GT(border, 0);
    EXPECT_LT(border, 20); // a striped frame, not a solid one

    sign->ToggleHeat();
    clock.Advance(10);
    LPeriodical::DevoteTimeToRepeaters(idle);
    EXPECT_EQ(sign->GetAntsPattern(), expected); // deselected: no more steps
}

TEST_F(ScoreWindow, ClicksSelectAndDeselect) {
    auto* a = new BoxSign(7, 7, score, 10, 10);
    auto* b = new BoxSign(7, 7, score, 30, 10);
    auto click = [&](CSymbol* sign, UInt16 modifiers) {
        Rect r = PortFrame(*sign);
        ScriptedEventSource events;
        events.Press(Global(r.left, r.top), modifiers).Release();
        sign->ClickSelf(MouseDown(r.left, r.top, modifiers));
    };
    click(a, 0);
    EXPECT_EQ(Selection(), (std::vector<CSymbol*>{a}));
    click(b, shiftKey);
    EXPECT_EQ(Selection(), (std::vector<CSymbol*>{a, b}));
    click(a, 0); // a plain click on a selected sign changes nothing
    EXPECT_EQ(Selection(), (std::vector<CSymbol*>{a, b}));
    click(a, shiftKey); // Shift takes out only that sign
    EXPECT_EQ(Selection(), (std::vector<CSymbol*>{b}));
    click(a, 0);
    EXPECT_EQ(Selection(), (std::vector<CSymbol*>{a}));
}

TEST_F(ScoreWindow, SignsTakeNoClicksInEditingModesTheScoreTakesAll) {
    auto* sign = new BoxSign(10, 10, score, 10, 10);
    EXPECT_TRUE(sign->PointIsInFrame(12, 12));
    gDrawingMode = 2;
    EXPECT_FALSE(sign->PointIsInFrame(12, 12));
    EXPECT_TRUE(score->PointIsInFrame(12, 12));
    gDrawingMode = 0;
    gInStaffMode = true;
    EXPECT_FALSE(sign->PointIsInFrame(12, 12));
    EXPECT_TRUE(score->PointIsInFrame(12, 12));
}

// Three queued signs, 14, 21 and 7 wide, placed by a click at (v 300, h 100).
TEST_F(ScoreWindow, PlacingQueuedSignsSideBySide) {
    auto* a = new BoxSign(14, 10);
    auto* b = new BoxSign(21, 12);
    auto* c = new BoxSign(7, 5);
    gPlacementList.AddItem(a);
    gPlacementList.AddItem(b);
    gPlacementList.AddItem(c);
    auto* old = new BoxSign(7, 7, score, 10, 10);
    old->MakeHot();

    score->PlaceSymbol(MouseDown(100, 300));
    EXPECT_EQ(BottomLeft(PortFrame(*a)), (Point{300, 100}));
    EXPECT_EQ(BottomLeft(PortFrame(*b)), (Point{300, 114}));
    EXPECT_EQ(BottomLeft(PortFrame(*c)), (Point{300, 135}));
    EXPECT_TRUE(gPlacementList.IsEmpty());
    EXPECT_EQ(gSelectionList.GetCount(), 3);
    for (CSymbol* s : {static_cast<CSymbol*>(a), static_cast<CSymbol*>(b), static_cast<CSymbol*>(c)}) {
        EXPECT_TRUE(s->IsHot());
        EXPECT_EQ(s->GetSuperView(), score);
    }
    EXPECT_EQ(GetCursorHideLevel(), 0);
    EXPECT_EQ(GetCursorKind(), ECursorKind::Arrow);
}

TEST_F(ScoreWindow, ShiftPlacesACopyAndKeepsTheSignQueued) {
    auto* queued = new BoxSign(14, 10);
    gPlacementList.AddItem(queued);
    score->PlaceSymbol(MouseDown(100, 300, shiftKey));
    score->PlaceSymbol(MouseDown(200, 300, shiftKey));
    EXPECT_EQ(gPlacementList.GetCount(), 1);
    EXPECT_EQ(gPlacementList[1], queued);
    EXPECT_EQ(queued->GetSuperView(), nullptr);
    ASSERT_EQ(score->GetSubPanes().GetCount(), 2);
    EXPECT_EQ(BottomLeft(PortFrame(*score->GetSubPanes()[2])), (Point{300, 200}));
    EXPECT_EQ(Selection(), (std::vector<CSymbol*>{static_cast<CSymbol*>(score->GetSubPanes()[2])}));
}

// A class that cannot copy itself is placed itself rather than not at all.
TEST_F(ScoreWindow, ShiftWithASignThatCannotCopyPlacesTheSign) {
    auto* plain = new PlainSign(14, 10);
    gPlacementList.AddItem(plain);
    score->PlaceSymbol(MouseDown(100, 300, shiftKey));
    EXPECT_TRUE(gPlacementList.IsEmpty());
    EXPECT_EQ(plain->GetSuperView(), score);
    EXPECT_TRUE(plain->IsHot());
}

TEST_F(ScoreWindow, PlacingSnapsToTheGridUnlessCommandIsDown) {
    gClickToGrid = true;
    // Bottom-left at (h 23, v 49): image location (23, 40) with height 10 goes to (21, 39).
    auto* snapped = new BoxSign(14, 10);
    gPlacementList.AddItem(snapped);
    score->PlaceSymbol(MouseDown(23, 49));
    EXPECT_EQ(PortFrame(*snapped), MakeRect(21, 39, 35, 49));

    auto* free = new BoxSign(14, 10);
    gPlacementList.AddItem(free);
    score->PlaceSymbol(MouseDown(23, 49, cmdKey));
    EXPECT_EQ(PortFrame(*free), MakeRect(23, 40, 37, 50));
}

TEST_F(ScoreWindow, AlignToSquareByContainer) {
    // A staff at (100, 20): centre 28 - 2 = 26 with two left columns, interior edges 13 and 39.
    CStaff* staff = AddStaff(100, 20, 140, 1);
    auto* inStaff = new BoxSign(7, 10, staff, 3, 10); // left exterior, remainder 3: stays left
    inStaff->AlignToSquare();
    EXPECT_EQ(PortFrame(*inStaff).left, 100);
    auto* right = new BoxSign(7, 10, staff, 50, 10); // right exterior: always to the column's left edge
    right->AlignToSquare();
    SPoint32 image;
    right->GetImageLocation(image);
    EXPECT_EQ(image.h - 100, 46);

    SPaneInfo pane = PaneAt(200, 200, 100, 100, score);
    auto* plan = new CFloorplan(&window, pane, ImageOf(100, 100));
    auto* onPlan = new BoxSign(7, 10, plan, 3, 3);
    const Rect before = PortFrame(*onPlan);
    onPlan->AlignToSquare();
    EXPECT_EQ(PortFrame(*onPlan), before);
}

TEST_F(ScoreWindow, DrawingToolsMakeLinesOnlyOnADragTextsOnAClick) {
    gPlacementList.AddItem(new BoxSign(7, 7));
    gDrawingMode = 2;
    {
        ScriptedEventSource events;
        events.Press(Global(50, 50)).Release();
        EXPECT_EQ(score->HandleDrawingClick(MouseDown(50, 50)), nullptr);
    }
    EXPECT_TRUE(gPlacementList.IsEmpty()); // the queue is cleared first

    gDrawingMode = 1;
    CSymbol* text = nullptr;
    {
        ScriptedEventSource events;
        events.Press(Global(50, 60)).Release();
        text = score->HandleDrawingClick(MouseDown(50, 60));
    }
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(IsExactly<CText>(text));
    EXPECT_EQ(text->GetSuperView(), score);
    // 17 wide at the click; the height follows the new text's line.
    const Rect frame = PortFrame(*text);
    EXPECT_EQ(frame.left, 50);
    EXPECT_EQ(frame.top, 60);
    EXPECT_EQ(frame.right, 50 + 17);
    EXPECT_EQ(text->GetUserCon(), static_cast<SInt32>(FourCC("TxtV")));
    EXPECT_TRUE(text->IsHot());

    gDrawingMode = 2;
    CSymbol* line = nullptr;
    {
        ScriptedEventSource events;
        events.Press(Global(80, 80)).MoveTo(Global(120, 90)).Release();
        line = score->HandleDrawingClick(MouseDown(80, 80));
    }
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(IsExactly<CLine>(line));
    EXPECT_EQ(PortFrame(*line).left, 80);
    gDrawingMode = 0;
}

TEST_F(ScoreWindow, DrawingClickOnAStaffAttachesTheNewSign) {
    CStaff* staff = AddStaff(100, 20, 140, 7);
    gDrawingMode = 5;
    ScriptedEventSource events;
    events.Press(Global(110, 40)).MoveTo(Global(130, 60)).Release();
    SMouseDownEvent event = MouseDown(110, 40);
    event.whereLocal = Point{20, 10}; // the staff's local coordinates
    CSymbol* shape = staff->HandleDrawingClick(event);
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->GetSuperView(), score);
    EXPECT_EQ(shape->GetStaffNumber(), 7);
    EXPECT_EQ(PortFrame(*shape).left, 110);
    gDrawingMode = 0;
}

TEST_F(ScoreWindow, PlacementCursorShowsTheFirstQueuedSign) {
    gPlacementList.AddItem(new BoxSign(5, 30));
    score->AdjustMouseSelf(Point{}, EventRecord{}, nullptr);
    ASSERT_EQ(GetCursorKind(), ECursorKind::Custom);
    const Cursor& tall = *GetCustomCursor();
    EXPECT_EQ(tall.hotSpot, (Point{15, 0}));
    for (int row = 0; row < 16; ++row) {
        EXPECT_EQ(tall.data[row], 0xF800) << row; // five black columns, every row
    }
    CSymbol::ClearPlacementList();

    gPlacementList.AddItem(new BoxSign(3, 10));
    score->AdjustMouseSelf(Point{}, EventRecord{}, nullptr);
    const Cursor& small = *GetCustomCursor();
    EXPECT_EQ(small.hotSpot, (Point{9, 0}));
    EXPECT_EQ(small.data[9], 0xE000);
    EXPECT_EQ(small.data[10], 0);

    gDrawingMode = 3;
    score->AdjustMouseSelf(Point{}, EventRecord{}, nullptr);
    EXPECT_EQ(GetCursorKind(), ECursorKind::Cross);
    gDrawingMode = 0;
    CSymbol::ClearPlacementList();
    score->AdjustMouseSelf(Point{}, EventRecord{}, nullptr);
    EXPECT_EQ(GetCursorKind(), ECursorKind::Arrow);
}

// A press on a sign that moves drags the selection: every selected sign lands at its offset from
// the dragged outline, as far as the mouse went.
TEST_F(ScoreWindow, ScriptedDragMovesTheSelection) {
    auto* a = new BoxSign(14, 10, score, 40, 40);
    auto* b = new BoxSign(7, 7, score, 70, 60);
    auto* other = new BoxSign(7, 7, score, 200, 200);
    b->MakeHot();
    gDoingCmdMarqueeSelection = true;
    {
        ScriptedEventSource events;
        events.Press(Global(45, 45), shiftKey).MoveTo(Global(60, 50)).MoveTo(Global(75, 65)).Release();
        a->ClickSelf(MouseDown(45, 45, shiftKey));
    }
    EXPECT_EQ(PortFrame(*a), MakeRect(70, 60, 84, 70));
    EXPECT_EQ(PortFrame(*b), MakeRect(100, 80, 107, 87));
    EXPECT_EQ(PortFrame(*other), MakeRect(200, 200, 207, 207));
    // A drop that ends a Command-key marquee selection deselects everything and ends it.
    EXPECT_TRUE(Selection().empty());
    EXPECT_FALSE(gDoingCmdMarqueeSelection);

    // Dropped near the grid, the signs stay where they were dropped; placing is what snaps.
    EXPECT_EQ(a->GetSuperView(), score);
}
