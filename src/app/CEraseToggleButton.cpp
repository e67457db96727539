/*
 * Passes a changed value to the base class first, so the immediate DrawNow paints the new state.
 */
#include "CEraseToggleButton.h"

#include "UButtonGraphics.h"

void CEraseToggleButton::SetValue(SInt32 value) {
    if (value == GetValue()) {
        return;
    }
    LToggleButton::SetValue(value);
    DrawNow();
}

void CEraseToggleButton::DrawGraphic(ResIDT id) {
    UButtonGraphics::Draw(*this, GetGraphicsType(), id, UButtonGraphics::ENoGraphic::GreyFrame);
}
