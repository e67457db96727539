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
