#pragma once
// The bows palette: touch, address, phrase, addition, inclusion and emphasis bows, support bows,
// an exclusion bow, a half-support bow, an outward succession and a floor-plan box shape, each
// one square to start with. It deselects the score's signs.

#include "CSignPalette.h"

class CBowsPalette : public CSignPalette {
public:
    static constexpr ClassIDT class_ID = FourCC("Bwpl");
    static constexpr ResIDT kWindowID = 5800;

    explicit CBowsPalette(const SPaneDescription& description);

    CSymbol* MakeSign(MessageT message) const override;
};
