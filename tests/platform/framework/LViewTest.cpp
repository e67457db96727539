// The pane tree in a headless window: geometry in port, image and local coordinates, scrolling,
// drawing through FocusDraw into the window's port, click dispatch, order, bindings, lifetimes.

#include "LView.h"
#include "Geometry.h"
#include "LWindow.h"
#include "MouseTracking.h"
#include "QDHost.h"
#include "QuickDraw.h"
#include "ScriptedEventSource.h"
#include "TPaneRef.h"

#include <QImage>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

constexpr RGBColor kRed{0xFFFF, 0, 0};

// A view that fills an image rectangle with a colour and notes the clicks it receives.
class MarkView : public LView {
public:
    MarkView(const SPaneInfo& pane, const SViewInfo& view, std::vector<std::string>* log = nullptr)
        : LView(pane, view), mLog(log) {}
    ~MarkView() override {
        if (mLog != nullptr) {
            mLog->push_back("deleted " + std::to_string(GetPaneID()));
        }
        if (onDelete) {
            onDelete();
        }
    }

    void DrawSelf() override {
        if (mHasMark) {
            RGBForeColor(&mColor);
            PaintRect(&mMark); // local = image coordinates
        }
    }
    void ClickSelf(const SMouseDownEvent& event) override {
        lastClick = event;
        ++clicks;
    }
    void SetMark(const Rect& imageRect, RGBColor color) {
        mMark = imageRect;
        mColor = color;
        mHasMark = true;
    }

    SMouseDownEvent lastClick;
    int clicks = 0;
    std::function<void()> onDelete;

private:
    std::vector<std::string>* mLog;
    Rect mMark;
    RGBColor mColor = RGBBlack;
    bool mHasMark = false;
};

SPaneInfo Pane(PaneIDT id, SInt32 left, SInt32 top, SInt32 width, SInt32 height, LView* super) {
    SPaneInfo info;
    info.paneID = id;
    info.left = left;
    info.top = top;
    info.width = width;
    info.height = height;
    info.superView = super;
    return info;
}

SViewInfo Image(SInt32 width, SInt32 height, SPoint32 unit = {1, 1}) {
    SViewInfo info;
    info.imageSize = {width, height};
    info.scrollUnit = unit;
    return info;
}

// Window 200 x 150 with its content at global (100, 80); a scroller view 1 at (10, 20), 100 x 80,
// with a 300 x 400 image; inside it view 2 at image (40, 60), 50 x 40; inside that view 3 at
// (5, 5), 10 x 10.
class ViewTree : public ::testing::Test {
protected:
    ViewTree() : window(WindowInfo()) {
        scroller = new MarkView(Pane(1, 10, 20, 100, 80, &window), Image(300, 400, {7, 9}), &log);
        inner = new MarkView(Pane(2, 40, 60, 50, 40, scroller), Image(50, 40), &log);
        leaf = new MarkView(Pane(3, 5, 5, 10, 10, inner), Image(10, 10), &log);
        window.Show();
    }

    static SWindowInfo WindowInfo() {
        SWindowInfo info;
        info.bounds = MakeRect(100, 80, 300, 230);
        return info;
    }

    QRgb PixelAt(SInt32 h, SInt32 v) { return PortImage(*window.GetMacPort())->pixel(h, v) & 0xFFFFFF; }
    SInt32 CountColoured(const Rect& r, QRgb colour) {
        SInt32 n = 0;
        for (SInt32 v = r.top; v < r.bottom; ++v) {
            for (SInt32 h = r.left; h < r.right; ++h) {
                n += PixelAt(h, v) == colour;
            }
        }
        return n;
    }
    static EventRecord MouseDownAt(SInt32 globalH, SInt32 globalV) {
        EventRecord event;
        event.what = mouseDown;
        event.where = Point{globalV, globalH};
        return event;
    }

    std::vector<std::string> log;
    LWindow window;
    MarkView* scroller = nullptr;
    MarkView* inner = nullptr;
    MarkView* leaf = nullptr;
};

Rect PortFrame(const LPane& pane) {
    Rect r;
    pane.CalcPortFrameRect(r);
    return r;
}

