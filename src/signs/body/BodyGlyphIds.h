#pragma once
// The identifier tables of the body signs: which character of their font a palette identifier
// (or, for limbs, a limb constant) makes.

#include "UGlyphTables.h"

#include <array>
#include <cstddef>

struct SBodyGlyphId {
    SInt32 id;
    SInt16 ch;
};

// The family's font and the table's character for id; font 0 and character 100 for an identifier
// the table does not hold.
template <std::size_t N>
void FindBodyGlyph(const std::array<SBodyGlyphId, N>& table, SInt32 id, ETanzoFamily family, SInt16& font,
                   SInt16& ch) {
    for (const SBodyGlyphId& entry : table) {
        if (entry.id == id) {
            font = UGlyphTables::FamilyNumber(family);
            ch = entry.ch;
            return;
        }
    }
    font = 0;
    ch = 100;
}
