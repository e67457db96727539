// Turned text imaging: a turned line is the upright line turned, measured the same way.

#include "ATSUnicode.h"
#include "ImagePort.h"
#include "QDTextFont.h"
#include "RecordingPort.h"

#include <QFont>
#include <QPainterPath>
#include <QRawFont>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <string>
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

// The font's own glyph of a code point at 12 pixels, looked up apart from the text layer: its
// advance and its ink's width and height.
struct SReference {
    SInt32 advance = 0;
    QRectF ink;
};
SReference ReferenceGlyph(char32_t code) {
    QFont font(QString::fromStdString(QDTextFont(1, 12, normal).Family()));
    font.setPixelSize(12);
    font.setStyleStrategy(QFont::StyleStrategy(QFont::NoFontMerging | QFont::NoAntialias));
    font.setHintingPreference(QFont::PreferNoHinting);
    const QRawFont raw = QRawFont::fromFont(font);
    const QList<quint32> glyphs = raw.glyphIndexesForString(QString::fromUcs4(&code, 1));
    SReference ref;
    if (glyphs.isEmpty() || glyphs.first() == 0) {
        return ref;
    }
    ref.advance =
        SInt32(std::lround(raw.advancesForGlyphIndexes(glyphs, QRawFont::UseDesignMetrics).first().x()));
    ref.ink = raw.pathForGlyph(glyphs.first()).boundingRect();
    return ref;
}

// Characters Mac Roman lacks (an arrow, a letter, one beyond 16 bits) are drawn as the font's own
// glyphs, not as stand-ins: the device gets them as characters, they take the glyph's width, and
// the turned ink is the glyph's ink turned (an arrow pointing right points up).
TEST_F(ATSUFixture, CharactersMacRomanLacksDrawAsTheirOwnGlyphs) {
    MakeStyle(12, false, RGBBlack);
    struct Case {
        std::u16string text;
        char32_t code;
    };
    for (const Case& c : {Case{u"\u2192", 0x2192}, Case{u"\u0160", 0x0160}, Case{u"\U0001F600", 0x1F600},
                          Case{std::u16string(1, char16_t(0xD800)), 0xFFFD}}) {
        SCOPED_TRACE(unsigned(c.code));
        const SReference ref = ReferenceGlyph(c.code);
        ASSERT_GT(ref.advance, 0) << "the font lacks the character";
        const std::u16string text = u"a" + c.text + u"b";
        const auto length = UniCharCount(text.size());
        {
            RecordingPort port;
            ATSUTextLayout layout = MakeLayout(text, {length}, 90 << 16);
            ASSERT_EQ(ATSUDrawText(layout, 0, length, 50 << 16, 230 << 16), noErr);
            ASSERT_EQ(port.Ops().size(), 1u);
            EXPECT_EQ(port.Ops()[0].text.chars, U"a" + std::u32string(1, c.code) + U"b");
            EXPECT_TRUE(port.Ops()[0].text.bytes.empty());
            ATSUTextMeasurement after = 0;
            ASSERT_EQ(ATSUMeasureText(layout, 0, length, nullptr, &after, nullptr, nullptr), noErr);
            EXPECT_EQ(after, (QDTextFont(1, 12, normal).TextWidth("ab") + ref.advance) << 16);
        }
        ImagePort image(40, 60);
        ATSUTextLayout layout = MakeLayout(c.text, {UniCharCount(c.text.size())}, 90 << 16);
        ASSERT_EQ(ATSUDrawText(layout, 0, UniCharCount(c.text.size()), 20 << 16, 50 << 16), noErr);
        int left = 40, right = -1, top = 60, bottom = -1;
        for (int v = 0; v < 60; ++v) {
            for (int h = 0; h < 40; ++h) {
                if (image.At(h, v) != 0xFFFFFF) {
                    left = std::min(left, h), right = std::max(right, h);
                    top = std::min(top, v), bottom = std::max(bottom, v);
                }
            }
        }
        ASSERT_GE(right, left) << "nothing drawn";
        // Turned, the glyph's width runs up the port and its height to the left.
        EXPECT_NEAR(bottom - top + 1, ref.ink.width(), 1.5);
        EXPECT_NEAR(right - left + 1, ref.ink.height(), 1.5);
    }
}

