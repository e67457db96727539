/*
 * Pins down the glyph lookups for palette identifiers, mirroring, turning, column offsets, white
 * boxes and repeat dots. Except for the last, each test first creates a FakeTanzoFamilies, which
 * decides the families' font numbers for as long as it lives, then passes a palette identifier, or
 * such a number with a character code, to UGlyphTables and compares the answer with fixed rows.
 * The number alone picks the table, so families that share a number or have none get tests of
 * their own. Two sweeps check the mirrors against themselves and against the partner list, and the
 * last test reaches the real font registry.
 */
#include "UGlyphTables.h"

#include "FakeTanzoFamilies.h"
#include "GlyphPartnerList.h"
#include "UFonts.h"
#include "UNotationFonts.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>

namespace {

using F = ETanzoFamily;

// The result is more than message text: the partner sweep uses it as the key for GlyphPartners,
// and the registry test expects the registry to report the same name.
const char* Name(F family) {
    return UGlyphTables::FamilyName(family);
}

} // namespace

TEST(UGlyphTables, PaletteIdentifiers) {
    // The fake has to exist before the first lookup, because the expected fonts below are read
    // from it and must be the numbers UGlyphTables sees.
    FakeTanzoFamilies families;
    struct Case {
        SInt16 id;
        F family;
        SInt16 ch;
    };
    // Within a run the character can follow the identifier by a fixed distance: 7501, 7515, 7517
    // and 7519 are each 7436 above theirs. Elsewhere the order is broken, as 6710 gives 221 but
    // 6711 gives 200, and two identifiers may share a glyph, as 1 and 6 both give 97 of the misc
    // font.
    const Case cases[] = {
        {1, F::TanzoMisc, 97},     {2, F::TanzoMisc, 79},     {6, F::TanzoMisc, 97},
        {71, F::TanzoMisc, 55},    {169, F::TanzoBig, 73},    {172, F::TanzoMisc, 56},
        {5618, F::TanzoMisc, 149}, {6113, F::TanzoBody, 199}, {6124, F::TanzoBody, 74},
        {6220, F::TanzoMisc, 104}, {6225, F::TanzoBig, 47},   {6238, F::TanzoMisc, 150},
        {6248, F::TanzoMisc, 82},  {6311, F::TanzoMisc, 142}, {6401, F::TanzoMisc, 52},
        {6515, F::TanzoMisc, 249}, {6528, F::TanzoBig, 57},   {6605, F::TanzoMisc, 173},
        {6700, F::TanzoBody, 201}, {6710, F::TanzoBody, 221}, {6711, F::TanzoBody, 200},
        {6721, F::TanzoBody, 220}, {6723, F::TanzoBody, 225}, {7302, F::TanzoMisc, 157},
        {7310, F::TanzoBig, 70},   {7317, F::TanzoBig, 73},   {7409, F::TanzoMisc, 151},
        {7501, F::TanzoLMA, 65},   {7515, F::TanzoLMA, 79},   {7517, F::TanzoLMA, 81},
        {7519, F::TanzoLMA, 83},
    };
    for (const Case& c : cases) {
        // No row expects the character -1, so a lookup that leaves its output arguments alone
        // cannot pass.
        SInt16 font = -1, ch = -1;
        UGlyphTables::GetFontInfo(c.id, font, ch);
        EXPECT_EQ(font, families[c.family]) << c.id;
        EXPECT_EQ(ch, c.ch) << c.id;
    }
    // Gaps inside the runs and identifiers beyond them give the default glyph.
    for (SInt16 id : {0, 7, 69, 6230, 6231, 6310, 6516, 6522, 6603, 7516, 7520, -1}) {
        // 7516 lies between 7515 and 7517, which both have a glyph above, yet it must give font 0
        // and character 100 rather than a neighbour's glyph.
        SInt16 font = -1, ch = -1;
        UGlyphTables::GetFontInfo(id, font, ch);
        EXPECT_EQ(font, 0) << id;
        EXPECT_EQ(ch, 100) << id;
    }
}

