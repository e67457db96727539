// What the drawn old symbol families become: one symbol per case imported from a file, checked for
// its kind, type and place; numbers no table names, and kinds this program does not make, keep
// their old drawing as a picture sign. The glyph families are checked row by row of their tables
// in GlyphBuilderTablesTest.cpp.

#include "AlertRecorder.h"
#include "CAdLib.h"
#include "CBow.h"
#include "CDirection.h"
#include "CFileImport.h"
#include "CFloorplan.h"
#include "CKSDoc.h"
#include "CKSWASTEEdit.h"
#include "CKinescriberApp.h"
#include "CLine.h"
#include "CNonStretchSymbol.h"
#include "CPath.h"
#include "CPicture.h"
#include "CRepeat.h"
#include "CScore.h"
#include "CShape.h"
#include "CStaff.h"
#include "CSuccession.h"
#include "CSupportBow.h"
#include "CText.h"
#include "CTurn.h"
#include "OldFileWriter.h"
#include "OldImportFixture.h"
#include "OldSignTestSupport.h"
#include "UDeferredDelete.h"
#include "VirtualClock.h"
#include "globals.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using oldformat::OldFileWriter;
using oldformat::SymbolComment;
using oldformat::SymbolPicture;

namespace {

using oldformat::Case;
using oldformat::Is;
using oldformat::IsPicture;
using oldformat::SameGlyph;

// Adds nothing of its own: ImportOne, Forget and mScore, used below, are inherited from the shared
// fixture.
class OldSignTest : public oldformat::OldSignTest {};

// Rect lists top, left, bottom, right, so the old place of a sign in this box is (100, 200),
// vertical first.
const Rect kBox{100, 200, 120, 230}; // 30 wide, 20 high

// One row per symbol number, so a new number needs only a new row. Types are checked by class as
// well as by value, because neighbouring numbers can become different classes: 2041 is a bow, 2042
// a succession and 2044 a floor plan.
TEST_F(OldSignTest, DrawnSigns) {
    using D = CDirection;
    // A row holds the symbol comment, the old rectangle, the check on the sign and the expected
    // top left corner, vertical first. The comment's five values are number, extra, font size,
    // alignment and third, so {1801, 0, 0, 0, 1} has a third value of 1. A place of {98, 200} for
    // kBox means 2 pixels higher than the old one.
    const std::vector<Case> cases = {
        {{1801, 0, 0, 0, 1},
         kBox,
         Is<D>([](D& d) {
             // The number picks the direction and the third value the level: 1 is high, 3 is low
             // and 4 is none, while 5 in a later row leaves a picture.
             EXPECT_EQ(d.GetType(), D::ForwardRightDirection);
             EXPECT_EQ(d.GetMiddleLevel(), D::HighLevel);
         }),
         {100, 200}},
        {{1815, 0, 0, 0, 3},
         kBox,
         Is<D>([](D& d) {
             EXPECT_EQ(d.GetType(), D::BackLeftDirection);
             EXPECT_EQ(d.GetMiddleLevel(), D::LowLevel);
         }),
         {100, 200}},
        {{1809, 0, 0, 0, 4},
         kBox,
         Is<D>([](D& d) { EXPECT_EQ(d.GetMiddleLevel(), D::NoLevel); }),
         {100, 200}},
        // Directions without a table entry or with an unknown level keep their drawing.
        {{1810, 0, 0, 0, 1}, kBox, IsPicture(), {100, 200}},
        {{1801, 0, 0, 0, 5}, kBox, IsPicture(), {100, 200}},
        {{1901},
         kBox,
         Is<CTurn>([](CTurn& t) { EXPECT_EQ(t.GetType(), CTurn::CounterClockwiseTurn); }),
         {100, 200}},
        {{1911},
         kBox,
         Is<CTurn>([](CTurn& t) { EXPECT_EQ(t.GetType(), CTurn::AltRightOrLeftTurn); }),
         {100, 200}},
        {{2101},
         kBox,
         Is<CPath>([](CPath& p) {
             EXPECT_EQ(p.GetType(), CPath::Straight);
             EXPECT_EQ(p.GetLineType(), CPath::SolidLine);
         }),
         {100, 200}},
        {{2145},
         kBox,
         Is<CPath>([](CPath& p) {
             EXPECT_EQ(p.GetType(), CPath::Meander);
             EXPECT_EQ(p.GetLineType(), CPath::DashedLine);
         }),
         {100, 200}},
        {{2126},
         kBox,
         Is<CPath>([](CPath& p) { EXPECT_EQ(p.GetType(), CPath::Floorpattern1Back); }),
         {100, 200}},
        {{2127}, kBox, IsPicture(), {100, 200}},
        {{2001},
         kBox,
         Is<CBow>([](CBow& b) {
             EXPECT_EQ(b.GetType(), CBow::TouchBow);
             EXPECT_EQ(b.GetDirection(), CBow::DownBow);
         }),
         {100, 200}},
        // The variants 25, 50 and 75 higher carry line types 1, 2 and 4, as far as the bow takes them.
        {{2026},
         kBox,
         Is<CBow>([](CBow& b) {
             // 2026 is 2001 + 25, so it stays a touch bow and differs from 2001 in its line type.
             EXPECT_EQ(b.GetType(), CBow::TouchBow);
             EXPECT_EQ(b.GetLineType(), CBow::DoubleLine);
         }),
         {100, 200}},
        {{2051}, kBox, Is<CBow>([](CBow& b) { EXPECT_EQ(b.GetLineType(), CBow::DashedLine); }), {100, 200}},
        {{2076},
         kBox,
         Is<CBow>([](CBow& b) { EXPECT_EQ(b.GetLineType(), CBow::DoubleDashedLine); }),
         {100, 200}},
        {{2041},
         kBox,
         Is<CBow>([](CBow& b) {
             EXPECT_EQ(b.GetType(), CBow::InclusionBow);
             EXPECT_EQ(b.GetDirection(), CBow::LeftBow);
         }),
         {100, 200}},
        {{2030},
         kBox,
         Is<CSupportBow>([](CSupportBow& b) {
             // 2030, 2055 and 2080 are 25, 50 and 75 above 2005, which is why all three rows
             // expect direction 0.
             EXPECT_EQ(b.GetDirection(), 0);
             EXPECT_EQ(b.GetLineType(), 1);
             // The inner points lie one square in from either side of the 30 wide box: with
             // gSqSize at 7, at 7 and 23.
             EXPECT_EQ(b.GetInsideLeft().h, gSqSize);
             EXPECT_EQ(b.GetInsideRight().h, 30 - gSqSize);
         }),
         {100, 200}},
        {{2055}, kBox, Is<CSupportBow>([](CSupportBow& b) { EXPECT_EQ(b.GetDirection(), 0); }), {100, 200}},
        {{2080}, kBox, Is<CSupportBow>([](CSupportBow& b) { EXPECT_EQ(b.GetDirection(), 0); }), {100, 200}},
        {{2007}, kBox, Is<CSupportBow>([](CSupportBow& b) { EXPECT_EQ(b.GetDirection(), 3); }), {100, 200}},
        // Support bow 2008 is of kind 2 and moves up 2 pixels.
        {{2008}, kBox, Is<CSupportBow>([](CSupportBow& b) { EXPECT_EQ(b.GetDirection(), 2); }), {98, 200}},
        {{2042},
         kBox,
         Is<CSuccession>([](CSuccession& s) { EXPECT_EQ(s.GetType(), CSuccession::OutwardBodywave); }),
         {100, 200}},
        {{2067},
         kBox,
         Is<CSuccession>([](CSuccession& s) { EXPECT_EQ(s.GetType(), CSuccession::OutwardSuccession); }),
         {100, 200}},
        {{2018},
         kBox,
         Is<CSuccession>([](CSuccession& s) { EXPECT_EQ(s.GetType(), CSuccession::InwardSuccession); }),
         {100, 200}},
        {{2044}, kBox, Is<CFloorplan>(), {100, 200}},
        {{2094}, kBox, Is<CFloorplan>(), {100, 200}},
        // Ad-libs: the small ones are glyph signs.
        {{2020},
         Rect{100, 200, 111, 210},
         SameGlyph([] { return new CNonStretchSymbol(6601, 14); }),
         {98, 200}},
        {{2020},
         Rect{100, 200, 113, 210},
         SameGlyph([] { return new CNonStretchSymbol(6602, 14); }),
         {100, 200}},
        {{2024}, kBox, IsPicture(), {100, 200}},
        {{2050}, kBox, IsPicture(), {100, 200}},
        {{2401},
         Rect{100, 200, 103, 230},
         Is<CLine>([](CLine& l) { EXPECT_EQ(l.GetDirection(), CLine::StraightRightLine); }),
         {100, 200}},
        {{2401},
         Rect{100, 200, 130, 203},
         Is<CLine>([](CLine& l) { EXPECT_EQ(l.GetDirection(), CLine::StraightUpLine); }),
         {99, 201}},
        // Spline pictures move by (1, -2).
        {{2801}, kBox, IsPicture(), {98, 201}},
    };
    CheckAll(cases);
}

// A masked direction gets the white margin of 2 with a frame a pixel taller at each end; on a
// staff it stands one pixel lower than its old place, as every sign there.
TEST_F(OldSignTest, AMaskedDirectionOnAStaffIsTwoPixelsTallerThanItsOldRectangle) {
    // Two copies of the same direction stand on one staff and differ only in place and mask byte,
    // so the unmasked one shows what the mask alone changes. The default staff rectangle spans 100
    // to 160 across and 100 to 500 down, so both lie within it.
    OldFileWriter w;
    w.Header().Page().Staff(OldFileWriter::StaffFields{}).End();
    w.Symbol(Rect{200, 120, 220, 127}, SymbolPicture({1807, 0, 0, 0, 1}), 1);
    w.Symbol(Rect{200, 140, 220, 147}, SymbolPicture({1807, 0, 0, 0, 1}));
    w.End().EmptyLists(4).End().NoFloorplan().EmptyLists(5).End();
    CKSDoc* doc = Import(w);
    ASSERT_NE(doc, nullptr);
    // This test calls Import itself instead of ImportOne, so it sets mScore by hand.
    mScore = doc->GetScore();
    const std::vector<CSymbol*> signs = Signs(*mScore);
    ASSERT_EQ(signs.size(), 2u);
    // Signs come back in the order they were made, so index 0 is the masked one. Its mask byte of
    // 1 in the file is a mask of 2 in the direction.
    const SInt16 masks[] = {2, 0};
    // Both tops go from 200 to 201. The unmasked frame keeps its height of 20 and ends at 221; the
    // masked one is 22 high and ends at 223.
    const Rect frames[] = {{201, 120, 223, 127}, {201, 140, 221, 147}};
    for (int i = 0; i < 2; ++i) {
        auto* direction = dynamic_cast<CDirection*>(signs[i]);
        ASSERT_NE(direction, nullptr);
        EXPECT_EQ(direction->GetType(), CDirection::LeftDirection);
        EXPECT_EQ(direction->GetMask(), masks[i]);
        EXPECT_EQ(ImageFrame(*direction), frames[i]);
    }
}

// The symbol number stays 2402 throughout, so the differing directions can come from nothing but
// the line drawn in the picture.
TEST_F(OldSignTest, LinesTakeTheirSlantFromTheLastLineOfTheirPicture) {
    struct Slant {
        Point end; // in the 10 by 10 square
        UInt8 direction;
    };
    // Each end is vertical first, and the lines start at the middle, (5, 5). The first four ends
    // lie near the corners and give the matching slants. The last, at v 9 and h 3, is also below
    // and to the left of the start but is expected as UpRightLine, so the side of the middle on
    // which the line ends does not settle the slant by itself.
    const Slant slants[] = {
        {{1, 9}, CLine::UpRightLine},  {{9, 9}, CLine::DownRightLine}, {{1, 1}, CLine::UpLeftLine},
        {{9, 1}, CLine::DownLeftLine}, {{9, 3}, CLine::UpRightLine},
    };
    for (const Slant& s : slants) {
        // Both coordinates are single digits, so the trace reads as v then h: 93 is the last row.
        SCOPED_TRACE(s.end.v * 10 + s.end.h);
        const std::vector<CSymbol*> signs = ImportOne({2402}, kBox, 1, [&s] {
            // MoveTo and LineTo take the horizontal coordinate first, the reverse of Point, so h
            // is passed before v.
            MoveTo(5, 5);
            LineTo(s.end.h, s.end.v);
        });
        ASSERT_EQ(signs.size(), 1u);
        auto* line = dynamic_cast<CLine*>(signs[0]);
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->GetDirection(), s.direction);
        // Unlike a direction, a line keeps the mask of 1 it was imported with.
        EXPECT_EQ(line->GetMask(), 1);
        // Drops the import and its document before the next case builds new ones. The pointers in
        // signs are dead from here on.
        Forget();
    }
}

