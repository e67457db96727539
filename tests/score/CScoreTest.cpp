#include "CScore.h"

#include "CDirection.h"
#include "CFloorplan.h"
#include "CMeasure.h"
#include "CStaff.h"
#include "CText.h"
#include "Geometry.h"
#include "LException.h"
#include "LWindow.h"
#include "MacRoman.h"
#include "Region.h"
#include "ScoreBuilder.h"
#include "ScoreFileFormat.h"
#include "SignRegistry.h"
#include "SymbolTestSupport.h"
#include "UNotationFonts.h"
#include "globals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <set>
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

class ScoreFile : public ::testing::Test {
protected:
    ScoreFile() {
        gSqSize = 7;
        gMagFactor = 1.0f;
        gVerboseSave = false;
        gStaffCount = 1;
        gDefaultPageWidth = 612;
        gDefaultPageHeight = 792;
        gDrawingMode = 0;
        gInStaffMode = gInMeasureMode = gInFloorplanMode = false;
    }
    ~ScoreFile() override {
        gVerboseSave = false;
        gMagFactor = 1.0f;
        gSqSize = 7;
    }

    using Doc = OnePageScore;

    static std::string Write(CScore& score) {
        CHandleStream s;
        score.WriteInfoToHandle(s, Point{0, 0});
        return Bytes(s);
    }
    static SScoreReadReport Read(CScore& score, const std::string& bytes,
                                 SInt16 version = kLastScoreVersion) {
        CHandleStream in = Reader(bytes);
        return score.OpenFile(in, version);
    }

    // Two staves on a two-page score, one with a measure of every bar-line type.
    static void Fill(CScore& score) {
        score.AddPage();
        ScoreBuilder::AddStaff(score, 40, 100, 3);
        CStaff* staff = ScoreBuilder::AddStaff(score, 200, 900, 8);
        const SInt32 types[] = {SingleBarline, DoubleBarline,     ThickBarline, RightRepeatBarline,
                                DottedBarline, LeftRepeatBarline, NoBarline,    LastMeasureDoubleLine};
        for (SInt32 i = 1; i <= 8; ++i) {
            staff->GetMeasure(i)->SetTopBarlineType(types[i - 1]);
        }
        staff->GetMeasure(1)->SetUpbeat(1.5f);
        staff->GetMeasure(2)->SetStartingPosition(1);
        staff->GetMeasure(3)->ToggleHidden();
        SHeaderInfo h = score.GetHeaderInfo();
        h.insideText.Assign("Inside");
        h.centerText.Assign("A study; in two parts");
        h.firstPageNumber = 3;
        score.SetHeaderInfo(h);
    }
};

} // namespace

TEST_F(ScoreFile, ScoreRecordAloneGivesPagesAndHeaders) {
    Doc doc;
    const std::string file = "1\0 700\0 500\0 3\0 1\0 I\0 0\0 0\0 0\0 0\0 0\0 0\0 1\0 C\0 5\0 0\0 "
                             "7\0 2\0 0\0 "
                             "10\0 0\0 0\0 0\0 0\0 0\0 0\0 5\0 Times\0 ;\r\0"
                             "0\0 ;\r\0"s;
    const SScoreReadReport report = Read(*doc.score, file);
    EXPECT_TRUE(report.Complete()) << report.Summary();
    EXPECT_EQ(doc.score->GetPageCount(), 3);
    EXPECT_EQ(doc.score->GetPageHeight(), 700);
    EXPECT_EQ(doc.score->GetPageWidth(), 500);
    EXPECT_EQ(gDefaultPageHeight, 700);
    SDimension32 image;
    doc.score->GetImageSize(image);
    EXPECT_EQ(image, (SDimension32{500, 2100}));
    const SHeaderInfo h = doc.score->GetHeaderInfo();
    EXPECT_EQ(h.insideText.ToString(), "I");
    EXPECT_EQ(h.outsideText.ToString(), "");
    EXPECT_EQ(h.centerText.ToString(), "C");
    EXPECT_EQ(h.centerOffset, (Point{5, 0}));
    EXPECT_EQ(h.firstPageNumber, 7);
    EXPECT_EQ(h.pageNumberAlignment, 2);
    EXPECT_EQ(h.textTraits.fontName.ToString(), "Times");
}

TEST_F(ScoreFile, OnePageFileTakesItsPageSize) {
    Doc doc;
    const std::string file = "1\0 842\0 595\0 1\0 0\0 0\0 0\0 0\0 0\0 0\0 0\0 0\0 0\0 0\0 0\0 0\0 "
                             "0\0 1\0 1\0 "
                             "10\0 0\0 0\0 0\0 0\0 0\0 0\0 0\0 \0 ;\r\0"
                             "0\0 ;\r\0"s;
    EXPECT_TRUE(Read(*doc.score, file).Complete());
    SDimension32 image;
    doc.score->GetImageSize(image);
    EXPECT_EQ(image, (SDimension32{595, 842}));
}

TEST_F(ScoreFile, RoundTripIsByteIdenticalWithAndWithoutTags) {
    for (Boolean verbose : {false, true}) {
        gVerboseSave = verbose;
        gStaffCount = 1;
        Doc original;
        Fill(*original.score);
        const std::string written = Write(*original.score);
        Doc copy;
        const SScoreReadReport report = Read(*copy.score, written);
        EXPECT_TRUE(report.Complete()) << report.Summary();
        EXPECT_EQ(copy.score->GetStaffList().GetCount(), 2);
        ASSERT_EQ(copy.score->GetStaffList()[2]->GetMeasureCount(), 8);
        EXPECT_EQ(copy.score->GetStaffList()[2]->GetMeasure(3)->IsHidden(), 1);
        EXPECT_EQ(Write(*copy.score), written) << "verbose " << verbose;
        EXPECT_EQ(written.find("#Staff\r") != std::string::npos, verbose);
    }
}

TEST_F(ScoreFile, ReadingRefusesStaffInsideStaffAndKeepsTheListSound) {
    Doc original;
    ScoreBuilder::AddStaff(*original.score, 40, 100, 1);
    ScoreBuilder::AddStaff(*original.score, 200, 100, 1);
    std::string written = Write(*original.score);
    // Drop the first staff's end record, so that the second staff opens inside the first.
    const std::string end = "28\0 ;\r\0"s;
    written.erase(written.find(end), end.size());
    {
        Doc copy;
        const SScoreReadReport report = Read(*copy.score, written);
        EXPECT_FALSE(report.Complete());
        // The note says where the staff stands.
        EXPECT_EQ(report.notes,
                  std::vector<std::string>{"staff (page 1, 2.8 in from the left, 1.4 in from the top) "
                                           "inside another container read into the score"});
        ASSERT_EQ(copy.score->GetStaffList().GetCount(), 2);
        for (CStaff* staff : copy.score->GetStaffList()) {
            EXPECT_EQ(staff->GetSuperView(), copy.score);
            EXPECT_EQ(staff->GetMeasureCount(), 1);
        }
        delete copy.score->GetStaffList()[1];
        EXPECT_EQ(copy.score->GetStaffList().GetCount(), 1);
    }
}

TEST_F(ScoreFile, UnknownAndUnreadableRecordsAreSkippedAndReported) {
    Doc original;
    ScoreBuilder::AddStaff(*original.score, 40, 100, 2);
    std::string written = Write(*original.score);
    // A spline, a code outside the table and a direction sign (its reader taken away for the
    // test) before the staff.
    const size_t staffAt = written.find("2\0 "s, written.find(" ;\r"));
    written.insert(staffAt, "19\0 1\0 2\0 ;\r\0"
                            "40\0 x\0 y\0 ;\r\0"
                            "6\0 10\0 20\0 30\0 40\0 ;\r\0"s);
    Doc copy;
    const SElementReader directions = SetElementReader(kDirectionRecord, {});
    const SScoreReadReport report = Read(*copy.score, written);
    SetElementReader(kDirectionRecord, directions);
    EXPECT_TRUE(report.endReached);
    EXPECT_FALSE(report.Complete());
    EXPECT_EQ(report.notes.size(), 2u) << report.Summary(); // the direction sign and type 40
    // The kinds skipped come first, then what was noted in reading, as they came; one line.
    EXPECT_EQ(report.Summary(), "read with changes; 1 direction sign record skipped (not readable by this "
                                "version); record of unknown type 40 skipped (line 3)");
    ASSERT_EQ(copy.score->GetStaffList().GetCount(), 1);
    EXPECT_EQ(copy.score->GetStaffList()[1]->GetMeasureCount(), 2);
}

// A score record read after signs (damaged data) adds its pages as adding them one at a time
// does: what was read before moves down a page for each, the image holds them all.
TEST_F(ScoreFile, PagesAddedByALaterScoreRecordMoveWhatCameBeforeThem) {
    Doc original;
    original.score->AddPage();
    ScoreBuilder::AddStaff(*original.score, 40, 100, 2);
    ScoreBuilder::AddStaff(*original.score, 900, 300, 1);
    const std::string written = Write(*original.score);
    const std::string end = std::to_string(kEndScoreRecord) + "\0 ;\r\0"s;
    ASSERT_EQ(written.rfind(end), written.size() - end.size());
    // Every pane's place in the tree, in order, and the score's pages and image.
    const auto places = [](CScore& score) {
        std::vector<SPoint32> at;
        const std::function<void(const LView&)> visit = [&](const LView& view) {
            for (const LPane* pane : view.GetSubPanes()) {
                SPoint32 location;
                pane->GetFrameLocation(location);
                at.push_back(location);
                if (const auto* inner = dynamic_cast<const LView*>(pane)) {
                    visit(*inner);
                }
            }
        };
        visit(score);
        SDimension32 image;
        score.GetImageSize(image);
        at.push_back(SPoint32{image.height, image.width});
        at.push_back(SPoint32{score.GetPageCount(), 0});
        return at;
    };
    for (const SInt16 pages : {1, 2, 3, 7}) {
        SCOPED_TRACE(pages);
        Doc longer;
        for (SInt16 i = 1; i < pages; ++i) {
            longer.score->AddPage();
        }
        const std::string longerWritten = Write(*longer.score);
        const std::string scoreRecord = longerWritten.substr(0, longerWritten.find(" ;\r\0"s) + 4);
        Doc read;
        Read(*read.score, written.substr(0, written.size() - end.size()) + scoreRecord + end);
        Doc added;
        Read(*added.score, written);
        while (added.score->GetPageCount() < pages) {
            added.score->AddPage();
        }
        const std::vector<SPoint32> expected = places(*added.score);
        ASSERT_GT(expected.size(), 6u);
        const std::vector<SPoint32> got = places(*read.score);
        ASSERT_EQ(got.size(), expected.size());
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].h, expected[i].h) << i;
            EXPECT_EQ(got[i].v, expected[i].v) << i;
        }
        EXPECT_EQ(read.score->GetPageCount(), std::max<SInt32>(pages, 2));
    }
}

