// Floor plans: the stage they draw, their record with the signs inside, magnification, copies,
// the floor pins they make, the director's view and how drags, bands and drops reach them.

#include "CFloorplan.h"
#include "BeepCounter.h"
#include "CLine.h"
#include "CPin.h"
#include "CScore.h"
#include "CStaff.h"
#include "CText.h"
#include "DragRecord.h"
#include "ImagePort.h"
#include "LWindow.h"
#include "MacErrors.h"
#include "PaneInfos.h"
#include "ScoreBuilder.h"
#include "ScoreFileFormat.h"
#include "ScoreRecords.h"
#include "ScriptedEventSource.h"
#include "SignRegistry.h"
#include "SymbolRecord.h"
#include "SymbolTestSupport.h"
#include "UGlyphTables.h"
#include "UNotationFonts.h"
#include "globals.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A floor plan standing free (in no view), its frame at the origin.
std::unique_ptr<CFloorplan> FreePlan(SInt32 width, SInt32 height) {
    return std::make_unique<CFloorplan>(nullptr, PaneAt(0, 0, width, height), ImageOf(width, height));
}

// Draws the plan into a white image of its size.
std::unique_ptr<ImagePort> Drawn(CFloorplan& plan) {
    SDimension16 size;
    plan.GetFrameSize(size);
    // The port has to exist before the plan draws: DoQDInstructions is not told where to draw, and
    // its ink lands in the image made just before.
    auto port = std::make_unique<ImagePort>(size.width, size.height);
    Rect frame = MakeRect(0, 0, size.width, size.height);
    plan.DoQDInstructions(frame);
    return port;
}

// Anything but pure white counts as ink, so a grey or coloured pixel passes as much as a black
// one.
bool Ink(const ImagePort& port, int h, int v) {
    return port.At(h, v) != 0xFFFFFF;
}

// The result is relative to the view that holds the sign, the same coordinates that
// PlaceInSuperFrameAt takes, so a sign placed at (10, 115) is found at h 10, v 115.
SPoint32 PositionIn(const CSymbol& sign) {
    SPoint32 p;
    sign.FindPanePositionInSuperView(p);
    return p;
}

// Keeps the order of the subpanes, which tests rely on to tell the signs apart: what was put in
// first comes first. Subpanes that are not signs are skipped.
std::vector<CSymbol*> SignsOf(const CFloorplan& plan) {
    std::vector<CSymbol*> signs;
    for (LPane* pane : plan.GetSubPanes()) {
        if (auto* sign = dynamic_cast<CSymbol*>(pane)) {
            signs.push_back(sign);
        }
    }
    return signs;
}

// Writes the whole score into memory with no offset, so that two states of a score can be compared
// byte for byte.
std::string Written(CScore& score) {
    CHandleStream out;
    score.WriteInfoToHandle(out, Point{0, 0});
    const ByteBlock& bytes = out.GetDataHandle();
    return std::string(bytes.begin(), bytes.end());
}

// Gives each test a fresh one-page score. doc is a member, so the score is built before SetUp
// activates the fonts; pins and text are added later, in the test bodies.
class Floorplans : public ::testing::Test {
protected:
    void SetUp() override { UNotationFonts::Activate(); }
    OnePageScore doc;

    // Pane, image and info are made from the same numbers so that they agree. The score keeps the
    // plan in its list, yet a test may delete the plan, since its destructor takes it off that
    // list.
    CFloorplan* AddPlan(SInt16 width, SInt16 height, SInt32 left = 100, SInt32 top = 100) {
        SFloorplanInfo info;
        info.size = SDimension16{width, height};
        info.location = SPoint32{left, top};
        info.atBottom = 1;
        return doc.score->AddFloorplan(PaneAt(left, top, width, height), ImageOf(width, height), info);
    }
};

} // namespace

// ---------------------------------------------------------------- drawing

TEST(FloorplanDrawing, OutlineOpensOnTheSideOfItsView) {
    // The left side is expected at the wing width, the right side at 40 - wings, or at 39 without
    // wings, and the bottom row at 30 - pad - 1. Wings of 7 give columns 7 and 33; a pad of 10
    // gives row 19. The normal view leaves the top open, the director's view the bottom.
    struct Case {
        SInt16 wings, pad, type;
        int leftColumn, rightColumn, bottomRow;
        bool topDrawn, bottomDrawn;
    };
    // A 40 x 30 frame with a pen of 1: with no wings the right side takes the last column.
    const Case cases[] = {
        {0, 0, CFloorplan::NormalFloorplan, 0, 39, 29, false, true},
        {7, 0, CFloorplan::NormalFloorplan, 7, 33, 29, false, true},
        {0, 10, CFloorplan::NormalFloorplan, 0, 39, 19, false, true},
        {0, 0, CFloorplan::DirectorsFloorplan, 0, 39, 29, true, false},
        {0, 0, 2, 0, 39, 29, true, false}, // an unknown view from a file draws like the director's
    };
    for (const Case& c : cases) {
        auto plan = FreePlan(40, 30);
        plan->SetWings(c.wings, 0);
        plan->SetCaptionPad(c.pad, 0);
        plan->SetType(c.type);
        const auto port = Drawn(*plan);
        const std::string what = "wings " + std::to_string(c.wings) + " pad " + std::to_string(c.pad) +
                                 " type " + std::to_string(c.type) + "\n" + port->Art();
        // Row 10 lies above the bottom side and column 20 between the upright sides in each case,
        // so a probe meets one line of the outline at a time.
        EXPECT_TRUE(Ink(*port, c.leftColumn, 10)) << what;
        // An outline in column 0 has no pixel to its left, so the blank one is looked for on its
        // inner side, in column 1.
        EXPECT_FALSE(Ink(*port, c.leftColumn - 1 < 0 ? c.leftColumn + 1 : c.leftColumn - 1, 10)) << what;
        EXPECT_TRUE(Ink(*port, c.rightColumn, 10)) << what;
        // Column 39 is the last of the image, so only a right side moved in by the wings has a
        // pixel beyond it to check.
        if (c.rightColumn < 39) {
            EXPECT_FALSE(Ink(*port, c.rightColumn + 1, 10)) << what;
        }
        EXPECT_EQ(Ink(*port, 20, 0), c.topDrawn) << what;
        EXPECT_EQ(Ink(*port, 20, c.bottomRow), c.bottomDrawn) << what;
        if (c.pad > 0) {
            EXPECT_FALSE(Ink(*port, 20, c.bottomRow + 1)) << what; // the pad stays empty
        }
    }
}

