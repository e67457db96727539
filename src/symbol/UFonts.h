#pragma once
// Font family name <-> number. Names go into files; numbers are what drawing uses. Nothing is
// cached: a family activated or removed meanwhile is seen on the next call.

#include "MacTypes.h"

class UFonts {
public:
    // The family's number; 0 (the system font) when no installed family has the counted name.
    static SInt16 GetFontNumberFromName(const unsigned char* name);
    // The family's counted name; the empty string when the number is not a family.
    static void GetFontNameFromNumber(SInt16 number, unsigned char (&name)[256]);

private:
    static bool UseFontFamilyCalls();
};
