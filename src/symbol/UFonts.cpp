#include "UFonts.h"

#include "FontRegistry.h"
#include "Gestalt.h"

// Systems from 9.0 on name and number families through the font-family calls; older ones only
// have the classic pair.
bool UFonts::UseFontFamilyCalls() {
    SInt32 version = 0;
    return Gestalt(gestaltSystemVersion, &version) != 0 || version >= 0x0900;
}

SInt16 UFonts::GetFontNumberFromName(const unsigned char* name) {
    if (UseFontFamilyCalls()) {
        const SInt16 family = FMGetFontFamilyFromName(name);
        return family == kInvalidFontFamily ? SInt16(0) : family;
    }
    SInt16 number = 0;
    GetFNum(name, &number);
    return number;
}

void UFonts::GetFontNameFromNumber(SInt16 number, unsigned char (&name)[256]) {
    name[0] = 0;
    if (UseFontFamilyCalls()) {
        if (FMGetFontFamilyName(number, name) != 0) {
            name[0] = 0;
        }
        return;
    }
    GetFontName(number, name);
}
