#pragma once
// The ad-lib palette: messages 6601, 6602, 6604 and 6605 make the glyph sign of that identifier
// at 14 points; 6603 and 6607 make the vertical and the timing ad-lib wave, two squares high and
// one wide. It deselects the score's signs.

#include "CSignPalette.h"

class CAdLibPalette : public CSignPalette {
public:
    static constexpr ClassIDT class_ID = FourCC("Adpl");
    static constexpr ResIDT kWindowID = 6600;

    explicit CAdLibPalette(const SPaneDescription& description);

    CSymbol* MakeSign(MessageT message) const override;
};