// A missing family is not the same as an unknown identifier. Both give font 0, but 6401 keeps its
// own character 52, while an identifier without a glyph gets 100.
TEST(UGlyphTables, PaletteGlyphOfAMissingFamilyKeepsItsCharacter) {
    FakeTanzoFamilies families;
    // Number 0 stands for a family that is not installed; the other families keep the numbers the
    // fake gave them.
    families.Set(F::TanzoMisc, 0);
    SInt16 font = -1, ch = -1;
    UGlyphTables::GetFontInfo(6401, font, ch);
    EXPECT_EQ(font, 0);
    EXPECT_EQ(ch, 52);
}

TEST(UGlyphTables, MirrorExamples) {
    FakeTanzoFamilies families;
    struct Case {
        bool horizontal;
        F family;
        SInt16 ch;
        SInt16 expected;
        // Tells two kinds of unchanged glyph apart. Limb 60 stays 60 silently, while body 92 stays
        // 92 with a beep because there is no mirrored glyph to show. Each row that beeps also
        // keeps its character.
        bool beep;
    };
    // The two directions are independent, so a result for one says nothing about the other: space
    // 89 beeps left-right but becomes 93 top-bottom, and pins 40 beeps left-right but stays
    // silently top-bottom.
    const Case cases[] = {
        {true, F::TanzoLimb, 200, 195, false},
        {true, F::TanzoLimb, 195, 200, false},
        {true, F::TanzoLimb, 140, 135, false},
        {true, F::TanzoLimb, 141, 136, false},
        {true, F::TanzoLimb, 60, 60, false},
        {true, F::TanzoBody, 138, 140, false},
        {true, F::TanzoBody, 140, 138, false},
        {true, F::TanzoBody, 92, 92, true},
        {true, F::TanzoBody, 95, 89, false},
        {true, F::TanzoSpace, 90, 90, false},
        {true, F::TanzoSpace, 96, 96, false},
        {true, F::TanzoSpace, 93, 93, true},
        {true, F::TanzoSpace, 89, 89, true},
        {true, F::TanzoSpace, 98, 104, false},
        {true, F::TanzoSpace, 218, 224, false},
        {true, F::TanzoBig, 41, 41, false},
        {true, F::TanzoBig, 48, 76, false},
        {true, F::TanzoPins, 40, 40, true},
        {true, F::TanzoSpace2, 60, 60, true},
        {true, F::TanzoLMA, 65, 65, true},
        {true, F::TanzoMisc, 113, 119, false},
        {true, F::TanzoMisc, 127, 133, false},
        {true, F::TanzoMisc, 137, 137, true},
        {true, F::TanzoCBody, 164, 165, false},
        {false, F::TanzoSpace, 158, 160, false},
        {false, F::TanzoSpace, 160, 158, false},
        {false, F::TanzoSpace, 166, 168, false},
        {false, F::TanzoSpace, 35, 35, true},
        {false, F::TanzoSpace, 89, 93, false},
        {false, F::TanzoMisc, 124, 118, false},
        {false, F::TanzoMisc, 108, 108, false},
        {false, F::TanzoMisc, 110, 110, true},
        {false, F::TanzoLimb, 95, 88, false},
        {false, F::TanzoLimb, 88, 95, false},
        {false, F::TanzoLimb, 102, 102, true},
        {false, F::TanzoBody, 113, 69, false},
        {false, F::TanzoBody, 117, 91, false},
        {false, F::TanzoCBody, 170, 180, false},
        // The compound 108 over 109 upside down is 109 over 108; a shoulder compound has no
        // mirrored glyph (its shoulder would turn into the other one) and stays with a beep.
        {false, F::TanzoCBody, 69, 57, false},
        {false, F::TanzoCBody, 57, 69, false},
        {false, F::TanzoCBody, 113, 113, true},
        {false, F::TanzoCBody, 41, 41, true},
        {false, F::TanzoCBody, 150, 150, true},
        {false, F::TanzoCBody, 165, 165, true},
        {false, F::TanzoBig, 49, 49, false},
        {false, F::TanzoPins, 40, 40, false},
        {false, F::TanzoSpace2, 60, 60, false},
    };
    for (const Case& c : cases) {
        const SInt16 font = families[c.family];
        // Both flips take the font number, not the family, so the row's family is first turned
        // into the number the fake assigned to it.
        const SGlyphChange r =
            c.horizontal ? UGlyphTables::FlipHorizontal(font, c.ch) : UGlyphTables::FlipVertical(font, c.ch);
        EXPECT_EQ(r.ch, c.expected) << Name(c.family) << " " << c.ch << (c.horizontal ? " lr" : " tb");
        EXPECT_EQ(r.beep, c.beep) << Name(c.family) << " " << c.ch << (c.horizontal ? " lr" : " tb");
    }
}

