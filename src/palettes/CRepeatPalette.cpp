/*
 * Makes glyph signs for the lower messages and bar repeats for 6315 to 6318, where the second
 * argument is the width in squares. The numbers between, 6310 and 6312 to 6314, give nullptr.
 */
#include "CRepeatPalette.h"

#include "CRepeat.h"

CRepeatPalette::CRepeatPalette(const SPaneDescription& description)
    : CSignPalette(description, kWindowID, false) {}

CSymbol* CRepeatPalette::MakeSign(MessageT message) const {
    if ((message >= 6301 && message <= 6309) || message == 6311) {
        return MakeGlyphSign(message, 14);
    }
    switch (message) {
    case 6315:
        return CRepeat::MakeRepeat(CRepeat::BarRepeat, 1);
    case 6316:
        return CRepeat::MakeRepeat(CRepeat::BarRepeatOppSide, 1);
    case 6317:
        return CRepeat::MakeRepeat(CRepeat::BarRepeat, 3);
    case 6318:
        return CRepeat::MakeRepeat(CRepeat::BarRepeatOppSide, 3);
    default:
        return nullptr;
    }
}