// A report's line: how far reading came, then each note; a long list names the first few and
// counts the others.
TEST(ScoreReadReport, TheSummaryIsHowFarReadingCameAndTheNotes) {
    SScoreReadReport report;
    report.endReached = true;
    EXPECT_EQ(report.Summary(), "read completely");
    report.error = readErr;
    EXPECT_EQ(report.Summary(), "read with changes");
    report.endReached = false;
    report.notes = {"the data ends early"};
    EXPECT_EQ(report.Summary(), "read only in part; the data ends early");
    report.notes = {"", std::string(300, 'n'), "x"};
    EXPECT_EQ(report.Summary(), "read only in part; ; " + std::string(300, 'n') + "; x");
    report.endReached = true;
    report.error = 0;
    EXPECT_EQ(report.Summary(), "read with changes; ; " + std::string(300, 'n') + "; x");
    report.notes = {"a", "b", "c", "d", "e"};
    EXPECT_EQ(report.Summary(), "read with changes; a; b; c; d; e");
    report.notes.push_back("f");
    EXPECT_EQ(report.Summary(), "read with changes; a; b; c; d; and 2 more");
    report.notes.resize(1000, "g");
    EXPECT_EQ(report.Summary(), "read with changes; a; b; c; d; and 996 more");
}

TEST_F(ScoreFile, TruncatedAtEveryByteLoadsPartlyWithoutCrashing) {
    Doc original;
    Fill(*original.score);
    const std::string written = Write(*original.score);
    for (size_t n = 0; n < written.size(); ++n) {
        Doc copy;
        try {
            const SScoreReadReport report = Read(*copy.score, written.substr(0, n));
            // Only the end record's own terminator may be missing for a complete read.
            const bool endCodeRead = n >= written.size() - 3;
            EXPECT_EQ(report.Complete(), endCodeRead) << n;
            EXPECT_EQ(report.endReached, endCodeRead) << n;
        } catch (const LException& e) {
            // Only the first type code is outside the reader's protection.
            EXPECT_LT(n, 4u) << e.what();
        }
    }
}

TEST_F(ScoreFile, WritingLeavesTheDirtyFlagAndSkipsRulers) {
    Doc doc;
    ScoreBuilder::AddStaff(*doc.score, 40, 100, 1);
    const std::string before = Write(*doc.score);
    auto* ruler = new CStaff(PaneAt(0, 0, 20, 20, doc.score), ImageOf(20, 20));
    ruler->SetPaneID(CScore::kHorizRulerID);
    doc.score->SetDirty(true);
    EXPECT_EQ(Write(*doc.score), before);
    EXPECT_TRUE(doc.score->IsDirty()); // the document clears it once the file is written
}

TEST_F(ScoreFile, AddPageMovesElementsDownOnePage) {
    Doc doc;
    CStaff* staff = ScoreBuilder::AddStaff(*doc.score, 40, 100, 1);
    Rect before, after;
    staff->CalcPortFrameRect(before);
    doc.score->SetDirty(false);
    doc.score->AddPage();
    staff->CalcPortFrameRect(after);
    EXPECT_EQ(after.top - before.top, 792);
    EXPECT_EQ(after.left, before.left);
    EXPECT_EQ(doc.score->GetPageCount(), 2);
    EXPECT_TRUE(doc.score->IsDirty());
    SDimension32 image;
    doc.score->GetImageSize(image);
    EXPECT_EQ(image.height, 1584);
}

TEST_F(ScoreFile, EnlargeScalesPagesAndElements) {
    Doc doc;
    CStaff* staff = ScoreBuilder::AddStaff(*doc.score, 40, 100, 2);
    doc.score->Enlarge(1.0f);
    EXPECT_EQ(doc.score->GetPageWidth(), 612);
    doc.score->Enlarge(2.0f);
    EXPECT_EQ(doc.score->GetPageWidth(), 1224);
    EXPECT_EQ(doc.score->GetPageHeight(), 1584);
    SPoint32 at;
    staff->GetFrameLocation(at);
    EXPECT_EQ(at, (SPoint32{80, 200}));
    SDimension32 size;
    staff->GetFrameSize(size);
    EXPECT_EQ(size.width, 2 * 82);
    EXPECT_EQ(staff->GetMeasure(1)->GetMeasureLineThickness(), 2);
    doc.score->Enlarge(1.0f);
    EXPECT_EQ(doc.score->GetPageWidth(), 612);
    EXPECT_EQ(doc.score->GetPageHeight(), 792);
    staff->GetFrameLocation(at);
    EXPECT_EQ(at, (SPoint32{40, 100}));
}

TEST_F(ScoreFile, SavingMagnifiedWritesFactorOneAndMovesNothing) {
    Doc doc;
    CStaff* staff = ScoreBuilder::AddStaff(*doc.score, 41, 101, 2);
    const std::string atOne = Write(*doc.score);
    gMagFactor = 2.0f;
    doc.score->Enlarge(2.0f);
    CHandleStream first;
    doc.score->WriteUnmagnified(first);
    EXPECT_EQ(Bytes(first), atOne);

    // Odd positions, which rescaling to 1 and back would truncate, stay where they are save
    // after save.
    staff->MoveBy(1, 1, false);
    SPoint32 before, measureBefore;
    staff->GetFrameLocation(before);
    staff->GetMeasure(2)->GetFrameLocation(measureBefore);
    std::string previous;
    for (int save = 0; save < 2; ++save) {
        CHandleStream s;
        doc.score->WriteUnmagnified(s);
        SPoint32 after, measureAfter;
        staff->GetFrameLocation(after);
        staff->GetMeasure(2)->GetFrameLocation(measureAfter);
        EXPECT_EQ(after, before);
        EXPECT_EQ(measureAfter, measureBefore);
        if (save == 1) {
            EXPECT_EQ(Bytes(s), previous);
        }
        previous = Bytes(s);
    }
    EXPECT_EQ(doc.score->GetPageWidth(), 1224);
    EXPECT_EQ(doc.score->GetMagnification(), 2.0f);
}

TEST_F(ScoreFile, ReadStaffNumbersKeepTheCounterAbove) {
    Doc original;
    for (SInt32 number : {1, 2, 7}) {
        gStaffCount = number;
        ScoreBuilder::AddStaff(*original.score, 40 * number, 100, 1);
    }
    const std::string written = Write(*original.score);
    // The counter before the read, and after it: past the highest number read, also when that
    // number is the counter itself; a counter already above stays.
    const std::pair<SInt32, SInt32> cases[] = {{3, 8}, {7, 8}, {8, 8}, {12, 12}};
    for (const auto& [before, after] : cases) {
        gStaffCount = before;
        Doc copy;
        Read(*copy.score, written);
        EXPECT_EQ(gStaffCount, after) << "counter " << before;
    }
}

// What a file brings into a score on the screen is drawn at the next update, nested elements too.
TEST_F(ScoreFile, WhatIsReadIntoAShownScoreIsDrawnAtTheNextUpdate) {
    Doc source;
    Fill(*source.score);
    CSymbol* glyph = USignRegistry::FindByCode(kNonStretchSymbolRecord)->sample();
    glyph->PutInside(source.score, true);
    glyph->PlaceInSuperImageAt(300, 20, false); // on the score, in no staff
    // Without its score record, whose page count would refresh the whole score by itself.
    std::string file = Write(*source.score);
    file.erase(0, file.find(";\r") + 2);
    Doc doc;
    doc.window.Show();
    doc.window.UpdatePort();
    ASSERT_FALSE(doc.window.HasUpdate());
    ASSERT_TRUE(Read(*doc.score, file).Complete());
    ASSERT_EQ(doc.score->GetStaffList().GetCount(), 2);
    SInt32 seen = 0;
    const std::function<void(const LView&)> visit = [&](const LView& view) {
        for (LPane* pane : view.GetSubPanes()) {
            Rect revealed;
            pane->GetRevealedRect(revealed);
            if (!EmptyRect(revealed)) {
                ++seen;
                EXPECT_TRUE(Region::Difference(Region(revealed), doc.window.GetUpdateRegion()).IsEmpty())
                    << "pane " << pane->GetPaneID();
            }
            if (const auto* inner = dynamic_cast<const LView*>(pane)) {
                visit(*inner);
            }
        }
    };
    visit(*doc.score);
    EXPECT_GT(seen, 2); // a staff and its measures at least
}

