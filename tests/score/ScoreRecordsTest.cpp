/*
 * Checks how staff, measure and score records are written to a byte stream and read back. Sample
 * records go through the Write functions, and the bytes are copied into a fresh stream for the
 * Read functions, which take the file version as an argument. Hand-written byte strings stand in
 * for older versions, whose records lack some fields. Reads have to follow the order of the
 * writes, since records lie one after another in the same stream.
 */
#include "ScoreRecords.h"

#include "globals.h"

#include <gtest/gtest.h>

#include <string>

using namespace std::string_literals;

namespace {

// Built from the iterator range, so the zero bytes that close each field are copied too; a plain C
// string would end at the first one.
std::string Bytes(const CHandleStream& s) {
    const ByteBlock& b = s.GetDataHandle();
    return std::string(b.begin(), b.end());
}

CHandleStream Reader(const std::string& bytes) {
    return CHandleStream(ByteBlock(bytes.begin(), bytes.end()));
}

TextTraitsRecord Traits() {
    TextTraitsRecord t;
    t.size = 10;
    t.style = bold;
    t.color = RGBColor{0, 0, 65535};
    t.fontName.Assign("Times New Roman");
    return t;
}

// Left and right columns (9 and 3) and top and bottom pads (2 and 6) differ on purpose: a reader
// that filled one from the other, as it does for old versions, would change the bytes of the round
// trip.
SStaffRecord SampleStaff() {
    SStaffRecord r;
    r.groupNumber = 2;
    r.staffNumber = 7;
    r.interiorColumns = 5;
    r.lExteriorColumns = 9;
    r.rExteriorColumns = 3;
    r.topBottomLines = kDoubleTopLine | kSingleBottomLine;
    r.vertOffset = -4;
    r.topPad = 2;
    r.bottomPad = 6;
    r.textTraits = Traits();
    return r;
}

SMeasureRecord SampleMeasure() {
    SMeasureRecord r;
    r.beats = 3;
    r.squaresPerBeat = 2;
    r.interiorColumns = 5;
    r.lExteriorColumns = 9;
    r.rExteriorColumns = 3;
    r.topBarline = LastMeasureDoubleLine;
    r.bottomBarline = FirstMeasureDoubleLine;
    r.visibleLRC = 7;
    r.measureNumber = 12;
    r.upbeat = 1.5f;
    r.startingPosition = 1;
    r.tickMarks = 1;
    r.counts = 1;
    r.hidden = 0;
    return r;
}

} // namespace

TEST(ScoreRecords, FramingWithAndWithoutTags) {
    // The flag is global, so it is put back at the end. The checks between are EXPECTs, which go
    // on after a failure and so reach that line.
    const Boolean saved = gVerboseSave;
    CHandleStream s;
    gVerboseSave = false;
    WriteEndRecord(s, kEndStaffRecord);
    EXPECT_EQ(Bytes(s), "28\0 ;\r\0"s);
    CHandleStream v;
    gVerboseSave = true;
    WriteEndRecord(v, kEndStaffRecord);
    WriteEndRecord(v, kEndTextRecord); // no tag line for the end of a text
    // The literal is split after the zero because "\028" would be taken as the octal escape \02
    // followed by an 8. The s suffix keeps the embedded zeros.
    EXPECT_EQ(Bytes(v), "#End Staff\r\0"s
                        "28\0 ;\r\0"s
                        "29\0 ;\r\0"s);
    gVerboseSave = saved;
}

TEST(ScoreRecords, RoundTripsAreByteIdentical) {
    CHandleStream s;
    WriteStaffFields(s, SampleStaff());
    WriteMeasureFields(s, SampleMeasure());
    SScoreRecord score;
    score.pageHeight = 792;
    score.pageWidth = 612;
    score.pageCount = 3;
    score.header.insideText.Assign("Inside; with blanks");
    score.header.insideOffset = Point{10, 20};
    score.header.centerText.Assign("Centre");
    score.header.firstPageNumber = 5;
    score.header.pageNumberAlignment = alignPageNumberBottom;
    score.header.arabicNumerals = 0;
    score.header.textTraits = Traits();
    WriteScoreFields(s, score);

    // Three reads from one stream: a field too many or too few in one record would shift the
    // records after it.
    CHandleStream in = Reader(Bytes(s));
    const SStaffRecord staff = ReadStaffFields(in, kLastScoreVersion);
    const SMeasureRecord measure = ReadMeasureFields(in, kLastScoreVersion);
    const SScoreRecord readScore = ReadScoreFields(in, kLastScoreVersion);
    EXPECT_EQ(measure, SampleMeasure());
    EXPECT_EQ(readScore.pageCount, 3);
    EXPECT_EQ(readScore.header.insideText.ToString(), "Inside; with blanks");

    // Writing the read records again covers the fields that have no check of their own.
    CHandleStream again;
    WriteStaffFields(again, staff);
    WriteMeasureFields(again, measure);
    WriteScoreFields(again, readScore);
    EXPECT_EQ(Bytes(again), Bytes(s));
}

