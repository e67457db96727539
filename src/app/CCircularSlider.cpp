/*
 * Turns mouse positions into angles and angles into thumb positions on an oval. ValueForPoint and
 * ThumbCentre use the same dial convention in opposite directions, so they must change together.
 * mAngle decides where the thumb is drawn and hit; during a drag TrackHotSpot updates it, redraws,
 * and then passes it to the control's value. mTracking only changes how the thumb looks.
 */
#include "CCircularSlider.h"

#include "Geometry.h"
#include "MouseTracking.h"
#include "PictureResource.h"
#include "QuickDraw.h"
#include "StColorPenState.h"
#include "globals.h"

#include <cmath>
#include <cstdlib>
#include <numbers>

namespace {

constexpr ResIDT kThumbPicture = 7000;
constexpr ResIDT kTrackingThumbPicture = 7001;

// The centre of r, computed in floating point and truncated.
void CentreOf(const Rect& r, SInt32& cx, SInt32& cy) {
    // A left edge of 4 and a width of 21 give 14.5, which becomes 14.
    cx = SInt32(r.left + r.Width() / 2.0);
    cy = SInt32(r.top + r.Height() / 2.0);
}

} // namespace

CCircularSlider::CCircularSlider(const SPaneInfo& info, MessageT valueMessage, SInt32 value, SInt32 min,
                                 SInt32 max)
    : LControl(info, valueMessage, value, min, max) {}

CCircularSlider* CCircularSlider::MakeSlider(SInt16 left, SInt16 top, SInt16 width, SInt16 height) {
    SPaneInfo info;
    // Takes the current count as the ID and then raises it, so the next slider gets another.
    info.paneID = PaneIDT(gPaneCount++);
    info.width = width;
    info.height = height;
    info.visible = true;
    info.enabled = true;
    info.left = left;
    info.top = top;
    info.userCon = kUserCon;
    info.superView = nullptr;
    return new CCircularSlider(info, 100, 0, 0, 360);
}

SInt32 CCircularSlider::ValueForPoint(const Rect& trackRect, Point p) {
    SInt16 a = 0;
    // An angle of 0 (up) becomes 180, 90 (right) stays 90, and 180 (down) becomes 0. Past that,
    // 181 becomes 540 - 181 = 359 and 270 (left) stays 270, so the result remains within 0 to 359.
    PtToAngle(&trackRect, p, &a);
    // The system measures clockwise from straight up; the dial counts counter-clockwise from
    // straight down.
    return a <= 180 ? 180 - a : 540 - a;
}

Point CCircularSlider::ThumbCentre(const Rect& trackRect, float angle) {
    SInt32 cx = 0;
    SInt32 cy = 0;
    CentreOf(trackRect, cx, cy);
    const double radians = angle * std::numbers::pi / 180;
    // Vertical coordinates grow downwards, so adding the cosine puts angle 0 below the centre. For
    // a track 40 wide and high centred on (20, 20), 0 gives h 20, v 40, and 90 gives h 40, v 20.
    const SInt32 tx = SInt32(cx + std::sin(radians) * trackRect.Width() / 2);
    const SInt32 ty = SInt32(cy + std::cos(radians) * trackRect.Height() / 2);
    return Point{ty, tx};
}

Rect CCircularSlider::TrackRect() const {
    Rect r;
    CalcLocalFrameRect(r);
    InsetRect(r, kTrackInset, kTrackInset);
    return r;
}

void CCircularSlider::DrawSelf() {
    StColorPenState savedPen; // the thumb leaves red behind
    ApplyForeAndBackColors();
    PenNormal();
    // Outermost first: a ring that looks turned, darker at its edges.
    static constexpr UInt16 kGreys[] = {28944, 41112, 44184, 47536, 28944, 59824};
    Rect ring;
    CalcLocalFrameRect(ring);
    // Each oval lies one pixel inside the last, so the six greys make a ring six pixels thick. The
    // thumb follows so that it lies on top.
    for (const UInt16 grey : kGreys) {
        const RGBColor colour{grey, grey, grey};
        RGBForeColor(&colour);
        FrameOval(&ring);
        InsetRect(ring, 1, 1);
    }
    DrawThumb();
}

