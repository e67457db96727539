#pragma once
// The accent palette: every message makes the glyph sign of that identifier, the two large
// glyphs 6527 and 6528 at 20 points, the others at 14. It keeps the score's selection.

#include "CSignPalette.h"

class CAccentPalette : public CSignPalette {
public:
    static constexpr ClassIDT class_ID = FourCC("Acpl");
    static constexpr ResIDT kWindowID = 6500;

    explicit CAccentPalette(const SPaneDescription& description);

    CSymbol* MakeSign(MessageT message) const override;
};
