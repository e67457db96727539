#pragma once
// A sign of fixed size drawn as one character of a notation font. The user changes its size in
// steps instead of dragging its frame. Pins, space measures, body signs and others derive from it.
//
// The font is kept as a family number for drawing and as the family's name for files: a family
// that is not installed here resolves to 0, and its name is still written back unchanged.
//
// The frame is always the measured glyph grown by the white margins now in force (see
// SGlyphMask): sizing, scaling and turning the glyph keep the margins, and taking the white space
// off gives back the bare glyph's frame exactly.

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

    // The record type of a plain glyph sign.
    static constexpr UInt8 kRecordType = 25;
    // Ticks between two inversions of a selected sign's frame.
    static constexpr UInt32 kBlinkInterval = 25;

    CNonStretchSymbol();
    CNonStretchSymbol(const SPaneInfo& paneInfo, const SViewInfo& viewInfo);
    // The size is taken as given (not multiplied by the magnification).
    CNonStretchSymbol(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, SInt16 font, SInt16 size,
                      SInt16 ch);
    // A new sign from a palette button's identifier at size points (times the magnification),
    // its frame fitted to the glyph.
    CNonStretchSymbol(SInt16 id, SInt16 size);
    // Reads the glyph part of a record (after its type code); nothing is measured.
    CNonStretchSymbol(CHandleStream& stream, SInt16 version);
    CNonStretchSymbol(const CNonStretchSymbol& source);
    ~CNonStretchSymbol() override = default;

    // No mask, no font, size or character, black, no staff; frame and image scaled by the
    // magnification.
    virtual void Initialize();

    virtual Point GetSymbolOffset() const { return mSymbolOffset; }
    virtual void SetSymbolOffset(Point offset) { mSymbolOffset = offset; }
    virtual SInt16 GetFont() const { return mFont; }
    virtual void SetFont(SInt16 font) { mFont = font; }
    virtual SInt16 GetChar() const { return mChar; }
    virtual void SetChar(SInt16 ch) { mChar = ch; }
    virtual SInt16 GetSize() const { return mSize; }
    virtual void SetSize(SInt16 size) { mSize = size; }
    SInt16 GetMask() const override { return mMask; }
    virtual bool IsResizeable() const { return false; }
    SInt32 GetLineThickness() const override { return 0; }
    void SetLineThickness(SInt32) override {}
    void SetResizeMode(UInt8) override {}

    // The family name written to files for the sign's font.
    Str255 GetFontNameForRecord() const { return GlyphFontNameForRecord(mFont, mFontName.View()); }

    virtual void GetMaskSize(Rect& box) const;
    virtual void GetFontInfo(SInt16 id, SInt16& font, SInt16& ch) const;
    // Answered by the body-area, joint and limb signs from their own tables.
    virtual void GetFontInfo(SInt32 id, SInt16& font, SInt16& ch) const;
    // The measured size of ch in the sign's font and size. A failure of the font system is
    // thrown with its code.
    virtual SDimension16 CalcSymbolSize(SInt16 ch) const;

    // Frame and image := the glyph plus the current margins, top-left corner kept.
    virtual void SetFrameToCharWidth(bool refresh);
    virtual void ChangeSize(SInt16 newSize);
    // Scales the size by factor (truncated), keeping the margins; the score moves the sign.
    void Enlarge(float factor) override;

    // The white box. 1 adds the standard margin, 0 takes the margins off, 2 paints the box
    // without growing the frame; the frame changes only when the box goes on or off.
    void SetMask(SInt16 mask) override;
    virtual void SetMask(SInt16 mask, SInt16 vPad, SInt16 hPad);
    void IncreaseMask() override;
    void DecreaseMask() override;
    // Moves the glyph's origin within the frame: h kept in 0..width, v in -height..0.
    virtual void ChangeSymbolOffsetBy(SInt16 dh, SInt16 dv);

    // The argument is not used. A glyph without a mirror stays; some fonts then beep. The
    // frame is not refitted; the caller redraws.
    void FlipHorizontal(UInt8) override;
    void FlipVertical(UInt8) override;
    // Between a glyph's base and turned forms; the frame is refitted, margins kept.
    void RotateClockwise(bool, bool redraw) override;
    void RotateCounterClockwise(bool, bool) override;
    virtual bool IsRotateable() const;
    virtual void ChangeRepeatDot(unsigned char remove, unsigned char second);

    // Placement: centred in its column unless the Command key is down.
    void PlaceSelf(const SMouseDownEvent& event) override;
    virtual void CenterInColumn();
    virtual void CalcSquareOffset(SInt16& dh, SInt16& dv) const;
    virtual void CalcSquareOffset200(SInt16& dh, SInt16& dv) const;

    // Signs waiting to be placed take the clicks: no glyph sign answers while any waits.
    Boolean IsHitBy(SInt32 h, SInt32 v) override;
    // A selected glyph sign blinks its frame instead of marching ants.
    void SpendTime(const EventRecord& event) override;
    void DrawSelf() override;
    void DoQDInstructions(Rect& frame) override;

    CSymbol* Copy(bool keepNumbers) override;
    // The whole record: tag line, type code, the glyph part, end of record.
    void WriteInfoToHandle(CHandleStream& stream, Point origin) override;
    // The glyph part: the symbol part and the glyph fields.
    virtual void WriteDerivedInfoToHandle(CHandleStream& stream, Point origin);

protected:
    // Fields of the glyph part after the symbol part.
    void WriteGlyphFields(CHandleStream& stream) const;
    void ReadGlyphFields(CHandleStream& stream, SInt16 version);

    SGlyphMask CurrentMask() const { return SGlyphMask{mMask, GetSymbolOffset()}; }
    // Takes the outcome of a mask operation: the new state, and the frame grown or shrunk with
    // the glyph kept in place on the page.
    void ApplyMask(const SGlyphMask& mask, SGlyphMask::SPadChange change);
    // Fits frame and image to the glyph plus the margins without redrawing.
    void FitFrameToGlyph(bool refresh);

    Point mSymbolOffset{0, 0};
    SInt16 mMask = 0;
    SInt16 mFont = 0;
    SInt16 mSize = 0;
    SInt16 mChar = 0;
    SFamilyName mFontName; // the family name given by the palette or read from a file
};
