#include "CSupportBow.h"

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

// The four points, each as At(h, v).
struct Points {
    Point left, right, insideLeft, insideRight;
    friend bool operator==(const Points&, const Points&) = default;
};

std::ostream& operator<<(std::ostream& o, const Points& p) {
    for (const Point& q : {p.left, p.right, p.insideLeft, p.insideRight}) {
        o << '(' << q.h << ',' << q.v << ')';
    }
    return o;
}

Points PointsOf(const CSupportBow& bow) {
    return Points{bow.GetLeft(), bow.GetRight(), bow.GetInsideLeft(), bow.GetInsideRight()};
}

class SupportWindow : public DragWindow {
protected:
    // A bow on the score at port (left, top), w x h, its points derived from the frame.
    std::unique_ptr<CSupportBow> Bow(SInt32 left, SInt32 top, SInt32 w, SInt32 h, UInt8 direction) {
        return std::make_unique<CSupportBow>(PaneAt(left, top, w, h, score), ImageOf(w, h), direction);
    }
};

} // namespace

TEST_F(SupportWindow, SupportBowMadeOneSquare) {
    gMagFactor = 2.0f;
    gSqSize = 14;
    std::unique_ptr<CSupportBow> bow(CSupportBow::MakeSupportBow(CBow::DownBow));
    EXPECT_EQ(PortFrame(*bow), MakeRect(0, 0, 14, 14));
    EXPECT_EQ(bow->GetUserCon(), static_cast<SInt32>(FourCC("SBow")));
    EXPECT_EQ(bow->GetDirection(), CBow::DownBow);
    EXPECT_EQ(bow->GetLineType(), CBow::SolidLine);
    EXPECT_EQ(bow->GetDoubleLinePad(), 3);
    EXPECT_EQ(bow->GetLineThickness(), 2); // as every bow at the magnification
    EXPECT_EQ(bow->IsResizeable(), 0);
}

// The inner points stand one frame height in from the sides, or an eighth of the width in
// when the frame is no more than four times as wide as high.
TEST_F(SupportWindow, SupportBowPointsFromTheFrame) {
    struct Case {
        UInt8 direction;
        SInt32 w, h;
        Points points;
    };
    const Point none{-1, -1};
    const Case cases[] = {
        {CBow::DownBow, 35, 14, {At(0, 0), At(34, 0), At(4, 13), At(31, 13)}},
        {CBow::UpBow, 35, 14, {At(0, 13), At(34, 13), At(4, 0), At(31, 0)}},
        {CBow::LeftBow, 35, 14, {At(0, 0), At(34, 13), At(4, 7), At(31, 7)}},
        {CBow::RightBow, 35, 14, {At(0, 13), At(34, 0), At(4, 7), At(31, 7)}},
        {CBow::DownBow, 70, 7, {At(0, 0), At(69, 0), At(7, 6), At(63, 6)}},
        {CBow::DownBow, 41, 11, {At(0, 0), At(40, 0), At(5, 10), At(36, 10)}},
        {CBow::DownBow, 42, 11, {At(0, 0), At(41, 0), At(11, 10), At(31, 10)}},
        {5, 35, 14, {none, none, none, none}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PointsOf(*Bow(0, 0, c.w, c.h, c.direction)), c.points)
            << int(c.direction) << ' ' << c.w << 'x' << c.h;
    }
}

TEST_F(SupportWindow, SupportBowTakesSingleAndDoubleLines) {
    std::unique_ptr<CSupportBow> bow = Bow(0, 0, 35, 14, CBow::DownBow);
    for (const auto& [set, expected] : {std::pair{1, 1}, {2, 1}, {4, 1}, {0, 0}, {3, 0}}) {
        bow->SetLineType(static_cast<UInt8>(set));
        EXPECT_EQ(bow->GetLineType(), expected) << set;
    }
}

