/*
 * Exercises a sign that is a single stroke in one of eight directions, with optional arrowheads at
 * either end, a white band beneath and a dashed form. Setters for arrowheads, mask and thickness
 * may resize the frame and its image, so much of the checking compares the two after a series of
 * calls. Drags and reads settle the direction at their end, while drawing only looks at it.
 * Strokes are compared as text, lines written as start and end point. Magnification, drawing mode
 * and selection are global state, which the tests set around the line they examine.
 */
#include "CLine.h"

#include "BeepCounter.h"
#include "DragWindow.h"
#include "DrawnOps.h"
#include "ImagePort.h"
#include "LPeriodical.h"
#include "RecordRoundTrip.h"
#include "RecordingPort.h"
#include "SignRegistry.h"
#include "StreamBytes.h"
#include "SymbolRecord.h"
#include "SymbolTestSupport.h"
#include "VirtualClock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

using namespace std::string_literals;

namespace {

// Offers two ways to a line: one of a fixed size and direction, and one pulled out with the mouse
// as the tool does it.
class LineWindow : public DragWindow {
protected:
    // A line on the score at port (left, top), w x h.
    CLine* Line(SInt32 left, SInt32 top, SInt32 w, SInt32 h, UInt8 direction) {
        // The constructor takes no direction, so it is set afterwards. The tests wrap the returned
        // pointer in a unique_ptr, which deletes the line at the end of its scope.
        auto* line = new CLine(PaneAt(left, top, w, h, score), ImageOf(w, h));
        line->SetDirection(direction);
        return line;
    }
    // A new line of the tool at (100, 100), dragged out from there.
    std::unique_ptr<CLine> DragOut(UInt16 modifiers, const std::vector<Point>& moves) {
        std::unique_ptr<CLine> line(CLine::MakeLine());
        // The order counts: the line is placed relative to the view it is in, and the drag then
        // starts at that very spot.
        line->PutInside(score, true);
        line->PlaceInSuperImageAt(100, 100, false);
        Drag(At(100, 100), modifiers, moves, [&](const SMouseDownEvent& e) { line->SizeSelf(e); });
        return line;
    }
};

} // namespace

TEST_F(LineWindow, MakeLineAtTheMagnification) {
    for (const float mag : {1.0f, 2.0f}) {
        // Set before the line is made, because the maker takes the frame's side and the thickness
        // from it: 1 pixel at 1.0, 2 at 2.0.
        gMagFactor = mag;
        std::unique_ptr<CLine> line(CLine::MakeLine());
        const SInt32 side = static_cast<SInt32>(mag);
        EXPECT_EQ(PortFrame(*line), MakeRect(0, 0, side, side));
        EXPECT_EQ(line->GetLineThickness(), side);
        // A line that is never dragged still has a direction to draw and write.
        EXPECT_EQ(line->GetDirection(), CLine::DownRightLine);
        EXPECT_EQ(line->GetLineType(), CLine::SolidLine);
        EXPECT_EQ(line->GetHeadArrowhead(), 0);
        EXPECT_EQ(line->GetTailArrowhead(), 0);
        EXPECT_EQ(line->GetMask(), 0);
        EXPECT_EQ(line->GetUserCon(), static_cast<SInt32>(FourCC("Line")));
        // A made line belongs to no view until it is put into one.
        EXPECT_EQ(line->GetSuperView(), nullptr);
    }
}

// The start and end points of every direction in (top 10, left 20, bottom 24, right 62), the
// middles being x 41 and y 17.
TEST_F(LineWindow, LineDirections) {
    // The thickness of 1 is taken off some ends but not others. Up-right starts at 24 - 1 = 23 yet
    // runs to the full 62, down-left starts at 61, and down-right and up-left join the bare
    // corners. Vertical lines end at 23, horizontal ones use the whole width. The middles are (20
    // + 62) / 2 = 41 and (10 + 24) / 2 = 17.
    const std::pair<UInt8, const char*> cases[] = {
        {CLine::UpRightLine, "L 20,23 62,10"},       {CLine::DownRightLine, "L 20,10 62,24"},
        {CLine::DownLeftLine, "L 61,10 20,23"},      {CLine::UpLeftLine, "L 62,24 20,10"},
        {CLine::StraightUpLine, "L 41,23 41,10"},    {CLine::StraightDownLine, "L 41,10 41,23"},
        {CLine::StraightRightLine, "L 20,17 62,17"}, {CLine::StraightLeftLine, "L 62,17 20,17"},
    };
    for (const auto& [direction, op] : cases) {
        std::unique_ptr<CLine> line(Line(0, 0, 42, 14, direction));
        EXPECT_EQ(Drawn(*line, MakeRect(20, 10, 62, 24)), Ops{op}) << int(direction);
    }
    std::unique_ptr<CLine> line(Line(0, 0, 42, 14, CLine::UpRightLine));
    line->SetLineThickness(3); // the up-right line starts the thickness above the bottom
    EXPECT_EQ(Drawn(*line, MakeRect(20, 10, 62, 24)), Ops{"L 20,21 62,10"});
    // Direction 0 is none of the eight and draws nothing.
    line->SetDirection(0);
    EXPECT_EQ(Drawn(*line, MakeRect(20, 10, 62, 24)), Ops{});
    line->SetDirection(CLine::StraightRightLine);
    line->SetLineThickness(1);
    line->SetLineType(CLine::DashedLine);
    // At thickness 1 a dash is 6 long with a gap of 4, so dashes start every 10 pixels; the fifth,
    // from 60, is cut off at the end, 62.
    EXPECT_EQ(Drawn(*line, MakeRect(20, 10, 62, 24)),
              (Ops{"L 20,17 26,17", "L 30,17 36,17", "L 40,17 46,17", "L 50,17 56,17", "L 60,17 62,17"}));
}