// Every glyph that mirrors into another glyph is that glyph's mirror in turn, except the two
// top-bottom entries that the body font deliberately maps one way.
TEST(UGlyphTables, EveryMirrorPairFlipsBack) {
    FakeTanzoFamilies families;
    // The direction is part of the key, so body 113 and 117 are excused for top-bottom only and
    // their left-right flips are still checked.
    const std::set<std::tuple<bool, F, SInt16>> oneWay = {{false, F::TanzoBody, 113},
                                                          {false, F::TanzoBody, 117}};
    // A two-way pair adds two to this count, since the loop meets both of its characters: limb 200
    // gives 195, and later or earlier 195 gives 200.
    int pairs = 0;
    for (bool horizontal : {true, false}) {
        for (int f = 0; f < kTanzoFamilyCount; ++f) {
            const F family = static_cast<F>(f);
            const SInt16 font = families[family];
            // Captures the direction and font of the current round by reference, so that the same
            // call can be applied to a character and then to its result.
            auto flip = [&](SInt16 ch) {
                return horizontal ? UGlyphTables::FlipHorizontal(font, ch)
                                  : UGlyphTables::FlipVertical(font, ch);
            };
            // The counter must be wider than a byte: an unsigned char could never exceed 255 and
            // the loop would not end.
            for (SInt16 ch = 0; ch <= 255; ++ch) {
                const SGlyphChange once = flip(ch);
                // An unchanged character has no partner to flip back from, whether it beeped or
                // not, so it is neither checked nor counted.
                if (once.ch == ch || oneWay.count({horizontal, family, ch})) {
                    continue;
                }
                ++pairs;
                // A beep means that nothing was changed, so a flip that found another glyph must
                // be silent.
                EXPECT_FALSE(once.beep);
                EXPECT_EQ(flip(once.ch).ch, ch) << Name(family) << " " << ch << (horizontal ? " lr" : " tb");
            }
        }
    }
    EXPECT_GT(pairs, 500); // the loop really met the tables
}

// The entries that the font layout leaves to us: each becomes a pair with its geometric mirror.
TEST(UGlyphTables, DecidedMirrorPairs) {
    FakeTanzoFamilies families;
    // These pairs do not follow a common distance. Misc 129 and 136 are 7 apart and 130 and 135
    // are 5 apart, while 127 and 133 in the examples above are 6 apart, so a rule that adds 6
    // would get both dotted pairs wrong.
    const std::tuple<F, SInt16, SInt16> pairs[] = {{F::TanzoMisc, 129, 136},
                                                   {F::TanzoBody, 146, 147},
                                                   {F::TanzoCBody, 110, 111},
                                                   {F::TanzoCBody, 127, 128}};
    for (const auto& [family, a, b] : pairs) {
        EXPECT_EQ(UGlyphTables::FlipHorizontal(families[family], a).ch, b) << a;
        EXPECT_EQ(UGlyphTables::FlipHorizontal(families[family], b).ch, a) << b;
    }
    // Their former partners keep their own pairs.
    EXPECT_EQ(UGlyphTables::FlipHorizontal(families[F::TanzoMisc], 135).ch, 130);
    // 164 is next to neither 110 nor 127 in the list above, and its pair with 165 must survive
    // those entries.
    EXPECT_EQ(UGlyphTables::FlipHorizontal(families[F::TanzoCBody], 164).ch, 165);
}

