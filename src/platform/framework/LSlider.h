#pragma once
// A horizontal slider: pressing and dragging moves the thumb; the value follows the mouse and is
// broadcast at each change.

#include "LControl.h"

class LSlider : public LControl {
public:
    static constexpr ClassIDT class_ID = FourCC("slid");

    explicit LSlider(const SPaneDescription& description) : LControl(description) {}
    ClassIDT GetClassID() const override { return class_ID; }

protected:
    Boolean TrackHotSpot(SInt16 hotSpot, Point localPoint, SInt16 modifiers) override;
    EControlPart ThemePart() const override { return EControlPart::Slider; }

private:
    void FollowMouse(Point localPoint);
};
