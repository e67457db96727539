/*
 * Uses one numbering from 1 for tabs, hot spots and values, so that a clicked hot spot can be set
 * as the value directly. Hit testing takes each tab's rectangle from ControlTheme.
 */
#include "LTabsControl.h"

#include <algorithm>

LTabsControl::LTabsControl(const SPaneDescription& d) : LControl(d) {
    mTabs = d.reader.GetStringList("tabs");
    // With no titles the range would run from 1 to 0, and std::clamp requires a low bound no
    // greater than the high one.
    if (mTabs.empty()) {
        d.reader.Fail("field \"tabs\" should list the tab titles");
    }
    mMinValue = 1;
    mMaxValue = SInt32(mTabs.size());
    mValue = std::clamp(d.reader.GetLong("value", 1), mMinValue, mMaxValue);
}

Rect LTabsControl::LocalTabRect(SInt16 tab) const {
    Rect frame;
    CalcLocalFrameRect(frame);
    return ControlTheme::TabRect(frame, tab, SInt32(mTabs.size()));
}

SInt16 LTabsControl::FindHotSpot(Point localPoint) const {
    for (SInt16 tab = 1; tab <= SInt16(mTabs.size()); ++tab) {
        if (PointInHotSpot(localPoint, tab)) {
            return tab;
        }
    }
    return 0;
}

Boolean LTabsControl::PointInHotSpot(Point p, SInt16 hotSpot) const {
    const Rect r = LocalTabRect(hotSpot);
    return p.v >= r.top && p.v < r.bottom && p.h >= r.left && p.h < r.right;
}

SControlLook LTabsControl::MakeLook() const {
    SControlLook look = LControl::MakeLook();
    look.labels = mTabs;
    return look;
}
