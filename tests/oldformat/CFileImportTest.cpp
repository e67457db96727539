// The translation of old scores into new documents: the document, pages and headers, staves and
// floor plans, measures fitted to staff pieces, where signs go, the capture of a picture's symbol
// comment, text, lines and arcs, and the pictures kept when asked or when nothing else fits.

#include "CFileImport.h"
#include "AlertRecorder.h"
#include "CFloorplan.h"
#include "CKSDoc.h"
#include "CKinescriberApp.h"
#include "CMeasure.h"
#include "CPicture.h"
#include "CScore.h"
#include "CStaff.h"
#include "LUndoer.h"
#include "OldFileWriter.h"
#include "OldImportFixture.h"
#include "UDeferredDelete.h"
#include "VirtualClock.h"
#include "globals.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

using oldformat::OldFileWriter;
using oldformat::PlainPicture;
using oldformat::SymbolComment;
using oldformat::SymbolPicture;

namespace {

using OldImportTest = oldformat::OldImportFixture;

// Writes a page whose staff list ends at once and which has no floor plan. The page is left
// unfinished: the caller still has to add its sign lists with EmptyLists, and End after the last
// page.
OldFileWriter& PageWithoutStaves(OldFileWriter& w, const std::string& first = "",
                                 const std::string& number = "") {
    return w.Page(first, "", number).End().NoFloorplan();
}

TEST_F(OldImportTest, TheDocumentIsNamedAfterTheFileChangedWithoutAFileAndCanUndo) {
    OldFileWriter w;
    w.Header();
    PageWithoutStaves(w).EmptyLists().End();
    CKSDoc* doc = Import(w);
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(result, noErr);
    // The document has a title but no file path, so it isn't tied to the old file, and it counts
    // as modified although nobody has edited it yet.
    EXPECT_EQ(doc->GetTitle(), "Dance.KS4");
    EXPECT_TRUE(doc->IsModified());
    EXPECT_TRUE(doc->GetFile().path.empty());
    bool undoer = false;
    for (LAttachment* a : doc->GetAttachments()) {
        // Once an undoer is found the flag stays true, whatever attachments follow it.
        undoer = undoer || dynamic_cast<LUndoer*>(a) != nullptr;
    }
    EXPECT_TRUE(undoer);
    EXPECT_EQ(doc->GetScore()->GetPageWidth(), 612);
    EXPECT_EQ(doc->GetScore()->GetPageHeight(), 792);
    EXPECT_TRUE(failures.empty());
}

TEST_F(OldImportTest, PagesAddUpAndOnlyTheFirstSetsThePageNumber) {
    gDefaultPageHeight = 842; // the user's own paper stays the default of new scores
    gDefaultPageWidth = 595;
    OldFileWriter w;
    w.Header();
    w.Page("Solo", "Act 1", "5", 0, 14).End().NoFloorplan();
    // The list with the symbol and four empty ones make up the five sign lists that close a page.
    w.Symbol(Rect{10, 20, 30, 40}, PlainPicture()).End().EmptyLists(4);
    PageWithoutStaves(w, "Solo", "9").EmptyLists();
    PageWithoutStaves(w, "Solo", "12").EmptyLists().End();
    CKSDoc* doc = Import(w);
    ASSERT_NE(doc, nullptr);
    CScore& score = *doc->GetScore();
    EXPECT_EQ(score.GetPageCount(), 3);
    const SHeaderInfo header = score.GetHeaderInfo();
    EXPECT_EQ(header.firstPageNumber, 5);
    EXPECT_EQ(header.insideText.ToString(), "Solo");
    EXPECT_EQ(header.textTraits.size, 12);
    // The picture of page 1 went down with its page: it stands on the bottom page.
    const std::vector<CSymbol*> signs = Signs(score);
    ASSERT_EQ(signs.size(), 1u);
    // Pages are stacked upwards: each page read later pushes the earlier ones down by one page
    // height. Two pages follow the first, so its picture moves by 2 * 792 = 1584, from top 10 to
    // 1594, while left and right stay. Page numbers count from the bottom, which is why it stands
    // on page 1.
    EXPECT_EQ(ImageFrame(*signs[0], score), (Rect{10 + 2 * 792, 20, 30 + 2 * 792, 40}));
    EXPECT_EQ(score.PageOf(*signs[0]), 1);
    EXPECT_EQ(score.GetCurrentPage(), 1);
    EXPECT_EQ(gDefaultPageHeight, 842);
    EXPECT_EQ(gDefaultPageWidth, 595);
}

TEST_F(OldImportTest, AStaffRecordMakesAStaffWithItsMeasuresAndUpbeat) {
    OldFileWriter w;
    w.Header().Page();
    OldFileWriter::StaffFields s;
    s.rect = Rect{200, 300, 400, 330};
    s.measures = 3;
    s.beats = 4;
    s.squares = 6;
    s.hasUpbeat = 1;
    s.upbeatWhole = 1;
    s.upbeatNumerator = 1;
    s.upbeatDenominator = 2;
    s.doubleTop = 1;
    s.bottom = 1;
    // The order is fixed by the file's nesting. The first End closes the pieces of the staff, and
    // the staff's own sign lists follow; the second End closes the page's staff list; then come
    // the floor plan mark and the page's sign lists, and the last End closes the list of pages.
    w.Staff(s).End().EmptyLists().End().NoFloorplan().EmptyLists().End();
    CKSDoc* doc = Import(w);
    ASSERT_NE(doc, nullptr);
    CScore& score = *doc->GetScore();
    ASSERT_EQ(score.GetStaffList().GetCount(), 1);
    // The program's own lists count from 1, unlike the vector that Signs returns.
    CStaff* staff = score.GetStaffList()[1];
    EXPECT_EQ(staff->GetMeasureCount(), 3);
    const SMeasureInfo first = staff->GetFirstMeasureInfo();
    EXPECT_EQ(first.beats, 4);
    EXPECT_EQ(first.squaresPerBeat, 6);
    // The upbeat is kept in squares: one whole beat and 1/2 beat, at 6 squares a beat, make 1.5 *
    // 6 = 9.
    EXPECT_EQ(first.upbeat, 9.0f);
    EXPECT_EQ(first.lExteriorColumns, 9);
    EXPECT_EQ(first.visibleLRC, OutsideLines | CenterLine);
    const Rect frame = ImageFrame(*staff, score);
    EXPECT_EQ(frame.left, 300 - 62);
    // The frame reaches above the record's top by the pad less one pixel, so frame top plus pad
    // comes to 201 where the record says 200. Signs on a staff move down by the same pixel.
    EXPECT_EQ(frame.top, 200 - (gSqSize * gDefaultStaffTopPad - 1));
}

// The old staff's four line bytes, alone and together: the staff keeps them as its line flags,
// its bottom measure opens with the bottom line they ask for and its top measure closes with the
// top line, a double line winning over a single one; no other bar line is drawn.
TEST_F(OldImportTest, TheStaffShowsExactlyTheTopAndBottomLinesOfItsLineBytes) {
    struct Case {
        UInt8 doubleTop, top, doubleBottom, bottom;
        UInt8 flags;
        UInt8 closing, opening;
    };
    constexpr UInt8 kNone = NoBarline, kSingle = SingleBarline, kFirstSingle = FirstMeasureSingleLine,
                    kFirstDouble = FirstMeasureDoubleLine, kLastDouble = LastMeasureDoubleLine;
    // The flags keep what the bytes say, even where one line hides another: with both top bytes
    // set, both top flags are expected, yet the top measure closes with the double line alone.
    // Closing belongs to the top measure, opening to the bottom one.
    const Case cases[] = {
        {0, 0, 0, 0, 0, kNone, kNone},
        {1, 0, 0, 0, kDoubleTopLine, kLastDouble, kNone},
        {0, 1, 0, 0, kSingleTopLine, kSingle, kNone},
        {0, 0, 1, 0, kDoubleBottomLine, kNone, kFirstDouble},
        {0, 0, 0, 1, kSingleBottomLine, kNone, kFirstSingle},
        {0, 1, 0, 1, kSingleTopLine | kSingleBottomLine, kSingle, kFirstSingle},
        {1, 0, 1, 0, kDoubleTopLine | kDoubleBottomLine, kLastDouble, kFirstDouble},
        {1, 0, 0, 1, kDoubleTopLine | kSingleBottomLine, kLastDouble, kFirstSingle},
        {0, 1, 1, 0, kSingleTopLine | kDoubleBottomLine, kSingle, kFirstDouble},
        {1, 1, 0, 0, kDoubleTopLine | kSingleTopLine, kLastDouble, kNone},
        {0, 0, 1, 1, kDoubleBottomLine | kSingleBottomLine, kNone, kFirstDouble},
        {1, 1, 1, 1, kDoubleTopLine | kSingleTopLine | kDoubleBottomLine | kSingleBottomLine, kLastDouble,
         kFirstDouble},
    };
    for (const Case& c : cases) {
        // The casts make the bytes print as numbers; a UInt8 would go into the message as a
        // character.
        SCOPED_TRACE(testing::Message()
                     << "double top " << int(c.doubleTop) << ", top " << int(c.top) << ", double bottom "
                     << int(c.doubleBottom) << ", bottom " << int(c.bottom));
        OldFileWriter w;
        w.Header().Page();
        OldFileWriter::StaffFields s;
        s.rect = Rect{200, 300, 400, 330};
        s.measures = 3;
        s.beats = 4;
        s.squares = 2;
        s.barLines = 0; // the lines between measures stay off: only the line bytes draw lines
        s.doubleTop = c.doubleTop;
        s.top = c.top;
        s.doubleBottom = c.doubleBottom;
        s.bottom = c.bottom;
        w.Staff(s).End().EmptyLists().End().NoFloorplan().EmptyLists().End();
        CKSDoc* doc = Import(w);
        ASSERT_NE(doc, nullptr);
        ASSERT_EQ(doc->GetScore()->GetStaffList().GetCount(), 1);
        const CStaff& staff = *doc->GetScore()->GetStaffList()[1];
        EXPECT_EQ(staff.GetTopBottomLines(), c.flags);
        // Each measure's bottom and top bar lines, from the bottom measure up.
        std::vector<std::pair<int, int>> lines;
        // Measures count from 1 at the bottom, so the pairs come out in the order of the expected
        // list.
        for (SInt32 i = 1; i <= staff.GetMeasureCount(); ++i) {
            SMeasureInfo info;
            staff.GetMeasure(i)->FillInfoStruct(info);
            lines.emplace_back(info.bottomBarline, info.topBarline);
        }
        // Three measures, bottom first: the opening line may stand only at the bottom of the first
        // and the closing line only at the top of the last. The middle pair catches a line drawn
        // between measures.
        const std::vector<std::pair<int, int>> expected = {
            {c.opening, kNone}, {kNone, kNone}, {kNone, c.closing}};
        EXPECT_EQ(lines, expected);
        Forget();
    }
}

TEST_F(OldImportTest, MeasurePiecesOfAnotherHeightRefitTheirMeasure) {
    struct Case {
        SInt16 beats, squares, measures;
        std::vector<SInt32> pieces; // heights, from the top measure down
        // Counted from the bottom, against the order of the pieces: in a staff of two measures the
        // first piece belongs to position 2 and the second to position 1.
        SInt32 position;            // the measure looked at
        SInt32 beatsAfter, squaresAfter;
    };
    // The heights are 7 pixels a square plus one. 85 is 12 squares, so at 2 squares a beat the
    // measure gets 6 beats; 43 is 6 squares, hence 3 beats, while the 57 above it is the 8 squares
    // the measure already has. 64 is 9 squares, which 6 a beat can't divide, so both numbers
    // change, to 3 beats of 3.
    const Case cases[] = {
        {4, 2, 2, {85}, 2, 6, 2},
        {4, 2, 2, {57, 43}, 1, 3, 2},
        {4, 6, 1, {64}, 1, 3, 3},
        // A staff without squares, and pieces beyond the staff's measures, change nothing.
        {4, 0, 1, {85}, 1, 4, 0},
        {4, 2, 1, {57, 85}, 1, 4, 2},
    };
    for (const Case& c : cases) {
        // The last height names the case in a failure message, so a case needs at least one piece:
        // back() on an empty vector is undefined.
        SCOPED_TRACE(c.pieces.back());
        // The same staff without pieces shows where and how large the staff is to stay.
        Rect expectedFrame;
        // The order matters: the pass without pieces fills expectedFrame, which the second pass
        // compares against.
        for (bool withPieces : {false, true}) {
            OldFileWriter w;
            w.Header().Page();
            OldFileWriter::StaffFields s;
            s.beats = c.beats;
            s.squares = c.squares;
            s.measures = c.measures;
            w.Staff(s);
            // The choice yields a temporary vector, a copy of the pieces or an empty one, which
            // lives until the loop ends.
            for (SInt32 h : withPieces ? c.pieces : std::vector<SInt32>{}) {
                // Only the height of the rectangle varies, bottom minus top being h.
                w.StaffPiece(Rect{100, 100, 100 + h, 160}, PlainPicture());
            }
            w.End().EmptyLists().End().NoFloorplan().EmptyLists().End();
            CKSDoc* doc = Import(w);
            ASSERT_NE(doc, nullptr);
            CStaff* staff = doc->GetScore()->GetStaffList()[1];
            const Rect frame = ImageFrame(*staff, *doc->GetScore());
            if (!withPieces) {
                expectedFrame = frame;
                continue;
            }
            EXPECT_EQ(frame, expectedFrame);
            SMeasureInfo info;
            staff->GetMeasure(c.position)->FillInfoStruct(info);
            EXPECT_EQ(info.beats, c.beatsAfter);
            EXPECT_EQ(info.squaresPerBeat, c.squaresAfter);
        }
    }
}

TEST_F(OldImportTest, SignsGoIntoTheScoreOntoTheStaffOrIntoTheFloorplanTheyLieIn) {
    OldFileWriter w;
    w.Header().Page().End().NoFloorplan();
    w.Symbol(Rect{10, 20, 30, 40}, PlainPicture()).End().EmptyLists(4);
    w.Page();
    OldFileWriter::StaffFields staff;
    staff.rect = Rect{100, 100, 500, 160};
    w.Staff(staff).End().Symbol(Rect{150, 110, 170, 130}, PlainPicture()).End().EmptyLists(4);
    OldFileWriter::StaffFields plan;
    // A record of kind 2 stands in the staff list like a staff but becomes a floor plan, so the
    // score ends up with one of each.
    plan.kind = 2;
    plan.rect = Rect{600, 300, 700, 400};
    w.Staff(plan).End();
    // The plan spans 300 to 400 across. The first sign ends at 340 and lies inside; the second
    // ends at 410, ten pixels beyond the edge, and that is enough to keep it out of the plan.
    w.Symbol(Rect{610, 320, 630, 340}, PlainPicture()).Symbol(Rect{650, 390, 670, 410}, PlainPicture());
    w.End().EmptyLists(4).End().NoFloorplan().EmptyLists().End();
    CKSDoc* doc = Import(w);
    ASSERT_NE(doc, nullptr);
    CScore& score = *doc->GetScore();
    ASSERT_EQ(score.GetFloorplanList().GetCount(), 1);
    CFloorplan* fp = score.GetFloorplanList()[1];
    EXPECT_EQ(ImageFrame(*fp, score), (Rect{600, 300, 700, 400}));
    const std::vector<CSymbol*> signs = Signs(score);
    // Four symbols were written, but the one inside the floor plan is a pane of the plan and isn't
    // among the score's signs.
    ASSERT_EQ(signs.size(), 3u);
    // The first page moved down under the second.
    EXPECT_EQ(ImageFrame(*signs[0], score), (Rect{10 + 792, 20, 30 + 792, 40}));
    // Staff number 0 means that the sign is on no staff.
    EXPECT_EQ(signs[0]->GetStaffNumber(), 0);
    // On the staff, one pixel lower.
    EXPECT_EQ(ImageFrame(*signs[1], score), (Rect{151, 110, 171, 130}));
    EXPECT_EQ(signs[1]->GetStaffNumber(), score.GetStaffList()[1]->GetStaffNumber());
    // Reaching out of the floor plan: into the score.
    EXPECT_EQ(ImageFrame(*signs[2], score), (Rect{650, 390, 670, 410}));
    // Inside it: in the floor plan, at its place.
    ASSERT_EQ(fp->GetSubPanes().GetCount(), 1);
    EXPECT_EQ(ImageFrame(*fp->GetSubPanes()[1], score), (Rect{610, 320, 630, 340}));
}

TEST_F(OldImportTest, KeptAsPicturesEverySymbolIsAPictureSignMaskedAsItWas) {
    OldFileWriter w;
    w.Header().Page().End().NoFloorplan();
    // This symbol carries a second picture, so two symbols give three signs. Both pictures of this
    // one are expected to be masked, the next symbol's isn't.
    w.Symbol(Rect{10, 20, 30, 40}, SymbolPicture({1801, 0, 0, 0, 1}), 1, PlainPicture());
    w.Symbol(Rect{50, 20, 70, 40}, SymbolPicture({2401})).End().EmptyLists(4).End();
    // The second argument asks for pictures. Without it, number 1801 would count as a direction
    // sign, as Classify has it.
    CKSDoc* doc = Import(w, 1);
    ASSERT_NE(doc, nullptr);
    const std::vector<CSymbol*> signs = Signs(*doc->GetScore());
    ASSERT_EQ(signs.size(), 3u);
    for (std::size_t i = 0; i < signs.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NE(dynamic_cast<CPicture*>(signs[i]), nullptr);
        EXPECT_EQ(signs[i]->GetMask() != 0, i < 2);
    }
}

TEST_F(OldImportTest, UnknownSymbolsKeepTheirDrawingAndEmptyOnesLeave) {
    OldFileWriter w;
    w.Header().Page().End().NoFloorplan();
    // No family claims 9999, so there is no sign to make from the number and the drawing itself is
    // kept.
    w.Symbol(Rect{10, 20, 30, 40}, SymbolPicture({9999}));
    // Top equals bottom and left equals right: nothing to show, so this symbol is dropped and
    // signs[1] below is the third one written.
    w.Symbol(Rect{10, 20, 10, 20}, PlainPicture());
    w.Symbol(Rect{10, 60, 30, 80}, PlainPicture()).End().EmptyLists(4).End();
    CKSDoc* doc = Import(w);
    ASSERT_NE(doc, nullptr);
    const std::vector<CSymbol*> signs = Signs(*doc->GetScore());
    ASSERT_EQ(signs.size(), 2u);
    EXPECT_NE(dynamic_cast<CPicture*>(signs[0]), nullptr);
    EXPECT_EQ(ImageFrame(*signs[0], *doc->GetScore()), (Rect{10, 20, 30, 40}));
    EXPECT_NE(dynamic_cast<CPicture*>(signs[1]), nullptr);
}

TEST_F(OldImportTest, ADamagedFileKeepsWhatCameBeforeAndSaysSo) {
    OldFileWriter w;
    w.Header().Page().End().NoFloorplan();
    // The data stop inside a second symbol record: its picture, the end of the list and the
    // remaining lists never come.
    w.Symbol(Rect{10, 20, 30, 40}, PlainPicture()).Long(10).RectField(Rect{0, 0, 5, 5});
    CKSDoc* doc = Import(w);
    // A damaged file gives both a document and an error, so a caller can't take a non-null result
    // for success. The one complete symbol is still there, and the single message names the file.
    ASSERT_NE(doc, nullptr);
    EXPECT_NE(result, noErr);
    EXPECT_EQ(Signs(*doc->GetScore()).size(), 1u);
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_NE(failures[0].find("Dance"), std::string::npos);
}

// A few bytes of staff record ask for a staff of hundreds of measures: a small damaged file of
// a thousand such records is refused before a staff is made, and the user is told why.
TEST_F(OldImportTest, AFileAskingForAMillionMeasuresIsRefusedBeforeAStaffIsMade) {
    OldFileWriter w;
    w.Header().Page();
    OldFileWriter::StaffFields staff;
    staff.measures = 1000;
    for (int i = 0; i < 1000; ++i) {
        w.Staff(staff).End().EmptyLists(5);
    }
    w.End().NoFloorplan().EmptyLists(5).End();
    // Unlike a damaged file, which still yields what was read, a refused one yields no document at
    // all, and none is left in the document list either.
    EXPECT_EQ(Import(w), nullptr);
    EXPECT_EQ(result, memFullErr);
    EXPECT_EQ(LDocument::GetDocumentList().GetCount(), 0);
    // This has to stop the test when it fails, since failures[0] is read next.
    ASSERT_EQ(failures.size(), 1u);
    // The expected total is 999000 and not the 1000 * 1000 written above, so the number can't be
    // replaced by that product.
    EXPECT_NE(failures[0].find("it asks for 999000 measures"), std::string::npos) << failures[0];
}

TEST_F(OldImportTest, TheCaptureKeepsTheCommentTextLineEndAndArc) {
    struct Case {
        const char* what;
        // Runs between OpenPicture and ClosePicture, so its calls are recorded into the picture
        // that the import then plays.
        std::function<void()> draw;
        SymbolInfo info;
        std::string text;
        Point line;
        UInt8 arc;
    };
    // The returned function holds its own copy of the bytes: it runs long after the block passed
    // in here is gone.
    const auto comment = [](const ByteBlock& data) { return [data] { PicComment(100, data); }; };
    // The comment is a row of 16-bit numbers, high byte first: 0x40 0 is 0x4000, 0x0B 0xB9 is
    // 3001, then 12, 1 and 0x200, in the order extra, number, font size, alignment, third.
    const std::vector<Case> cases = {
        {"ten bytes",
         comment({0x40, 0, 0x0B, 0xB9, 0, 12, 0, 1, 2, 0}),
         {0x4000, 3001, 12, 1, 0x200},
         "",
         {0, 0},
         0},
        // Longer comments fill only the record; shorter ones only what they have.
        {"twelve bytes",
         comment({0, 0, 0x07, 0x09, 0, 0, 0, 0, 0, 4, 0x55, 0x66}),
         {0, 1801, 0, 0, 4},
         "",
         {0, 0},
         0},
        {"four bytes", comment({0, 0, 0x07, 0x09}), {0, 1801, 0, 0, 0}, "", {0, 0}, 0},
        {"an empty one", comment({}), {}, "", {0, 0}, 0},
        {"another kind clears the number",
         [] {
             // The second comment is of another kind and empty, yet it resets extra from 7 to 0
             // and the number from 1801 to 0. The 4 of the first comment stays in third.
             PicComment(100, ByteBlock{0, 7, 0x07, 0x09, 0, 0, 0, 0, 0, 4});
             PicComment(150, ByteBlock{});
         },
         {0, 0, 0, 0, 4},
         "",
         {0, 0},
         0},
        {"text in drawing order",
         [] {
             // DrawString takes a length byte and then the characters. The literals are split
             // after the length because a, b and c are hex digits and would otherwise be read as
             // part of the escape. The two strings join to abc.
             MoveTo(10, 50);
             DrawString(reinterpret_cast<const unsigned char*>("\x02"
                                                               "ab"));
             DrawString(reinterpret_cast<const unsigned char*>("\x01"
                                                               "c"));
         },
         {},
         "abc",
         {0, 0},
         0},
        {"the last line's end, in the playback square",
         [] {
             // The end point is scaled from the 100 pixel frame to a square of 10: h 100 gives 10
             // and v 20 gives 2, written v first. The first line's end, which would give 5 and 5,
             // is overwritten.
             MoveTo(0, 100);
             LineTo(50, 50);
             LineTo(100, 20);
         },
         {},
         "",
         {2, 10},
         0},
        {"the last arc",
         [] {
             // The type follows from start angle plus arc angle. The first arc's sum of 90 is
             // replaced by the last one's 90 + 180 = 270, which is UpLeft; the next case adds up
             // to 135, which stands for no type.
             Rect r{0, 0, 100, 100};
             FrameArc(&r, 0, 90);
             FrameArc(&r, 90, 180);
         },
         {},
         "",
         {0, 0},
         CFileImport::UpLeft},
        {"an arc of another sum",
         [] {
             Rect r{0, 0, 100, 100};
             FrameArc(&r, 45, 90);
         },
         {},
         "",
         {0, 0},
         CFileImport::NoArc},
    };
    // One import serves all the cases, so each DrawOffscreen has to begin with an empty capture.
    // The empty comment shows it: the 1801 of the case before must be gone.
    CFileImport import(mApp.get());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingPort port;
        const Rect frame{0, 0, 100, 100};
        PicHandle pic = OpenPicture(&frame);
        c.draw();
        ClosePicture();
        import.DrawOffscreen(pic);
        // The picture belongs to the test and is disposed of before the capture is looked at, so
        // the capture must not point into it.
        KillPicture(pic);
        const CFileImport::SCapture& got = import.GetCapture();
        EXPECT_EQ(got.info.extra, c.info.extra);
        EXPECT_EQ(got.info.number, c.info.number);
        EXPECT_EQ(got.info.fontSize, c.info.fontSize);
        EXPECT_EQ(got.info.alignment, c.info.alignment);
        EXPECT_EQ(got.info.third, c.info.third);
        EXPECT_EQ(got.text, c.text);
        EXPECT_EQ(got.linePoint, c.line);
        EXPECT_EQ(got.arcType, c.arc);
    }
}

