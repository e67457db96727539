/*
 * Sets up an on/off control whose clicks flip its value.
 */
#include "LCheckBox.h"

LCheckBox::LCheckBox(const SPaneDescription& description) : LControl(description) {
    BecomeOnOff(description.reader);
}
