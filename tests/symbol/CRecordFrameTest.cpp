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

// The record frame: where a record's fields end, as written, early, or before stray data.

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
TEST(CRecordFrame, ARecordsEndIsAsWrittenEarlyOrAfterStrayData) {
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
TEST(CRecordFrame, ARecordsExtentIsFoundBeforeItsFields) {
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

// A picture's data is binary: its record ends with the comment line that closes the data, found
// whatever bytes the data holds, and the data's length is checked against it.
TEST(CRecordFrame, APicturesRecordEndsAfterTheLineThatClosesItsData) {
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
