#pragma once
// Helpers of the pin tests.

#include "LPane.h"
#include "UGlyphTables.h"

namespace bodytest {

inline SInt16 Font(ETanzoFamily family) {
    return UGlyphTables::FamilyNumber(family);
}

inline Rect Frame(const LPane& pane) {
    Rect r;
    pane.CalcPortFrameRect(r);
    return r;
}

} // namespace bodytest