TEST_F(ViewTree, GeometryFollowsScrollingInPortImageAndLocalCoordinates) {
    EXPECT_EQ(PortFrame(*inner), MakeRect(50, 80, 100, 120));
    scroller->ScrollImageTo(30, 50, false);

    SPoint32 position;
    scroller->GetScrollPosition(position);
    EXPECT_EQ(position, (SPoint32{30, 50}));
    SPoint32 imageLocation;
    scroller->GetImageLocation(imageLocation);
    EXPECT_EQ(imageLocation, (SPoint32{-20, -30}));
    // The scroller's frame stays; what lies in its image moves with the image.
    EXPECT_EQ(PortFrame(*scroller), MakeRect(10, 20, 110, 100));
    EXPECT_EQ(PortFrame(*inner), MakeRect(20, 30, 70, 70));
    EXPECT_EQ(PortFrame(*leaf), MakeRect(25, 35, 35, 45));

    // Local coordinates of a view are its image coordinates.
    Rect local;
    scroller->CalcLocalFrameRect(local);
    EXPECT_EQ(local, MakeRect(30, 50, 130, 130));
    inner->CalcLocalFrameRect(local);
    EXPECT_EQ(local, MakeRect(0, 0, 50, 40));

    Point p{40, 30}; // port (h 30, v 40)
    scroller->PortToLocalPoint(p);
    EXPECT_EQ(p, (Point{70, 50}));
    scroller->LocalToPortPoint(p);
    EXPECT_EQ(p, (Point{40, 30}));
    SPoint32 image;
    inner->LocalToImagePoint(Point{7, 3}, image);
    EXPECT_EQ(image, (SPoint32{3, 7}));
    inner->ImageToLocalPoint(SPoint32{3, 7}, p);
    EXPECT_EQ(p, (Point{7, 3}));

    // What shows of a pane is cut to every view above it.
    scroller->ScrollImageTo(0, 0, false);
    inner->MoveBy(60, 0, false); // now port h 110..160, past the scroller's right edge at 110
    Rect revealed;
    inner->GetRevealedRect(revealed);
    EXPECT_TRUE(EmptyRect(revealed));
    inner->MoveBy(-20, 0, false);
    inner->GetRevealedRect(revealed);
    EXPECT_EQ(revealed, MakeRect(90, 80, 110, 100));
}

// A view that keeps its image over its frame scrolls back when the image shrinks under a scrolled
// frame: as far as the image's end, and never past its start when the image is smaller than the
// frame.
TEST_F(ViewTree, ShrinkingTheImageBringsTheScrollPositionBackInside) {
    scroller->SetReconcileOverhang(true);
    const struct {
        SInt32 width, height;
        SPoint32 position;
    } cases[] = {
        {200, 250, {100, 170}}, // the frame's far edges meet the image's
        {50, 60, {0, 0}},       // smaller than the frame (100 x 80): back to the start, not beyond
        {250, 30, {150, 0}},
    };
    for (const auto& c : cases) {
        scroller->ResizeImageTo(300, 400, false);
        scroller->ScrollImageTo(150, 200, false);
        scroller->ResizeImageTo(c.width, c.height, false);
        SPoint32 position;
        scroller->GetScrollPosition(position);
        EXPECT_EQ(position, c.position) << c.width << " x " << c.height;
    }
}

TEST_F(ViewTree, DrawingLandsAtTheScrolledPixelsAndStaysInsideTheFrame) {
    scroller->SetMark(MakeRect(50, 60, 60, 70), RGBBlack);
    scroller->ScrollImageTo(30, 50, true);
    window.UpdatePort();
    EXPECT_FALSE(window.HasUpdate());
    // image (50, 60) - scroll (30, 50) + frame (10, 20) = port (30, 30)
    EXPECT_EQ(CountColoured(MakeRect(30, 30, 40, 40), 0x000000), 100);
    EXPECT_EQ(CountColoured(MakeRect(0, 0, 200, 150), 0x000000), 100);

    // A mark that runs out of the scroller's frame is cut at the frame's edge.
    scroller->SetMark(MakeRect(120, 60, 200, 70), kRed);
    scroller->Refresh();
    window.UpdatePort();
    EXPECT_EQ(CountColoured(MakeRect(0, 0, 200, 150), 0xFF0000), 10 * 10); // h 100..110 only
    EXPECT_EQ(CountColoured(MakeRect(100, 30, 110, 40), 0xFF0000), 100);
    EXPECT_EQ(PixelAt(110, 35), 0xFFFFFFu);

    // The leaf (image (5, 5) of inner) draws under its own origin, also after scrolling.
    leaf->SetMark(MakeRect(0, 0, 2, 2), RGBBlack);
    leaf->Refresh();
    window.UpdatePort();
    // inner's port frame is (20, 30); leaf at (25, 35)
    EXPECT_EQ(CountColoured(MakeRect(25, 35, 27, 37), 0x000000), 4);
}

