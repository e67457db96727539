#pragma once
// A row of tabs ("tabs": their titles); the value is the chosen tab, from 1.

#include "LControl.h"

#include <vector>

class LTabsControl : public LControl {
public:
    static constexpr ClassIDT class_ID = FourCC("tabs");

    explicit LTabsControl(const SPaneDescription& description);
    ClassIDT GetClassID() const override { return class_ID; }

protected:
    SInt16 FindHotSpot(Point localPoint) const override;
    Boolean PointInHotSpot(Point localPoint, SInt16 hotSpot) const override;
    void HotSpotResult(SInt16 hotSpot) override { SetValue(hotSpot); }
    EControlPart ThemePart() const override { return EControlPart::Tabs; }
    SControlLook MakeLook() const override;

private:
    Rect LocalTabRect(SInt16 tab) const;
    std::vector<Str255> mTabs;
};
