// Hand and foot signs: frame sizes by mask and magnification, zones and surface ticks, the drawn
// figure and its knuckles, flips, enlarging and the record.

#include "CHandFoot.h"

#include "BeepCounter.h"
#include "BodySignRecords.h"
#include "CHandleStream.h"
#include "CScore.h"
#include "ImagePort.h"
#include "PaneInfos.h"
#include "SignRegistry.h"
#include "SymbolRecord.h"
#include "globals.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Signs take their size and pen from the global gMagFactor, so it is set to 1 before and after
// every test. Without this, a case that ends at magnification 3 would change the frame sizes
// expected by whichever test runs next.
class HandFoot : public ::testing::Test {
protected:
    HandFoot() { gMagFactor = 1.0f; }
    ~HandFoot() override { gMagFactor = 1.0f; }

    static std::unique_ptr<CHandFoot> Make(UInt8 type, SInt32 knuckles) {
        return std::unique_ptr<CHandFoot>(CHandFoot::MakeHandFoot(type, knuckles));
    }
    static SDimension32 Size(const LPane& pane) {
        SDimension32 size;
        pane.GetFrameSize(size);
        return size;
    }
    // The sign drawn into rect of an image of the given size: '#' ink, '.' paper.
    static std::string Drawn(CHandFoot& sign, Rect rect, int width, int height) {
        // The port is not passed to the sign, so it has to exist before the drawing call, and its
        // art is read while it is still alive.
        ImagePort port(width, height);
        sign.DoQDInstructions(rect);
        return port.Art();
    }
    // Draws at the origin into an image exactly as large as the frame. Rect takes top, left,
    // bottom, right, so height comes before width there, while the image takes width first.
    static std::string Drawn(CHandFoot& sign) {
        const SDimension32 size = Size(sign);
        return Drawn(sign, Rect{0, 0, SInt32(size.height), SInt32(size.width)}, int(size.width),
                     int(size.height));
    }
    // Each row of the art is followed by one separator character, hence the stride of width + 1.
    // In an image 8 wide, column 7 of row 4 is character 4 * 9 + 7 = 43. Nothing checks the range:
    // h must stay below width, or the lookup hits a separator or the next row.
    static bool Ink(const std::string& art, int width, int h, int v) {
        return art[size_t(v * (width + 1) + h)] == '#';
    }

    std::string Record(CSymbol& sign) { return bodysigns::RecordOf(sign, score.get()); }
    static std::unique_ptr<CHandFoot> ReadBack(const std::string& record) {
        return bodysigns::ReadRecord<CHandFoot>(record, CHandFoot::kRecordType);
    }
    // Built anew for each test, because the test framework makes a fresh fixture object every
    // time. Member initialisers run before the constructor body, so it is built with the
    // magnification that the previous test's destructor restored.
    std::unique_ptr<CScore> score =
        std::make_unique<CScore>(nullptr, PaneAt(0, 0, 300, 300), ImageOf(300, 300));
};

} // namespace

// The magnification scales the table's size once, and the pen with it.
TEST_F(HandFoot, NewSignsAreSizedByTypeMaskAndMagnification) {
    // A hand gets the narrow 5 by 19 frame when its mask is not empty and every non-zero hex digit
    // is 8: 0x00080 is narrow, but 0x88889 and the empty mask give 8 by 26. The foot row 0x80001
    // is narrow even though it also holds a 1.
    struct {
        UInt8 type;
        SInt32 knuckles;
        float mag;
        SInt32 width;
        SInt32 height;
        // Fractions are cut off, not rounded. At magnification 1.5 a foot of 11 by 19 becomes 16
        // by 28 (from 16.5 and 28.5), and the pen stays 1.
        SInt32 pen;
    } const cases[] = {
        {CHandFoot::RightHandType, 0x88888, 1.0f, 5, 19, 1},
        {CHandFoot::RightHandType, 0x88889, 1.0f, 8, 26, 1},
        {CHandFoot::LeftHandType, 0x00000, 1.0f, 8, 26, 1},
        {CHandFoot::LeftHandType, 0x00080, 1.0f, 5, 19, 1},
        {CHandFoot::LeftFootType, 0x00001, 1.0f, 11, 19, 1},
        {CHandFoot::LeftFootType, 0x00008, 1.0f, 5, 19, 1},
        {CHandFoot::RightFootType, 0x80001, 1.0f, 5, 19, 1},
        {CHandFoot::RightFootType, 0x00000, 1.0f, 11, 19, 1},
        {CHandFoot::LeftHandType, 0x00001, 2.0f, 16, 52, 2},
        {CHandFoot::RightFootType, 0x00010, 1.5f, 16, 28, 1},
        {CHandFoot::LeftHandType, 0x00008, 3.0f, 15, 57, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.type) << " " << std::hex << c.knuckles << " " << c.mag);
        // This must come before Make, since the size is settled when the sign is built.
        gMagFactor = c.mag;
        const auto sign = Make(c.type, c.knuckles);
        EXPECT_EQ(Size(*sign).width, c.width);
        EXPECT_EQ(Size(*sign).height, c.height);
        EXPECT_EQ(sign->GetLineThickness(), c.pen);
        EXPECT_EQ(sign->GetType(), c.type);
        EXPECT_EQ(sign->GetKnuckles(), c.knuckles);
        EXPECT_EQ(sign->GetTick(), CHandFoot::NoTick);
        EXPECT_EQ(sign->GetUserCon(), SInt32(CHandFoot::kUserCon));
    }
}

