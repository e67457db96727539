// What every old symbol family becomes: one symbol per case imported from a file, checked for its
// kind, type and place; numbers no table names, and kinds this program does not make, keep their
// old drawing as a picture sign.

#include "AlertRecorder.h"
#include "CAdLib.h"
#include "CBodyArea.h"
#include "CBow.h"
#include "CDirection.h"
#include "CFileImport.h"
#include "CFloorplan.h"
#include "CJoint.h"
#include "CKSDoc.h"
#include "CKinescriberApp.h"
#include "CLimb.h"
#include "CLine.h"
#include "CNonStretchSymbol.h"
#include "CPath.h"
#include "CPicture.h"
#include "CPin.h"
#include "CRepeat.h"
#include "CScore.h"
#include "CShape.h"
#include "CSpaceMeasure.h"
#include "CStaff.h"
#include "CSuccession.h"
#include "CSupportBow.h"
#include "CText.h"
#include "CTurn.h"
#include "OldFileWriter.h"
#include "OldImportFixture.h"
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

struct Case {
    SymbolComment comment;
    Rect rect;
    std::function<void(CSymbol&)> check;
    Point topLeft; // where the sign's frame begins in the score's image
};

class OldSignTest : public oldformat::OldImportFixture {
protected:
    // Imports one symbol with comment at rect; the signs it became.
    std::vector<CSymbol*> ImportOne(const SymbolComment& comment, const Rect& rect, UInt8 mask = 0,
                                    const std::function<void()>& draw = {}) {
        OldFileWriter w;
        w.Header().Page().End().NoFloorplan();
        w.Symbol(rect, SymbolPicture(comment, Rect{0, 0, 10, 10}, draw), mask).End().EmptyLists(4).End();
        CKSDoc* doc = Import(w);
        EXPECT_EQ(result, noErr);
        EXPECT_TRUE(failures.empty());
        mScore = doc != nullptr ? doc->GetScore() : nullptr;
        return mScore != nullptr ? Signs(*mScore, true) : std::vector<CSymbol*>{};
    }
    Rect ImageFrame(const LPane& pane) const { return OldImportFixture::ImageFrame(pane, *mScore); }
    // Each case imported on its own: one sign, passing its check, at its place.
    void CheckAll(const std::vector<Case>& cases) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.comment.number);
            const std::vector<CSymbol*> signs = ImportOne(c.comment, c.rect);
            ASSERT_EQ(signs.size(), 1u);
            c.check(*signs[0]);
            const Rect frame = ImageFrame(*signs[0]);
            EXPECT_EQ((Point{frame.top, frame.left}), c.topLeft);
            Forget();
        }
    }

    CScore* mScore = nullptr;
};

template <typename T> std::function<void(CSymbol&)> Is(std::function<void(T&)> check = {}) {
    return [check](CSymbol& sign) {
        auto* made = dynamic_cast<T*>(&sign);
        ASSERT_NE(made, nullptr) << typeid(sign).name();
        if (check) {
            check(*made);
        }
    };
}

std::function<void(CSymbol&)> IsPicture() {
    return Is<CPicture>();
}

// The glyph of a reference sign made directly.
std::function<void(CSymbol&)> SameGlyph(std::function<CNonStretchSymbol*()> reference) {
    return [reference](CSymbol& sign) {
        auto* made = dynamic_cast<CNonStretchSymbol*>(&sign);
        ASSERT_NE(made, nullptr);
        ASSERT_EQ(dynamic_cast<CPicture*>(&sign), nullptr);
        std::unique_ptr<CNonStretchSymbol> ref(reference());
        ASSERT_NE(ref, nullptr);
        EXPECT_EQ(typeid(*made), typeid(*ref));
        EXPECT_EQ(made->GetFont(), ref->GetFont());
        EXPECT_EQ(made->GetChar(), ref->GetChar());
        EXPECT_EQ(made->GetSize(), ref->GetSize());
    };
}

CNonStretchSymbol* SpaceRef(SInt16 type, UInt8 degree, int steps) {
    CSpaceMeasure* ref = CSpaceMeasure::MakeSpaceMeasure(type, degree);
    for (int i = 0; ref != nullptr && i < steps; ++i) {
        ref->RotateClockwise(false, false);
    }
    return ref;
}

const Rect kBox{100, 200, 120, 230}; // 30 wide, 20 high

