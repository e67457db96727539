#include "CStretchSymbol.h"

#include "CSuccession.h"
#include "ScriptedEventSource.h"
#include "StreamBytes.h"
#include "SymbolTestSupport.h"

#include <gtest/gtest.h>

namespace {

class StretchFixture : public ScoreWindow {
protected:
    // A succession on the score at port (left, top), w x h.
    CSuccession* Sign(SInt32 left, SInt32 top, SInt32 w, SInt32 h) {
        auto* sign =
            new CSuccession(PaneAt(left, top, w, h, score), ImageOf(w, h), CSuccession::OutwardSuccession);
        return sign;
    }
    // Presses at the port point, changes the modifiers, moves through the points and releases
    // while the drag runs.
    template <class Run>
    void Drag(Point press, UInt16 modifiers, std::initializer_list<Point> moves, Run run) {
        ScriptedEventSource events;
        events.Press(Global(press.h, press.v), modifiers);
        for (const Point& p : moves) {
            events.MoveTo(Global(p.h, p.v));
        }
        events.Release();
        run(MouseDown(press.h, press.v, modifiers));
        EXPECT_FALSE(events.RanDry());
    }
};

Point At(SInt32 h, SInt32 v) {
    return Point{v, h};
}

} // namespace

// The sign starts 7 x 7 at (70, 70) and the mouse goes down on its bottom-left pixel, as placing
// leaves it. The bottom-left corner stays and the top-right one moves as far as the mouse; past
// the fixed corner the sign turns over. Plain drags snap the moving sides to the nearer whole
// square, Option drags do not.
TEST_F(StretchFixture, SizeDragMovesTheTopRightCornerWithTheMouse) {
    struct Case {
        const char* name;
        Point mouse;
        Rect plain;
        Rect option;
    };
    const Case cases[] = {
        {"up right", At(86, 46), MakeRect(70, 42, 91, 77), MakeRect(70, 40, 93, 77)},
        // Straight up: the width the palette gave stays.
        {"straight up", At(70, 46), MakeRect(70, 42, 77, 77), MakeRect(70, 40, 77, 77)},
        {"down past the bottom", At(86, 96), MakeRect(70, 77, 91, 91), MakeRect(70, 77, 93, 90)},
        {"left past the left edge", At(50, 46), MakeRect(56, 42, 70, 77), MakeRect(57, 40, 70, 77)},
        // Narrower than a square: one square wide (half a square with Option).
        {"narrow", At(67, 46), MakeRect(70, 42, 77, 77), MakeRect(70, 40, 74, 77)},
    };
    for (const Case& c : cases) {
        for (const bool option : {false, true}) {
            CSuccession* sign = Sign(70, 70, 7, 7);
            ScriptedEventSource events;
            events.Press(Global(70, 76));
            if (option) {
                events.SetModifiers(optionKey);
            }
            events.MoveTo(Global(c.mouse.h, c.mouse.v)).Release();
            sign->SizeSelf(MouseDown(70, 76));
            const Rect expected = option ? c.option : c.plain;
            EXPECT_EQ(PortFrame(*sign), expected) << c.name << (option ? " with Option" : "");
            SDimension32 image;
            sign->GetImageSize(image);
            EXPECT_EQ(image.width, expected.right - expected.left) << c.name;
            delete sign;
        }
    }
}

// A placing click whose hand shakes by a pixel or two keeps the size the palette gave; the first
// move used to collapse the sign to the square between its corner and the mouse.
TEST_F(StretchFixture, SizeDragKeepsThePaletteSizeThroughAShake) {
    CSuccession* sign = Sign(70, 70, 21, 28);
    Drag(At(70, 97), 0, {At(71, 96), At(72, 99), At(68, 98), At(69, 95)},
         [&](const SMouseDownEvent& e) { sign->SizeSelf(e); });
    EXPECT_EQ(PortFrame(*sign), MakeRect(70, 70, 91, 98));
}

// Moving back close to the fixed edge used to snap the height to nothing.
TEST_F(StretchFixture, SizeDragNeverSnapsTheHeightBelowOneSquare) {
    CSuccession* sign = Sign(70, 70, 7, 7);
    Drag(At(70, 76), 0, {At(93, 46), At(93, 78)}, [&](const SMouseDownEvent& e) { sign->SizeSelf(e); });
    EXPECT_EQ(PortFrame(*sign), MakeRect(70, 70, 98, 77));
    EXPECT_GT(sign->SquareToPercent(1), 0);
}

TEST_F(StretchFixture, ResizeHandleZones) {
    const CSuccession* sign = Sign(0, 0, 14, 21);
    const Rect r = MakeRect(0, 0, 14, 21); // t = 7, b = 14, mid = 7
    struct Case {
        Point p;
        SInt16 zone;
        Point grab;
    };
    const Case cases[] = {
        {At(0, 0), 1, Point{0, 0}},   {At(13, 6), 1, Point{6, 0}},  {At(0, 7), 2, Point{0, 0}},
        {At(6, 13), 2, Point{0, 6}},  {At(7, 7), 4, Point{0, 7}},   {At(13, 13), 4, Point{0, 1}},
        {At(0, 14), 3, Point{7, 0}},  {At(13, 20), 3, Point{1, 0}}, {At(5, 21), 0, Point{0, 0}},
        {At(14, 10), 0, Point{0, 0}},
    };
    for (const Case& c : cases) {
        Point grab{0, 0};
        EXPECT_EQ(sign->IsClickInResizeHandle(c.p, r, grab), c.zone) << c.p.h << "," << c.p.v;
        EXPECT_EQ(grab, c.grab) << c.p.h << "," << c.p.v;
    }
    delete sign;
}

