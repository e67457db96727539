#pragma once
// The revolutions palette: turns clockwise and counter-clockwise, somersaults, cartwheels and the
// signs for any turn or a turn to either side, one turn sign per button (5701 to 5708). It
// deselects the score's signs.

#include "CSignPalette.h"

class CRevolutionsPalette : public CSignPalette {
public:
    static constexpr ClassIDT class_ID = FourCC("Rvpl");
    static constexpr ResIDT kWindowID = 5700;

    explicit CRevolutionsPalette(const SPaneDescription& description);

    CSymbol* MakeSign(MessageT message) const override;
    std::string ButtonName(MessageT message) const override;
};
