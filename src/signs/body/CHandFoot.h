#pragma once
// Hand and foot signs: a left or right hand or foot drawn with the pen from a mask of marked
// knuckles, five fingers or toes of four joints each, and an optional surface tick (pad, nail,
// thumb side, little-finger side) drawn in two narrow zones beside the figure. No glyph is used.

#include "CNonStretchSymbol.h"

class CHandFoot : public CNonStretchSymbol {
public:
    enum : UInt8 {
        NoTick = 0,
        PadTick = 1,
        NailTick = 2,
        ThumbTick = 4,
        LittleFingerTick = 8,
    };
    enum : UInt8 {
        LeftHandType = 1,
        RightHandType = 2,
        LeftFootType = 3,
        RightFootType = 4,
    };
    // Knuckle bits: bit 4 x finger + joint; finger 0 is the thumb or big toe, joint 0 the base
    // knuckle and joint 3 the tip.
    enum : SInt32 {
        thumbBaseKnuckle = 0x1,
        thumbMiddleKnuckle = 0x2,
        thumbLastKnuckle = 0x4,
        thumbTip = 0x8,
        indexBaseKnuckle = 0x10,
        indexMiddleKnuckle = 0x20,
        indexLastKnuckle = 0x40,
        indexTip = 0x80,
        middleBaseKnuckle = 0x100,
        middleMiddleKnuckle = 0x200,
        middleLastKnuckle = 0x400,
        middleTip = 0x800,
        ringBaseKnuckle = 0x1000,
        ringMiddleKnuckle = 0x2000,
        ringLastKnuckle = 0x4000,
        ringTip = 0x8000,
        littleBaseKnuckle = 0x10000,
        littleMiddleKnuckle = 0x20000,
        littleLastKnuckle = 0x40000,
        littleTip = 0x80000,
    };
    static constexpr SInt32 kAllTips = 0x88888;
    static constexpr SInt32 kAllKnuckles = 0xFFFFF;

    static constexpr UInt8 kRecordType = 8;
    static constexpr OSType kUserCon = FourCC("Hdft");

    // A new sign for the hand/foot palette, sized by type and mask at the current magnification,
    // with a pen as thick as the magnification (at least 1). A type outside 1..4 is taken as the
    // nearest one.
    static CHandFoot* MakeHandFoot(UInt8 type, SInt32 knuckles);
    // Only tips marked: the hand fits the small frame.
    static bool HandUsesSmallSize(SInt32 knuckles);
    // Any tip marked: the foot fits the small frame.
    static bool FootUsesSmallSize(SInt32 knuckles);

    // The frame is the description's, scaled by the magnification once; surface tick 0, pen 1.
    CHandFoot(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, UInt8 type, SInt32 knuckles);
    // Reads the glyph part, the tick, the knuckles and the type after the type code.
    CHandFoot(CHandleStream& stream, SInt16 version);
    CHandFoot(const CHandFoot& source);

    virtual void SetTick(UInt8 tick) { mTick = tick; }
    virtual UInt8 GetTick() const { return mTick; }
    virtual void SetKnuckles(SInt32 knuckles) { mKnuckles = knuckles; }
    virtual SInt32 GetKnuckles() const { return mKnuckles; }
    virtual void SetType(UInt8 type) { mType = type; }
    virtual UInt8 GetType() const { return mType; }
    virtual void DrawRightHand(Rect rect);
    virtual void DrawLeftHand(Rect rect);
    virtual void DrawRightFoot(Rect rect);
    virtual void DrawLeftFoot(Rect rect);

    // Sets the surface tick; the frame widens (at its right edge) when the first tick comes and
    // narrows when the last goes.
    void AddSurface(UInt8 tick);
    // The widths of the outer zone, the middle zone and the figure, left to right for a right
    // sign and right to left for a left one.
    void CalcDivisions(SInt16& d1, SInt16& d2, SInt16& d3) const;

    // The pen, which glyph signs do not have.
    SInt32 GetLineThickness() const override { return CSymbol::GetLineThickness(); }
    void SetLineThickness(SInt32 thickness) override { CSymbol::SetLineThickness(thickness); }

    // Left and right change places; other types beep.
    void FlipHorizontal(UInt8 how) override;
    // A hand or foot has no upside-down form: always the beep.
    void FlipVertical(UInt8 how) override;
    // Pen and frame scale by factor; the score moves the sign.
    void Enlarge(float factor) override;

    void SpendTime(const EventRecord& event) override;
    void PrintPanelSelf(const PanelSpec& panel) override;
    void DoQDInstructions(Rect& rect) override;

    CSymbol* Copy(bool keepNumbers) override;
    void WriteInfoToHandle(CHandleStream& stream, Point origin) override;

private:
    bool IsLeft() const { return mType == LeftHandType || mType == LeftFootType; }
    // What the four drawings share: zones, figure and knuckles, mirrored for the right side.
    void DrawFigure(const Rect& rect, bool hand, bool left);

    UInt8 mTick = NoTick;
    SInt32 mKnuckles = 0;
    UInt8 mType = LeftHandType;
};
