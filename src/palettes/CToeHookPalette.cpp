/*
 * Passes message numbers on unchanged as glyph identifiers, with the window fixed by kWindowID.
 */
#include "CToeHookPalette.h"

CToeHookPalette::CToeHookPalette(const SPaneDescription& description)
    : CSignPalette(description, kWindowID, false) {}

CSymbol* CToeHookPalette::MakeSign(MessageT message) const {
    return MakeGlyphSign(message, 15);
}