// The old text's face is the high byte of its third value and its alignment the low byte of its
// alignment value, whatever the other bytes hold; the whole text is one run in that face.
TEST_F(OldSignTest, TextsKeepTheirTextFaceAndAlignment) {
    // This local Case hides the table row type of the same name that the other tests use.
    struct Case {
        const char* name;
        // These go into the fourth and fifth values of the symbol comment.
        SInt16 alignmentValue, thirdValue;
        Style face;
        SInt8 alignment;
    };
    // 0x0500 has the high byte 5, which is bold (1) with underline (4). The low byte of 0x00FF is
    // FF, read as a signed byte: -1. In the last row 0x01FE still gives -2 and 0x02FF still gives
    // italic, which shows that the 01 and the FF are ignored. The cast on 0xFFFE is needed because
    // the value does not fit a signed short in a braced list.
    const Case cases[] = {
        {"bold, right", 0x00FF, 0x0100, bold, -1},
        {"italic, left", SInt16(0xFFFE), 0x0200, italic, -2},
        {"bold and underlined, centred", 0x0001, 0x0500, Style(bold | underline), 1},
        {"plain, the default alignment", 0x0000, 0x0000, normal, 0},
        {"italic, left, other bytes set", 0x01FE, 0x02FF, italic, -2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<CSymbol*> signs =
            ImportOne({2701, 0, 18, c.alignmentValue, c.thirdValue}, kBox, 0, [] {
                // The words come from the picture, as the symbol comment has no room for them.
                // DrawString takes a Pascal string, hence the length byte of 4 before Solo.
                MoveTo(1, 8);
                DrawString(reinterpret_cast<const unsigned char*>("\x04"
                                                                  "Solo"));
            });
        ASSERT_EQ(signs.size(), 1u);
        auto* text = dynamic_cast<CText*>(signs[0]);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->GetTextBytes(), "Solo");
        EXPECT_TRUE(text->IsVisible());
        CKSWASTEEdit& pane = text->GetEditPane();
        // A second run would mean that part of the text had another style, so the face and size of
        // run 0 speak for the whole text.
        EXPECT_EQ(pane.CountRuns(), 1);
        EXPECT_EQ(pane.GetStyleRun(0).tsFace, c.face);
        // The 18 is the third value of the symbol comment, its font size.
        EXPECT_EQ(pane.GetStyleRun(0).tsSize, 18);
        EXPECT_EQ(pane.GetAlignment(), c.alignment);
        const Rect frame = ImageFrame(*text);
        // The corner lies 2 pixels above and 3 to the left of the old rectangle's (100, 200). The
        // size of the frame is not compared.
        EXPECT_EQ((Point{frame.top, frame.left}), (Point{98, 197}));
        Forget();
    }
}

