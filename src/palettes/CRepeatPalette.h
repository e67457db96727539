#pragma once
// The repeat palette: messages 6301 to 6309 and 6311 make the repeat glyph sign of that
// identifier at 14 points; 6315 to 6318 make bar repeats of one or the other slash, one square
// (6315, 6316) or three squares (6317, 6318) across. It keeps the score's selection.

#include "CSignPalette.h"

class CRepeatPalette : public CSignPalette {
public:
    static constexpr ClassIDT class_ID = FourCC("Rppl");
    static constexpr ResIDT kWindowID = 6300;

    explicit CRepeatPalette(const SPaneDescription& description);

    CSymbol* MakeSign(MessageT message) const override;
};
