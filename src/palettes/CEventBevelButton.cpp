/*
 * Records the mouse-down globally, then lets the bevel button handle it.
 */
#include "CEventBevelButton.h"

#include "globals.h"

void CEventBevelButton::ClickSelf(const SMouseDownEvent& event) {
    gLastMouseEvent = event;
    LBevelButton::ClickSelf(event);
}