// Arrowheads of straight lines at the very ends, pointing away from the line: legs of the arrow
// size (5) along each axis, the double kind's second apex twice the thickness behind.
TEST_F(LineWindow, StraightArrowheads) {
    // The strokes are listed in drawing order: for straight lines the stroke itself first, then
    // the head, then the tail.
    struct Case {
        UInt8 direction, head, tail;
        Ops ops;
    };
    // For a head at (41, 10) the legs end at (36, 15) and (46, 15), 5 away on both axes. The
    // double kind's second apex on the downward line is 23 - 2 = 21. At the right the apex is 61,
    // one short of the stroke's end. A closed head adds a P4 operation before its three outline
    // strokes. Kind 3 is no known arrowhead and draws none.
    const Case cases[] = {
        {CLine::StraightUpLine, CLine::OpenArrowhead, 0, {"L 41,23 41,10", "L 41,10 36,15", "L 41,10 46,15"}},
        {CLine::StraightUpLine, 0, CLine::OpenArrowhead, {"L 41,23 41,10", "L 41,23 36,18", "L 41,23 46,18"}},
        {CLine::StraightDownLine,
         CLine::DoubleArrowhead,
         0,
         {"L 41,10 41,23", "L 41,23 36,18", "L 41,23 46,18", "L 41,21 36,16", "L 41,21 46,16"}},
        {CLine::StraightRightLine,
         CLine::OpenArrowhead,
         0,
         {"L 20,17 62,17", "L 61,17 56,12", "L 61,17 56,22"}},
        {CLine::StraightLeftLine,
         CLine::ClosedArrowhead,
         CLine::OpenArrowhead,
         {"L 62,17 20,17", "P4", "L 20,17 25,12", "L 25,12 25,22", "L 25,22 20,17", "L 61,17 56,12",
          "L 61,17 56,22"}},
        {CLine::StraightRightLine, 3, 0, {"L 20,17 62,17"}},
    };
    for (const Case& c : cases) {
        std::unique_ptr<CLine> line(Line(0, 0, 42, 14, c.direction));
        line->SetHeadArrowhead(c.head);
        line->SetTailArrowhead(c.tail);
        // The setters may have widened the line's own frame, but the strokes follow the rectangle
        // passed here, so the expected values stay in terms of 20 to 62 and 10 to 24.
        EXPECT_EQ(Drawn(*line, MakeRect(20, 10, 62, 24)), c.ops) << int(c.direction) << ' ' << int(c.head);
    }
}

// A diagonal's arrowheads stand one arrow size in from its ends with legs square to each other;
// the stroke ends at the apex, or in the middle of a closed head's base.
TEST_F(LineWindow, DiagonalArrowheads) {
    // Here the legs come before the stroke, the reverse of the order for straight lines.
    struct Case {
        UInt8 head, tail;
        Ops ops;
    };
    // In a 40 x 40 frame the head's apex is at 40 - 5 = 35 and the tail's at 5. A closed head's
    // base runs from (35, 30) to (30, 35); its middle of 32.5 is cut to 32, where the stroke
    // stops. The double kind's second apex lies 2 further back, at 33.
    const Case cases[] = {
        {CLine::OpenArrowhead, 0, {"L 35,35 35,30", "L 35,35 30,35", "L 0,0 35,35"}},
        {CLine::ClosedArrowhead, 0, {"L 35,30 30,35", "L 35,35 35,30", "L 35,35 30,35", "L 0,0 32,32"}},
        {CLine::DoubleArrowhead,
         0,
         {"L 35,35 35,30", "L 35,35 30,35", "L 33,33 33,28", "L 33,33 28,33", "L 0,0 35,35"}},
        {0, CLine::OpenArrowhead, {"L 5,5 5,10", "L 5,5 10,5", "L 5,5 40,40"}},
    };
    for (const Case& c : cases) {
        std::unique_ptr<CLine> line(Line(0, 0, 40, 40, CLine::DownRightLine));
        line->SetHeadArrowhead(c.head);
        line->SetTailArrowhead(c.tail);
        EXPECT_EQ(Drawn(*line, MakeRect(0, 0, 40, 40)), c.ops) << int(c.head) << ' ' << int(c.tail);
    }
    // No frame, no direction to point in: no arrowheads.
    std::unique_ptr<CLine> flat(Line(0, 0, 0, 0, CLine::UpLeftLine));
    flat->SetHeadArrowhead(CLine::OpenArrowhead);
    // The arrowhead setter can enlarge so thin a frame, so the size is put back to zero before
    // drawing.
    flat->ResizeFrameTo(0, 0, false);
    EXPECT_EQ(Drawn(*flat, MakeRect(0, 0, 0, 0)), (Ops{"L 0,0 0,0"}));
}

TEST_F(LineWindow, LineMaskIsAWhiteBandUnderTheStroke) {
    std::unique_ptr<CLine> line(Line(0, 0, 42, 14, CLine::DownRightLine));
    line->SetMask(1);
    line->SetLineThickness(2);
    // The band is 6 wide for a stroke of 2, leaving 2 on either side. A QuickDraw pen hangs below
    // and to the right of its point, so the band starts 2 up and 2 left: it covers 18 to 24 around
    // the stroke's 20 to 22. It has to come first, or it would wipe out the stroke.
    EXPECT_EQ(Drawn(*line, MakeRect(20, 10, 62, 24)), (Ops{"L 18,8 60,22 white 6", "L 20,10 62,24"}));
}

// Drawing never changes the line: a diagonal in a frame one pixel high is drawn as the straight
// line it looks like, and only the end of a drag or a read makes that its direction.
TEST_F(LineWindow, ThinFramesAreDrawnStraightWithoutChangingTheLine) {
    struct Case {
        UInt8 direction;
        SInt32 w, h;
        const char* drawn;
        UInt8 normalized;
    };
    // The last row is already straight in the frame's direction and must come through unchanged.
    const Case cases[] = {
        {CLine::DownLeftLine, 20, 1, "L 20,0 0,0", CLine::StraightLeftLine},
        {CLine::UpRightLine, 20, 1, "L 0,0 20,0", CLine::StraightRightLine},
        {CLine::DownRightLine, 1, 20, "L 0,19 0,0", CLine::StraightUpLine},
        {CLine::StraightRightLine, 20, 1, "L 0,0 20,0", CLine::StraightRightLine},
    };
    for (const Case& c : cases) {
        std::unique_ptr<CLine> line(Line(0, 0, c.w, c.h, c.direction));
        EXPECT_EQ(Drawn(*line, MakeRect(0, 0, c.w, c.h)), Ops{c.drawn}) << int(c.direction);
        // Checked between drawing and normalizing, since the stored direction may change only in
        // the second step.
        EXPECT_EQ(line->GetDirection(), c.direction);
        EXPECT_EQ(PortFrame(*line), MakeRect(0, 0, c.w, c.h));
        line->NormalizeThinFrame();
        EXPECT_EQ(line->GetDirection(), c.normalized);
    }
}