TEST(ScoreRecords, VersionGates) {
    // Fields as an old version wrote them: no right columns, no bottom pad, no measure number.
    const std::string staff4200 = "0\0 4\0 5\0 9\0 "
                                  "16\0 "
                                  "0\0 3\0 "
                                  "12\0 0\0 0\0 1\0 0\0 0\0 0\0 Geneva\0 "s;
    CHandleStream in = Reader(staff4200);
    const SStaffRecord s = ReadStaffFields(in, 4200);
    EXPECT_EQ(s.rExteriorColumns, 9);
    EXPECT_EQ(s.bottomPad, 3);
    EXPECT_EQ(s.topBottomLines, 16);
    EXPECT_EQ(s.staffNumber, 4);

    // At 4520 the right columns are present (2) and the font name follows its length, 6 for
    // Geneva. The bottom pad is still absent and repeats the 3 before it.
    const std::string staff4520 = "0\0 4\0 5\0 9\0 2\0 "
                                  "16\0 "
                                  "0\0 3\0 "
                                  "12\0 0\0 0\0 1\0 0\0 0\0 0\0 6\0 Geneva\0"s;
    CHandleStream in2 = Reader(staff4520);
    const SStaffRecord s2 = ReadStaffFields(in2, 4520);
    EXPECT_EQ(s2.rExteriorColumns, 2);
    EXPECT_EQ(s2.bottomPad, 3);

    const std::string measure4200 = "4\0 2\0 5\0 9\0 "
                                    "1\0 32\0 "
                                    "7\0 "
                                    "1.5\0 0\0 1\0 0\0 0\0 "s;
    CHandleStream in3 = Reader(measure4200);
    const SMeasureRecord m = ReadMeasureFields(in3, 4200);
    EXPECT_EQ(m.rExteriorColumns, 9);
    EXPECT_EQ(m.measureNumber, 0);
    EXPECT_EQ(m.upbeat, 1.5f);
    EXPECT_EQ(m.tickMarks, 1);

    // At 4402 the right columns are there but the measure number is not, so it stays 0. The 7
    // arriving in visibleLRC shows that the fields after the added column are still in step.
    const std::string measure4402 = "4\0 2\0 5\0 9\0 3\0 "
                                    "1\0 32\0 "
                                    "7\0 "
                                    "1.5\0 0\0 1\0 0\0 0\0 "s;
    CHandleStream in4 = Reader(measure4402);
    const SMeasureRecord m2 = ReadMeasureFields(in4, 4402);
    EXPECT_EQ(m2.rExteriorColumns, 3);
    EXPECT_EQ(m2.measureNumber, 0);
    EXPECT_EQ(m2.visibleLRC, 7);
}

TEST(ScoreRecords, BadCountsAndSizesAreHeldAndNoted) {
    SMeasureRecord bad = SampleMeasure();
    bad.beats = -3;
    bad.squaresPerBeat = 1000000;
    bad.upbeat = -2.0f;
    SScoreRecord score;
    // Only the height is bad, yet both page dimensions are expected to fall back to the defaults,
    // so that the page keeps a matching pair.
    score.pageHeight = 0;
    score.pageWidth = 612;
    score.pageCount = 999999;
    CHandleStream s;
    WriteMeasureFields(s, bad);
    WriteScoreFields(s, score);

    // Opened before the reads so that it collects their notes. Six fields are checked but five
    // notes expected, which fits one note for the page size as a pair.
    StScoreReadLog log;
    CHandleStream in = Reader(Bytes(s));
    const SMeasureRecord m = ReadMeasureFields(in, kLastScoreVersion);
    EXPECT_EQ(m.beats, 0);
    EXPECT_EQ(m.squaresPerBeat, kMaxSquaresPerBeat);
    EXPECT_EQ(m.upbeat, 0.0f);
    const SScoreRecord r = ReadScoreFields(in, kLastScoreVersion);
    EXPECT_EQ(r.pageHeight, gDefaultPageHeight);
    EXPECT_EQ(r.pageWidth, gDefaultPageWidth);
    EXPECT_EQ(r.pageCount, kMaxPageCount);
    EXPECT_EQ(log.Notes().size(), 5u);
}

TEST(ScoreRecords, HeaderTextZeroReadsAsEmpty) {
    SScoreRecord score;
    score.pageHeight = 792;
    score.pageWidth = 612;
    score.header.insideText.Assign("0");
    score.header.outsideText.Assign("0");
    // Ends in a zero but must survive: only a text that is exactly "0" counts as empty.
    score.header.centerText.Assign("10");
    CHandleStream s;
    WriteScoreFields(s, score);
    CHandleStream in = Reader(Bytes(s));
    const SScoreRecord r = ReadScoreFields(in, kLastScoreVersion);
    EXPECT_EQ(r.header.insideText.Length(), 0);
    EXPECT_EQ(r.header.outsideText.Length(), 0);
    EXPECT_EQ(r.header.centerText.ToString(), "10");
}
