/*
 * Checks how glyph signs and rotators take size, font and character from an identifier, how flips,
 * repeat dots and column offsets depend on the family of the sign's font, and how the record
 * fields survive reading and writing. The lookup tests install fake family fonts and a chosen
 * magnification; the record tests pass byte strings through a stream in memory and compare what
 * comes out. Fonts and magnification are shared state, so each test sets them before it makes the
 * signs that rely on them.
 */
#include "CNonStretchSymbol.h"
#include "CRotator.h"

#include "BeepCounter.h"
#include "FakeTanzoFamilies.h"
#include "UNotationFonts.h"
#include "globals.h"

#include "StreamBytes.h"

#include <gtest/gtest.h>

#include <string>

using namespace std::string_literals;

namespace {

using F = ETanzoFamily;

// Sets the global magnification for one scope and puts the old value back at its end, also when a
// failed ASSERT returns early, so that no later test inherits it.
class MagFactor {
public:
    // The initializer runs before the body, so mSaved holds the old value and not f.
    explicit MagFactor(float f) : mSaved(gMagFactor) { gMagFactor = f; }
    ~MagFactor() { gMagFactor = mSaved; }

private:
    float mSaved;
};

// A sign whose glyph fields come from a record, as the reading constructor fills them.
void Read(CNonStretchSymbol& sign, const std::string& bytes, SInt16 version) {
    CHandleStream in = Reader(bytes);
    sign.ReadGlyphFields(in, version);
}

void Read(CRotator& sign, const std::string& bytes, SInt16 version) {
    CHandleStream in = Reader(bytes);
    sign.ReadRotatorFields(in, version);
}

std::string Written(const CNonStretchSymbol& sign) {
    CHandleStream out;
    sign.WriteGlyphFields(out);
    return Bytes(out);
}

} // namespace

TEST(CNonStretchSymbol, MadeFromAPaletteIdentifier) {
    FakeTanzoFamilies families;
    MagFactor mag(1.5f);
    // The size is magnified as the sign is made: 24 * 1.5 = 36.
    const CNonStretchSymbol sign(6401, 24);
    EXPECT_EQ(sign.GetSize(), 36);
    EXPECT_EQ(sign.GetFont(), families[F::TanzoMisc]);
    EXPECT_EQ(sign.GetChar(), 52);
    EXPECT_EQ(sign.GetMask(), 0);
    EXPECT_EQ(sign.GetSymbolOffset(), (Point{0, 0}));

    const CNonStretchSymbol bow(CNonStretchSymbol::ThreeSqBowDown, 20);
    EXPECT_EQ(bow.GetFont(), families[F::TanzoBig]);
    EXPECT_EQ(bow.GetChar(), 72);

    // An identifier without a glyph gives font 0 and character 100, but its size is still
    // magnified: 14 * 1.5 = 21.
    const CNonStretchSymbol unknown(7516, 14);
    EXPECT_EQ(unknown.GetFont(), 0);
    EXPECT_EQ(unknown.GetChar(), 100);
    EXPECT_EQ(unknown.GetSize(), 21);
}

TEST(CNonStretchSymbol, FlipsAndRepeatDotsBeepOnlyWithoutAVariant) {
    FakeTanzoFamilies families;
    struct Case {
        F family;
        SInt16 ch;
        int op; // 0 left-right, 1 top-bottom, 2 add the first repeat dot
        SInt16 expected;
        int beeps;
    };
    // Silence has two meanings here: the character changed (138 to 140), or the family has nothing
    // to say about the operation (TanzoBig 41 stays 41). One beep means the family was asked and
    // had no variant, as for TanzoPins 40.
    const Case cases[] = {
        {F::TanzoBody, 138, 0, 140, 0}, {F::TanzoPins, 40, 0, 40, 1},   {F::TanzoBig, 41, 0, 41, 0},
        {F::TanzoBig, 49, 1, 49, 0},    {F::TanzoSpace, 35, 1, 35, 1},  {F::TanzoMisc, 128, 2, 130, 0},
        {F::TanzoMisc, 108, 2, 108, 1}, {F::TanzoBody, 128, 2, 128, 0},
    };
    for (const Case& c : cases) {
        CNonStretchSymbol sign;
        sign.SetFont(families[c.family]);
        sign.SetChar(c.ch);
        // Made anew for each case and after the setup, so it counts the beeps of this one
        // operation.
        BeepCounter beeps;
        if (c.op == 0) {
            sign.FlipHorizontal(1);
        } else if (c.op == 1) {
            sign.FlipVertical(1);
        } else {
            sign.ChangeRepeatDot(0, 1);
        }
        EXPECT_EQ(sign.GetChar(), c.expected) << c.ch;
        EXPECT_EQ(beeps.Count(), c.beeps) << c.ch;
    }
}

