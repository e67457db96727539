#pragma once
// A line sign. Only the factory that the line tool uses exists so far; the line's record,
// arrowheads, drawing and size drag come with bows, lines and shapes.

#include "CStretchSymbol.h"

class CLine : public CStretchSymbol {
public:
    using CStretchSymbol::CStretchSymbol;
    // A new line at the magnification: frame and line thickness trunc(gMagFactor), no superview.
    static CLine* MakeLine();
};
