#include "CBow.h"

#include "BeepCounter.h"
#include "DrawnOps.h"
#include "ImagePort.h"
#include "RecordRoundTrip.h"
#include "SignRegistry.h"
#include "StreamBytes.h"
#include "SymbolRecord.h"
#include "SymbolTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace std::string_literals;

namespace {

using Bow = std::unique_ptr<CBow>;

Bow MakeBow(UInt8 type, UInt8 direction, UInt8 lineType = CBow::SolidLine) {
    Bow bow(CBow::MakeBow(type, direction));
    bow->SetLineType(lineType);
    return bow;
}

} // namespace

TEST_F(ScoreWindow, BowMadeOneSquareAtTheMagnification) {
    struct Case {
        float mag;
        SInt32 square;
        SInt32 thickness;
    };
    for (const Case c : {Case{1.0f, 7, 1}, Case{2.0f, 14, 2}, Case{4.0f, 28, 4}, Case{0.5f, 3, 1}}) {
        gMagFactor = c.mag;
        gSqSize = c.square;
        for (const UInt8 direction : {CBow::UpBow, CBow::LeftBow}) {
            Bow bow(CBow::MakeBow(CBow::TouchBow, direction));
            EXPECT_EQ(PortFrame(*bow), MakeRect(0, 0, c.square, c.square)) << c.mag;
            EXPECT_EQ(bow->GetLineThickness(), c.thickness) << c.mag;
            EXPECT_EQ(bow->GetType(), CBow::TouchBow);
            EXPECT_EQ(bow->GetDirection(), direction);
            EXPECT_EQ(bow->GetLineType(), CBow::SolidLine);
            EXPECT_EQ(bow->GetDoubleLinePad(), 3);
            EXPECT_EQ(bow->GetUserCon(), static_cast<SInt32>(FourCC("Bowe")));
            EXPECT_EQ(bow->IsResizeable(), 0);
            EXPECT_EQ(bow->GetSuperView(), nullptr);
        }
    }
}

// The bows with inner points are made through the base constructor; they follow the same rule,
// so a save at magnification 2 (scaled to 1 and back) gives them back as drawn.
TEST_F(ScoreWindow, BowThicknessIsTheMagnificationForEveryBow) {
    gMagFactor = 2.0f;
    gSqSize = 14;
    CBow base(PaneAt(0, 0, 14, 14), ImageOf(14, 14));
    EXPECT_EQ(base.GetLineThickness(), 2);
    base.Enlarge(0.5f);
    base.Enlarge(2.0f);
    EXPECT_EQ(base.GetLineThickness(), 2);
    EXPECT_EQ(base.GetType(), CBow::PhraseBow);
    EXPECT_EQ(base.GetDirection(), CBow::UpBow);
    EXPECT_EQ(base.GetDoubleLinePad(), 3);
}

TEST_F(ScoreWindow, BowLineTypesOnlyForTouchAndAddressBows) {
    struct Case {
        UInt8 type;
        UInt8 set;
        UInt8 expected; // from a bow whose line type was 1 where it may be
    };
    const Case cases[] = {
        {CBow::PhraseBow, 2, 0},       {CBow::AdditionBow, 1, 0},       {CBow::InclusionBow, 4, 0},
        {CBow::EmphasisBow, 2, 0},     {CBow::TouchBow, 2, 2},          {CBow::TouchBow, 3, 1},
        {CBow::TouchBow, 5, 1},        {CBow::TouchBow, 0, 0},          {CBow::LeftAddressBow, 4, 4},
        {CBow::RightAddressBow, 2, 2}, {CBow::RightAddressBow, 255, 1},
    };
    for (const Case c : cases) {
        Bow bow = MakeBow(c.type, CBow::UpBow, CBow::DoubleLine);
        bow->SetLineType(c.set);
        EXPECT_EQ(bow->GetLineType(), c.expected) << int(c.type) << " set " << int(c.set);
    }
}

// Narrowing below the least pad stays at it instead of wrapping to 255; widening stops too.
TEST_F(ScoreWindow, BowDoubleLinePadStaysWithinItsRange) {
    Bow bow = MakeBow(CBow::TouchBow, CBow::UpBow, CBow::DoubleLine);
    for (int i = 0; i < 5; ++i) {
        bow->SetDoubleLinePad(static_cast<UInt8>(bow->GetDoubleLinePad() - 1));
    }
    EXPECT_EQ(bow->GetDoubleLinePad(), 1);
    bow->SetDoubleLinePad(12);
    EXPECT_EQ(bow->GetDoubleLinePad(), 12);
    for (int i = 0; i < 40; ++i) {
        bow->SetDoubleLinePad(static_cast<UInt8>(bow->GetDoubleLinePad() + 1));
    }
    EXPECT_EQ(bow->GetDoubleLinePad(), CBow::kMaxDoubleLinePad);
}