TEST_F(HandFoot, SurfaceTicksWidenTheFrameAndKeepTheFigure) {
    // The three zones add up to the widened frame: 4 + 4 + 8 = 16 for a left hand, 3 + 4 + 8 = 15
    // for a right one. Left signs grow by 8 and right signs by 7. On the right foot the figure's
    // zone is 10, one less than its plain width of 11.
    struct {
        UInt8 type;
        SInt32 knuckles;
        UInt8 tick;
        SInt32 width;
        SInt16 d1, d2, d3;
    } const cases[] = {
        {CHandFoot::LeftHandType, 0x1, CHandFoot::PadTick, 16, 4, 4, 8},
        {CHandFoot::RightHandType, 0x1, CHandFoot::ThumbTick, 15, 3, 4, 8},
        {CHandFoot::LeftFootType, 0x1, CHandFoot::NailTick, 19, 4, 4, 11},
        {CHandFoot::RightFootType, 0x1, CHandFoot::LittleFingerTick, 18, 4, 4, 10},
        {CHandFoot::RightHandType, 0x8, CHandFoot::PadTick, 12, 3, 4, 5},
        {CHandFoot::LeftHandType, 0x8, CHandFoot::PadTick, 13, 4, 4, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.type) << " tick " << int(c.tick));
        const auto sign = Make(c.type, c.knuckles);
        const SDimension32 plain = Size(*sign);
        // No division can be -1, so an output that CalcDivisions failed to write would show up in
        // the checks below.
        SInt16 d1 = -1, d2 = -1, d3 = -1;
        sign->CalcDivisions(d1, d2, d3);
        EXPECT_EQ(d1, 0);
        EXPECT_EQ(d2, 0);
        // Without a tick the two side zones are empty and the figure has the whole frame.
        EXPECT_EQ(d3, plain.width);

        sign->AddSurface(c.tick);
        EXPECT_EQ(Size(*sign).width, c.width);
        EXPECT_EQ(Size(*sign).height, plain.height);
        sign->CalcDivisions(d1, d2, d3);
        EXPECT_EQ(d1, c.d1);
        EXPECT_EQ(d2, c.d2);
        EXPECT_EQ(d3, c.d3);

        // Another tick keeps the size; none narrows back.
        sign->AddSurface(c.tick == CHandFoot::PadTick ? CHandFoot::NailTick : CHandFoot::PadTick);
        EXPECT_EQ(Size(*sign).width, c.width);
        // Only removing the tick gives the extra width back, and it must return exactly to the
        // plain width, or repeated changes would make the sign creep.
        sign->AddSurface(CHandFoot::NoTick);
        EXPECT_EQ(Size(*sign).width, plain.width);
        EXPECT_EQ(sign->GetTick(), CHandFoot::NoTick);
    }
}

// A left hand 8 wide and 26 high: the five strokes end on the edge line at L + 7 at T, T + 4, ...
// T + 16 and run down to the left edge.
TEST_F(HandFoot, AHandsStrokesMeetTheEdgeLine) {
    // The empty mask gives the full 8 by 26 frame and no knuckle dots, so all the ink found
    // belongs to the strokes and the edge line.
    const auto sign = Make(CHandFoot::LeftHandType, 0);
    const std::string art = Drawn(*sign);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(Ink(art, 8, 7, 4 * i)) << art;
        // Each stroke drops seven rows over seven columns. The last one, i = 4, goes from column
        // 7, row 16 to column 0, row 23.
        EXPECT_TRUE(Ink(art, 8, 0, 8 + 4 * i - 1)) << art;
    }
    // The edge line runs from the top down to Y0 = B' - d3 = 17, and no further.
    EXPECT_TRUE(Ink(art, 8, 7, 17)) << art;
    // Row 25 is the bottom row of the frame; an edge line drawn to the full height would leave ink
    // here.
    EXPECT_FALSE(Ink(art, 8, 7, 25)) << art;
    EXPECT_FALSE(Ink(art, 8, 6, 25)) << art;
}

