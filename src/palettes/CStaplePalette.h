#pragma once
// The staple palette: every message makes the glyph sign of that identifier, 6415 and 6416 at
// 19 points, the others at 14. It keeps the score's selection.

#include "CSignPalette.h"

class CStaplePalette : public CSignPalette {
public:
    static constexpr ClassIDT class_ID = FourCC("Stpl");
    static constexpr ResIDT kWindowID = 6400;

    explicit CStaplePalette(const SPaneDescription& description);

    CSymbol* MakeSign(MessageT message) const override;
};
