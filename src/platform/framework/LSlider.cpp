/*
 * Drags the thumb by turning each mouse position into a value until the button is released.
 */
#include "LSlider.h"

#include "MouseTracking.h"

void LSlider::FollowMouse(Point localPoint) {
    Rect frame;
    CalcLocalFrameRect(frame);
    SetValue(ControlTheme::SliderValue(frame, localPoint.h, mMinValue, mMaxValue));
    DrawNow();
}

Boolean LSlider::TrackHotSpot(SInt16, Point localPoint, SInt16) {
    FollowMouse(localPoint);
    while (StillDown()) {
        Point mouse;
        // GetMouse answers in the current port's coordinates, so focusing comes first.
        FocusDraw();
        GetMouse(&mouse);
        FollowMouse(mouse);
    }
    return false; // the value already changed on the way
}
