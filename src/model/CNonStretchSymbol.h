#pragma once
// A sign of fixed size drawn as one character of a notation font. The user changes its size in
// steps instead of dragging its frame. Pins, space measures, body signs and others derive from it.
//
// The font is kept as a family number for drawing and as the family's name for files: a family
// that is not installed here resolves to 0, and its name is still written back unchanged.

#include "CSymbol.h"
#include "GlyphSignParts.h"
#include "UGlyphTables.h"

class CNonStretchSymbol : public CSymbol {
public:
    // Palette identifiers that the old-file import names.
    static constexpr SInt16 SmUnfolding = 1;
    static constexpr SInt16 SmSpaceHold = 2;
    static constexpr SInt16 SmBlackDiamond = 3;
    static constexpr SInt16 SmOutwardSuccession = 4;
    static constexpr SInt16 SmInwardSuccession = 5;
    static constexpr SInt16 Unfolding = 6;
    static constexpr SInt16 LCaret = 70;
    static constexpr SInt16 RCaret = 71;
    static constexpr SInt16 ThreeSqBowDown = 168;
    static constexpr SInt16 ThreeSqBowUp = 169;
    static constexpr SInt16 LgLCaret = 172;
    static constexpr SInt16 LgRCaret = 173;

    CNonStretchSymbol() = default;
    // A new sign from a palette button's identifier at size points (times the magnification).
    CNonStretchSymbol(SInt16 id, SInt16 size);
    ~CNonStretchSymbol() override = default;

    virtual Point GetSymbolOffset() const { return mSymbolOffset; }
    virtual void SetSymbolOffset(Point offset) { mSymbolOffset = offset; }
    virtual SInt16 GetFont() const { return mFont; }
    virtual void SetFont(SInt16 font) { mFont = font; }
    virtual SInt16 GetChar() const { return mChar; }
    virtual void SetChar(SInt16 ch) { mChar = ch; }
    virtual SInt16 GetSize() const { return mSize; }
    virtual void SetSize(SInt16 size) { mSize = size; }
    virtual SInt16 GetMask() const { return mMask; }
    virtual bool IsResizeable() const { return false; }
    virtual SInt32 GetLineThickness() const { return 0; }
    virtual void SetLineThickness(SInt32) {}
    virtual void SetResizeMode(unsigned char) {}

    // The family name written to files for the sign's font.
    Str255 GetFontNameForRecord() const { return GlyphFontNameForRecord(mFont, mFontName); }

    virtual void GetMaskSize(Rect& box) const;
    virtual void GetFontInfo(SInt16 id, SInt16& font, SInt16& ch) const;
    // Answered by the body-area, joint and limb signs from their own tables.
    virtual void GetFontInfo(SInt32 id, SInt16& font, SInt16& ch) const;
    // The measured size of ch in the sign's font and size.
    virtual SDimension16 CalcSymbolSize(SInt16 ch) const;

    // The argument is not used. A glyph without a mirror stays; some fonts then beep.
    virtual void FlipHorizontal(unsigned char);
    virtual void FlipVertical(unsigned char);
    virtual void ChangeRepeatDot(unsigned char remove, unsigned char second);
    virtual bool IsRotateable() const;
    virtual void CalcSquareOffset(SInt16& dh, SInt16& dv) const;
    virtual void CalcSquareOffset200(SInt16& dh, SInt16& dv) const;

    // Fields 2 to 7 of the record: everything after the symbol part.
    void WriteGlyphFields(CHandleStream& stream) const;
    void ReadGlyphFields(CHandleStream& stream, SInt16 version);

protected:
    Point mSymbolOffset{0, 0};
    SInt16 mMask = 0;
    SInt16 mFont = 0;
    SInt16 mSize = 0;
    SInt16 mChar = 0;
    Str255 mFontName; // the family name given by the palette or read from a file
};
