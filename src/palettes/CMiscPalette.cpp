#include "CMiscPalette.h"

CMiscPalette::CMiscPalette(const SPaneDescription& description)
    : CSignPalette(description, kWindowID, true) {}

CSymbol* CMiscPalette::MakeSign(MessageT message) const {
    switch (message) {
    case 7403:
    case 7408:
    case 7409:
        return MakeGlyphSign(message, 14);
    default:
        return nullptr;
    }
}
