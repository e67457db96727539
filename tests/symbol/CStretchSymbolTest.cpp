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

// The sign starts 7 x 7 at (70, 70); its middle is h 73. The corner opposite the mouse's
// quadrant stays; plain drags snap the moving sides to whole squares, Option drags do not.
TEST_F(StretchFixture, SizeDragInEveryQuadrant) {
    struct Case {
        const char* name;
        Point mouse;
        Rect plain;
        Rect option;
    };
    const Case cases[] = {
        {"below right", At(93, 100), MakeRect(70, 70, 91, 98), MakeRect(70, 70, 93, 100)},
        {"below left", At(50, 100), MakeRect(56, 70, 77, 98), MakeRect(50, 70, 77, 100)},
        {"above left", At(50, 50), MakeRect(56, 56, 77, 77), MakeRect(50, 50, 77, 77)},
        {"above right", At(93, 50), MakeRect(70, 56, 91, 77), MakeRect(70, 50, 93, 77)},
        // Narrower than a square: one square wide (half a square with Option).
        {"narrow", At(72, 100), MakeRect(70, 70, 77, 98), MakeRect(72, 70, 77, 100)},
    };
    for (const Case& c : cases) {
        for (const bool option : {false, true}) {
            CSuccession* sign = Sign(70, 70, 7, 7);
            ScriptedEventSource events;
            events.Press(Global(70, 70));
            if (option) {
                events.SetModifiers(optionKey);
            }
            events.MoveTo(Global(c.mouse.h, c.mouse.v)).Release();
            sign->SizeSelf(MouseDown(70, 70));
            const Rect expected = option ? c.option : c.plain;
            EXPECT_EQ(PortFrame(*sign), expected) << c.name << (option ? " with Option" : "");
            SDimension32 image;
            sign->GetImageSize(image);
            EXPECT_EQ(image.width, expected.right - expected.left) << c.name;
            delete sign;
        }
    }
}

TEST_F(StretchFixture, SizeDragFromTheOriginMatchesTheSquares) {
    CSuccession* sign = Sign(0, 0, 7, 7);
    Drag(At(0, 0), 0, {At(23, 30)}, [&](const SMouseDownEvent& e) { sign->SizeSelf(e); });
    EXPECT_EQ(PortFrame(*sign), MakeRect(0, 0, 21, 28));
}

// Moving back close to the fixed edge used to snap the height to nothing.
TEST_F(StretchFixture, SizeDragNeverSnapsTheHeightBelowOneSquare) {
    CSuccession* sign = Sign(70, 70, 7, 7);
    Drag(At(70, 70), 0, {At(93, 100), At(93, 75)}, [&](const SMouseDownEvent& e) { sign->SizeSelf(e); });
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

// A selected sign of 14 x 21 at (70, 70); Control turns the drag into a resize.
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
    // 47, 101); the mouse then drags its bottom-right corner out.
    ScriptedEventSource events;
    events.Press(Global(40, 100)).MoveTo(Global(60, 115)).Release();
    score->PlaceSymbol(MouseDown(40, 100));
    ASSERT_EQ(gSelectionList.GetCount(), 1);
    auto* placed = static_cast<CStretchSymbol*>(gSelectionList[1]);
    EXPECT_EQ(PortFrame(*placed), MakeRect(40, 94, 54, 115));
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