void CCircularSlider::DrawThumb() const {
    const Point centre = ThumbCentre(TrackRect(), mAngle);
    RGBForeColor(&RGBRed);
    PenNormal();
    MoveTo(centre.h, centre.v);
    const Rect thumb{centre.v - 6, centre.h - 6, centre.v + 6, centre.h + 6};
    // Falls back in steps: the tracking picture during a drag, then the ordinary one, then a dot
    // drawn by hand.
    PicHandle picture = mTracking ? ::GetPicture(kTrackingThumbPicture) : nullptr;
    if (picture == nullptr) {
        picture = ::GetPicture(kThumbPicture);
    }
    if (picture != nullptr) {
        DrawPicture(picture, &thumb);
        return;
    }
    const Rect dot{centre.v - 4, centre.h - 4, centre.v + 4, centre.h + 4};
    // Erased first so that the ring does not show through the outline; during a drag the dot is
    // then filled.
    EraseOval(&dot);
    FrameOval(&dot);
    if (mTracking) {
        PaintOval(&dot);
    }
}

Boolean CCircularSlider::PointIsInTrack(Point p) const {
    const Rect r = TrackRect();
    SInt32 cx = 0;
    SInt32 cy = 0;
    CentreOf(r, cx, cy);
    // Walks the whole oval in steps of 0.001 radian, about 6,300 points. At a radius of 100 a step
    // is 0.1 pixel, far less than the tolerance, so there are no gaps. The extra 0.001 in the
    // limit keeps rounding from cutting off the end.
    for (float t = std::numbers::pi_v<float>; t > -std::numbers::pi_v<float> - 0.001f; t -= 0.001f) {
        const Point onPath{SInt32(cy + std::cos(t) * r.Height() / 2),
                           SInt32(cx + std::sin(t) * r.Width() / 2)};
        if (PointsAreEqual(onPath, p, 3)) {
            return true;
        }
    }
    return false;
}

Boolean CCircularSlider::PointIsInThumb(Point p) const {
    return PointsAreEqual(ThumbCentre(TrackRect(), mAngle), p, kThumbReach);
}

Boolean CCircularSlider::PointsAreEqual(Point a, Point b, int tolerance) const {
    // Tests a square, not a circle: with a tolerance of 6, a point 6 off in both directions still
    // matches.
    return std::abs(a.h - b.h) <= tolerance && std::abs(a.v - b.v) <= tolerance;
}

SInt16 CCircularSlider::AngleIsinQuadrant(int angle) const {
    // The range is not checked: negative angles also give 4, and 360 or more gives 3.
    if (angle < 90) {
        return 4;
    }
    if (angle < 180) {
        return 1;
    }
    return angle < 270 ? 2 : 3;
}

Boolean CCircularSlider::TrackHotSpot(SInt16, Point, SInt16) {
    StColorPenState savedPen;
    const Rect track = TrackRect();
    // Set before the loop so that the redraws during the drag use the tracking look.
    mTracking = true;
    while (StillDown()) {
        FocusDraw();
        Point mouse;
        GetMouse(&mouse);
        const SInt32 value = ValueForPoint(track, mouse);
        if (value != SInt32(mAngle)) {
            // The ring is drawn again over the erased thumb; nothing else is erased.
            const Point old = ThumbCentre(track, mAngle);
            // The same 12-pixel square that DrawThumb fills. If one grows, the other must too, or
            // traces of the old thumb remain. It is worked out before mAngle changes, while the
            // old position is still known.
            const Rect oldThumb{old.v - 6, old.h - 6, old.v + 6, old.h + 6};
            EraseRect(&oldThumb);
            mAngle = float(value);
            DrawNow();
        }
        // Follows the redraw, so anything that reacts to the new value finds the thumb already
        // moved.
        SetValue(SInt32(mAngle));
    }
    // Only asks for a redraw, which comes after mTracking is cleared and so shows the ordinary
    // thumb again.
    Refresh();
    mTracking = false;
    return false;
}
