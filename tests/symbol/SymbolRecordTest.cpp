#include "SymbolRecord.h"

#include "ScoreTypes.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

using namespace std::string_literals;

namespace {

std::string Bytes(const CHandleStream& s) {
    const ByteBlock& b = s.GetDataHandle();
    return std::string(b.begin(), b.end());
}

CHandleStream Reader(const std::string& bytes) {
    return CHandleStream(ByteBlock(bytes.begin(), bytes.end()));
}

TextTraitsRecord Traits(const char* name) {
    TextTraitsRecord t;
    t.size = 12;
    t.style = bold | italic;
    t.justification = -1;
    t.mode = 1;
    t.color = RGBColor{65535, 0, 4096};
    t.fontName.Assign(name);
    return t;
}

// The record end as the record writers put it.
const std::string kRecordEnd = ";\r\0"s;

std::string ReadToken(CHandleStream& s) {
    char token[256];
    s.ReadLString(token);
    return token;
}

} // namespace

TEST(SymbolRecord, SymbolPartBytesAndRoundTrip) {
    const SSymbolPart part{350, 1250, 21, 14, RGBColor{1, 2, 65535}, 3};
    CHandleStream out;
    WriteSymbolPart(out, part);
    const std::string bytes = "350\0 1250\0 21\0 14\0 1\0 2\0 65535\0 3\0 "s;
    ASSERT_EQ(Bytes(out), bytes);

    CHandleStream in = Reader(bytes);
    EXPECT_EQ(ReadSymbolPart(in), part);
    CHandleStream again;
    WriteSymbolPart(again, part);
    EXPECT_EQ(Bytes(again), bytes);
}

TEST(SymbolRecord, TextTraitsAtCurrentVersionKeepBlanksInTheName) {
    CHandleStream out;
    WriteTextTraitsPart(out, Traits("Times New Roman"));
    out.WriteLString(";\r");
    const std::string bytes = "12\0 3\0 -1\0 1\0 65535\0 0\0 4096\0 15\0 Times New Roman\0"s + kRecordEnd;
    ASSERT_EQ(Bytes(out), bytes);

    CHandleStream in = Reader(bytes);
    const TextTraitsRecord read = ReadTextTraitsPart(in, 4700);
    EXPECT_EQ(read.fontName.ToString(), "Times New Roman");
    TextTraitsRecord expected = Traits("Times New Roman");
    expected.fontNumber = read.fontNumber; // looked up on this machine, never stored
    EXPECT_EQ(read, expected);
    EXPECT_EQ(ReadToken(in), ";");

    CHandleStream again;
    WriteTextTraitsPart(again, read);
    again.WriteLString(";\r");
    EXPECT_EQ(Bytes(again), bytes);
}

// Old files hold the name as one token, written straight before the record end.
TEST(SymbolRecord, TextTraitsOfAnOldFileGiveTheRecordEndBack) {
    const std::string old = "12\0 3\0 -1\0 1\0 65535\0 0\0 4096\0 Geneva;\r\0"s;
    CHandleStream in = Reader(old);
    const TextTraitsRecord read = ReadTextTraitsPart(in, 4300);
    EXPECT_EQ(read.fontName.ToString(), "Geneva");
    EXPECT_EQ(read.size, 12);
    EXPECT_EQ(read.color, (RGBColor{65535, 0, 4096}));
    EXPECT_EQ(ReadToken(in), ";");                 // the record still ends here
    EXPECT_EQ(in.GetLength() - in.GetMarker(), 1); // only the NUL of the record end is left

    // Written again, it takes the current form, which reads back to the same bytes.
    CHandleStream current;
    WriteTextTraitsPart(current, read);
    const std::string bytes = Bytes(current);
    EXPECT_EQ(bytes, "12\0 3\0 -1\0 1\0 65535\0 0\0 4096\0 6\0 Geneva\0"s);
    CHandleStream in2 = Reader(bytes);
    CHandleStream again;
    WriteTextTraitsPart(again, ReadTextTraitsPart(in2, 4700));
    EXPECT_EQ(Bytes(again), bytes);

    // A name followed by other fields is an ordinary token.
    CHandleStream plain = Reader("9\0 0\0 0\0 0\0 0\0 0\0 0\0 Geneva\0 7\0 "s);
    EXPECT_EQ(ReadTextTraitsPart(plain, 4300).fontName.ToString(), "Geneva");
    EXPECT_EQ(ReadToken(plain), "7");
}