TEST_F(OldSignTest, HandsAndNumbersBetweenTheTablesKeepTheirDrawing) {
    // Hands are always their drawing; the rest lie inside a family's range without a row.
    for (SInt16 number : {3110, 517, 520, 1719, 1720, 1739, 1760, 2519, 3017, 3020, 415, 417}) {
        SCOPED_TRACE(number);
        const std::vector<CSymbol*> signs = ImportOne({number}, Rect{100, 200, 140, 230});
        // Exactly one sign is expected, so a number without a row is neither dropped nor made
        // twice.
        ASSERT_EQ(signs.size(), 1u);
        EXPECT_NE(dynamic_cast<CPicture*>(signs[0]), nullptr);
        Forget();
    }
}

// Returns by value what GetFrameSize fills in, so that a size can be compared in one expression.
SDimension32 FrameSize(const LPane& pane) {
    SDimension32 size;
    pane.GetFrameSize(size);
    return size;
}

TEST_F(OldSignTest, StretchingSignsTakeTheOldRectangle) {
    const Rect tall{100, 200, 140, 230}; // 30 wide, 40 high
    // The returned check outlives this call, so it holds its own copies of the width and height.
    const auto sized = [](SInt32 w, SInt32 h) {
        return [w, h](const LPane& p) { EXPECT_EQ(FrameSize(p), (SDimension32{w, h})); };
    };
    // The expected 30 by 20 is the size of kBox, so this helper and repeat fit only rows with that
    // rectangle.
    const auto shape = [sized](UInt8 kind) {
        return Is<CShape>([kind, sized](CShape& s) {
            EXPECT_EQ(s.GetType(), kind);
            sized(30, 20)(s);
        });
    };
    const auto repeat = [sized](UInt8 kind) {
        return Is<CRepeat>([kind, sized](CRepeat& r) {
            EXPECT_EQ(r.GetType(), kind);
            sized(30, 20)(r);
        });
    };
    // The default height of 40 is that of tall; rows with another rectangle height pass their own.
    // The width is given separately because a narrow ad-lib can end up wider than its old
    // rectangle.
    const auto adlib = [sized](UInt8 kind, SInt16 oscillations, SInt32 w, SInt32 h = 40) {
        return Is<CAdLib>([=](CAdLib& a) {
            EXPECT_EQ(a.GetType(), kind);
            EXPECT_EQ(a.GetOscillations(), oscillations);
            sized(w, h)(a);
        });
    };
    // The ad-lib rows sit on the limits. A height of 16 stretches and gives 16 / 5 = 3
    // oscillations, while 15 becomes a glyph sign; tall gives 40 / 5 = 8. A width of 3 grows to 5,
    // but a width of 4 stays 4. The 2 oscillations of 2021 and 2047 do not follow the 5 pixel
    // rule.
    const std::vector<Case> cases = {
        {{2805}, kBox, shape(rectType), {100, 200}},
        {{2807}, kBox, shape(rectType), {100, 200}},
        {{2808}, kBox, shape(ovalType), {100, 200}},
        // A curve without an arc in its picture keeps the curve's own direction.
        {{2804}, kBox, shape(curveType), {100, 200}},
        {{1007}, kBox, repeat(CRepeat::BarRepeat), {100, 200}},
        {{1008}, kBox, repeat(CRepeat::BarRepeatBottomDot), {100, 200}},
        {{1009}, kBox, repeat(CRepeat::BarRepeatTopDot), {100, 200}},
        {{1016}, kBox, repeat(CRepeat::BarRepeatOppSide), {100, 200}},
        {{1017}, kBox, repeat(CRepeat::BarRepeatOppSideBottomDot), {100, 200}},
        {{1018}, kBox, repeat(CRepeat::BarRepeatOppSideTopDot), {100, 200}},
        // Ad-libs from 16 pixels up stretch; 2020 oscillates once for every 5 pixels.
        {{2020}, tall, adlib(CAdLib::VerticalAdLib, 8, 30), {100, 200}},
        {{2020}, Rect{100, 200, 116, 230}, adlib(CAdLib::VerticalAdLib, 3, 30, 16), {100, 200}},
        {{2021}, tall, adlib(CAdLib::VerticalAdLib, 2, 30), {100, 200}},
        {{2047}, tall, adlib(CAdLib::TimingAdLib, 2, 30), {100, 200}},
        // Too narrow to draw a wave: widened to 5 pixels.
        {{2021}, Rect{100, 200, 140, 203}, adlib(CAdLib::VerticalAdLib, 2, 5), {100, 200}},
        {{2021}, Rect{100, 200, 140, 204}, adlib(CAdLib::VerticalAdLib, 2, 4), {100, 200}},
        {{2020},
         Rect{100, 200, 115, 210},
         SameGlyph([] { return new CNonStretchSymbol(6602, 14); }),
         {100, 200}},
    };
    CheckAll(cases);
}