// A style keeps the last value set for each tag; a copy keeps the values it was made with.
TEST_F(ATSUFixture, AnAttributeSetAgainTakesItsNewValueAndACopyKeepsItsOwn) {
    ATSUStyle style = MakeStyle(12, true, RGBColor{0x1111, 0x2222, 0x3333}, 2);
    auto setSize = [](ATSUStyle s, SInt32 points) {
        const Fixed size = points << 16;
        const ATSUAttributeTag tag = kATSUSizeTag;
        const ByteCount bytes = sizeof size;
        const ConstATSUAttributeValuePtr value = &size;
        EXPECT_EQ(ATSUSetAttributes(s, 1, &tag, &bytes, &value), noErr);
    };
    auto sizeOf = [](ATSUStyle s) {
        Fixed size = 0;
        ByteCount actual = 0;
        EXPECT_EQ(ATSUGetAttribute(s, kATSUSizeTag, sizeof size, &size, &actual), noErr);
        EXPECT_EQ(actual, sizeof size);
        return size >> 16;
    };
    setSize(style, 18);
    EXPECT_EQ(sizeOf(style), 18);
    ATSUStyle copy = nullptr;
    ASSERT_EQ(ATSUCreateAndCopyStyle(style, &copy), noErr);
    mStyles.push_back(copy);
    setSize(style, 24);
    EXPECT_EQ(sizeOf(style), 24);
    EXPECT_EQ(sizeOf(copy), 18);
    RGBColor color{};
    EXPECT_EQ(ATSUGetAttribute(copy, kATSUColorTag, sizeof color, &color, nullptr), noErr);
    EXPECT_EQ(color, (RGBColor{0x1111, 0x2222, 0x3333}));
}