TEST(FloorplanDrawing, ThickPenEndsTheRightSideInTheFrame) {
    auto plan = FreePlan(40, 30);
    // A QuickDraw pen hangs to the right of and below the point it draws from. A pen of 3 must
    // therefore start at column 40 - 3 = 37 and row 30 - 3 = 27 to stay within the frame.
    plan->SetLineThickness(3);
    const auto port = Drawn(*plan);
    EXPECT_TRUE(Ink(*port, 37, 10)) << port->Art();
    EXPECT_TRUE(Ink(*port, 39, 10)) << port->Art();
    EXPECT_FALSE(Ink(*port, 36, 10)) << port->Art();
    EXPECT_TRUE(Ink(*port, 20, 27)) << port->Art();
    EXPECT_FALSE(Ink(*port, 20, 26)) << port->Art();
}

TEST(FloorplanDrawing, GridCoversTheWingsButNotTheCaptionPad) {
    // Dots stand at multiples of 7 both ways. The pad takes the lowest 10 of the 30 rows, so row
    // 14 is the last grid row on the stage and row 21 already falls in the pad.
    gSqSize = 7;
    auto plan = FreePlan(40, 30);
    plan->SetCaptionPad(10, 0);
    plan->SetWings(7, 0);
    plan->SetGrid(1);
    const auto port = Drawn(*plan);
    const std::string art = port->Art();
    EXPECT_TRUE(Ink(*port, 14, 7)) << art;   // on the stage
    EXPECT_TRUE(Ink(*port, 0, 14)) << art;   // in the left wing
    EXPECT_TRUE(Ink(*port, 35, 14)) << art;  // in the right wing
    EXPECT_TRUE(Ink(*port, 39, 14)) << art;  // the extra column at the right edge
    EXPECT_FALSE(Ink(*port, 14, 8)) << art;  // between dots
    EXPECT_FALSE(Ink(*port, 14, 21)) << art; // the pad's row of the grid
    EXPECT_FALSE(Ink(*port, 39, 21)) << art;
}

TEST(FloorplanDrawing, GridOfZeroSquaresStillEnds) {
    gSqSize = 0;
    auto plan = FreePlan(20, 12);
    plan->SetGrid(1);
    const auto port = Drawn(*plan);
    // A step of at least one pixel: every pixel of the stage is a dot.
    EXPECT_TRUE(Ink(*port, 5, 5));
    // Neither this point nor (5, 5) lies on multiples of 7, the square size used elsewhere, so ink
    // here shows that the step fell to one pixel.
    EXPECT_TRUE(Ink(*port, 12, 3));
    // The square size is a global that every grid uses, so the zero must not outlive this test.
    gSqSize = 7;
}

TEST(FloorplanDrawing, MarksDivideTheStageAndTheCrossMarksItsMiddle) {
    // A count of n divides the length into n + 1 steps by integer division: on a depth of 30, one
    // mark gives 30 / 2 = 15, two give 30 / 3 = 10, and a hundred give 30 / 101 = 0. The points
    // are pairs of column and row.
    struct Case {
        SInt16 side, bottom;
        UInt8 center;
        std::vector<std::pair<int, int>> ink, blank;
    };
    // 40 x 30, no wings: L 0, R 39, B 30.
    const Case cases[] = {
        // One side mark at the middle: step 15, 4 pixels long at each side.
        {1, 0, 0, {{3, 15}, {35, 15}, {38, 15}}, {{4, 15}, {34, 15}}},
        // Two: steps of 10.
        {2, 0, 0, {{3, 10}, {3, 20}}, {{3, 15}}},
        // One bottom mark: step 39 / 2 = 19, at the top and bottom edges.
        {0, 1, 0, {{19, 3}, {19, 26}}, {{19, 4}, {19, 25}}},
        // The cross at (20, 15), arms of 2.
        {0, 0, 1, {{18, 15}, {22, 15}, {20, 13}, {20, 17}}, {{23, 15}, {20, 18}, {17, 15}}},
        // More marks than pixels: the step is 0 and they all fall on the top edge.
        {100, 0, 0, {{3, 0}}, {{3, 1}, {3, 15}}},
    };
    for (const Case& c : cases) {
        auto plan = FreePlan(40, 30);
        plan->SetSideMarks(c.side);
        plan->SetBottomMarks(c.bottom);
        plan->SetCenterMark(c.center);
        const auto port = Drawn(*plan);
        for (const auto& [h, v] : c.ink) {
            EXPECT_TRUE(Ink(*port, h, v)) << c.side << "/" << c.bottom << " at " << h << "," << v << "\n"
                                          << port->Art();
        }
        // The blank points lie right beside a mark or where a mark of another count would fall, so
        // both the length and the step are pinned.
        for (const auto& [h, v] : c.blank) {
            EXPECT_FALSE(Ink(*port, h, v)) << c.side << "/" << c.bottom << " at " << h << "," << v << "\n"
                                           << port->Art();
        }
    }
}

