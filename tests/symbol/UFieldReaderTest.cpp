#include "CHandleStream.h"

#include "ScoreTypes.h"
#include "StreamBytes.h"
#include "SymbolRecord.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

using namespace std::string_literals;

namespace {

// Whether the byte at `at` stands where a line starts: only NULs and line feeds between it and
// the CR before it, or nothing before it.
bool AtLineStartByHand(const CHandleStream& s, SInt32 at) {
    const ByteBlock& bytes = s.GetDataHandle();
    for (SInt32 i = at - 1; i >= 0; --i) {
        if (bytes[size_t(i)] == '\r') {
            return true;
        }
        if (bytes[size_t(i)] != '\0' && bytes[size_t(i)] != '\n') {
            return false;
        }
    }
    return true;
}

// A comment passed over one byte at a time through the stream's transfer: up to the first CR or
// ";", then the NULs and CRs after it; with leaveEndMark (a comment line met among records) a ";"
// ends it but stays. At the end of the data the peek sees the last byte again.
void EatCommentByteByByte(CHandleStream& s, bool leaveEndMark) {
    char c = 0;
    for (;;) {
        if (leaveEndMark && s.PeekData(&c, 1) == 1 && c == ';') {
            return;
        }
        s.ReadBlock(&c, 1);
        if (c == '\r' || c == ';') {
            break;
        }
    }
    char peeked = c;
    for (;;) {
        s.PeekData(&peeked, 1);
        if (peeked != '\0' && peeked != '\r') {
            break;
        }
        s.ReadBlock(&peeked, 1);
    }
}

// A token read one byte at a time by the tokenising rules: the reference for the readers that
// take the bytes in place.
SInt32 TokenByteByByte(CHandleStream& s, char* p) {
    SInt32 length = 0;
    for (;;) {
        char c = 0;
        s.ReadBlock(&c, 1);
        if (c == '#' && AtLineStartByHand(s, s.GetMarker() - 1)) {
            EatCommentByteByByte(s, true);
        } else if (c == ' ') {
            if (length > 0) {
                break;
            }
        } else if (c == '\r') {
            break;
        } else if (c != '\n' && c != '\0' && length < CHandleStream::kMaxTokenLength) {
            p[length++] = c;
        }
    }
    p[length] = '\0';
    return length;
}

} // namespace

// The field reader: tokens and numbers end where the tokenising rules end them, taken straight
// from the bytes as reading them one at a time would.

