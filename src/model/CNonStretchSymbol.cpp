/*
 * Turns a palette identifier into a font and character through UGlyphTables, then answers
 * questions about the sign from that pair. Flips and repeat dots replace only the character; font
 * and size stay. Records carry the font by name, and reading one derives the number from it again.
 */
#include "CNonStretchSymbol.h"

#include "SysBeep.h"
#include "UFonts.h"
#include "globals.h"

CNonStretchSymbol::CNonStretchSymbol(SInt16 id, SInt16 size) {
    // The SInt16 argument picks the table lookup, not the empty SInt32 overload. During
    // construction a derived class's override is not reached, so such a class must set its own
    // glyph afterwards.
    GetFontInfo(id, mFont, mChar);
    ETanzoFamily family{};
    SInt16 ch = 0;
    // For an identifier the palette lookup does not know, the font name stays empty.
    if (UGlyphTables::GetPaletteGlyph(id, family, ch)) {
        mFontName.Assign(UGlyphTables::FamilyName(family));
    }
    // A size of 24 at magnification 2 is stored as 48; a fraction is cut off.
    mSize = static_cast<SInt16>(size * gMagFactor);
}

void CNonStretchSymbol::GetMaskSize(Rect& box) const {
    UGlyphTables::GetMaskSize(mFont, mChar, box);
}

void CNonStretchSymbol::GetFontInfo(SInt16 id, SInt16& font, SInt16& ch) const {
    UGlyphTables::GetFontInfo(id, font, ch);
}

// Leaves both outputs untouched, so a caller must set them beforehand.
void CNonStretchSymbol::GetFontInfo(SInt32, SInt16&, SInt16&) const {}

SDimension16 CNonStretchSymbol::CalcSymbolSize(SInt16 ch) const {
    return CalcGlyphSize(GetFont(), GetSize(), ch);
}

namespace {
// The returned character is stored whether or not the change beeps.
SInt16 ApplyChange(SGlyphChange change) {
    if (change.beep) {
        SysBeep(1);
    }
    return change.ch;
}
} // namespace

void CNonStretchSymbol::FlipHorizontal(unsigned char) {
    mChar = ApplyChange(UGlyphTables::FlipHorizontal(mFont, mChar));
}

void CNonStretchSymbol::FlipVertical(unsigned char) {
    mChar = ApplyChange(UGlyphTables::FlipVertical(mFont, mChar));
}

void CNonStretchSymbol::ChangeRepeatDot(unsigned char remove, unsigned char second) {
    mChar = ApplyChange(UGlyphTables::ChangeRepeatDot(mFont, mChar, remove != 0, second != 0));
}

bool CNonStretchSymbol::IsRotateable() const {
    return UGlyphTables::IsRotateable(mFont, mChar);
}

void CNonStretchSymbol::CalcSquareOffset(SInt16& dh, SInt16& dv) const {
    // Only a magnification of exactly 2 uses the second table; every other value takes the first.
    if (gMagFactor == 2.0f) {
        CalcSquareOffset200(dh, dv);
    } else {
        UGlyphTables::CalcSquareOffset(mFont, mChar, dh, dv);
    }
}

void CNonStretchSymbol::CalcSquareOffset200(SInt16& dh, SInt16& dv) const {
    UGlyphTables::CalcSquareOffset200(mFont, mChar, dh, dv);
}

void CNonStretchSymbol::WriteGlyphFields(CHandleStream& stream) const {
    WriteGlyphPart(stream, {mSymbolOffset, mMask, GetFontNameForRecord(), mSize, mChar});
}

void CNonStretchSymbol::ReadGlyphFields(CHandleStream& stream, SInt16 version) {
    const SGlyphPart part = ReadGlyphPart(stream, version);
    mSymbolOffset = part.symbolOffset;
    mMask = part.mask;
    mFontName = part.fontName;
    mFont = UFonts::GetFontNumberFromName(mFontName.data);
    mSize = part.size;
    mChar = part.ch;
}
