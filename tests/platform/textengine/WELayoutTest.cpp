#include "WELayout.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

// One character of every line-break class printable ASCII has, and a mathematical sign (which
// counts as a separator within a number).
const std::string kOneOfEachClass = "a1 (})\"!/;$%-|=";

std::string Shown(const std::vector<char>& breaks) {
    std::string shown;
    for (const char b : breaks) {
        shown += b ? '^' : '.';
    }
    return shown;
}

// Fails with the text when the engine's own rules and the font system's finder disagree on it.
void ExpectSameBreaks(const std::string& text) {
    const auto* bytes = reinterpret_cast<const UInt8*>(text.data());
    const SInt32 n = SInt32(text.size());
    std::vector<char> own, general;
    ASSERT_TRUE(WELayout::PlainLineBreaks(bytes, n, own)) << '"' << text << '"';
    WELayout::GeneralLineBreaks(bytes, n, general);
    EXPECT_EQ(Shown(own), Shown(general)) << '"' << text << '"';
}

} // namespace

TEST(WELayoutBreaks, EveryPrintableCharacterBreaksAsTheFinderSaysBesideEveryClass) {
    for (int c = 0x20; c <= 0x7E; ++c) {
        const std::string ch(1, char(c));
        for (const char other : kOneOfEachClass) {
            const std::string o(1, other);
            for (const std::string& text :
                 {ch, ch + o, o + ch, o + " " + ch, ch + " " + o, o + ch + o, o + "  " + ch + " " + o,
                  ch + ch + o, "1" + ch + o, o + ch + "1"}) {
                ExpectSameBreaks(text);
            }
        }
    }
}

TEST(WELayoutBreaks, EverySequenceOfUpToFiveClassesBreaksAsTheFinderSays) {
    const size_t k = kOneOfEachClass.size();
    for (size_t length = 1; length <= 5; ++length) {
        std::vector<size_t> digits(length, 0);
        for (;;) {
            std::string text;
            for (const size_t d : digits) {
                text += kOneOfEachClass[d];
            }
            ExpectSameBreaks(text);
            size_t i = 0;
            while (i < length && ++digits[i] == k) {
                digits[i++] = 0;
            }
            if (i == length) {
                break;
            }
        }
    }
}

TEST(WELayoutBreaks, LongerPlainTextsBreakAsTheFinderSays) {
    // Numbers with their signs and separators, words, spaces and punctuation, mixed at random.
    const std::string alphabet = kOneOfEachClass + "aaaaeeee    1111$%.,()-/'\"xyz#&*+:?[]{}<=>@\\^_`~";
    std::mt19937 random(77);
    for (int round = 0; round < 20000; ++round) {
        const size_t length = 1 + random() % 24;
        std::string text;
        for (size_t i = 0; i < length; ++i) {
            text += alphabet[random() % alphabet.size()];
        }
        ExpectSameBreaks(text);
    }
    for (const char* text :
         {"Arms; up", "# (3)", "1.5 (2x)", "$-1.25% off", "a - b", "(see 3, 4)", "1/2 - 3/4",
          "\"quoted\" (said)", "x|y", "e.g. 10:30", "  lead", "trail  ", " ", ""}) {
        ExpectSameBreaks(text);
    }
}

TEST(WELayoutBreaks, OtherTextIsLeftToTheFinder) {
    for (const std::string text : {"caf\x8E au lait", "tab\there", "a\x01z", "del\x7F", "\xD2quoted\xD3 x"}) {
        std::vector<char> own(3, 7), all;
        const auto* bytes = reinterpret_cast<const UInt8*>(text.data());
        EXPECT_FALSE(WELayout::PlainLineBreaks(bytes, SInt32(text.size()), own)) << text;
        EXPECT_EQ(own, std::vector<char>(3, 7)) << "left as it was";
        WELayout::LineBreaks(bytes, SInt32(text.size()), all);
        std::vector<char> general;
        WELayout::GeneralLineBreaks(bytes, SInt32(text.size()), general);
        EXPECT_EQ(Shown(all), Shown(general)) << text;
    }
}