TEST_F(ScoreWindow, BowFlips) {
    struct Case {
        UInt8 type, direction;
        UInt8 hType, hDirection; // after a horizontal flip
        bool hBeeps;
        UInt8 vDirection; // after a vertical flip
        bool vBeeps;
    };
    const Case cases[] = {
        {CBow::PhraseBow, 2, CBow::PhraseBow, 3, false, 2, true},
        {CBow::PhraseBow, 3, CBow::PhraseBow, 2, false, 3, true},
        {CBow::PhraseBow, 0, CBow::PhraseBow, 2, false, 0, true}, // draws the right form
        {CBow::AdditionBow, 2, CBow::AdditionBow, 3, false, 2, true},
        {CBow::AdditionBow, 3, CBow::AdditionBow, 2, false, 3, true},
        // A bracket open at the bottom is its own mirror image.
        {CBow::AdditionBow, 1, CBow::AdditionBow, 1, false, 1, true},
        {CBow::InclusionBow, 3, CBow::InclusionBow, 2, false, 3, true},
        {CBow::InclusionBow, 1, CBow::InclusionBow, 2, false, 1, true},
        {CBow::EmphasisBow, 3, CBow::EmphasisBow, 2, false, 3, true},
        {CBow::EmphasisBow, 2, CBow::EmphasisBow, 3, false, 2, true},
        // Direction 0 draws the left form of an emphasis bracket: its mirror is the right one.
        {CBow::EmphasisBow, 0, CBow::EmphasisBow, 3, false, 0, true},
        {CBow::TouchBow, 0, CBow::TouchBow, 0, true, 1, false},
        {CBow::TouchBow, 1, CBow::TouchBow, 1, true, 0, false},
        {CBow::TouchBow, 3, CBow::TouchBow, 3, true, 0, false}, // draws the down form
        {CBow::LeftAddressBow, 0, CBow::RightAddressBow, 0, false, 1, false},
        {CBow::RightAddressBow, 1, CBow::LeftAddressBow, 1, false, 0, false},
        {7, 2, 7, 2, true, 2, true},
    };
    for (const Case c : cases) {
        {
            Bow bow = MakeBow(c.type, c.direction);
            BeepCounter beeps;
            bow->FlipHorizontal(1);
            EXPECT_EQ(bow->GetType(), c.hType) << int(c.type) << '/' << int(c.direction);
            EXPECT_EQ(bow->GetDirection(), c.hDirection) << int(c.type) << '/' << int(c.direction);
            EXPECT_EQ(beeps.Count(), c.hBeeps ? 1 : 0) << int(c.type) << '/' << int(c.direction);
        }
        {
            Bow bow = MakeBow(c.type, c.direction);
            BeepCounter beeps;
            bow->FlipVertical(1);
            EXPECT_EQ(bow->GetType(), c.type);
            EXPECT_EQ(bow->GetDirection(), c.vDirection) << int(c.type) << '/' << int(c.direction);
            EXPECT_EQ(beeps.Count(), c.vBeeps ? 1 : 0) << int(c.type) << '/' << int(c.direction);
        }
    }
}

