#pragma once
// The bar-repeat sign: a single or double slash across the frame from the bottom left to the top
// right, with a filled dot in the upper-left and one in the lower-right quarter, each optional.
// The kind holds slashes and dots together.

#include "CStretchSymbol.h"

class CRepeat : public CStretchSymbol {
public:
    // Kinds: slashes and dots (the top dot is the upper-left one, the bottom dot the lower-right).
    enum : UInt8 {
        BarRepeat = 1,
        BarRepeatOppSide = 2,
        BarRepeatOppSideTopDot = 3,
        BarRepeatOppSideBottomDot = 4,
        BarRepeatOppSideNoDot = 5,
        BarRepeatTopDot = 6,
        BarRepeatBottomDot = 7,
        BarRepeatNoDot = 8,
    };

    static constexpr OSType kUserCon = FourCC("Rept");

    // A new sign of the kind, n x n squares at the magnification, line thickness trunc(gMagFactor).
    static CRepeat* MakeRepeat(UInt8 kind, SInt32 n);

    // Of no kind: it draws nothing until it is given one.
    CRepeat() = default;
    CRepeat(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, UInt8 kind);
    // Reads the record's fields after its type code; every version reads the same.
    CRepeat(CHandleStream& stream, SInt16 version);
    CRepeat(const CRepeat& source);

    UInt8 GetType() const { return mType; }
    // Moves the kind to the one with the dot added or removed; a kind without that variant stays.
    virtual void ChangeRepeatDot(Boolean add, Boolean top);

    CSymbol* Copy(bool keepNumbers) override;
    // A bar repeat of either slash wider than a square is first centred in its staff.
    void PlaceSelf(const SMouseDownEvent& event) override;
    void DrawSelf() override;
    void DoQDInstructions(Rect& r) override;
    void WriteInfoToHandle(CHandleStream& stream, Point offset) override;

protected:
    UInt8 mType = 0;
};
