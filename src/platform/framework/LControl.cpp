/*
 * Keeps a value inside a range and turns clicks into results. ClickSelf finds the hot spot and
 * TrackHotSpot follows the mouse, reporting each crossing of the edge to HotSpotAction; a release
 * inside ends in HotSpotResult, which subclasses fill in. Tracking shares mPushedHotSpot with
 * MakeLook, so the theme draws the pressed state.
 */
#include "LControl.h"

#include "LWindow.h"
#include "MouseTracking.h"
#include "StFocusRedirect.h"

#include <algorithm>

// The maximum is raised to the minimum before clamping, since std::clamp needs an ordered range:
// value 9, min 5, max 3 gives 5 in the range 5 to 5.
LControl::LControl(const SPaneInfo& info, MessageT valueMessage, SInt32 value, SInt32 min, SInt32 max)
    : LPane(info), mValue(std::clamp(value, min, std::max(min, max))), mMinValue(min),
      mMaxValue(std::max(min, max)), mValueMessage(valueMessage) {}

LControl::LControl(const SPaneDescription& d)
    : LControl(ReadPaneInfo(d), d.reader.GetLong("message", 0), d.reader.GetLong("value", 0),
               d.reader.GetLong("min", 0), d.reader.GetLong("max", 0)) {
    // Reads the field again because mMaxValue has already been raised to the minimum. A min of 10
    // with no max is accepted and gives 10 to 10.
    if (d.reader.Has("max") && d.reader.GetLong("max") < mMinValue) {
        d.reader.Fail("field \"max\" is below \"min\"");
    }
    mTitle = d.reader.GetString("title", Str255());
    // A control whose title says what it does is named by its title.
    mToolTip = d.reader.GetText("toolTip", d.reader.GetText("title", ""));
}

void LControl::BecomeOnOff(const ResourceReader& reader) {
    mMaxValue = 1;
    // Read again because the constructor clamped it: value 1 with no max had become 0. Nothing is
    // broadcast.
    mValue = reader.GetLong("value", 0) != 0 ? 1 : 0;
}

void LControl::SetValue(SInt32 value) {
    value = std::clamp(value, mMinValue, mMaxValue);
    // Compared after clamping: at a maximum of 10, setting 15 neither redraws nor broadcasts.
    if (value == mValue) {
        return;
    }
    mValue = value;
    Refresh();
    BroadcastValueMessage();
}

void LControl::SetMinValue(SInt32 min) {
    // Stored first because SetValue clamps to it. Raising the minimum to 12 on a range of 0 to 10
    // with value 4 gives 12 to 12 and broadcasts 12.
    mMinValue = min;
    mMaxValue = std::max(mMaxValue, min);
    if (mValue < min) {
        SetValue(min);
    }
    Refresh();
}

void LControl::SetMaxValue(SInt32 max) {
    mMaxValue = std::max(max, mMinValue);
    if (mValue > mMaxValue) {
        SetValue(mMaxValue);
    }
    Refresh();
}

void LControl::SetDescriptor(const Str255& descriptor) {
    mTitle = descriptor;
    Refresh();
}

void LControl::BroadcastValueMessage() {
    if (mValueMessage != 0) {
        // Listeners get a pointer to this copy, not to the member.
        SInt32 value = mValue;
        BroadcastMessage(mValueMessage, &value);
    }
}

void LControl::SimulateHotSpotClick(SInt16 hotSpot) {
    if (IsEnabled()) {
        HotSpotResult(hotSpot);
    }
}

SInt16 LControl::FindHotSpot(Point) const {
    return 1;
}

Boolean LControl::PointInHotSpot(Point localPoint, SInt16) const {
    Rect frame;
    CalcLocalFrameRect(frame);
    return localPoint.v >= frame.top && localPoint.v < frame.bottom && localPoint.h >= frame.left &&
           localPoint.h < frame.right;
}

void LControl::ClickSelf(const SMouseDownEvent& event) {
    if (!IsEnabled()) {
        return;
    }
    const SInt16 hotSpot = FindHotSpot(event.whereLocal);
    if (hotSpot > 0 && TrackHotSpot(hotSpot, event.whereLocal, SInt16(event.macEvent.modifiers))) {
        HotSpotResult(hotSpot);
    }
}

Boolean LControl::TrackHotSpot(SInt16 hotSpot, Point localPoint, SInt16) {
    Boolean inside = PointInHotSpot(localPoint, hotSpot);
    HotSpotAction(hotSpot, inside, false);
    while (StillDown()) {
        Point mouse;
        // GetMouse answers in the current port's local coordinates, so the focus is set again
        // before each reading.
        FocusDraw();
        GetMouse(&mouse);
        const Boolean now = PointInHotSpot(mouse, hotSpot);
        if (now != inside) {
            HotSpotAction(hotSpot, now, inside);
            inside = now;
        }
    }
    // The pressed look is taken back before the caller acts on the click.
    if (inside) {
        HotSpotAction(hotSpot, false, true);
    }
    return inside;
}

void LControl::HotSpotAction(SInt16 hotSpot, Boolean currInside, Boolean prevInside) {
    if (currInside != prevInside) {
        mPushedHotSpot = currInside ? hotSpot : 0;
        DrawNow();
    }
}

void LControl::DrawNow() {
    if (!FocusExposed()) {
        return;
    }
    // The window draws the control's place as an update would: the control alone drawn over what
    // is there would cover the panes that lie over it (the panels on a tabs control's body) until
    // the next update, and darken its own soft edges each time.
    LWindow* window =
        StFocusRedirect::Of(*this) == nullptr ? LWindow::FetchWindowObject(GetMacPort()) : nullptr;
    // Without a window to draw through, or with drawing redirected, the control draws itself
    // alone.
    if (window == nullptr) {
        DrawSelf();
        return;
    }
    Rect revealed;
    GetRevealedRect(revealed);
    window->DrawPortRectNow(revealed);
    FocusDraw(); // the caller may go on drawing the control
}

SControlLook LControl::MakeLook() const {
    SControlLook look;
    look.part = ThemePart();
    CalcPortFrameRect(look.portFrame);
    GetRevealedRect(look.portClip);
    look.title = mTitle;
    look.value = mValue;
    look.min = mMinValue;
    look.max = mMaxValue;
    look.enabled = IsEnabled();
    look.active = IsActive();
    look.pressed = mPushedHotSpot != 0;
    return look;
}

void LControl::DrawSelf() {
    if (GrafPtr port = GetMacPort()) {
        ControlTheme::Current().Draw(*port, MakeLook());
    }
}
