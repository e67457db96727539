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

// The counted bytes: a count that does not fit its bytes is read where its field ends.

// No count read inside a record carries the reading past the record's end: the bytes a damaged
// count stands for are those up to their NUL (no string holds one), noted as the count's damage;
// a count as written, and a count past the data's end where the record has no end, read as they
// always did.
TEST(CCountedBytes, ACountInsideARecordNeverReadsPastItsEnd) {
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

// A counted string's length that does not fit its bytes is repaired to them (they end with a NUL,
// which no string holds) and, inside a record, noted; a length past the data's end where no
// record ends first means the data ends early; an empty string reads as its two zeros.
TEST(CCountedBytes, MalformedStringLengthsAreRepairedToTheirBytes) {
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
