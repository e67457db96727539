/*
 * Checks a CJump from construction to its stored record: the feet bits, the mask, the three part
 * shares in percent, and what drawing, clicking and dragging make of them. Drawing tests bring a
 * sign into a known state with Sized and compare the recorded operations as text, in drawing
 * order. Drag tests put a sign in the score, script the mouse and then call ResizeSelf, after
 * which frame and shares are read back. In expected values a Rect lists top, left, bottom, right
 * and a Point its row first, while XY, Frame and the line texts put the horizontal value first.
 */
#include "CJump.h"

#include "../bows/RecordRoundTrip.h"
#include "BeepCounter.h"
#include "RecordingPort.h"
#include "ScriptedEventSource.h"
#include "SignOps.h"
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

using J = CJump;
// Six bits, three for each end: take-off uses 1 (generic), 2 (left) and 4 (right), landing uses 32
// (generic), 8 (left) and 16 (right).
constexpr UInt8 kAllFeet = 0x3F;

class Jump : public ScoreWindow {
protected:
    // A jump in the score at port (left, top).
    CJump* Place(SInt32 left, SInt32 top, SInt32 width, SInt32 height) {
        return new CJump(PaneAt(left, top, width, height, score), ImageOf(width, height));
    }
    // Runs the resize drag pressed at port (h, v), moving through the points (h, v).
    void Resize(CJump& sign, Point press, const std::vector<Point>& moves, UInt16 modifiers = 0) {
        // The whole gesture, release included, has to be scripted before ResizeSelf is called,
        // because the test gets no control back between the moves.
        ScriptedEventSource events;
        events.Press(Global(press.h, press.v), modifiers);
        for (const Point& p : moves) {
            events.MoveTo(Global(p.h, p.v));
        }
        events.Release();
        sign.ResizeSelf(MouseDown(press.h, press.v, modifiers));
    }
};

// Builds a sign with exactly the given feet. SetFeet only adds bits, so the two generic feet that
// MakeJump sets are toggled off first; without that step feet of 2 would end up as 35.
std::unique_ptr<CJump> Sized(SInt32 width, SInt32 height, UInt8 feet, UInt8 mask) {
    std::unique_ptr<CJump> sign(CJump::MakeJump());
    SizeTo(*sign, width, height);
    sign->ToggleFeet(J::GenericTakeoff | J::GenericLanding); // none
    sign->SetFeet(feet);
    sign->SetMask(mask);
    return sign;
}

// The frame at port (left, top), width x height.
Rect Frame(SInt32 left, SInt32 top, SInt32 width, SInt32 height) {
    return MakeRect(left, top, left + width, top + height);
}

} // namespace

TEST_F(Jump, MakeJumpIsTwoSquaresWithGenericFeet) {
    for (const auto& [mag, sq] : {std::pair{1.0f, 7}, std::pair{2.0f, 14}}) {
        gMagFactor = mag;
        gSqSize = sq;
        std::unique_ptr<CJump> sign(CJump::MakeJump());
        EXPECT_EQ(PortFrame(*sign), MakeRect(0, 0, 2 * sq, 2 * sq)) << mag;
        EXPECT_EQ(sign->GetLineThickness(), static_cast<SInt32>(mag));
        EXPECT_EQ(sign->GetUserCon(), static_cast<SInt32>(FourCC("Jump")));
        // The shares are percentages that add up to 100, the middle taking the odd one.
        EXPECT_EQ(sign->GetTopSize(), 33);
        EXPECT_EQ(sign->GetMiddleSize(), 34);
        EXPECT_EQ(sign->GetBottomSize(), 33);
        // These 33 are bits, not a share: 1 for the generic take-off and 32 for the generic
        // landing.
        EXPECT_EQ(sign->GetFeet(), 33);
        EXPECT_EQ(sign->GetMask(), 0);
    }
}

