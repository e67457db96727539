#pragma once
// A palette button showing one character of a font, normally one notation glyph, centred in its
// frame by the glyph's own ink height rather than the font's line height. Every click counts: it
// broadcasts the value message wherever the mouse is released, and copies the mouse-down into
// gLastMouseEvent first, so the palette can read the modifier keys.
//
// Description fields: those of a text button, then "charCode" (its low byte is the character
// shown; the title is replaced by it) and "selectedStyle" (default bold), turned over against the
// text style's face while the value is not 0.

#include "LTextButton.h"

class CCharButton : public LTextButton {
public:
    static constexpr ClassIDT class_ID = FourCC("Chbn");

    explicit CCharButton(const SPaneDescription& description);
    ClassIDT GetClassID() const override { return class_ID; }

    SInt32 GetCharCode() const { return mCharCode; }

    void ClickSelf(const SMouseDownEvent& event) override;
    void DrawSelf() override;
    // Draws the title in the current text style: just -1 flush right, 1 centred, else flush left;
    // truncated at its end to the frame's width when asked; the first character's ink box centred
    // vertically in the frame.
    virtual void DoQDInstructions(SInt16 just, Boolean truncate, Boolean preferOutline);

    // The baseline below the frame's top that centres a glyph of the given ink height; an odd
    // pixel falls below the glyph, also when the glyph is taller than the frame.
    static SInt32 BaselineOffset(SInt32 frameHeight, SInt32 glyphHeight);
    // Where text of textWidth starts in a frame of frameWidth from frameLeft.
    static SInt32 JustifiedStart(SInt32 frameLeft, SInt32 frameWidth, SInt32 textWidth, SInt16 just);

protected:
    // The framework's tracking, which starts inside, then true: a release anywhere broadcasts.
    Boolean TrackHotSpot(SInt16 hotSpot, Point localPoint, SInt16 modifiers) override;
    // Entering or leaving inverts the frame and marks the button for redrawing.
    void HotSpotAction(SInt16 hotSpot, Boolean currInside, Boolean prevInside) override;
    // Broadcasts, then inverts the frame once more.
    void HotSpotResult(SInt16 hotSpot) override;

private:
    SInt32 mCharCode;
    Style mSelectedStyle;
};
