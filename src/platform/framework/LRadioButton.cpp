/*
 * Reports to the radio group view only when the value goes from zero to nonzero; setting 1 again
 * reports nothing.
 */
#include "LRadioButton.h"

#include "LRadioGroupView.h"

LRadioButton::LRadioButton(const SPaneDescription& description) : LControl(description) {
    BecomeOnOff(description.reader);
}

void LRadioButton::SetValue(SInt32 value) {
    const SInt32 old = mValue;
    LControl::SetValue(value);
    if (old == 0 && mValue != 0) {
        LRadioGroupView::ControlTurnedOn(this);
    }
}
