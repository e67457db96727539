#pragma once
// The test symbol font tests/data/fonts/KSTestGlyphs.ttf, activated on first use. 1000 units per
// em, ascent 800, descent 200 (its typographic metrics). U+F041 is a square of 500 x 500 units at
// x 100 on the baseline, U+F042 a square of 300 x 300 units at (200, 100); both advance 700 units.
// U+F043 is missing.

#include "FontRegistry.h"

#include <set>

inline SInt16 TestGlyphsFont() {
    static const SInt16 number = [] {
        FontRegistry::ActivateFolder(KS_TEST_DATA_DIR "/fonts");
        return FontRegistry::Shared().GetFNum("KSTestGlyphs");
    }();
    return number;
}

// The numbers the families of this process have, every family asked by its name. Which hashed
// numbers are taken follows the fonts there are: a family's name hashed to a number another family
// took first gets the next free one.
inline std::set<SInt16> FamilyNumbersTaken() {
    std::set<SInt16> taken;
    for (const std::string& name : FontRegistry::Shared().Families()) {
        taken.insert(FontRegistry::Shared().GetFNum(name));
    }
    return taken;
}
