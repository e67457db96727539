#include "CHelpListBox.h"

#include "LCommander.h"

void CHelpListBox::NativeValueChanged(SInt32 row) {
    LCommander* target = LCommander::GetTarget();
    // One message a click, with the list itself as parameter.
    StopBroadcasting();
    SetValue(row);
    StartBroadcasting();
    BroadcastMessage(GetValueMessage(), this);
    if (LCommander::GetTarget() != target) {
        LCommander::SwitchTarget(target);
    }
}