// The editor's tables come from the same partner list as the fonts: every mirrored or turned
// glyph pair the list gives the editor swaps or turns the pair, so a flip on the page shows the
// mirror image the font draws.
TEST(UGlyphTables, EveryListedPartnerFlipsOrTurnsInTheEditor) {
    FakeTanzoFamilies families;
    int checked = 0;
    for (int f = 0; f < kTanzoFamilyCount; ++f) {
        const F family = static_cast<F>(f);
        const SInt16 font = families[family];
        for (const SGlyphPartner& p : GlyphPartners(Name(family))) {
            // Entries not meant for the editor are passed over before the count, so the total at
            // the end covers only pairs that were really compared.
            if (!p.editor) {
                continue;
            }
            ++checked;
            const SInt16 a = SInt16(p.a), b = SInt16(p.b);
            const std::string what = std::string(Name(family)) + " " + p.how + " " + std::to_string(a);
            // A turn has a direction, unlike a flip: counterclockwise leads from a to b and
            // clockwise leads back. Testing both with one operation would not show that the two
            // operations undo each other.
            if (p.how == "turn") {
                EXPECT_EQ(UGlyphTables::RotateCounterClockwise(font, a), b) << what;
                EXPECT_EQ(UGlyphTables::RotateClockwise(font, b), a) << what;
                continue;
            }
            // What is neither "turn" nor "lr" is taken as a top-bottom pair. The two functions
            // have the same signature, so one pointer serves both, and it is applied from either
            // end because a flip is its own inverse.
            auto flip = p.how == "lr" ? &UGlyphTables::FlipHorizontal : &UGlyphTables::FlipVertical;
            EXPECT_EQ(flip(font, a).ch, b) << what;
            EXPECT_EQ(flip(font, b).ch, a) << what;
        }
    }
    EXPECT_GT(checked, 400); // the list was read and reached the tables
}

// Two families can end up with one font number, and then the order in which an operation tries its
// tables decides the answer. Reordering those checks changes results only in this situation, which
// the other tests with the fake do not set up on purpose.
TEST(UGlyphTables, SharedNumbersFollowEachOperationsOrder) {
    FakeTanzoFamilies families;
    families.Set(F::TanzoMisc, 7);
    families.Set(F::TanzoBody, 7);
    // The flips try the body font first, the column offsets the misc font.
    EXPECT_EQ(UGlyphTables::FlipHorizontal(7, 38).ch, 37);
    EXPECT_EQ(UGlyphTables::FlipVertical(7, 65).ch, 73);
    SInt16 dh = 9, dv = 9;
    // The expected 2 and 0 are the values that ColumnOffsets lists for misc 144.
    UGlyphTables::CalcSquareOffset(7, 144, dh, dv);
    EXPECT_EQ(dh, 2);
    EXPECT_EQ(dv, 0);
}

// Here the number asked for, 0, equals the number of every family. A plain comparison would match
// the first table tried, so 0 has to be ruled out before a family is recognised.
TEST(UGlyphTables, AFamilyThatIsNotInstalledMatchesNoTable) {
    FakeTanzoFamilies families;
    for (int f = 0; f < kTanzoFamilyCount; ++f) {
        families.Set(static_cast<F>(f), 0);
    }
    // As any unknown font: left-right beeps, top-bottom stays silently, nothing turns or moves.
    const SGlyphChange lr = UGlyphTables::FlipHorizontal(0, 38);
    // With the body font's table 38 would become 37, as the test above shows.
    EXPECT_EQ(lr.ch, 38);
    EXPECT_TRUE(lr.beep);
    const SGlyphChange tb = UGlyphTables::FlipVertical(0, 65);
    EXPECT_EQ(tb.ch, 65);
    EXPECT_FALSE(tb.beep);
    // In the big font 49 turns into 62; here it must stay.
    EXPECT_EQ(UGlyphTables::RotateCounterClockwise(0, 49), 49);
    EXPECT_FALSE(UGlyphTables::IsRotateable(0, 49));
    SInt16 dh = 9, dv = 9;
    UGlyphTables::CalcSquareOffset(0, 56, dh, dv);
    // The offsets keep the caller's 9, so an unknown font leaves the arguments untouched instead
    // of writing 0. Callers must therefore set them beforehand.
    EXPECT_EQ(dh, 9);
    EXPECT_EQ(dv, 9);
    Rect box{0, 0, 10, 10};
    UGlyphTables::GetMaskSize(0, 79, box);
    EXPECT_EQ(box, (Rect{0, 0, 10, 10}));
    const SGlyphChange dot = UGlyphTables::ChangeRepeatDot(0, 128, false, true);
    // The same request on the misc font turns 128 into 130.
    EXPECT_EQ(dot.ch, 128);
    EXPECT_FALSE(dot.beep);
}