// Every kind, direction and line style in the frame (top 10, left 20, bottom 24, right 62):
// h = 14, w = 42, one-pixel pen, pad 3, squares of 7.
TEST_F(ScoreWindow, BowGeometry) {
    using V = std::vector<std::string>;
    struct Case {
        UInt8 type, direction, lineType;
        V ops;
    };
    const V nothing;
    const Case cases[] = {
        {CBow::PhraseBow, 2, 0, {"A 10,20,24,104 0,-180"}},
        {CBow::PhraseBow, 3, 0, {"A 10,-22,24,62 0,180"}},
        {CBow::PhraseBow, 1, 0, {"A 10,-22,24,62 0,180"}},
        {CBow::AdditionBow, 2, 0, {"L 62,10 20,10", "L 20,10 20,23", "L 20,23 62,23"}},
        {CBow::AdditionBow, 3, 0, {"L 20,10 61,10", "L 61,10 61,23", "L 61,23 20,23"}},
        {CBow::AdditionBow, 1, 0, {"L 20,24 20,10", "L 20,10 61,10", "L 61,10 61,23"}},
        {CBow::AdditionBow, 0, 0, nothing},
        {CBow::AdditionBow, 5, 0, nothing},
        // Corner arcs of max(h / 4, s) = 7.
        {CBow::InclusionBow, 2, 0, {"A 10,20,17,104 0,-90", "L 20,13 20,21", "A 17,20,24,104 -90,-90"}},
        {CBow::InclusionBow, 3, 0, {"A 10,-22,17,62 0,90", "L 61,13 61,21", "A 17,-22,24,62 90,90"}},
        {CBow::TouchBow, 0, 0, {"A 10,20,38,62 -90,180"}},
        {CBow::TouchBow, 0, 1, {"A 10,20,38,62 -90,180", "A 13,23,35,59 -90,180"}},
        {CBow::TouchBow, 0, 2, {"A 10,20,38,62 -90,90 p128", "A 10,20,38,62 0,90 p129"}},
        {CBow::TouchBow,
         0,
         4,
         {"A 10,20,38,62 -90,90 p128", "A 10,20,38,62 0,90 p129", "A 13,23,35,59 -90,90 p128",
          "A 13,23,35,59 0,90 p129"}},
        {CBow::TouchBow, 1, 0, {"A -4,20,24,62 90,180"}},
        {CBow::TouchBow, 2, 1, {"A -4,20,24,62 90,180", "A -1,23,21,59 90,180"}},
        {CBow::TouchBow, 1, 2, {"A -4,20,24,62 90,90 p128", "A -4,20,24,62 180,90 p129"}},
        // Address bows: a = min(2h, w) = 28, tails at 23 (up) or 10 (down).
        {CBow::LeftAddressBow, 0, 0, {"L 48,23 62,23", "A 10,20,38,48 -90,180"}},
        {CBow::LeftAddressBow,
         0,
         1,
         {"L 48,23 62,23", "L 51,20 62,20", "A 13,23,38,48 -90,180", "A 10,20,38,51 -90,178"}},
        {CBow::LeftAddressBow,
         0,
         2,
         {"L 48,23 54,23", "L 58,23 62,23", "A 10,20,38,48 -90,90 p128", "A 10,20,38,48 0,90 p129"}},
        {CBow::LeftAddressBow,
         0,
         4,
         {"L 48,23 54,23", "L 58,23 62,23", "L 51,20 57,20", "L 61,20 62,20", "A 13,23,38,48 -90,90 p128",
          "A 13,23,38,48 0,90 p129", "A 10,20,38,51 -90,90 p128", "A 10,20,38,51 0,90 p129"}},
        {CBow::LeftAddressBow, 1, 0, {"L 48,10 62,10", "A -4,20,24,48 90,180"}},
        {CBow::LeftAddressBow,
         1,
         1,
         {"L 48,10 62,10", "L 51,13 62,13", "A -4,23,21,48 90,180", "A -4,20,24,51 92,178"}},
        {CBow::RightAddressBow, 0, 0, {"L 20,23 34,23", "A 10,34,38,62 -90,180"}},
        {CBow::RightAddressBow,
         0,
         1,
         {"L 20,23 34,23", "L 20,20 31,20", "A 13,34,38,59 -90,180", "A 10,31,38,62 -90,180",
          "E 20,31,23,34"}},
        {CBow::RightAddressBow, 1, 0, {"L 20,10 34,10", "A -4,34,24,62 90,180"}},
        {CBow::RightAddressBow,
         1,
         1,
         {"L 20,10 34,10", "L 20,13 31,13", "A -4,34,21,59 90,180", "A -4,31,24,62 90,180", "E 11,31,14,34"}},
        {CBow::RightAddressBow,
         1,
         2,
         {"L 20,10 26,10", "L 30,10 34,10", "A -4,34,24,62 90,90 p128", "A -4,34,24,62 180,90 p129"}},
        {CBow::EmphasisBow,
         3,
         0,
         {"L 20,17 20,23", "L 20,23 61,23", "L 61,23 61,10", "L 61,10 20,10", "L 20,10 20,17"}},
        {CBow::EmphasisBow,
         2,
         0,
         {"L 61,17 61,23", "L 61,23 20,23", "L 20,23 20,10", "L 20,10 61,10", "L 61,10 61,17"}},
        {7, 0, 0, nothing},
    };
    for (const Case& c : cases) {
        Bow bow = MakeBow(c.type, c.direction, c.lineType);
        EXPECT_EQ(Drawn(*bow, MakeRect(20, 10, 62, 24)), c.ops)
            << "type " << int(c.type) << " direction " << int(c.direction) << " line " << int(c.lineType);
    }
}

