#pragma once
// A circular dial: a grey ring with a small thumb on it that the user drags around. The value is
// the thumb's angle in whole degrees, 0 to 359: 0 puts the thumb straight below the centre, 90 to
// the right, 180 straight above, 270 to the left, growing counter-clockwise on the screen. Made in
// code only (MakeSlider); the caller puts it into its window.

#include "LControl.h"

class CCircularSlider : public LControl {
public:
    // The pane user constant of every slider.
    static constexpr SInt32 kUserCon = FourCC("CSld");
    // How far, horizontally and vertically, a click may lie from the thumb's centre.
    static constexpr SInt32 kThumbReach = 6;
    // The thumb runs this far inside the frame.
    static constexpr SInt32 kTrackInset = 4;

    CCircularSlider(const SPaneInfo& info, MessageT valueMessage, SInt32 value, SInt32 min, SInt32 max);

    // A slider with the next pane ID, at (left, top) in no view, message 100, value 0, 0 to 360.
    static CCircularSlider* MakeSlider(SInt16 left, SInt16 top, SInt16 width, SInt16 height);

    // The value for a mouse at local point p of a slider whose thumb runs along the oval of
    // trackRect: the point's angle about the rectangle's centre, turned into the dial's convention.
    static SInt32 ValueForPoint(const Rect& trackRect, Point p);
    // Where the thumb's centre is on the oval of trackRect at angle degrees of the dial.
    static Point ThumbCentre(const Rect& trackRect, float angle);

    float GetAngle() const { return mAngle; }
    Boolean IsTracking() const { return mTracking; }
    // The oval the thumb runs on, in local coordinates.
    Rect TrackRect() const;

    void DrawSelf() override;
    virtual void DrawThumb() const;
    // Whether p lies within 3 pixels of a point of the thumb's path.
    virtual Boolean PointIsInTrack(Point p) const;
    virtual Boolean PointIsInThumb(Point p) const;
    virtual Boolean PointsAreEqual(Point a, Point b, int tolerance) const;
    // The quarter of the dial an angle lies in: 4 below 90, 1 to 179, 2 to 269, 3 above.
    virtual SInt16 AngleIsinQuadrant(int angle) const;

protected:
    SInt16 FindHotSpot(Point localPoint) const override { return PointIsInThumb(localPoint) ? 1 : 0; }
    Boolean PointInHotSpot(Point localPoint, SInt16) const override { return PointIsInThumb(localPoint); }
    // Drags the thumb until the button goes up, setting the value on every pass (it broadcasts
    // when it changes); false, so no release action follows.
    Boolean TrackHotSpot(SInt16 hotSpot, Point localPoint, SInt16 modifiers) override;

private:
    float mAngle = 180;
    Boolean mTracking = false;
};
