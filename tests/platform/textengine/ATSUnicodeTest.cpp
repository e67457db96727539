// Turned text imaging: a turned line is the upright line turned, measured the same way.

#include "ATSUnicode.h"
#include "ImagePort.h"
#include "QDTextFont.h"
#include "RecordingPort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

class ATSUFixture : public ::testing::Test {
protected:
    ATSUStyle MakeStyle(SInt16 size, bool isBold, RGBColor color, SInt32 shift = 0) {
        ATSUStyle style;
        EXPECT_EQ(ATSUCreateStyle(&style), noErr);
        const Fixed fixedSize = size << 16, fixedShift = shift << 16;
        const Boolean b = isBold;
        FMFont font;
        FMGetFontFromFontFamilyInstance(1, 0, &font, nullptr);
        const ATSUAttributeTag tags[] = {kATSUFontTag, kATSUSizeTag, kATSUQDBoldfaceTag, kATSUColorTag,
                                         kATSUCrossStreamShiftTag};
        const ByteCount sizes[] = {sizeof font, sizeof fixedSize, sizeof b, sizeof color, sizeof fixedShift};
        const ConstATSUAttributeValuePtr values[] = {&font, &fixedSize, &b, &color, &fixedShift};
        EXPECT_EQ(ATSUSetAttributes(style, 5, tags, sizes, values), noErr);
        mStyles.push_back(style);
        return style;
    }
    ATSUTextLayout MakeLayout(const std::u16string& text, std::vector<UniCharCount> lengths, Fixed rotation) {
        ATSUTextLayout layout;
        EXPECT_EQ(ATSUCreateTextLayoutWithTextPtr(text.data(), 0, UniCharCount(text.size()),
                                                  UniCharCount(text.size()), UInt32(lengths.size()),
                                                  lengths.data(), mStyles.data(), &layout),
                  noErr);
        const ATSUAttributeTag tag = kATSULineRotationTag;
        const ByteCount size = sizeof rotation;
        const ConstATSUAttributeValuePtr value = &rotation;
        EXPECT_EQ(ATSUSetLayoutControls(layout, 1, &tag, &size, &value), noErr);
        mLayouts.push_back(layout);
        return layout;
    }
    void TearDown() override {
        for (ATSUTextLayout l : mLayouts) {
            ATSUDisposeTextLayout(l);
        }
        for (ATSUStyle s : mStyles) {
            ATSUDisposeStyle(s);
        }
    }

    std::vector<ATSUStyle> mStyles;
    std::vector<ATSUTextLayout> mLayouts;
};

TEST_F(ATSUFixture, ATurnedLineIsTheUprightLineTurnedCounterClockwise) {
    MakeStyle(12, false, RGBBlack);
    MakeStyle(18, true, RGBColor{0xFFFF, 0, 0}, 3);
    const std::u16string text = u"Turn me\rover";
    std::vector<std::pair<int, int>> upright, turned;
    {
        ImagePort image(240, 80);
        ATSUTextLayout layout = MakeLayout(text, {5, 7}, 0);
        ASSERT_EQ(ATSUDrawText(layout, 0, 8, 10 << 16, 50 << 16), noErr);
        for (int v = 0; v < 80; ++v) {
            for (int h = 0; h < 240; ++h) {
                if (image.At(h, v) != 0xFFFFFF) {
                    upright.emplace_back(h - 10, v - 50); // along the baseline, across it
                }
            }
        }
    }
    {
        ImagePort image(80, 240);
        ATSUTextLayout layout = MakeLayout(text, {5, 7}, 90 << 16);
        ASSERT_EQ(ATSUDrawText(layout, 0, 8, 50 << 16, 230 << 16), noErr);
        for (int v = 0; v < 240; ++v) {
            for (int h = 0; h < 80; ++h) {
                if (image.At(h, v) != 0xFFFFFF) {
                    // Pixel rows above the pen: the pixel at u along the baseline lies in row pen - u - 1.
                    turned.emplace_back(230 - 1 - v, h - 50);
                }
            }
        }
    }
    ASSERT_GT(upright.size(), 50u);
    std::sort(upright.begin(), upright.end());
    std::sort(turned.begin(), turned.end());
    EXPECT_EQ(turned, upright);
}

