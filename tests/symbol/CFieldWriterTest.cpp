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

// The field writer: every value as its text, a NUL and a blank; numbers written together or around
// bytes are those fields in turn.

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

TEST(CFieldWriter, NumbersAreWrittenAsTheirDigits) {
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
TEST(CFieldWriter, FloatsAreWrittenWithOneDecimal) {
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
TEST(CFieldWriter, NumbersWrittenTogetherAreTheirFieldsInTurn) {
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
TEST(CFieldWriter, FieldsAroundBytesAreEachInTurn) {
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