TEST(UFieldReader, TokenisingRules) {
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<std::string> tokens;
    };
    const Case cases[] = {
        {"leading blanks, NULs and LFs are ignored", "   \0\n7\0 \n\0 8 "s, {"7", "8"}},
        {"a CR ends the token it follows", "12\r34 "s, {"12", "34"}},
        {"a CR before any character is an empty token", "\r5 "s, {"", "5"}},
        {"a comment line between numbers goes with its CR and NULs", "1\r\0# note\r\0\0 2\0 "s, {"1", "2"}},
        {"a comment line after line feeds", "1\r\n\0\n# note\r2\0 "s, {"1", "2"}},
        {"a comment at the start of the data", "# note\r\0 2\0 "s, {"2"}},
        {"a comment line ended by ; leaves the ;", "#x;3 "s, {";3"}},
        {"a # inside a line is kept in its token", "ab#c\rde "s, {"ab#c", "de"}},
        {"a # after a field's blank is a token's", "1\0 #!9\0 2\0 "s, {"1", "#!9", "2"}},
        {"a # after a blank at a line's start is a token's", "1\r #x 2\0 "s, {"1", "#x", "2"}},
        {"a record end reads as ;",
         ";\r\0# Staff\r\0"
         "5\0 "s,
         {";", "5"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CHandleStream in = Reader(c.bytes);
        for (const auto& expected : c.tokens) {
            char token[256];
            const SInt32 length = in.ReadLString(token);
            EXPECT_EQ(std::string(token), expected);
            EXPECT_EQ(length, static_cast<SInt32>(expected.size()));
        }
    }
}

// Tokens, comments and a record's rest taken straight from the bytes end where reading the bytes
// one at a time by the rules ends, with the same token and the same error: tokens cut at the
// longest, comments inside tokens and at the end of the data, every kind of separator.
TEST(UFieldReader, TokensAndCommentsTakenFromTheBytesAreThoseReadByteByByte) {
    // Reads with f from bytes as often as it goes, each read beside the reference's.
    const auto both = [](const std::string& bytes, const auto& direct, const auto& reference) {
        CHandleStream in = Reader(bytes);
        CHandleStream ref = Reader(bytes);
        for (int i = 0; i < 40; ++i) {
            std::string got, expected;
            const ExceptionCode error = CodeOf([&] { got = direct(in); });
            const ExceptionCode expectedError = CodeOf([&] { expected = reference(ref); });
            ASSERT_EQ(error, expectedError) << i;
            ASSERT_EQ(in.GetMarker(), ref.GetMarker()) << i;
            if (error != noErr) {
                break;
            }
            ASSERT_EQ(got, expected) << i;
        }
    };
    const auto token = [](CHandleStream& s) {
        char p[256];
        const SInt32 length = s.ReadLString(p);
        EXPECT_EQ(length, SInt32(std::strlen(p)));
        return std::string(p) + "/" + std::to_string(length);
    };
    const auto tokenByteByByte = [](CHandleStream& s) {
        char p[256];
        const SInt32 length = TokenByteByByte(s, p);
        return std::string(p) + "/" + std::to_string(length);
    };
    const auto comment = [](CHandleStream& s) {
        s.EatComment();
        return std::string();
    };
    const auto commentByteByByte = [](CHandleStream& s) {
        EatCommentByteByByte(s, false);
        return std::string();
    };
    const auto recordEnd = [](CHandleStream& s) {
        s.SkipPastRecordEnd();
        return std::string();
    };
    const auto recordEndByTokens = [](CHandleStream& s) {
        char p[256];
        do {
            TokenByteByByte(s, p);
        } while (p[0] != ';');
        return std::string();
    };
    const std::string x254(254, 'x');
    const std::string cases[] = {"ab cd\ref\0 \n gh "s,
                                 "ab#c\rde "s,
                                 "a#c;\0\0\r\rb c"s,
                                 x254 + " " + x254 + "y " + x254 + "yz\r"s,
                                 x254.substr(1) + "#c\r\0yz " + x254 + "#\r#;" + x254 + " "s,
                                 std::string(600, 'w') + "#;" + "v "s,
                                 "#end\r"s,
                                 "#end;"s,
                                 "#end\r\0\r"s,
                                 "#end;\0\0x"s,
                                 "x#"s,
                                 "x#\r"s,
                                 ";\r\0#Turn\r\0"s + "22\0 1\0 ;\r"s,
                                 " ; x;y ;\r ;;"s,
                                 "\r\r;"s,
                                 "a\0;b ;c\r"s,
                                 "ab"s,
                                 ""s};
    const std::string alphabets[] = {"ab;#\r\n\0 "s,
                                     "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx#; \r\0"s,
                                     "0123456789;\r\0 \0 -#\n"s};
    UInt32 seed = 4242;
    std::vector<std::string> all(std::begin(cases), std::end(cases));
    for (int round = 0; round < 3000; ++round) {
        all.push_back(PseudoRandomBytes(seed, round % 11 == 0 ? 700 : round % 60, alphabets[round % 3]));
    }
    for (const std::string& bytes : all) {
        SCOPED_TRACE(bytes);
        both(bytes, token, tokenByteByByte);
        both(bytes, comment, commentByteByByte);
        both(bytes, recordEnd, recordEndByTokens);
    }
}

TEST(UFieldReader, NumbersFromMalformedTokens) {
    struct Case {
        const char* token;
        SInt32 value;
    } cases[] = {
        {"abc", 0},
        {"12ab", 12},
        {"-", 0},
        {"+7", 7},
        {"99999999999", std::numeric_limits<SInt32>::max()},
        {"-99999999999", std::numeric_limits<SInt32>::min()},
        {"2147483648", std::numeric_limits<SInt32>::max()},
        {"-2147483648", std::numeric_limits<SInt32>::min()},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CHandleStream::TokenToLong(c.token), c.value) << c.token;
    }
    EXPECT_EQ(CHandleStream::TokenToFloat("x1"), 0.0f);
    EXPECT_EQ(CHandleStream::TokenToFloat("1e3"), 1000.0f);
    EXPECT_EQ(CHandleStream::TokenToFloat("1e300"), std::numeric_limits<float>::infinity());
    EXPECT_EQ(CHandleStream::TokenToFloat("1e99999"), 0.0f);
}

// What a number read passes over before its digits, and nothing else, is passed over.
TEST(UFieldReader, SeparatorsSkippedAreThoseANumberReadPassesOver) {
    const struct {
        std::string bytes;
        SInt32 after;
    } cases[] = {{"\0 14\0 "s, 2}, {"14\0 "s, 0}, {"\0\n\0  \n7"s, 6}, {"\r5"s, 0}, {"#x\r5"s, 0},
                 {"\0 \0 "s, 4},   {""s, 0},      {"-3\0 "s, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        CHandleStream skipped = Reader(c.bytes);
        skipped.SkipSeparators();
        EXPECT_EQ(skipped.GetMarker(), c.after);
        // The number after them reads the same, with the same error, as without the skip.
        CHandleStream direct = Reader(c.bytes);
        SInt32 a = -9, b = -9;
        EXPECT_EQ(CodeOf([&] { skipped >> a; }), CodeOf([&] { direct >> b; }));
        EXPECT_EQ(a, b);
        EXPECT_EQ(skipped.GetMarker(), direct.GetMarker());
    }
}
