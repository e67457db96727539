/*
 * Adds a default flag to the look that the base control makes, and refreshes when the flag is set.
 */
#include "LPushButton.h"

LPushButton::LPushButton(const SPaneDescription& description) : LControl(description) {}

void LPushButton::SetDefaultButton(Boolean isDefault) {
    mIsDefault = isDefault;
    Refresh();
}

SControlLook LPushButton::MakeLook() const {
    SControlLook look = LControl::MakeLook();
    look.isDefault = mIsDefault;
    return look;
}