// The oval sits between the parts; the strokes run from the (inset) edge to the oval, whatever
// the mask: a wide mask shortens them but never turns them away from the oval.
TEST_F(Jump, OvalAndFootStrokes) {
    // For a 14 x 28 sign, 33 percent of 28 rows is 9.24, cut to 9, so the oval spans rows 9 to 19.
    // It is drawn as two arcs, given by start angle and sweep.
    const std::vector<std::string> oval{"frame arc {9,0,19,14} 20/140", "frame arc {9,0,19,14} -20/-141"};
    auto with = [](std::vector<std::string> a, const std::vector<std::string>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    struct Case {
        SInt32 width, height;
        UInt8 feet, mask;
        std::vector<std::string> ops;
    };
    // A mask takes its rows off both ends before the shares apply: mask 4 leaves 20 rows, 33
    // percent of them is 6, and the oval spans rows 4 + 6 = 10 to 24 - 6 = 18. With a mask the
    // strokes start 3 pixels further in than the mask, here at 7 and 21; without one they start at
    // the frame's edge. Mask 12 leaves 4 rows and an oval from 13 to 15, but the lower stroke
    // would start at 28 - 15 = 13, already past the oval's bottom, so it collapses to a point.
    // Side strokes stand a third of half the width from the centre: 10 / 3 = 3 for width 21,
    // giving columns 7 and 13.
    const Case cases[] = {
        {14, 28, 33, 0, with(oval, {"line (7,28)-(7,19)", "line (7,0)-(7,9)"})},
        {14, 28, kAllFeet, 0,
         with(oval, {"line (7,28)-(7,19)", "line (5,28)-(5,19)", "line (9,28)-(9,19)", "line (7,0)-(7,9)",
                     "line (5,0)-(5,9)", "line (9,0)-(9,9)"})},
        {14, 28, 33, 2,
         with({"white rect {0,0,28,14}"}, with(oval, {"line (7,23)-(7,19)", "line (7,5)-(7,9)"}))},
        {14,
         28,
         33,
         4,
         {"white rect {0,0,28,14}", "frame arc {10,0,18,14} 20/140", "frame arc {10,0,18,14} -20/-141",
          "line (7,21)-(7,18)", "line (7,7)-(7,10)"}},
        // Parts too small for the inset: the strokes shrink to their start.
        {14,
         28,
         33,
         12,
         {"white rect {0,0,28,14}", "frame arc {13,0,15,14} 20/140", "frame arc {13,0,15,14} -20/-141",
          "line (7,13)-(7,13)", "line (7,15)-(7,15)"}},
        // A mask of half the frame or more leaves only the white ground.
        {14, 14, 33, 7, {"white rect {0,0,14,14}"}},
        // The side strokes reach past the oval's top and bottom to the arcs' ends (d = 1 here).
        {21,
         100,
         J::LeftTakeoff | J::RightLanding,
         0,
         {"frame arc {33,0,67,21} 20/140", "frame arc {33,0,67,21} -20/-141", "line (7,100)-(7,66)",
          "line (13,0)-(13,34)"}},
        // A frame too narrow for a third of its half still spreads the side strokes by 2.
        {2,
         28,
         J::LeftTakeoff | J::RightTakeoff,
         0,
         {"frame arc {9,0,19,2} 20/140", "frame arc {9,0,19,2} -20/-141", "line (-1,28)-(-1,19)",
          "line (3,28)-(3,19)"}},
    };
    for (const Case& c : cases) {
        auto sign = Sized(c.width, c.height, c.feet, c.mask);
        EXPECT_EQ(Drawn(*sign), c.ops)
            << c.width << "x" << c.height << " feet " << int(c.feet) << " mask " << int(c.mask);
    }
}

TEST_F(Jump, DrawingFollowsThePartShares) {
    auto sign = Sized(14, 100, 33, 0);
    // The middle share is left at 34 on purpose: the oval still fills the 40 rows between the
    // top's 10 and the bottom's 50, so drawing depends on the outer two shares.
    sign->SetTopSize(10);
    sign->SetBottomSize(50);
    EXPECT_EQ(Drawn(*sign),
              (std::vector<std::string>{"frame arc {10,0,50,14} 20/140", "frame arc {10,0,50,14} -20/-141",
                                        "line (7,100)-(7,50)", "line (7,0)-(7,10)"}));
}

TEST_F(Jump, SixZonesOfTheFrame) {
    auto sign = Sized(14, 28, 33, 0);
    const Rect r{0, 0, 28, 14};
    // The expected zone for each pixel of a 14 x 28 frame whose part boundaries lie at rows 9 and
    // 19. Three rows at each end grab that edge, the rows around a boundary grab the boundary, and
    // the rows between the boundaries split into left and right at the middle column. Rows 3 to 5
    // and 22 to 24 belong to no zone.
    auto expected = [](SInt32 row, SInt32 col) -> SInt16 {
        if (row >= 11 && row <= 16) {
            return col <= 6 ? J::kLeftZone : J::kRightZone;
        }
        if (row <= 2) {
            return J::kTopZone;
        }
        if (row >= 25) {
            return J::kBottomZone;
        }
        if (row >= 6 && row <= 10) {
            return J::kUpperBoundaryZone;
        }
        if (row >= 17 && row <= 21) {
            return J::kLowerBoundaryZone;
        }
        return J::kNoZone;
    };
    for (SInt32 row = 0; row < 28; ++row) {
        for (SInt32 col = 0; col < 14; ++col) {
            EXPECT_EQ(sign->IsClickInResizeHandle(Point{row, col}, r), expected(row, col))
                << row << "," << col;
        }
    }
    // Row 28 and column 14 are the frame's bottom and right values and already count as outside,
    // like -1 on the other two sides.
    for (const Point outside : {Point{28, 7}, Point{12, 14}, Point{-1, 7}, Point{12, -1}}) {
        EXPECT_EQ(sign->IsClickInResizeHandle(outside, r), J::kNoZone) << outside.v << "," << outside.h;
    }
    // The boundary zones follow the shares.
    sign->SetTopSize(25);
    // The boundaries now lie at row 7 (25 percent of 28) and row 28. Row 4 comes within reach of
    // the upper one and row 20 is out of reach of the lower one. Row 27 lies next to the lower
    // boundary yet still answers as the bottom edge, so an empty part doesn't block resizing the
    // frame.
    sign->SetBottomSize(0);
    EXPECT_EQ(sign->IsClickInResizeHandle(Point{4, 3}, r), J::kUpperBoundaryZone);
    EXPECT_EQ(sign->IsClickInResizeHandle(Point{10, 3}, r), J::kNoZone);
    EXPECT_EQ(sign->IsClickInResizeHandle(Point{20, 3}, r), J::kNoZone);
    EXPECT_EQ(sign->IsClickInResizeHandle(Point{27, 3}, r), J::kBottomZone);
}

TEST_F(Jump, ToggleKeepsTheCentreAndSideStrokesOfAnEndApart) {
    struct Case {
        UInt8 feet, toggle, result;
    };
    // Toggling a side clears the generic foot of the same end and the other way round, while the
    // other end keeps its bits. For example 33 with LeftLanding drops 32 and gains 8, which leaves
    // 1 + 8 = 9. Toggling a bit that is already set removes it, as in 6 with LeftTakeoff giving 4.
    for (const Case c :
         {Case{33, J::LeftLanding, 9}, Case{9, J::GenericLanding, 33}, Case{33, J::RightLanding, 17},
          Case{24, J::GenericLanding, 32}, Case{33, J::LeftTakeoff | J::RightTakeoff, 38},
          Case{38, J::GenericTakeoff, 33}, Case{6, J::LeftTakeoff, 4}, Case{33, J::GenericLanding, 1},
          Case{33, J::LeftTakeoff | J::RightLanding, 18}}) {
        auto sign = Sized(14, 14, c.feet, 0);
        sign->ToggleFeet(c.toggle);
        EXPECT_EQ(sign->GetFeet(), c.result) << int(c.feet) << " toggle " << int(c.toggle);
    }
    // Setting adds and clears nothing, so it may hold any combination.
    auto sign = Sized(14, 14, 33, 0);
    sign->SetFeet(J::LeftTakeoff);
    // 33 | 2 is 35, a generic and a left take-off together; ToggleFeet would have cleared the
    // generic bit and left 34.
    EXPECT_EQ(sign->GetFeet(), 35);
}

TEST_F(Jump, FlipsSwapLoneSidesOrEndsAndNeverBeep) {
    struct Case {
        UInt8 feet, horizontal, vertical;
    };
    // A horizontal flip exchanges left and right at an end that has just one of them, so 2 becomes
    // 4 and 6 stays 6. A vertical flip moves side feet to the other end, so 6 becomes 24. Generic
    // feet keep their place in both: 3 (generic and left take-off) flips vertically to 9, not to
    // 40.
    for (const Case c :
         {Case{2, 4, 8}, Case{8, 16, 2}, Case{4, 2, 16}, Case{16, 8, 4}, Case{6, 6, 24}, Case{24, 24, 6},
          Case{10, 20, 10}, Case{33, 33, 33}, Case{3, 5, 9}, Case{0x3F, 0x3F, 0x3F}}) {
        for (const bool across : {true, false}) {
            BeepCounter beeps;
            auto sign = Sized(14, 14, c.feet, 0);
            across ? sign->FlipHorizontal(0) : sign->FlipVertical(0);
            EXPECT_EQ(sign->GetFeet(), across ? c.horizontal : c.vertical)
                << int(c.feet) << (across ? " H" : " V");
            EXPECT_EQ(beeps.Count(), 0);
        }
    }
}

TEST_F(Jump, MaskIsOneByteAndStopsAtItsEnds) {
    auto sign = Sized(14, 14, 33, 0);
    // Just the low byte of the argument is kept, so 0x105 is stored as 5.
    sign->SetMask(0x105);
    EXPECT_EQ(sign->GetMask(), 5);
    sign->IncreaseMask();
    EXPECT_EQ(sign->GetMask(), 6);
    sign->SetMask(255);
    // Without the stop a one-byte mask would wrap from 255 to 0 here, and from 0 to 255 in the
    // decrease below.
    sign->IncreaseMask();
    EXPECT_EQ(sign->GetMask(), 255);
    sign->SetMask(0);
    sign->DecreaseMask();
    EXPECT_EQ(sign->GetMask(), 0);
}

// Edges follow the mouse in whole squares (any pixel with Option); crossing the starting frame
// turns an edge's drag into the opposite edge's.
TEST_F(Jump, ResizeDragMovesTheGrabbedEdge) {
    struct Case {
        const char* what;
        Point press;
        std::vector<Point> moves;
        UInt16 modifiers;
        Rect frame;
    };
    // The frame starts at rows 70 to 98 and columns 70 to 84, with squares of 7. Dragging the
    // bottom to 110 asks for 40 rows and gets 35, the whole squares that fit; to 100 it asks for
    // 30 and gets 28, or 30 with Option. A height of 3 is not taken, and the frame keeps its 28.
    // Dragging the top to 112, past the bottom, keeps row 70 and makes the bottom follow: 112 - 70
    // = 42. The last press is at row 4 of the frame, which is in no zone, and acts on the top
    // edge.
    const Case cases[] = {
        {"bottom to 35", XY(75, 97), {XY(75, 100), XY(75, 105), XY(75, 110)}, 0, Frame(70, 70, 14, 35)},
        {"bottom to 30", XY(75, 97), {XY(75, 100)}, 0, Frame(70, 70, 14, 28)},
        {"bottom to 30 with Option", XY(75, 97), {XY(75, 100)}, optionKey, Frame(70, 70, 14, 30)},
        {"bottom above 3", XY(75, 97), {XY(75, 73)}, optionKey, Frame(70, 70, 14, 28)},
        {"top past the bottom", XY(75, 71), {XY(75, 112)}, 0, Frame(70, 70, 14, 42)},
        {"top up", XY(75, 71), {XY(75, 56)}, 0, Frame(70, 56, 14, 42)},
        {"left past the right", XY(72, 82), {XY(91, 82)}, 0, Frame(70, 70, 21, 28)},
        {"right to the left of the left", XY(80, 82), {XY(63, 82)}, 0, Frame(63, 70, 21, 28)},
        {"no zone drags the top", XY(75, 74), {XY(75, 63)}, 0, Frame(70, 63, 14, 35)},
    };
    for (const Case& c : cases) {
        CJump* sign = Place(70, 70, 14, 28);
        Resize(*sign, c.press, c.moves, c.modifiers);
        EXPECT_EQ(PortFrame(*sign), c.frame) << c.what;
        // Shares are percentages, so a drag of an edge changes the frame and leaves them alone.
        EXPECT_EQ(sign->GetTopSize(), 33) << c.what;
        delete sign;
    }
}

// The boundaries set the shares from the mouse, never beyond the frame or the other boundary.
TEST_F(Jump, ResizeDragMovesThePartBoundaries) {
    struct Case {
        Point press;
        std::vector<Point> moves;
        SInt16 top, middle, bottom;
    };
    // The boundary that isn't grabbed keeps its share and the middle takes up the difference, so
    // the three still add up to 100. Moving the upper boundary to row 84 makes the top 14 of 28
    // rows, 50 percent, and the middle 100 - 50 - 33 = 17. Moving it on to 120 stops at the lower
    // boundary, with the top at 67 and the middle at 0.
    const Case cases[] = {
        {XY(75, 78), {XY(75, 84)}, 50, 17, 33}, {XY(75, 78), {XY(75, 84), XY(75, 120)}, 67, 0, 33},
        {XY(75, 78), {XY(75, 60)}, 0, 67, 33},  {XY(75, 89), {XY(75, 91)}, 33, 42, 25},
        {XY(75, 89), {XY(75, 110)}, 33, 67, 0}, {XY(75, 89), {XY(75, 40)}, 33, 0, 67},
    };
    for (const Case& c : cases) {
        CJump* sign = Place(70, 70, 14, 28);
        Resize(*sign, c.press, c.moves);
        EXPECT_EQ(sign->GetTopSize(), c.top) << c.press.v << "->" << c.moves.back().v;
        EXPECT_EQ(sign->GetMiddleSize(), c.middle) << c.press.v << "->" << c.moves.back().v;
        EXPECT_EQ(sign->GetBottomSize(), c.bottom) << c.press.v << "->" << c.moves.back().v;
        EXPECT_EQ(PortFrame(*sign), Frame(70, 70, 14, 28));
        delete sign;
    }
}

TEST_F(Jump, RecordRoundTripsAndCopies) {
    CJump* sign = Place(30, 40, 14, 28);
    sign->ToggleFeet(J::LeftTakeoff | J::RightLanding);
    sign->SetTopSize(25);
    sign->SetMiddleSize(45);
    sign->SetBottomSize(30);
    sign->SetMask(2);
    sign->SetLineThickness(2);
    // After the record code come left, top, height and width; the record ends with thickness 2,
    // mask 2, shares 25, 45, 30 and feet 18 (2 | 16). The s suffix keeps the embedded nulls, and
    // the space after each \0 stops a following digit from joining the octal escape.
    const std::string fields = "10\0 30\0 40\0 28\0 14\0 0\0 0\0 0\0 0\0 2\0 2\0 25\0 45\0 30\0 18\0 ;\r\0"s;
    for (const SInt16 version : {4000, 4700}) {
        const auto back = ExpectRecordRoundTrip<CJump>(*sign, score, "#Jump\r\0"s, fields, version);
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->GetUserCon(), static_cast<SInt32>(FourCC("Jump")));
    }
    // Resize mode is switched on just before copying to show that the copy starts without it while
    // the other values carry over.
    sign->SetResizeMode(1);
    std::unique_ptr<CSymbol> copy(sign->Copy(false));
    auto* copied = dynamic_cast<CJump*>(copy.get());
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->IsResizeable(), 0);
    EXPECT_EQ(copied->GetFeet(), 18);
    EXPECT_EQ(copied->GetMask(), 2);
    EXPECT_EQ(copied->GetTopSize(), 25);
    EXPECT_EQ(copied->GetMiddleSize(), 45);
    EXPECT_EQ(copied->GetBottomSize(), 30);
}

