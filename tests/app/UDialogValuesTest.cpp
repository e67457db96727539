// The dialogs' arithmetic: pick-up measures, line flags, floor-plan sizes, decimal numbers, pages,
// export choices, the enlarge factor and the autosave interval.

#include "UDialogValues.h"

#include "ScoreTypes.h"
#include "globals.h"

#include <gtest/gtest.h>

#include <clocale>

namespace {

using Pickup = UDialogValues::SPickup;

// The squares are (beats + numerator / denominator) x squares per beat: 1 1/2 beats of 6 squares
// give 1.5 x 6 = 9. A 0/0 fraction adds nothing, so {2, 0, 0} is a plain 12 and no division by
// zero takes place.
TEST(UDialogValues, PickupToSquares) {
    struct Case {
        Pickup pickup;
        SInt32 squaresPerBeat;
        float squares;
    };
    const Case cases[] = {
        {{1, 1, 2}, 6, 9.0f}, {{2, 0, 0}, 6, 12.0f},        {{0, 2, 3}, 6, 4.0f},
        {{0, 1, 2}, 3, 1.5f}, {{200, 0, 0}, 200, 40000.0f}, // past 16 bits
        {{3, 0, 1}, 0, 3.0f},                               // no squares per beat: beats of one square
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(UDialogValues::PickupSquares(c.pickup, c.squaresPerBeat), c.squares)
            << c.pickup.beats << " " << c.pickup.numerator << "/" << c.pickup.denominator;
    }
}

// The whole beats are split off and the rest becomes a fraction in lowest terms: 9 squares at 6 a
// beat are 1.5 beats, so {1, 1, 2}. No rest is written 0/1, not 0/0, and a negative upbeat gives
// the empty pickup. 5.9999 of 6 squares must carry into the beats and not end up as a fraction of
// 1/1.
TEST(UDialogValues, SquaresToPickupReducesTheFraction) {
    struct Case {
        float upbeat;
        SInt32 squaresPerBeat;
        Pickup pickup;
    };
    const Case cases[] = {
        {3.0f, 6, {0, 1, 2}},  {4.0f, 6, {0, 2, 3}},     {9.0f, 6, {1, 1, 2}}, {12.0f, 6, {2, 0, 1}},
        {1.5f, 3, {0, 1, 2}},  {0.29f, 1, {0, 29, 100}}, // not 28: the float is 0.28999999
        {3.0f, 0, {3, 0, 1}},  {5.0f, 400, {0, 1, 80}},  // 100 x 400 does not fit 16 bits
        {-2.0f, 6, {0, 0, 1}}, {5.9999f, 6, {1, 0, 1}},  // a rounding from a whole beat
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UDialogValues::PickupFromSquares(c.upbeat, c.squaresPerBeat), c.pickup) << c.upbeat;
    }
    // Converting NaN or a float beyond the integer's range to an integer is undefined in C++, so
    // both have to be caught before the conversion. They give the empty pickup.
    EXPECT_EQ(UDialogValues::PickupFromSquares(std::numeric_limits<float>::quiet_NaN(), 6),
              (Pickup{0, 0, 1}));
    EXPECT_EQ(UDialogValues::PickupFromSquares(1e30f, 6), (Pickup{0, 0, 1}));
}

TEST(UDialogValues, PickupRoundTrips) {
    for (SInt32 spb : {1, 2, 3, 4, 6, 8, 12}) {
        // Runs through 12 x squares-per-beat quarter squares, that is every upbeat from 0 up to
        // just below three beats. Quarters are exact both as floats and as hundredths, so the
        // small tolerance is there only for fractions such as thirds.
        for (int quarterSquares = 0; quarterSquares < 4 * 3 * spb; ++quarterSquares) {
            const float upbeat = float(quarterSquares) / 4.0f;
            const Pickup pickup = UDialogValues::PickupFromSquares(upbeat, spb);
            EXPECT_TRUE(UDialogValues::PickupIsValid(pickup));
            EXPECT_NEAR(UDialogValues::PickupSquares(pickup, spb), upbeat, 1e-4) << upbeat << " at " << spb;
        }
    }
}

