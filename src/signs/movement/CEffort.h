#pragma once
// The effort graph of movement analysis: a small cross of strokes on a 12 x 12 grid inside a
// square frame, one stroke for each effort element present (light, strong, free, bound, direct,
// indirect, sudden, sustained, each also as a half element, and the effort and shape marks). The
// frame stays square while the user sizes or resizes it.
//
// Its record holds no line thickness: a graph read back has the thinnest line.

#include "CStretchSymbol.h"

class CEffort : public CStretchSymbol {
public:
    // The effort elements, one bit each; the palette's check box for bit n sends 7201 + n.
    enum : SInt32 {
        Light = 0x1,
        HalfLight = 0x2,
        Free = 0x4,
        HalfFree = 0x8,
        Strong = 0x10,
        HalfStrong = 0x20,
        Bound = 0x40,
        HalfBound = 0x80,
        Effort = 0x100,
        Shape = 0x200,
        Direct = 0x400,
        HalfDirect = 0x800,
        Indirect = 0x1000,
        HalfIndirect = 0x2000,
        Sudden = 0x4000,
        HalfSudden = 0x8000,
        Sustained = 0x10000,
        HalfSustained = 0x20000,
        kAllElements = 0x3FFFF,
    };
    static constexpr OSType kUserCon = FourCC("Efrt");

    // A new graph four squares on each side, for the placement queue.
    static CEffort* MakeEffort(SInt32 elements);

    CEffort() = default;
    CEffort(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, SInt32 elements);
    // Reads the record's fields after its type code.
    CEffort(CHandleStream& stream, SInt16 version);
    CEffort(const CEffort& source);

    virtual SInt32 GetType() const { return mType; }
    virtual void SetType(SInt32 elements) { mType = elements; }

    CSymbol* Copy(bool keepNumbers) override;
    void DrawSelf() override;
    void DoQDInstructions(Rect& r) override;
    void WriteInfoToHandle(CHandleStream& stream, Point offset) override;

    // The side of the square a drag makes of the candidate frame n: its height when that changed
    // at least as much as its width since the drag started (start), else its width.
    static SInt32 SquareSide(const Rect& n, const Rect& start);

protected:
    void SizeDragStep(Rect n, Rect& o, bool rightMoves, bool bottomMoves,
                      const SMouseDownEvent& event) override;
    void ResizeDragStep(const Rect& n, Rect& o) override;

    SInt32 mType = Effort;
};