TEST(FloorplanDrawing, PrintLeavesTheGuidesOutUnlessAskedAndKeepsThem) {
    gSqSize = 7;
    for (const bool printMarks : {false, true}) {
        gPrintFloorplanMarks = printMarks;
        auto plan = FreePlan(40, 30);
        plan->SetGrid(1);
        plan->SetSideMarks(1);
        plan->SetBottomMarks(1);
        plan->SetCenterMark(1);
        // Printing takes no port either, so this image has to be made before the call to receive
        // the ink.
        ImagePort port(40, 30);
        plan->PrintPanelSelf(PanelSpec{});
        EXPECT_EQ(Ink(port, 14, 7), printMarks) << port.Art();  // a grid dot
        // The cross and the side mark are probed in row 15, which holds no grid dot, so one guide
        // cannot pass for another.
        EXPECT_EQ(Ink(port, 22, 15), printMarks) << port.Art(); // the cross
        EXPECT_EQ(Ink(port, 3, 15), printMarks) << port.Art();  // a side mark
        EXPECT_TRUE(Ink(port, 0, 10)) << port.Art();            // the outline always
        // However printing leaves the guides out, the plan's own settings must come through
        // unchanged, or the next drawing and the saved record would lack them.
        EXPECT_EQ(plan->GridIsOn(), 1);
        EXPECT_EQ(plan->GetSideMarks(), 1);
        EXPECT_EQ(plan->GetBottomMarks(), 1);
        EXPECT_EQ(plan->GetCenterMark(), 1);
    }
    // The preference is global, so it goes back to off for the tests that follow.
    gPrintFloorplanMarks = false;
}

// ---------------------------------------------------------------- magnification

TEST(FloorplanMagnification, ScalesPadsFrameAndSignsTruncatingAndKeepsAPen) {
    // Pads and frame are multiplied and cut: wings of 7 at 1.5 give 10.5, so 10. For a sign the
    // expected numbers fit a cut displacement: at 1.5 the row 21 moves by 10.5, cut to 10, and
    // ends at 31; at 0.5 it moves by -10.5, cut to -10, and ends at 11, not 10.
    struct Case {
        float x;
        SInt16 thickness, wings, pad;
        SInt16 wantThickness, wantWings, wantPad, wantWidth;
        SInt32 wantSignH, wantSignV;
    };
    // Frame 70 x 60, a sign at (10, 21) inside.
    const Case cases[] = {
        {1.5f, 1, 7, 14, 1, 10, 21, 105, 15, 31},
        {2.0f, 1, 7, 14, 2, 14, 28, 140, 20, 42},
        {0.5f, 1, 7, 14, 1, 3, 7, 35, 5, 11}, // thickness 0.5 would vanish for good
        {0.5f, 3, 0, 0, 1, 0, 0, 35, 5, 11},
    };
    for (const Case& c : cases) {
        auto plan = FreePlan(70, 60);
        plan->SetLineThickness(c.thickness);
        plan->SetWings(c.wings, 0);
        plan->SetCaptionPad(c.pad, 0);
        new BoxSign(4, 4, plan.get(), 10, 21);
        plan->Enlarge(c.x);
        SDimension16 size;
        plan->GetFrameSize(size);
        EXPECT_EQ(plan->GetLineThickness(), c.wantThickness) << c.x;
        EXPECT_EQ(plan->GetWings(), c.wantWings) << c.x;
        EXPECT_EQ(plan->GetCaptionPad(), c.wantPad) << c.x;
        EXPECT_EQ(size.width, c.wantWidth) << c.x;
        const SPoint32 p = PositionIn(*SignsOf(*plan).front());
        EXPECT_EQ(p.h, c.wantSignH) << c.x;
        EXPECT_EQ(p.v, c.wantSignV) << c.x;
    }
}

// ---------------------------------------------------------------- records

TEST_F(Floorplans, RecordWithItsSignsRoundTripsThroughAFile) {
    gFloorPinSex = 2;
    CFloorplan* plan = AddPlan(168, 126);
    // The numbers set here differ from one another (4, 3, 2, 14 and 7), so two fields swapped in
    // the record would show up on reading.
    plan->SetMeasureNumber(4);
    plan->SetSideMarks(3);
    plan->SetBottomMarks(2);
    plan->SetGrid(1);
    plan->SetCenterMark(1);
    plan->SetCaptionPad(14, 0);
    plan->SetWings(7, 0);
    plan->SetType(CFloorplan::DirectorsFloorplan);
    plan->InsertNewPin(30, 40, 3);
    CLine* line = CLine::MakeLine();
    // The line goes into the plan before it is placed, because PlaceInSuperFrameAt counts from the
    // frame of the view that holds it.
    line->PutInside(plan, true);
    line->ResizeFrameTo(30, 20, false);
    line->PlaceInSuperFrameAt(60, 50, false);
    line->SetHeadArrowhead(CLine::OpenArrowhead);
    CSymbol* text = USignRegistry::FindByCode(kTextRecord)->sample();
    text->PutInside(plan, true);
    text->PlaceInSuperFrameAt(10, 115, false);
    const std::string first = Written(*doc.score);

    OnePageScore again;
    CHandleStream in(ByteBlock(first.begin(), first.end()));
    const SScoreReadReport report = again.score->OpenFile(in, kLastScoreVersion);
    ASSERT_TRUE(report.Complete()) << report.Summary();
    ASSERT_EQ(again.score->GetFloorplanList().GetCount(), 1);
    // The list counts from 1, so this is its first and only plan.
    CFloorplan* read = again.score->GetFloorplanList()[1];
    EXPECT_EQ(read->GetMeasureNumber(), 4);
    EXPECT_EQ(read->GetSideMarks(), 3);
    EXPECT_EQ(read->GetBottomMarks(), 2);
    EXPECT_EQ(read->GridIsOn(), 1);
    EXPECT_EQ(read->GetCenterMark(), 1);
    EXPECT_EQ(read->GetCaptionPad(), 14);
    EXPECT_EQ(read->GetWings(), 7);
    EXPECT_EQ(read->GetType(), CFloorplan::DirectorsFloorplan);
    EXPECT_TRUE(read->IsAtBottom());
    const std::vector<CSymbol*> signs = SignsOf(*read);
    ASSERT_EQ(signs.size(), 3u);
    // The signs must come back in the order they were put in and as their exact classes, not
    // merely as some kind of sign.
    EXPECT_TRUE(IsExactly<CPin>(signs[0]));
    EXPECT_TRUE(IsExactly<CLine>(signs[1]));
    EXPECT_TRUE(IsExactly<CText>(signs[2]));
    EXPECT_EQ(PositionIn(*signs[2]).h, 10);
    EXPECT_EQ(PositionIn(*signs[2]).v, 115);
    // Writing the score that was read must give the same bytes again, which also covers what the
    // checks above do not ask for one by one.
    EXPECT_EQ(Written(*again.score), first);
}