TEST_F(LineWindow, ArrowSizeFollowsTheMagnification) {
    std::unique_ptr<CLine> line(Line(0, 0, 20, 20, CLine::UpRightLine));
    // The sizes fit 3 * mag + 2 with the fraction dropped: 1.5 gives 6.5 and so 6, 4.0 gives 14.
    // One line serves for all of them, because the magnification is looked up at each call and not
    // kept from construction.
    for (const auto& [mag, size] : {std::pair{1.0f, 5}, {1.5f, 6}, {2.0f, 8}, {4.0f, 14}}) {
        gMagFactor = mag;
        EXPECT_EQ(line->CalcArrowDelta(), size) << mag;
    }
}

// The result counts sixteenths of a circle clockwise from straight up, 22.5 degrees each, rounded
// to the nearest.
TEST_F(LineWindow, CompassStepOfTheHeadEnd) {
    struct Case {
        UInt8 direction;
        SInt32 w, h;
        UInt8 step;
    };
    // Up-right in 100 x 30 leans 73 degrees from the vertical, and 73 / 22.5 = 3.3 gives step 3.
    // Up-left in 1 x 100 is at about 359 degrees, which would round to 16 and wraps to 0. Without
    // any extent the upward diagonals give 0 and the downward ones 8. Straight lines ignore the
    // frame's proportions, and directions outside 1 to 8 give 0.
    const Case cases[] = {
        {CLine::UpRightLine, 100, 10, 4},
        {CLine::UpRightLine, 100, 30, 3},
        {CLine::UpRightLine, 10, 10, 2},
        {CLine::UpRightLine, 10, 30, 1},
        {CLine::UpRightLine, 1, 100, 0},
        {CLine::UpRightLine, 0, 0, 0},
        {CLine::DownRightLine, 100, 10, 4},
        {CLine::DownRightLine, 10, 10, 6},
        {CLine::DownRightLine, 0, 0, 8},
        {CLine::DownLeftLine, 10, 10, 10},
        {CLine::DownLeftLine, 100, 10, 12},
        {CLine::DownLeftLine, 10, 30, 9},
        {CLine::DownLeftLine, 0, 0, 8},
        {CLine::UpLeftLine, 100, 10, 12},
        {CLine::UpLeftLine, 100, 30, 13},
        {CLine::UpLeftLine, 10, 10, 14},
        {CLine::UpLeftLine, 10, 30, 15},
        {CLine::UpLeftLine, 1, 100, 0},
        {CLine::StraightUpLine, 7, 50, 0},
        {CLine::StraightRightLine, 50, 7, 4},
        {CLine::StraightDownLine, 7, 50, 8},
        {CLine::StraightLeftLine, 50, 7, 12},
        {0, 10, 10, 0},
        {9, 10, 10, 0},
    };
    for (const Case& c : cases) {
        std::unique_ptr<CLine> line(Line(0, 0, c.w, c.h, c.direction));
        line->ResizeFrameTo(c.w, c.h, false);
        EXPECT_EQ(line->CalcRotation(), c.step) << int(c.direction) << ' ' << c.w << 'x' << c.h;
    }
}

TEST_F(LineWindow, ThinLineTests) {
    std::unique_ptr<CLine> line(Line(0, 0, 1, 1, CLine::DownRightLine));
    // A frame counts as thin when it is exactly 1 pixel across and longer than that the other way;
    // 1 x 1 is therefore neither vertical nor horizontal.
    EXPECT_TRUE(line->isVerticalLine(MakeRect(0, 0, 1, 2)));
    EXPECT_FALSE(line->isVerticalLine(MakeRect(0, 0, 1, 1)));
    EXPECT_FALSE(line->isVerticalLine(MakeRect(0, 0, 2, 9)));
    EXPECT_TRUE(line->isHorizontalLine(MakeRect(0, 0, 2, 1)));
    EXPECT_FALSE(line->isHorizontalLine(MakeRect(0, 0, 1, 1)));
    // A line that is already vertical is not reported for a vertical thin frame, as there is
    // nothing to change, but a flat frame still counts against it. The horizontal case below
    // mirrors this.
    line->SetDirection(CLine::StraightDownLine);
    EXPECT_FALSE(line->isVerticalLine(MakeRect(0, 0, 1, 9)));
    EXPECT_TRUE(line->isHorizontalLine(MakeRect(0, 0, 9, 1)));
    line->SetDirection(CLine::StraightLeftLine);
    EXPECT_FALSE(line->isHorizontalLine(MakeRect(0, 0, 9, 1)));
}

