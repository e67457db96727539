/*
 * Stores the mouse-down before the base class handles it, and adds a repaint when the mouse leaves
 * the pressed button.
 */
#include "CEventButton.h"

#include "UButtonGraphics.h"
#include "globals.h"

void CEventButton::ClickSelf(const SMouseDownEvent& event) {
    gLastMouseEvent = event;
    LButton::ClickSelf(event);
}

void CEventButton::DrawGraphic(ResIDT id) {
    UButtonGraphics::Draw(*this, GetGraphicsType(), id, UButtonGraphics::ENoGraphic::Invert);
}

void CEventButton::HotSpotAction(SInt16 hotSpot, Boolean currInside, Boolean prevInside) {
    LButton::HotSpotAction(hotSpot, currInside, prevInside);
    // Entering or staying inside needs no repaint.
    if (prevInside && !currInside) {
        Refresh();
    }
}