// A plan copied with other signs is written relative to the copied selection: its signs must
// take the same offset as the plan, each after the one before.
TEST_F(Floorplans, ItsSignsAreWrittenInTheirOrderWithTheOffsetThePlanIsWrittenWith) {
    CFloorplan* plan = AddPlan(168, 126);
    plan->InsertNewPin(30, 40, 3);
    CSymbol* text = USignRegistry::FindByCode(kTextRecord)->sample();
    text->PutInside(plan, true);
    text->PlaceInSuperFrameAt(10, 115, false);
    const auto written = [](CSymbol& sign, Point offset) {
        CHandleStream out;
        sign.WriteInfoToHandle(out, offset);
        const ByteBlock& bytes = out.GetDataHandle();
        return std::string(bytes.begin(), bytes.end());
    };
    const std::vector<CSymbol*> signs = SignsOf(*plan);
    ASSERT_EQ(signs.size(), 2u);
    // Point lists v before h, so the second offset is 12 up and 7 across. Between them the offsets
    // take both signs in each direction.
    for (const Point offset : {Point{0, 0}, Point{-12, 7}, Point{40, -3}}) {
        const std::string whole = written(*plan, offset);
        std::size_t from = 0;
        for (CSymbol* sign : signs) {
            // Each sign is written alone with the same offset and its bytes are looked for in the
            // plan's record. A sign written there with another offset would have other coordinates
            // and not be found.
            const std::size_t at = whole.find(written(*sign, offset), from);
            ASSERT_NE(at, std::string::npos) << offset.v << "," << offset.h;
            // Going on one byte past the start of this match is enough to hold the next sign to a
            // later place.
            from = at + 1;
        }
    }
}

TEST_F(Floorplans, DirectorsFlipTwiceGivesTheSameFile) {
    CFloorplan* plan = AddPlan(168, 126);
    plan->SetCaptionPad(14, 0);
    plan->InsertNewPin(30, 40, 3);
    CLine* line = CLine::MakeLine();
    line->PutInside(plan, true);
    line->ResizeFrameTo(30, 20, false);
    line->PlaceInSuperFrameAt(60, 50, false);
    CSymbol* text = USignRegistry::FindByCode(kTextRecord)->sample();
    text->PutInside(plan, true);
    // At row 20 the text stands well above the caption limit, 126 - 14 - 5 = 107, so the flip
    // moves it like any other sign.
    text->PlaceInSuperFrameAt(10, 20, false);
    const std::string first = Written(*doc.score);
    BeepCounter beeps;
    plan->FlipVertical(0);
    EXPECT_EQ(plan->GetType(), CFloorplan::DirectorsFloorplan);
    // One flip must change the file; without this check a flip that did nothing would pass the
    // comparison at the end.
    EXPECT_NE(Written(*doc.score), first);
    plan->FlipVertical(0);
    EXPECT_EQ(plan->GetType(), CFloorplan::NormalFloorplan);
    // Equal bytes mean that each mirroring undoes the one before to the pixel, with no drift from
    // rounding.
    EXPECT_EQ(Written(*doc.score), first);
}

TEST_F(Floorplans, ViewTypeIsReadFromItsVersionOn) {
    struct Case {
        SInt16 version;
        SInt16 want;
    };
    // The two versions stand on either side of kFirstTypedVersion. The plan is set to the
    // director's view both times, but the older record has no room for it, so reading must fall
    // back to the normal view.
    for (const Case c :
         {Case{4400, CFloorplan::NormalFloorplan}, Case{4401, CFloorplan::DirectorsFloorplan}}) {
        CFloorplan* plan = AddPlan(50, 40);
        plan->SetType(CFloorplan::DirectorsFloorplan);
        plan->SetWings(7, 0);
        CHandleStream out;
        if (c.version >= CFloorplan::kFirstTypedVersion) {
            plan->WriteInfoToHandle(out, Point{0, 0});
        } else {
            // An older writer: the same record without the type.
            WriteRecordStart(out, kFloorplanRecord);
            // The qualified call writes just the part that belongs to the base class. A plain call
            // would go to the plan's own method and write the newer record, type included.
            plan->CSymbol::WriteInfoToHandle(out, Point{0, 0});
            // The widths and the order must match what the constructor reads, or each later field
            // would be taken from the wrong bytes. The 7 is the wings and the 1 after it the pen,
            // as the checks below show.
            out << SInt16(0) << SInt16(0) << SInt16(0) << UInt8(0) << UInt8(0) << SInt16(0) << SInt16(7)
                << UInt8(1) << UInt8(0);
            WriteRecordEnd(out);
        }
        CHandleStream in{ByteBlock(out.GetDataHandle())};
        // The constructor starts after the record's code, so the code is taken off the stream
        // first.
        SInt16 code = 0;
        in >> code;
        ASSERT_EQ(code, kFloorplanRecord);
        CFloorplan read(in, c.version);
        EXPECT_EQ(read.GetType(), c.want) << c.version;
        EXPECT_EQ(read.GetWings(), 7) << c.version;
        EXPECT_EQ(read.GetLineThickness(), 1) << c.version;
        char end = 0;
        in >> end;
        EXPECT_EQ(end, ';') << c.version; // nothing of the record's end was taken for a field
    }
}