// Shares from a damaged record are brought within the frame, with a note.
TEST_F(Jump, ReadSharesStayWithinTheFrame) {
    struct Case {
        const char *top, *middle, *bottom;
        SInt16 keptTop, keptMiddle, keptBottom;
        size_t notes;
    };
    // Top and middle are each held to 0 to 100, the bottom to 0 to 100 minus the top, and each
    // corrected value adds one note. So 150, 0, 10 becomes 100, 0, 0 with two notes. The middle
    // isn't fitted to the others: 0, 50, 60 stands although it adds up to 110.
    for (const Case& c : {Case{"25", "45", "30", 25, 45, 30, 0}, Case{"150", "0", "10", 100, 0, 0, 2},
                          Case{"-5", "50", "60", 0, 50, 60, 1}, Case{"60", "-20", "60", 60, 0, 40, 2},
                          Case{"32767", "32767", "32767", 100, 100, 0, 3}}) {
        // The log has to exist before the sign is read, because the notes arise inside the
        // constructor.
        StScoreReadLog log;
        CHandleStream in = Reader("30\0 40\0 28\0 14\0 0\0 0\0 0\0 0\0 1\0 0\0 "s + c.top + "\0 "s +
                                  c.middle + "\0 "s + c.bottom + "\0 33\0 ;\r\0"s);
        CJump sign(in, 4700);
        EXPECT_EQ(sign.GetTopSize(), c.keptTop) << c.top;
        EXPECT_EQ(sign.GetMiddleSize(), c.keptMiddle) << c.middle;
        EXPECT_EQ(sign.GetBottomSize(), c.keptBottom) << c.bottom;
        EXPECT_EQ(log.Notes().size(), c.notes) << c.top << " " << c.middle << " " << c.bottom;
    }
}