// Whatever the sizes of a style's values (1 to 64 bytes), however many tags it holds and however
// often a tag's value changes size, each tag answers the bytes last set for it, one at a time or
// all in one question, and a copy answers the same; a tag never set answers that, its value
// untouched.
TEST_F(ATSUFixture, EveryAttributeAnswersTheBytesLastSetForItWhateverItsSize) {
    ATSUStyle style = nullptr;
    ASSERT_EQ(ATSUCreateStyle(&style), noErr);
    mStyles.push_back(style);
    std::map<ATSUAttributeTag, std::vector<UInt8>> set; // what each tag was last given
    std::vector<ATSUAttributeTag> tags;                 // every tag asked for, some never set
    for (ATSUAttributeTag tag = 256; tag < 256 + 16; ++tag) {
        tags.push_back(tag);
    }
    const auto put = [&](ATSUAttributeTag tag, size_t size, UInt8 seed) {
        std::vector<UInt8> value(size);
        for (size_t i = 0; i < size; ++i) {
            value[i] = UInt8(seed + i * 7);
        }
        const ByteCount bytes = size;
        const ConstATSUAttributeValuePtr pointer = value.data();
        ASSERT_EQ(ATSUSetAttributes(style, 1, &tag, &bytes, &pointer), noErr);
        set[tag] = value;
    };
    const auto check = [&](ATSUStyle s, const std::string& when) {
        constexpr size_t kRoom = 64;
        std::vector<std::array<UInt8, kRoom>> all(tags.size());
        std::vector<ByteCount> sizes(tags.size(), kRoom);
        std::vector<ATSUAttributeValuePtr> values(tags.size());
        std::vector<OSStatus> results(tags.size(), 1);
        for (size_t t = 0; t < tags.size(); ++t) {
            all[t].fill(0xEE);
            values[t] = all[t].data();
        }
        ASSERT_EQ(ATSUGetAttributes(s, UInt32(tags.size()), tags.data(), sizes.data(), values.data(),
                                    results.data()),
                  noErr);
        for (size_t t = 0; t < tags.size(); ++t) {
            const auto it = set.find(tags[t]);
            std::array<UInt8, kRoom> one;
            one.fill(0xEE);
            ByteCount actual = 0;
            const OSStatus alone = ATSUGetAttribute(s, tags[t], kRoom, one.data(), &actual);
            std::array<UInt8, kRoom> expected;
            expected.fill(0xEE);
            if (it == set.end()) {
                EXPECT_EQ(alone, kATSUNotSetErr) << when << " tag " << tags[t];
                EXPECT_EQ(results[t], kATSUNotSetErr) << when << " tag " << tags[t];
            } else {
                std::copy(it->second.begin(), it->second.end(), expected.begin());
                EXPECT_EQ(alone, noErr) << when << " tag " << tags[t];
                EXPECT_EQ(results[t], noErr) << when << " tag " << tags[t];
                EXPECT_EQ(actual, it->second.size()) << when << " tag " << tags[t];
            }
            EXPECT_EQ(one, expected) << when << " tag " << tags[t];
            EXPECT_EQ(all[t], expected) << when << " tag " << tags[t];
        }
    };
    // Sizes about the largest kept in a style's own record, tags past their number, and values
    // that grow past that size and shrink back.
    struct Step {
        ATSUAttributeTag tag;
        size_t size;
    };
    const Step steps[] = {{256, 1},  {257, 11}, {258, 12}, {259, 64}, {260, 4}, {261, 6},  {262, 2},
                          {263, 7},  {264, 3},  {265, 5},  {266, 8},  {267, 1}, {268, 16}, {257, 12},
                          {258, 11}, {256, 12}, {256, 1},  {259, 1},  {269, 8}, {260, 33}, {262, 11},
                          {261, 6},  {267, 64}, {270, 2},  {263, 12}};
    UInt8 seed = 1;
    for (const Step& step : steps) {
        put(step.tag, step.size, seed += 13);
        check(style, "after tag " + std::to_string(step.tag) + " size " + std::to_string(step.size));
    }
    ATSUStyle copy = nullptr;
    ASSERT_EQ(ATSUCreateAndCopyStyle(style, &copy), noErr);
    mStyles.push_back(copy);
    check(copy, "copy");

    // Asked for fewer bytes than it holds, a value gives only those.
    std::array<UInt8, 8> part;
    part.fill(0xEE);
    ByteCount actual = 0;
    ASSERT_EQ(ATSUGetAttribute(style, 259, 0, part.data(), &actual), noErr);
    EXPECT_EQ(actual, 1u);
    EXPECT_EQ(part[0], 0xEE);
    ASSERT_EQ(ATSUGetAttribute(style, 260, 3, part.data(), &actual), noErr);
    EXPECT_EQ(actual, 33u);
    EXPECT_TRUE(std::equal(part.begin(), part.begin() + 3, set[260].begin()));
    EXPECT_EQ(part[3], 0xEE);

    // A style no longer live answers so, and nothing is written.
    ATSUStyle gone = nullptr;
    ASSERT_EQ(ATSUCreateAndCopyStyle(style, &gone), noErr);
    ASSERT_EQ(ATSUDisposeStyle(gone), noErr);
    UInt8 byte = 0xEE;
    ATSUAttributeValuePtr value = &byte;
    const ByteCount one = 1;
    OSStatus result = 1;
    EXPECT_EQ(ATSUGetAttributes(gone, 1, &steps[0].tag, &one, &value, &result), kATSUInvalidStyleErr);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(byte, 0xEE);
}