TEST(FloorplanRecord, NegativeAndHugeCountsArePutInRangeAndDrawn) {
    // Mark counts are held to 0 to 1000, pad and wings to 0 to 14400: -1 becomes 0, 32767 becomes
    // 1000 or 14400, and values in range such as 5, 14 and 7 stay.
    struct Case {
        SInt16 side, bottom, pad, wings;
        SInt16 wantSide, wantBottom, wantPad, wantWings;
    };
    const Case cases[] = {
        {-1, -1, -7, -3, 0, 0, 0, 0},
        {-32768, 5, 14, 7, 0, 5, 14, 7},
        {32767, 32767, 32767, 32767, 1000, 1000, 14400, 14400},
    };
    for (const Case& c : cases) {
        // The record is built by hand because a setter would not let such values through: SetWings
        // turns -3 into 0. It has no code in front, since the constructor begins at the symbol
        // part.
        CHandleStream out;
        SSymbolPart part;
        part.width = 40;
        part.height = 30;
        WriteSymbolPart(out, part);
        out << SInt16(1) << c.side << c.bottom << UInt8(1) << UInt8(1) << c.pad << c.wings << UInt8(1)
            << UInt8(0) << SInt16(0);
        WriteRecordEnd(out);
        CHandleStream in{ByteBlock(out.GetDataHandle())};
        // The log must be alive while the plan is read, as it gathers the notes made during
        // reading.
        StScoreReadLog log;
        CFloorplan read(in, kLastScoreVersion);
        EXPECT_EQ(read.GetSideMarks(), c.wantSide);
        EXPECT_EQ(read.GetBottomMarks(), c.wantBottom);
        EXPECT_EQ(read.GetCaptionPad(), c.wantPad);
        EXPECT_EQ(read.GetWings(), c.wantWings);
        // This fails only if the side count was negative and nothing was noted: correcting a
        // negative count has to leave a note. For the case without one, the notes are not checked.
        EXPECT_FALSE(log.Notes().empty() && c.side < 0);
        // The upper limits do not depend on the frame, so a plan of 40 x 30 can have wings and a
        // pad of 14400 and still has to draw.
        Drawn(read); // and it draws without dividing by zero
    }
}

TEST_F(Floorplans, FillInfoStructRebuildsTheAttributesButNotTheView) {
    // The factor is set before either plan is made, and the pen of the rebuilt plan is expected to
    // be 2 instead of the 1 seen at normal size.
    gMagFactor = 2.0f;
    CFloorplan* plan = AddPlan(100, 80, 40, 50);
    plan->SetSideMarks(2);
    plan->SetWings(14, 0);
    plan->SetType(CFloorplan::DirectorsFloorplan);
    SFloorplanInfo info;
    plan->FillInfoStruct(info);
    EXPECT_EQ(info.floorplan, plan);
    EXPECT_EQ(info.size.width, 100);
    EXPECT_EQ(info.sideMarks, 2);
    EXPECT_EQ(info.wings, 14);
    EXPECT_EQ(info.lineThickness, plan->GetLineThickness());
    CFloorplan* rebuilt = doc.score->AddFloorplan(info);
    EXPECT_EQ(rebuilt->GetSideMarks(), 2);
    EXPECT_EQ(rebuilt->GetWings(), 14);
    // The info does not carry the view, so the rebuilt plan has the normal one; code that needs
    // the director's view must set it again.
    EXPECT_EQ(rebuilt->GetType(), CFloorplan::NormalFloorplan);
    EXPECT_EQ(rebuilt->GetLineThickness(), 2);
    EXPECT_EQ(rebuilt->CalcFrameHeight(), 80);
    // With no caption pad the stage is the whole frame, so its middle is 80 / 2 = 40.
    EXPECT_EQ(rebuilt->CalcVerticalMiddle(), 40);
    gMagFactor = 1.0f;
}

// ---------------------------------------------------------------- editing

TEST_F(Floorplans, CopyTakesAFreshIdentifierAndTheSignsOnlyWithOption) {
    CFloorplan* plan = AddPlan(100, 80);
    plan->SetBottomMarks(3);
    new BoxSign(5, 5, plan, 12, 30);
    for (const bool option : {false, true}) {
        ScriptedEventSource events;
        if (option) {
            events.SetModifiers(optionKey);
            // The scripted modifier is pumped once so that the option key counts as held by the
            // time Copy runs.
            events.PumpTracking();
        }
        const PaneIDT before = plan->GetPaneID();
        // The copy belongs to the caller, so the pointer deletes it at the end of each pass.
        std::unique_ptr<CSymbol> copy(plan->Copy(false));
        auto* copied = dynamic_cast<CFloorplan*>(copy.get());
        ASSERT_NE(copied, nullptr);
        // Only the copy takes a new identifier; the original must keep its own, or whatever looks
        // it up by that number would lose it.
        EXPECT_NE(copied->GetPaneID(), plan->GetPaneID()) << option;
        EXPECT_EQ(plan->GetPaneID(), before) << option;
        EXPECT_EQ(copied->GetBottomMarks(), 3);
        ASSERT_EQ(SignsOf(*copied).size(), option ? 1u : 0u);
        if (option) {
            EXPECT_EQ(PositionIn(*SignsOf(*copied).front()).h, 12);
            EXPECT_EQ(PositionIn(*SignsOf(*copied).front()).v, 30);
        }
    }
}