// Each knuckle's dot adds ink only in its own square: a hand's joints step (q, q) along the
// finger, a foot's (q, 0) along the toe, each finger s below the last; the right side mirrors.
TEST_F(HandFoot, KnuckleDotsStandInTheirSquares) {
    // On the left hand q is 2 and s is 4. The little finger is four fingers down and its last
    // knuckle two joints along, so its top is 4 * 4 + 2 * 2 = 20 and its left is 6 - 2 * 2 = 2. On
    // the right hand the ring tip has top 3 * 4 + 3 * 2 = 18 and left 0 + 3 * 2 = 6, counted from
    // the other side.
    struct {
        UInt8 type;
        SInt32 bit;
        Rect dot; // top, left, bottom, right
    } const cases[] = {
        {CHandFoot::LeftHandType, CHandFoot::thumbBaseKnuckle, {0, 6, 2, 8}},
        {CHandFoot::LeftHandType, CHandFoot::thumbTip, {6, 0, 8, 2}},
        {CHandFoot::LeftHandType, CHandFoot::indexMiddleKnuckle, {6, 4, 8, 6}},
        {CHandFoot::LeftHandType, CHandFoot::littleLastKnuckle, {20, 2, 22, 4}},
        {CHandFoot::RightHandType, CHandFoot::thumbBaseKnuckle, {0, 0, 2, 2}},
        {CHandFoot::RightHandType, CHandFoot::ringTip, {18, 6, 20, 8}},
        // A foot 11 x 19: d3 = 11, q = 3, s = 3, dots from T + s - 1 = 2.
        {CHandFoot::LeftFootType, CHandFoot::thumbBaseKnuckle, {2, 9, 4, 11}},
        {CHandFoot::LeftFootType, CHandFoot::middleLastKnuckle, {8, 3, 10, 5}},
        {CHandFoot::RightFootType, CHandFoot::littleTip, {14, 9, 16, 11}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.type) << " " << std::hex << c.bit);
        // Both in the full frame, which a knuckle other than a tip asks for.
        const SInt32 base = CHandFoot::indexBaseKnuckle;
        const auto without = Make(c.type, base);
        const auto with = Make(c.type, base);
        // The base knuckle stays in the mask, so the two drawings differ by the tested knuckle
        // alone and can be compared pixel by pixel at one width.
        with->SetKnuckles(base | c.bit);
        const int width = int(Size(*with).width);
        const std::string a = Drawn(*without);
        const std::string b = Drawn(*with);
        int added = 0;
        for (int v = 0; v < int(Size(*with).height); ++v) {
            for (int h = 0; h < width; ++h) {
                // Dot pixels that fall on a stroke already inked in the first drawing are not
                // counted, because they say nothing about the dot's place.
                if (Ink(b, width, h, v) && !Ink(a, width, h, v)) {
                    ++added;
                    EXPECT_TRUE(h >= c.dot.left && h < c.dot.right && v >= c.dot.top && v < c.dot.bottom)
                        << h << "," << v << "\n"
                        << b;
                }
            }
        }
        // The loop only judges added pixels, so it would also pass if no dot were drawn at all;
        // this count rules that out.
        EXPECT_GT(added, 0) << b;
    }
}