// In resize mode the part boundaries show as grey lines across the frame, after the handles.
TEST_F(Jump, ResizeModeShowsThePartBoundaries) {
    CJump* sign = Place(50, 50, 14, 28);
    sign->SetTopSize(25);
    sign->SetBottomSize(40);
    for (const bool resizing : {false, true}) {
        sign->SetResizeMode(resizing ? 1 : 0);
        RecordingPort port;
        sign->DrawSelf();
        const std::vector<QDOp>& ops = port.Ops();
        ASSERT_GE(ops.size(), 2u);
        // The oval lies between the boundaries.
        const Rect oval = ops[0].shape.r;
        Pattern gray;
        GetQDGlobalsGray(&gray);
        size_t handles = 0;
        for (const QDOp& op : ops) {
            handles += op.shape.kind == ShapeKind::rect;
        }
        EXPECT_EQ(handles, resizing ? 4u : 0u);
        if (!resizing) {
            EXPECT_NE(ops.back().paint.pat, gray);
            continue;
        }
        ASSERT_GE(ops.size(), 6u);
        const QDOp& upper = ops[ops.size() - 2];
        const QDOp& lower = ops.back();
        for (const QDOp* line : {&upper, &lower}) {
            EXPECT_EQ(line->shape.kind, ShapeKind::line);
            EXPECT_EQ(line->paint.pat, gray);
            EXPECT_EQ(line->shape.a.h, oval.left);
            EXPECT_EQ(line->shape.b.h, oval.right);
        }
        EXPECT_EQ(upper.shape.a.v, oval.top);
        EXPECT_EQ(upper.shape.b.v, oval.top);
        EXPECT_EQ(lower.shape.a.v, oval.bottom);
        // Shares of 25 and 40 percent of 28 rows are 7 and 11.2, cut to 11, which leaves 10 rows
        // for the oval.
        EXPECT_EQ(oval.bottom - oval.top, 28 - 7 - 11);
    }
    delete sign;
}