TEST_F(OldSignTest, AnAdLibAsTallAsTheOldPageAllowsStaysWithinTheSignsOscillations) {
    // At one oscillation for every 5 pixels, a height of 32000 would come to 6400, so the expected
    // limit must come from a cap and not from the height.
    const std::vector<CSymbol*> signs = ImportOne({2020}, Rect{0, 200, 32000, 230});
    ASSERT_EQ(signs.size(), 1u);
    auto* adlib = dynamic_cast<CAdLib*>(signs[0]);
    ASSERT_NE(adlib, nullptr);
    EXPECT_EQ(adlib->GetOscillations(), CAdLib::kMostOscillations);
}

// The counterpart of the 2804 row in the stretching table, whose picture has no arc: here the arc
// decides the direction.
TEST_F(OldSignTest, CurvesTakeTheirDirectionFromTheLastArcOfTheirPicture) {
    struct Arc {
        SInt32 start, angle;
        UInt8 direction;
    };
    // QuickDraw measures arcs clockwise from the top, and the direction is the way the arc
    // travels. From 270 through 90 degrees it runs from the left side to the top, so up and to the
    // right; from 0 it runs from the top to the right side, so down and to the right.
    const Arc arcs[] = {
        {270, 90, CShape::UpRight},
        {0, 90, CShape::DownRight},
        {90, 90, CShape::DownLeft},
        {180, 90, CShape::UpLeft},
    };
    for (const Arc& a : arcs) {
        SCOPED_TRACE(a.start);
        const std::vector<CSymbol*> signs = ImportOne({2804}, kBox, 1, [&a] {
            // The arc's oval fills the 10 by 10 square that is SymbolPicture's default frame.
            Rect r{0, 0, 10, 10};
            FrameArc(&r, a.start, a.angle);
        });
        ASSERT_EQ(signs.size(), 1u);
        auto* shape = dynamic_cast<CShape*>(signs[0]);
        ASSERT_NE(shape, nullptr);
        EXPECT_EQ(shape->GetDirection(), a.direction);
        Forget();
    }
}

} // namespace
