#pragma once
// The jump sign: three parts stacked in the frame. The middle part holds an oval drawn as two
// arcs, the bottom part the take-off strokes and the top part the landing strokes (a score reads
// from the bottom up). Each part's share of the height is kept in percent; the foot flags choose
// a centre stroke or left and right strokes for each end. A white mask clears the ground under
// the sign and insets the drawing at the top and the bottom.
//
// Its resize drag has six zones of its own: the four edges and the two boundaries between the
// parts, which set the shares.

#include "CStretchSymbol.h"

class CJump : public CStretchSymbol {
public:
    // Foot flags, one bit each.
    enum : UInt8 {
        GenericTakeoff = 0x1,
        LeftTakeoff = 0x2,
        RightTakeoff = 0x4,
        LeftLanding = 0x8,
        RightLanding = 0x10,
        GenericLanding = 0x20,
    };
    // Zones of the resize drag.
    enum : SInt16 {
        kNoZone = 0,
        kLeftZone = 1,
        kRightZone = 2,
        kTopZone = 3,
        kBottomZone = 4,
        kUpperBoundaryZone = 5,
        kLowerBoundaryZone = 6,
    };

    static constexpr OSType kUserCon = FourCC("Jump");

    // A new jump two squares wide and high at the magnification, generic take-off and landing,
    // line thickness trunc(gMagFactor), to be queued for placement.
    static CJump* MakeJump();

    CJump(const SPaneInfo& paneInfo, const SViewInfo& viewInfo);
    // Reads the record's fields after its type code; every version reads the same. Shares
    // outside 0..100, or top and bottom together above 100, are brought within.
    CJump(CHandleStream& stream, SInt16 version);
    CJump(const CJump& source);

    virtual void SetTopSize(SInt16 size) { mTopSize = size; }
    virtual void SetMiddleSize(SInt16 size) { mMiddleSize = size; }
    virtual void SetBottomSize(SInt16 size) { mBottomSize = size; }
    virtual SInt16 GetTopSize() const { return mTopSize; }
    virtual SInt16 GetMiddleSize() const { return mMiddleSize; }
    virtual SInt16 GetBottomSize() const { return mBottomSize; }
    virtual UInt8 GetFeet() const { return mFeet; }
    // Adds the flags; clears none.
    virtual void SetFeet(UInt8 feet) { mFeet |= feet; }
    // Each given flag is cleared when set; otherwise set, clearing the flags of its end that
    // cannot stand with it (the centre stroke or the side strokes). Redraws.
    virtual void ToggleFeet(UInt8 feet);

    // The zone of frame r that holds p; kNoZone when none does.
    using CStretchSymbol::IsClickInResizeHandle;
    virtual SInt16 IsClickInResizeHandle(const Point& p, const Rect& r) const;

    virtual void DrawJump(Rect r);
    virtual void DrawTakeoff(Rect r);
    virtual void DrawLanding(Rect r);

    CSymbol* Copy(bool keepNumbers) override;
    // Swap the feet of each side or of each end; never beep.
    void FlipHorizontal(UInt8 how) override;
    void FlipVertical(UInt8 how) override;
    void SetMask(SInt16 mask) override { mMask = static_cast<UInt8>(mask & 0xFF); }
    SInt16 GetMask() const override { return mMask; }
    // Stops at 255 rather than wrapping round to no mask.
    void IncreaseMask() override;
    void DecreaseMask() override;

    void DrawSelf() override;
    void DoQDInstructions(Rect& r) override;
    void DrawResizeHandles() override;
    void ResizeSelf(const SMouseDownEvent& event) override;
    void WriteInfoToHandle(CHandleStream& stream, Point offset) override;

protected:
    // The heights of the top and bottom parts in a frame h pixels high.
    SInt32 TopHeight(SInt32 h) const { return h * mTopSize / 100; }
    SInt32 BottomHeight(SInt32 h) const { return h * mBottomSize / 100; }
    // Keeps the shares within 0..100 with the top and the bottom together at most 100, the
    // middle what is left.
    void BoundSizes();

    SInt16 mTopSize = 33;
    SInt16 mMiddleSize = 34;
    SInt16 mBottomSize = 33;
    UInt8 mFeet = GenericTakeoff | GenericLanding;
    UInt8 mMask = 0;
};