// A font name's length that does not fit the name is damage of that field: the name is its bytes
// up to their NUL, at most 255 of them, noted with the staff it belongs to.
TEST(SymbolRecord, AFontNameLengthThatDoesNotFitTheNameIsRepairedToIt) {
    struct SCase {
        const char* length;
        std::string name;
        std::string used;
        std::string note;
    } cases[] = {
        {"-1", "Geneva", "Geneva", "staff font name length -1 out of range; 6 bytes used"},
        {"256", "Geneva", "Geneva", "staff font name length 256 past its record's end; 6 bytes used"},
        {"100000", "Geneva", "Geneva", "staff font name length 100000 past its record's end; 6 bytes used"},
        {"3", "Geneva", "Geneva", "staff font name length 3 does not match its bytes; 6 bytes used"},
        {"300", std::string(300, 'x'), std::string(255, 'x'),
         "staff font name length 300 does not match its bytes; 255 bytes used"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.length);
        StScoreReadLog log;
        CHandleStream in =
            Reader("9\0 0\0 0\0 0\0 0\0 0\0 0\0 "s + c.length + "\0 "s + c.name + "\0;\r\0"s + "28\0 ;\r\0"s);
        in.BeginRecord(kStaffRecord);
        EXPECT_EQ(ReadTextTraitsPart(in, 4700).fontName.ToString(), c.used);
        EXPECT_EQ(in.EndRecord(), CHandleStream::ERecordEnd::asWritten);
        EXPECT_EQ(log.Notes(), std::vector<std::string>{c.note});
    }
    // 255 is the longest name that fits.
    const std::string name(255, 'n');
    CHandleStream in = Reader("9\0 0\0 0\0 0\0 0\0 0\0 0\0 255\0 "s + name + "\0"s);
    EXPECT_EQ(ReadTextTraitsPart(in, 4700).fontName.ToString(), name);
}

// A value outside its range is held at the nearer end and noted with what it is, the value read
// and the value used, in the order the values came; one inside passes unnoted. Notes go to the
// innermost log only.
TEST(SymbolRecord, ValuesHeldInRangeAreNotedWithWhatWasReadAndUsed) {
    constexpr SInt32 kMin = std::numeric_limits<SInt32>::min();
    constexpr SInt32 kMax = std::numeric_limits<SInt32>::max();
    const struct {
        SInt32 value, lo, hi, held;
        const char* what;
        std::string note; // empty: none
    } cases[] = {
        {5, 1, 10, 5, "beats", ""},
        {1, 1, 10, 1, "beats", ""},
        {10, 1, 10, 10, "beats", ""},
        {0, 1, 10, 1, "beats", "beats 0 out of range; 1 used"},
        {11, 1, 10, 10, "beats", "beats 11 out of range; 10 used"},
        {kMin, -40, -2, -40, "the page's side", "the page's side -2147483648 out of range; -40 used"},
        {kMax, kMin, 99999, 99999, "", " 2147483647 out of range; 99999 used"},
        {-7, 0, 0, 0, "a long description of what was read, longer than any short string keeps in place",
         "a long description of what was read, longer than any short string keeps in place -7 out of range; "
         "0 "
         "used"},
    };
    StScoreReadLog outer;
    std::vector<std::string> expected;
    {
        StScoreReadLog log;
        for (const auto& c : cases) {
            EXPECT_EQ(ClampRead(c.value, c.lo, c.hi, c.what), c.held) << c.note;
            if (!c.note.empty()) {
                expected.push_back(c.note);
            }
        }
        EXPECT_EQ(log.Notes(), expected);
        EXPECT_EQ(log.TakeNotes(), expected);
        EXPECT_TRUE(log.Notes().empty());
    }
    EXPECT_TRUE(outer.Notes().empty());
    ClampRead(-1, 0, 1, "after");
    EXPECT_EQ(outer.Notes(), std::vector<std::string>{"after -1 out of range; 0 used"});
}
