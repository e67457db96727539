#pragma once
// Successions, body waves and horizontal increase and decrease: an angle of two straight lines
// (a body wave: two nested angles) drawn into the sign's frame, which the user drags to size.
// A white margin (the mask) may keep the figure clear of what lies above and below it.

#include "CStretchSymbol.h"

class CSuccession : public CStretchSymbol {
public:
    // Kinds.
    enum : UInt8 {
        OutwardSuccession = 0,
        InwardSuccession = 1,
        OutwardBodywave = 2,
        InwardBodywave = 3,
        HorizIncrease = 4,
        HorizDecrease = 5,
    };
    static constexpr UInt8 kRecordType = 20;

    // A new sign one square wide and high, to be queued for placement.
    static CSuccession* MakeSuccession(UInt8 type);

    CSuccession() = default;
    CSuccession(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, UInt8 type);
    // Reads the record's fields after its type code; every version reads the same.
    CSuccession(CHandleStream& stream, SInt16 version);
    CSuccession(const CSuccession& source);

    virtual UInt8 GetType() const { return mType; }
    virtual void SetType(UInt8 type) { mType = type; }

    CSymbol* Copy(bool keepNumbers) override;
    // Outward and inward kinds swap; the horizontal kinds cannot flip vertically (a beep).
    void FlipVertical(UInt8 how) override;
    void SetMask(SInt16 mask) override { mMask = mask; }
    // Whether the sign has a margin (1) or not (0), not its size.
    SInt16 GetMask() const override { return mMask > 0 ? 1 : 0; }
    SInt16 GetMaskSize() const { return mMask; }
    void IncreaseMask() override;
    void DecreaseMask() override;

    void DrawSelf() override;
    void DoQDInstructions(Rect& r) override;
    virtual void DrawOutwardSuccession(Rect r);
    virtual void DrawInwardSuccession(Rect r);
    virtual void DrawOutwardBodywave(Rect r);
    virtual void DrawInwardBodywave(Rect r);
    virtual void DrawHorizIncrease(Rect r);
    virtual void DrawHorizDecrease(Rect r);

    void WriteInfoToHandle(CHandleStream& stream, Point offset) override;

    static constexpr OSType kUserCon = FourCC("Succ");

protected:
    UInt8 mType = OutwardSuccession;
    SInt16 mMask = 0;
};
