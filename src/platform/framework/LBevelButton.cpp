#include "LBevelButton.h"

#include "LRadioGroupView.h"

LBevelButton::LBevelButton(const SPaneDescription& d) : LControl(d) {
    const std::string behavior = d.reader.GetText("behavior", "push");
    if (behavior == "push") {
        mBehavior = EBehavior::Push;
    } else if (behavior == "toggle") {
        mBehavior = EBehavior::Toggle;
    } else if (behavior == "sticky") {
        mBehavior = EBehavior::Sticky;
    } else {
        d.reader.Fail("field \"behavior\" should be \"push\", \"toggle\" or \"sticky\"");
    }
    BecomeOnOff(d.reader);
}

void LBevelButton::SetValue(SInt32 value) {
    const SInt32 old = mValue;
    LControl::SetValue(value);
    if (mBehavior == EBehavior::Sticky && old == 0 && mValue != 0) {
        LRadioGroupView::ControlTurnedOn(this);
    }
}

void LBevelButton::HotSpotResult(SInt16) {
    switch (mBehavior) {
    case EBehavior::Push:
        BroadcastValueMessage();
        break;
    case EBehavior::Toggle:
        SetValue(mValue != 0 ? 0 : 1);
        break;
    case EBehavior::Sticky:
        SetValue(1);
        break;
    }
}
