#include "CRepeatPalette.h"

CRepeatPalette::CRepeatPalette(const SPaneDescription& description)
    : CSignPalette(description, kWindowID, false) {}

CSymbol* CRepeatPalette::MakeSign(MessageT message) const {
    if ((message >= 6301 && message <= 6309) || message == 6311) {
        return MakeGlyphSign(message, 14);
    }
    return nullptr;
}
