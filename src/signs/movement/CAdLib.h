#pragma once
// Ad-lib signs: a wavy line in one of four forms: a vertical wave whose topmost swing bulges to
// the right, its mirror image, a horizontal chain of half-ellipse arcs, and the timing ad lib of
// two crossed S-curves. The vertical and timing waves are traced into a finer offscreen image
// (UTracedImage).
//
// The white margin lies inside the frame above and below the wave; the frame grows with it, so
// that adding and deleting white space leaves the wave as it was.

#include "CStretchSymbol.h"

namespace UTracedImage {
struct SLayout;
}

class CAdLib : public CStretchSymbol {
public:
    enum : UInt8 { VerticalAdLib = 1, HorizontalAdLib = 2, TimingAdLib = 3, LeftVerticalAdLib = 4 };
    static constexpr OSType kUserCon = FourCC("Adlb");
    // What a record may hold; more swings than that cannot be told apart on any page.
    static constexpr SInt16 kMostOscillations = 1000;

    // A new ad lib of the kind, height x width squares, with two swings, for the placement queue.
    static CAdLib* MakeAdLib(UInt8 kind, SInt16 heightSquares, SInt16 widthSquares);

    CAdLib() = default;
    CAdLib(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, SInt16 oscillations, UInt8 kind);
    // Reads the record's fields after its type code.
    CAdLib(CHandleStream& stream, SInt16 version);
    CAdLib(const CAdLib& source);

    // The number of swings; the timing form has none to set.
    virtual void SetOscillations(SInt16 oscillations);
    virtual SInt16 GetOscillations() const { return mOscillations; }
    virtual UInt8 GetType() const { return mType; }

    CSymbol* Copy(bool keepNumbers) override;
    // Mirrors the vertical forms; the others look the same either way.
    void FlipHorizontal(UInt8 how) override;
    void SetMask(SInt16 on) override;
    SInt16 GetMask() const override { return mMask; }

    void DrawSelf() override;
    // Draws into r; a white margin narrows r for the caller.
    void DoQDInstructions(Rect& r) override;
    void DrawForPICT(Rect& frame) override;
    void DrawForCursor() override;
    void PrintPanelSelf(const PanelSpec& panel) override;
    void WriteInfoToHandle(CHandleStream& stream, Point offset) override;

    // The forms, each drawn into r at scale k (offscreen pixels per frame pixel; 1 straight into
    // a port).
    virtual void DrawVerticalAdLib(const Rect& r, float k);
    virtual void DrawHorizontalAdLib(const Rect& r);
    virtual void DrawTimingAdLib(const Rect& r, float k);

    // The timing form as the cursor shows it: four quarter arcs in r.
    void DrawTimingAdLibAlt(const Rect& r);

protected:
    // The vertical or timing wave through a fine offscreen image of layout, copied onto r.
    void DrawTraced(const Rect& r, const UTracedImage::SLayout& layout);
    // The waves drawn with a pen of pen pixels.
    void DrawVerticalWave(const Rect& r, float k, SInt32 pen);
    void DrawTimingWave(const Rect& r, float k, SInt32 pen);

    SInt16 mOscillations = 2;
    UInt8 mType = VerticalAdLib;
    SInt16 mMask = 0;
};
