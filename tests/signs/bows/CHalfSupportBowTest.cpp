/*
 * Exercises a bow of two strokes: a slant from one side of the frame to an inner point on the top
 * or bottom edge, and a level line along that edge. The inner point is derived from the frame when
 * the bow is built, after which drags, flips, scaling and records carry it along as a point local
 * to the frame. Drawing uses its horizontal offset, and the direction decides which edge it
 * belongs to. A double bow repeats both strokes further in.
 */
#include "CHalfSupportBow.h"

#include "BeepCounter.h"
#include "DragWindow.h"
#include "DrawnOps.h"
#include "RecordRoundTrip.h"
#include "SignRegistry.h"
#include "StreamBytes.h"
#include "SymbolRecord.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace std::string_literals;

namespace {

using H = CHalfSupportBow;

// Adds a builder to the drag fixture; the pane and the image it makes have the same size.
class HalfSupportWindow : public DragWindow {
protected:
    // A bow on the score at port (left, top), w x h, its point derived from the frame.
    std::unique_ptr<H> Bow(SInt32 left, SInt32 top, SInt32 w, SInt32 h, UInt8 direction) {
        return std::make_unique<H>(PaneAt(left, top, w, h, score), ImageOf(w, h), direction);
    }
};

} // namespace

TEST_F(HalfSupportWindow, HalfSupportBowPointFromTheFrame) {
    struct Case {
        UInt8 direction;
        SInt32 w, h;
        Point inside;
    };
    // The point lies about a tenth of the width in from the slanted end: 35 gives 4 and 70 gives
    // 7. Right-hand bows count from the other side, 35 - 4 = 31, and lower ones use the last row,
    // 14 - 1 = 13. A direction outside the four halves gets no point, only -1, -1.
    const Case cases[] = {
        {H::UpLeftHalf, 35, 14, At(4, 0)},       {H::UpLeftHalf, 70, 7, At(7, 0)},
        {H::DownRightHalf, 35, 14, At(31, 13)},  {H::DownRightHalf, 70, 7, At(63, 6)},
        {H::UpRightHalf, 35, 14, At(31, 0)},     {H::DownLeftHalf, 35, 14, At(4, 13)},
        {CBow::RightBow, 35, 14, Point{-1, -1}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Bow(0, 0, c.w, c.h, c.direction)->GetInside(), c.inside)
            << int(c.direction) << ' ' << c.w << 'x' << c.h;
    }
    std::unique_ptr<H> made(H::MakeHalfSupportBow(H::UpLeftHalf));
    EXPECT_EQ(made->GetUserCon(), static_cast<SInt32>(FourCC("HSBw")));
    EXPECT_EQ(PortFrame(*made), MakeRect(0, 0, 7, 7));
    // Whatever is not 0 counts as a double line and is stored as 1. The 0 comes last to show that
    // the bow can go back to single.
    for (const auto& [set, expected] : {std::pair{1, 1}, {4, 1}, {2, 1}, {0, 0}}) {
        made->SetLineType(static_cast<UInt8>(set));
        EXPECT_EQ(made->GetLineType(), expected) << set;
    }
}

