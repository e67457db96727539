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

// The notes of a damaged record: its kind, its place and the field by its name.

// A field past the names given is called by its place in the record; a float that is not a
// number is noted too; each note names the kind of the record it was read in.
TEST(CReadNotes, FieldsAreNamedOrCalledByTheirPlace) {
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