// The frame rules of the arrowhead setters: straight lines grow 6 across the line for their
// first arrowhead and shrink back with their last; thin frames of any direction grow once.
TEST_F(LineWindow, ArrowheadFrameRules) {
    // One call of a setter: true for the head's, false for the tail's, with the kind to set.
    struct Step {
        bool head;
        UInt8 kind;
    };
    struct Case {
        const char* name;
        UInt8 direction;
        SInt32 w, h;
        SInt16 mask;
        std::vector<Step> steps;
        Rect frame; // port frame after the steps; the line starts at (100, 100)
    };
    // The growth is 3 on each side, so the stroke stays centred: 100 to 103 becomes 97 to 106. It
    // happens once, however many arrowheads follow, and not at all when a mask has already made
    // the room. Straight lines give it back only when both ends are bare. Thin diagonals grow too,
    // 4 to 10 and 5 to 11, but keep the size afterwards, while 30 x 20 is large enough as it is.
    const Case cases[] = {
        {"vertical head", CLine::StraightUpLine, 3, 40, 0, {{true, 2}}, MakeRect(97, 100, 106, 140)},
        {"vertical head off",
         CLine::StraightUpLine,
         3,
         40,
         0,
         {{true, 2}, {true, 0}},
         MakeRect(100, 100, 103, 140)},
        {"tail stays",
         CLine::StraightUpLine,
         3,
         40,
         0,
         {{true, 2}, {false, 1}, {true, 0}},
         MakeRect(97, 100, 106, 140)},
        {"both off",
         CLine::StraightUpLine,
         3,
         40,
         0,
         {{true, 2}, {false, 1}, {true, 0}, {false, 0}},
         MakeRect(100, 100, 103, 140)},
        {"masked", CLine::StraightUpLine, 3, 40, 1, {{true, 1}}, MakeRect(97, 100, 106, 140)},
        {"horizontal tail", CLine::StraightRightLine, 40, 3, 0, {{false, 4}}, MakeRect(100, 97, 140, 106)},
        {"horizontal off",
         CLine::StraightLeftLine,
         40,
         3,
         0,
         {{false, 4}, {false, 0}},
         MakeRect(100, 100, 140, 103)},
        {"thin diagonal", CLine::DownRightLine, 30, 4, 0, {{false, 1}}, MakeRect(100, 97, 130, 107)},
        {"thin diagonal, head", CLine::UpLeftLine, 30, 4, 0, {{true, 1}}, MakeRect(100, 97, 130, 107)},
        {"narrow diagonal", CLine::UpRightLine, 5, 30, 0, {{true, 4}}, MakeRect(97, 100, 108, 130)},
        {"never undone", CLine::DownRightLine, 30, 4, 0, {{true, 1}, {true, 0}}, MakeRect(100, 97, 130, 107)},
        {"large diagonal", CLine::DownRightLine, 30, 20, 0, {{true, 1}}, MakeRect(100, 100, 130, 120)},
        {"unknown kind counts", CLine::StraightUpLine, 3, 40, 0, {{true, 3}}, MakeRect(97, 100, 106, 140)},
    };
    for (const Case& c : cases) {
        std::unique_ptr<CLine> line(Line(100, 100, c.w, c.h, c.direction));
        // The mask goes on before the steps, because the first arrowhead has to see whether the
        // frame was already widened.
        line->SetMask(c.mask);
        for (const Step& s : c.steps) {
            s.head ? line->SetHeadArrowhead(s.kind) : line->SetTailArrowhead(s.kind);
        }
        EXPECT_EQ(PortFrame(*line), c.frame) << c.name;
        // The image must take each change of the frame, growth and shrinking alike.
        EXPECT_EQ(Image(*line).width, c.frame.right - c.frame.left) << c.name;
        EXPECT_EQ(Image(*line).height, c.frame.bottom - c.frame.top) << c.name;
        // Growing or shrinking the frame must not be mistaken for a change of direction.
        EXPECT_EQ(line->GetDirection(), c.direction) << c.name;
    }
}

// White space grows a straight line 6 across once, with its image, and keeps the stroke in
// place; a diagonal or a line with arrowheads changes only the mask.
TEST_F(LineWindow, MaskFrameRules) {
    struct Case {
        const char* name;
        UInt8 direction;
        SInt32 w, h;
        UInt8 head;
        std::vector<SInt16> masks;
        Rect frame;
    };
    // Setting the mask a second time does not add another 6, and switching it off on a line that
    // never had it takes nothing away. Off after on restores 100 to 103. In the last row the
    // arrowhead has made the room already, so the mask leaves the frame alone.
    const Case cases[] = {
        {"twice", CLine::StraightRightLine, 40, 3, 0, {1, 1}, MakeRect(100, 97, 140, 106)},
        {"on and off", CLine::StraightRightLine, 40, 3, 0, {1, 0}, MakeRect(100, 100, 140, 103)},
        {"off alone", CLine::StraightRightLine, 40, 3, 0, {0}, MakeRect(100, 100, 140, 103)},
        {"vertical", CLine::StraightDownLine, 3, 40, 0, {1}, MakeRect(97, 100, 106, 140)},
        {"diagonal", CLine::UpLeftLine, 30, 20, 0, {1}, MakeRect(100, 100, 130, 120)},
        {"arrowed", CLine::StraightRightLine, 40, 3, 1, {1}, MakeRect(100, 97, 140, 106)},
    };
    for (const Case& c : cases) {
        std::unique_ptr<CLine> line(Line(100, 100, c.w, c.h, c.direction));
        // The arrowhead precedes the masks so that the last row meets a frame that is already 9
        // high; kind 0 in the other rows changes nothing.
        line->SetHeadArrowhead(c.head);
        for (const SInt16 m : c.masks) {
            line->SetMask(m);
        }
        EXPECT_EQ(PortFrame(*line), c.frame) << c.name;
        EXPECT_EQ(Image(*line).height, c.frame.bottom - c.frame.top) << c.name;
        EXPECT_EQ(Image(*line).width, c.frame.right - c.frame.left) << c.name;
        EXPECT_EQ(line->GetMask(), c.masks.back()) << c.name;
    }
}

