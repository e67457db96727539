/*
 * Turns a misc button's message into a new sign, answering nullptr for a message that has none.
 */
#include "CMiscPalette.h"

#include "CJump.h"

CMiscPalette::CMiscPalette(const SPaneDescription& description)
    : CSignPalette(description, kWindowID, true) {}

CSymbol* CMiscPalette::MakeSign(MessageT message) const {
    switch (message) {
    case 7403:
    case 7408:
    case 7409:
        return MakeGlyphSign(message, 14);
    case 7410:
        return CJump::MakeJump();
    default:
        return nullptr;
    }
}