namespace {

std::string ThreePageFile() {
    std::ifstream file(std::string(KS_TEST_DATA_DIR) + "/scores/three-pages.kscore", std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

} // namespace

TEST_F(ScoreFile, HandWrittenThreePageFileReadsAndWritesBackIdentically) {
    const std::string file = ThreePageFile();
    ASSERT_FALSE(file.empty());
    gVerboseSave = true;
    Doc doc;
    CHandleStream in = Reader(file);
    SInt16 version = 0;
    ASSERT_EQ(ReadScoreFileHeader(in, gVersionNumber, version), EScoreFileCheck::ok);
    const SScoreReadReport report = doc.score->OpenFile(in, version);
    EXPECT_TRUE(report.Complete()) << report.Summary();
    EXPECT_EQ(doc.score->GetPageCount(), 3);
    EXPECT_EQ(doc.score->GetStaffList().GetCount(), 6);
    CHandleStream out;
    WriteScoreFileHeader(out, gVersionNumber);
    doc.score->WriteInfoToHandle(out, Point{0, 0});
    EXPECT_EQ(Bytes(out), file);
}

TEST_F(ScoreFile, HandWrittenFileTruncatedAnywhereReportsTheDamage) {
    const std::string file = ThreePageFile();
    const size_t records = file.find("#Score");
    for (size_t n = records; n < file.size() - 3; ++n) {
        Doc doc;
        CHandleStream in = Reader(file.substr(0, n));
        SInt16 version = 0;
        ReadScoreFileHeader(in, gVersionNumber, version);
        try {
            const SScoreReadReport report = doc.score->OpenFile(in, version);
            EXPECT_FALSE(report.Complete()) << n;
            EXPECT_NE(report.Summary().find("read only in part"), std::string::npos) << n;
        } catch (const LException&) {
            EXPECT_LT(n, records + 12) << n; // only before the first type code is complete
        }
    }
}

// The whole version number decides: one that only wraps into the known range when cut to 16 bits
// (70236 is 4700 there) is a newer file.
TEST(ScoreFileHeader, VersionsAreComparedWhole) {
    const struct {
        const char* version;
        EScoreFileCheck check;
    } cases[] = {
        {"3999", EScoreFileCheck::tooOld},   {"4000", EScoreFileCheck::ok},
        {"4700", EScoreFileCheck::ok},       {"70236", EScoreFileCheck::tooNew},
        {"-61300", EScoreFileCheck::tooOld}, {"2147483647", EScoreFileCheck::tooNew},
    };
    for (const auto& c : cases) {
        CHandleStream in = Reader("Kinescriber\r"s + '\0' + c.version + "\r"s + '\0' + "#####\r"s + '\0');
        SInt16 version = -1;
        EXPECT_EQ(ReadScoreFileHeader(in, 4800, version), c.check) << c.version;
        if (c.check == EScoreFileCheck::ok) {
            EXPECT_EQ(version, std::stoi(c.version));
        }
    }
}

// An end-of-score record among the records (an empty line reads as its code) is passed over with a
// note saying on which line it stands, and the records after it are read: the next save keeps them.
// White space after the real end is fine. A stray line end after a record's end mark is no record,
// and no end of the score.
TEST_F(ScoreFile, AnEndOfTheScoreWithRecordsAfterItIsPassedOver) {
    Doc original;
    Fill(*original.score);
    const std::string written = Write(*original.score);
    const size_t firstEnd = written.find(";\r") + 2;
    {
        std::string damaged = written;
        damaged.insert(firstEnd + 1, "0\0 ;\r\0"s);
        Doc copy;
        const SScoreReadReport report = Read(*copy.score, damaged);
        EXPECT_EQ(report.notes,
                  std::vector<std::string>{"an end of the score with records after it passed over (line 2)"});
        EXPECT_EQ(Write(*copy.score), written);
    }
    {
        std::string damaged = written;
        damaged.insert(firstEnd, "\r");
        Doc copy;
        const SScoreReadReport report = Read(*copy.score, damaged);
        EXPECT_TRUE(report.Complete()) << report.Summary();
        EXPECT_EQ(Write(*copy.score), written);
    }
    {
        Doc copy;
        const SScoreReadReport report = Read(*copy.score, written + "\r\n  \r");
        EXPECT_TRUE(report.Complete()) << report.Summary();
        EXPECT_EQ(copy.score->GetStaffList().GetCount(), 2);
    }
}

// ---------------------------------------------------------------- damaged records
// Score files with damage in one record, read as opening a file reads them: what is kept, what is
// dropped, and what the repairs note says of it, down to the sign and the field.

namespace {

CSymbol* Sample(const std::string& name) {
    for (const SSignKind& kind : USignRegistry::Kinds()) {
        if (kind.name == name && kind.sample != nullptr) {
            return kind.sample();
        }
    }
    ADD_FAILURE() << "no sample of " << name;
    return nullptr;
}

void PlaceSample(CScore& score, LView* in, const std::string& name, SInt32 h, SInt32 v) {
    CSymbol* sign = Sample(name);
    sign->PutInside(in, false);
    sign->PlaceInSuperImageAt(h, v, false);
    (void)score;
}

std::string Written(CScore& score) {
    CHandleStream out;
    score.WriteInfoToHandle(out, Point{0, 0});
    return Bytes(out);
}

// The bytes of a one-page score with a staff of two measures and what fill puts on it, written
// with or without tag lines.
std::string StaffScoreWith(bool verbose, const std::function<void(CScore&)>& fill) {
    UNotationFonts::Activate();
    gVerboseSave = verbose;
    gStaffCount = 1;
    OnePageScore doc;
    CScore& score = *doc.score;
    ScoreBuilder::AddStaff(score, 40, 100, 2);
    fill(score);
    std::string bytes = Written(score);
    gVerboseSave = false;
    return bytes;
}

// One page: a staff of two measures; a path sign, then a floor plan holding a pin; a spiral, then
// an ad lib; a text and a rotated text. Their records stand in that order.
std::string SavedScore(bool verbose) {
    return StaffScoreWith(verbose, [](CScore& score) {
        PlaceSample(score, &score, "CPath", 250, 600);
        CSymbol* floorplan = Sample("CFloorplan");
        floorplan->PutInside(&score, false);
        floorplan->PlaceInSuperImageAt(400, 150, false);
        PlaceSample(score, floorplan, "CPin", 10, 10);
        PlaceSample(score, &score, "CSpiral", 250, 700);
        PlaceSample(score, &score, "CAdLib", 330, 700);
        PlaceSample(score, &score, "CText", 420, 600);
        PlaceSample(score, &score, "CRotatedText", 540, 600);
    });
}

// A record of a written score: where its fields begin and end (at its end mark), and the fields,
// split at their NUL and blank (the last holds what follows the last blank).
struct SRecord {
    size_t start = 0; // where the record begins: its tag line, if any, or its code
    size_t first = 0;
    size_t end = 0;
    std::vector<std::string> fields;
};

SRecord FindRecord(const std::string& file, SInt16 code, int nth = 0) {
    SRecord r;
    const std::string code0 = std::to_string(code) + "\0 "s;
    size_t at = std::string::npos;
    if (file.starts_with(code0)) {
        at = 0;
        r.first = code0.size();
    } else {
        const std::string after = "\r\0"s + code0;
        at = file.find(after);
        for (int i = 0; i < nth && at != std::string::npos; ++i) {
            at = file.find(after, at + 1);
        }
        r.first = at + after.size();
    }
    EXPECT_NE(at, std::string::npos) << code;
    const size_t before = file.rfind(";\r\0"s, r.first);
    r.start = before == std::string::npos ? 0 : before + 3;
    r.end = file.find(";\r\0"s, r.first);
    for (size_t i = r.first;;) {
        const size_t next = file.find("\0 "s, i);
        if (next == std::string::npos || next >= r.end) {
            r.fields.push_back(file.substr(i, r.end - i));
            break;
        }
        r.fields.push_back(file.substr(i, next - i));
        i = next + 2;
    }
    return r;
}

std::string WithFields(const std::string& file, const SRecord& r, const std::vector<std::string>& fields) {
    std::string joined;
    for (size_t i = 0; i < fields.size(); ++i) {
        joined += fields[i];
        if (i + 1 < fields.size()) {
            joined += "\0 "s;
        }
    }
    return file.substr(0, r.first) + joined + file.substr(r.end);
}

std::string WithField(const std::string& file, SInt16 code, size_t index, const std::string& text,
                      int nth = 0) {
    const SRecord r = FindRecord(file, code, nth);
    std::vector<std::string> fields = r.fields;
    EXPECT_LT(index, fields.size());
    fields[index] = text;
    return WithFields(file, r, fields);
}

struct SRead {
    SScoreReadReport report;
    std::string resaved;
};

// Reads the bytes into a new score as opening a file does, and writes the score again.
SRead ReadAndWrite(const std::string& bytes) {
    OnePageScore doc;
    CHandleStream in = Reader(bytes);
    SRead read;
    read.report = doc.score->OpenFile(in, kLastScoreVersion);
    read.resaved = Written(*doc.score);
    return read;
}

} // namespace

// A "#" inside a record, or an end mark taken into a field, damages that record only: the floor
// plan or the ad lib after it is read whole, with its own values. A "#" inside a field is that
// field's damage (as if it were any other stray character); a comment line the record holds is
// passed over as comment lines are. With and without the tag lines of a verbose save.
TEST_F(ScoreFile, DamageInsideARecordNeverTakesTheRecordAfterIt) {
    constexpr size_t kHeight = 2, kWidth = 3; // after the position's two fields
    const std::string kPath = "path sign (page 1, 3.5 in from the left, 8.3 in from the top)";
    struct SCase {
        const char* what;
        std::function<std::string(const std::string&)> damage;
        std::vector<std::string> notes;
        // The score as it reads, written again without tag lines.
        std::function<std::string(const std::string&)> expected;
    } cases[] = {
        {"a # inside the path's height, a floor plan after it",
         [&](const std::string& f) { return WithField(f, kPathRecord, kHeight, "4#!9"); },
         {kPath + " height 4#!9 not a number; 4 used"},
         [&](const std::string& f) { return WithField(f, kPathRecord, kHeight, "4"); }},
        {"a # inside the spiral's width, an ad lib after it",
         [&](const std::string& f) { return WithField(f, kSpiralRecord, kWidth, "7x#!20"); },
         {"spiral (page 1, 3.5 in from the left, 9.7 in from the top) width 7x#!20 not a number; 7 used"},
         [&](const std::string& f) { return WithField(f, kSpiralRecord, kWidth, "7"); }},
        {"a stray token with a # between the path's fields, a floor plan after it",
         [&](const std::string& f) {
             const SRecord r = FindRecord(f, kPathRecord);
             std::vector<std::string> fields = r.fields;
             fields.insert(fields.begin() + kWidth + 1, "#!");
             return WithFields(f, r, fields);
         },
         {kPath + " colour red #! not a number; 0 used", kPath + " line thickness 0 out of range; 1 used",
          kPath + " dropped: stray data inside its record"},
         [&](const std::string& f) {
             const SRecord r = FindRecord(f, kPathRecord);
             return f.substr(0, r.start) + f.substr(r.end + 3);
         }},
        {"the separator before the path's end mark lost, a floor plan after it",
         [&](const std::string& f) {
             const SRecord r = FindRecord(f, kPathRecord);
             return f.substr(0, r.end - 2) + f.substr(r.end);
         },
         {},
         [&](const std::string& f) { return f; }},
        {"a comment line inside the path's record",
         [&](const std::string& f) {
             const SRecord r = FindRecord(f, kPathRecord);
             return f.substr(0, r.end) + "\r\0#note"s + f.substr(r.end);
         },
         {},
         [&](const std::string& f) { return f; }},
    };
    const std::string plain = SavedScore(false);
    for (const bool verbose : {false, true}) {
        const std::string whole = SavedScore(verbose);
        ASSERT_EQ(ReadAndWrite(whole).resaved, plain);
        for (const SCase& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (verbose ? ", verbose" : ""));
            const std::string damaged = c.damage(whole);
            ASSERT_NE(damaged, whole);
            const SRead read = ReadAndWrite(damaged);
            EXPECT_TRUE(read.report.endReached);
            EXPECT_EQ(read.report.error, 0);
            EXPECT_EQ(read.report.notes, c.notes);
            EXPECT_EQ(read.resaved, c.expected(plain));
        }
    }
}

// A staff, a floor plan, a text and a rotated text open what follows them (measures, signs, style
// runs): with a damaged field, or stray data before their end mark, they are kept with their note,
// and so is everything after them.
TEST_F(ScoreFile, ContainersAndTextsWithADamagedFieldAreKeptWithTheirNote) {
    constexpr size_t kGreen = 5; // the colour's second field
    struct SCase {
        SInt16 code;
        const char* named; // the record's kind and place in the note
    } kinds[] = {
        {kStaffRecord, "staff (page 1, 0.6 in from the left, 1.4 in from the top)"},
        {kFloorplanRecord, "floor plan (page 1, 5.6 in from the left, 2.1 in from the top)"},
        {kTextRecord, "text (page 1, 5.8 in from the left, 8.3 in from the top)"},
        {kRotatedTextRecord, "rotated text (page 1, 7.5 in from the left, 8.3 in from the top)"},
    };
    const std::string whole = SavedScore(false);
    for (const SCase& kind : kinds) {
        SCOPED_TRACE(kind.named);
        const SRecord r = FindRecord(whole, kind.code);
        ASSERT_EQ(r.fields[kGreen], "0"); // black: the value that letters read as
        {
            SCOPED_TRACE("letters in a field");
            const SRead read = ReadAndWrite(WithField(whole, kind.code, kGreen, "zz"));
            EXPECT_EQ(read.report.notes, std::vector<std::string>{std::string(kind.named) +
                                                                  " colour green zz not a number; 0 used"});
            EXPECT_EQ(read.resaved, whole);
        }
        {
            SCOPED_TRACE("stray data before the end mark");
            const SRead read = ReadAndWrite(whole.substr(0, r.end) + " \x01\x02\0 "s + whole.substr(r.end));
            EXPECT_EQ(read.report.notes,
                      std::vector<std::string>{std::string(kind.named) +
                                               ": stray data inside its record passed over"});
            EXPECT_EQ(read.resaved, whole);
        }
    }
}

// Every field of the score, staff and measure records is named in the repairs note by what it
// holds, never by its place in the record: a field damaged to letters is the first note.
TEST_F(ScoreFile, NotesNameEveryFieldOfTheScoreStaffAndMeasureRecords) {
    const std::string kStaff = "staff (page 1, 0.6 in from the left, 1.4 in from the top) ";
    const std::string kMeasure = "measure (page 1, 0.6 in from the left, 1.8 in from the top) ";
    // A position damaged is the place the record's element now stands at.
    const std::map<std::pair<SInt16, size_t>, std::string> kMoved = {
        {{kStaffRecord, 0}, "staff (page 1, 0.0 in from the left, 1.4 in from the top) "},
        {{kStaffRecord, 1}, "staff (page 1, 0.6 in from the left, 0.0 in from the top) "},
        {{kMeasureRecord, 0}, "measure (page 1, 0.0 in from the left, 1.8 in from the top) "},
        {{kMeasureRecord, 1}, "measure (page 1, 0.6 in from the left, 0.0 in from the top) "},
    };
    const std::vector<std::string> kTextTraits = {"text size",        "text style",      "text justification",
                                                  "text mode",        "text colour red", "text colour green",
                                                  "text colour blue", "font name length"};
    const std::vector<std::string> kSymbolPart = {
        "horizontal position", "vertical position", "height",      "width",
        "colour red",          "colour green",      "colour blue", "staff number"};
    struct SCase {
        SInt16 code;
        std::string named;               // the kind and place, as the note gives them
        std::vector<std::string> fields; // by index; "" for a string's characters
        size_t after = 1;                // what the split gives after the last field
    };
    std::vector<SCase> cases = {
        {kScoreRecord,
         "score ",
         {"page height", "page width", "page count", "inside header text", "", "inside header offset down",
          "inside header offset across", "outside header text", "", "outside header offset down",
          "outside header offset across", "centre header text", "", "centre header offset down",
          "centre header offset across", "first page number", "page number alignment", "arabic numerals"},
         2}, // the font name, and the blank before the end mark
        {kStaffRecord,
         kStaff,
         {"group number", "staff number", "interior columns", "left exterior columns",
          "right exterior columns", "lines", "vertical offset", "top pad", "bottom pad"}},
        {kMeasureRecord,
         kMeasure,
         {"beats", "squares per beat", "interior columns", "left exterior columns", "right exterior columns",
          "top bar line", "bottom bar line", "visible lines", "measure number", "upbeat", "starting position",
          "tick marks", "counts", "hidden"}},
    };
    cases[0].fields.insert(cases[0].fields.end(), kTextTraits.begin(), kTextTraits.end());
    for (size_t i : {1, 2}) {
        cases[i].fields.insert(cases[i].fields.begin(), kSymbolPart.begin(), kSymbolPart.end());
    }
    cases[1].fields.insert(cases[1].fields.end(), kTextTraits.begin(), kTextTraits.end());

    UNotationFonts::Activate();
    OnePageScore doc;
    SHeaderInfo header = doc.score->GetHeaderInfo();
    header.insideText.Assign("In");
    header.outsideText.Assign("Out");
    header.centerText.Assign("Mid");
    doc.score->SetHeaderInfo(header);
    ScoreBuilder::AddStaff(*doc.score, 40, 100, 1);
    const std::string whole = Written(*doc.score);

    for (const SCase& c : cases) {
        const SRecord r = FindRecord(whole, c.code);
        // Every field of the record has its row.
        EXPECT_EQ(r.fields.size(), c.fields.size() + c.after) << c.named;
        for (size_t i = 0; i < c.fields.size(); ++i) {
            if (c.fields[i].empty()) {
                continue;
            }
            SCOPED_TRACE(c.named + c.fields[i]);
            const SRead read = ReadAndWrite(WithField(whole, c.code, i, "zz"));
            ASSERT_FALSE(read.report.notes.empty());
            const auto moved = kMoved.find({c.code, i});
            EXPECT_EQ(read.report.notes.front(), (moved != kMoved.end() ? moved->second : c.named) +
                                                     c.fields[i] + " zz not a number; 0 used");
        }
    }
}

// A note says on which page and where the sign stands that it is about, as the score now holds it,
// whether the damaged field comes before its place in the record or after it, and of a sign dropped.
TEST_F(ScoreFile, ANoteSaysOnWhichPageAndWhereItsSignStands) {
    constexpr size_t kWidth = 3, kMiddleLevel = 10;
    OnePageScore doc;
    doc.score->AddPage();
    for (const SInt32 v : {200, 792 + 450}) {
        CDirection* sign = CDirection::MakeDirection(CDirection::LowLevel, CDirection::ForwardRightDirection);
        sign->PutInside(doc.score, true);
        sign->PlaceInSuperImageAt(300, v, false);
    }
    const std::string whole = Written(*doc.score);
    const std::string kTop = "direction sign (page 2, 4.2 in from the left, 2.8 in from the top)";
    const std::string kBottom = "direction sign (page 1, 4.2 in from the left, 6.3 in from the top)";
    struct SCase {
        const char* what;
        int nth;
        std::function<std::string(const std::string&, const SRecord&)> damage;
        std::vector<std::string> notes;
    } cases[] = {
        {"the width, read with the place, of the sign on page 2",
         0,
         [&](const std::string& f, const SRecord&) {
             return WithField(f, kDirectionRecord, kWidth, "zz", 0);
         },
         {kTop + " width zz not a number; 0 used"}},
        {"the width of the sign on page 1",
         1,
         [&](const std::string& f, const SRecord&) {
             return WithField(f, kDirectionRecord, kWidth, "zz", 1);
         },
         {kBottom + " width zz not a number; 0 used"}},
        {"a field after the place",
         1,
         [&](const std::string& f, const SRecord&) {
             return WithField(f, kDirectionRecord, kMiddleLevel, "99999", 1);
         },
         {kBottom + " middle level 99999 out of range; 255 used"}},
        {"the place itself",
         1,
         [&](const std::string& f, const SRecord&) { return WithField(f, kDirectionRecord, 0, "x", 1); },
         {"direction sign (page 1, 0.0 in from the left, 6.3 in from the top) horizontal position x not a "
          "number; 0 used"}},
        {"a field after the sign's fields, as a newer writer adds one: the sign kept",
         0,
         [&](const std::string& f, const SRecord& r) {
             return f.substr(0, r.end) + "7\0 "s + f.substr(r.end);
         },
         {kTop + ": stray data inside its record passed over"}},
        {"a sign dropped: a field inserted among its fields",
         0,
         [&](const std::string& f, const SRecord&) {
             return WithField(f, kDirectionRecord, kWidth,
                              FindRecord(f, kDirectionRecord).fields[kWidth] + "\0 zz"s);
         },
         {kTop + " colour red zz not a number; 0 used", kTop + " line thickness 0 out of range; 1 used",
          kTop + " dropped: stray data inside its record"}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        const SRead read = ReadAndWrite(c.damage(whole, FindRecord(whole, kDirectionRecord, c.nth)));
        EXPECT_EQ(read.report.notes, c.notes);
    }
}

// ---------------------------------------------------------------- damage stays in its record
// A score of one record of every kind the writer makes, damaged one record and one damage at a
// time, read as the editor's Open reads a file: every other record reads back as it was or is named
// in the repairs note, and the damaged one is kept, repaired, or named as dropped.

namespace {

// A staff with its measures, a sample of every registered kind (every sign family, a text, a
// rotated text, a picture, a floor plan holding a pin), each in a place of its own on one page.
std::string EveryKindScore(bool verbose) {
    return StaffScoreWith(verbose, [](CScore& score) {
        SInt32 placed = 0;
        for (const SSignKind& kind : USignRegistry::Kinds()) {
            if (kind.sample == nullptr) {
                continue;
            }
            CSymbol* sign = kind.sample();
            sign->PutInside(&score, false);
            sign->PlaceInSuperImageAt(150 + (placed % 4) * 110, 40 + (placed / 4) * 85, false);
            ++placed;
            if (dynamic_cast<CFloorplan*>(sign) != nullptr) {
                PlaceSample(score, sign, "CPin", 10, 10);
            }
        }
    });
}

// A record of a written score as the writer frames it: its tag line (if any), its code, its fields
// and its end mark (";" CR NUL; a picture's after the comment line that closes its data).
struct SFramed {
    size_t start = 0;  // its tag line or its code
    size_t codeAt = 0; // its code
    size_t fieldsAt = 0;
    size_t markAt = 0; // its ";"
    size_t end = 0;    // past its end mark's line end
    SInt16 code = 0;
};

std::vector<SFramed> FramedRecords(const std::string& f) {
    std::vector<SFramed> records;
    for (size_t at = 0; at < f.size();) {
        SFramed r;
        r.start = at;
        if (f[at] == '#') {
            at = f.find("\r\0"s, at) + 2;
        }
        r.codeAt = at;
        r.fieldsAt = f.find("\0 "s, at) + 2;
        r.code = SInt16(std::stoi(f.substr(at, r.fieldsAt - 2 - at)));
        if (r.code == kPictureRecord) {
            r.markAt = f.find("\r\0#End Picture Data\r\0"s, r.fieldsAt) + 21;
        } else {
            r.markAt = r.fieldsAt;
            while (!(f.compare(r.markAt, 3, ";\r\0"s) == 0 &&
                     (r.markAt + 3 >= f.size() || f[r.markAt + 3] != ' '))) {
                ++r.markAt;
            }
        }
        r.end = r.markAt + 3;
        records.push_back(r);
        at = r.end;
    }
    return records;
}

// The fields between a record's code and its end mark, with where each starts.
std::vector<std::pair<size_t, std::string>> FieldsOf(const std::string& f, const SFramed& r) {
    std::vector<std::pair<size_t, std::string>> fields;
    for (size_t at = r.fieldsAt; at < r.markAt;) {
        const size_t next = std::min(f.find("\0 "s, at), r.markAt);
        fields.emplace_back(at, f.substr(at, next - at));
        at = next + 2;
    }
    return fields;
}

bool IsNumber(const std::string& s) {
    const size_t from = !s.empty() && s[0] == '-' ? 1 : 0;
    return s.size() > from && s.find_first_not_of("0123456789", from) == std::string::npos;
}

// An element of the score as it is written: its record and, for a text or rotated text, its style
// runs and end record; with what a note calls it ("pin (page 1, 2.1 in from the left, …)").
struct SElement {
    SInt16 code = 0;
    std::string bytes;
    std::string named;
    size_t first = 0, last = 0; // the records it spans in FramedRecords
};

std::string Inches(SInt32 pixels) {
    const long tenths = std::lround(double(pixels) * 10.0 / 72.0);
    const long magnitude = std::labs(tenths);
    return std::string(tenths < 0 ? "-" : "") + std::to_string(magnitude / 10) + "." +
           std::to_string(magnitude % 10) + " in";
}

std::vector<SElement> ElementsOf(const std::string& f) {
    const std::vector<SFramed> records = FramedRecords(f);
    std::vector<SElement> elements;
    for (size_t i = 0; i < records.size(); ++i) {
        const SInt16 code = records[i].code;
        if (code <= kScoreRecord || code == kEndFloorplanRecord || code == kEndStaffRecord ||
            code == kEndTextRecord || code == kTextStyleRecord || code == kEndRotatedTextRecord) {
            continue;
        }
        SElement e;
        e.code = code;
        e.first = e.last = i;
        if (code == kTextRecord || code == kRotatedTextRecord) {
            while (e.last + 1 < records.size() && records[e.last].code != kEndTextRecord) {
                ++e.last;
            }
        }
        const auto fields = FieldsOf(f, records[i]);
        e.bytes = f.substr(records[e.first].codeAt, records[e.last].end - records[e.first].codeAt);
        e.named = std::string(ScoreRecordName(code)) + " (page 1, " + Inches(std::stoi(fields[0].second)) +
                  " from the left, " + Inches(std::stoi(fields[1].second)) + " from the top)";
        elements.push_back(e);
    }
    return elements;
}

std::string WithBytes(const std::string& f, size_t at, size_t length, const std::string& bytes) {
    return f.substr(0, at) + bytes + f.substr(at + length);
}

// Where a record's counted bytes are told by a count: the field holding the count (a picture's is
// the four bytes before its data). None where the record holds no count.
struct SCount {
    size_t at = 0;
    size_t length = 0;
    SInt64 value = 0;
    bool binary = false;
};

std::optional<SCount> CountOf(const std::string& f, const SFramed& r) {
    if (r.code == kPictureRecord) {
        const size_t dataEnd = r.markAt - 21;
        for (size_t at = r.fieldsAt; at + 4 <= dataEnd; ++at) {
            const UInt32 n = (UInt32(UInt8(f[at])) << 24) | (UInt32(UInt8(f[at + 1])) << 16) |
                             (UInt32(UInt8(f[at + 2])) << 8) | UInt8(f[at + 3]);
            if (n == dataEnd - at - 4) {
                return SCount{at, 4, n, true};
            }
        }
        return std::nullopt;
    }
    const auto fields = FieldsOf(f, r);
    for (size_t i = 0; i + 1 < fields.size(); ++i) {
        const std::string& next = fields[i + 1].second;
        if (IsNumber(fields[i].second) && fields[i].second[0] != '-' && !IsNumber(next) &&
            next.size() == std::stoul(fields[i].second) && !next.empty()) {
            return SCount{fields[i].first, fields[i].second.size(), std::stol(fields[i].second), false};
        }
    }
    return std::nullopt;
}

// The first number field of the record with at least two characters, or its first number field,
// or (a record without fields) its code: where a damage inside a field goes.
std::pair<size_t, std::string> NumberFieldOf(const std::string& f, const SFramed& r, bool twoCharacters) {
    for (const auto& field : FieldsOf(f, r)) {
        if (IsNumber(field.second) && (!twoCharacters || field.second.size() >= 2)) {
            return field;
        }
    }
    const std::string code = f.substr(r.codeAt, r.fieldsAt - 2 - r.codeAt);
    return {r.codeAt, twoCharacters && code.size() < 2 ? std::string() : code};
}

// "CR NUL" for "\r\0": bytes as a trace names them.
std::string ShownBytes(const std::string& bytes) {
    std::string shown;
    for (const char c : bytes) {
        shown += shown.empty() ? "" : " ";
        shown += c == '\r' ? "CR" : c == '\n' ? "LF" : c == '\0' ? "NUL" : std::string(1, c);
    }
    return shown;
}

using MakeDamage = std::function<std::optional<std::string>(const std::string&, const SFramed&)>;

std::vector<std::pair<std::string, MakeDamage>> Damages() {
    std::vector<std::pair<std::string, MakeDamage>> damages;
    damages.emplace_back("digits made letters", [](const std::string& f, const SFramed& r) {
        auto [at, field] = NumberFieldOf(f, r, false);
        for (char& c : field) {
            c = c == '-' ? c : char('a' + (c - '0'));
        }
        return std::optional<std::string>(WithBytes(f, at, field.size(), field));
    });
    struct SCountDamage {
        const char* what;
        std::function<SInt64(SInt64 count, size_t fileSize)> count;
    };
    for (const SCountDamage& d :
         {SCountDamage{"count a little larger", [](SInt64 n, size_t) { return n + 3; }},
          SCountDamage{"count past the file's end", [](SInt64 n, size_t size) { return n + SInt64(size); }},
          SCountDamage{"count 0", [](SInt64, size_t) { return SInt64(0); }},
          SCountDamage{"count negative", [](SInt64, size_t) { return SInt64(-3); }}}) {
        damages.emplace_back(
            d.what, [d](const std::string& f, const SFramed& r) -> std::optional<std::string> {
                const std::optional<SCount> count = CountOf(f, r);
                if (!count) {
                    return std::nullopt;
                }
                const SInt64 n = d.count(count->value, f.size());
                if (count->binary) {
                    const UInt32 u = UInt32(n);
                    return WithBytes(f, count->at, 4,
                                     std::string{char(u >> 24), char(u >> 16), char(u >> 8), char(u)});
                }
                return WithBytes(f, count->at, count->length, std::to_string(n));
            });
    }
    damages.emplace_back("end mark removed with its line end", [](const std::string& f, const SFramed& r) {
        return std::optional(WithBytes(f, r.markAt, 3, ""));
    });
    damages.emplace_back("end mark removed, its line end kept", [](const std::string& f, const SFramed& r) {
        return std::optional(WithBytes(f, r.markAt, 1, ""));
    });
    for (const std::string& inserted : {"#"s, ";"s, "\r"s, "\r\0"s, "\n"s}) {
        damages.emplace_back(
            "a " + ShownBytes(inserted) + " inside a field",
            [inserted](const std::string& f, const SFramed& r) -> std::optional<std::string> {
                const auto [at, field] = NumberFieldOf(f, r, true);
                if (field.empty()) {
                    return std::nullopt;
                }
                return WithBytes(f, at + 1, 0, inserted);
            });
    }
    damages.emplace_back("cut at a byte, the rest of its line removed",
                         [](const std::string& f, const SFramed& r) {
                             const size_t cut = r.codeAt + 1 + (r.markAt - r.codeAt - 1) / 2;
                             return std::optional(WithBytes(f, cut, r.end - cut, ""));
                         });
    damages.emplace_back("cut at a byte, the rest of its line but its line end removed",
                         [](const std::string& f, const SFramed& r) {
                             const size_t cut = r.codeAt + 1 + (r.markAt - r.codeAt - 1) / 2;
                             return std::optional(WithBytes(f, cut, r.markAt + 1 - cut, ""));
                         });
    return damages;
}

} // namespace

TEST_F(ScoreFile, DamageInsideOneRecordOfEveryKindStaysInThatRecord) {
    const std::string plain = EveryKindScore(false);
    const std::vector<SElement> elements = ElementsOf(plain);
    ASSERT_EQ(ReadAndWrite(plain).resaved, plain);
    size_t pairs = 0;
    for (const bool verbose : {false, true}) {
        const std::string whole = EveryKindScore(verbose);
        const std::vector<SFramed> records = FramedRecords(whole);
        // The records of the verbose file stand in the same order as those of the plain one.
        ASSERT_EQ(records.size(), FramedRecords(plain).size());
        for (size_t i = 0; i < records.size(); ++i) {
            const SFramed& r = records[i];
            // The element the damaged record belongs to (a style run or end record: its text's).
            const SElement* damaged = nullptr;
            for (const SElement& e : elements) {
                if (i >= e.first && i <= e.last) {
                    damaged = &e;
                }
            }
            for (const auto& [what, make] : Damages()) {
                const std::optional<std::string> bytes = make(whole, r);
                if (!bytes) {
                    continue;
                }
                ++pairs;
                SCOPED_TRACE(std::string(ScoreRecordName(r.code)) + " record " + std::to_string(i) + ", " +
                             what + (verbose ? ", verbose" : ""));
                // As the editor's Open reads a file: its header lines, then the score.
                CHandleStream header;
                WriteScoreFileHeader(header, kLastScoreVersion);
                const std::string file = Bytes(header) + *bytes;
                CHandleStream in = Reader(file);
                SInt16 version = 0;
                ASSERT_EQ(ReadScoreFileHeader(in, kLastScoreVersion, version), EScoreFileCheck::ok);
                OnePageScore doc;
                const SScoreReadReport report = doc.score->OpenFile(in, version);
                const std::string resaved = Written(*doc.score);
                const std::string notes = report.Summary();
                // A file whose end-of-score record is damaged ends without one: read to its end.
                if (r.code != kEndScoreRecord) {
                    EXPECT_TRUE(report.endReached) << notes;
                    EXPECT_EQ(report.error, 0) << notes;
                }
                std::vector<SElement> back = ElementsOf(resaved);
                const auto named = [&](const std::string& what) {
                    return notes.find(what) != std::string::npos;
                };
                bool damagedAsItWas = false;
                for (const SElement& e : elements) {
                    const auto found = std::find_if(back.begin(), back.end(),
                                                    [&](const SElement& b) { return b.bytes == e.bytes; });
                    if (found != back.end()) {
                        back.erase(found);
                        damagedAsItWas = damagedAsItWas || &e == damaged;
                    } else if (&e != damaged) {
                        EXPECT_TRUE(named(e.named)) << e.named << " lost without its name: " << notes;
                    }
                }
                // A record whose end mark alone is lost is read as it was.
                if (damaged != nullptr && what.starts_with("end mark removed")) {
                    EXPECT_TRUE(damagedAsItWas) << damaged->named << ": " << notes;
                }
                // The damaged record is read as it was, or repaired or dropped with a note naming
                // its kind.
                if (damaged != nullptr && !damagedAsItWas) {
                    // A style run's notes say where its text stands.
                    const std::string place =
                        damaged->named.substr(std::strlen(ScoreRecordName(damaged->code)));
                    EXPECT_TRUE(named(ScoreRecordName(damaged->code)) ||
                                named(ScoreRecordName(r.code) + place) || named("record of unknown type"))
                        << damaged->named << ": " << notes;
                }
                // Nothing is made up: what the score holds besides the records as written is the
                // damaged record repaired.
                EXPECT_LE(back.size(), damaged != nullptr && !damagedAsItWas ? 1u : 0u) << notes;
                for (const SElement& extra : back) {
                    EXPECT_TRUE(damaged != nullptr && extra.code == damaged->code)
                        << extra.named << ": " << notes;
                }
            }
        }
    }
    std::cout << pairs << " (record, damage) pairs read\n";
}

// ---------------------------------------------------------------- files as they travel
// The score of every kind as files are changed on their way (line ends converted, NULs made blanks
// or removed, blanks or a line end added) or as another writer may leave it (fields after those a
// record's kind reads, a comment line between two fields): read as the editor's Open reads a file,
// every record reads back as it was written, and one note says what was found.

namespace {

// The file as Open reads it: its header lines, then the score.
std::string WithHeader(const std::string& score) {
    CHandleStream header;
    WriteScoreFileHeader(header, kLastScoreVersion);
    return Bytes(header) + score;
}

struct SOpened {
    EScoreFileCheck check = EScoreFileCheck::notScoreFile;
    SScoreReadReport report;
    std::string resaved;
};

SOpened OpenAsFile(const std::string& file) {
    SOpened opened;
    CHandleStream in = Reader(file);
    SInt16 version = 0;
    opened.check = ReadScoreFileHeader(in, kLastScoreVersion, version);
    if (opened.check != EScoreFileCheck::ok) {
        return opened;
    }
    OnePageScore doc;
    opened.report = doc.score->OpenFile(in, version);
    opened.resaved = Written(*doc.score);
    return opened;
}

std::string Replaced(std::string s, const std::string& from, const std::string& to) {
    std::string out;
    for (size_t at = 0;;) {
        const size_t found = s.find(from, at);
        out += s.substr(at, found - at);
        if (found == std::string::npos) {
            return out;
        }
        out += to;
        at = found + from.size();
    }
}

// Every element of the score written is in what was read, as it was written; the names of those
// that are not.
std::vector<std::string> NotAsWritten(const std::vector<SElement>& elements, const std::string& resaved) {
    std::vector<SElement> back = ElementsOf(resaved);
    std::vector<std::string> missing;
    for (const SElement& e : elements) {
        const auto found =
            std::find_if(back.begin(), back.end(), [&](const SElement& b) { return b.bytes == e.bytes; });
        if (found == back.end()) {
            missing.push_back(e.named);
        } else {
            back.erase(found);
        }
    }
    for (const SElement& extra : back) {
        missing.push_back("made up: " + extra.named);
    }
    return missing;
}

} // namespace

TEST_F(ScoreFile, ScoresAsFilesTravelReadAsWritten) {
    const std::string kMark = "\xEF\xBB\xBF";
    for (const bool verbose : {false, true}) {
        const std::string score = EveryKindScore(verbose);
        const std::string file = WithHeader(score);
        // As they are written back: without tag lines.
        const std::string written = EveryKindScore(false);
        const std::vector<SElement> elements = ElementsOf(written);
        struct SChange {
            const char* what;
            std::string bytes;
            std::vector<std::string> notes;
        } changes[] = {
            {"as written", file, {}},
            {"line ends made LF", Replaced(file, "\r", "\n"), {"line ends were LF; read as written"}},
            {"line ends made CR LF", Replaced(file, "\r", "\r\n"), {"line ends were CR LF; read as written"}},
            {"NULs made blanks", Replaced(file, "\0"s, " "), {"NULs were blanks; read as written"}},
            {"NULs removed", Replaced(file, "\0"s, ""), {"NULs were removed; read as written"}},
            {"line ends made LF and NULs removed",
             Replaced(Replaced(file, "\0"s, ""), "\r", "\n"),
             {"line ends were LF, NULs were removed; read as written"}},
            {"a line end added at the end", file + "\n", {}},
            {"a CR LF added at the end", file + "\r\n", {}},
            {"blanks at the ends of lines",
             Replaced(file, "\r", "  \r"),
             {"lines ended in blanks; read as written"}},
            {"a byte-order mark in front",
             kMark + file,
             {"a byte-order mark stood in front; read as written"}},
            {"a byte-order mark in front, line ends made CR LF",
             kMark + Replaced(file, "\r", "\r\n"),
             {"a byte-order mark stood in front, line ends were CR LF; read as written"}},
            {"a tab at the ends of lines",
             Replaced(file, "\r", "\t\r"),
             {"lines ended in tabs; read as written"}},
            {"line ends made LF with a tab before each",
             Replaced(file, "\r", "\t\n"),
             {"line ends were LF, lines ended in tabs; read as written"}},
            {"line ends made LF with a blank, a tab and a blank before each",
             Replaced(file, "\r", " \t \n"),
             {"line ends were LF, lines ended in blanks and tabs; read as written"}},
            {"a mark in front, NULs made blanks, tabs and blanks before CR LF line ends",
             kMark + Replaced(Replaced(file, "\0"s, " "), "\r", "\t \t\r\n"),
             {"a byte-order mark stood in front, line ends were CR LF, NULs were blanks, lines ended in "
              "blanks "
              "and tabs; read as written"}},
            {"NULs removed, tabs before LF line ends",
             Replaced(Replaced(file, "\0"s, ""), "\r", "\t\t\n"),
             {"line ends were LF, NULs were removed, lines ended in tabs; read as written"}},
            {"texts re-encoded as UTF-8",
             MacRomanToUtf8(file),
             {"texts were re-encoded as UTF-8; read as written"}},
            {"a mark in front, texts re-encoded as UTF-8, line ends made CR LF, tabs before them",
             kMark + Replaced(MacRomanToUtf8(file), "\r", "\t\r\n"),
             {"a byte-order mark stood in front, line ends were CR LF, lines ended in tabs, texts were "
              "re-encoded "
              "as UTF-8; read as written"}},
        };
        // A picture's data is binary: what a change of NULs or line ends did to it cannot be told
        // from the data, which is read as it came, the picture named.
        const std::string picture = std::find_if(elements.begin(), elements.end(), [](const SElement& e) {
                                        return e.code == kPictureRecord;
                                    })->named;
        for (const SChange& c : changes) {
            SCOPED_TRACE(std::string(c.what) + (verbose ? ", verbose" : ""));
            const SOpened opened = OpenAsFile(c.bytes);
            ASSERT_EQ(opened.check, EScoreFileCheck::ok);
            EXPECT_TRUE(opened.report.endReached);
            EXPECT_EQ(opened.report.error, 0);
            std::vector<std::string> notes;
            for (const std::string& note : opened.report.notes) {
                if (!note.starts_with(picture)) {
                    notes.push_back(note);
                }
            }
            EXPECT_EQ(notes, c.notes);
            EXPECT_EQ(notes.size() == opened.report.notes.size(), c.notes.empty()) << opened.report.Summary();
            std::vector<std::string> lost = NotAsWritten(elements, opened.resaved);
            std::erase(lost, picture);
            std::erase(lost, "made up: " + picture);
            EXPECT_EQ(lost, std::vector<std::string>{});
            if (c.notes.empty()) {
                // Save writes the writer's form: the score as first written.
                EXPECT_EQ(opened.resaved, written);
            }
        }
        // Per record: two fields after those its kind reads, as a newer writer adds a field; a
        // comment line between two of its fields.
        const std::vector<SFramed> records = FramedRecords(score);
        for (const SFramed& r : records) {
            const auto fields = FieldsOf(score, r);
            SCOPED_TRACE(std::string(ScoreRecordName(r.code)) + " record at " + std::to_string(r.codeAt) +
                         (verbose ? ", verbose" : ""));
            if (r.code != kPictureRecord) {
                SCOPED_TRACE("two fields added before its end mark");
                const SOpened opened = OpenAsFile(WithHeader(WithBytes(score, r.markAt, 0, "7\0 12\0 "s)));
                EXPECT_TRUE(opened.report.endReached);
                EXPECT_EQ(opened.report.error, 0);
                ASSERT_EQ(opened.report.notes.size(), 1u) << opened.report.Summary();
                EXPECT_NE(opened.report.notes[0].find("stray data inside its record passed over"),
                          std::string::npos)
                    << opened.report.notes[0];
                EXPECT_EQ(NotAsWritten(elements, opened.resaved), std::vector<std::string>{});
            }
            if (fields.size() >= 2 && r.code != kPictureRecord) {
                SCOPED_TRACE("a comment line between its first two fields");
                const size_t at = fields[1].first;
                const SOpened opened = OpenAsFile(WithHeader(WithBytes(score, at, 0, "#a comment\r\0"s)));
                EXPECT_TRUE(opened.report.endReached);
                EXPECT_EQ(opened.report.error, 0);
                EXPECT_EQ(opened.report.notes, std::vector<std::string>{});
                EXPECT_EQ(NotAsWritten(elements, opened.resaved), std::vector<std::string>{});
            }
            // A comment line typed after a field, as a text editor's user puts one: after its NUL,
            // before its blank (with the NUL of a line end after it, or without); after its first
            // field, one in its middle and its last, texts and names among them.
            if (!fields.empty() && r.code != kPictureRecord) {
                for (const size_t i : {size_t(0), fields.size() / 2, fields.size() - 1}) {
                    if (fields[i].first + fields[i].second.size() + 1 >= r.markAt) {
                        continue; // a C string's NUL before the end mark, no field's blank
                    }
                    for (const std::string& comment :
                         {"\r# checked by Anna\r"s, "\r# checked by Anna\r\0"s}) {
                        SCOPED_TRACE("a comment line typed after field " + std::to_string(i + 1) + " " +
                                     ShownBytes(fields[i].second) + ": " + ShownBytes(comment));
                        const size_t at = fields[i].first + fields[i].second.size() + 1; // after its NUL
                        const SOpened opened = OpenAsFile(WithHeader(WithBytes(score, at, 0, comment)));
                        EXPECT_TRUE(opened.report.endReached);
                        EXPECT_EQ(opened.report.error, 0);
                        EXPECT_EQ(opened.report.notes, std::vector<std::string>{});
                        EXPECT_EQ(opened.resaved, written);
                    }
                }
            }
        }
    }
}

// A size no sign can hold (a negative height or width of any kind, a negative glyph size or line
// thickness) is repaired to its magnitude, so that the sign is still drawn and can be clicked to be
// mended; the note names the sign by page and place and the field. A floor plan keeps its pins.
TEST_F(ScoreFile, ANegativeSizeIsRepairedToItsMagnitudeAndNoted) {
    const std::string score = EveryKindScore(false);
    const std::vector<SElement> elements = ElementsOf(score);
    const std::vector<SFramed> records = FramedRecords(score);
    std::map<std::string, int> sizesMet;
    for (const SElement& e : elements) {
        const SFramed& r = records[e.first];
        const auto fields = FieldsOf(score, r);
        for (size_t i = 0; i < fields.size(); ++i) {
            const std::string& value = fields[i].second;
            if (!IsNumber(value) || value[0] == '-' || value == "0") {
                continue;
            }
            SCOPED_TRACE(e.named + " field " + std::to_string(i + 1) + " made -" + value);
            const SOpened opened = OpenAsFile(WithHeader(WithBytes(score, fields[i].first, 0, "-")));
            const std::string summary = opened.report.Summary();
            std::string size;
            for (const char* name : {"height", "width", "glyph size", "line thickness"}) {
                if (summary.find(std::string(" ") + name + " -" + value + " ") != std::string::npos) {
                    size = name;
                }
            }
            // Every sign's frame: its height, then its width, after its place.
            if (i == 2 || i == 3) {
                EXPECT_EQ(size, i == 2 ? "height" : "width") << summary;
            }
            if (size.empty()) {
                continue;
            }
            ++sizesMet[size];
            EXPECT_EQ(opened.report.notes, std::vector<std::string>{e.named + " " + size + " -" + value +
                                                                    " out of range; " + value + " used"});
            EXPECT_EQ(NotAsWritten(elements, opened.resaved), std::vector<std::string>{});
        }
    }
    for (const char* name : {"height", "width", "glyph size", "line thickness"}) {
        EXPECT_GT(sizesMet[name], 0) << name;
    }
}

// Where a record lost its end mark, the record after it (a text's style run, a style run's end
// record) is read as itself: the text keeps its bytes as counted (no NUL taken into it) and its
// frame; the note names the record that lost its mark.
TEST_F(ScoreFile, ATextOrStyleRunThatLostItsEndMarkIsReadAsWritten) {
    const std::string score = EveryKindScore(false);
    const std::vector<SElement> elements = ElementsOf(score);
    for (const SElement& e : elements) {
        if (e.code != kTextRecord && e.code != kRotatedTextRecord) {
            continue;
        }
        const std::vector<SFramed> records = FramedRecords(score);
        for (size_t i = e.first; i < e.last; ++i) {
            const SFramed& r = records[i];
            SCOPED_TRACE(e.named + ", the end mark of its " + ScoreRecordName(r.code) + " record lost");
            for (const size_t lost : {size_t(3), size_t(1)}) {
                const SOpened opened = OpenAsFile(WithHeader(WithBytes(score, r.markAt, lost, "")));
                const std::string named =
                    r.code == e.code
                        ? e.named
                        : ScoreRecordName(r.code) + e.named.substr(std::strlen(ScoreRecordName(e.code)));
                EXPECT_EQ(opened.report.notes, std::vector<std::string>{named + ": its end mark missing"});
                EXPECT_EQ(NotAsWritten(elements, opened.resaved), std::vector<std::string>{});
            }
        }
    }
}

// A text or a name that its record ends with takes exactly its count of bytes however the record's
// end after it was lost, as a text editor's user deleting the end of its line loses it (";" alone, the
// blank and ";", either with the line end, the field's NUL too), in the writer's form and in a form of
// transit: no NUL or other byte of a field's end enters it, and the score is written back as it was
// written, the record named only as having lost its end mark.
TEST_F(ScoreFile, ACountedTextOrNameWhoseEndWasLostTakesExactlyItsCount) {
    // Without the picture, whose binary data a change of NULs and line ends changes too.
    const std::string every = EveryKindScore(false);
    const std::vector<SFramed> everyRecord = FramedRecords(every);
    const auto picture = std::find_if(everyRecord.begin(), everyRecord.end(),
                                      [](const SFramed& r) { return r.code == kPictureRecord; });
    ASSERT_NE(picture, everyRecord.end());
    const std::string score = WithBytes(every, picture->start, picture->end - picture->start, "");
    const std::vector<SFramed> records = FramedRecords(score);
    const std::vector<SElement> elements = ElementsOf(score);
    struct SLoss {
        const char* what;
        size_t before; // bytes lost before the record's ";"
        size_t length;
    };
    const SLoss losses[] = {
        {"\";\" alone", 0, 1},
        {"\" ;\"", 1, 2},
        {"\";\" with its line end", 0, 3},
        {"\" ;\" with its line end", 1, 4},
        {"its NUL and \" ;\"", 2, 3},
        {"its NUL, \" ;\" and the line end", 2, 5},
    };
    struct SForm {
        const char* what;
        std::function<std::string(const std::string&)> make;
        std::vector<std::string> notes; // besides the record's
    };
    const SForm forms[] = {
        {"as written", [](const std::string& f) { return f; }, {}},
        {"line ends made LF, NULs made blanks",
         [](const std::string& f) { return Replaced(Replaced(f, "\0"s, " "), "\r", "\n"); },
         {"line ends were LF, NULs were blanks; read as written"}},
    };
    std::set<SInt16> kinds;
    for (size_t index = 0; index < records.size(); ++index) {
        const SFramed& r = records[index];
        const auto fields = FieldsOf(score, r);
        if (fields.size() < 2) {
            continue;
        }
        const std::string& last = fields.back().second;
        const std::string& count = fields[fields.size() - 2].second;
        if (last.empty() || IsNumber(last) || !IsNumber(count) || std::stoul(count) != last.size() ||
            fields.back().first + last.size() + 2 != r.markAt) {
            continue;
        }
        kinds.insert(r.code);
        // What a note calls the record: its element's place, or the score's own record.
        const auto element = std::find_if(elements.begin(), elements.end(), [&](const SElement& e) {
            return e.first <= index && index <= e.last;
        });
        const std::string named =
            element == elements.end()
                ? std::string(ScoreRecordName(r.code))
                : ScoreRecordName(r.code) +
                      element->named.substr(std::strlen(ScoreRecordName(element->code)));
        for (const SLoss& loss : losses) {
            for (const SForm& form : forms) {
                SCOPED_TRACE(named + " ending in " + ShownBytes(last) + ", " + loss.what + " lost, " +
                             form.what);
                const std::string damaged = WithBytes(score, r.markAt - loss.before, loss.length, "");
                const SOpened opened = OpenAsFile(form.make(WithHeader(damaged)));
                EXPECT_TRUE(opened.report.endReached);
                EXPECT_EQ(opened.report.error, 0);
                EXPECT_EQ(opened.resaved, score);
                std::vector<std::string> notes = form.notes;
                notes.push_back(named + ": its end mark missing");
                EXPECT_EQ(opened.report.notes, notes);
            }
        }
    }
    // The score's record (its font name) and a text's.
    EXPECT_EQ(kinds, (std::set<SInt16>{kScoreRecord, kTextRecord}));
}

// A score whose texts an editor re-encoded as UTF-8 (a text's count then tells its characters, not its
// bytes) reads as written: every text, header text and name in the score's encoding, with one note for
// the file. A letter the score's encoding lacks is named and read as "?".
TEST_F(ScoreFile, TextsReEncodedAsUtf8ReadAsWritten) {
    const std::string written = StaffScoreWith(false, [](CScore& score) {
        SHeaderInfo header = score.GetHeaderInfo();
        header.centerText = LStr255("Caf\x8E au lait \xA5 na\x95ve");
        score.SetHeaderInfo(header);
        PlaceSample(score, &score, "CText", 150, 100);
        PlaceSample(score, &score, "CRotatedText", 150, 300);
    });
    ASSERT_NE(written.find("Caf\x8E"), std::string::npos);
    const std::string file = WithHeader(written);
    const SOpened opened = OpenAsFile(MacRomanToUtf8(file));
    EXPECT_TRUE(opened.report.endReached);
    EXPECT_EQ(opened.report.notes,
              std::vector<std::string>{"texts were re-encoded as UTF-8; read as written"});
    EXPECT_EQ(opened.resaved, written);
    // "é" made "ł" (U+0142, two bytes as well): the text keeps its count, the letter is named.
    const std::string utf8 = MacRomanToUtf8(file);
    const size_t at = utf8.find("Caf\xC3\xA9");
    ASSERT_NE(at, std::string::npos);
    const SOpened other = OpenAsFile(WithBytes(utf8, at + 3, 2, "\xC5\x82"));
    EXPECT_EQ(
        other.report.notes,
        (std::vector<std::string>{"texts were re-encoded as UTF-8; read as written",
                                  "score: its letter U+0142, read as UTF-8, is not in the score's encoding; "
                                  "\xD2?\xD3 used"}));
    EXPECT_NE(other.resaved.find("Caf? au lait"), std::string::npos);
}

// A score re-encoded as UTF-8 whose text was then changed there (a letter typed in or taken out, "ß"
// made "ss"): the text's count fits neither its letters nor its bytes, or its bytes only by chance.
// It is read as UTF-8 all the same, named in a note, and no letter is garbled: the score reads as
// the score with the changed text, written in its encoding.
TEST_F(ScoreFile, TextChangedAfterReEncodingReadAsUtf8) {
    // "Trio für élise • Straße café" in the score's encoding.
    const std::string kTrio = "Trio f\x9Fr \x8Elise \xA5 Stra\xA7"
                              "e caf\x8E";
    const auto written = [](const std::string& title, const std::string& text) {
        return StaffScoreWith(false, [&](CScore& score) {
            SHeaderInfo header = score.GetHeaderInfo();
            header.centerText = LStr255(title.c_str());
            score.SetHeaderInfo(header);
            CText* sign = CText::MakeText(nullptr, nullptr);
            TextStyle style;
            style.tsFont = 1;
            style.tsSize = 12;
            sign->SetText(text.data(), SInt32(text.size()), style, 1);
            sign->PutInside(&score, false);
            sign->PlaceInSuperImageAt(150, 100, false);
        });
    };
    const std::string kForm = "texts were re-encoded as UTF-8; read as written";
    const std::string kText = "text (page 1, 2.1 in from the left, 1.4 in from the top)";
    const std::string kChanged = kText + ": its length had changed; read as UTF-8";
    struct SCase {
        const char* what;
        const char* title; // another text, read before
        std::string from;  // as UTF-8
        std::string to;
        std::string read; // the text read, in the score's encoding
        std::vector<std::string> notes;
    } cases[] = {
        {"lengthened", "Caf\x8E au lait", "caf\xC3\xA9", "caf\xC3\xA9s", kTrio + "s", {kForm, kChanged}},
        {"\xC3\x9F made ss",
         "Caf\x8E au lait",
         "\xC3\x9F",
         "ss",
         "Trio f\x9Fr \x8Elise \xA5 Strasse caf\x8E",
         {kForm, kChanged}},
        {"shortened by a letter",
         "Caf\x8E au lait",
         "Trio",
         "Tri",
         "Tri" + kTrio.substr(4),
         {kForm, kChanged}},
        // Its bytes now as many as its letters were.
        {"shortened to as many bytes as it had letters",
         "Caf\x8E au lait",
         " caf\xC3\xA9",
         "",
         kTrio.substr(0, kTrio.size() - 5),
         {kForm, kChanged}},
        {"a letter the score's encoding lacks typed in",
         "Caf\x8E au lait",
         "lise",
         "lise \xC5\x82",
         "Trio f\x9Fr \x8Elise ? \xA5 Stra\xA7"
         "e caf\x8E",
         {kForm, kChanged,
          kText + ": its letter U+0142, read as UTF-8, is not in the score's encoding; \xD2?\xD3 used"}},
        {"the only text beyond ASCII, lengthened",
         "Trio",
         "caf\xC3\xA9",
         "caf\xC3\xA9s",
         kTrio + "s",
         {kForm, kChanged}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::string utf8 = MacRomanToUtf8(WithHeader(written(c.title, kTrio)));
        const size_t at = utf8.find(c.from, utf8.find("Trio f"));
        ASSERT_NE(at, std::string::npos);
        utf8.replace(at, c.from.size(), c.to);
        const SOpened opened = OpenAsFile(utf8);
        EXPECT_TRUE(opened.report.endReached);
        EXPECT_EQ(opened.report.notes, c.notes);
        EXPECT_EQ(opened.resaved, written(c.title, c.read));
    }
}

// A note of what has no page and place says on which line of the file it stands: a record of an
// unknown kind (its type code as it stood, a number or not), an end of the score with records
// after it; a staff found inside another container is named by its place.
TEST_F(ScoreFile, NotesWithoutAPlaceNameTheirLine) {
    const std::string score = EveryKindScore(false);
    const std::vector<SElement> elements = ElementsOf(score);
    const std::vector<SFramed> records = FramedRecords(score);
    // The direction sign's record, on its line of the file (after the header's lines; the lines
    // of texts count too, as an editor of text counts them).
    size_t index = 0;
    while (records[index].code != kDirectionRecord) {
        ++index;
    }
    const SFramed& r = records[index];
    const std::string before = WithHeader(score.substr(0, r.codeAt));
    const std::string line =
        "(line " + std::to_string(std::count(before.begin(), before.end(), '\r') + 1) + ")";
    const std::string code = score.substr(r.codeAt, r.fieldsAt - 2 - r.codeAt);
    const std::string direction = std::find_if(elements.begin(), elements.end(), [](const SElement& e) {
                                      return e.code == kDirectionRecord;
                                  })->named;
    struct SCase {
        const char* what;
        std::string bytes;
        std::vector<std::string> notes;
    } cases[] = {
        {"a type code no kind has",
         WithBytes(score, r.codeAt, code.size(), "282"),
         {"record of unknown type 282 skipped " + line}},
        {"a type code that is not a number",
         WithBytes(score, r.codeAt, code.size(), "x" + code),
         {"record of unknown type x" + code + " skipped " + line}},
        {"a type code that is not a number, digits first",
         WithBytes(score, r.codeAt, code.size(), code + "a"),
         {"record of unknown type " + code + "a skipped " + line}},
        {"an end of the score before the direction sign",
         WithBytes(score, r.start, 0, "0\0 ;\r\0"s),
         {"an end of the score with records after it passed over " + line}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        const SOpened opened = OpenAsFile(WithHeader(c.bytes));
        EXPECT_TRUE(opened.report.endReached);
        EXPECT_EQ(opened.report.notes, c.notes);
        // The sign is read where its code's digits still stand after the damage, else named.
        const std::vector<std::string> lost = NotAsWritten(elements, opened.resaved);
        EXPECT_TRUE(lost.empty() || lost == std::vector<std::string>{direction}) << lost.size();
        EXPECT_EQ(lost.empty(), std::string(c.what).find("digits") == std::string::npos &&
                                    c.what != std::string("a type code no kind has"))
            << c.what;
    }
}
