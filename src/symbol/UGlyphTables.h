#pragma once
// The per-font tables behind the plain glyph signs: which family and character a palette button
// makes, which glyph is the left-right or top-bottom mirror image of which, which glyphs have a
// turned form, how far a glyph is nudged to sit centred in its staff column, which glyphs get a
// narrower white box, and the dot variants of the repeat glyphs. The character codes are what the
// notation fonts' layout gives them.
//
// Tables name their families; the numbers are asked for on every call, because a family can be
// installed or removed while the program runs. Each operation compares the sign's font number
// with its families in a fixed order and the first equal one decides (this matters only when
// two families share a number). A family that is not installed has number 0 and matches no
// table, so a sign left in the fallback font is never changed by an unrelated family's table.

#include "MacTypes.h"

#include <functional>

enum class ETanzoFamily : UInt8 {
    TanzoMisc,
    TanzoMisc2,
    TanzoBody,
    TanzoCBody,
    TanzoSpace,
    TanzoSpace2,
    TanzoLimb,
    TanzoBig,
    TanzoLMA,
    TanzoPins
};
inline constexpr int kTanzoFamilyCount = 10;

// The outcome of a flip or a repeat-dot change: the new character, and whether the system beep
// should sound because the glyph has no such variant (the character then stays as it was).
struct SGlyphChange {
    SInt16 ch;
    bool beep;
};

class UGlyphTables {
public:
    // Family name -> number. The default asks the font-name lookup; tests put in a fake
    // registry. An empty resolver restores the default. Returns the one it replaces.
    using FamilyResolver = std::function<SInt16(ETanzoFamily)>;
    static FamilyResolver SetFamilyResolver(FamilyResolver resolver);

    static const char* FamilyName(ETanzoFamily family);
    static SInt16 FamilyNumber(ETanzoFamily family);
    // True when font is the family's number and the family is installed (number not 0).
    static bool IsFamily(SInt16 font, ETanzoFamily family);

    // The family and character that a palette identifier makes; false (and nothing set) for an
    // identifier the table does not hold.
    static bool GetPaletteGlyph(SInt16 id, ETanzoFamily& family, SInt16& ch);
    // The same resolved to a font number: font 0 and character 100 for an unknown identifier;
    // font 0 with the table's character when the family is not installed.
    static void GetFontInfo(SInt16 id, SInt16& font, SInt16& ch);

    static SGlyphChange FlipHorizontal(SInt16 font, SInt16 ch);
    static SGlyphChange FlipVertical(SInt16 font, SInt16 ch);

    // Between a glyph's base form and its turned form. Counter-clockwise swaps the two;
    // clockwise only turns a turned form back. Other glyphs stay.
    static SInt16 RotateCounterClockwise(SInt16 font, SInt16 ch);
    static SInt16 RotateClockwise(SInt16 font, SInt16 ch);
    static bool IsRotateable(SInt16 font, SInt16 ch);

    // Pixels (dh rightwards, dv downwards) that centre a placed glyph in its column; the second
    // form is its own table for magnification 2.0, not a scaled copy. A font that no table
    // covers leaves dh and dv as they were.
    static void CalcSquareOffset(SInt16 font, SInt16 ch, SInt16& dh, SInt16& dv);
    static void CalcSquareOffset200(SInt16 font, SInt16 ch, SInt16& dh, SInt16& dv);

    // Narrows the white box behind the glyph where its ink is narrower than its advance.
    static void GetMaskSize(SInt16 font, SInt16 ch, Rect& box);

    // Adds (remove false) or removes a dot of a repeat glyph: the first variant when second is
    // true, else the second. Glyphs of other fonts stay silently; a repeat-font glyph that is not
    // the source of the change beeps.
    static SGlyphChange ChangeRepeatDot(SInt16 font, SInt16 ch, bool remove, bool second);
};
