#pragma once
// The paths palette: eighteen kinds of path sign (5501 to 5519, 5508 none), each one square high
// and one or two squares wide, for the user to drag to its length once placed. It deselects the
// score's signs.

#include "CSignPalette.h"

class CPathsPalette : public CSignPalette {
public:
    static constexpr ClassIDT class_ID = FourCC("Ptpl");
    static constexpr ResIDT kWindowID = 5500;

    explicit CPathsPalette(const SPaneDescription& description);

    CSymbol* MakeSign(MessageT message) const override;
    std::string ButtonName(MessageT message) const override;
};
