#include "CScore.h"

#include "CMeasure.h"
#include "CStaff.h"
#include "Geometry.h"
#include "LException.h"
#include "LWindow.h"
#include "Region.h"
#include "ScoreBuilder.h"
#include "ScoreFileFormat.h"
#include "SignRegistry.h"
#include "SymbolTestSupport.h"
#include "globals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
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
                                "version); record of unknown type 40 skipped");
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

// An empty line among the records reads as the end-of-score code: what follows must not be lost
// silently (the next save would write the shortened score), so the read is partial. White space
// after the real end is fine.
TEST_F(ScoreFile, DataAfterTheEndOfTheScoreMakesThePartialRead) {
    Doc original;
    Fill(*original.score);
    const std::string written = Write(*original.score);
    const size_t firstEnd = written.find(";\r") + 2;
    std::string damaged = written;
    damaged.insert(firstEnd, "\r");
    {
        Doc copy;
        const SScoreReadReport report = Read(*copy.score, damaged);
        EXPECT_FALSE(report.Complete());
        EXPECT_NE(report.Summary().find("after the end"), std::string::npos) << report.Summary();
    }
    {
        Doc copy;
        const SScoreReadReport report = Read(*copy.score, written + "\r\n  \r");
        EXPECT_TRUE(report.Complete()) << report.Summary();
        EXPECT_EQ(copy.score->GetStaffList().GetCount(), 2);
    }
}