// A layout measured and drawn range after range, with styles changed between, answers every call
// as a layout made anew with the same text and styles answers it: what one call worked out is
// used by the next only while it still holds.
TEST_F(ATSUFixture, ALayoutUsedAgainAnswersAsANewOneWould) {
    MakeStyle(12, false, RGBBlack);
    ATSUStyle raised = MakeStyle(18, true, RGBColor{0xFFFF, 0, 0}, 3);
    const std::u16string text = u"Turn me\rover \u2192 and out";
    const std::vector<UniCharCount> runs{5, UniCharCount(text.size() - 5)};
    const auto total = UInt32(text.size());
    ATSUTextLayout kept = MakeLayout(text, runs, 90 << 16);
    enum class Do { measure, draw, resize, recolour };
    struct Step {
        Do what;
        UInt32 start = 0;
        UInt32 length = 0;
        SInt32 value = 0; // the pen's h for a draw, the size or the red for a change
    };
    const Step steps[] = {
        {Do::measure, 0, total},  {Do::draw, 0, 8, 50},         {Do::draw, 8, total - 8, 70},
        {Do::draw, 0, 8, 90},     {Do::measure, 0, 8},          {Do::measure, 0, total},
        {Do::draw, 0, total, 20}, {Do::draw, 0, total, 40},     {Do::measure, 8, total - 8},
        {Do::resize, 0, 0, 30},   {Do::measure, 0, total},      {Do::draw, 0, total, 40},
        {Do::draw, 3, 9, 40},     {Do::resize, 0, 0, 14},       {Do::draw, 3, 9, 40},
        {Do::measure, 3, 9},      {Do::recolour, 0, 0, 0x8000}, {Do::draw, 3, 9, 40},
    };
    const auto measure = [](ATSUTextLayout layout, const Step& step) {
        std::array<ATSUTextMeasurement, 4> m{-1, -1, -1, -1};
        EXPECT_EQ(ATSUMeasureText(layout, step.start, step.length, &m[0], &m[1], &m[2], &m[3]), noErr);
        return m;
    };
    const auto draw = [](ATSUTextLayout layout, const Step& step) {
        RecordingPort port;
        EXPECT_EQ(ATSUDrawText(layout, step.start, step.length, step.value << 16, 230 << 16), noErr);
        std::vector<QDTextRun> drawn;
        for (const QDOp& op : port.Ops()) {
            drawn.push_back(op.text);
        }
        return drawn;
    };
    int i = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE("step " + std::to_string(i++));
        if (step.what == Do::resize || step.what == Do::recolour) {
            const Fixed size = step.value << 16;
            const RGBColor colour{UInt16(step.value), 0, 0};
            const ATSUAttributeTag tag = step.what == Do::resize ? kATSUSizeTag : kATSUColorTag;
            const ByteCount bytes = step.what == Do::resize ? sizeof size : sizeof colour;
            const ConstATSUAttributeValuePtr value =
                step.what == Do::resize ? static_cast<const void*>(&size) : static_cast<const void*>(&colour);
            ASSERT_EQ(ATSUSetAttributes(raised, 1, &tag, &bytes, &value), noErr);
            continue;
        }
        ATSUTextLayout fresh = MakeLayout(text, runs, 90 << 16);
        if (step.what == Do::measure) {
            EXPECT_EQ(measure(kept, step), measure(fresh, step));
            continue;
        }
        const std::vector<QDTextRun> got = draw(kept, step), want = draw(fresh, step);
        ASSERT_FALSE(want.empty());
        ASSERT_EQ(got.size(), want.size());
        for (size_t k = 0; k < want.size(); ++k) {
            SCOPED_TRACE("run " + std::to_string(k));
            EXPECT_EQ(got[k].bytes, want[k].bytes);
            EXPECT_EQ(got[k].chars, want[k].chars);
            EXPECT_EQ(got[k].pen, want[k].pen);
            EXPECT_EQ(got[k].fontName, want[k].fontName);
            EXPECT_EQ(got[k].size, want[k].size);
            EXPECT_EQ(got[k].face, want[k].face);
            EXPECT_EQ(got[k].fore, want[k].fore);
            EXPECT_EQ(got[k].quarterTurns, want[k].quarterTurns);
        }
    }
}

TEST_F(ATSUFixture, BadRangesAndStylesAreRefused) {
    MakeStyle(12, false, RGBBlack);
    const std::u16string text = u"a\U0001F600";
    // A run longer than the text is cut at its end.
    ATSUTextLayout layout = MakeLayout(text, {400}, 0);
    ATSUTextMeasurement after;
    EXPECT_EQ(ATSUMeasureText(layout, 2, 5, nullptr, &after, nullptr, nullptr), kATSUInvalidTextRangeErr);
    EXPECT_EQ(ATSUDrawText(layout, 0, 99, 0, 0), kATSUInvalidTextRangeErr);
    EXPECT_EQ(ATSUSetSoftLineBreak(layout, 99), kATSUInvalidTextRangeErr);

    ATSUStyle gone;
    ATSUCreateStyle(&gone);
    ATSUDisposeStyle(gone);
    ATSUStyle copy;
    EXPECT_EQ(ATSUCreateAndCopyStyle(gone, &copy), kATSUInvalidStyleErr);
    Fixed size;
    EXPECT_EQ(ATSUGetAttribute(mStyles[0], kATSUQDItalicTag, sizeof size, &size, nullptr), kATSUNotSetErr);
}

} // namespace
