/*
 * Keeps two scroll bars and the image of one scrolling view in step. A bar's message reaches
 * ListenToMessage, which scrolls the view and then reads the outcome back into the bars. Changes
 * of image, frame or scrolling view also end in AdjustScrollBars, the one place that sets the
 * bars. mAdjusting is on while it does so, and messages that arrive meanwhile are ignored.
 */
#include "LScroller.h"

#include "LScrollBar.h"

#include <algorithm>

namespace {

constexpr SInt32 kDefaultBarThickness = 16;
constexpr SInt32 kUnitsPerWheelNotch = 3;

// One axis of a bar: the scroll position that shows the image's far edge, at least 0.
SInt32 MaxScroll(SInt32 image, SInt32 frame) {
    // An image of 500 in a frame of 200 can scroll to 300; an image smaller than its frame gives
    // 0.
    return std::max<SInt32>(0, image - frame);
}

void SetBar(LScrollBar* bar, SInt32 position, SInt32 image, SInt32 frame, SInt32 unit) {
    if (bar == nullptr) {
        return;
    }
    // A unit of 0 would leave the arrows without effect, so the least step is 1.
    unit = std::max<SInt32>(1, unit);
    const SInt32 max = MaxScroll(image, frame);
    bar->SetMinValue(0);
    bar->SetMaxValue(max);
    // The view may be scrolled outside this range; the bar then shows the nearer end.
    bar->SetValue(std::clamp<SInt32>(position, 0, max));
    // A page click keeps one unit of the old content in sight: a frame of 200 with a unit of 16
    // steps by 184. The lower limit of 1 serves frames no bigger than a unit.
    bar->SetSteps(unit, std::max<SInt32>(1, frame - unit));
    if (max > 0) {
        bar->Enable();
    } else {
        bar->Disable();
    }
}

} // namespace

LScroller::LScroller(const SPaneDescription& d)
    : LView(ReadPaneInfo(d), ReadViewInfo(d)),
      mScrollingViewID(d.reader.GetLong("scrollingView", PaneIDT_Unspecified)) {
    const ResourceReader& r = d.reader;
    const SInt32 thickness = r.GetLong("barThickness", kDefaultBarThickness);
    const bool hasHoriz = r.GetBool("horizBar", true);
    const bool hasVert = r.GetBool("vertBar", true);
    const SInt32 width = mFrameSize.width;
    const SInt32 height = mFrameSize.height;
    // The bars lie in the scroller's image, which is its frame.
    if (hasHoriz) {
        const SInt32 left = r.GetLong("horizBarLeftIndent", 0);
        // By default the horizontal bar stops short of the vertical one, so that the corner where
        // they would meet stays free.
        const SInt32 right = r.GetLong("horizBarRightIndent", hasVert ? thickness : 0);
        SPaneInfo bar;
        bar.width = std::max<SInt32>(0, width - left - right);
        bar.height = thickness;
        bar.left = left;
        bar.top = height - thickness;
        bar.bindings = SBooleanRect{true, false, true, true};
        bar.superView = this;
        mHorizBar = new LScrollBar(bar, msg_HorizBar);
        mHorizBar->AddListener(this);
    }
    if (hasVert) {
        const SInt32 top = r.GetLong("vertBarTopIndent", 0);
        const SInt32 bottom = r.GetLong("vertBarBottomIndent", hasHoriz ? thickness : 0);
        SPaneInfo bar;
        bar.width = thickness;
        bar.height = std::max<SInt32>(0, height - top - bottom);
        bar.left = width - thickness;
        bar.top = top;
        bar.bindings = SBooleanRect{false, true, true, true};
        bar.superView = this;
        mVertBar = new LScrollBar(bar, msg_VertBar);
        mVertBar->AddListener(this);
    }
}

void LScroller::FinishCreateSelf() {
    LView* view = nullptr;
    if (mScrollingViewID != PaneIDT_Unspecified) {
        // An ID that belongs to no view gives nullptr here, and InstallView then leaves the
        // scroller with nothing to scroll.
        view = dynamic_cast<LView*>(FindPaneByID(mScrollingViewID));
    } else {
        for (LPane* sub : GetSubPanes()) {
            if (auto* subView = dynamic_cast<LView*>(sub)) {
                view = subView;
                break;
            }
        }
    }
    InstallView(view);
}

void LScroller::InstallView(LView* view) {
    // Only a view without a superview is put inside; one that already has a place in the pane tree
    // stays there.
    if (view != nullptr && view->GetSuperView() == nullptr) {
        view->PutInside(this);
    }
    mScrollingView = view;
    if (view != nullptr) {
        // SubImageChanged compares against this size, so it has to be that of the view just
        // installed.
        view->GetImageSize(mImageSize);
    }
    AdjustScrollBars();
}

