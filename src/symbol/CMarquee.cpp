/*
 * Tracks a selection rectangle in image coordinates and keeps one XOR outline on screen that
 * matches mRect between calls. Initialize must come first, since all drawing goes through mView;
 * it fixes the anchor and draws the first outline, and each Continue then moves the opposite
 * corner. A second XOR draw undoes the first, so the old outline has to come off with exactly the
 * rectangle it was drawn with. A derived class keeps the selection itself, through
 * SelectionChanged and UpdateSelection.
 */
#include "CMarquee.h"

#include "MouseTracking.h"
#include "QuickDraw.h"
#include "StColorPenState.h"

#include <algorithm>

namespace {

// A region that releases itself.
class StRegion {
public:
    StRegion() : mRgn(NewRgn()) {}
    ~StRegion() { DisposeRgn(mRgn); }
    StRegion(const StRegion&) = delete;
    StRegion& operator=(const StRegion&) = delete;
    operator RgnHandle() const { return mRgn; }

private:
    RgnHandle mRgn;
};

Rect AsRect(const SRect32& r) {
    return Rect{r.top, r.left, r.bottom, r.right};
}

// Gray pattern in pattern-XOR mode, restored when it goes out of scope.
class StXorPen {
public:
    StXorPen() {
        PenNormal();
        PenMode(patXor);
        Pattern gray;
        GetQDGlobalsGray(&gray);
        PenPat(&gray);
    }

private:
    // Built before the constructor body runs, so the pen is saved before PenNormal changes it.
    StColorPenState mSaved;
};

} // namespace

CMarquee::~CMarquee() {
    // mView stays null until Initialize, and then there is no outline to erase. Otherwise the view
    // must still exist here.
    if (mView != nullptr) {
        Draw(mRect);
    }
}

void CMarquee::Initialize(LView* view, Point localStart, Boolean autoScroll) {
    mView = view;
    mAutoScroll = autoScroll;
    view->LocalToImagePoint(localStart, mAnchor);
    mCurrent = mAnchor;
    ComputeArea();
    UpdateSelection(mRect);
    Draw(mRect);
}

void CMarquee::ComputeArea() {
    // The added 1 puts right and bottom just past the last pixel. Anchor h 10, v 20 and current h
    // 4, v 25 give left 4, top 20, right 11, bottom 26; a mouse that has not moved still gives 1 x
    // 1.
    SetRect32(&mRect, std::min(mAnchor.h, mCurrent.h), std::min(mAnchor.v, mCurrent.v),
              std::max(mAnchor.h, mCurrent.h) + 1, std::max(mAnchor.v, mCurrent.v) + 1);
}

void CMarquee::Draw(const SRect32& rect) {
    mView->FocusDraw();
    StXorPen pen;
    FrameRect32(mView, rect);
}

void CMarquee::DrawRgn(RgnHandle rgn) {
    mView->FocusDraw();
    StXorPen pen;
    PaintRgn(rgn);
}

Rect CMarquee::Continue() {
    mView->FocusDraw();
    Point p;
    GetMouse(&p);
    if (mAutoScroll && ImageWillAutoScroll(mView, p)) {
        Draw(mRect); // off while the view scrolls and redraws
        mView->AutoScrollImage(p);
        Draw(mRect);
        // The scroll puts another image point under the mouse, so the position is read afresh
        // before it is converted.
        mView->FocusDraw();
        GetMouse(&p);
    }
    SPoint32 q;
    mView->LocalToImagePoint(p, q);
    if (q != mCurrent) {
        const SRect32 old = mRect;
        mCurrent = q;
        ComputeArea();

        StRegion oldRgn, newRgn, common, savedClip, clip;
        MakeFrameRegion(mView, old, oldRgn);
        MakeFrameRegion(mView, mRect, newRgn);
        SectRgn(oldRgn, newRgn, common);
        mView->FocusDraw();
        GetClip(savedClip);
        DiffRgn(savedClip, common, clip);
        SetClip(clip);
        if (!SelectionChanged()) {
            // Under the reduced clip the old outline goes and the new one comes, and the pixels
            // they share are left alone.
            StRegion both;
            UnionRgn(oldRgn, newRgn, both);
            StXorPen pen;
            PaintRgn(both);
        } else {
            // The full clip returns first so that the whole old outline comes off before the
            // selection repaints; XOR over repainted pixels would leave traces.
            SetClip(savedClip);
            Draw(old);
            UpdateSelection(mRect);
            Draw(mRect);
        }
        mView->FocusDraw();
        SetClip(savedClip);
    }
    return AsRect(mRect);
}

// ---------------------------------------------------------------- helpers

void SetRect32(SRect32* r, SInt32 left, SInt32 top, SInt32 right, SInt32 bottom) {
    *r = SRect32{left, top, right, bottom};
}

void ImageToLocalRect(LView* view, const SRect32& r, Rect* out) {
    Point topLeft, bottomRight;
    view->ImageToLocalPoint(SPoint32{r.left, r.top}, topLeft);
    view->ImageToLocalPoint(SPoint32{r.right, r.bottom}, bottomRight);
    *out = Rect{topLeft.v, topLeft.h, bottomRight.v, bottomRight.h};
}

void FrameRect32(LView* view, const SRect32& r) {
    Rect local;
    ImageToLocalRect(view, r, &local);
    FrameRect(&local);
}

void MakeFrameRegion(LView* view, const SRect32& r, RgnHandle rgn) {
    Rect local;
    ImageToLocalRect(view, r, &local);
    RectRgn(rgn, &local);
    StRegion inner;
    CopyRgn(rgn, inner);
    // A 1 x 1 rectangle has an empty inside, so its single pixel remains as the outline.
    InsetRgn(inner, 1, 1);
    DiffRgn(rgn, inner, rgn);
}

Boolean PinnedImageWillScrollBy(LView* view, SInt32 dh, SInt32 dv) {
    view->CalcPinnedScroll(dh, dv);
    return dh != 0 || dv != 0;
}

Boolean ImageWillAutoScroll(LView* view, Point p) {
    SPoint32 u;
    view->GetScrollUnit(u);
    Rect f;
    view->CalcLocalFrameRect(f);
    // With f.left 0 and a horizontal unit of 16, a mouse at h -3 asks for -16; on or between the
    // edges it asks for 0.
    const SInt32 dh = p.h < f.left ? -u.h : p.h > f.right ? u.h : 0;
    const SInt32 dv = p.v < f.top ? -u.v : p.v > f.bottom ? u.v : 0;
    if (dh == 0 && dv == 0) {
        return false;
    }
    return PinnedImageWillScrollBy(view, dh, dv);
}