// Kinds that are always single and solid ignore a line type stored in a record; a touch bow with
// a stored line type it does not know draws nothing.
TEST_F(ScoreWindow, BowStoredLineTypesOutsideTheKindsAcceptedDrawAsTheKindSays) {
    struct Case {
        UInt8 type;
        UInt8 storedLineType;
        size_t ops;
    };
    for (const Case c :
         {Case{CBow::PhraseBow, 1, 1}, Case{CBow::TouchBow, 3, 0}, Case{CBow::LeftAddressBow, 9, 0}}) {
        CHandleStream in = Reader("10\0 10\0 14\0 42\0 0\0 0\0 0\0 0\0 1\0 "s + std::to_string(c.type) +
                                  "\0 0\0 "s + std::to_string(c.storedLineType) + "\0 3\0 "s);
        CBow bow(in, 4700);
        EXPECT_EQ(bow.GetLineType(), c.storedLineType);
        EXPECT_EQ(Drawn(bow, MakeRect(20, 10, 62, 24)).size(), c.ops) << int(c.type);
    }
}

// Pixels of a thick bow in an image: the pen hangs inside the frame at the apex, the double
// stroke's second arc lies the pad inside the first, and an address bow's tail runs from the
// half circle (2h wide) to the frame's end.
TEST_F(ScoreWindow, BowPixels) {
    const SInt32 black = 0x000000;
    {
        ImagePort port(60, 30);
        Bow bow = MakeBow(CBow::TouchBow, CBow::UpBow, CBow::DoubleLine);
        bow->SetLineThickness(2);
        bow->SetDoubleLinePad(5);
        Rect r = MakeRect(0, 5, 60, 25);
        bow->DoQDInstructions(r);
        EXPECT_EQ(SInt32(port.At(30, 5)), black);  // the outer apex
        EXPECT_EQ(SInt32(port.At(30, 6)), black);  // two pixels thick
        EXPECT_NE(SInt32(port.At(30, 7)), black);  // the gap
        EXPECT_EQ(SInt32(port.At(30, 10)), black); // the inner apex, 5 below
        EXPECT_NE(SInt32(port.At(30, 4)), black);
        EXPECT_EQ(SInt32(port.At(0, 24)), black); // the ends reach the bottom edge
        EXPECT_EQ(SInt32(port.At(59, 24)), black);
    }
    {
        ImagePort port(70, 20);
        Bow bow = MakeBow(CBow::LeftAddressBow, CBow::UpBow);
        Rect r = MakeRect(0, 0, 70, 10); // a = 20
        bow->DoQDInstructions(r);
        EXPECT_EQ(SInt32(port.At(10, 0)), black); // the half circle's top
        for (const int x : {21, 45, 69}) {
            EXPECT_EQ(SInt32(port.At(x, 9)), black) << x; // the tail along the bottom
        }
        EXPECT_NE(SInt32(port.At(45, 8)), black);
        EXPECT_NE(SInt32(port.At(30, 0)), black);
    }
}

// A double right address bow clears the square where its crossing strokes meet, but never past
// its frame: when the half oval takes the whole width, that square would lie left of it.
TEST_F(ScoreWindow, BowDoubleRightAddressErasesOnlyInsideItsFrame) {
    Bow bow = MakeBow(CBow::RightAddressBow, CBow::UpBow, CBow::DoubleLine);
    const auto ops = Drawn(*bow, MakeRect(20, 10, 30, 24)); // w 10 < 2h: a = w
    ASSERT_FALSE(ops.empty());
    EXPECT_EQ(ops.back(), "A 10,17,38,30 -90,180");
    bow->SetLineThickness(3); // t >= p: nothing to clear
    const auto thick = Drawn(*bow, MakeRect(20, 10, 62, 24));
    EXPECT_EQ(thick.size(), 4u);
}

// An inverted oval from a pad wider than the bow draws nothing instead of strokes outside it.
TEST_F(ScoreWindow, BowDoubleStrokeOfAPadWiderThanTheBowIsLeftOut) {
    Bow bow = MakeBow(CBow::TouchBow, CBow::DownBow, CBow::DoubleLine);
    bow->SetDoubleLinePad(30);
    EXPECT_EQ(Drawn(*bow, MakeRect(0, 0, 40, 14)), (Ops{"A -14,0,14,40 90,180"}));
}

TEST_F(ScoreWindow, BowHandlesOnlyOnABowAtLeastASquareHigh) {
    for (const SInt32 height : {6, 7, 14}) {
        auto* bow = new CBow(PaneAt(20, 20, 21, height, score), ImageOf(21, height), CBow::PhraseBow, 3);
        auto drawn = [&](UInt8 mode) {
            bow->SetResizeMode(mode);
            ImagePort port(21, height);
            bow->DrawSelf();
            return port.CountNonWhite();
        };
        const int plain = drawn(0);
        EXPECT_EQ(drawn(1) > plain, height >= 7) << height;
        delete bow;
    }
}

