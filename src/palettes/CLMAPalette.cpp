/*
 * Makes a glyph, succession, path, bow or ad-lib sign according to the message, after holding back
 * the radio notice from the base class.
 */
#include "CLMAPalette.h"

#include "CAdLib.h"
#include "CBow.h"
#include "CMainPalette.h"
#include "CPath.h"
#include "CSuccession.h"
#include "globals.h"

CLMAPalette::CLMAPalette(const SPaneDescription& description) : CSignPalette(description, kWindowID, true) {}

void CLMAPalette::ListenToMessage(MessageT message, void* ioParam) {
    // MakeSign sets no lower limit on glyph messages, so 203 would pass its test against 7519 if
    // it ever got that far.
    if (message != CMainPalette::kRadioTurnedOn) {
        CSignPalette::ListenToMessage(message, ioParam);
    }
}

CSymbol* CLMAPalette::MakeSign(MessageT message) const {
    switch (message) {
    case 7520:
        return CSuccession::MakeSuccession(CSuccession::HorizIncrease);
    case 7521:
        return CSuccession::MakeSuccession(CSuccession::HorizDecrease);
    case 7522:
        return CPath::MakePath(CPath::DoubleAction, SInt16(gSqSize));
    case 7523:
        return CBow::MakeBow(CBow::AdditionBow, CBow::DownBow);
    case 7524:
        return CAdLib::MakeAdLib(CAdLib::HorizontalAdLib, 1, 3);
    default:
        return message <= 7519 ? MakeGlyphSign(message, 22) : nullptr;
    }
}
