#pragma once
// The music palette: messages 7301 to 7317 make the glyph sign of that identifier, the notes
// and rests of the large family at 20 points, the others at 14. It deselects the score's signs.

#include "CSignPalette.h"

class CMusicPalette : public CSignPalette {
public:
    static constexpr ClassIDT class_ID = FourCC("Mspl");
    static constexpr ResIDT kWindowID = 7300;

    explicit CMusicPalette(const SPaneDescription& description);

    CSymbol* MakeSign(MessageT message) const override;
};