TEST_F(OldSignTest, DrawnSigns) {
    using D = CDirection;
    const std::vector<Case> cases = {
        {{1801, 0, 0, 0, 1},
         kBox,
         Is<D>([](D& d) {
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
             EXPECT_EQ(b.GetDirection(), 0);
             EXPECT_EQ(b.GetLineType(), 1);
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
    OldFileWriter w;
    w.Header().Page().Staff(OldFileWriter::StaffFields{}).End();
    w.Symbol(Rect{200, 120, 220, 127}, SymbolPicture({1807, 0, 0, 0, 1}), 1);
    w.Symbol(Rect{200, 140, 220, 147}, SymbolPicture({1807, 0, 0, 0, 1}));
    w.End().EmptyLists(4).End().NoFloorplan().EmptyLists(5).End();
    CKSDoc* doc = Import(w);
    ASSERT_NE(doc, nullptr);
    mScore = doc->GetScore();
    const std::vector<CSymbol*> signs = Signs(*mScore);
    ASSERT_EQ(signs.size(), 2u);
    const SInt16 masks[] = {2, 0};
    const Rect frames[] = {{201, 120, 223, 127}, {201, 140, 221, 147}};
    for (int i = 0; i < 2; ++i) {
        auto* direction = dynamic_cast<CDirection*>(signs[i]);
        ASSERT_NE(direction, nullptr);
        EXPECT_EQ(direction->GetType(), CDirection::LeftDirection);
        EXPECT_EQ(direction->GetMask(), masks[i]);
        EXPECT_EQ(ImageFrame(*direction), frames[i]);
    }
}

TEST_F(OldSignTest, LinesTakeTheirSlantFromTheLastLineOfTheirPicture) {
    struct Slant {
        Point end; // in the 10 by 10 square
        UInt8 direction;
    };
    const Slant slants[] = {
        {{1, 9}, CLine::UpRightLine},  {{9, 9}, CLine::DownRightLine}, {{1, 1}, CLine::UpLeftLine},
        {{9, 1}, CLine::DownLeftLine}, {{9, 3}, CLine::UpRightLine},
    };
    for (const Slant& s : slants) {
        SCOPED_TRACE(s.end.v * 10 + s.end.h);
        const std::vector<CSymbol*> signs = ImportOne({2402}, kBox, 1, [&s] {
            MoveTo(5, 5);
            LineTo(s.end.h, s.end.v);
        });
        ASSERT_EQ(signs.size(), 1u);
        auto* line = dynamic_cast<CLine*>(signs[0]);
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->GetDirection(), s.direction);
        EXPECT_EQ(line->GetMask(), 1);
        Forget();
    }
}

TEST_F(OldSignTest, TextsKeepTheirTextFaceAndAlignment) {
    const std::vector<CSymbol*> signs = ImportOne({2701, 0, 18, 0x00FF, 0x0100}, kBox, 0, [] {
        MoveTo(1, 8);
        DrawString(reinterpret_cast<const unsigned char*>("\x04"
                                                          "Solo"));
    });
    ASSERT_EQ(signs.size(), 1u);
    auto* text = dynamic_cast<CText*>(signs[0]);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetTextBytes(), "Solo");
    EXPECT_TRUE(text->IsVisible());
    const Rect frame = ImageFrame(*text);
    EXPECT_EQ((Point{frame.top, frame.left}), (Point{98, 197}));
}

TEST_F(OldSignTest, GlyphSigns) {
    const std::vector<Case> cases = {
        // Space-measurement signs: type, degree from the tens, steps from the units.
        {{1625}, kBox, SameGlyph([] { return SpaceRef(CSpaceMeasure::KSignFront1Degree, 2, 4); }), {99, 199}},
        {{2223},
         kBox,
         SameGlyph([] { return SpaceRef(CSpaceMeasure::ExpandOverFront1Degree, 2, 6); }),
         {100, 200}},
        {{2227},
         kBox,
         SameGlyph([] { return SpaceRef(CSpaceMeasure::ExpandOverFront1Degree, 2, 2); }),
         {100, 200}},
        {{2311},
         kBox,
         SameGlyph([] { return SpaceRef(CSpaceMeasure::ContractOverFront1Degree, 1, 0); }),
         {100, 200}},
        {{601}, kBox, SameGlyph([] { return SpaceRef(CSpaceMeasure::Contract1Degree, 1, 0); }), {99, 200}},
        {{811},
         kBox,
         SameGlyph([] { return SpaceRef(CSpaceMeasure::SpreadAbduct1Degree, 5, 0); }),
         {101, 204}},
        {{2609},
         kBox,
         SameGlyph([] { return SpaceRef(CSpaceMeasure::NoAnglingVertical, 1, 0); }),
         {100, 200}},
        {{2651},
         kBox,
         SameGlyph([] { return SpaceRef(CSpaceMeasure::AnglingFront1Degree, 6, 0); }),
         {104, 200}},
        // The extension goes on to degrees 7 and 8.
        {{626}, kBox, SameGlyph([] { return SpaceRef(CSpaceMeasure::Extend1Degree, 7, 0); }), {98, 200}},
        {{627}, kBox, SameGlyph([] { return SpaceRef(CSpaceMeasure::Extend1Degree, 8, 0); }), {98, 200}},
        // Limbs: 231-254 are 30 lower; the tick code chooses the tick and the move.
        {{235, 0, 0, 0, 2},
         kBox,
         SameGlyph([] {
             auto* limb = new CLimb(CLimb::LeftUpperArm);
             limb->SetTopTick();
             return limb;
         }),
         {99, 200}},
        {{205}, kBox, SameGlyph([] { return new CLimb(CLimb::LeftUpperArm); }), {98, 200}},
        {{201, 0, 0, 0, 5},
         kBox,
         SameGlyph([] {
             auto* limb = new CLimb(5909);
             limb->SetFingerTick(1);
             return limb;
         }),
         {96, 200}},
        {{107}, kBox, IsPicture(), {100, 200}},
        {{1106}, kBox, SameGlyph([] { return new CLimb(5934); }), {100, 200}},
        // Joints, flipped where the table says.
        {{301},
         kBox,
         SameGlyph([] {
             auto* joint = new CJoint(5910);
             joint->FlipHorizontal(false);
             return joint;
         }),
         {98, 200}},
        {{330}, kBox, SameGlyph([] { return new CJoint(5924); }), {98, 200}},
        // Built joints and body areas are their old drawing, 4 pixels larger on every side.
        {{305, 0x4000}, kBox, IsPicture(), {96, 196}},
        {{401, 0x2000}, kBox, IsPicture(), {96, 196}},
        // Other glyph signs.
        {{700},
         kBox,
         SameGlyph([] { return new CNonStretchSymbol(CNonStretchSymbol::SmSpaceHold, 14); }),
         {98, 199}},
        {{905}, kBox, SameGlyph([] { return new CNonStretchSymbol(6223, 19); }), {96, 200}},
        {{1002},
         kBox,
         SameGlyph([] {
             auto* sign = new CNonStretchSymbol(6301, 14);
             sign->ChangeRepeatDot(0, 1);
             return sign;
         }),
         {95, 200}},
        {{1102},
         kBox,
         SameGlyph([] {
             auto* sign = new CNonStretchSymbol(6307, 14);
             sign->FlipVertical(true);
             return sign;
         }),
         {99, 200}},
        {{1228}, kBox, SameGlyph([] { return new CNonStretchSymbol(6115, 15); }), {100, 200}},
        {{1405}, kBox, SameGlyph([] { return new CNonStretchSymbol(6511, 14); }), {100, 200}},
        {{2023},
         Rect{100, 200, 120, 211},
         SameGlyph([] { return new CNonStretchSymbol(6604, 14); }),
         {98, 200}},
        {{2023},
         Rect{100, 200, 120, 215},
         SameGlyph([] { return new CNonStretchSymbol(6605, 14); }),
         {99, 200}},
        {{2023}, kBox, SameGlyph([] { return new CNonStretchSymbol(6605, 19); }), {97, 200}},
        // Identifiers 0 name no glyph: the drawing stays.
        {{1050}, kBox, IsPicture(), {100, 200}},
        {{1221}, kBox, IsPicture(), {100, 200}},
    };
    CheckAll(cases);
    EXPECT_TRUE(alerts.alerts.empty());
}

TEST_F(OldSignTest, TheSpaceHoldDiamondGetsItsWhiteBoxWithTheWideMargins) {
    const std::vector<CSymbol*> signs = ImportOne({701}, kBox);
    ASSERT_EQ(signs.size(), 1u);
    auto* made = dynamic_cast<CNonStretchSymbol*>(signs[0]);
    ASSERT_NE(made, nullptr);
    ASSERT_EQ(made->GetChar(), 79);
    CNonStretchSymbol bare(CNonStretchSymbol::SmSpaceHold, 14);
    CNonStretchSymbol boxed(CNonStretchSymbol::SmSpaceHold, 14);
    boxed.SetMask(1, 2, 2);
    SDimension32 madeSize, bareSize, boxedSize;
    made->GetFrameSize(madeSize);
    bare.GetFrameSize(bareSize);
    boxed.GetFrameSize(boxedSize);
    EXPECT_EQ(madeSize, boxedSize);
    EXPECT_NE(madeSize, bareSize);
    EXPECT_EQ(made->GetMask(), 1);
}

TEST_F(OldSignTest, HandsAndNumbersBetweenTheTablesKeepTheirDrawing) {
    // Hands are always their drawing; the rest lie inside a family's range without a row.
    for (SInt16 number : {3110, 517, 520, 1719, 1720, 1739, 1760, 2519, 3017, 3020, 415, 417}) {
        SCOPED_TRACE(number);
        const std::vector<CSymbol*> signs = ImportOne({number}, Rect{100, 200, 140, 230});
        ASSERT_EQ(signs.size(), 1u);
        EXPECT_NE(dynamic_cast<CPicture*>(signs[0]), nullptr);
        Forget();
    }
}

SDimension32 FrameSize(const LPane& pane) {
    SDimension32 size;
    pane.GetFrameSize(size);
    return size;
}

TEST_F(OldSignTest, StretchingSignsTakeTheOldRectangle) {
    const Rect tall{100, 200, 140, 230}; // 30 wide, 40 high
    const auto sized = [](SInt32 w, SInt32 h) {
        return [w, h](const LPane& p) { EXPECT_EQ(FrameSize(p), (SDimension32{w, h})); };
    };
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
    const auto adlib = [sized](UInt8 kind, SInt16 oscillations, SInt32 w, SInt32 h = 40) {
        return Is<CAdLib>([=](CAdLib& a) {
            EXPECT_EQ(a.GetType(), kind);
            EXPECT_EQ(a.GetOscillations(), oscillations);
            sized(w, h)(a);
        });
    };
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
    const std::vector<CSymbol*> signs = ImportOne({2020}, Rect{0, 200, 32000, 230});
    ASSERT_EQ(signs.size(), 1u);
    auto* adlib = dynamic_cast<CAdLib*>(signs[0]);
    ASSERT_NE(adlib, nullptr);
    EXPECT_EQ(adlib->GetOscillations(), CAdLib::kMostOscillations);
}

TEST_F(OldSignTest, CurvesTakeTheirDirectionFromTheLastArcOfTheirPicture) {
    struct Arc {
        SInt32 start, angle;
        UInt8 direction;
    };
    const Arc arcs[] = {
        {270, 90, CShape::UpRight},
        {0, 90, CShape::DownRight},
        {90, 90, CShape::DownLeft},
        {180, 90, CShape::UpLeft},
    };
    for (const Arc& a : arcs) {
        SCOPED_TRACE(a.start);
        const std::vector<CSymbol*> signs = ImportOne({2804}, kBox, 1, [&a] {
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

TEST_F(OldSignTest, BodyAreas) {
    const auto area = [](SInt32 id, UInt8 tick = 0) {
        return SameGlyph([id, tick] {
            auto* sign = new CBodyArea(id);
            if (tick != 0) {
                sign->AddTick(CBodyArea::MoveableLineTicks, tick);
            }
            return sign;
        });
    };
    const auto ticked = [area](UInt8 bit) {
        return [area, bit](CSymbol& sign) {
            area(5951, bit)(sign);
            auto* made = dynamic_cast<CBodyArea*>(&sign);
            ASSERT_NE(made, nullptr);
            EXPECT_EQ(made->GetTickDirection(), bit);
        };
    };
    const std::vector<Case> cases = {
        {{401}, kBox, area(5948), {98, 200}},
        {{402}, kBox, area(5907), {101, 200}},
        {{410}, kBox, area(5950), {98, 200}},
        {{412}, kBox, area(5919), {101, 200}},
        {{414}, kBox, area(5926), {102, 200}},
        {{418}, kBox, area(5908), {99, 200}},
        {{541}, kBox, ticked(1), {100, 200}},
        {{544}, kBox, ticked(8), {100, 200}},
        {{548}, kBox, ticked(128), {100, 200}},
        {{549}, kBox, area(5918), {100, 200}},
        // Areas without a glyph, and built ones, keep their drawing.
        {{416}, kBox, IsPicture(), {100, 200}},
        {{549, SInt16(0x8000)}, kBox, IsPicture(), {96, 196}},
    };
    CheckAll(cases);
}

struct PinCase {
    SInt16 old;
    SInt16 id;
    SInt16 size;
    int steps;
    struct {
        SInt16 dh, dv;
    } move;
};

TEST_F(OldSignTest, Pins) {
    const PinCase cases[] = {
        {501, CPin::BoxedFacingPinId, 16, 0, {0, -5}},
        {510, CPin::BoxedFacingPinId, 16, 9, {1, -5}},
        {516, CPin::BoxedFacingPinId, 16, 15, {0, -5}},
        {528, CPin::StagePositionId, 16, 7, {0, -1}},
        {561, CPin::BoxedBlackPin, 16, 0, {0, -2}},
        {576, CPin::BoxedBlackPin, 16, 15, {0, -2}},
        {1701, CPin::WhitePinId, 16, 0, {2, -7}},
        {1718, CPin::TwoPositionWhitePinId, 16, 1, {-5, -12}},
        {1736, CPin::BlackPinId, 16, 15, {1, -8}},
        {1741, CPin::WhitePinId, 14, 0, {0, -7}},
        {1763, CPin::BlackPinId, 14, 2, {0, -7}},
        {1778, CPin::TwoPositionBlackPinId, 14, 1, {-6, -11}},
        {2501, CPin::TackPinId, 16, 0, {1, -8}},
        {2538, CPin::TwoPositionTackPinId, 14, 1, {-7, -10}},
        {2902, CPin::FourteenStepPinId, 16, 13, {1, -1}},
        {2914, CPin::FourteenStepPinId, 16, 4, {1, -2}},
        {3001, CPin::MiscArrowheadId, 14, 0, {2, -2}},
        {3016, CPin::MiscArrowheadId, 14, 15, {6, 0}},
        {3024, CPin::MiscArrowheadId, 24, 3, {0, 1}},
        {3036, CPin::MiscArrowheadId, 24, 15, {6, -1}},
    };
    for (const PinCase& c : cases) {
        SCOPED_TRACE(c.old);
        const std::vector<CSymbol*> signs = ImportOne({c.old}, kBox);
        ASSERT_EQ(signs.size(), 1u);
        auto* pin = dynamic_cast<CPin*>(signs[0]);
        ASSERT_NE(pin, nullptr);
        // The same pin made by hand, and how far turning it moves its frame.
        std::unique_ptr<CPin> ref(CPin::MakePin(c.id));
        ref->ChangeSize(c.size);
        SPoint32 before, after;
        ref->GetFrameLocation(before);
        for (int i = 0; i < c.steps; ++i) {
            ref->RotateClockwise(true, false);
        }
        ref->GetFrameLocation(after);
        EXPECT_EQ(pin->GetFont(), ref->GetFont());
        EXPECT_EQ(pin->GetChar(), ref->GetChar());
        EXPECT_EQ(pin->GetSize(), c.size);
        const Rect frame = ImageFrame(*pin);
        EXPECT_EQ(frame.left, 200 + (after.h - before.h) + c.move.dh);
        EXPECT_EQ(frame.top, 100 + (after.v - before.v) + c.move.dv);
        Forget();
    }
}

TEST_F(OldSignTest, PinsInAFloorPlanBecomeFloorPins) {
    OldFileWriter w;
    w.Header().Page().End().NoFloorplan();
    w.EmptyLists(5);
    w.Page();
    OldFileWriter::StaffFields plan;
    plan.kind = 2;
    plan.rect = Rect{100, 100, 300, 300};
    w.Staff(plan).End();
    // Black 1725 and white 1703 are turned 4 and 2 steps; a black pin outside stays as it is.
    w.Symbol(Rect{150, 150, 170, 170}, SymbolPicture({1725}))
        .Symbol(Rect{200, 200, 220, 220}, SymbolPicture({1703}));
    w.End().EmptyLists(4).End().NoFloorplan();
    w.Symbol(Rect{400, 400, 420, 420}, SymbolPicture({1725})).End().EmptyLists(4).End();
    CKSDoc* doc = Import(w);
    ASSERT_NE(doc, nullptr);
    EXPECT_TRUE(failures.empty());
    CScore& score = *doc->GetScore();
    ASSERT_EQ(score.GetFloorplanList().GetCount(), 1);
    CFloorplan* fp = score.GetFloorplanList()[1];
    ASSERT_EQ(fp->GetSubPanes().GetCount(), 2);
    auto* black = dynamic_cast<CPin*>(fp->GetSubPanes()[1]);
    auto* white = dynamic_cast<CPin*>(fp->GetSubPanes()[2]);
    ASSERT_NE(black, nullptr);
    ASSERT_NE(white, nullptr);
    EXPECT_EQ(black->GetChar(), 225);
    EXPECT_EQ(white->GetChar(), 239);
    EXPECT_TRUE(black->IsFloorplanPin());
    const std::vector<CSymbol*> outside = Signs(score);
    ASSERT_EQ(outside.size(), 1u);
    auto* staffPin = dynamic_cast<CPin*>(outside[0]);
    ASSERT_NE(staffPin, nullptr);
    EXPECT_EQ(staffPin->GetChar(), 37);
}

} // namespace