// The polylines of every direction in (top 10, left 20, bottom 24, right 55), pad 3.
TEST_F(SupportWindow, SupportBowStrokes) {
    struct Case {
        UInt8 direction, lineType;
        Ops ops;
    };
    const Case cases[] = {
        {CBow::DownBow, 0, {"L 20,10 24,23", "L 24,23 51,23", "L 51,23 55,10"}},
        {CBow::DownBow,
         1,
         {"L 20,10 24,23", "L 24,23 51,23", "L 51,23 55,10", "L 24,10 27,20", "L 27,20 48,20",
          "L 48,20 51,10"}},
        {CBow::UpBow, 0, {"L 20,23 24,10", "L 24,10 51,10", "L 51,10 55,23"}},
        {CBow::UpBow,
         1,
         {"L 20,23 24,10", "L 24,10 51,10", "L 51,10 55,23", "L 24,23 27,13", "L 27,13 48,13",
          "L 48,13 51,23"}},
        {CBow::RightBow, 0, {"L 20,24 24,17", "L 24,17 51,17", "L 51,17 55,10"}},
        {CBow::RightBow,
         1,
         {"L 20,24 24,17", "L 24,17 49,17", "L 49,17 51,10", "L 24,24 26,20", "L 26,20 51,20",
          "L 51,20 55,10"}},
        {CBow::LeftBow, 0, {"L 20,10 24,17", "L 24,17 51,17", "L 51,17 55,24"}},
        {CBow::LeftBow,
         1,
         {"L 20,10 24,17", "L 24,17 49,17", "L 49,17 51,24", "L 24,10 26,14", "L 26,14 51,14",
          "L 51,14 55,24"}},
    };
    for (const Case& c : cases) {
        std::unique_ptr<CSupportBow> bow = Bow(0, 0, 35, 14, c.direction);
        bow->SetLineType(c.lineType);
        EXPECT_EQ(Drawn(*bow, MakeRect(20, 10, 55, 24)), c.ops) << int(c.direction) << ' ' << int(c.lineType);
    }
    std::unique_ptr<CSupportBow> bow = Bow(0, 0, 35, 14, CBow::DownBow);
    bow->SetDirection(4);
    EXPECT_EQ(Drawn(*bow, MakeRect(20, 10, 55, 24)), Ops{});
}

TEST_F(SupportWindow, SupportBowPointHandles) {
    std::unique_ptr<CSupportBow> bow = Bow(0, 0, 35, 14, CBow::DownBow);
    RecordingPort port;
    bow->DrawResizeHandles();
    EXPECT_EQ(Describe(port.Ops()), (Ops{"E 0,0,4,4", "F 0,0,4,4", "E 0,31,4,35", "F 0,31,4,35", "E 9,4,13,8",
                                         "F 9,4,13,8", "E 9,27,13,31", "F 9,27,13,31"}));
}

// Tested in the order right end, left end, inside left, inside right, each within the size its
// handle is drawn at.
TEST_F(SupportWindow, SupportBowHandleUnderAClick) {
    struct Case {
        Point where;
        SInt16 handle;
    };
    // An up bow at (100, 100), 35 x 14: ends at heights 13, inner points (104, 100), (131, 100).
    const Rect frame = MakeRect(100, 100, 135, 114);
    const Case cases[] = {
        {At(135, 113), CSupportBow::kRightEnd},
        {At(131, 109), CSupportBow::kRightEnd},
        {At(100, 113), CSupportBow::kLeftEnd},
        {At(104, 100), CSupportBow::kInsideLeft},
        {At(131, 100), CSupportBow::kInsideRight},
        {At(130, 113), 0},
        {At(117, 107), 0},
    };
    std::unique_ptr<CSupportBow> bow = Bow(100, 100, 35, 14, CBow::UpBow);
    for (const Case& c : cases) {
        EXPECT_EQ(bow->IsClickInResizeHandle(c.where, frame), c.handle) << c.where.h << ',' << c.where.v;
    }
    // Where the right end's and the inside right point's areas meet, the end wins.
    std::unique_ptr<CSupportBow> small = Bow(0, 0, 9, 7, CBow::UpBow);
    EXPECT_EQ(small->IsClickInResizeHandle(At(9, 3), MakeRect(0, 0, 9, 7)), CSupportBow::kRightEnd);
    // At magnification 2 the inside left handle is drawn 8 pixels large below right of its
    // point; its far corner takes the click.
    gMagFactor = 2.0f;
    EXPECT_EQ(bow->IsClickInResizeHandle(At(111, 107), frame), CSupportBow::kInsideLeft);
}