// The strokes of every direction in (top 10, left 20, bottom 24, right 55), pad 3.
TEST_F(HalfSupportWindow, HalfSupportBowStrokes) {
    struct Case {
        UInt8 direction, lineType;
        Ops ops;
    };
    // The frame starts at h 20, so an offset of 4 puts the corner at 24. The second level line
    // lies 3 below an upper one, 10 to 13, or 3 above a lower one, 23 to 20. On left-hand bows its
    // corner also moves from 24 to 27, on right-hand ones it stays at 51. A direction that is not
    // a half draws nothing.
    const Case cases[] = {
        {H::UpLeftHalf, 0, {"L 20,24 24,10", "L 24,10 55,10"}},
        {H::UpLeftHalf, 1, {"L 20,24 24,10", "L 24,10 55,10", "L 24,24 27,13", "L 27,13 55,13"}},
        {H::UpRightHalf, 1, {"L 20,10 51,10", "L 51,10 55,24", "L 20,13 51,13", "L 51,13 52,24"}},
        {H::DownLeftHalf, 1, {"L 20,10 24,23", "L 24,23 55,23", "L 24,10 27,20", "L 27,20 55,20"}},
        {H::DownRightHalf, 1, {"L 20,23 51,23", "L 51,23 55,10", "L 20,20 51,20", "L 51,20 52,10"}},
        {CBow::RightBow, 1, {}},
    };
    for (const Case& c : cases) {
        std::unique_ptr<H> bow = Bow(0, 0, 35, 14, c.direction);
        bow->SetLineType(c.lineType);
        EXPECT_EQ(Drawn(*bow, MakeRect(20, 10, 55, 24)), c.ops) << int(c.direction);
    }
    // Only the point's offset along the edge counts.
    std::unique_ptr<H> bow = Bow(0, 0, 35, 14, H::UpLeftHalf);
    // The v of 9 is ignored: the strokes still meet on the top edge, at row 10.
    bow->SetInside(At(4, 9));
    EXPECT_EQ(Drawn(*bow, MakeRect(20, 10, 55, 24)), (Ops{"L 20,24 24,10", "L 24,10 55,10"}));
}

// The inner point's handle is centred on it at its edge, after the four of the frame.
TEST_F(HalfSupportWindow, HalfSupportBowHandles) {
    std::unique_ptr<H> bow = Bow(0, 0, 35, 14, H::DownLeftHalf);
    RecordingPort port;
    bow->DrawResizeHandles();
    // The inner point is at (4, 13), so its square covers columns 2 to 6 and ends flush with the
    // frame's bottom at 14.
    EXPECT_EQ(Describe(port.Ops()), (Ops{"R 0,16,3,18", "R 11,16,14,18", "R 6,0,8,3", "R 6,32,8,35",
                                         "E 10,2,14,6", "F 10,2,14,6"}));
    Point grab{0, 0};
    // This click lies near the bottom edge too, so the inner point has to be tried before the
    // frame's handles.
    EXPECT_EQ(bow->IsClickInResizeHandle(At(6, 12), MakeRect(0, 0, 35, 14), grab), H::kInsideHandle);
    EXPECT_EQ(bow->IsClickInResizeHandle(At(20, 12), MakeRect(0, 0, 35, 14), grab),
              CStretchSymbol::kBottomHandle);
    // The grab is the distance from the click to the edge it holds, here 14 - 12 = 2.
    EXPECT_EQ(grab, At(0, 2));
    std::unique_ptr<H> up = Bow(0, 0, 35, 14, H::UpLeftHalf);
    EXPECT_EQ(up->IsClickInResizeHandle(At(6, 2), MakeRect(0, 0, 35, 14), grab), H::kInsideHandle);
}

// The inner point slides along its edge, no farther than the frame; the frame's own handles
// resize it as every stretch sign's do, the point keeping its offset.
TEST_F(HalfSupportWindow, HalfSupportBowResizeDrags) {
    struct Case {
        const char* name;
        Point press;
        std::vector<Point> moves;
        Rect frame;
        Point inside;
    };
    // The inner point may reach the full width of 35, one past the last column, and 0 on the other
    // side. Going to 150 and then back to 80 shows that a stop does not end the drag. The right
    // side was pressed 5 short of its edge and keeps that distance, so the mouse at 137 puts it at
    // 142.
    const Case cases[] = {
        {"point along", At(104, 100), {At(110, 103)}, MakeRect(100, 100, 135, 114), At(10, 0)},
        {"point stops at the right", At(104, 100), {At(150, 100)}, MakeRect(100, 100, 135, 114), At(35, 0)},
        {"point stops at the left",
         At(104, 100),
         {At(150, 100), At(80, 100)},
         MakeRect(100, 100, 135, 114),
         At(0, 0)},
        {"right side", At(130, 107), {At(137, 107)}, MakeRect(100, 100, 142, 114), At(4, 0)},
    };
    for (const Case& c : cases) {
        std::unique_ptr<H> bow = Bow(100, 100, 35, 14, H::UpLeftHalf);
        bow->SetResizeMode(1);
        Drag(c.press, 0, c.moves, [&](const SMouseDownEvent& e) { bow->ResizeSelf(e); });
        EXPECT_EQ(PortFrame(*bow), c.frame) << c.name;
        EXPECT_EQ(bow->GetInside(), c.inside) << c.name;
    }
}

