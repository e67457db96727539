#pragma once
// A picture button that broadcasts its message with the click that pressed it: the parameter is
// the address of its own copy of the mouse-down. Like the event buttons it also copies every
// mouse-down into gLastMouseEvent, where the palettes read it.

#include "LButton.h"

class CModifierButton : public LButton {
public:
    static constexpr ClassIDT class_ID = FourCC("Mfbn");

    explicit CModifierButton(const SPaneDescription& description);
    ClassIDT GetClassID() const override { return class_ID; }

    void ClickSelf(const SMouseDownEvent& event) override;
    // Broadcasts the value message (none when it is 0) with &mClickEvent, then clears the
    // record's modifier keys so that a later message is not taken for a modified click.
    void BroadcastValueMessage() override;

    const SMouseDownEvent& GetClickEvent() const { return mClickEvent; }

private:
    SMouseDownEvent mClickEvent;
};
