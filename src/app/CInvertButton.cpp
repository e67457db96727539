#include "CInvertButton.h"

#include "UButtonGraphics.h"

void CInvertButton::DrawGraphic(ResIDT id) {
    UButtonGraphics::Draw(*this, GetGraphicsType(), id, UButtonGraphics::ENoGraphic::Invert);
}

void CInvertButton::HotSpotAction(SInt16 hotSpot, Boolean currInside, Boolean prevInside) {
    LButton::HotSpotAction(hotSpot, currInside, prevInside);
    if (prevInside && !currInside) {
        Refresh(); // an icon drawn over the inverted frame leaves the inversion around it
    }
}