TEST(CNonStretchSymbol, ColumnOffsetsAtTwiceTheMagnificationUseTheirOwnTable) {
    FakeTanzoFamilies families;
    CNonStretchSymbol sign;
    sign.SetFont(families[F::TanzoBody]);
    sign.SetChar(68);
    // The offset at 2.0 is 7, not twice the 3 of the normal size, so it can't be had by scaling;
    // 1.5 still gives 3.
    for (const auto& [mag, dh] : {std::pair{1.0f, 3}, std::pair{1.5f, 3}, std::pair{2.0f, 7}}) {
        MagFactor m(mag);
        SInt16 h = 0, v = 0;
        sign.CalcSquareOffset(h, v);
        EXPECT_EQ(h, dh) << mag;
        EXPECT_EQ(v, 0) << mag;
    }
}

// With the real notation fonts: a glyph of each family keeps font, name, size and character
// through its record, from an old file (token name) and from a current one.
TEST(CNonStretchSymbol, AGlyphOfEachFamilyRoundTripsThroughItsRecord) {
    UNotationFonts::Activate();
    for (const std::string& family : UNotationFonts::Families()) {
        // Each field ends in a zero byte and a space. The s suffix keeps those zeros; a plain
        // literal would end at the first one.
        const std::string old = "-2\0 1\0 1\0 "s + family + "\0 14\0 87\0 "s;
        CNonStretchSymbol fromOld;
        Read(fromOld, old, 4399);
        EXPECT_NE(fromOld.GetFont(), 0) << family;
        EXPECT_EQ(fromOld.GetFontNameForRecord().ToString(), family);
        EXPECT_EQ(fromOld.GetSymbolOffset(), (Point{-2, 1}));
        EXPECT_EQ(fromOld.GetMask(), 1);
        EXPECT_EQ(fromOld.GetSize(), 14);
        EXPECT_EQ(fromOld.GetChar(), 87);

        // The current form puts the length of the name before the name, as in 9 and TanzoPins; the
        // other fields stay as they were.
        const std::string current = Written(fromOld);
        EXPECT_EQ(current,
                  "-2\0 1\0 1\0 "s + std::to_string(family.size()) + "\0 "s + family + "\0 14\0 87\0 "s);
        CNonStretchSymbol fromCurrent;
        Read(fromCurrent, current, 4700);
        EXPECT_EQ(fromCurrent.GetFont(), fromOld.GetFont()) << family;
        EXPECT_EQ(Written(fromCurrent), current) << family;
    }
}

TEST(CNonStretchSymbol, AFamilyThatIsNotInstalledIsWrittenBackUnderItsName) {
    const std::string record = "0\0 0\0 0\0 12\0 Tanzo Absent\0 14\0 52\0 "s;
    CNonStretchSymbol sign;
    Read(sign, record, 4700);
    EXPECT_EQ(sign.GetFont(), 0);
    EXPECT_EQ(Written(sign), record);
    // No table takes the fallback font for one of its families.
    FakeTanzoFamilies families;
    // Now a family's font is 0 as well, the same as the sign's fallback font. A lookup by font
    // number alone would take the sign for TanzoMisc; the unchanged 52 and the silence show that
    // it doesn't.
    families.Set(F::TanzoMisc, 0);
    CNonStretchSymbol copy;
    Read(copy, record, 4700);
    BeepCounter beeps;
    copy.FlipVertical(1);
    EXPECT_EQ(copy.GetChar(), 52);
    EXPECT_EQ(beeps.Count(), 0);
}

TEST(CRotator, DirectionAndStepsFollowTheGlyphFieldsAsStored) {
    UNotationFonts::Activate();
    const std::string record = "0\0 0\0 2\0 9\0 TanzoPins\0 16\0 37\0 4\0 16\0 "s;
    // Both forms are read, and both must be written back in the current one, with the name's
    // length.
    for (SInt16 version : {4399, 4700}) {
        const std::string stored = version < 4500 ? "0\0 0\0 2\0 TanzoPins\0 16\0 37\0 4\0 16\0 "s : record;
        CRotator rotator;
        Read(rotator, stored, version);
        EXPECT_EQ(rotator.GetDirection(), 4);
        EXPECT_EQ(rotator.GetDegreesOfRotation(), 16); // as stored, not asked again
        EXPECT_EQ(rotator.GetChar(), 37);
        CHandleStream out;
        rotator.WriteRotatorFields(out);
        EXPECT_EQ(Bytes(out), record) << version;
    }
}

TEST(CRotator, MadeWithADirectionHasNoStepsOfItsOwn) {
    MagFactor mag(2.0f);
    // Only the size is magnified, 16 * 2 = 32; direction 3 and character 40 stay as given.
    const CRotator rotator(3, 0, 16, 40);
    EXPECT_EQ(rotator.GetDirection(), 3);
    EXPECT_EQ(rotator.GetDegreesOfRotation(), 0);
    EXPECT_EQ(rotator.GetSize(), 32);
    EXPECT_EQ(rotator.GetChar(), 40);
}