// A new bow dragged out from (100, 100): whole squares cut on the sides at the mouse, any size
// with Option; the points derived again.
TEST_F(SupportWindow, SupportBowSizeDrag) {
    struct Case {
        Point mouse;
        UInt16 modifiers;
        Rect frame;
    };
    const Case cases[] = {
        {At(140, 120), 0, MakeRect(100, 100, 135, 114)},
        {At(140, 120), optionKey, MakeRect(100, 100, 140, 120)},
        {At(60, 80), 0, MakeRect(65, 86, 107, 107)},
        {At(104, 120), 0, MakeRect(100, 100, 104, 114)}, // narrower than a square: not cut
    };
    for (const Case& c : cases) {
        std::unique_ptr<CSupportBow> bow(CSupportBow::MakeSupportBow(CBow::DownBow));
        bow->PutInside(score, true);
        bow->PlaceInSuperImageAt(100, 100, false);
        ScriptedEventSource events;
        events.Press(Global(100, 100));
        events.SetModifiers(c.modifiers);
        events.MoveTo(Global(c.mouse.h, c.mouse.v)).Release();
        bow->SizeSelf(MouseDown(100, 100));
        EXPECT_EQ(PortFrame(*bow), c.frame) << c.mouse.h << ',' << c.mouse.v;
        const Rect f = c.frame;
        EXPECT_EQ(PointsOf(*bow), PointsOf(*Bow(0, 0, f.right - f.left, f.bottom - f.top, CBow::DownBow)));
    }
    std::unique_ptr<CSupportBow> bow(CSupportBow::MakeSupportBow(CBow::DownBow));
    bow->PutInside(score, true);
    bow->PlaceInSuperImageAt(100, 100, false);
    Drag(At(100, 100), 0, {At(135, 114)}, [&](const SMouseDownEvent& e) { bow->SizeSelf(e); });
    EXPECT_EQ(PointsOf(*bow), (Points{At(0, 0), At(34, 0), At(4, 13), At(31, 13)}));
}

// Resize drags of a bow of 35 x 14 at (100, 100). Points not dragged keep their places on the
// page.
TEST_F(SupportWindow, SupportBowResizeDrags) {
    struct Case {
        const char* name;
        UInt8 direction;
        Point press;
        UInt16 modifiers;
        std::vector<Point> moves;
        Rect frame;
        Points points;
    };
    const Case cases[] = {
        {"up: left end out and down",
         CBow::UpBow,
         At(100, 113),
         0,
         {At(90, 118)},
         MakeRect(90, 100, 135, 119),
         {At(0, 18), At(44, 13), At(14, 0), At(41, 0)}},
        {"up: an end never above the top",
         CBow::UpBow,
         At(100, 113),
         0,
         {At(100, 95)},
         MakeRect(100, 100, 135, 114),
         {At(0, 0), At(34, 13), At(4, 0), At(31, 0)}},
        {"up: no handle drags the left end",
         CBow::UpBow,
         At(117, 107),
         0,
         {At(110, 107)},
         MakeRect(110, 100, 135, 114),
         {At(0, 7), At(24, 13), At(-6, 0), At(21, 0)}},
        {"up: the inside left point takes the left side along",
         CBow::UpBow,
         At(104, 100),
         0,
         {At(94, 103)},
         MakeRect(90, 100, 135, 114),
         {At(0, 13), At(44, 13), At(4, 0), At(41, 0)}},
        {"down: right end above the top",
         CBow::DownBow,
         At(135, 100),
         0,
         {At(145, 90)},
         MakeRect(100, 90, 145, 114),
         {At(0, 10), At(44, 0), At(4, 23), At(31, 23)}},
        {"right: a height of no whole squares is not applied",
         CBow::RightBow,
         At(100, 113),
         0,
         {At(95, 118)},
         MakeRect(100, 100, 135, 114),
         {At(0, 13), At(34, 0), At(4, 7), At(31, 7)}},
        {"right: the corner goes with the left end",
         CBow::RightBow,
         At(100, 113),
         0,
         {At(95, 118), At(95, 121)},
         MakeRect(95, 100, 135, 121),
         {At(0, 20), At(39, 0), At(9, 7), At(36, 7)}},
        {"right: any height with Option",
         CBow::RightBow,
         At(100, 113),
         optionKey,
         {At(95, 118)},
         MakeRect(95, 100, 135, 118),
         {At(0, 17), At(39, 0), At(9, 7), At(36, 7)}},
        {"right: the frame must reach past the inner points",
         CBow::RightBow,
         At(135, 100),
         optionKey,
         {At(140, 108)},
         MakeRect(100, 100, 135, 114),
         {At(0, 13), At(34, 0), At(4, 7), At(31, 7)}},
    };
    for (const Case& c : cases) {
        std::unique_ptr<CSupportBow> bow = Bow(100, 100, 35, 14, c.direction);
        bow->SetResizeMode(1);
        Drag(c.press, c.modifiers, c.moves, [&](const SMouseDownEvent& e) { bow->ResizeSelf(e); });
        EXPECT_EQ(PortFrame(*bow), c.frame) << c.name;
        EXPECT_EQ(Image(*bow).width, c.frame.right - c.frame.left) << c.name;
        EXPECT_EQ(PointsOf(*bow), c.points) << c.name;
    }
}

