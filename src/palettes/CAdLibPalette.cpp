/*
 * Turns the palette's button messages into signs.
 */
#include "CAdLibPalette.h"

#include "CAdLib.h"

CAdLibPalette::CAdLibPalette(const SPaneDescription& description)
    : CSignPalette(description, kWindowID, true) {}

CSymbol* CAdLibPalette::MakeSign(MessageT message) const {
    switch (message) {
    case 6601:
    case 6602:
    case 6604:
    case 6605:
        return MakeGlyphSign(message, 14);
    case 6603:
        return CAdLib::MakeAdLib(CAdLib::VerticalAdLib, 2, 1);
    case 6607:
        return CAdLib::MakeAdLib(CAdLib::TimingAdLib, 2, 1);
    default:
        // Unlisted messages, such as 6606 in the middle of the range, make no sign and give null.
        return nullptr;
    }
}