TEST_F(ViewTree, UpdateDrawsOnlyTheInvalidRegionAndErasesIt) {
    scroller->SetMark(MakeRect(0, 0, 300, 400), RGBBlack); // the whole image black
    window.UpdatePort();
    EXPECT_EQ(CountColoured(PortFrame(*scroller), 0x000000), 100 * 80);

    // Change the mark's colour but invalidate only a strip: the rest keeps the old drawing.
    scroller->SetMark(MakeRect(0, 0, 300, 400), RGBColor{0xFFFF, 0, 0});
    const Rect strip = MakeRect(10, 20, 110, 30);
    window.InvalPortRect(&strip);
    window.UpdatePort();
    EXPECT_EQ(CountColoured(strip, 0xFF0000), 100 * 10);
    EXPECT_EQ(CountColoured(MakeRect(10, 30, 110, 100), 0x000000), 100 * 70);

    // A hidden pane leaves its area to be erased and drawn by what lies beneath.
    inner->SetMark(MakeRect(0, 0, 50, 40), RGBColor{0, 0, 0xFFFF});
    window.UpdatePort();
    inner->Refresh();
    window.UpdatePort();
    Rect shown;
    inner->GetRevealedRect(shown); // inner reaches below the scroller's frame
    EXPECT_EQ(shown, MakeRect(50, 80, 100, 100));
    EXPECT_EQ(CountColoured(PortFrame(*inner), 0x0000FF), 50 * 20);
    inner->Hide();
    window.UpdatePort();
    EXPECT_EQ(CountColoured(PortFrame(*inner), 0x0000FF), 0);
}

// An update passes over the panes its region misses; one whose frame the region touches by a
// single pixel at any edge draws that pixel.
TEST_F(ViewTree, AnUpdateTouchingAPaneByOnePixelDrawsIt) {
    const Rect frame = PortFrame(*inner); // (50, 80) - (100, 120), shown down to 100
    const Point pixels[] = {
        {frame.top, frame.left}, {frame.top, frame.right - 1}, {99, frame.left}, {99, frame.right - 1}};
    for (const Point at : pixels) {
        inner->SetMark(MakeRect(0, 0, 50, 40), RGBColor{0, 0, 0xFFFF});
        inner->Refresh();
        window.UpdatePort();
        inner->SetMark(MakeRect(0, 0, 50, 40), kRed);
        const Rect one = MakeRect(at.h, at.v, at.h + 1, at.v + 1);
        window.InvalPortRect(&one);
        window.UpdatePort();
        EXPECT_EQ(PixelAt(at.h, at.v), 0xFF0000u) << at.h << "," << at.v;
        EXPECT_EQ(CountColoured(frame, 0xFF0000), 1) << at.h << "," << at.v;
    }
}

// A view whose image has a colour of its own in every row and, on every third column, a line of
// the column's own colour, and whose scrolling moves the pixels that stay in view.
class CellView : public LView {
public:
    using LView::LView;
    void DrawSelf() override {
        for (SInt32 v = 0; v < mImageSize.height; ++v) {
            const RGBColor c{UInt16(v * 131), UInt16(v * 257), UInt16(v * 71)};
            RGBForeColor(&c);
            const Rect row = MakeRect(0, v, mImageSize.width, v + 1);
            PaintRect(&row);
        }
        for (SInt32 h = 0; h < mImageSize.width; h += 3) {
            const RGBColor c{UInt16(h * 89), UInt16(h * 37), UInt16(h * 211)};
            RGBForeColor(&c);
            const Rect column = MakeRect(h, 0, h + 1, mImageSize.height);
            PaintRect(&column);
        }
    }

protected:
    Boolean ScrollsByCopying() const override { return true; }
};

// A pane that stays where it is in its view's frame while the view scrolls, as rulers do.
class StayingPane : public LPane {
public:
    using LPane::LPane;
    void AdaptToSuperScroll(SInt32, SInt32) override {}
    void DrawSelf() override {
        Rect frame;
        CalcLocalFrameRect(frame);
        RGBForeColor(&kRed);
        PaintRect(&frame);
    }
};

