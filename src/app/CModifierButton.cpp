#include "CModifierButton.h"

#include "globals.h"

CModifierButton::CModifierButton(const SPaneDescription& description) : LButton(description) {
    mClickEvent.macEvent.modifiers = 0;
}

void CModifierButton::ClickSelf(const SMouseDownEvent& event) {
    gLastMouseEvent = event;
    // The listener reads the click from the broadcast parameter, so the record must hold it.
    mClickEvent = event;
    LButton::ClickSelf(event);
}

void CModifierButton::BroadcastValueMessage() {
    if (GetValueMessage() == 0) {
        return;
    }
    BroadcastMessage(GetValueMessage(), &mClickEvent);
    mClickEvent.macEvent.modifiers = 0;
}