// With a tick the outer zone holds the thumb-side line or the little-finger dot, the middle zone
// the pad dot or the nail outline.
TEST_F(HandFoot, SurfaceTicksAreDrawnInTheirZones) {
    struct {
        UInt8 tick;
        bool outer;
        bool middle;
    } const cases[] = {
        {CHandFoot::ThumbTick, true, false},
        {CHandFoot::LittleFingerTick, true, false},
        {CHandFoot::PadTick, false, true},
        {CHandFoot::NailTick, false, true},
    };
    for (const bool left : {true, false}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << (left ? "left " : "right ") << int(c.tick));
            const auto sign = Make(left ? CHandFoot::LeftHandType : CHandFoot::RightHandType, 0);
            sign->AddSurface(c.tick);
            const int width = int(Size(*sign).width);
            const std::string art = Drawn(*sign);
            SInt16 d1 = 0, d2 = 0, d3 = 0;
            sign->CalcDivisions(d1, d2, d3);
            // Columns strictly inside each zone, clear of the separator and the edge line.
            const int r1 = width - 1;
            // From left to right a left hand has figure, middle, outer, and a right hand has
            // outer, middle, figure. A left hand 16 wide with zones 4, 4, 8 is searched in columns
            // 13 to 14 for the outer zone and column 9 for the middle. A right hand 15 wide with
            // zones 3, 4, 8 is searched in columns 0 to 1 and 4 to 5.
            const int outerFrom = left ? r1 - d1 + 2 : 0;
            const int outerTo = left ? r1 : d1 - 1;
            const int middleFrom = left ? d3 + 1 : d1 + 1;
            const int middleTo = left ? r1 - d1 - 1 : d1 + d2 - 1;
            // Looks for ink over the full height in columns from up to, but not including, to.
            auto any = [&](int from, int to) {
                for (int v = 0; v < int(Size(*sign).height); ++v) {
                    for (int h = from; h < to; ++h) {
                        if (Ink(art, width, h, v)) {
                            return true;
                        }
                    }
                }
                return false;
            };
            EXPECT_EQ(any(outerFrom, outerTo), c.outer) << art;
            EXPECT_EQ(any(middleFrom, middleTo), c.middle) << art;
        }
    }
}

// Drawn into a rectangle elsewhere (a picture of the score), the sign is the same, moved.
TEST_F(HandFoot, DrawingFollowsTheRectangle) {
    // A mixed mask together with a pad tick puts strokes, dots and a surface mark into the
    // comparison, so each has to follow the rectangle's corner.
    const auto sign = Make(CHandFoot::RightFootType, 0x12345);
    sign->AddSurface(CHandFoot::PadTick);
    const SDimension32 size = Size(*sign);
    const std::string atOrigin = Drawn(*sign);
    // The image grows by just the offset, 9 columns and 5 rows, so the moved sign ends flush with
    // its right and bottom edges.
    const int w = int(size.width) + 9, h = int(size.height) + 5;
    const std::string moved = Drawn(*sign, Rect{5, 9, SInt32(5 + size.height), SInt32(9 + size.width)}, w, h);
    for (int v = 0; v < int(size.height); ++v) {
        for (int x = 0; x < int(size.width); ++x) {
            ASSERT_EQ(Ink(moved, w, x + 9, v + 5), Ink(atOrigin, int(size.width), x, v)) << x << "," << v;
        }
    }
}

TEST_F(HandFoot, FlipsSwapSidesOrBeep) {
    const std::pair<UInt8, UInt8> cases[] = {{CHandFoot::LeftHandType, CHandFoot::RightHandType},
                                             {CHandFoot::RightHandType, CHandFoot::LeftHandType},
                                             {CHandFoot::LeftFootType, CHandFoot::RightFootType},
                                             {CHandFoot::RightFootType, CHandFoot::LeftFootType}};
    for (const auto& [from, to] : cases) {
        SCOPED_TRACE(int(from));
        const auto sign = Make(from, 0x30303);
        sign->AddSurface(CHandFoot::ThumbTick);
        const SDimension32 size = Size(*sign);
        // One counter covers both flips: the total of 1 after the vertical flip means that the
        // horizontal one was silent.
        BeepCounter beeps;
        sign->FlipHorizontal(1);
        EXPECT_EQ(sign->GetType(), to);
        EXPECT_EQ(sign->GetKnuckles(), 0x30303);
        EXPECT_EQ(sign->GetTick(), CHandFoot::ThumbTick);
        // A flip does not recompute the frame. A ticked left hand is 16 wide and keeps that as a
        // right hand, although a right hand given its tick afresh would be 15.
        EXPECT_EQ(Size(*sign).width, size.width);
        sign->FlipVertical(1);
        EXPECT_EQ(sign->GetType(), to);
        EXPECT_EQ(beeps.Count(), 1);
    }
    const auto odd = Make(CHandFoot::LeftHandType, 0);
    // The setter accepts a value that is none of the four types. Such a sign has no opposite side,
    // so the horizontal flip beeps and leaves it alone, and drawing it puts down no ink.
    odd->SetType(7);
    BeepCounter beeps;
    odd->FlipHorizontal(1);
    EXPECT_EQ(odd->GetType(), 7);
    EXPECT_EQ(beeps.Count(), 1);
    EXPECT_EQ(Drawn(*odd).find('#'), std::string::npos);
}