// Scrolling by copying pixels leaves the window as drawing it all anew would, moves what was
// still to be drawn with the pixels, redraws panes that stay put, and draws only the strips the
// scroll uncovers (besides those panes).
TEST_F(ViewTree, ScrollingByCopyingPixelsShowsWhatARedrawShows) {
    auto* cells = new CellView(Pane(4, 115, 20, 80, 100, &window), Image(400, 500));
    new StayingPane(Pane(5, 30, 40, 20, 6, cells)); // port (145, 60) - (165, 66)
    const struct {
        SInt32 dh, dv;
        bool middleDrawn; // the scroll uncovers it, or moves nothing
    } cases[] = {
        {0, 7, false}, {0, -9, false}, {5, 0, false},  {-3, 4, false},
        {0, 99, true}, {79, 0, true},  {0, 100, true}, {-80, 0, true},
    };
    const auto image = [&] { return PortImage(*window.GetMacPort())->copy(); };
    for (const auto& c : cases) {
        cells->ScrollImageTo(150, 200, false);
        window.Refresh();
        window.UpdatePort();
        // Pixels still to be drawn inside the view: they must be drawn where they went.
        const Rect stale = MakeRect(170, 90, 180, 100);
        for (SInt32 v = stale.top; v < stale.bottom; ++v) {
            for (SInt32 h = stale.left; h < stale.right; ++h) {
                PortImage(*window.GetMacPort())->setPixel(h, v, qRgb(0, 0, 0));
            }
        }
        window.InvalPortRect(&stale);
        cells->ScrollImageBy(c.dh, c.dv, true);
        const Region pending = window.GetUpdateRegion();
        window.UpdatePort();
        const QImage scrolled = image();
        window.Refresh();
        window.UpdatePort();
        EXPECT_TRUE(scrolled == image()) << c.dh << "," << c.dv;
        // The middle of the view, away from the strips, the moved stale square and the staying pane.
        const Point middle{105, 130};
        EXPECT_EQ(pending.Contains(middle), c.middleDrawn) << c.dh << "," << c.dv;
    }
}

TEST_F(ViewTree, ClicksReachTheFrontmostPaneWithPortAndLocalPoints) {
    scroller->ScrollImageTo(30, 50, false);
    struct Expect {
        SInt32 portH, portV;
        LPane* pane;
        Point local;
    };
    const Expect expectations[] = {
        {26, 36, leaf, Point{1, 1}},       // leaf's own image starts at port (25, 35)
        {60, 40, inner, Point{10, 40}},    // (40, 10) in inner's image
        {15, 25, scroller, Point{55, 35}}, // (15 + 20, 25 + 30)
        {150, 120, nullptr, Point{}},
    };
    for (const Expect& e : expectations) {
        for (MarkView* v : {scroller, inner, leaf}) {
            v->clicks = 0;
        }
        window.HandleClick(MouseDownAt(100 + e.portH, 80 + e.portV));
        for (MarkView* v : {scroller, inner, leaf}) {
            SCOPED_TRACE(v->GetPaneID());
            EXPECT_EQ(v->clicks, v == e.pane ? 1 : 0) << "port " << e.portH << "," << e.portV;
            if (v == e.pane) {
                EXPECT_EQ(v->lastClick.wherePort, (Point{e.portV, e.portH}));
                EXPECT_EQ(v->lastClick.whereLocal, e.local);
                EXPECT_EQ(v->lastClick.macEvent.where, (Point{80 + e.portV, 100 + e.portH}));
            }
        }
    }
}

