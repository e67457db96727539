/*
 * Sorts out the larger glyphs and the two messages that make nothing first, so the range test in
 * the default case handles only the rest, such as 6201 at 14 points.
 */
#include "CHoldAndKeyPalette.h"

CHoldAndKeyPalette::CHoldAndKeyPalette(const SPaneDescription& description)
    : CSignPalette(description, kWindowID, false) {}

CSymbol* CHoldAndKeyPalette::MakeSign(MessageT message) const {
    switch (message) {
    case 6221:
    case 6222:
    case 6223:
    case 6224:
    case 6225:
    case 6228:
    case 6229:
    case 6239:
    case 6242:
        return MakeGlyphSign(message, 19);
    case 6230:
    case 6231:
        return nullptr;
    default:
        return message >= 6201 && message <= 6248 ? MakeGlyphSign(message, 14) : nullptr;
    }
}