TEST_F(LineWindow, ThicknessGrowsTheFrameToHoldTheStroke) {
    struct Case {
        SInt16 lineType;
        SInt32 w, h;
        SInt32 thickness;
        SInt32 expectedW, expectedH;
    };
    // For a solid line each side of the frame is raised to at least the thickness: 2 x 2 with 3
    // becomes 3 x 3, and 40 x 20 already suffices. A dashed line keeps its frame. The frame is
    // never cut down to a thinner stroke, so 0 leaves 40 x 1.
    const Case cases[] = {
        {CLine::SolidLine, 40, 1, 3, 40, 3}, {CLine::DashedLine, 40, 1, 3, 40, 1},
        {CLine::SolidLine, 1, 30, 4, 4, 30}, {CLine::SolidLine, 40, 20, 3, 40, 20},
        {CLine::SolidLine, 2, 2, 3, 3, 3},   {CLine::SolidLine, 40, 1, 0, 40, 1},
    };
    for (const Case& c : cases) {
        // Each line here is a straight right one, also in the 1 x 30 frame, so the growth depends
        // on the frame's size and not on the direction.
        std::unique_ptr<CLine> line(Line(100, 100, c.w, c.h, CLine::StraightRightLine));
        // The type has to be known before the thickness is set, since it decides whether the frame
        // grows.
        line->SetLineType(static_cast<UInt8>(c.lineType));
        line->SetLineThickness(c.thickness);
        // The growth goes right and down: the top left corner stays at (100, 100), unlike with
        // arrowheads and masks, which spread to both sides.
        EXPECT_EQ(PortFrame(*line), MakeRect(100, 100, 100 + c.expectedW, 100 + c.expectedH))
            << c.w << 'x' << c.h << " t " << c.thickness;
        EXPECT_EQ(Image(*line).height, c.expectedH);
    }
    std::unique_ptr<CLine> line(Line(0, 0, 10, 10, CLine::DownRightLine));
    line->SetLineType(CLine::DashedLine);
    // Only 0 and the dashed type are accepted; other values are ignored and leave the type as it
    // was.
    line->SetLineType(1);
    EXPECT_EQ(line->GetLineType(), CLine::DashedLine);
    line->SetLineType(4);
    EXPECT_EQ(line->GetLineType(), CLine::DashedLine);
    line->SetLineType(0);
    EXPECT_EQ(line->GetLineType(), CLine::SolidLine);
}

TEST_F(LineWindow, LineFlips) {
    struct Case {
        UInt8 direction, horizontal, vertical;
    };
    // A horizontal flip swaps left and right, a vertical one up and down. A straight line lying
    // across the flip's axis keeps its direction, and this is no error, so it does not beep.
    const Case cases[] = {
        {CLine::UpRightLine, CLine::UpLeftLine, CLine::DownRightLine},
        {CLine::DownRightLine, CLine::DownLeftLine, CLine::UpRightLine},
        {CLine::DownLeftLine, CLine::DownRightLine, CLine::UpLeftLine},
        {CLine::UpLeftLine, CLine::UpRightLine, CLine::DownLeftLine},
        {CLine::StraightUpLine, CLine::StraightUpLine, CLine::StraightDownLine},
        {CLine::StraightDownLine, CLine::StraightDownLine, CLine::StraightUpLine},
        {CLine::StraightRightLine, CLine::StraightLeftLine, CLine::StraightRightLine},
        {CLine::StraightLeftLine, CLine::StraightRightLine, CLine::StraightLeftLine},
    };
    for (const Case& c : cases) {
        BeepCounter beeps;
        std::unique_ptr<CLine> line(Line(0, 0, 30, 20, c.direction));
        line->FlipHorizontal(1);
        EXPECT_EQ(line->GetDirection(), c.horizontal) << int(c.direction);
        // The second horizontal flip undoes the first, so that the vertical one starts from the
        // row's own direction.
        line->FlipHorizontal(1);
        line->FlipVertical(1);
        EXPECT_EQ(line->GetDirection(), c.vertical) << int(c.direction);
        EXPECT_EQ(beeps.Count(), 0);
    }
    // The arrowheads come off and go back on: the frame of an arrowed straight line stays.
    std::unique_ptr<CLine> up(Line(100, 100, 3, 40, CLine::StraightUpLine));
    up->SetHeadArrowhead(CLine::OpenArrowhead);
    // Taken after the arrowhead has widened the frame from 3 to 9, to show that the flips neither
    // shrink it nor widen it again.
    const Rect arrowed = PortFrame(*up);
    up->FlipHorizontal(0);
    EXPECT_EQ(up->GetDirection(), CLine::StraightUpLine);
    EXPECT_EQ(PortFrame(*up), arrowed);
    up->FlipVertical(0);
    EXPECT_EQ(up->GetDirection(), CLine::StraightDownLine);
    EXPECT_EQ(up->GetHeadArrowhead(), CLine::OpenArrowhead);
    EXPECT_EQ(PortFrame(*up), arrowed);
    const Ops drawn = Drawn(*up, MakeRect(0, 0, 9, 40)); // the head now at the bottom
    // Stops the test before the strokes are indexed, should there be fewer than the line and its
    // two legs.
    ASSERT_EQ(drawn.size(), 3u);
    // In a 9 x 40 frame the middle is 4 and the last row 39, so the left leg ends at 4 - 5 = -1
    // and 39 - 5 = 34.
    EXPECT_EQ(drawn[1], "L 4,39 -1,34");
}

// Unselected, a diagonal is hit within 5 pixels (measured vertically) of its line and a
// straight line within 5 of its middle; selected, anywhere in its frame.
TEST_F(LineWindow, LineHitTest) {
    struct Case {
        UInt8 direction;
        Point p; // local
        bool hit;
    };
    // In the 40 x 20 frame the down-right line passes (20, 10), so v 15 is the last hit and 16
    // misses. The down-left line is at about 19 for h 2, far from v 2. For the vertical line the
    // middle is 20 and the hits run from 15 to 24: the lower bound is included, the upper one is
    // not. Direction 0 has no line to hit.
    const Case cases[] = {
        {CLine::DownRightLine, At(20, 10), true},    {CLine::DownRightLine, At(20, 15), true},
        {CLine::DownRightLine, At(20, 16), false},   {CLine::DownRightLine, At(20, 4), false},
        {CLine::UpLeftLine, At(0, 0), true},         {CLine::UpRightLine, At(20, 10), true},
        {CLine::DownLeftLine, At(38, 2), true},      {CLine::DownLeftLine, At(2, 2), false},
        {CLine::StraightUpLine, At(15, 3), true},    {CLine::StraightUpLine, At(24, 3), true},
        {CLine::StraightUpLine, At(25, 3), false},   {CLine::StraightRightLine, At(0, 5), true},
        {CLine::StraightRightLine, At(0, 4), false}, {0, At(20, 10), false},
    };
    for (const Case& c : cases) {
        std::unique_ptr<CLine> line(Line(100, 100, 40, 20, c.direction));
        // Asked before the line is selected, because a selected one answers for its whole frame.
        EXPECT_EQ(line->PointIsInFrame(100 + c.p.h, 100 + c.p.v), c.hit)
            << int(c.direction) << " at " << c.p.h << ',' << c.p.v;
        line->MakeHot();
        EXPECT_TRUE(line->PointIsInFrame(100 + c.p.h, 100 + c.p.v));
        // One pixel left of the frame misses even when the line is selected.
        EXPECT_FALSE(line->PointIsInFrame(99, 100));
        // In drawing mode 2 the line takes no hits at all, selected or not. The mode is global and
        // is put back to 0 for the next case.
        gDrawingMode = 2;
        EXPECT_FALSE(line->PointIsInFrame(100 + c.p.h, 100 + c.p.v));
        gDrawingMode = 0;
        // The selection is shared too; it is cleared while the line still exists, and the next
        // case again starts unselected.
        CSymbol::MakeAllCold();
    }
}

