#pragma once
// The toe-hook palette: every message makes the glyph sign of that identifier at 15 points. It
// keeps the score's selection.

#include "CSignPalette.h"

class CToeHookPalette : public CSignPalette {
public:
    static constexpr ClassIDT class_ID = FourCC("Thpl");
    static constexpr ResIDT kWindowID = 6100;

    explicit CToeHookPalette(const SPaneDescription& description);

    CSymbol* MakeSign(MessageT message) const override;
};
