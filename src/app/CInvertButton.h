#pragma once
// A picture button whose missing graphic (32767) inverts its frame: with no pushed graphic it
// shows its normal graphic inverted while pressed.

#include "LButton.h"

class CInvertButton : public LButton {
public:
    static constexpr ClassIDT class_ID = FourCC("Ibtn");

    explicit CInvertButton(const SPaneDescription& description) : LButton(description) {}
    ClassIDT GetClassID() const override { return class_ID; }

protected:
    void DrawGraphic(ResIDT id) override;
    void HotSpotAction(SInt16 hotSpot, Boolean currInside, Boolean prevInside) override;
};