TEST_F(ViewTree, SubviewOrderDecidesDrawingAndHitTesting) {
    auto* back = new MarkView(Pane(10, 0, 0, 40, 40, scroller), Image(40, 40));
    auto* front = new MarkView(Pane(11, 20, 0, 40, 40, scroller), Image(40, 40));
    back->SetMark(MakeRect(0, 0, 40, 40), RGBColor{0xFFFF, 0, 0});
    front->SetMark(MakeRect(0, 0, 40, 40), RGBColor{0, 0, 0xFFFF});
    ASSERT_EQ(scroller->GetSubPanes()[scroller->GetSubPanes().GetCount()], front);
    window.UpdatePort();
    const SInt32 h = 10 + 30, v = 20 + 10; // where both overlap
    EXPECT_EQ(PixelAt(h, v), 0x0000FFu);
    EXPECT_EQ(scroller->FindSubPaneHitBy(h, v), front);

    EXPECT_TRUE(scroller->BringSubPaneToFront(back));
    EXPECT_TRUE(window.HasUpdate());
    window.UpdatePort();
    EXPECT_EQ(PixelAt(h, v), 0xFF0000u);
    EXPECT_EQ(scroller->FindSubPaneHitBy(h, v), back);

    EXPECT_TRUE(scroller->SendSubPaneToBack(back));
    EXPECT_EQ(scroller->GetSubPanes()[1], back);
    EXPECT_FALSE(scroller->SendSubPaneToBack(leaf)); // not a direct subview

    // A hidden pane is not hit; the one behind it is.
    front->Hide();
    EXPECT_EQ(scroller->FindSubPaneHitBy(h, v), back);
}

TEST(PinnedScroll, KeepsTheImageOverTheFrame) {
    // Frame 100 wide at port 10; image 300 wide.
    struct Case {
        SInt32 scrollFrom, delta, expected;
    };
    const Case cases[] = {
        {0, -10, 0},    // already at the left edge
        {0, 50, 50},    // free movement
        {150, 100, 50}, // pinned at the right edge (scroll 200)
        {200, 1, 0},    // nothing left to show
        {20, -50, -20}, // back to the left edge only
    };
    for (const Case& c : cases) {
        LView view(Pane(1, 10, 0, 100, 50, nullptr), Image(300, 50));
        view.ScrollImageTo(c.scrollFrom, 0, false);
        SInt32 dh = c.delta, dv = 0;
        view.CalcPinnedScroll(dh, dv);
        EXPECT_EQ(dh, c.expected) << c.scrollFrom << " by " << c.delta;
        EXPECT_EQ(view.ScrollPinnedImageBy(c.delta, 0, false), c.expected != 0);
        SPoint32 position;
        view.GetScrollPosition(position);
        EXPECT_EQ(position.h, c.scrollFrom + c.expected);
    }
}

TEST_F(ViewTree, AutoScrollMovesOneUnitTowardTheMouseAndRedrawsAtOnce) {
    scroller->SetMark(MakeRect(0, 0, 300, 400), RGBBlack);
    window.UpdatePort();
    Rect local;
    scroller->CalcLocalFrameRect(local);
    // Below the frame: one vertical unit (9); inside: nothing.
    EXPECT_FALSE(scroller->AutoScrollImage(Point{local.top + 5, local.left + 5}));
    EXPECT_TRUE(scroller->AutoScrollImage(Point{local.bottom + 3, local.left + 5}));
    SPoint32 position;
    scroller->GetScrollPosition(position);
    EXPECT_EQ(position, (SPoint32{0, 9}));
    EXPECT_FALSE(window.HasUpdate()); // drawn already, for the tracking loop's feedback
    // Left of the frame at the image's left edge: pinned, no scroll.
    scroller->CalcLocalFrameRect(local);
    EXPECT_FALSE(scroller->AutoScrollImage(Point{local.top + 5, local.left - 3}));
    // The loop's focus is back on the view: local = image coordinates.
    EXPECT_EQ(GetPort(), window.GetMacPort());
    EXPECT_EQ(GetOrigin(), (Point{9 - 20, -10}));
}

TEST_F(ViewTree, FrameBindingsFollowTheSuperviewsSize) {
    auto* stretch = new LPane(Pane(20, 10, 10, 30, 30, scroller));
    auto* rightBound = new LPane(Pane(21, 60, 10, 20, 20, scroller));
    SBooleanRect all{true, true, true, true};
    SBooleanRect right{false, true, true, false};
    stretch->SetFrameBinding(all);
    rightBound->SetFrameBinding(right);
    scroller->ResizeFrameBy(15, 5, false);
    SDimension32 size;
    stretch->GetFrameSize(size);
    EXPECT_EQ(size, (SDimension32{45, 35}));
    SPoint32 location;
    rightBound->GetFrameLocation(location);
    EXPECT_EQ(location, (SPoint32{10 + 60 + 15, 20 + 10}));
    inner->GetFrameSize(size); // unbound
    EXPECT_EQ(size, (SDimension32{50, 40}));
}

