#include "CStretchSymbol.h"

#include "CSuccession.h"
#include "ScriptedEventSource.h"
#include "StreamBytes.h"
#include "SymbolTestSupport.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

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

// The sign starts 7 x 7 at (70, 70) (middle column 73) and the mouse goes down on its bottom-left
// pixel, as placing leaves it. The corner opposite the mouse stays and the corner on its side goes
// to the mouse. Plain drags cut the moving sides to whole squares, Option drags do not; a sign is
// never narrower than a square (half a square with Option).
TEST_F(StretchFixture, SizeDragTakesTheCornerOnTheMouseSideToTheMouse) {
    struct Case {
        const char* name;
        std::vector<Point> moves;
        Rect plain;
        std::optional<Rect> option;
    };
    const Case cases[] = {
        {"up right", {At(86, 46)}, MakeRect(70, 49, 84, 77), MakeRect(70, 46, 86, 77)},
        // Straight up: the bottom-right corner stays and the width the palette gave with it.
        {"straight up", {At(70, 46)}, MakeRect(70, 49, 77, 77), MakeRect(70, 46, 77, 77)},
        {"down right", {At(86, 96)}, MakeRect(70, 70, 84, 91), MakeRect(70, 70, 86, 96)},
        {"up left", {At(50, 46)}, MakeRect(56, 49, 77, 77), MakeRect(50, 46, 77, 77)},
        {"narrow", {At(75, 46)}, MakeRect(70, 49, 77, 77), MakeRect(70, 46, 75, 77)},
        // Above the middle column neither side is nearer: the right side keeps following.
        {"up the middle column", {At(73, 46)}, MakeRect(70, 49, 77, 77), std::nullopt},
        // Inside the frame's height the side that follows the mouse stays the one it was.
        {"up, then back down inside",
         {At(86, 46), At(86, 60), At(86, 72)},
         MakeRect(70, 70, 84, 77),
         std::nullopt},
        {"up, then below", {At(86, 46), At(93, 92)}, MakeRect(70, 70, 91, 91), MakeRect(70, 70, 93, 92)},
        {"up, then left of the middle",
         {At(86, 46), At(60, 40)},
         MakeRect(63, 42, 77, 77),
         MakeRect(60, 40, 77, 77)},
    };
    for (const Case& c : cases) {
        for (const bool option : {false, true}) {
            if (option && !c.option) {
                continue;
            }
            CSuccession* sign = Sign(70, 70, 7, 7);
            ScriptedEventSource events;
            events.Press(Global(70, 76));
            if (option) {
                events.SetModifiers(optionKey);
            }
            for (const Point& p : c.moves) {
                events.MoveTo(Global(p.h, p.v));
            }
            events.Release();
            sign->SizeSelf(MouseDown(70, 76));
            const Rect expected = option ? *c.option : c.plain;
            EXPECT_EQ(PortFrame(*sign), expected) << c.name << (option ? " with Option" : "");
            SDimension32 image;
            sign->GetImageSize(image);
            EXPECT_EQ(image.width, expected.right - expected.left) << c.name;
            EXPECT_EQ(image.height, expected.bottom - expected.top) << c.name;
            EXPECT_FALSE(events.RanDry()) << c.name;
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

// Moving back close to the fixed edge would snap the height to nothing: it stays one square.
TEST_F(StretchFixture, SizeDragNeverSnapsTheHeightBelowOneSquare) {
    CSuccession* sign = Sign(70, 70, 7, 7);
    Drag(At(70, 76), 0, {At(93, 46), At(93, 73)}, [&](const SMouseDownEvent& e) { sign->SizeSelf(e); });
    EXPECT_EQ(PortFrame(*sign), MakeRect(70, 70, 91, 77));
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
    // 47, 101); the mouse then takes its top-right corner up and out, to whole squares.
    ScriptedEventSource events;
    events.Press(Global(40, 100)).MoveTo(Global(60, 80)).Release();
    score->PlaceSymbol(MouseDown(40, 100));
    ASSERT_EQ(gSelectionList.GetCount(), 1);
    auto* placed = static_cast<CStretchSymbol*>(gSelectionList[1]);
    EXPECT_EQ(PortFrame(*placed), MakeRect(40, 80, 54, 101));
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