TEST(UGlyphTables, Rotations) {
    FakeTanzoFamilies families;
    const SInt16 big = families[F::TanzoBig], misc = families[F::TanzoMisc];
    struct Case {
        SInt16 font;
        SInt16 ch;
        SInt16 ccw;
        SInt16 cw;
        // Being rotateable is a separate answer and cannot be derived from the turns: big 72 turns
        // into 74 counterclockwise but is not rotateable.
        bool rotateable;
    };
    // Counterclockwise switches between the two glyphs of a pair, 49 to 62 and 62 to 49, while
    // clockwise only goes back: 62 gives 49, but 49 stays. The last rows show that 49 belongs to a
    // pair in the big font alone among the three fonts tried.
    const Case cases[] = {
        {big, 49, 62, 49, true},
        {big, 56, 69, 56, true},
        {big, 62, 49, 49, true},
        {big, 69, 56, 56, true},
        {big, 70, 71, 70, true},
        {big, 71, 70, 70, true},
        {big, 72, 74, 72, false},
        {big, 75, 73, 73, false},
        {big, 57, 57, 57, false},
        {misc, 157, 227, 157, true},
        {misc, 227, 157, 157, true},
        {misc, 49, 49, 49, false},
        {families[F::TanzoBody], 49, 49, 49, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UGlyphTables::RotateCounterClockwise(c.font, c.ch), c.ccw) << c.font << " " << c.ch;
        EXPECT_EQ(UGlyphTables::RotateClockwise(c.font, c.ch), c.cw) << c.font << " " << c.ch;
        EXPECT_EQ(UGlyphTables::IsRotateable(c.font, c.ch), c.rotateable) << c.font << " " << c.ch;
    }
}

TEST(UGlyphTables, ColumnOffsets) {
    FakeTanzoFamilies families;
    struct Case {
        F family;
        SInt16 ch;
        // Chooses the variant for 200. Its values need their own rows, since they are not simply
        // doubled: misc 56 goes from 1 to 2, but limb 88 goes from 0 to 1.
        bool at200;
        SInt16 dh;
        SInt16 dv;
    };
    const Case cases[] = {
        {F::TanzoMisc, 56, false, 1, 0}, {F::TanzoMisc, 56, true, 2, 0},   {F::TanzoMisc, 144, false, 2, 0},
        {F::TanzoMisc, 144, true, 4, 0}, {F::TanzoMisc, 78, false, 0, 0},  {F::TanzoBody, 68, false, 2, 0},
        {F::TanzoBody, 68, true, 4, 0},  {F::TanzoBody, 66, true, 3, 0},   {F::TanzoBody, 107, false, 0, 0},
        {F::TanzoBody, 105, true, 2, 0}, {F::TanzoBody, 227, true, -2, 0}, {F::TanzoLimb, 100, false, 1, 0},
        {F::TanzoLimb, 88, false, 0, 0}, {F::TanzoLimb, 88, true, 1, 0},   {F::TanzoLimb, 167, true, -1, 0},
        {F::TanzoLimb, 33, true, 0, 0},  {F::TanzoBig, 49, false, 9, 9},   {F::TanzoPins, 33, true, 9, 9},
    };
    for (const Case& c : cases) {
        // 9 marks an argument that was not written. Misc 78 expects 0, so a known font overwrites
        // it even without an offset, while the big and pins fonts leave 9 in place.
        SInt16 dh = 9, dv = 9;
        if (c.at200) {
            UGlyphTables::CalcSquareOffset200(families[c.family], c.ch, dh, dv);
        } else {
            UGlyphTables::CalcSquareOffset(families[c.family], c.ch, dh, dv);
        }
        EXPECT_EQ(dh, c.dh) << Name(c.family) << " " << c.ch << " " << c.at200;
        EXPECT_EQ(dv, c.dv) << Name(c.family) << " " << c.ch << " " << c.at200;
    }
}