// A straight line is always grabbed at one of its ends, exactly.
TEST_F(LineWindow, StraightLinesAreGrabbedAtTheirEnds) {
    struct Case {
        UInt8 direction;
        Point p;
        SInt16 handle;
        Point grab;
    };
    const Rect r = MakeRect(0, 0, 9, 30);
    // Of the 30 rows, 12 and 16 lie in the middle third. There the nearer end is taken, split at
    // 15, with no grab, so that end will jump to the mouse. Row 3 is close to the top end and
    // keeps its distance of 3. A diagonal at the same place is held by its left side instead, 2
    // from the edge.
    const Case cases[] = {
        {CLine::StraightDownLine, At(2, 12), CLine::kTopHandle, At(0, 0)},
        {CLine::StraightDownLine, At(2, 16), CLine::kBottomHandle, At(0, 0)},
        {CLine::StraightDownLine, At(2, 3), CLine::kTopHandle, At(0, 3)},
        {CLine::DownRightLine, At(2, 12), CLine::kLeftHandle, At(2, 0)},
    };
    for (const Case& c : cases) {
        std::unique_ptr<CLine> line(Line(0, 0, 9, 30, c.direction));
        Point grab{0, 0};
        EXPECT_EQ(line->IsClickInResizeHandle(c.p, r, grab), c.handle) << c.p.v;
        EXPECT_EQ(grab, c.grab) << c.p.v;
    }
    const Rect wide = MakeRect(0, 0, 40, 9);
    std::unique_ptr<CLine> line(Line(0, 0, 40, 9, CLine::StraightLeftLine));
    Point grab{0, 0};
    // On a horizontal line the choice is made along h: 25 of 40 is nearer to the right end and 5
    // to the left, whatever the row.
    EXPECT_EQ(line->IsClickInResizeHandle(At(25, 1), wide, grab), CLine::kRightHandle);
    EXPECT_EQ(line->IsClickInResizeHandle(At(5, 8), wide, grab), CLine::kLeftHandle);
}

TEST_F(LineWindow, HandlesOnlyAtTheEndsOfStraightLines) {
    // A straight line can be stretched only at its two ends, so it shows two squares; a diagonal
    // shows one on every side.
    for (const auto& [direction, handles] :
         {std::pair{CLine::StraightRightLine, 2u}, {CLine::StraightUpLine, 2u}, {CLine::UpLeftLine, 4u}}) {
        std::unique_ptr<CLine> line(Line(0, 0, 30, 30, direction));
        RecordingPort port;
        line->DrawResizeHandles();
        EXPECT_EQ(port.Ops().size(), handles) << int(direction);
        for (const QDOp& op : port.Ops()) {
            // It is enough that one dimension is 3, since the squares are not equally long both
            // ways.
            EXPECT_EQ(op.shape.r.bottom - op.shape.r.top == 3 || op.shape.r.right - op.shape.r.left == 3,
                      true);
        }
    }
}

// The tool's drag in free mode: the quadrant gives the diagonal; a rectangle one pixel across
// the straight line in the direction of the drag.
TEST_F(LineWindow, FreeSizeDrag) {
    // The moves are the mouse positions after the press at (100, 100), in order; the last one
    // decides the result.
    struct Case {
        const char* name;
        std::vector<Point> moves;
        Rect frame;
        UInt8 direction;
    };
    // The pixel under the press stays inside the frame. Pulled right, the frame is 100 to 130;
    // pulled left, it is 80 to 101, with 100 as its last column. Two rows pass through a diagonal
    // before they end flat or upright, which shows that an earlier direction does not stick.
    const Case cases[] = {
        {"down right", {At(130, 120)}, MakeRect(100, 100, 130, 120), CLine::DownRightLine},
        {"down left", {At(80, 120)}, MakeRect(80, 100, 101, 120), CLine::DownLeftLine},
        {"up left", {At(80, 70)}, MakeRect(80, 70, 101, 101), CLine::UpLeftLine},
        {"up right", {At(130, 70)}, MakeRect(100, 70, 130, 101), CLine::UpRightLine},
        {"flat to the right", {At(130, 101)}, MakeRect(100, 100, 130, 101), CLine::StraightRightLine},
        {"flat to the left",
         {At(80, 120), At(80, 101)},
         MakeRect(80, 100, 101, 101),
         CLine::StraightLeftLine},
        {"straight down", {At(101, 130)}, MakeRect(100, 100, 101, 130), CLine::StraightDownLine},
        {"straight up", {At(130, 70), At(101, 70)}, MakeRect(100, 70, 101, 101), CLine::StraightUpLine},
    };
    for (const Case& c : cases) {
        std::unique_ptr<CLine> line = DragOut(0, c.moves);
        EXPECT_EQ(PortFrame(*line), c.frame) << c.name;
        // The image has to end up as wide as the frame the mouse left behind.
        EXPECT_EQ(Image(*line).width, c.frame.right - c.frame.left) << c.name;
        EXPECT_EQ(line->GetDirection(), c.direction) << c.name;
    }
}

