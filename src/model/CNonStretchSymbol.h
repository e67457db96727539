#pragma once
// A sign of fixed size, as a rule one glyph of a notation font. Only its place in the class tree
// exists so far; the glyph, its font and mask come with the glyph signs.

#include "CSymbol.h"

class CNonStretchSymbol : public CSymbol {
public:
    CNonStretchSymbol() = default;
    CNonStretchSymbol(const SPaneInfo& paneInfo, const SViewInfo& viewInfo) : CSymbol(paneInfo, viewInfo) {}
    CNonStretchSymbol(const CNonStretchSymbol& source) : CSymbol(source) {}
    explicit CNonStretchSymbol(CHandleStream& stream) : CSymbol(stream) {}
};
