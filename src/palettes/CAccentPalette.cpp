/*
 * Supplies signs through MakeSign, which passes each message on unchecked as a glyph identifier.
 */
#include "CAccentPalette.h"

CAccentPalette::CAccentPalette(const SPaneDescription& description)
    : CSignPalette(description, kWindowID, false) {}

CSymbol* CAccentPalette::MakeSign(MessageT message) const {
    return MakeGlyphSign(message, message == 6527 || message == 6528 ? 20 : 14);
}