TEST_F(HalfSupportWindow, HalfSupportBowFlipsAndScales) {
    // The counter is created before the first flip, because none of the four may beep.
    BeepCounter beeps;
    std::unique_ptr<H> bow = Bow(0, 0, 35, 14, H::UpLeftHalf);
    bow->FlipHorizontal(1);
    EXPECT_EQ(bow->GetDirection(), H::UpRightHalf);
    // The offset is mirrored within the width: 35 - 4 = 31.
    EXPECT_EQ(bow->GetInside(), At(31, 0));
    bow->FlipVertical(1);
    EXPECT_EQ(bow->GetDirection(), H::DownRightHalf);
    // A vertical flip changes the direction alone. The point's v stays 0 where a newly built lower
    // bow has 13, which does not show, since drawing takes the edge from the direction.
    EXPECT_EQ(bow->GetInside(), At(31, 0));
    bow->FlipVertical(1);
    bow->FlipHorizontal(1);
    EXPECT_EQ(bow->GetDirection(), H::UpLeftHalf);
    EXPECT_EQ(bow->GetInside(), At(4, 0));
    EXPECT_EQ(beeps.Count(), 0);
    bow->Enlarge(2.0f);
    EXPECT_EQ(bow->GetInside(), At(8, 0));
    EXPECT_EQ(PortFrame(*bow), MakeRect(0, 0, 70, 28));
}

TEST_F(HalfSupportWindow, HalfSupportBowRecordRoundTrips) {
    // A right-hand lower bow is used because both parts of its point, 31 and 13, are then distinct
    // from 0 and from each other.
    std::unique_ptr<H> bow = Bow(30, 40, 35, 14, H::DownRightHalf);
    bow->SetLineType(CBow::DoubleLine);
    // The point comes last in the record, v before h, as 13 31; the direction is stored as 7.
    const std::unique_ptr<CHalfSupportBow> back = ExpectRecordRoundTrip<CHalfSupportBow>(
        *bow, score, "#HalfSupportBow\r\0"s,
        "34\0 30\0 40\0 14\0 35\0 0\0 0\0 0\0 0\0 1\0 0\0 7\0 1\0 3\0 13\0 31\0 ;\r\0"s, 4000);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetInside(), At(31, 13));
    EXPECT_EQ(back->GetDirection(), H::DownRightHalf);
    EXPECT_EQ(back->GetUserCon(), static_cast<SInt32>(FourCC("HSBw")));
}

TEST_F(HalfSupportWindow, HalfSupportBowRecordFieldsAreBounded) {
    // A direction is held at the nearest of 4 to 7: 2 becomes 4 and 9 becomes 7, with one note for
    // each correction, while 6 passes without a note.
    for (const auto& [direction, expected, notes] : {std::tuple{"2", 4, 1u}, {"6", 6, 0u}, {"9", 7, 1u}}) {
        StScoreReadLog log;
        // The text starts at the position, without the type code that opens a full record.
        CHandleStream in =
            Reader("0\0 0\0 14\0 35\0 0\0 0\0 0\0 0\0 1\0 0\0 "s + direction + "\0 0\0 3\0 13\0 31\0 ;\r\0"s);
        H bow(in, 4700);
        EXPECT_EQ(bow.GetDirection(), expected) << direction;
        EXPECT_EQ(log.Notes().size(), notes) << direction;
    }
}