TEST_F(ScoreWindow, BowCopyKeepsEveryField) {
    Bow bow = MakeBow(CBow::LeftAddressBow, CBow::DownBow, CBow::DoubleDashedLine);
    bow->SetLineThickness(3);
    bow->SetDoubleLinePad(6);
    bow->SetColor(RGBColor{0x1000, 0x2000, 0x3000});
    bow->AttachToStaff(2);
    bow->SetResizeMode(1);
    std::unique_ptr<CSymbol> copy(bow->Copy(false));
    auto* c = dynamic_cast<CBow*>(copy.get());
    ASSERT_NE(c, nullptr);
    EXPECT_NE(c->GetPaneID(), bow->GetPaneID());
    EXPECT_EQ(c->GetType(), CBow::LeftAddressBow);
    EXPECT_EQ(c->GetDirection(), CBow::DownBow);
    EXPECT_EQ(c->GetLineType(), CBow::DoubleDashedLine);
    EXPECT_EQ(c->GetDoubleLinePad(), 6);
    EXPECT_EQ(c->GetLineThickness(), 3);
    EXPECT_EQ(c->GetColor(), (RGBColor{0x1000, 0x2000, 0x3000}));
    EXPECT_EQ(c->GetStaffNumber(), 2);
    EXPECT_EQ(c->IsResizeable(), 0);
    EXPECT_EQ(PortFrame(*c), PortFrame(*bow));
}

TEST_F(ScoreWindow, BowRecordRoundTrips) {
    auto* bow =
        new CBow(PaneAt(30, 40, 35, 14, score), ImageOf(35, 14), CBow::RightAddressBow, CBow::DownBow);
    bow->SetLineType(CBow::DoubleDashedLine);
    bow->SetDoubleLinePad(5);
    bow->SetLineThickness(2);
    bow->SetColor(RGBColor{0x1111, 0x2222, 0x3333});
    bow->AttachToStaff(4);
    // Code, position, height, width, colour, staff, thickness, kind, direction, line, pad.
    const std::unique_ptr<CBow> back = ExpectRecordRoundTrip<CBow>(
        *bow, score, "#Bow\r\0"s,
        "23\0 30\0 40\0 14\0 35\0 4369\0 8738\0 13107\0 4\0 2\0 5\0 1\0 4\0 5\0 ;\r\0"s, 4000);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetType(), CBow::RightAddressBow);
    EXPECT_EQ(back->GetDirection(), CBow::DownBow);
    EXPECT_EQ(back->GetLineType(), CBow::DoubleDashedLine);
    EXPECT_EQ(back->GetDoubleLinePad(), 5);
    EXPECT_EQ(back->GetLineThickness(), 2);
    EXPECT_EQ(back->GetColor(), (RGBColor{0x1111, 0x2222, 0x3333}));
    EXPECT_EQ(back->GetStaffNumber(), 4);
    EXPECT_EQ(back->GetUserCon(), static_cast<SInt32>(FourCC("Bowe")));
}

// Kind, direction and line type keep any byte (an unknown one draws what its tables say, at most
// nothing); a pad outside the kept range is held at its nearest end and noted.
TEST_F(ScoreWindow, BowRecordFieldsAreBounded) {
    struct Case {
        std::string type, direction, lineType, pad;
        UInt8 eType, eDirection, eLineType, ePad;
        size_t notes;
    };
    const Case cases[] = {
        {"9", "7", "3", "3", 9, 7, 3, 3, 0},
        {"6", "2", "0", "0", 6, 2, 0, 1, 1},
        {"3", "1", "1", "255", 3, 1, 1, CBow::kMaxDoubleLinePad, 1},
        {"3", "1", "1", "32", 3, 1, 1, 32, 0},
    };
    for (const Case& c : cases) {
        StScoreReadLog log;
        CHandleStream in = Reader("0\0 0\0 14\0 42\0 0\0 0\0 0\0 0\0 1\0 "s + c.type + "\0 "s + c.direction +
                                  "\0 "s + c.lineType + "\0 "s + c.pad + "\0 ;\r\0"s);
        CBow bow(in, 4700);
        EXPECT_EQ(bow.GetType(), c.eType);
        EXPECT_EQ(bow.GetDirection(), c.eDirection);
        EXPECT_EQ(bow.GetLineType(), c.eLineType);
        EXPECT_EQ(bow.GetDoubleLinePad(), c.ePad) << c.pad;
        EXPECT_EQ(log.Notes().size(), c.notes) << c.pad;
    }
}
