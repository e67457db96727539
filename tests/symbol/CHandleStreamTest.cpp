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

// length bytes drawn from the alphabet, the same for the same seed.
std::string PseudoRandomBytes(UInt32& seed, int length, const std::string& alphabet) {
    std::string bytes;
    for (int i = 0; i < length; ++i) {
        seed = seed * 1103515245u + 12345u;
        bytes += alphabet[(seed >> 16) % alphabet.size()];
    }
    return bytes;
}

// 255 bytes with blanks, a CR and a comment mark inside.
std::string Longest() {
    std::string text(255, 'x');
    text[0] = ' ';
    text[100] = '\r';
    text[200] = '#';
    text[254] = ' ';
    return text;
}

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

// Each case writes values, compares the exact bytes, then reads them back.
TEST(CHandleStream, WrittenBytesAndReadBack) {
    struct Case {
        const char* what;
        std::function<void(CHandleStream&)> write;
        std::string bytes;
        std::function<void(CHandleStream&)> readAndCheck;
    };
    const Case cases[] = {
        {"long -12", [](CHandleStream& s) { s << SInt32(-12); }, "-12\0 "s,
         [](CHandleStream& s) {
             SInt32 v;
             s >> v;
             EXPECT_EQ(v, -12);
         }},
        {"long 0", [](CHandleStream& s) { s << SInt32(0); }, "0\0 "s,
         [](CHandleStream& s) {
             SInt32 v = 7;
             s >> v;
             EXPECT_EQ(v, 0);
         }},
        {"long, short, colour",
         [](CHandleStream& s) {
             s << SInt32(5) << SInt16(-3) << RGBColor{0, 65535, 0};
         },
         "5\0 -3\0 0\0 65535\0 0\0 "s,
         [](CHandleStream& s) {
             SInt32 a;
             SInt16 b;
             RGBColor c;
             s >> a >> b >> c;
             EXPECT_EQ(a, 5);
             EXPECT_EQ(b, -3);
             EXPECT_EQ(c, (RGBColor{0, 65535, 0}));
         }},
        {"unsigned long all bits", [](CHandleStream& s) { s << UInt32(0xFFFFFFFF); }, "-1\0 "s,
         [](CHandleStream& s) {
             UInt32 v;
             s >> v;
             EXPECT_EQ(v, 0xFFFFFFFFu);
         }},
        {"unsigned byte and short", [](CHandleStream& s) { s << UInt8(255) << UInt16(65535) << SInt8(-128); },
         "255\0 65535\0 -128\0 "s,
         [](CHandleStream& s) {
             UInt8 a;
             UInt16 b;
             SInt8 c;
             s >> a >> b >> c;
             EXPECT_EQ(a, 255);
             EXPECT_EQ(b, 65535);
             EXPECT_EQ(c, -128);
         }},
        {"bool", [](CHandleStream& s) { s << true << false; }, "1\0 0\0 "s,
         [](CHandleStream& s) {
             bool a, b;
             s >> a >> b;
             EXPECT_TRUE(a);
             EXPECT_FALSE(b);
         }},
        {"float", [](CHandleStream& s) { s << 2.5f << 3.0f << -0.25f; }, "2.5\0 3.0\0 -0.2\0 "s,
         [](CHandleStream& s) {
             float a, b, c;
             s >> a >> b >> c;
             EXPECT_EQ(a, 2.5f);
             EXPECT_EQ(b, 3.0f);
             EXPECT_FLOAT_EQ(c, -0.2f);
         }},
        {"char", [](CHandleStream& s) { s << 'x'; }, "x\0 "s,
         [](CHandleStream& s) {
             char c;
             s >> c;
             EXPECT_EQ(c, 'x');
         }},
        {"point and rect",
         [](CHandleStream& s) {
             s << Point{1, 2} << Rect{3, 4, 5, 6};
         },
         "1\0 2\0 3\0 4\0 5\0 6\0 "s,
         [](CHandleStream& s) {
             Point p;
             Rect r;
             s >> p >> r;
             EXPECT_EQ(p, (Point{1, 2}));
             EXPECT_EQ(r, (Rect{3, 4, 5, 6}));
         }},
        {"C string", [](CHandleStream& s) { s << ";\r"; }, ";\r\0"s,
         [](CHandleStream& s) {
             char c;
             s >> c;
             EXPECT_EQ(c, ';');
         }},
        {"Str255 with a blank", [](CHandleStream& s) { s << Str255("two words"); }, "two words\0 "s,
         [](CHandleStream& s) {
             Str255 v;
             s >> v;
             EXPECT_EQ(v.ToString(), "two");
         }},
        {"empty LStr255", [](CHandleStream& s) { s << LStr255(""); },
         "0 \0"
         "0 \0"s,
         [](CHandleStream& s) {
             LStr255 v("junk");
             s >> v;
             EXPECT_EQ(v.Length(), 0);
             s << SInt32(9); // the stream goes on cleanly after it
         }},
        {"LStr255 of the digit zero", [](CHandleStream& s) { s << LStr255("0"); }, "1\0 0\0 "s,
         [](CHandleStream& s) {
             LStr255 v;
             s >> v;
             EXPECT_EQ(v.ToString(), "0");
         }},
        {"LStr255 with blank, CR and #", [](CHandleStream& s) { s << LStr255("a b\r#c") << SInt32(4); },
         "6\0 a b\r#c\0 4\0 "s,
         [](CHandleStream& s) {
             LStr255 v;
             SInt32 n;
             s >> v >> n;
             EXPECT_EQ(v.ToString(), "a b\r#c");
             EXPECT_EQ(n, 4);
         }},
        // The longest string a count can give, with the bytes a token reader would stop at.
        {"LStr255 of 255 bytes", [](CHandleStream& s) { s << LStr255(Longest()) << SInt32(4); },
         "255\0 "s + Longest() + "\0 4\0 "s,
         [](CHandleStream& s) {
             LStr255 v;
             SInt32 n;
             s >> v >> n;
             EXPECT_EQ(v.ToString(), Longest());
             EXPECT_EQ(n, 4);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CHandleStream out;
        c.write(out);
        EXPECT_EQ(Bytes(out), c.bytes);
        CHandleStream in = Reader(c.bytes);
        c.readAndCheck(in);
    }
}

namespace {
// The bytes of a number field: the digits std::to_chars gives, a NUL and a blank.
std::string Field(SInt32 v) {
    char digits[16];
    return std::string(digits, std::to_chars(digits, digits + sizeof digits, v).ptr) + "\0 "s;
}

// Where two long byte strings first differ, with a few bytes from there; empty when they are equal.
std::string FirstDifference(const std::string& got, const std::string& wanted) {
    if (got == wanted) {
        return {};
    }
    const auto at =
        size_t(std::mismatch(got.begin(), got.end(), wanted.begin(), wanted.end()).first - got.begin());
    return "at byte " + std::to_string(at) + ": \"" + got.substr(at, 12) + "\" instead of \"" +
           wanted.substr(at, 12) + "\"";
}

// Every value of T written through its own operator, at the end of a stream and over the bytes
// of another (where the stream cannot append), compared with its field.
template <typename T> void ExpectEveryValueWrittenAsItsField(const std::vector<T>& values) {
    std::string expected;
    CHandleStream appended;
    for (const T v : values) {
        appended << v;
        expected += Field(static_cast<SInt32>(v));
    }
    EXPECT_EQ(FirstDifference(Bytes(appended), expected), "");
    CHandleStream overwritten = Reader(std::string(expected.size(), 'x'));
    for (const T v : values) {
        overwritten << v;
    }
    EXPECT_EQ(FirstDifference(Bytes(overwritten), expected), "");
}

template <typename T> std::vector<T> EveryValue() {
    std::vector<T> values;
    for (SInt64 v = std::numeric_limits<T>::min(); v <= std::numeric_limits<T>::max(); ++v) {
        values.push_back(static_cast<T>(v));
    }
    return values;
}
} // namespace

TEST(CHandleStream, NumbersAreWrittenAsTheirDigits) {
    ExpectEveryValueWrittenAsItsField(EveryValue<SInt8>());
    ExpectEveryValueWrittenAsItsField(EveryValue<UInt8>());
    ExpectEveryValueWrittenAsItsField(EveryValue<SInt16>());
    ExpectEveryValueWrittenAsItsField(EveryValue<UInt16>());
    ExpectEveryValueWrittenAsItsField(std::vector<bool>{false, true});
    std::vector<SInt32> longs = {std::numeric_limits<SInt32>::min(),
                                 std::numeric_limits<SInt32>::max(),
                                 -100000,
                                 999999,
                                 1000000,
                                 1234567890};
    for (SInt32 v = -1000; v <= 101000; ++v) {
        longs.push_back(v);
    }
    // Each count of digits at both of its ends, either sign.
    for (SInt64 ten = 10; ten <= 1000000000; ten *= 10) {
        for (const SInt64 v : {ten - 1, ten, ten + 1}) {
            longs.push_back(SInt32(v));
            longs.push_back(SInt32(-v));
        }
    }
    ExpectEveryValueWrittenAsItsField(longs);
    ExpectEveryValueWrittenAsItsField(
        std::vector<UInt32>{0, 9, 10, 99, 100, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFF});
}

// A float is written in fixed notation with one decimal, as the general conversion writes it,
// whole numbers (written the short way) at the edges of that way and past them included.
TEST(CHandleStream, FloatsAreWrittenWithOneDecimal) {
    const float values[] = {0.0f,
                            -0.0f,
                            1.0f,
                            -1.0f,
                            9.0f,
                            10.0f,
                            99.0f,
                            100.0f,
                            -100.0f,
                            123456.0f,
                            16777215.0f,
                            -16777215.0f,
                            16777216.0f,
                            -16777216.0f,
                            3e9f,
                            -3e9f,
                            1e30f,
                            0.5f,
                            -0.5f,
                            0.05f,
                            0.25f,
                            2.75f,
                            99.95f,
                            1.0f + std::numeric_limits<float>::epsilon(),
                            std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity(),
                            std::numeric_limits<float>::quiet_NaN()};
    for (const float v : values) {
        char digits[128];
        const auto end = std::to_chars(digits, digits + sizeof digits, v, std::chars_format::fixed, 1).ptr;
        CHandleStream out;
        out << v;
        EXPECT_EQ(Bytes(out), std::string(digits, end) + "\0 "s) << v;
    }
}

// A record's numbers written together are the bytes of each written alone, at the end of a stream
// and over the bytes of another, however many there are and whatever their lengths.
TEST(CHandleStream, NumbersWrittenTogetherAreTheirFieldsInTurn) {
    constexpr SInt32 kMin = std::numeric_limits<SInt32>::min();
    constexpr SInt32 kMax = std::numeric_limits<SInt32>::max();
    struct Case {
        const char* what;
        std::function<void(CHandleStream&)> write;
        std::vector<SInt32> fields;
    };
    const std::vector<Case> cases = {
        {"none", [](CHandleStream& s) { s.WriteNumberFields({}); }, {}},
        {"one", [](CHandleStream& s) { s.WriteNumberFields({7}); }, {7}},
        {"eight of every length",
         [](CHandleStream& s) {
             s.WriteNumberFields({kMin, -1, 0, 9, 99, 100, 123456789, kMax});
         },
         {kMin, -1, 0, 9, 99, 100, 123456789, kMax}},
        {"eight longest",
         [](CHandleStream& s) {
             s.WriteNumberFields({kMin, kMin, kMin, kMin, kMin, kMin, kMin, kMin});
         },
         {kMin, kMin, kMin, kMin, kMin, kMin, kMin, kMin}},
        {"point",
         [](CHandleStream& s) {
             s << Point{-32768, 1000000};
         },
         {-32768, 1000000}},
        {"rect",
         [](CHandleStream& s) {
             s << Rect{1, -22, 333, 4444};
         },
         {1, -22, 333, 4444}},
        {"colour",
         [](CHandleStream& s) {
             s << RGBColor{65535, 0, 32768};
         },
         {65535, 0, 32768}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string expected = "x\0 "s;
        for (const SInt32 v : c.fields) {
            expected += Field(v);
        }
        CHandleStream appended;
        appended << "x";
        appended.WriteSpace();
        c.write(appended);
        EXPECT_EQ(FirstDifference(Bytes(appended), expected), "");
        // Over a longer stream's bytes: the bytes past what was written stay.
        CHandleStream overwritten = Reader(std::string(expected.size() + 3, '='));
        overwritten << "x";
        overwritten.WriteSpace();
        c.write(overwritten);
        EXPECT_EQ(overwritten.GetMarker(), SInt32(expected.size()));
        EXPECT_EQ(FirstDifference(Bytes(overwritten), expected + "==="), "");
    }
}

// Fields, bytes and fields written in one go are the fields, the bytes with a NUL and a blank,
// and the fields, as each alone writes them: appended, and over earlier bytes, where the room is
// not reserved at once; bytes past the longest name go the same way.
TEST(CHandleStream, FieldsAroundBytesAreEachInTurn) {
    constexpr SInt32 kMin = std::numeric_limits<SInt32>::min();
    constexpr SInt32 kMax = std::numeric_limits<SInt32>::max();
    struct Case {
        std::vector<SInt32> before;
        std::string bytes;
        std::vector<SInt32> after;
    };
    const std::vector<Case> cases = {
        {{}, "", {}},
        {{-2, 1, 1, 9}, "TanzoMisc", {14, 52}},
        {{kMin, kMin, kMin, kMin}, Longest(), {kMin, kMax}},
        {{0}, "\0 \r#"s, {}},
        {{}, std::string(256, 'n'), {7}},
        {{1, 2}, std::string(70000, 'm'), {3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes.size());
        std::string expected = "x\0 "s;
        for (const SInt32 v : c.before) {
            expected += Field(v);
        }
        expected += c.bytes + "\0 "s;
        for (const SInt32 v : c.after) {
            expected += Field(v);
        }
        const auto write = [&](CHandleStream& s) {
            s << "x";
            s.WriteSpace();
            // Only initializer lists go in: the fields are spelled out by their count.
            const auto list = [](const std::vector<SInt32>& v, auto&& with) {
                switch (v.size()) {
                case 0:
                    return with({});
                case 1:
                    return with({v[0]});
                case 2:
                    return with({v[0], v[1]});
                default:
                    return with({v[0], v[1], v[2], v[3]});
                }
            };
            list(c.before, [&](std::initializer_list<SInt32> before) {
                list(c.after, [&](std::initializer_list<SInt32> after) {
                    s.WriteFieldsAroundBytes(before, c.bytes, after);
                });
            });
        };
        CHandleStream appended;
        write(appended);
        EXPECT_EQ(FirstDifference(Bytes(appended), expected), "");
        CHandleStream overwritten = Reader(std::string(expected.size() + 3, '='));
        write(overwritten);
        EXPECT_EQ(overwritten.GetMarker(), SInt32(expected.size()));
        EXPECT_EQ(FirstDifference(Bytes(overwritten), expected + "==="), "");
    }
}

// Each case reads tokens from raw bytes.
// Writing goes where the marker stands: over earlier bytes when it was moved back, on at the end
// otherwise, however far the block has to grow; the stream's bytes are what was written, no more.
TEST(CHandleStream, WritesWhereTheMarkerStandsAndGrowsAtTheEnd) {
    CHandleStream out;
    out << SInt32(111) << SInt32(222);
    out.SetMarker(0, streamFrom_Start);
    out << SInt32(999);
    EXPECT_EQ(Bytes(out), "999\0 222\0 "s);
    out.SetMarker(0, streamFrom_End);
    out << std::numeric_limits<SInt32>::min() << "z";
    EXPECT_EQ(Bytes(out), "999\0 222\0 -2147483648\0 z\0"s);

    CHandleStream many;
    for (SInt32 i = 0; i < 100000; ++i) {
        many << i;
    }
    EXPECT_EQ(many.GetLength(), SInt32(many.GetDataHandle().size()));
    many.SetMarker(0, streamFrom_Start);
    SInt32 v = -1;
    for (SInt32 i = 0; i < 100000 && v == i - 1; ++i) {
        many >> v;
    }
    EXPECT_EQ(v, 99999);
    EXPECT_TRUE(many.AtEnd());
}

// Room reserved ahead takes a whole writing without the block being grown and copied on the way,
// and the bytes are those written without it; a reservation past what a block may hold is only a
// hint.
TEST(CHandleStream, RoomReservedAheadTakesTheWritingWithoutMovingTheBlock) {
    CHandleStream reserved;
    CHandleStream plain;
    reserved.ReserveRoom(700000); // 0 .. 99,999 take 688,890 bytes
    reserved << SInt32(0);
    plain << SInt32(0);
    const UInt8* const block = reserved.GetDataHandle().data();
    for (SInt32 i = 1; i < 100000; ++i) {
        reserved << i;
        plain << i;
    }
    EXPECT_EQ(reserved.GetDataHandle().data(), block);
    EXPECT_EQ(reserved.GetLength(), 688890);
    EXPECT_EQ(Bytes(reserved), Bytes(plain));
    reserved.ReserveRoom(std::numeric_limits<SInt32>::max());
    reserved << "z";
    EXPECT_EQ(Bytes(reserved), Bytes(plain) + "z\0"s);
}

// A stream written piece by piece, the pieces both smaller and far larger than the room the
// block grows ahead at a time, holds exactly what was written, whether the block grew on the way,
// had room reserved ahead, was handed out in between or was written over before the end.
TEST(CHandleStream, PiecesOfAnySizeAppendedAreTheStreamsBytes) {
    struct Case {
        const char* what;
        SInt32 reserve;
        std::vector<int> pieces; // bytes of each piece; -1: the bytes handed out; -2: write over
    };
    const Case cases[] = {
        {"small pieces across many steps", 0, std::vector<int>(40000, 3)},
        {"a piece larger than a step on an empty block", 0, {200000}},
        {"pieces around a step", 0, {65533, 1, 65534, 65535, 65536, 65537, 2}},
        {"a large piece after small ones", 0, {5, 9, 300000, 7}},
        {"room reserved ahead, then more than it", 1000, {900, 200, 150000, 70000}},
        {"the bytes handed out between pieces", 0, {70000, -1, 3, -1, 140000}},
        {"written over before the end, then appended", 0, {100000, -2, 66000, -2, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CHandleStream out;
        out.ReserveRoom(c.reserve);
        std::string expected;
        UInt32 seed = 7;
        for (const int n : c.pieces) {
            if (n == -1) {
                ASSERT_EQ(Bytes(out), expected);
            } else if (n == -2) {
                // Over the last bytes and one past the end, as a writer that went back would.
                out.SetMarker(4, streamFrom_End);
                out.WriteBlock("WXYZ!", 5);
                expected.replace(expected.size() - 4, 4, "WXYZ!");
            } else {
                const std::string piece = PseudoRandomBytes(seed, n, "abc\r;# 0123456789");
                out.WriteLString(piece.data(), SInt32(piece.size()));
                out << SInt32(n);
                expected += piece + "\0 "s + std::to_string(n) + "\0 "s;
            }
        }
        EXPECT_EQ(out.GetLength(), SInt32(expected.size()));
        EXPECT_EQ(Bytes(out), expected);
    }
}

TEST(CHandleStream, TokenisingRules) {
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

TEST(CHandleStream, EmptyTokenReadsAsZero) {
    CHandleStream in = Reader("\r\r");
    SInt32 n = 5;
    char c = 'q';
    in >> n >> c;
    EXPECT_EQ(n, 0);
    EXPECT_EQ(c, 0);
}

TEST(CHandleStream, ReadingPastTheEndThrowsReadError) {
    CHandleStream in = Reader(std::string("5\0 ", 3));
    SInt32 n = 0;
    in >> n;
    EXPECT_EQ(n, 5);
    EXPECT_EQ(CodeOf([&] { in >> n; }), readErr);
    // A token that runs into the end is lost in the same way.
    CHandleStream partial = Reader("123");
    EXPECT_EQ(CodeOf([&] { partial >> n; }), readErr);
    EXPECT_TRUE(partial.AtEnd());
}

// A token longer than the buffer keeps its first 254 characters; the rest is consumed, so the
// next read starts at the next token.
TEST(CHandleStream, OverlongTokenIsCutNotOverrun) {
    const std::string longToken(1000, 'z');
    CHandleStream in = Reader(longToken + " 42 ");
    char token[255];
    EXPECT_EQ(in.ReadLString(token), CHandleStream::kMaxTokenLength);
    EXPECT_EQ(std::string(token), std::string(254, 'z'));
    SInt32 n = 0;
    in >> n;
    EXPECT_EQ(n, 42);
}

// Tokens, comments and a record's rest taken straight from the bytes end where reading the bytes
// one at a time by the rules ends, with the same token and the same error: tokens cut at the
// longest, comments inside tokens and at the end of the data, every kind of separator.
TEST(CHandleStream, TokensAndCommentsTakenFromTheBytesAreThoseReadByteByByte) {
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

TEST(CHandleStream, NumbersFromMalformedTokens) {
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

namespace {

// Reads one field of type T from bytes inside a record of a named field, alone and among
// others read together, and gives the value and the notes of each way.
template <class T> struct SFieldRead {
    T alone{};
    T together{};
    std::vector<std::string> aloneNotes;
    std::vector<std::string> togetherNotes;
};

template <class T> SFieldRead<T> ReadFieldInRecord(const std::string& field) {
    static constexpr const char* kNames[] = {"before", "width"};
    SFieldRead<T> r;
    {
        StScoreReadLog log;
        CHandleStream in = Reader("1\0 "s + field + "2\0 ;\r\0"s);
        in.BeginRecord(kDirectionRecord);
        in.NameFields(kNames);
        SInt32 before = 0;
        SInt32 after = 0;
        in >> before >> r.alone >> after;
        EXPECT_EQ(after, 2) << field;
        r.aloneNotes = log.TakeNotes();
    }
    {
        StScoreReadLog log;
        // Room enough ahead for the fields to be read in hand up to the odd one.
        CHandleStream in = Reader("1\0 "s + field + "2\0 ;\r\0"s + std::string(40, ' '));
        in.BeginRecord(kDirectionRecord);
        in.NameFields(kNames);
        SInt32 before = 0;
        SInt32 after = 0;
        in.ReadNumberFields(before, r.together, after);
        EXPECT_EQ(after, 2) << field;
        r.togetherNotes = log.TakeNotes();
    }
    return r;
}

} // namespace

// A field of a record that is not a number, or whose number its type cannot hold, is read as the
// nearest value the type holds and noted under the record's kind and the field's name: no value is
// cut to its low bits without a word. Fields as the writer writes them say nothing.
TEST(CHandleStream, DamagedFieldsOfARecordAreNotedAndHeldWithinTheirType) {
    struct SCase {
        std::string field;
        SInt32 value;
        std::string note; // empty: none
    };
    const auto check = [](auto typed, const std::vector<SCase>& cases) {
        using T = decltype(typed);
        for (const SCase& c : cases) {
            SCOPED_TRACE(c.field);
            const SFieldRead<T> r = ReadFieldInRecord<T>(c.field);
            EXPECT_EQ(SInt32(r.alone), c.value);
            EXPECT_EQ(SInt32(r.together), c.value);
            const std::vector<std::string> expected =
                c.note.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.note};
            EXPECT_EQ(r.aloneNotes, expected);
            EXPECT_EQ(r.togetherNotes, expected);
        }
    };
    check(SInt16{}, {
                        {"7\0 "s, 7, ""},
                        {"-32768\0 "s, -32768, ""},
                        {"32767\0 "s, 32767, ""},
                        {"zz\0 "s, 0, "direction sign width zz not a number; 0 used"},
                        {"99999\0 "s, 32767, "direction sign width 99999 out of range; 32767 used"},
                        {"32768\0 "s, 32767, "direction sign width 32768 out of range; 32767 used"},
                        {"-32769\0 "s, -32768, "direction sign width -32769 out of range; -32768 used"},
                        {"12ab\0 "s, 12, "direction sign width 12ab not a number; 12 used"},
                        {"99999x\0 "s, 32767, "direction sign width 99999x not a number; 32767 used"},
                        {"\x01\x02\0 "s, 0, "direction sign width ?? not a number; 0 used"},
                        {"\r"s, 0, "direction sign width (nothing) not a number; 0 used"},
                    });
    check(UInt16{}, {
                        {"65535\0 "s, 65535, ""},
                        {"65536\0 "s, 65535, "direction sign width 65536 out of range; 65535 used"},
                        {"-1\0 "s, 0, "direction sign width -1 out of range; 0 used"},
                    });
    check(UInt8{}, {
                       {"255\0 "s, 255, ""},
                       {"300\0 "s, 255, "direction sign width 300 out of range; 255 used"},
                       {"-1\0 "s, 0, "direction sign width -1 out of range; 0 used"},
                   });
    check(SInt8{}, {
                       {"-128\0 "s, -128, ""},
                       {"-129\0 "s, -128, "direction sign width -129 out of range; -128 used"},
                   });
    check(bool{}, {
                      {"1\0 "s, 1, ""},
                      {"0\0 "s, 0, ""},
                      {"2\0 "s, 1, "direction sign width 2 out of range; 1 used"},
                  });
    check(SInt32{}, {
                        {"-2147483648\0 "s, std::numeric_limits<SInt32>::min(), ""},
                        {"2147483647\0 "s, std::numeric_limits<SInt32>::max(), ""},
                        {"2147483648\0 "s, std::numeric_limits<SInt32>::max(),
                         "direction sign width 2147483648 out of range; 2147483647 used"},
                        {"-99999999999\0 "s, std::numeric_limits<SInt32>::min(),
                         "direction sign width -99999999999 out of range; -2147483648 used"},
                        {"123456789012345678901234\0 "s, std::numeric_limits<SInt32>::max(),
                         "direction sign width 1234567890123456... out of range; 2147483647 used"},
                    });
    check(UInt32{}, {
                        {"-1\0 "s, -1, ""}, // all bits set, as the writer writes it
                        {"4294967296\0 "s, std::numeric_limits<SInt32>::max(),
                         "direction sign width 4294967296 out of range; 2147483647 used"},
                    });
}

// Outside a record the same values are read, and nothing is noted.
TEST(CHandleStream, FieldsOutsideARecordAreHeldWithoutANote) {
    StScoreReadLog log;
    CHandleStream in = Reader("70000 -1 zz 2 "s);
    SInt16 s = 0;
    UInt8 b = 7;
    SInt32 n = 7;
    bool flag = false;
    in >> s >> b >> n >> flag;
    EXPECT_EQ(s, 32767);
    EXPECT_EQ(b, 0);
    EXPECT_EQ(n, 0);
    EXPECT_TRUE(flag);
    EXPECT_TRUE(log.Notes().empty());
}

// A field past the names given is called by its place in the record; a float that is not a
// number is noted too; each note names the kind of the record it was read in.
TEST(CHandleStream, FieldsAreNamedOrCalledByTheirPlace) {
    static constexpr const char* kSymbolPart[] = {"h", "v", "height", "width"};
    static constexpr const char* kOwn[] = {"upbeat"};
    StScoreReadLog log;
    CHandleStream in = Reader("1\0 2\0 3\0 x4\0 5\0 6x\0 one\0 "s);
    in.BeginRecord(kMeasureRecord);
    in.NameFields(kSymbolPart);
    SInt32 a = 0, b = 0, c = 0, d = 0, e = 0, f = 0;
    in.ReadNumberFields(a, b, c, d, e, f);
    in.NameFields(kOwn);
    float upbeat = 5.0f;
    in >> upbeat;
    EXPECT_EQ(upbeat, 0.0f);
    EXPECT_EQ(log.Notes(), (std::vector<std::string>{"measure width x4 not a number; 0 used",
                                                     "measure field 6 6x not a number; 6 used",
                                                     "measure upbeat one not a number; 0 used"}));
}

namespace {

// The three fields of a direction sign's record at the start of in, read one at a time or
// together; the record is left open.
void ReadThreeFields(CHandleStream& in, bool together, SInt16 (&v)[3],
                     const std::function<void(CHandleStream&)>& begun = {}) {
    static constexpr const char* kNames[] = {"top level", "middle level", "bottom level"};
    in.BeginRecord(kDirectionRecord);
    if (begun) {
        begun(in);
    }
    in.NameFields(kNames);
    if (together) {
        in.ReadNumberFields(v[0], v[1], v[2]);
    } else {
        in >> v[0] >> v[1] >> v[2];
    }
}

} // namespace

// A record whose fields do not end at its end mark: a number read that meets the mark takes 0 and
// leaves it in place for the record's reader, which learns that the record ended early and before
// which field; fields that end before something other than the mark leave stray data. The marker
// stays where the fields left it.
TEST(CHandleStream, ARecordsEndIsAsWrittenEarlyOrAfterStrayData) {
    using End = CHandleStream::ERecordEnd;
    struct SCase {
        std::string bytes;
        End end;
        SInt16 values[3];
        std::string earlyField;
    } cases[] = {
        {"1\0 2\0 3\0 ;\r\0"s, End::asWritten, {1, 2, 3}, ""},
        {"1\0 2\0 3\0  ;\r\0"s, End::asWritten, {1, 2, 3}, ""},
        {"1\0 2\0 3\0 \r\0#note\r\0;\r\0"s, End::asWritten, {1, 2, 3}, ""},
        {"1\0 2\0 3\0 #note\r;\r\0"s, End::strayData, {1, 2, 3}, ""},
        {"1\0 ;\r\0"s, End::early, {1, 0, 0}, "middle level"},
        {";\r\0"s, End::early, {0, 0, 0}, "top level"},
        {"1\0 2\0 3\0 4\0 ;\r\0"s, End::strayData, {1, 2, 3}, ""},
        {"1\0 2\0 3\0 \x01\x7F ;\r\0"s, End::strayData, {1, 2, 3}, ""},
        // The data ends before a mark: that is the reading's end, not this record's.
        {"1\0 2\0 3\0 "s, End::asWritten, {1, 2, 3}, ""},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.bytes);
        for (const bool together : {false, true}) {
            StScoreReadLog log;
            SInt16 v[3] = {9, 9, 9};
            CHandleStream in = Reader(c.bytes);
            ReadThreeFields(in, together, v);
            const SInt32 marker = in.GetMarker();
            EXPECT_EQ(in.EndRecord(), c.end);
            EXPECT_EQ(in.GetMarker(), marker);
            EXPECT_EQ(in.RecordKind(), nullptr);
            for (int i = 0; i < 3; ++i) {
                EXPECT_EQ(v[i], c.values[i]) << i;
            }
            if (c.end == End::early) {
                EXPECT_EQ(in.EarlyEndField(), c.earlyField);
                EXPECT_EQ(c.bytes.substr(size_t(marker), 1), ";");
            }
            // The end's own reading is unchanged: the mark and no more.
            if (c.bytes.find(';') != std::string::npos) {
                EXPECT_EQ(in.SkipPastRecordEnd(), c.end == End::strayData ? 1 : 0);
            }
            EXPECT_TRUE(log.Notes().empty()); // the record's reader says what it does with it
        }
    }
}

// A record's extent is found before its fields are read: it ends at its end mark, ";" CR NUL, the
// end of the line the writer ends every record with. A CR NUL with a blank after it is a string's
// end inside the line, and a ";" inside a field is no mark. A line end inside the extent (the mark
// lost, or damage inside a field) is told to the record's reader, which ends the record there
// where the next line holds a record; the marker then goes to that line.
TEST(CHandleStream, ARecordsExtentIsFoundBeforeItsFields) {
    const std::string next = "6\0 7\0 ;\r\0"s;
    struct SCase {
        const char* what;
        std::string bytes;
        SInt32 fieldsEnd;   // where the record's fields end
        SInt32 lineEnd;     // the line end inside it, -1 for none
        bool endsAtLineEnd; // whether its reader ends it there
        SInt16 values[3];
    } cases[] = {
        {"as written", "1\0 2\0 3\0 ;\r\0"s + next, 9, -1, false, {1, 2, 3}},
        {"a string ending with a ; and a CR", "1\0 a;\r\0 3\0 ;\r\0"s + next, 11, -1, false, {1, 0, 3}},
        {"a ; inside a field", "1\0 2;5\0 3\0 ;\r\0"s + next, 11, -1, false, {1, 2, 3}},
        {"the end mark lost", "1\0 2\0 3\0 \r\0"s + next, 17, 9, true, {1, 2, 3}},
        {"a CR NUL inside a field", "1\0 2\r\0"s + "5\0 3\0 ;\r\0"s + next, 12, 4, false, {1, 2, 3}},
        {"the end mark taken into the last field", "1\0 2\0 3;\r\0"s + next, 7, -1, false, {1, 2, 3}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        StScoreReadLog log;
        SInt16 v[3] = {9, 9, 9};
        CHandleStream in = Reader(c.bytes);
        ReadThreeFields(in, false, v, [&](CHandleStream& s) {
            EXPECT_EQ(s.FieldsEnd(), c.fieldsEnd);
            EXPECT_EQ(s.LineEndInside(), c.lineEnd);
            if (c.endsAtLineEnd) {
                s.EndFieldsAt(s.LineEndInside());
            }
        });
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(v[i], c.values[i]) << i;
        }
        in.EndRecord();
        in.GoToNextRecord();
        SInt16 code = 0;
        in >> code;
        EXPECT_EQ(code, 6);
    }
}

// No count read inside a record carries the reading past the record's end: the bytes a damaged
// count stands for are those up to their NUL (no string holds one), noted as the count's damage;
// a count as written, and a count past the data's end where the record has no end, read as they
// always did.
TEST(CHandleStream, ACountInsideARecordNeverReadsPastItsEnd) {
    static constexpr const char* kNames[] = {"mask", "text length"};
    struct SCase {
        std::string count;
        std::string text;
        std::vector<std::string> notes;
    } cases[] = {
        {"5", "Hello", {}},
        {"0", "", {}},
        {"99999", "Hello", {"text text length 99999 past its record's end; 5 bytes used"}},
        {"8", "Hello", {"text text length 8 past its record's end; 5 bytes used"}},
        // Onto the NUL and blank of the next record's code: its own NUL stands inside.
        {"15", "Hello!!!", {"text text length 15 past its record's end; 8 bytes used"}},
        {"-3", "Hello", {"text text length -3 out of range; 5 bytes used"}},
        {"0", "Hello", {"text text length 0 does not match its bytes; 5 bytes used"}},
        {"2", "Hello", {"text text length 2 does not match its bytes; 5 bytes used"}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.count);
        StScoreReadLog log;
        CHandleStream in = Reader("3\0 "s + c.count + "\0 "s + c.text + "\0 ;\r\0"s + "22\0 1\0 ;\r\0"s);
        in.BeginRecord(kTextRecord);
        in.NameFields(kNames);
        SInt32 mask = 0;
        SInt32 count = 0;
        in >> mask >> count;
        const SInt32 used = in.BytesOfText(count, 1000);
        std::string bytes(size_t(used), '?');
        in.ReadExactBytes(bytes.data(), used);
        EXPECT_EQ(bytes, c.text);
        EXPECT_EQ(in.EndRecord(), CHandleStream::ERecordEnd::asWritten);
        EXPECT_EQ(log.Notes(), c.notes);
        in.GoToNextRecord();
        SInt16 code = 0;
        in >> code;
        EXPECT_EQ(code, 22);
    }
    // Without an end mark before the data's end, the data ends inside the record.
    CHandleStream cut = Reader("3\0 99\0 Hello"s);
    cut.BeginRecord(kTextRecord);
    SInt32 mask = 0;
    SInt32 count = 0;
    cut >> mask >> count;
    EXPECT_EQ(CodeOf([&] { cut.BytesOfText(count, 1000); }), readErr);
}

// A picture's data is binary: its record ends with the comment line that closes the data, found
// whatever bytes the data holds, and the data's length is checked against it.
TEST(CHandleStream, APicturesRecordEndsAfterTheLineThatClosesItsData) {
    const std::string data = "a;\r\0 9\0 \r\0"s; // bytes that look like an end mark and a line end
    const std::string record = "5\0 "s + "\x00\x00\x00\x0A"s + data + "\r\0#End Picture Data\r\0;\r\0"s;
    CHandleStream in = Reader(record + "22\0 ;\r\0"s);
    in.BeginRecord(kPictureRecord);
    EXPECT_EQ(in.LineEndInside(), -1);
    SInt32 first = 0;
    in >> first;
    const SInt32 at = in.GetMarker();
    EXPECT_EQ(in.RawDataEnd(), at + 4 + SInt32(data.size()));
    EXPECT_TRUE(in.PictureDataEndsAt(at + 4 + SInt32(data.size())));
    EXPECT_FALSE(in.PictureDataEndsAt(at + 4 + SInt32(data.size()) - 1));
    in.PassToFieldsEnd();
    EXPECT_EQ(in.EndRecord(), CHandleStream::ERecordEnd::asWritten);
    in.GoToNextRecord();
    SInt16 code = 0;
    in >> code;
    EXPECT_EQ(code, 22);
}

// A number, or a character, is read as its token would read: the same value, the same place to
// go on from and the same error, whatever the bytes (what the writer wrote is taken from the bytes
// without splitting, up to the end of the data).
TEST(CHandleStream, ANumberOrACharacterReadsAsItsToken) {
    struct SReading {
        const char* what;
        std::function<SInt32(CHandleStream&)> read;
        std::function<SInt32(const char*)> fromToken;
    };
    const SReading readings[] = {
        {"number",
         [](CHandleStream& s) {
             SInt32 n = 0;
             s >> n;
             return n;
         },
         &CHandleStream::TokenToLong},
        {"character",
         [](CHandleStream& s) {
             char c = 0;
             s >> c;
             return SInt32(c);
         },
         [](const char* token) { return SInt32(token[0]); }},
        {"float",
         [](CHandleStream& s) {
             float f = 0.0f;
             s >> f;
             return std::bit_cast<SInt32>(f);
         },
         [](const char* token) { return std::bit_cast<SInt32>(CHandleStream::TokenToFloat(token)); }},
    };
    const auto both = [](const SReading& reading, const std::string& bytes) {
        CHandleStream values = Reader(bytes);
        CHandleStream tokens = Reader(bytes);
        for (int i = 0; i < 20; ++i) {
            SInt32 value = 0;
            const ExceptionCode valueError = CodeOf([&] { value = reading.read(values); });
            SInt32 fromToken = 0;
            const ExceptionCode tokenError = CodeOf([&] {
                char token[256];
                tokens.ReadLString(token);
                fromToken = reading.fromToken(token);
            });
            ASSERT_EQ(valueError, tokenError) << reading.what << " " << i;
            if (valueError != noErr) {
                break;
            }
            ASSERT_EQ(value, fromToken) << reading.what << " " << i;
            ASSERT_EQ(values.GetMarker(), tokens.GetMarker()) << reading.what << " " << i;
        }
    };
    const std::string cases[] = {
        "12\0 -7\0 0\0 "s, "\0\n 5\0\n\0 6\r"s, "1234567890 12345678901 "s, "-2147483649 2147483648 "s,
        "0012 -0 - --3 "s, "+7 7a a7 "s, "1#c\r2 3#x;4 "s, "12\0 3 "s, "\r5 \r\r"s, "5\0"s, "-"s,
        std::string(300, '1') + " 9 ", std::string(260, '0') + "5 8 ",
        // Nine and ten digits with the room of the longest number ahead.
        "999999999\0 -999999999\0 1000000000\0 -2147483648\0 2147483647\0 "
        "4294967296\0 0000000012\0 -0000000001\0 7\0 "s,
        // The longest number's room, and a byte short of it, to the end.
        "-123456789\0 "s, "123456789\0 "s, "\0\0-12345678\0 "s, "12345678\0\0 9\0\r8\0\n 7\0\0\n\0 6\0 "s,
        // One to ten digits where the last field's blank left off, with room ahead, and digits
        // followed by something other than a field's NUL and blank.
        "7\0 42\0 123\0 4567\0 89012\0 345678\0 9012345\0 67890123\0 456789012\0 1234567890\0 "
        "5\0 6\0 7\0 8\0 9\0 "s,
        "7\0x 8\0\0 42\0\n 5\0\r 63\0\0\0 0\0 12 34\0 "s,
        // Numbers with tenths as the writer writes them, and nearly so.
        "0.0\0 12.5\0 7.3\0 123456789.9\0 0.1\0 99999999.7\0 1234567890.1\0 -1.5\0 "s,
        // More tenths than a float holds exactly: rounded once, from the decimal.
        "1677721.7\0 1677722.1\0 16777216.3\0 "s,
        "3.\0 .5\0 1.25\0 1.5x\0 2.5\0\0 4.5\0 0.7\0 00.3\0 5.5\0 "s,
        // Records' ends, and one-character tokens that are not.
        ";\r\0;\r; ;"s, "a\0 b#x;\r c\n d\0\0 #\r e\r"s, "\r;\n;\0 ; "s};
    for (const SReading& reading : readings) {
        for (const std::string& bytes : cases) {
            SCOPED_TRACE(bytes);
            both(reading, bytes);
        }
        UInt32 seed = 77;
        for (int round = 0; round < 3000; ++round) {
            const std::string bytes = PseudoRandomBytes(seed, round % 48, "0123456789012345-+# \r\n\0;a \0"s);
            SCOPED_TRACE(bytes);
            both(reading, bytes);
        }
        for (int round = 0; round < 3000; ++round) {
            const std::string bytes = PseudoRandomBytes(seed, round % 48, "0123456789.0.1\0 \0 \0 -;"s);
            SCOPED_TRACE(bytes);
            both(reading, bytes);
        }
    }
}

// A record's type code where a record is looked for: in the writer's form (digits, a NUL and a
// blank), after any tag lines at the start of a line; anything else is no record's start.
TEST(CHandleStream, ATypeCodeIsReadOnlyInTheWritersForm) {
    struct SCase {
        std::string bytes;
        SInt32 at;
        SInt16 code; // -1: none
        SInt32 after;
    } cases[] = {
        {"15\0 1\0 "s, 0, 15, 4},
        {"x\r\0#Pin\r\0"s + "15\0 1\0 "s, 3, 15, 13},
        {"x\r\0\n15\0 "s, 3, 15, 8},
        {"15 1\0 "s, 0, -1, 0},
        {"1x\0 "s, 0, -1, 0},
        {"-5\0 "s, 0, -1, 0},
        {"y#Pin\r\0"s + "15\0 "s, 1, -1, 0},
        {"15\0"s, 0, -1, 0},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.bytes);
        CHandleStream in = Reader(c.bytes);
        SInt16 code = -1;
        EXPECT_EQ(in.ReadCodeAt(c.at, code), c.code >= 0);
        EXPECT_EQ(code, c.code);
        EXPECT_EQ(in.GetMarker(), c.after);
    }
}

// Integer fields read together come out as reading them one by one with operator>> would read
// them: the same values at each width, the same place after them and the same error, whether
// they all stand in the writer's short form or one of them does not, and with the room for all
// of them only just there or a byte short.
TEST(CHandleStream, IntegerFieldsReadTogetherAsEachAloneReadsThem) {
    struct SFields {
        SInt32 a = -7;
        SInt16 b = -7;
        UInt8 c = 7;
        UInt16 d = 7;
        bool e = false;
        SInt8 f = -7;
        UInt32 g = 7;
        SInt32 h = -7;
        bool operator==(const SFields&) const = default;
    };
    // Then a single field after them: it must start where each alone would have left the marker.
    const auto both = [](const std::string& bytes) {
        CHandleStream together = Reader(bytes);
        CHandleStream alone = Reader(bytes);
        SFields t, a;
        SInt32 tNext = -9, aNext = -9;
        // Where the fields leave the marker counts too: a counted string's bytes may follow them.
        SInt32 tAfter = -1, aAfter = -1;
        const ExceptionCode tError = CodeOf([&] {
            together.ReadNumberFields(t.a, t.b, t.c, t.d, t.e, t.f, t.g, t.h);
            tAfter = together.GetMarker();
            together >> tNext;
        });
        const ExceptionCode aError = CodeOf([&] {
            alone >> a.a >> a.b >> a.c >> a.d >> a.e >> a.f >> a.g >> a.h;
            aAfter = alone.GetMarker();
            alone >> aNext;
        });
        EXPECT_EQ(tError, aError);
        EXPECT_EQ(tAfter, aAfter);
        EXPECT_TRUE(t == a) << t.a << " " << t.b << " " << int(t.c) << " " << t.d << " " << t.e << " "
                            << int(t.f) << " " << t.g << " " << t.h;
        EXPECT_EQ(tNext, aNext);
        EXPECT_EQ(together.GetMarker(), alone.GetMarker());
        return aError;
    };
    const std::string next = "42\0 "s;
    const std::string writersForm[] = {
        // Every width's wrap: 16 bits of 65537, 8 bits of 300 and 255, a flag of 2.
        "1\0 2\0 3\0 4\0 1\0 5\0 6\0 7\0 "s + next,
        "123456789\0 65537\0 300\0 65535\0 2\0 255\0 99999\0 0\0 "s + next,
        "40000\0 32768\0 256\0 70000\0 0\0 128\0 1\0 987654321\0 "s + next,
        // Below zero, a glyph's offset above its baseline, say, up to the longest, which takes
        // all of a field's room.
        "-2\0 -65537\0 -300\0 -1\0 -0\0 -129\0 -1\0 -999999999\0 "s + next,
    };
    // Eight of the longest fields fill all the room there is for them.
    std::string longest;
    for (int i = 0; i < 8; ++i) {
        longest += "-12345678"s + char('0' + i) + "\0 "s;
    }
    for (const std::string& bytes : {longest + next, longest.substr(0, longest.size() - 1)}) {
        SCOPED_TRACE(bytes);
        both(bytes);
    }
    for (const std::string& bytes : writersForm) {
        SCOPED_TRACE(bytes);
        EXPECT_EQ(both(bytes), noErr);
        // The room for all eight fields exactly to the end of the data, and a byte short of it.
        const std::string fields = bytes.substr(0, bytes.size() - next.size());
        for (const size_t room : {8 * 12, 8 * 12 - 1}) {
            const std::string padded = fields + std::string(room - fields.size() - next.size(), ' ') + next;
            SCOPED_TRACE(padded);
            EXPECT_EQ(padded.size(), room);
            EXPECT_EQ(both(padded), noErr);
        }
    }
    // One field not in the short form, at each place: the rest must follow it the long way.
    const std::string odd[] = {"-5\0 "s,    "1234567890\0 "s, "\0 7\0 "s, "7 "s,
                               "#c\r9\0 "s, "x\0 "s,          "8\0\0 "s,  "99999999999\0 "s};
    for (int at = 0; at < 8; ++at) {
        for (const std::string& field : odd) {
            std::string bytes;
            for (int i = 0; i < 8; ++i) {
                bytes += i == at ? field : std::to_string(i * 11) + "\0 "s;
            }
            bytes += next + std::string(100, ' ');
            SCOPED_TRACE(bytes);
            both(bytes);
            both(bytes.substr(0, bytes.size() - 100)); // and with the data ending soon after
        }
    }
    // Data that ends within the fields.
    const std::string short1 = "1\0 2\0 3\0 "s, short2 = "1\0 2\0 3\0 4\0 5\0 6\0 7\0 8"s;
    EXPECT_EQ(both(short1), readErr);
    both(short2);
    UInt32 seed = 77;
    for (int round = 0; round < 3000; ++round) {
        std::string bytes;
        for (int i = 0; i < 9; ++i) {
            // Mostly fields as written, now and then a piece of anything.
            bytes += (seed >> 20) % 6 == 0
                         ? PseudoRandomBytes(seed, int(seed >> 28) % 6, "0123456789-\0 \r#x"s)
                         : std::to_string(int(seed >> 8) % (round % 4 == 0 ? 100000 : 100) *
                                          ((seed >> 16) % 5 == 0 ? -1 : 1)) +
                               "\0 "s;
            seed = seed * 1103515245u + 12345u;
        }
        SCOPED_TRACE(bytes);
        both(bytes);
    }
}

// A counted string's length that does not fit its bytes is repaired to them (they end with a NUL,
// which no string holds) and, inside a record, noted; a length past the data's end where no
// record ends first means the data ends early; an empty string reads as its two zeros.
TEST(CHandleStream, MalformedStringLengthsAreRepairedToTheirBytes) {
    struct Case {
        std::string bytes;
        bool inRecord;
        std::string text;
        ExceptionCode code;
        std::vector<std::string> notes;
    } cases[] = {
        {"3\0 abc\0 "s, true, "abc", noErr, {}},
        {"0 \0"
         "0 \0"s,
         true,
         "",
         noErr,
         {}},
        {"-1\0 abc\0 ;\r\0"s, true, "abc", noErr, {"score field 1 -1 out of range; 3 bytes used"}},
        {"256\0 abc\0 ;\r\0"s, true, "abc", noErr, {"score field 1 256 past its record's end; 3 bytes used"}},
        {"0\0 abc\0 ;\r\0"s, true, "abc", noErr, {"score field 1 0 does not match its bytes; 3 bytes used"}},
        {"-1\0 abc\0 "s, false, "abc", noErr, {}},
        {"200\0 short"s, false, "", readErr, {}},
        {"99999999999 x"s, false, "", readErr, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        StScoreReadLog log;
        CHandleStream in = Reader(c.bytes);
        if (c.inRecord) {
            in.BeginRecord(kScoreRecord);
        }
        LStr255 s;
        EXPECT_EQ(CodeOf([&] { in >> s; }), c.code);
        EXPECT_EQ(s.ToString(), c.text);
        EXPECT_EQ(log.Notes(), c.notes);
    }
    CHandleStream in = Reader("ab");
    char buffer[4];
    EXPECT_EQ(CodeOf([&] { in.ReadLString(buffer, -1); }), paramErr);
}

TEST(CHandleStream, ExactByteReadsAndCountedStrings) {
    CHandleStream in = Reader("abc de ");
    char p[4] = {'x', 'x', 'x', 'x'};
    EXPECT_EQ(in.ReadLString(p, 3), 3);
    EXPECT_EQ(std::string(p), "abc");
    unsigned char s[256];
    EXPECT_EQ(in.ReadLString(s), 3);
    EXPECT_EQ(s[0], 2);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(s + 1), 2), "de");

    CHandleStream out;
    const unsigned char counted[] = {3, 'a', 'b', 'c'};
    EXPECT_EQ(out.WriteLString(counted), 4);
    EXPECT_EQ(out.WriteLString("hi"), 2);
    EXPECT_EQ(out.WriteLString("xy z", 4), 4);
    out.WriteSpace();
    EXPECT_EQ(Bytes(out), std::string("abc\0hi\0xy z\0  ", 14));
}

// Exactly n bytes as they stand, from any place: all of them when they are there, NULs and blanks
// included; when the data ends first, a read error with the marker at the end of the data.
TEST(CHandleStream, ExactByteReadsUpToTheEndOfTheData) {
    const std::string data = "a\0 b;\rc"s;
    const SInt32 length = SInt32(data.size());
    // With the NUL after the bytes, and without it: a counted string's characters read in place
    // must leave the byte after them as it was (a 255-character name fills its Str255).
    for (const bool withNul : {true, false}) {
        for (SInt32 at = 0; at <= length; ++at) {
            for (SInt32 n = 0; n <= length + 1; ++n) {
                SCOPED_TRACE(std::to_string(withNul) + " " + std::to_string(at) + " " + std::to_string(n));
                CHandleStream in = Reader(data);
                in.SetMarker(at, streamFrom_Start);
                char p[16];
                std::memset(p, 'x', sizeof p);
                const ExceptionCode error = CodeOf([&] {
                    if (withNul) {
                        EXPECT_EQ(in.ReadLString(p, n), n);
                    } else {
                        in.ReadExactBytes(p, n);
                    }
                });
                if (at + n <= length) {
                    EXPECT_EQ(error, noErr);
                    EXPECT_EQ(std::string(p, size_t(n)), data.substr(size_t(at), size_t(n)));
                    EXPECT_EQ(p[n], withNul ? '\0' : 'x');
                    EXPECT_EQ(in.GetMarker(), at + n);
                } else {
                    EXPECT_EQ(error, readErr);
                    EXPECT_EQ(in.GetMarker(), length);
                }
            }
        }
    }
}

// What a number read passes over before its digits, and nothing else, is passed over.
TEST(CHandleStream, SeparatorsSkippedAreThoseANumberReadPassesOver) {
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

TEST(CHandleStream, CommentsAtTheStartAndAtTheEnd) {
    CHandleStream in = Reader("# Kinescriber\r\0 \r  7 "s);
    in.MoveToStartOfHandle();
    EXPECT_EQ(in.GetMarker(), 19); // at the 7
    SInt32 n = 0;
    in >> n;
    EXPECT_EQ(n, 7);

    // A NUL stops the skip; the next token read passes over it.
    CHandleStream nul = Reader("\r\0 8 "s);
    nul.MoveToStartOfHandle();
    EXPECT_EQ(nul.GetMarker(), 1);
    nul >> n;
    EXPECT_EQ(n, 8);

    // A comment that ends the data: the peek still sees the CR, so the next read fails.
    CHandleStream tail = Reader("#end\r");
    EXPECT_EQ(CodeOf([&] { tail.EatComment(); }), readErr);

    char cr = '\r', lf = '\n', a = 'a';
    EXPECT_TRUE(in.IsLineFeed(cr));
    EXPECT_TRUE(in.IsLineFeed(lf));
    EXPECT_FALSE(in.IsLineFeed(a));
}

TEST(CHandleStream, RandomBytesNeverCrash) {
    // Deterministic pseudo-random data read with every reader; only LExceptions may escape.
    UInt32 seed = 12345;
    for (int round = 0; round < 200; ++round) {
        CHandleStream in = Reader(PseudoRandomBytes(seed, round % 64, "0123456789-# \r\n\0;ab."s));
        try {
            for (;;) {
                SInt32 n;
                float f;
                LStr255 s;
                Str255 t;
                Rect r;
                char c;
                in >> n >> f >> s >> t >> r >> c;
                in.MoveToStartOfHandle();
            }
        } catch (const LException& e) {
            EXPECT_TRUE(e.GetErrorCode() == readErr || e.GetErrorCode() == paramErr);
        }
    }
}