// With Shift the drag steps by 45 degrees around the click: straight lines t + 2 across,
// diagonals square with the smaller of the two distances.
TEST_F(LineWindow, ShiftSizeDragSnapsTo45Degrees) {
    // The border between two directions lies at 22.5 degrees, which the first two rows bracket.
    // For (39, -92) the smaller distance is 39, so the frame is a square of 39, 100 to 139 by 62
    // to 101. To the left and upwards the pressed pixel is included, hence the edge at 101. A
    // straight line of thickness 1 is 1 + 2 = 3 across.
    struct Case {
        const char* name;
        Point mouse;
        UInt8 direction;
        Rect frame;
    };
    // Seen from the click at (100, 100): (37, -93) lies at 22 degrees, (39, -92) at 23.
    const Case cases[] = {
        {"22 degrees", At(137, 7), CLine::StraightUpLine, MakeRect(100, 7, 103, 101)},
        {"23 degrees", At(139, 8), CLine::UpRightLine, MakeRect(100, 62, 139, 101)},
        {"right", At(160, 104), CLine::StraightRightLine, MakeRect(100, 98, 160, 101)},
        {"down right", At(130, 140), CLine::DownRightLine, MakeRect(100, 100, 130, 130)},
        {"down", At(98, 150), CLine::StraightDownLine, MakeRect(100, 100, 103, 150)},
        {"down left", At(50, 130), CLine::DownLeftLine, MakeRect(71, 100, 101, 130)},
        {"left", At(40, 97), CLine::StraightLeftLine, MakeRect(40, 100, 101, 103)},
        {"up left", At(60, 50), CLine::UpLeftLine, MakeRect(61, 61, 101, 101)},
    };
    for (const Case& c : cases) {
        std::unique_ptr<CLine> line = DragOut(shiftKey, {c.mouse});
        EXPECT_EQ(line->GetDirection(), c.direction) << c.name;
        EXPECT_EQ(PortFrame(*line), c.frame) << c.name;
    }
}

// The grabbed side or end follows the mouse; the direction stays, unless the frame ends up one
// pixel across.
TEST_F(LineWindow, ResizeDrag) {
    // Start and frame are port rectangles, and after is the direction expected once the mouse is
    // up.
    struct Case {
        const char* name;
        UInt8 direction;
        Rect start;
        Point press;
        std::vector<Point> moves;
        Rect frame;
        UInt8 after;
    };
    // Pressed at 130 with the bottom at 140, the end stays 10 ahead of the mouse: 160 gives 170.
    // Pressed at 121, in the middle third, it goes to 160 itself. A top end pulled past the bottom
    // turns into the bottom end, while the old top stays at 100. The right end, pressed 10 short,
    // still lands on the mouse at 150. In the last row the grab of 1 leaves rows 129 to 130, one
    // pixel high, so the diagonal becomes straight.
    const Case cases[] = {
        {"bottom end keeps its grab",
         CLine::StraightDownLine,
         MakeRect(100, 100, 109, 140),
         At(104, 130),
         {At(104, 160)},
         MakeRect(100, 100, 109, 170),
         CLine::StraightDownLine},
        {"middle third: the nearer end, exactly",
         CLine::StraightDownLine,
         MakeRect(100, 100, 109, 140),
         At(104, 121),
         {At(104, 160)},
         MakeRect(100, 100, 109, 160),
         CLine::StraightDownLine},
        {"top end past the bottom",
         CLine::StraightDownLine,
         MakeRect(100, 100, 109, 140),
         At(104, 110),
         {At(104, 150), At(104, 160)},
         MakeRect(100, 100, 109, 160),
         CLine::StraightDownLine},
        {"right end",
         CLine::StraightRightLine,
         MakeRect(100, 100, 140, 103),
         At(130, 100),
         {At(150, 101)},
         MakeRect(100, 100, 150, 103),
         CLine::StraightRightLine},
        {"left side keeps its grab",
         CLine::DownRightLine,
         MakeRect(100, 100, 140, 130),
         At(105, 115),
         {At(95, 115)},
         MakeRect(90, 100, 140, 130),
         CLine::DownRightLine},
        {"top to one pixel",
         CLine::UpRightLine,
         MakeRect(100, 100, 140, 130),
         At(120, 101),
         {At(120, 130)},
         MakeRect(100, 129, 140, 130),
         CLine::StraightRightLine},
    };
    for (const Case& c : cases) {
        std::unique_ptr<CLine> line(Line(c.start.left, c.start.top, c.start.right - c.start.left,
                                         c.start.bottom - c.start.top, c.direction));
        line->SetResizeMode(1);
        Drag(c.press, 0, c.moves, [&](const SMouseDownEvent& e) { line->ResizeSelf(e); });
        EXPECT_EQ(PortFrame(*line), c.frame) << c.name;
        EXPECT_EQ(line->GetDirection(), c.after) << c.name;
    }
}

// A selected straight line blinks every 25 ticks; a diagonal one marches its ants.
TEST_F(LineWindow, SelectedStraightLinesBlink) {
    // The virtual clock has to be in place before the line is selected, so that the ticks do not
    // move between the pass and the comparison.
    VirtualClock clock;
    for (const auto& [direction, interval] :
         {std::pair{CLine::StraightUpLine, 25u}, {CLine::UpRightLine, 3u}}) {
        std::unique_ptr<CLine> line(Line(50, 50, 30, 30, direction));
        line->MakeHot();
        // Runs one pass of the repeaters, in which the selected line sets the tick of its next
        // step: 25 ahead for a straight line, 3 for a diagonal.
        LPeriodical::DevoteTimeToRepeaters(EventRecord{});
        EXPECT_EQ(line->GetNextMarchTick(), clock.Ticks() + interval) << int(direction);
        // Deselected before the line is deleted at the end of the loop body.
        CSymbol::MakeAllCold();
    }
}

