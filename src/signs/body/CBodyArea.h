#pragma once
// Body-area signs: one glyph of the body font (or of the compound-body font) with optional ticks
// at eight places around it. Line ticks are drawn with the pen, picture ticks are small pictures,
// and on the moveable-part glyphs a tick is not drawn at all but picks the glyph that carries it.
//
// The frame is always the glyph plus the white margins plus one pad on every side that carries a
// tick, and the glyph offset is the margins' offset plus the ticks' share (bottom ticks lift the
// glyph, left ticks push it right). Adding a tick, resizing and masking keep all three parts, and
// adding or removing a tick leaves the glyph where it stood on the page.

#include "CNonStretchSymbol.h"

class CBodyArea : public CNonStretchSymbol {
public:
    // Tick positions, one bit each, clockwise from the top.
    enum : UInt8 {
        TopTick = 0x01,
        TopRightTick = 0x02,
        RightTick = 0x04,
        BottomRightTick = 0x08,
        BottomTick = 0x10,
        BottomLeftTick = 0x20,
        LeftTick = 0x40,
        TopLeftTick = 0x80,
    };
    // The positions that count for each side of the frame.
    static constexpr UInt8 kTopSide = TopTick | TopRightTick | TopLeftTick;
    static constexpr UInt8 kRightSide = TopRightTick | RightTick | BottomRightTick;
    static constexpr UInt8 kBottomSide = BottomRightTick | BottomTick | BottomLeftTick;
    static constexpr UInt8 kLeftSide = BottomLeftTick | LeftTick | TopLeftTick;

    // Tick types: none, lines, two picture sets, and the moveable-part glyph choices.
    enum : UInt8 {
        NoTicks = 0,
        LineTicks = 1,
        MoveableLineTicks = 2,
        MoveableDotTicks = 4,
        PictureTicks = 8,
        OpenPictureTicks = 16,
        MoveableRingTicks = 32,
    };

    static constexpr UInt8 kRecordType = 5;
    static constexpr OSType kUserCon = FourCC("Body");

    // An empty sign, to be filled by ConvertSymbolToArea.
    CBodyArea() = default;
    // A new sign from a surfaces- or pins-palette identifier at 15 points (times the
    // magnification), its frame fitted to the glyph; an unknown identifier gives font 0 and
    // character 100.
    explicit CBodyArea(SInt32 id);
    // A compound sign: ch of the compound-body font at 32 points (times the magnification).
    // The second argument is not used.
    CBodyArea(SInt16 ch, UInt8 unused);
    // The surfaces palette's plain compound sign: its identifier and its compound-body character.
    static constexpr SInt32 kPlainCompoundId = 5968;
    static constexpr SInt16 kPlainCompoundChar = 45;
    // From a window description with every field given. With a bottom character the frame holds
    // the three glyphs stacked: as wide as the widest plus 1, as high as the three plus 1.
    CBodyArea(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, SInt16 font, SInt16 size, SInt16 ch,
              SInt16 bottomChar, SInt16 middleChar, UInt8 tickType, UInt8 tickDirection);
    // Reads the glyph part, tick type and tick direction after the type code.
    CBodyArea(CHandleStream& stream, SInt16 version);
    CBodyArea(const CBodyArea& source);

    virtual void SetBottomChar(SInt16 ch) { mBottomChar = ch; }
    virtual SInt16 GetBottomChar() const { return mBottomChar; }
    virtual void SetMiddleChar(SInt16 ch) { mMiddleChar = ch; }
    virtual SInt16 GetMiddleChar() const { return mMiddleChar; }
    virtual void SetTickType(UInt8 type) { mTickType = type; }
    UInt8 GetTickType() const { return mTickType; }
    // For the moveable-part types the bits replace the direction; otherwise bits none of which
    // is set are added, and bits of which any is set are taken away.
    virtual void ToggleTickDirection(UInt8 bits);
    virtual void SetTickDirection(UInt8 bits) { mTickDirection = bits; }
    UInt8 GetTickDirection() const { return mTickDirection; }
    virtual bool IsMoveablePartBodyArea() const;

    // Where a centred tick stands, measured from the rectangle's left (top) edge: the middle of
    // what the side pads leave.
    virtual SInt32 CalcHorizCenterForTick(Rect& rect) const;
    virtual SInt32 CalcVertCenterForTick(Rect& rect) const;
    // The frame's growth for ticks of pad on the sides the direction uses; offset gets the
    // glyph's move within the frame (up for bottom ticks, right for left ticks).
    virtual SDimension16 CalcResizeForTicks(UInt8 pad, Point& offset) const;
    // Pixels a tick of type takes beside the glyph.
    virtual UInt8 CalcPadSize(UInt8 tickType) const;

    // The oval signs 104 and 105 become their boxed forms.
    virtual void AddBox();
    // Adds (or, given again, removes) ticks of type at the bits' places; the glyph keeps its
    // place on the page.
    virtual void AddTick(UInt8 tickType, UInt8 bits);
    // Picks the moveable-part glyph for the lowest tick place.
    virtual void AddMoveableAreaTick();
    virtual void DrawTicks(Rect rect);
    // Makes this empty sign the boxed area form of a joint sign (or of the open oval), in its
    // place, keeping its staff, colour, size and white box; false (nothing changed) for a glyph
    // without an area form.
    virtual bool ConvertSymbolToArea(CNonStretchSymbol* sign);

    void GetFontInfo(SInt32 id, SInt16& font, SInt16& ch) const override;
    using CNonStretchSymbol::GetFontInfo;

    void SetFrameToCharWidth(bool refresh) override;
    void ChangeSize(SInt16 newSize) override;
    void Enlarge(float factor) override;
    void SetMask(SInt16 mask) override;
    void SetMask(SInt16 mask, SInt16 vPad, SInt16 hPad) override;
    void IncreaseMask() override;
    void DecreaseMask() override;

    void SpendTime(const EventRecord& event) override;
    void PrintPanelSelf(const PanelSpec& panel) override;
    void DoQDInstructions(Rect& rect) override;

    CSymbol* Copy(bool keepNumbers) override;
    void WriteInfoToHandle(CHandleStream& stream, Point origin) override;

private:
    // The glyph offset the ticks alone give.
    Point TickOffset() const;
    // The white margins now in force, as the mask's offset: the glyph offset without the ticks'
    // share.
    Point MaskMargin() const;
    // Offset, frame and image := glyph + margin + ticks; the top-left corner stays.
    void Relayout(Point margin, bool refresh);
    // Runs a mask operation of the glyph base on the margins alone.
    template <class Op> void OnMargins(Op op);

    SInt16 mBottomChar = 0;
    SInt16 mMiddleChar = 0;
    UInt8 mTickType = NoTicks;
    UInt8 mTickDirection = 0;
};