TEST_F(ViewTree, PlacementKeepsOrMovesPortPositionAsAsked) {
    scroller->ScrollImageTo(30, 50, false);
    EXPECT_EQ(window.FindPaneByID(3), leaf);
    EXPECT_EQ(window.FindPaneByID(99), nullptr);

    const Rect before = PortFrame(*leaf);
    leaf->PutInside(scroller);
    EXPECT_EQ(leaf->GetSuperView(), scroller);
    EXPECT_EQ(PortFrame(*leaf), before); // its place in the window stays
    EXPECT_EQ(scroller->GetSubPanes()[scroller->GetSubPanes().GetCount()], leaf);
    EXPECT_FALSE(inner->GetSubPanes().ContainsItem(leaf));

    leaf->PlaceInSuperImageAt(100, 200, false); // the image starts at port (-20, -30)
    EXPECT_EQ(PortFrame(*leaf), MakeRect(80, 170, 90, 180));
    leaf->PlaceInSuperFrameAt(3, 4, false);
    EXPECT_EQ(PortFrame(*leaf), MakeRect(13, 24, 23, 34));
}

TEST_F(ViewTree, DestroyingAViewDestroysItsSubviewsAndClearsGuards) {
    TPaneRef<MarkView> guardInner(inner);
    TPaneRef<MarkView> guardLeaf(leaf);
    EXPECT_EQ(guardLeaf.Get(), leaf);
    delete inner;
    EXPECT_EQ(log, (std::vector<std::string>{"deleted 2", "deleted 3"}));
    EXPECT_EQ(guardInner.Get(), nullptr);
    EXPECT_EQ(guardLeaf.Get(), nullptr);
    EXPECT_TRUE(scroller->GetSubPanes().IsEmpty());
}

TEST_F(ViewTree, AGuardFirstTakenWhileItsViewIsGoingAnswersNothing) {
    // Nothing has guarded inner before its subpane, going with it, looks back at it.
    LView* seen = leaf;
    leaf->onDelete = [&] { seen = TPaneRef<LView>(leaf->GetSuperView()).Get(); };
    delete inner;
    EXPECT_EQ(seen, nullptr);
}

TEST_F(ViewTree, GetMouseAnswersInTheFocusedViewsLocalCoordinates) {
    scroller->ScrollImageTo(30, 50, false);
    ScriptedEventSource source;
    source.Press(Point{80 + 40, 100 + 30}).MoveTo(Point{80 + 60, 100 + 70}).Release();
    EventRecord down;
    ASSERT_TRUE(source.NextEvent(down));
    ASSERT_TRUE(scroller->FocusDraw());
    Point mouse;
    GetMouse(&mouse);
    EXPECT_EQ(mouse, (Point{40 - 20 + 50, 30 - 10 + 30})); // port (30, 40) in the image
    ASSERT_TRUE(StillDown());
    ASSERT_TRUE(inner->FocusDraw());
    GetMouse(&mouse);
    EXPECT_EQ(mouse, (Point{60 - 30, 70 - 20}));
    Point global = mouse;
    LocalToGlobal(&global);
    EXPECT_EQ(global, (Point{80 + 60, 100 + 70}));
}

// A pane that sizes itself while the button is down, from the click to the mouse, in the
// window's real click path.
class SizingPane : public LView {
public:
    using LView::LView;
    void ClickSelf(const SMouseDownEvent&) override {
        while (StillDown()) {
            FocusDraw();
            Point mouse;
            GetMouse(&mouse);
            Rect frame;
            CalcLocalFrameRect(frame);
            ResizeFrameTo(mouse.h - frame.left, mouse.v - frame.top, true);
            ++steps;
        }
    }
    int steps = 0;
};

TEST_F(ViewTree, AScriptedDragThroughTheWindowResizesThePane) {
    auto* sizer = new SizingPane(Pane(30, 150, 10, 10, 10, &window), Image(10, 10));
    ScriptedEventSource source;
    const Point press{80 + 15, 100 + 155};
    source.Press(press)
        .MoveTo(Point{80 + 20, 100 + 170})
        .MoveTo(Point{80 + 30, 100 + 175})
        .MoveTo(Point{80 + 40, 100 + 190})
        .Release();
    EventRecord down;
    ASSERT_TRUE(source.NextEvent(down));
    window.DispatchHostEvent(down);
    EXPECT_EQ(sizer->steps, 3);
    SDimension32 size;
    sizer->GetFrameSize(size);
    EXPECT_EQ(size, (SDimension32{190 - 150, 40 - 10}));
    EXPECT_FALSE(source.RanDry());
}

} // namespace

