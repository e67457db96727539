/*
 * Makes glyph signs for 7301 to 7317, at 14 points for 7302 and 7311 to 7315, otherwise 20.
 */
#include "CMusicPalette.h"

CMusicPalette::CMusicPalette(const SPaneDescription& description)
    : CSignPalette(description, kWindowID, true) {}

CSymbol* CMusicPalette::MakeSign(MessageT message) const {
    if (message < 7301 || message > 7317) {
        return nullptr;
    }
    const bool small = message == 7302 || (message >= 7311 && message <= 7315);
    return MakeGlyphSign(message, small ? 14 : 20);
}