// Printers and PDF files get turned text as glyph runs, not as pixels: each run of the line is one
// turned text run, placed along the turned baseline and raised (to the left) by its shift.
TEST_F(ATSUFixture, TurnedLinesReachTheDeviceAsTurnedTextRuns) {
    MakeStyle(12, false, RGBBlack);
    const RGBColor red{0xFFFF, 0, 0};
    MakeStyle(18, true, red, 3);
    const std::u16string text = u"Turn me";
    RecordingPort port;
    ATSUTextLayout layout = MakeLayout(text, {5, 2}, 90 << 16);
    ASSERT_EQ(ATSUDrawText(layout, 0, 7, 50 << 16, 230 << 16), noErr);
    ASSERT_EQ(port.Ops().size(), 2u);
    for (const QDOp& op : port.Ops()) {
        ASSERT_EQ(op.kind, QDOp::Kind::text);
        EXPECT_EQ(op.text.quarterTurns, 1);
    }
    const QDTextRun& first = port.Ops()[0].text;
    const QDTextRun& second = port.Ops()[1].text;
    EXPECT_EQ(first.bytes, "Turn ");
    EXPECT_EQ(first.pen, (Point{230, 50}));
    EXPECT_EQ(second.bytes, "me");
    const SInt32 firstWidth = QDTextFont(first).TextWidth(first.bytes);
    EXPECT_EQ(second.pen, (Point{230 - firstWidth, 50 - 3}));
    EXPECT_EQ(second.fore, red);
    EXPECT_EQ(second.face, bold);
}

TEST_F(ATSUFixture, MeasuringFollowsTheLargestRunOfTheRange) {
    MakeStyle(12, false, RGBBlack);
    MakeStyle(24, false, RGBBlack);
    const std::u16string text = u"small\rBIG";
    ATSUTextLayout layout = MakeLayout(text, {6, 3}, 90 << 16);
    ASSERT_EQ(ATSUSetSoftLineBreak(layout, 6), noErr);
    const FontInfo small = QDTextFont(1, 12, normal).Info();
    const FontInfo big = QDTextFont(1, 24, normal).Info();
    ATSUTextMeasurement before, after, ascent, descent;
    ASSERT_EQ(ATSUMeasureText(layout, 0, 6, &before, &after, &ascent, &descent), noErr);
    EXPECT_EQ(ascent, small.ascent << 16);
    EXPECT_EQ(descent, small.descent << 16);
    EXPECT_EQ(after, QDTextFont(1, 12, normal).TextWidth("small") << 16);
    ASSERT_EQ(ATSUMeasureText(layout, 0, 9, &before, &after, &ascent, &descent), noErr);
    EXPECT_EQ(ascent, big.ascent << 16);
    EXPECT_EQ(descent, big.descent << 16);
}

TEST_F(ATSUFixture, AMeasurementBeyondTheFixedPointRangeIsHeldAtItsEnd) {
    MakeStyle(127, false, RGBBlack);
    const std::u16string text(400, u'W');
    const SInt32 pixels = QDTextFont(1, 127, normal).TextWidth(std::string(400, 'W'));
    ASSERT_GT(pixels, 0x7FFF);
    ATSUTextLayout layout = MakeLayout(text, {400}, 90 << 16);
    ATSUTextMeasurement after = 0;
    ASSERT_EQ(ATSUMeasureText(layout, 0, 400, nullptr, &after, nullptr, nullptr), noErr);
    EXPECT_EQ(after, 0x7FFF << 16);
}

TEST_F(ATSUFixture, BadRangesAndCharactersAreRefusedOrReplaced) {
    MakeStyle(12, false, RGBBlack);
    const std::u16string text = u"a\U0001F600";
    // A run longer than the text is cut at its end.
    ATSUTextLayout layout = MakeLayout(text, {400}, 0);
    ATSUTextMeasurement after, plain;
    EXPECT_EQ(ATSUMeasureText(layout, 2, 5, nullptr, &after, nullptr, nullptr), kATSUInvalidTextRangeErr);
    EXPECT_EQ(ATSUDrawText(layout, 0, 99, 0, 0), kATSUInvalidTextRangeErr);
    EXPECT_EQ(ATSUSetSoftLineBreak(layout, 99), kATSUInvalidTextRangeErr);
    ASSERT_EQ(ATSUMeasureText(layout, 0, 3, nullptr, &after, nullptr, nullptr), noErr);
    // Each unit of the character Mac Roman lacks is drawn as a question mark.
    const std::u16string replaced = u"a??";
    ATSUTextLayout reference = MakeLayout(replaced, {3}, 0);
    ASSERT_EQ(ATSUMeasureText(reference, 0, 3, nullptr, &plain, nullptr, nullptr), noErr);
    EXPECT_EQ(after, plain);

    ATSUStyle gone;
    ATSUCreateStyle(&gone);
    ATSUDisposeStyle(gone);
    ATSUStyle copy;
    EXPECT_EQ(ATSUCreateAndCopyStyle(gone, &copy), kATSUInvalidStyleErr);
    Fixed size;
    EXPECT_EQ(ATSUGetAttribute(mStyles[0], kATSUQDItalicTag, sizeof size, &size, nullptr), kATSUNotSetErr);
}

} // namespace
