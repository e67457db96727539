#pragma once
// A shape sign: curve, rectangle, oval or diamond. Only the factory that the shape tools use
// exists so far; records, drawing and the size drag come with bows, lines and shapes.

#include "CStretchSymbol.h"

enum : UInt8 { curveType = 1, rectType = 2, ovalType = 3, diamondType = 4 };
// The size new shapes start with.
inline constexpr SDimension16 defaultSize{1, 1};

class CShape : public CStretchSymbol {
public:
    using CStretchSymbol::CStretchSymbol;
    // A new shape of the kind, trunc(gMagFactor x size) pixels, line thickness trunc(gMagFactor).
    static CShape* MakeShape(UInt8 kind, SDimension16 size);
    UInt8 GetKind() const { return mKind; }

private:
    UInt8 mKind = rectType;
};