void LScroller::AdjustScrollBars() {
    if (mAdjusting) {
        return;
    }
    mAdjusting = true;
    SPoint32 position;
    SDimension32 image;
    SDimension32 frame;
    SPoint32 unit;
    if (LView* view = mScrollingView) {
        view->GetScrollPosition(position);
        view->GetImageSize(image);
        view->GetFrameSize(frame);
        view->GetScrollUnit(unit);
    }
    SetBar(mHorizBar, position.h, image.width, frame.width, unit.h);
    SetBar(mVertBar, position.v, image.height, frame.height, unit.v);
    mAdjusting = false;
}

void LScroller::ListenToMessage(MessageT message, void* ioParam) {
    LView* view = mScrollingView;
    if (mAdjusting || view == nullptr || ioParam == nullptr ||
        (message != msg_HorizBar && message != msg_VertBar)) {
        return;
    }
    const SInt32 value = *static_cast<SInt32*>(ioParam);
    SPoint32 position;
    view->GetScrollPosition(position);
    if (message == msg_HorizBar) {
        // The bar holds a position while the view scrolls by a distance: a value of 120 with the
        // image at 100 scrolls by 20.
        view->ScrollPinnedImageBy(value - position.h, 0, true);
    } else {
        view->ScrollPinnedImageBy(0, value - position.v, true);
    }
    // Where the image could not follow, the bar goes back to where it is.
    AdjustScrollBars();
}

void LScroller::SubImageChanged(LView* subView) {
    if (subView != mScrollingView) {
        return;
    }
    // An image that shrank (a score zoomed out, a page deleted) would otherwise stay scrolled
    // past its far edge, out of reach of bars that end at that edge. Scrolls alone are left as
    // they are asked.
    SDimension32 image;
    mScrollingView->GetImageSize(image);
    const bool shrank = image.width < mImageSize.width || image.height < mImageSize.height;
    // The comparison above needs the old size. The new one is stored before the scroll below, so
    // that a call coming back here would not see the same shrinking again.
    mImageSize = image;
    const SPoint32 back = shrank ? UncoveredAtFarEdges() : SPoint32{};
    if (back.h != 0 || back.v != 0) {
        mScrollingView->ScrollPinnedImageBy(back.h, back.v, true);
    }
    AdjustScrollBars();
}

Boolean LScroller::WheelScroll(SInt32 notchesH, SInt32 notchesV) {
    LView* view = mScrollingView;
    if (view == nullptr) {
        return false;
    }
    SPoint32 unit;
    view->GetScrollUnit(unit);
    // One notch with a unit of 16 scrolls by 48; a unit of 0 counts as 1 and scrolls by 3.
    return view->ScrollPinnedImageBy(notchesH * kUnitsPerWheelNotch * std::max<SInt32>(1, unit.h),
                                     notchesV * kUnitsPerWheelNotch * std::max<SInt32>(1, unit.v), true);
}

LScroller* LScroller::FindScrollerAt(LView& root, SInt32 portH, SInt32 portV) {
    // The climb starts at the deepest pane, so the first scroller met is the innermost. It does
    // not stop at root: a scroller that encloses root can be the result.
    for (LPane* pane = root.FindDeepSubPaneContaining(portH, portV); pane != nullptr;
         pane = pane->GetSuperView()) {
        if (auto* scroller = dynamic_cast<LScroller*>(pane)) {
            return scroller;
        }
    }
    return nullptr;
}

void LScroller::ResizeFrameBy(SInt32 dw, SInt32 dh, Boolean refresh) {
    // The base class resizes first, because the pinning and the bars are worked out from the new
    // frame.
    LView::ResizeFrameBy(dw, dh, refresh);
    PinScrollingView();
    AdjustScrollBars();
}

SPoint32 LScroller::UncoveredAtFarEdges() const {
    const LView* view = mScrollingView;
    if (view == nullptr) {
        return SPoint32{};
    }
    SPoint32 position;
    SDimension32 image;
    SDimension32 frame;
    view->GetScrollPosition(position);
    view->GetImageSize(image);
    view->GetFrameSize(frame);
    SPoint32 back;
    // With image 500, frame 200 and position 400, the far edge asks for -100, which leads to
    // position 300. With image 150 and position 40 it asks for -90, but -position.h limits that to
    // -40, so the image stops at its start. At position 100 of the 500 image nothing is uncovered
    // and the result is 0.
    back.h = std::min<SInt32>(0, std::max<SInt32>(-position.h, image.width - frame.width - position.h));
    back.v = std::min<SInt32>(0, std::max<SInt32>(-position.v, image.height - frame.height - position.v));
    return back;
}

void LScroller::PinScrollingView() {
    LView* view = mScrollingView;
    if (view == nullptr) {
        return;
    }
    // A bigger frame uncovers space past the image's far edge: show more of the image instead.
    const SPoint32 back = UncoveredAtFarEdges();
    // Also called without a move, so that a view that keeps panes pinned to its scroll position
    // hears of its new frame.
    view->ScrollPinnedImageBy(back.h, back.v, true);
}