TEST_F(HandFoot, EnlargingScalesPenAndFrame) {
    const auto sign = Make(CHandFoot::LeftHandType, 0x1);
    sign->Enlarge(2.0f);
    EXPECT_EQ(sign->GetLineThickness(), 2);
    EXPECT_EQ(Size(*sign).width, 16);
    EXPECT_EQ(Size(*sign).height, 52);
    // The factor applies to the present size, not to the size at creation: 16 by 52 halves to 8 by
    // 26, and the next halving gives 4 by 13.
    sign->Enlarge(0.5f);
    EXPECT_EQ(sign->GetLineThickness(), 1);
    EXPECT_EQ(Size(*sign).width, 8);
    EXPECT_EQ(Size(*sign).height, 26);
    // A pen cannot go below one pixel.
    sign->Enlarge(0.5f);
    EXPECT_EQ(sign->GetLineThickness(), 1);
    // The frame goes on shrinking after the pen has reached its minimum.
    EXPECT_EQ(Size(*sign).width, 4);
    EXPECT_EQ(Size(*sign).height, 13);
}

TEST_F(HandFoot, RecordsReadBack) {
    for (const UInt8 type : {CHandFoot::LeftHandType, CHandFoot::RightHandType, CHandFoot::LeftFootType,
                             CHandFoot::RightFootType}) {
        // Every knuckle on its own, and some together.
        std::vector<SInt32> masks{0x00000, 0x88888, 0xFFFFF, 0x12345};
        // Twenty bits, four joints for each of five fingers, which together make 0xFFFFF.
        for (int bit = 0; bit < 20; ++bit) {
            masks.push_back(SInt32(1) << bit);
        }
        for (const SInt32 knuckles : masks) {
            SCOPED_TRACE(testing::Message() << int(type) << " " << std::hex << knuckles);
            const auto sign = Make(type, knuckles);
            // The tick widens the frame, so the width read back must be the widened one and not
            // the size a new sign would get from its mask.
            sign->AddSurface(CHandFoot::LittleFingerTick);
            sign->SetColor(RGBColor{0x1234, 0, 0xFFFF});
            const std::string record = Record(*sign);
            const auto back = ReadBack(record);
            ASSERT_NE(back, nullptr);
            EXPECT_EQ(back->GetType(), type);
            EXPECT_EQ(back->GetKnuckles(), knuckles);
            EXPECT_EQ(back->GetTick(), CHandFoot::LittleFingerTick);
            EXPECT_EQ(back->GetUserCon(), SInt32(CHandFoot::kUserCon));
            EXPECT_EQ(Size(*back).width, Size(*sign).width);
            // Writing the copy out again must give the same bytes, which also covers whatever the
            // record holds beyond the fields compared above.
            EXPECT_EQ(Record(*back), record);
            EXPECT_EQ(Drawn(*back), Drawn(*sign));
        }
    }
}

TEST_F(HandFoot, DamagedTypesAndKnucklesAreBounded) {
    // A type outside 1 to 4 goes to the nearest end, so 9 reads as 4 and 0 as 1. A knuckle mask
    // keeps its low twenty bits: -1 reads as 0xFFFFF, and 0x100001 loses bit 20 and reads as 0x1.
    struct {
        SInt32 knucklesWritten;
        UInt8 typeWritten;
        SInt32 knuckles;
        UInt8 type;
    } const cases[] = {{0x1, 9, 0x1, 4}, {0x1, 0, 0x1, 1}, {-1, 2, 0xFFFFF, 2}, {0x100001, 3, 0x1, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.knucklesWritten << " " << int(c.typeWritten));
        const auto sign = Make(CHandFoot::RightFootType, 0x1);
        // The setters store what they are given, which is how a damaged record can be written
        // here; the bounds are applied on reading.
        sign->SetKnuckles(c.knucklesWritten);
        sign->SetType(c.typeWritten);
        const std::string damaged = Record(*sign);
        // The log has to be in place before the read whose notes it collects.
        StScoreReadLog log;
        const auto back = ReadBack(damaged);
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->GetKnuckles(), c.knuckles);
        EXPECT_EQ(back->GetType(), c.type);
        // Each row damages one field only, so one note is expected, not one per field.
        EXPECT_EQ(log.Notes().size(), 1u);
    }
}