TEST(FloorplanPins, NewPinStandsAtTheStepOffsetInTheChosenKind) {
    // This test has no fixture, so it activates the fonts itself before it asks for the family
    // numbers.
    UNotationFonts::Activate();
    const SInt16 pins = UGlyphTables::FamilyNumber(ETanzoFamily::TanzoPins);
    const SInt16 misc = UGlyphTables::FamilyNumber(ETanzoFamily::TanzoMisc);
    // InsertNewPin takes v before h. From v 10 and h 20, step 0 puts the pin at h 20 + 2 = 22 and
    // v 10 - 9 = 1; at double magnification the offsets are 4 and -18, which gives 24 and -8. The
    // wanted glyph is the first of its kind plus the step: white from 237, black from 221, tacks
    // from 205, so a black pin at step 4 is 225.
    struct Case {
        SInt32 sex;
        UInt8 step;
        float mag;
        SInt32 wantH, wantV;
        SInt16 wantFont, wantChar, wantSize;
    };
    const Case cases[] = {
        {1, 0, 1.0f, 22, 1, pins, 237, 16},  {2, 4, 1.0f, 18, 8, pins, 225, 16},
        {2, 11, 1.0f, 11, 8, pins, 232, 16}, {3, 15, 1.0f, 16, 1, misc, 220, 14},
        {7, 2, 1.0f, 18, 3, pins, 239, 16},  // a preference outside 1 to 3 gives white pins
        {3, 0, 2.0f, 24, -8, misc, 205, 28}, // offsets and the tack's size grow with the magnification
    };
    for (const Case& c : cases) {
        gFloorPinSex = c.sex;
        gMagFactor = c.mag;
        auto plan = FreePlan(120, 90);
        auto* pin = dynamic_cast<CPin*>(plan->InsertNewPin(10, 20, c.step));
        ASSERT_NE(pin, nullptr);
        EXPECT_EQ(pin->GetSuperView(), plan.get());
        const SPoint32 p = PositionIn(*pin);
        EXPECT_EQ(p.h, c.wantH) << int(c.step);
        EXPECT_EQ(p.v, c.wantV) << int(c.step);
        EXPECT_EQ(pin->GetFont(), c.wantFont) << int(c.step);
        EXPECT_EQ(pin->GetChar(), c.wantChar) << int(c.step);
        EXPECT_EQ(pin->GetDirection(), c.step);
        EXPECT_EQ(pin->GetSize(), c.wantSize) << int(c.step);
    }
    // Both globals shape pins made later, so they return to the values other tests count on.
    gMagFactor = 1.0f;
    gFloorPinSex = 1;
}

TEST_F(Floorplans, QueuedPalettePinsBecomeFloorPinsWhenPlaced) {
    const SInt16 pins = UGlyphTables::FamilyNumber(ETanzoFamily::TanzoPins);
    const SInt16 misc = UGlyphTables::FamilyNumber(ETanzoFamily::TanzoMisc);
    struct Case {
        SInt16 identifier;
        int steps;
        SInt16 wantFont, wantChar, wantSize;
    };
    const Case cases[] = {
        {CPin::BlackPinId, 7, pins, 228, 16},
        {CPin::WhitePinId, 0, pins, 237, 16},
        {CPin::TackPinId, 11, misc, 216, 14},
        {CPin::StageFacingPinId, 0, 0, 0, 0}, // another pin stays as it is
    };
    for (const Case& c : cases) {
        CFloorplan* plan = AddPlan(140, 100, 200, 200);
        CPin* pin = CPin::MakePin(c.identifier);
        for (int i = 0; i < c.steps; ++i) {
            // Each turn moves the pin on by one step, so seven turns of a black pin lead to glyph
            // 221 + 7 = 228 and eleven of a tack to 205 + 11 = 216.
            pin->RotateClockwise(false, false);
        }
        // The look is noted before placing, since a pin that is not converted must still have it
        // afterwards.
        const SInt16 font = pin->GetFont(), ch = pin->GetChar();
        // PlaceSymbol takes its sign from this global queue and must leave it empty, or the next
        // click would place the pin a second time.
        gPlacementList.AddItem(pin);
        SMouseDownEvent event{};
        // This is v 260, h 250: inside the plan, which reaches from 200 to 300 down and from 200
        // to 340 across.
        event.wherePort = Point{260, 250};
        plan->PlaceSymbol(event);
        ASSERT_EQ(pin->GetSuperView(), plan);
        EXPECT_TRUE(gPlacementList.IsEmpty());
        // A wanted glyph of 0 marks the case in which the pin keeps its look.
        if (c.wantChar == 0) {
            EXPECT_EQ(pin->GetFont(), font);
            EXPECT_EQ(pin->GetChar(), ch);
        } else {
            EXPECT_EQ(pin->GetFont(), c.wantFont) << c.identifier;
            EXPECT_EQ(pin->GetChar(), c.wantChar) << c.identifier;
            EXPECT_EQ(pin->GetSize(), c.wantSize) << c.identifier;
        }
        delete plan;
    }
}