// A zero denominator passes only with a zero numerator, which means no fraction. A negative value
// in any of the three places is refused.
TEST(UDialogValues, PickupValidity) {
    EXPECT_TRUE(UDialogValues::PickupIsValid({0, 0, 0}));
    EXPECT_TRUE(UDialogValues::PickupIsValid({2, 0, 0}));
    EXPECT_TRUE(UDialogValues::PickupIsValid({0, 0, 4}));
    EXPECT_TRUE(UDialogValues::PickupIsValid({0, 3, 4}));
    EXPECT_FALSE(UDialogValues::PickupIsValid({0, 1, 0}));
    EXPECT_FALSE(UDialogValues::PickupIsValid({-1, 0, 0}));
    EXPECT_FALSE(UDialogValues::PickupIsValid({0, -1, 2}));
    EXPECT_FALSE(UDialogValues::PickupIsValid({0, 1, -2}));
}

// A double line wins over a single one on the same side: top and double top together give 32,
// without the single line's flag. Double lines give 32 at the top and 64 at the bottom.
TEST(UDialogValues, StaffLineFlags) {
    struct Case {
        bool doubleTop, top, doubleBottom, bottom;
        // Expected flags with the last argument false and true. The second form also has to say
        // that a side has no line, 2 for the top and 4 for the bottom, so no lines at all give 0
        // when added but 2 + 4 when changed.
        SInt32 added, changed;
    };
    const Case cases[] = {
        {false, true, false, true, 8 + 16, 8 + 16},   {true, true, false, false, 32, 32 + 4},
        {true, false, true, false, 32 + 64, 32 + 64}, {false, false, false, false, 0, 2 + 4},
        {false, false, true, true, 64, 2 + 64},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UDialogValues::StaffLineFlags(c.doubleTop, c.top, c.doubleBottom, c.bottom, false),
                  c.added);
        EXPECT_EQ(UDialogValues::StaffLineFlags(c.doubleTop, c.top, c.doubleBottom, c.bottom, true),
                  c.changed);
    }
}

TEST(UDialogValues, FloorplanSizesBothWays) {
    // Wings stand on both sides and the caption adds to the height: width (24 + 2 x 2) x 7 = 196,
    // height (16 + 3) x 7 = 133. The way back must take them off before dividing: (196 - 28) / 7 =
    // 24.
    const UDialogValues::SFloorplanSquares squares{24, 16, 3, 2};
    const UDialogValues::SFloorplanPixels pixels = UDialogValues::FloorplanPixels(squares, 7);
    EXPECT_EQ(pixels.width, 196);
    EXPECT_EQ(pixels.height, 133);
    EXPECT_EQ(pixels.caption, 21);
    EXPECT_EQ(pixels.wings, 14);
    EXPECT_EQ(UDialogValues::FloorplanSquares(pixels, 7), squares);
    // A square size of zero counts as one pixel, so the sizes come back in pixels, still without
    // wings and caption: 196 - 28 = 168 and 133 - 21 = 112.
    EXPECT_EQ(UDialogValues::FloorplanSquares(pixels, 0),
              (UDialogValues::SFloorplanSquares{168, 112, 21, 14}));
}

