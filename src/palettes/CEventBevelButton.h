#pragma once
// A bevel button of a palette that needs to know how it was clicked: like the event buttons it
// copies every mouse-down into gLastMouseEvent before it tracks the mouse, so the palette reads
// the modifier keys from there when the message arrives. It keeps the bevel and the sign face of
// the other sign palettes' buttons.

#include "LBevelButton.h"

class CEventBevelButton : public LBevelButton {
public:
    static constexpr ClassIDT class_ID = FourCC("Ebbt");

    explicit CEventBevelButton(const SPaneDescription& description) : LBevelButton(description) {}
    ClassIDT GetClassID() const override { return class_ID; }

    void ClickSelf(const SMouseDownEvent& event) override;
};
