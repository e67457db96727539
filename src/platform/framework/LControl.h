#pragma once
// A pane with a value between a minimum and a maximum that broadcasts its value message, with a
// pointer to the new value (a SInt32), whenever the value changes. Clicks are tracked over hot
// spots: the control shows itself pressed while the mouse is inside, and acts (HotSpotResult)
// when the button goes up inside.
//
// Description fields: "message", "value", "min", "max", "title", "toolTip" (what the control is
// called when the pointer rests on it, the title when not given: a button with a picture or a
// sign for a face says so in words).

#include "ControlTheme.h"
#include "LBroadcaster.h"
#include "LPane.h"
#include "PaneDescription.h"

#include <string>
#include <utility>

class LControl : public LPane, public LBroadcaster {
public:
    static constexpr ClassIDT class_ID = FourCC("cntl");

    LControl(const SPaneInfo& info, MessageT valueMessage, SInt32 value, SInt32 min, SInt32 max);
    explicit LControl(const SPaneDescription& description);

    ClassIDT GetClassID() const override { return class_ID; }

    SInt32 GetValue() const { return mValue; }
    // Kept within min and max; a change redraws and broadcasts.
    virtual void SetValue(SInt32 value);
    SInt32 GetMinValue() const { return mMinValue; }
    SInt32 GetMaxValue() const { return mMaxValue; }
    virtual void SetMinValue(SInt32 min);
    virtual void SetMaxValue(SInt32 max);
    MessageT GetValueMessage() const { return mValueMessage; }
    void SetValueMessage(MessageT message) { mValueMessage = message; }
    virtual void GetDescriptor(Str255& outDescriptor) const { outDescriptor = mTitle; }
    // UTF-8; empty for none.
    const std::string& GetToolTip() const { return mToolTip; }
    void SetToolTip(std::string tip) { mToolTip = std::move(tip); }
    virtual void SetDescriptor(const Str255& descriptor);
    virtual void BroadcastValueMessage();

    // Acts as a click in the hot spot would (keyboard equivalents, scripted answers).
    virtual void SimulateHotSpotClick(SInt16 hotSpot = 1);

    void ClickSelf(const SMouseDownEvent& event) override;
    void DrawSelf() override;

protected:
    // The hot spot under a local point; 0 for none.
    virtual SInt16 FindHotSpot(Point localPoint) const;
    virtual Boolean PointInHotSpot(Point localPoint, SInt16 hotSpot) const;
    // Follows the mouse until the button goes up; true when it went up inside.
    virtual Boolean TrackHotSpot(SInt16 hotSpot, Point localPoint, SInt16 modifiers);
    virtual void HotSpotAction(SInt16 hotSpot, Boolean currInside, Boolean prevInside);
    virtual void HotSpotResult(SInt16 /*hotSpot*/) {}
    // The look handed to the theme; ThemePart says which part draws it.
    virtual EControlPart ThemePart() const { return EControlPart::PushButton; }
    virtual SControlLook MakeLook() const;
    // Makes the control an on/off one: max 1, value 0 or 1 from the description.
    void BecomeOnOff(const ResourceReader& reader);
    // Draws the control at once (outside updates), as tracking feedback does, together with
    // what lies under and over it, as an update would.
    void DrawNow();

    SInt32 mValue = 0;
    SInt32 mMinValue = 0;
    SInt32 mMaxValue = 0;
    MessageT mValueMessage = 0;
    Str255 mTitle;
    std::string mToolTip;
    SInt16 mPushedHotSpot = 0;
};
