#pragma once
// The misc palette: messages 7403, 7408 and 7409 make the glyph sign of that identifier at 14
// points, 7410 a jump two squares high and wide. It deselects the score's signs.

#include "CSignPalette.h"

class CMiscPalette : public CSignPalette {
public:
    static constexpr ClassIDT class_ID = FourCC("Mcpl");
    static constexpr ResIDT kWindowID = 7400;

    explicit CMiscPalette(const SPaneDescription& description);

    CSymbol* MakeSign(MessageT message) const override;
};
