/*
 * Holds the caption's look in one record, mTraits, and draws from it. Each setter changes the
 * record and calls Refresh, so nothing is painted until the next update runs DrawSelf. The
 * attribute calls go through SetStyle, and loading by resource ID goes through the record overload
 * of SetTextTraits.
 */
#include "CDynamicCaption.h"

#include "QuickDraw.h"
#include "ResourceTypes.h"
#include "StClipRgnState.h"
#include "UDrawingUtils.h"
#include "UFonts.h"
#include "UTextTraits.h"

#include <algorithm>

void CDynamicCaption::SetTextTraits(ResIDT id) {
    TextTraitsRecord traits = UTextTraits::LoadTextTraits(id);
    // A style resource may name its family only; drawing needs the number it has here.
    traits.fontNumber = UTextTraits::FontNumber(traits);
    SetTextTraits(traits);
}

void CDynamicCaption::SetTextTraits(const TextTraitsRecord& traits) {
    mTraits = traits;
    Refresh();
}

void CDynamicCaption::SetFont(SInt16 fontNumber) {
    mTraits.fontNumber = fontNumber;
    Refresh();
}

void CDynamicCaption::SetFont(const unsigned char* fontName) {
    const size_t length = fontName != nullptr ? fontName[0] : 0;
    mTraits.fontName.Assign(std::string_view(reinterpret_cast<const char*>(fontName) + 1, length));
    mTraits.fontNumber = UFonts::GetFontNumberFromName(mTraits.fontName.data);
    Refresh();
}

void CDynamicCaption::GetFont(unsigned char* outName) const {
    // Copies the length byte and the text after it, so the caller's buffer needs up to 256 bytes.
    std::copy(mTraits.fontName.data, mTraits.fontName.data + mTraits.fontName.data[0] + 1, outName);
}

void CDynamicCaption::SetSize(SInt16 size) {
    mTraits.size = size;
    Refresh();
}

void CDynamicCaption::SetStyle(Style face) {
    mTraits.style = face;
    Refresh();
}

void CDynamicCaption::AddStyleAttribute(Style attributes) {
    SetStyle(Style(mTraits.style | attributes));
}

void CDynamicCaption::RemoveStyleAttribute(Style attributes) {
    SetStyle(Style(mTraits.style & ~attributes));
}

void CDynamicCaption::ToggleStyleAttribute(Style attributes) {
    // With bold (1) set and bold plus italic (3) passed, 1 & 3 is not zero, so both are cleared
    // and the style becomes 0.
    if ((mTraits.style & attributes) != 0) {
        RemoveStyleAttribute(attributes);
    } else {
        AddStyleAttribute(attributes);
    }
}

void CDynamicCaption::SetJustification(SInt16 justification) {
    mTraits.justification = justification;
    Refresh();
}

void CDynamicCaption::DrawSelf() {
    Rect frame;
    CalcLocalFrameRect(frame);
    StClipRgnState savedClip;
    RgnHandle clip = NewRgn();
    RgnHandle frameRgn = NewRgn();
    GetClip(clip);
    RectRgn(frameRgn, &frame);
    // Narrows the clip already in force instead of replacing it, so text stays inside both the
    // frame and the area allowed before. SetClip copies the region, which is why both can be
    // disposed before drawing.
    SectRgn(clip, frameRgn, clip);
    SetClip(clip);
    DisposeRgn(frameRgn);
    DisposeRgn(clip);
    // The record's own number: a font set by number keeps the old name, which must not win.
    TextFont(mTraits.fontNumber);
    TextFace(Style(mTraits.style));
    TextSize(mTraits.size);
    TextMode(mTraits.mode);
    RGBForeColor(&mTraits.color);
    ApplyForeAndBackColors();
    // Set again so that the record's colour wins over any ApplyForeAndBackColors has set.
    RGBForeColor(&mTraits.color);
    Str255 text;
    GetDescriptor(text);
    UDrawingUtils::DrawWithJustification(text.View(), frame, mTraits.justification);
    ForeColor(blackColor);
}
