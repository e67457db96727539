/*
 * Checks the conversions between Mac Roman bytes, Unicode code points and UTF-8 text, and the
 * folding of line ends into returns. Single characters go through a pair of functions that must
 * undo each other; whole strings put a replacement character where no Mac Roman byte fits.
 */
#include "MacRoman.h"

#include <gtest/gtest.h>

TEST(MacRoman, KnownBytes) {
    struct Case {
        unsigned char byte;
        char32_t code;
    } cases[] = {
        {'A', U'A'},       {0x80, U'\u00C4'}, {0x8E, U'\u00E9'}, {0xA5, U'\u2022'}, {0xC9, U'\u2026'},
        {0xCA, U'\u00A0'}, {0xD2, U'\u201C'}, {0xDB, U'\u20AC'}, {0xF0, U'\uF8FF'}, {0xFF, U'\u02C7'},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MacRomanToUnicode(c.byte), c.code) << int(c.byte);
        unsigned char back = 0;
        ASSERT_TRUE(UnicodeToMacRoman(c.code, back));
        EXPECT_EQ(back, c.byte);
    }
}

TEST(MacRoman, EveryByteRoundTripsThroughUtf8) {
    std::string all;
    // The counter is an int because an unsigned char could never reach 256; byte 0 is included, so
    // the conversions must go by length, not by a terminator.
    for (int b = 0; b < 256; ++b) {
        all += static_cast<char>(b);
    }
    EXPECT_EQ(Utf8ToMacRoman(MacRomanToUtf8(all)), all);
}

TEST(MacRoman, UnmappedAndMalformedBecomeReplacement) {
    // The literal is split because \xAD followed directly by b would be read as one longer hex
    // escape.
    EXPECT_EQ(Utf8ToMacRoman("a\xE4\xB8\xAD"
                             "b"),
              "a?b");                                         // a CJK character
    EXPECT_EQ(Utf8ToMacRoman("x\xC3"), "x?");                 // truncated sequence
    EXPECT_EQ(Utf8ToMacRoman("\xC0\x80"), "??");              // overlong NUL
    EXPECT_EQ(Utf8ToMacRoman("caf\xC3\xA9", '_'), "caf\x8E"); // e acute
    unsigned char byte = 0;
    EXPECT_FALSE(UnicodeToMacRoman(U'\u4E2D', byte));
}

// Lines ended by other programs' line ends: each ends in one return, blank lines kept.
TEST(MacRoman, EveryLineEndBecomesOneReturn) {
    // Only \r\n counts as a pair; \n\r is two line ends and gives two returns.
    struct Case {
        const char* text;
        const char* lines;
    } cases[] = {
        {"Hill\r\nElm", "Hill\rElm"},
        {"Hill\nElm", "Hill\rElm"},
        {"Hill\rElm", "Hill\rElm"},
        {"Hill\r\n\r\nElm", "Hill\r\rElm"},
        {"Hill\n\nElm\n", "Hill\r\rElm\r"},
        {"Hill\n\rElm", "Hill\r\rElm"},
        {"\r\n", "\r"},
        {"", ""},
        {"caf\x8E\r\n", "caf\x8E\r"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReturnsForLineEnds(c.text), c.lines) << c.text;
    }
}