// A selected sign of 14 x 21 at (70, 70); Ctrl (the Command key of the modifiers) or Control
// turns the drag into a resize.
TEST_F(StretchFixture, ControlDragResizesByWholeSquares) {
    struct Case {
        const char* name;
        Point press;
        UInt16 modifiers;
        std::vector<Point> moves;
        Rect expected;
    };
    const UInt16 ctl = controlKey;
    const Case cases[] = {
        {"top up 3: nothing", At(75, 71), ctl, {At(75, 68)}, MakeRect(70, 70, 84, 91)},
        {"top up 7", At(75, 71), ctl, {At(75, 68), At(75, 64)}, MakeRect(70, 63, 84, 91)},
        {"top up 7 with Ctrl", At(75, 71), cmdKey, {At(75, 68), At(75, 64)}, MakeRect(70, 63, 84, 91)},
        {"top up 14", At(75, 71), ctl, {At(75, 64), At(75, 60), At(75, 57)}, MakeRect(70, 56, 84, 91)},
        {"top below bottom", At(75, 71), ctl, {At(75, 95), At(75, 98)}, MakeRect(70, 70, 84, 98)},
        {"left keeps its grab", At(73, 80), ctl, {At(66, 80)}, MakeRect(63, 70, 84, 91)},
        {"option follows", At(82, 88), ctl | optionKey, {At(82, 95)}, MakeRect(70, 70, 84, 98)},
        {"option not down to half a square",
         At(82, 88),
         ctl | optionKey,
         {At(82, 71), At(82, 70)},
         MakeRect(70, 70, 84, 74)},
    };
    for (const Case& c : cases) {
        CSuccession* sign = Sign(70, 70, 14, 21);
        sign->MakeHot();
        ScriptedEventSource events;
        events.Press(Global(c.press.h, c.press.v), c.modifiers);
        for (const Point& p : c.moves) {
            events.MoveTo(Global(p.h, p.v));
        }
        events.Release();
        sign->CreateDragEvent(MouseDown(c.press.h, c.press.v, c.modifiers));
        EXPECT_EQ(PortFrame(*sign), c.expected) << c.name;
        EXPECT_EQ(sign->IsResizeable(), 1) << c.name;
        sign->MakeAllCold();
        EXPECT_EQ(sign->IsResizeable(), 0) << c.name;
        delete sign;
    }
}

TEST_F(StretchFixture, EnlargeScalesFrameAndThickness) {
    CSuccession* sign = Sign(10, 10, 14, 21);
    sign->Enlarge(2.0f);
    EXPECT_EQ(PortFrame(*sign), MakeRect(10, 10, 38, 52));
    EXPECT_EQ(sign->GetLineThickness(), 2);

    CSuccession* small = Sign(10, 10, 14, 21);
    small->Enlarge(0.5f);
    EXPECT_EQ(PortFrame(*small), MakeRect(10, 10, 17, 21));
    EXPECT_EQ(small->GetLineThickness(), 1); // trunc(0.5) is refused
}

TEST_F(StretchFixture, SquareToPercent) {
    EXPECT_EQ(Sign(0, 0, 7, 21)->SquareToPercent(1), 33);
    EXPECT_EQ(Sign(0, 0, 7, 20)->SquareToPercent(2), 66); // 20 counts as 21
    EXPECT_EQ(Sign(0, 0, 7, 0)->SquareToPercent(1), 0);   // no height: no share, no division by 0
}

TEST_F(StretchFixture, QueuedSignsTakeTheClickAndCopiesShowNoHandles) {
    CSuccession* sign = Sign(70, 70, 14, 14);
    EXPECT_TRUE(sign->IsHitBy(75, 75));
    EXPECT_EQ(score->FindSubPaneHitBy(75, 75), sign);
    gPlacementList.AddItem(CSuccession::MakeSuccession(CSuccession::InwardSuccession));
    EXPECT_FALSE(sign->IsHitBy(75, 75));
    EXPECT_EQ(score->FindSubPaneHitBy(75, 75), nullptr);

    sign->SetResizeMode(1);
    std::unique_ptr<CSymbol> copy(sign->Copy(false));
    EXPECT_EQ(static_cast<CStretchSymbol*>(copy.get())->IsResizeable(), 0);
}

TEST_F(StretchFixture, PlacingAQueuedSignRunsTheSizeDrag) {
    gPlacementList.AddItem(CSuccession::MakeSuccession(CSuccession::OutwardSuccession));
    // The placing click puts the sign's bottom-left pixel on the clicked pixel: frame (40, 94,
    // 47, 101); the mouse then drags its top-right corner up and out.
    ScriptedEventSource events;
    events.Press(Global(40, 100)).MoveTo(Global(60, 80)).Release();
    score->PlaceSymbol(MouseDown(40, 100));
    ASSERT_EQ(gSelectionList.GetCount(), 1);
    auto* placed = static_cast<CStretchSymbol*>(gSelectionList[1]);
    EXPECT_EQ(PortFrame(*placed), MakeRect(40, 73, 68, 101));
    EXPECT_EQ(placed->IsResizeable(), 0);
}

TEST_F(StretchFixture, PastedSignGoesIntoTheSuperviewAtTheClick) {
    CSuccession* sign = Sign(70, 70, 14, 14);
    CSuccession* pasted = CSuccession::MakeSuccession(CSuccession::HorizIncrease);
    sign->PasteSymbol(pasted, MouseDown(75, 80));
    EXPECT_EQ(pasted->GetSuperView(), score);
    EXPECT_EQ(PortFrame(*pasted), MakeRect(75, 80, 82, 87));
    EXPECT_TRUE(pasted->IsHot());
}