TEST(UDialogValues, FloorplanValidity) {
    using Squares = UDialogValues::SFloorplanSquares;
    // Caption and wings may be zero, but the plan itself needs at least one square each way.
    EXPECT_TRUE(UDialogValues::FloorplanIsValid(Squares{24, 16, 0, 0}, 7));
    EXPECT_TRUE(UDialogValues::FloorplanIsValid(Squares{1, 1, 0, 0}, 7));
    EXPECT_FALSE(UDialogValues::FloorplanIsValid(Squares{0, 16, 0, 0}, 7));
    EXPECT_FALSE(UDialogValues::FloorplanIsValid(Squares{24, 0, 0, 0}, 7));
    EXPECT_FALSE(UDialogValues::FloorplanIsValid(Squares{24, 16, -1, 0}, 7));
    EXPECT_FALSE(UDialogValues::FloorplanIsValid(Squares{24, 16, 0, -1}, 7));
    // 16-bit record sizes: 4681 x 7 = 32767 fits, with wings it does not.
    EXPECT_TRUE(UDialogValues::FloorplanIsValid(Squares{4681, 1, 0, 0}, 7));
    // One wing square counts twice: (4681 + 2) x 7 = 32781, past 32767. In the next line the
    // caption does the same to the height: 4682 x 7 = 32774.
    EXPECT_FALSE(UDialogValues::FloorplanIsValid(Squares{4681, 1, 0, 1}, 7));
    EXPECT_FALSE(UDialogValues::FloorplanIsValid(Squares{1, 4681, 1, 0}, 7));
    // The width is (999 + 2 x 999) x 28 = 83916. Cut to 16 bits it would be 18380 and look valid,
    // so the check has to be made in a wider type.
    EXPECT_FALSE(UDialogValues::FloorplanIsValid(Squares{999, 999, 999, 999}, 28));
}

// The quotient is rounded to the given digits: 841 / 72 = 11.68 becomes 11.7. A negative value
// that rounds to zero loses its minus sign, and a zero divisor gives a bare "0" whatever the
// digits.
TEST(UDialogValues, FormatDecimal) {
    struct Case {
        SInt32 value, divisor;
        int digits;
        const char* text;
    };
    const Case cases[] = {
        {360, 720, 2, "0.50"},   {239, 720, 2, "0.33"}, {0, 720, 2, "0.00"}, {7200, 720, 2, "10.00"},
        {-360, 720, 2, "-0.50"}, {792, 72, 1, "11.0"},  {612, 72, 1, "8.5"}, {841, 72, 1, "11.7"},
        {-1, 720, 2, "0.00"},    {5, 1, 0, "5"},        {1, 0, 2, "0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UDialogValues::FormatDecimal(c.value, c.divisor, c.digits), c.text) << c.value;
    }
}

TEST(UDialogValues, ParseDecimalExactlyWhateverTheLocale) {
    // A locale with a decimal comma must not change what a point means.
    const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
    // If this locale is not installed, setlocale returns null and changes nothing; the cases then
    // run under the saved locale.
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    struct Case {
        const char* text;
        SInt32 factor;
        // Empty where the text must be refused. Otherwise the product cut off, not rounded: 0.333
        // x 720 = 239.76 gives 239. Because of the cut, a product a hair too small would lose a
        // whole unit.
        std::optional<SInt32> value;
    };
    const Case cases[] = {
        {"0.5", 720, 360},
        {"0.50", 720, 360},
        {"0.333", 720, 239},
        {"0.35", 720, 252}, // not 251.99…
        {"11.69", 72, 841},
        {"11", 72, 792},
        {"8.5", 72, 612},
        {".5", 720, 360},
        {"1,5", 720, 1080},
        {" 2.25 ", 720, 1620},
        {"-0.5", 720, -360},
        {"+1", 720, 720},
        {"", 720, {}},
        {".", 720, {}},
        {"1.2.3", 720, {}},
        {"abc", 720, {}},
        {"1e3", 720, {}},
        {"12a", 72, {}},
        {"9999999999", 720, {}},
        {"2982617", 720, {}},      // past 32 bits
        {"0.1234567899", 720, 88}, // fraction digits past nine are dropped
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UDialogValues::ParseDecimalTimes(c.text, c.factor), c.value) << '"' << c.text << '"';
    }
    // The locale belongs to the whole process, so later tests would inherit it. The loop uses
    // EXPECT, not ASSERT, so a failed case still gets here.
    std::setlocale(LC_NUMERIC, saved.c_str());
}

