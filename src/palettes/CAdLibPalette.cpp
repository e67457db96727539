#include "CAdLibPalette.h"

CAdLibPalette::CAdLibPalette(const SPaneDescription& description)
    : CSignPalette(description, kWindowID, true) {}

CSymbol* CAdLibPalette::MakeSign(MessageT message) const {
    switch (message) {
    case 6601:
    case 6602:
    case 6604:
    case 6605:
        return MakeGlyphSign(message, 14);
    default:
        return nullptr;
    }
}
