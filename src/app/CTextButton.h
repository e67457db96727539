#pragma once
// A text that acts as a push button: a click released inside broadcasts the value message and
// leaves the value as it is. While the mouse presses it, its frame is inverted; the tracking ends
// with the frame as it was. While its value is on, its title is drawn with the selected style
// turned over against the text style's face.

#include "LTextButton.h"

class CTextButton : public LTextButton {
public:
    static constexpr ClassIDT class_ID = FourCC("Txbt");

    explicit CTextButton(const SPaneDescription& description) : LTextButton(description) {}
    ClassIDT GetClassID() const override { return class_ID; }

    void DrawSelf() override;

protected:
    void HotSpotAction(SInt16 hotSpot, Boolean currInside, Boolean prevInside) override;
    void HotSpotResult(SInt16) override { BroadcastValueMessage(); }
};
