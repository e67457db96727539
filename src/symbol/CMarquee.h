#pragma once
// The rubber-band rectangle that the user drags out to select. It lives in the 32-bit image
// coordinates of a view, draws its outline as a gray pattern in XOR mode (drawing it twice takes
// it away), redraws only the pixels that change as the mouse moves, and scrolls the view when the
// mouse leaves it. A marquee lives on the stack of the tracking loop; going out of scope erases it.

#include "LView.h"
#include "QDTypes.h"

class CMarquee {
public:
    CMarquee() = default;
    // Erases the outline. Virtual: marquees are used through this base.
    virtual ~CMarquee();
    CMarquee(const CMarquee&) = delete;
    CMarquee& operator=(const CMarquee&) = delete;

    // Starts at a point in view's local coordinates and draws the 1 x 1 outline there.
    void Initialize(LView* view, Point localStart, Boolean autoScroll);
    // One tracking step: scrolls when the mouse is outside the view and the image can move, then
    // follows the mouse. Returns the marquee rectangle in image coordinates.
    Rect Continue();

    virtual Boolean SelectionChanged() = 0;
    virtual void UpdateSelection(const SRect32& rect) = 0;

    const SRect32& GetRect() const { return mRect; }

    // The rectangle through the anchor and the current point, both included.
    void ComputeArea();
    void Draw(const SRect32& rect);
    void DrawRgn(RgnHandle rgn);

protected:
    LView* mView = nullptr;
    SPoint32 mAnchor;
    SPoint32 mCurrent;
    SRect32 mRect;
    Boolean mAutoScroll = false;
};

void SetRect32(SRect32* r, SInt32 left, SInt32 top, SInt32 right, SInt32 bottom);
// The image rectangle in the view's local coordinates.
void ImageToLocalRect(LView* view, const SRect32& r, Rect* out);
void FrameRect32(LView* view, const SRect32& r);
// The 1-pixel outline of the image rectangle, in local coordinates.
void MakeFrameRegion(LView* view, const SRect32& r, RgnHandle rgn);
// Whether scrolling by (dh, dv), pinned to keep the frame covered, would move the image at all.
Boolean PinnedImageWillScrollBy(LView* view, SInt32 dh, SInt32 dv);
// Whether the local point lies outside the view's frame where the image can still scroll.
Boolean ImageWillAutoScroll(LView* view, Point p);
