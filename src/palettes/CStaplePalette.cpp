/*
 * Supplies only the choice of sign and size; the base class does the rest.
 */
#include "CStaplePalette.h"

CStaplePalette::CStaplePalette(const SPaneDescription& description)
    : CSignPalette(description, kWindowID, false) {}

CSymbol* CStaplePalette::MakeSign(MessageT message) const {
    return MakeGlyphSign(message, message == 6415 || message == 6416 ? 19 : 14);
}
