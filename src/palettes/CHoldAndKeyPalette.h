#pragma once
// The hold-and-key palette: messages 6201 to 6248 make the glyph sign of that identifier, the
// large ones at 19 points, the others at 14; 6230 and 6231 make nothing. It keeps the score's
// selection.

#include "CSignPalette.h"

class CHoldAndKeyPalette : public CSignPalette {
public:
    static constexpr ClassIDT class_ID = FourCC("Sspl");
    static constexpr ResIDT kWindowID = 6200;

    explicit CHoldAndKeyPalette(const SPaneDescription& description);

    CSymbol* MakeSign(MessageT message) const override;
};