TEST_F(Floorplans, ArrowedLinesBecomePinsAtTheirArrowEnds) {
    gFloorPinSex = 2;
    struct Case {
        UInt8 direction;
        bool head, tail;
        // The first letter is the row and the second the column, with room for the closing zero.
        // An empty string means that no pin is made.
        char corner[3]; // "tr": top right, "bl": bottom left...
    };
    // With arrows at both ends the head alone gives a pin, as the first case shows. The tail's
    // corner is the one opposite the head's on a slanted line: up and right has its head at the
    // top right and its tail at the bottom left.
    const Case cases[] = {
        {CLine::UpRightLine, true, true, "tr"},       {CLine::StraightRightLine, true, false, "tr"},
        {CLine::UpLeftLine, true, false, "tl"},       {CLine::DownLeftLine, true, false, "bl"},
        {CLine::DownRightLine, true, false, "br"},    {CLine::StraightDownLine, true, false, "br"},
        {CLine::UpLeftLine, false, true, "br"},       {CLine::DownLeftLine, false, true, "tr"},
        {CLine::DownRightLine, false, true, "tl"},    {CLine::UpRightLine, false, true, "bl"},
        {CLine::StraightLeftLine, false, true, "tr"}, {CLine::UpRightLine, false, false, ""},
    };
    for (const Case& c : cases) {
        CFloorplan* plan = AddPlan(140, 100, 200, 200);
        auto* keep = new BoxSign(5, 5, plan, 5, 5);
        CLine* line = CLine::MakeLine();
        line->PutInside(plan, true);
        line->ResizeFrameTo(30, 20, false);
        line->PlaceInSuperFrameAt(40, 50, false);
        line->SetDirection(c.direction);
        line->SetHeadArrowhead(c.head ? CLine::OpenArrowhead : CLine::NoArrowhead);
        line->SetTailArrowhead(c.tail ? CLine::ClosedArrowhead : CLine::NoArrowhead);
        // Rotation, position and size are all taken before CopyEndpoints, because the line is gone
        // after it.
        const UInt8 rotation = line->CalcRotation();
        // Arrowheads widen a line's frame: the corners are the frame's as it stands.
        const SPoint32 at = PositionIn(*line);
        SDimension16 size;
        line->GetFrameSize(size);
        plan->CopyEndpoints();
        const std::vector<CSymbol*> signs = SignsOf(*plan);
        const std::string what =
            std::to_string(c.direction) + (c.head ? " head" : "") + (c.tail ? " tail" : "");
        // The sign that is not a line stays and keeps its place in front. The line goes in each
        // case, even without arrows, so one sign is left then, and two when a pin was made.
        ASSERT_EQ(signs.size(), c.corner[0] == 0 ? 1u : 2u) << what;
        EXPECT_EQ(signs[0], keep) << what;
        if (c.corner[0] != 0) {
            auto* pin = dynamic_cast<CPin*>(signs[1]);
            ASSERT_NE(pin, nullptr) << what;
            // A pin at the tail looks the other way, half of the 16 steps round: a rotation of 12
            // gives (12 + 8) % 16 = 4.
            const UInt8 step = c.head ? rotation : UInt8((rotation + 8) % 16);
            EXPECT_EQ(pin->GetDirection(), step) << what;
            const Point offset = CFloorplan::PinOffset(step);
            // The corner serves as the point of the pin, and the offset for its step is added to
            // it in both directions.
            const SInt32 v = (c.corner[0] == 't' ? at.v : at.v + size.height) + offset.v;
            const SInt32 h = (c.corner[1] == 'l' ? at.h : at.h + size.width) + offset.h;
            EXPECT_EQ(PositionIn(*pin).v, v) << what;
            EXPECT_EQ(PositionIn(*pin).h, h) << what;
        }
        delete plan;
    }
    gFloorPinSex = 1;
}

TEST_F(Floorplans, FlipMirrorsAboutTheStageAndLeavesCaptionsAlone) {
    // 40 x 74 with a pad of 14: the stage is 60 deep, its middle at 30.
    CFloorplan* plan = AddPlan(40, 74, 100, 100);
    plan->SetCaptionPad(14, 0);
    auto* sign = new BoxSign(6, 10, plan, 4, 35);
    // The sign is 10 high, so it covers 35 to 45; mirrored about 30 that is 15 to 25, and the new
    // top is 15.
    plan->FlipUpDownStage(sign, 0);
    EXPECT_EQ(PositionIn(*sign).v, 15); // its top was 5 below the middle: now m - 15
    plan->FlipStageLeftRight(sign, 0);
    EXPECT_EQ(PositionIn(*sign).h, 30); // 2 x 20 - 4 - 6

    CSymbol* caption = USignRegistry::FindByCode(kTextRecord)->sample();
    caption->PutInside(plan, true);
    caption->PlaceInSuperFrameAt(2, 56, false); // 74 - 14 - 5 = 55 and lower: a caption
    CSymbol* high = USignRegistry::FindByCode(kTextRecord)->sample();
    high->PutInside(plan, true);
    high->PlaceInSuperFrameAt(2, 54, false);
    EXPECT_TRUE(plan->IsCaptionText(caption));
    EXPECT_FALSE(plan->IsCaptionText(high));
    // The box is no text, so it is no caption either.
    EXPECT_FALSE(plan->IsCaptionText(sign));
    BeepCounter beeps;
    // This flip mirrors up and down as well as left and right, so the sign goes from (30, 15) to
    // (4, 35) in one call.
    plan->FlipVertical(0);
    EXPECT_EQ(PositionIn(*caption).v, 56);
    EXPECT_EQ(PositionIn(*caption).h, 2);
    EXPECT_NE(PositionIn(*high).v, 54);
    EXPECT_EQ(PositionIn(*sign).v, 35); // back where it was before the two moves above
    EXPECT_EQ(PositionIn(*sign).h, 4);
}

TEST_F(Floorplans, DragsOfStavesFloorPlansAndFilesAreRefused) {
    CFloorplan* plan = AddPlan(140, 100);
    CSymbol* staffLike = ScoreBuilder::AddStaff(*doc.score, 300, 100, 2);
    auto* sign = new BoxSign(5, 5, doc.score, 20, 20);
    struct Case {
        OSType flavor;
        std::vector<CSymbol*> selection;
        bool want;
    };
    // The item's bytes are the same throughout. For sign bounds it is the hot signs that decide,
    // and one staff among them refuses the whole drag. The records flavour is accepted even while
    // the plan itself is hot.
    const Case cases[] = {
        {CScoreArea::kSignBoundsFlavor, {sign}, true},
        {CScoreArea::kSignBoundsFlavor, {sign, staffLike}, false},
        {CScoreArea::kSignBoundsFlavor, {plan}, false},
        {CScoreArea::kScoreRecordsFlavor, {plan}, true},
        {CScoreArea::kPictureFlavor, {}, true},
        {FourCC("TEXT"), {}, false},
    };
    for (const Case& c : cases) {
        // Signs stay hot from one pass to the next, so the selection is cleared before the next
        // one is made.
        CSymbol::MakeAllCold();
        for (CSymbol* s : c.selection) {
            s->MakeHot();
        }
        DragRecord drag;
        drag.AddFlavor(1, c.flavor, ByteBlock{1, 2, 3, 4, 5, 6, 7, 8}, 0);
        EXPECT_EQ(plan->ItemIsAcceptable(&drag, 1), c.want) << c.selection.size();
    }
    DragRecord files;
    FSSpec file{};
    files.AddFile(1, file);
    EXPECT_FALSE(plan->ItemIsAcceptable(&files, 1));
}