TEST_F(SupportWindow, SupportBowFlips) {
    BeepCounter beeps;
    const Points left{At(0, 0), At(34, 13), At(4, 7), At(31, 7)};
    for (const bool vertical : {false, true}) {
        std::unique_ptr<CSupportBow> bow = Bow(0, 0, 35, 14, CBow::RightBow);
        vertical ? bow->FlipVertical(1) : bow->FlipHorizontal(1);
        EXPECT_EQ(bow->GetDirection(), CBow::LeftBow);
        EXPECT_EQ(PointsOf(*bow), left) << vertical;
    }
    // Turned over, an up bow is the down bow of the same frame, and back.
    std::unique_ptr<CSupportBow> bow = Bow(0, 0, 35, 14, CBow::UpBow);
    bow->FlipVertical(1);
    EXPECT_EQ(bow->GetDirection(), CBow::DownBow);
    EXPECT_EQ(PointsOf(*bow), PointsOf(*Bow(0, 0, 35, 14, CBow::DownBow)));
    bow->FlipVertical(1);
    EXPECT_EQ(PointsOf(*bow), PointsOf(*Bow(0, 0, 35, 14, CBow::UpBow)));
    // Flipped sideways an up bow mirrors its points and stays up.
    bow->SetLeft(At(0, 10));
    bow->FlipHorizontal(1);
    EXPECT_EQ(bow->GetDirection(), CBow::UpBow);
    EXPECT_EQ(PointsOf(*bow), (Points{At(0, 13), At(34, 10), At(4, 0), At(31, 0)}));
    EXPECT_EQ(beeps.Count(), 0);
}

