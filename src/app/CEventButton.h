#pragma once
// A palette's picture button that tells its listener how it was clicked: every mouse-down on it
// is copied into gLastMouseEvent before the button tracks the mouse, so the palette reads the
// modifier keys and the click point from there when the message arrives.

#include "LButton.h"

class CEventButton : public LButton {
public:
    static constexpr ClassIDT class_ID = FourCC("Evbn");

    explicit CEventButton(const SPaneDescription& description) : LButton(description) {}
    ClassIDT GetClassID() const override { return class_ID; }

    void ClickSelf(const SMouseDownEvent& event) override;

protected:
    // 32767 (no graphic) inverts the frame, which shows the normal graphic inverted while the
    // button is pressed; other graphics as UButtonGraphics draws them.
    void DrawGraphic(ResIDT id) override;
    // Leaving the pressed state repaints the whole frame at the next update, since an icon drawn
    // over the inverted frame would leave the inversion around it.
    void HotSpotAction(SInt16 hotSpot, Boolean currInside, Boolean prevInside) override;
};