TEST_F(Floorplans, SignsPutInAFloorPlanBelongToNoStaff) {
    CFloorplan* plan = AddPlan(140, 100, 100, 100);
    for (const bool viaScore : {false, true}) {
        auto* sign = new BoxSign(5, 5, doc.score, 10, 10);
        // The sign is given a staff first, so that the 0 below shows that PutInView took it away.
        sign->AttachToStaff(3);
        Rect at = MakeRect(20, 30, 25, 35);
        plan->PutInView(sign, plan, viaScore, at);
        EXPECT_EQ(sign->GetSuperView(), plan) << viaScore;
        EXPECT_EQ(sign->GetStaffNumber(), 0) << viaScore;
    }
}

TEST_F(Floorplans, BandSelectsTheSignsInsideOrThePlanInFloorPlanMode) {
    CFloorplan* plan = AddPlan(140, 100, 100, 100);
    auto* inside = new BoxSign(5, 5, plan, 20, 20);
    // The band encloses the whole plan, 100 to 240 across and 100 to 200 down, and thereby the
    // sign in it, so only the mode decides which of the two is selected.
    const Rect band = MakeRect(90, 90, 300, 300);
    struct Case {
        bool mode;
        bool noMode;
        bool planHot, signHot;
    };
    for (const Case c :
         {Case{false, false, false, true}, Case{true, false, true, false}, Case{false, true, true, false}}) {
        CSymbol::MakeAllCold();
        gInFloorplanMode = c.mode;
        // Intersects follows gInFloorplanMode: the signs inside when it is off, the plan when it
        // is on. IntersectsWithNoMode selects the plan though the mode is off.
        const Boolean hit = c.noMode ? plan->IntersectsWithNoMode(band, doc.score, true)
                                     : plan->Intersects(band, doc.score, true);
        EXPECT_TRUE(hit);
        EXPECT_EQ(plan->IsHot(), c.planHot) << c.mode << c.noMode;
        EXPECT_EQ(inside->IsHot(), c.signHot) << c.mode << c.noMode;
    }
    gInFloorplanMode = false;
    CSymbol::MakeAllCold();
    EXPECT_FALSE(plan->Intersects(MakeRect(400, 400, 450, 450), doc.score, true));
}

TEST_F(Floorplans, ResizingPadsAndWingsChangesTheFrameAndMovingMovesTheSigns) {
    CFloorplan* plan = AddPlan(100, 80);
    plan->SetWings(7, 0);
    auto* sign = new BoxSign(5, 5, plan, 20, 30);
    // With 0 as second argument only the value changes; with 1 the frame follows. Wings count on
    // both sides, so 7 to 14 adds 2 x 7 and the width becomes 114; the pad of 21 makes the height
    // 101.
    plan->SetWings(14, 1);
    plan->SetCaptionPad(21, 1);
    SDimension16 size;
    plan->GetFrameSize(size);
    EXPECT_EQ(size.width, 114);
    EXPECT_EQ(size.height, 101);
    plan->SetWings(-3, 0);
    EXPECT_EQ(plan->GetWings(), 0);
    // The sign was still at (20, 30), as neither pad nor wings move it, so it ends at 20 + 21 = 41
    // and 30 - 4 = 26.
    plan->MoveSubpanesBy(21, -4);
    EXPECT_EQ(PositionIn(*sign).h, 41);
    EXPECT_EQ(PositionIn(*sign).v, 26);
}

TEST_F(Floorplans, DestroyedPlanLeavesTheScoresList) {
    CFloorplan* plan = AddPlan(100, 80);
    ASSERT_TRUE(doc.score->GetFloorplanList().ContainsItem(plan));
    // The destructor must take the plan off the list, or the score would keep a pointer to a
    // destroyed object.
    delete plan;
    EXPECT_EQ(doc.score->GetFloorplanList().GetCount(), 0);
}

namespace {
// Clicks need a score in a window, because the scripted mouse uses global points; score comes from
// ScoreWindow here.
class FloorplanClicks : public ScoreWindow {
protected:
    CFloorplan* AddPlan() {
        SFloorplanInfo info;
        info.size = SDimension16{200, 150};
        info.location = SPoint32{100, 100};
        return score->AddFloorplan(PaneAt(100, 100, 200, 150), ImageOf(200, 150), info);
    }
};
} // namespace

TEST_F(FloorplanClicks, OutsideFloorPlanModeAClickSelectsNothingAndADragSelectsTheSignsInside) {
    CFloorplan* plan = AddPlan();
    // In the score this sign covers 140 to 146 both ways. The drag from 110 to 160 encloses it,
    // but neither the plan's own corner at 100 nor the sign at 20.
    auto* inside = new BoxSign(6, 6, plan, 40, 40);
    auto* elsewhere = new BoxSign(6, 6, score, 20, 20);
    struct Case {
        bool floorplanMode;
        bool drag;
        bool planHot, insideHot;
    };
    const Case cases[] = {
        {false, false, false, false},
        {false, true, false, true},
        {true, false, true, false},
    };
    for (const Case& c : cases) {
        gInFloorplanMode = c.floorplanMode;
        CSymbol::MakeAllCold();
        // A sign outside the plan starts out hot, so each case also shows that the click drops the
        // earlier selection.
        elsewhere->MakeHot();
        {
            ScriptedEventSource events;
            // The press, the moves and the release are scripted before ClickSelf is called, since
            // it follows the mouse itself and returns only after the tracking has ended.
            events.Press(Global(110, 110));
            if (c.drag) {
                events.MoveTo(Global(130, 130)).MoveTo(Global(160, 160));
            }
            events.Release();
            plan->ClickSelf(MouseDown(110, 110));
        }
        const std::string what =
            std::string(c.floorplanMode ? "mode" : "no mode") + (c.drag ? " drag" : " click");
        EXPECT_EQ(plan->IsHot(), c.planHot) << what;
        EXPECT_EQ(inside->IsHot(), c.insideHot) << what;
        EXPECT_EQ(elsewhere->IsHot(), false) << what;
    }
}
