#pragma once
// A view that scrolls one of its subviews, the scrolling view, with a vertical scroll bar along
// its right edge and a horizontal one along its bottom edge. The bars show which part of the
// scrolling view's image is in view and move it: an arrow by one scroll unit, the page area by
// the frame less one unit, the thumb live as it is dragged. The image is always moved through
// the scrolling view's ScrollPinnedImageBy, so a view that overrides it learns of every scroll;
// whatever else scrolls or resizes the image, the bars follow (LView::SubImageChanged).
//
// Description fields: "scrollingView" (its pane ID; without it, the one subview that is a view),
// "barThickness" (16), "horizBar" and "vertBar" (true: whether each bar is there),
// "horizBarLeftIndent" (0), "horizBarRightIndent" (the thickness when there is a vertical bar),
// "vertBarTopIndent" (0), "vertBarBottomIndent" (the thickness when there is a horizontal bar).
// The scrolling view's own frame and bindings come from its description; the bars follow the
// scroller's frame.

#include "LListener.h"
#include "LView.h"
#include "PaneDescription.h"
#include "TPaneRef.h"

class LScrollBar;

class LScroller : public LView, public LListener {
public:
    static constexpr ClassIDT class_ID = FourCC("scrl");

    explicit LScroller(const SPaneDescription& description);

    ClassIDT GetClassID() const override { return class_ID; }

    LView* GetScrollingView() const { return mScrollingView; }
    // Scrolls view from now on (it becomes a subview when it is not one); nullptr: nothing.
    void InstallView(LView* view);
    LScrollBar* GetHorizScrollBar() const { return mHorizBar; }
    LScrollBar* GetVertScrollBar() const { return mVertBar; }

    // Sets the bars' ranges, values and steps from the scrolling view's image, scroll position,
    // frame and scroll unit.
    virtual void AdjustScrollBars();
    // Scrolls by mouse-wheel notches, three scroll units each (positive: towards the right and
    // bottom of the image), pinned to the image; true when the image moved.
    Boolean WheelScroll(SInt32 notchesH, SInt32 notchesV);
    // The innermost scroller holding the deepest visible pane at the port point, or nullptr.
    static LScroller* FindScrollerAt(LView& root, SInt32 portH, SInt32 portV);

    void ResizeFrameBy(SInt32 dw, SInt32 dh, Boolean refresh) override;
    void SubImageChanged(LView* subView) override;
    void AdaptToNewSurroundings() override { AdjustScrollBars(); }
    void ListenToMessage(MessageT message, void* ioParam) override;

protected:
    void FinishCreateSelf() override;

private:
    static constexpr MessageT msg_HorizBar = MessageT(FourCC("Hbar"));
    static constexpr MessageT msg_VertBar = MessageT(FourCC("Vbar"));

    // Moves the image back where it leaves the frame uncovered at its far edges, as far as it can.
    void PinScrollingView();
    // The scroll (towards the image's start, so negative or 0) that covers the frame where the
    // image leaves it uncovered at its far edges, as far as the image reaches.
    SPoint32 UncoveredAtFarEdges() const;

    PaneIDT mScrollingViewID;
    TPaneRef<LView> mScrollingView;
    // The scrolling view's image size when last heard of, to tell when it shrinks.
    SDimension32 mImageSize;
    LScrollBar* mHorizBar = nullptr;
    LScrollBar* mVertBar = nullptr;
    bool mAdjusting = false;
};