TEST(OldSymbolFamilies, EachNumberGoesToTheFirstFamilyThatClaimsIt) {
    struct Case {
        SInt16 number;
        EOldFamily family;
    };
    // The rows sit on the edges of the number ranges and on the exceptions inside them: 1911 is
    // still a turn and 1912 nothing, and 2023 is a plain glyph between the bows 2022 and 2024. A
    // changed range or a changed order of the family checks shows up here.
    const Case cases[] = {
        {1800, EOldFamily::none},        {1801, EOldFamily::direction},    {1815, EOldFamily::direction},
        {1901, EOldFamily::turn},        {1911, EOldFamily::turn},         {1912, EOldFamily::none},
        {2101, EOldFamily::path},        {2154, EOldFamily::path},         {2001, EOldFamily::bow},
        {2022, EOldFamily::bow},         {2023, EOldFamily::nonStretch},   {2024, EOldFamily::bow},
        {2031, EOldFamily::bow},         {2095, EOldFamily::bow},          {2096, EOldFamily::none},
        {501, EOldFamily::pin},          {528, EOldFamily::pin},           {529, EOldFamily::nonStretch},
        {560, EOldFamily::none},         {576, EOldFamily::pin},           {3036, EOldFamily::pin},
        {2804, EOldFamily::shape},       {2806, EOldFamily::none},         {2808, EOldFamily::shape},
        {2403, EOldFamily::line},        {101, EOldFamily::limb},          {254, EOldFamily::limb},
        {1106, EOldFamily::limb},        {612, EOldFamily::spaceMeasure},  {613, EOldFamily::nonStretch},
        {627, EOldFamily::spaceMeasure}, {2658, EOldFamily::spaceMeasure}, {1007, EOldFamily::repeat},
        {1018, EOldFamily::repeat},      {1019, EOldFamily::nonStretch},   {3111, EOldFamily::hand},
        {3112, EOldFamily::none},        {411, EOldFamily::nonStretch},    {410, EOldFamily::bodyArea},
        {549, EOldFamily::bodyArea},     {301, EOldFamily::joint},         {330, EOldFamily::joint},
        {2801, EOldFamily::spline},      {2701, EOldFamily::text},         {2702, EOldFamily::text},
        {0, EOldFamily::none},           {9999, EOldFamily::none},
    };
    for (const Case& c : cases) {
        // EXPECT lets the loop go on, so one run lists every number that lands in a wrong family.
        EXPECT_EQ(CFileImport::Classify(c.number), c.family) << c.number;
    }
}

} // namespace