// The text decides, not its value: only a single "0" here turns page numbers off, while "00" and
// an empty field both mean page 0. Parsing first and then testing for zero would mix them up.
TEST(UDialogValues, FirstPageNumber) {
    EXPECT_EQ(UDialogValues::FirstPageNumber("0"), kNoPageNumbers);
    EXPECT_EQ(UDialogValues::FirstPageNumber(""), 0);
    EXPECT_EQ(UDialogValues::FirstPageNumber("7"), 7);
    EXPECT_EQ(UDialogValues::FirstPageNumber("00"), 0);
}

TEST(UDialogValues, PageRanges) {
    // Pages count from 1, and both ends belong to the range: 1 <= first <= last <= page count.
    EXPECT_TRUE(UDialogValues::PageRangeIsValid(1, 3, 3));
    EXPECT_TRUE(UDialogValues::PageRangeIsValid(2, 2, 3));
    EXPECT_FALSE(UDialogValues::PageRangeIsValid(0, 2, 3));
    EXPECT_FALSE(UDialogValues::PageRangeIsValid(3, 2, 3));
    EXPECT_FALSE(UDialogValues::PageRangeIsValid(1, 4, 3));
    EXPECT_FALSE(UDialogValues::PageRangeIsValid(-1, 1, 3));

    using Range = UDialogValues::SPageRange;
    // A first page past the last is pulled back to it, so 5 and 3 become page 3 alone. With false
    // the given pages are ignored and the range is {0, 0}.
    EXPECT_EQ(UDialogValues::ExportRange(true, 5, 3), (Range{3, 3}));
    EXPECT_EQ(UDialogValues::ExportRange(true, 2, 4), (Range{2, 4}));
    EXPECT_EQ(UDialogValues::ExportRange(false, 2, 4), (Range{0, 0}));

    EXPECT_EQ(UDialogValues::ExportFileType(1), FourCC("PICT"));
    EXPECT_EQ(UDialogValues::ExportFileType(2), FourCC("JPEG"));
    EXPECT_EQ(UDialogValues::ExportFileType(3), FourCC("PNGf"));
    // A choice of 0 falls back to the same type as choice 3.
    EXPECT_EQ(UDialogValues::ExportFileType(0), FourCC("PNGf"));
}

TEST(UDialogValues, PageThumbnailsStandSideBySideLastPageFirst) {
    const UDialogValues::SThumbnails t = UDialogValues::PageThumbnails(612, 792, 3);
    EXPECT_EQ(t.width, 204);
    EXPECT_EQ(t.height, 264);
    EXPECT_EQ(t.imageWidth, 612);
    // The left edge is (page count - page) x thumbnail width, so page 1 of 3 starts at 2 x 204 =
    // 408 and ends at the image's width of 612.
    EXPECT_EQ(UDialogValues::ThumbnailLeft(t, 3, 3), 0);
    EXPECT_EQ(UDialogValues::ThumbnailLeft(t, 3, 2), 204);
    EXPECT_EQ(UDialogValues::ThumbnailLeft(t, 3, 1), 408);
}

TEST(UDialogValues, EnlargeFactorAndSaveInterval) {
    EXPECT_FLOAT_EQ(UDialogValues::EnlargeFactor(250), 2.5f);
    // 1500 percent would be 15 and is held at 10.
    EXPECT_FLOAT_EQ(UDialogValues::EnlargeFactor(1500), 10.0f);
    EXPECT_FLOAT_EQ(UDialogValues::EnlargeFactor(10), 0.1f);
    EXPECT_EQ(UDialogValues::SaveIntervalTicks(10), 36000);
    // One unit of the interval is 3600 ticks, and anything below one counts as one. 9999999 x 3600
    // does not fit 32 bits, so the result stops at the largest value and does not wrap round to a
    // negative interval.
    EXPECT_EQ(UDialogValues::SaveIntervalTicks(0), 3600);
    EXPECT_EQ(UDialogValues::SaveIntervalTicks(-5), 3600);
    EXPECT_EQ(UDialogValues::SaveIntervalTicks(9999999), std::numeric_limits<SInt32>::max());
}

} // namespace