namespace {

// A pane that notes each time it is drawn.
class NotingPane : public LPane {
public:
    NotingPane(const SPaneInfo& pane, std::vector<PaneIDT>& drawn) : LPane(pane), mDrawn(drawn) {}
    void DrawSelf() override { mDrawn.push_back(GetPaneID()); }

private:
    std::vector<PaneIDT>& mDrawn;
};

// The same, staying where it is in the port while its view scrolls, as rulers do.
class StayingNotingPane : public NotingPane {
public:
    using NotingPane::NotingPane;
    void AdaptToSuperScroll(SInt32, SInt32) override {}
};

} // namespace

// A view of many subpanes finds those an update meets through an index of image rows. Whatever
// happens to the subpanes, each update draws exactly the visible ones whose frames meet it, in
// their order, as asking every subpane would.
TEST(SubPaneIndex, AnUpdateDrawsExactlyThePanesItMeetsWhateverHappenedToThem) {
    SWindowInfo info;
    info.bounds = MakeRect(0, 0, 200, 300);
    LWindow window(info);
    std::vector<PaneIDT> drawn;
    auto* view = new LView(Pane(1, 0, 0, 200, 300, &window), Image(200, 6000));
    std::vector<LPane*> panes;
    for (PaneIDT i = 0; i < 400; ++i) { // rows 0 to 2000, five panes a row
        panes.push_back(new NotingPane(Pane(100 + i, (i % 5) * 40, (i / 5) * 25, 30, 20, view), drawn));
    }
    window.Show();
    const auto expected = [&](const Rect& update) {
        Rect shown;
        view->GetRevealedRect(shown);
        SectRect(shown, update, shown);
        std::vector<PaneIDT> ids;
        for (LPane* sub : view->GetSubPanes()) {
            Rect frame, common;
            sub->CalcPortFrameRect(frame);
            if (sub->IsVisible() && SectRect(frame, shown, common)) {
                ids.push_back(sub->GetPaneID());
            }
        }
        return ids;
    };
    const struct {
        const char* what;
        std::function<void()> step;
    } steps[] = {
        {"as made", [] {}},
        {"scrolled", [&] { view->ScrollImageTo(0, 1000, false); }},
        {"a pane moved into view", [&] { panes[399]->MoveBy(0, 1100 - 1975, false); }},
        {"a pane moved out of view", [&] { panes[210]->MoveBy(0, 3000, false); }},
        {"a pane above resized into view", [&] { panes[190]->ResizeFrameBy(0, 200, false); }},
        {"a pane added", [&] { panes.push_back(new NotingPane(Pane(900, 60, 1100, 10, 10, view), drawn)); }},
        {"a pane removed", [&] { delete panes[225]; }},
        {"a pane hidden", [&] { panes[230]->Hide(); }},
        {"a pane brought to the front", [&] { view->BringSubPaneToFront(panes[235]); }},
        {"a pane sent to the back", [&] { view->SendSubPaneToBack(panes[240]); }},
        {"a staying pane added",
         [&] { panes.push_back(new StayingNotingPane(Pane(901, 150, 1010, 20, 20, view), drawn)); }},
        {"scrolled away from the staying pane's place", [&] { view->ScrollImageBy(0, 700, false); }},
        {"the hidden pane shown again",
         [&] {
             view->ScrollImageTo(0, 1000, false);
             panes[230]->Show();
         }},
        {"the view moved in the window", [&] { view->MoveBy(0, 40, false); }},
        {"a pane far below the image",
         [&] { panes.push_back(new NotingPane(Pane(902, 0, 5'000'000, 10, 10, view), drawn)); }},
        {"the far pane moved into view", [&] { panes.back()->MoveBy(0, 1090 - 5'000'000, false); }},
    };
    for (const auto& s : steps) {
        s.step();
        for (const Rect update :
             {MakeRect(0, 0, 200, 300), MakeRect(0, 150, 200, 151), MakeRect(0, 290, 200, 300)}) {
            window.InvalPortRect(&update);
            drawn.clear();
            window.UpdatePort();
            EXPECT_EQ(drawn, expected(update)) << s.what << ", update from row " << update.top;
        }
    }
}