TEST(UGlyphTables, NarrowerWhiteBoxes) {
    FakeTanzoFamilies families;
    const SInt16 misc = families[F::TanzoMisc];
    // A Rect lists top, left, bottom, right. From the box 10 to 20, glyphs 79 and 80 take 2 off
    // either side, giving 12 to 18, and 82 and 83 take 3 off the right, giving 12 to 17. Misc 81
    // and the body font keep the full width.
    const std::tuple<SInt16, SInt16, Rect> cases[] = {
        {misc, 79, Rect{0, 12, 20, 18}}, {misc, 80, Rect{0, 12, 20, 18}},
        {misc, 82, Rect{0, 12, 20, 17}}, {misc, 83, Rect{0, 12, 20, 17}},
        {misc, 81, Rect{0, 10, 20, 20}}, {families[F::TanzoBody], 79, Rect{0, 10, 20, 20}},
    };
    for (const auto& [font, ch, expected] : cases) {
        // GetMaskSize changes the box in place, so each case needs a fresh one.
        Rect box{0, 10, 20, 20};
        UGlyphTables::GetMaskSize(font, ch, box);
        EXPECT_EQ(box, expected) << ch;
    }
}

TEST(UGlyphTables, RepeatDots) {
    FakeTanzoFamilies families;
    const SInt16 misc = families[F::TanzoMisc];
    struct Case {
        SInt16 ch;
        bool remove;
        bool second;
        SInt16 expected;
        bool beep;
    };
    // Adding and removing undo each other: 128 gains its second dot as 130 and loses it again as
    // 128, and the other dot leads through 129. Asking for a dot that is already there, as for
    // 108, or removing one that is not, as the second of 129, keeps the glyph and beeps.
    const Case cases[] = {
        {128, false, true, 130, false}, {128, false, false, 129, false}, {130, true, true, 128, false},
        {129, true, false, 128, false}, {107, false, true, 108, false},  {136, true, false, 134, false},
        {108, false, true, 108, true},  {129, true, true, 129, true},    {130, true, false, 130, true},
        {52, false, false, 52, true},
    };
    for (const Case& c : cases) {
        const SGlyphChange r = UGlyphTables::ChangeRepeatDot(misc, c.ch, c.remove, c.second);
        EXPECT_EQ(r.ch, c.expected) << c.ch << " " << c.remove << c.second;
        EXPECT_EQ(r.beep, c.beep) << c.ch << " " << c.remove << c.second;
    }
    // Misc 52, which takes no dot, beeps, but another font is left alone silently.
    const SGlyphChange other = UGlyphTables::ChangeRepeatDot(families[F::TanzoBody], 128, false, true);
    EXPECT_EQ(other.ch, 128);
    EXPECT_FALSE(other.beep);
}

// Without a fake, the numbers come from the font registry under the families' own names.
TEST(UGlyphTables, DefaultResolverAsksTheFontRegistry) {
    // The families must be installed before their numbers are asked for, because an unknown name
    // gives 0.
    UNotationFonts::Activate();
    std::set<SInt16> numbers;
    for (int f = 0; f < kTanzoFamilyCount; ++f) {
        const F family = static_cast<F>(f);
        const SInt16 number = UGlyphTables::FamilyNumber(family);
        EXPECT_NE(number, 0) << Name(family);
        numbers.insert(number);
        // A counted string: the first byte holds the length, so 256 bytes are enough for the
        // longest name of 255.
        unsigned char name[256];
        UFonts::GetFontNameFromNumber(number, name);
        EXPECT_EQ(std::string(reinterpret_cast<char*>(name + 1), name[0]), Name(family));
    }
    // The set drops duplicates, so a full count proves that no two families share a number and
    // that the order of the table checks does not matter with the real fonts.
    EXPECT_EQ(numbers.size(), size_t(kTanzoFamilyCount));
    {
        // The inner block ends the fake's life before the last check, which shows that the
        // registry's numbers come back.
        FakeTanzoFamilies families;
        EXPECT_EQ(UGlyphTables::FamilyNumber(F::TanzoMisc), FakeTanzoFamilies::kFirstNumber);
    }
    EXPECT_NE(UGlyphTables::FamilyNumber(F::TanzoMisc), FakeTanzoFamilies::kFirstNumber);
}