// Points dragged unevenly: a flip puts each inner point at the mirror of the other one and each
// end at the other end's height; a second flip gives the bow back. (Evenly placed points are their
// own mirror images and would not show a flip that mirrored each point in place.)
TEST_F(SupportWindow, SupportBowFlipsMirrorUnevenPoints) {
    struct Case {
        UInt8 direction;
        bool vertical;
        Points before;
        UInt8 flippedDirection;
        Points after;
    };
    const Case cases[] = {
        {CBow::DownBow,
         false,
         {At(0, 0), At(34, 5), At(3, 13), At(25, 13)},
         CBow::DownBow,
         {At(0, 5), At(34, 0), At(10, 13), At(32, 13)}},
        {CBow::UpBow,
         false,
         {At(0, 9), At(34, 13), At(6, 0), At(20, 0)},
         CBow::UpBow,
         {At(0, 13), At(34, 9), At(15, 0), At(29, 0)}},
        {CBow::RightBow,
         false,
         {At(0, 13), At(34, 0), At(3, 7), At(25, 7)},
         CBow::LeftBow,
         {At(0, 0), At(34, 13), At(10, 7), At(32, 7)}},
        {CBow::LeftBow,
         false,
         {At(0, 0), At(34, 13), At(12, 7), At(30, 7)},
         CBow::RightBow,
         {At(0, 13), At(34, 0), At(5, 7), At(23, 7)}},
        // Turned over, a side bow flips as it does sideways.
        {CBow::RightBow,
         true,
         {At(0, 13), At(34, 0), At(3, 7), At(25, 7)},
         CBow::LeftBow,
         {At(0, 0), At(34, 13), At(10, 7), At(32, 7)}},
    };
    BeepCounter beeps;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.direction) << (c.vertical ? " vertical" : " horizontal"));
        std::unique_ptr<CSupportBow> bow = Bow(0, 0, 35, 14, c.direction);
        bow->SetLeft(c.before.left);
        bow->SetRight(c.before.right);
        bow->SetInsideLeft(c.before.insideLeft);
        bow->SetInsideRight(c.before.insideRight);
        const auto flip = [&] { c.vertical ? bow->FlipVertical(1) : bow->FlipHorizontal(1); };
        flip();
        EXPECT_EQ(bow->GetDirection(), c.flippedDirection);
        EXPECT_EQ(PointsOf(*bow), c.after);
        flip();
        EXPECT_EQ(bow->GetDirection(), c.direction);
        EXPECT_EQ(PointsOf(*bow), c.before);
    }
    EXPECT_EQ(beeps.Count(), 0);
}

TEST_F(SupportWindow, SupportBowEnlargesItsPoints) {
    std::unique_ptr<CSupportBow> bow = Bow(0, 0, 35, 14, CBow::LeftBow);
    bow->Enlarge(2.0f);
    EXPECT_EQ(PortFrame(*bow), MakeRect(0, 0, 70, 28));
    // The ends' heights scale; their sideways offsets are not used and stay.
    EXPECT_EQ(PointsOf(*bow), (Points{At(0, 0), At(34, 26), At(8, 14), At(62, 14)}));
}

TEST_F(SupportWindow, SupportBowRecordRoundTrips) {
    std::unique_ptr<CSupportBow> bow = Bow(30, 40, 35, 14, CBow::RightBow);
    bow->SetInsideLeft(At(9, 5));
    bow->SetLineType(CBow::DoubleLine);
    bow->SetDoubleLinePad(4);
    bow->SetLineThickness(2);
    bow->AttachToStaff(3);
    const std::unique_ptr<CSupportBow> back = ExpectRecordRoundTrip<CSupportBow>(
        *bow, score, "#SupportBow\r\0"s,
        "24\0 30\0 40\0 14\0 35\0 0\0 0\0 0\0 3\0 2\0 0\0 3\0 1\0 4\0 13\0 0\0 0\0 34\0 5\0 9\0 7\0 31\0 ;\r\0"s,
        4000);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(PointsOf(*back), PointsOf(*bow));
    EXPECT_EQ(back->GetDirection(), CBow::RightBow);
    EXPECT_EQ(back->GetLineType(), CBow::DoubleLine);
    EXPECT_EQ(back->GetDoubleLinePad(), 4);
    EXPECT_EQ(back->GetUserCon(), static_cast<SInt32>(FourCC("SBow")));
}

// A direction outside 0 to 3 is held at the nearest; points beyond any page are held there.
TEST_F(SupportWindow, SupportBowRecordFieldsAreBounded) {
    StScoreReadLog log;
    CHandleStream in = Reader(
        "0\0 0\0 14\0 35\0 0\0 0\0 0\0 0\0 1\0 0\0 9\0 0\0 3\0 13\0 0\0 0\0 99999\0 -99999\0 4\0 7\0 31\0 ;\r\0"s);
    CSupportBow bow(in, 4700);
    EXPECT_EQ(bow.GetDirection(), CBow::RightBow);
    EXPECT_EQ(bow.GetRight(), (Point{0, 14400}));
    EXPECT_EQ(bow.GetInsideLeft(), (Point{-14400, 4}));
    EXPECT_EQ(bow.GetInsideRight(), (Point{7, 31}));
    EXPECT_EQ(log.Notes().size(), 3u);
}