TEST_F(LineWindow, LineRecordRoundTrips) {
    auto* line = new CLine(PaneAt(30, 40, 9, 35, score), ImageOf(9, 35));
    line->SetDirection(CLine::StraightUpLine);
    line->SetLineType(CLine::DashedLine);
    line->SetLineThickness(2);
    // This first arrowhead alone changes the frame, from 9 to 15 wide and from h 30 to 27. The
    // tail and the mask that follow find the room already made.
    line->SetHeadArrowhead(CLine::ClosedArrowhead);
    line->SetTailArrowhead(CLine::DoubleArrowhead);
    line->SetMask(1);
    // The three parts differ so that a swapped order would show; the record holds them in decimal,
    // 4369, 8738 and 13107.
    line->SetColor(RGBColor{0x1111, 0x2222, 0x3333});
    line->AttachToStaff(4);
    // Code, position, height, width, colour, staff, thickness, line type, direction, head,
    // tail, mask (the head widened the frame by 6 and moved it 3 left).
    const std::unique_ptr<CLine> back = ExpectRecordRoundTrip<CLine>(
        *line, score, "#Line\r\0"s,
        "12\0 27\0 40\0 35\0 15\0 4369\0 8738\0 13107\0 4\0 2\0 2\0 5\0 4\0 2\0 1\0 ;\r\0"s, 4700);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetDirection(), CLine::StraightUpLine);
    EXPECT_EQ(back->GetLineType(), CLine::DashedLine);
    EXPECT_EQ(back->GetHeadArrowhead(), CLine::ClosedArrowhead);
    EXPECT_EQ(back->GetTailArrowhead(), CLine::DoubleArrowhead);
    EXPECT_EQ(back->GetMask(), 1);
    EXPECT_EQ(back->GetLineThickness(), 2);
    EXPECT_EQ(back->GetUserCon(), static_cast<SInt32>(FourCC("Line")));
}

// Before version 4400 there is no mask, and straight connecting lines 3 pixels high were stored
// one pixel too low.
TEST_F(LineWindow, LineRecordVersionGate) {
    struct Case {
        SInt16 version;
        UInt8 direction;
        SInt32 height;
        SInt16 mask;
        SInt32 v;
    };
    // The correction needs all three conditions: an old version, a horizontal line and a height of
    // exactly 3. Then 50 becomes 49. A height of 4 or a vertical line stays at 50, and 4400 itself
    // already counts as new.
    const Case cases[] = {
        {4399, CLine::StraightRightLine, 3, 0, 49}, {4399, CLine::StraightLeftLine, 3, 0, 49},
        {4399, CLine::StraightRightLine, 4, 0, 50}, {4399, CLine::StraightUpLine, 3, 0, 50},
        {4400, CLine::StraightRightLine, 3, 1, 50}, {4700, CLine::StraightRightLine, 3, 1, 50},
    };
    for (const Case& c : cases) {
        // The same text, with a mask of 1 at its end, is given to old and new versions, so a
        // difference in the result comes from the version alone.
        const std::string record = "10\0 50\0 "s + std::to_string(c.height) +
                                   "\0 40\0 0\0 0\0 0\0 0\0 1\0 0\0 "s + std::to_string(c.direction) +
                                   "\0 0\0 0\0 1\0 ;\r\0"s;
        CHandleStream in = Reader(record);
        CLine line(in, c.version);
        SPoint32 where;
        line.GetFrameLocation(where);
        EXPECT_EQ(where.v, c.v) << c.version << ' ' << int(c.direction) << ' ' << c.height;
        EXPECT_EQ(line.GetMask(), c.mask) << c.version;
        // Before 4400 the mask field is not read: it is left for the end of the record.
        char next[256] = {};
        in >> next;
        EXPECT_STREQ(next, c.version < 4400 ? "1" : ";") << c.version;
    }
}

// Fields read from a record stay within what a line can be: an unknown direction is held at the
// nearest one, unknown arrowheads and line types are dropped, any mask counts as on.
TEST_F(LineWindow, LineRecordFieldsAreBounded) {
    // The input fields are strings, so that values outside the range of the line's own types, such
    // as -1 or 255, can be written as they would stand in a record.
    struct Case {
        std::string lineType, direction, head, tail, mask;
        SInt16 eLineType;
        UInt8 eDirection, eHead, eTail;
        SInt16 eMask;
        size_t notes;
    };
    // In the second row all five fields are corrected, hence five notes: direction 0 rises to 1,
    // arrowheads 3 and 255 and line type 1 become 0, and mask 7 becomes 1. In the third row only
    // direction 200, held at 8, and mask -1 need it.
    const Case cases[] = {
        {"0", "3", "1", "4", "0", 0, 3, 1, 4, 0, 0},
        {"1", "0", "3", "255", "7", 0, 1, 0, 0, 1, 5},
        {"2", "200", "2", "0", "-1", 2, 8, 2, 0, 1, 2},
    };
    for (const Case& c : cases) {
        // Opened before the read, as the notes are made while the constructor runs.
        StScoreReadLog log;
        // A frame 20 high and 30 wide is not thin, so the direction seen below is the bounded one
        // and has not been straightened.
        CHandleStream in =
            Reader("0\0 0\0 20\0 30\0 0\0 0\0 0\0 0\0 1\0 "s + c.lineType + "\0 "s + c.direction + "\0 "s +
                   c.head + "\0 "s + c.tail + "\0 "s + c.mask + "\0 ;\r\0"s);
        CLine line(in, 4700);
        EXPECT_EQ(line.GetLineType(), c.eLineType) << c.lineType;
        EXPECT_EQ(line.GetDirection(), c.eDirection) << c.direction;
        EXPECT_EQ(line.GetHeadArrowhead(), c.eHead) << c.head;
        EXPECT_EQ(line.GetTailArrowhead(), c.eTail) << c.tail;
        EXPECT_EQ(line.GetMask(), c.eMask) << c.mask;
        EXPECT_EQ(log.Notes().size(), c.notes) << c.direction;
        EXPECT_EQ(PortFrame(line).bottom - PortFrame(line).top, 20); // the reader leaves the frame
    }
}

// A thin diagonal read from a file takes the straight direction it is drawn in.
TEST_F(LineWindow, LineReadWithAThinFrameIsStraight) {
    // The frame is 1 high and 30 wide with the diagonal direction 3, so the constructor itself has
    // to straighten it; the test makes no further call.
    CHandleStream in = Reader("0\0 0\0 1\0 30\0 0\0 0\0 0\0 0\0 1\0 0\0 3\0 0\0 0\0 0\0 ;\r\0"s);
    CLine line(in, 4700);
    EXPECT_EQ(line.GetDirection(), CLine::StraightLeftLine);
}
