/*
 * Checks how CShape makes, draws, flips, hit-tests, sizes and stores its curves, rectangles,
 * ovals, diamonds and boxes. Drawing checks run a shape against a recording port, turn the
 * recorded calls into short lines of text and compare the whole ordered list, so an extra, missing
 * or reordered call fails. Mouse checks queue a scripted gesture first and then call the method
 * that tracks it. Expected numbers assume a square of 7 pixels unless a test sets the
 * magnification itself. Magnification, square size and drawing mode are globals shared by the
 * tests and the shapes, so they have to be set before a shape is made or used.
 */
#include "CShape.h"

#include "BeepCounter.h"
#include "RecordRoundTrip.h"
#include "RecordingPort.h"
#include "ScriptedEventSource.h"
#include "SignRegistry.h"
#include "StreamBytes.h"
#include "SymbolRecord.h"
#include "SymbolTestSupport.h"
#include "UQDraw.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

using namespace std::string_literals;

namespace {

using S = CShape;
using Ops = std::vector<std::string>;

// A recorded call as text: "line h,v h,v" (with " pen N" for a pen other than 1, " white" in
// white), "frame rect|oval t,l,b,r", "white rect|oval t,l,b,r", "arc t,l,b,r start,extent",
// "white poly h,v ...".
std::string Describe(const QDOp& op) {
    const QDShape& s = op.shape;
    std::ostringstream o;
    const auto box = [&o](const Rect& r) {
        o << r.top << ',' << r.left << ',' << r.bottom << ',' << r.right;
    };
    bool whitePattern = true;
    for (const UInt8 b : op.paint.pat.pat) {
        // A pattern counts as white when all its bytes are zero; a single set bit turns the text
        // from "white" to "pattern".
        whitePattern = whitePattern && b == 0;
    }
    const bool fill = op.paint.verb == GrafVerb::fill;
    // The pattern matters for fills alone: any other verb reads as "frame", whatever pattern the
    // paint carries.
    const std::string how = fill ? (whitePattern ? "white " : "pattern ") : "frame ";
    switch (s.kind) {
    case ShapeKind::line:
        o << "line " << s.a.h << ',' << s.a.v << ' ' << s.b.h << ',' << s.b.v;
        break;
    case ShapeKind::rect:
        o << how << "rect ";
        box(s.r);
        break;
    case ShapeKind::oval:
        o << how << "oval ";
        box(s.r);
        break;
    case ShapeKind::arc:
        o << "arc ";
        box(s.r);
        o << ' ' << s.startAngle << ',' << s.arcAngle;
        break;
    case ShapeKind::poly:
        o << how << "poly";
        for (const Point& p : op.poly.points) {
            o << ' ' << p.h << ',' << p.v;
        }
        break;
    default:
        o << "other";
        break;
    }
    // Pen width and white are reported for lines and arcs alone, so a comparison of a rectangle,
    // oval or polygon says nothing about its pen. Just the horizontal pen size is looked at.
    if ((s.kind == ShapeKind::line || s.kind == ShapeKind::arc) && op.paint.penSize.h != 1) {
        o << " pen " << op.paint.penSize.h;
    }
    if ((s.kind == ShapeKind::line || s.kind == ShapeKind::arc) && op.paint.fore == RGBWhite) {
        o << " white";
    }
    return o.str();
}

// The port is made before draw runs, so that the drawing goes into it, and its calls are read
// before it is destroyed. A new port per call means pen changes from an earlier recording cannot
// leak into this one.
template <class Draw> Ops Recorded(Draw draw) {
    RecordingPort port;
    draw();
    Ops out;
    for (const QDOp& op : port.Ops()) {
        out.push_back(Describe(op));
    }
    return out;
}

// The frame at port (left, top), width x height.
Rect Frame(SInt32 left, SInt32 top, SInt32 width, SInt32 height) {
    // MakeRect takes left, top, right, bottom, while a braced Rect is top, left, bottom, right.
    // Frame(100, 66, 28, 35) runs from 100 to 128 across and from 66 to 101 down.
    return MakeRect(left, top, left + width, top + height);
}

std::string Line(SInt32 h1, SInt32 v1, SInt32 h2, SInt32 v2) {
    return "line " + std::to_string(h1) + "," + std::to_string(v1) + " " + std::to_string(h2) + "," +
           std::to_string(v2);
}

// The strokes of an open arrowhead with its apex at (h, v) and wings at the offsets.
Ops Open(SInt32 h, SInt32 v, SInt32 dh1, SInt32 dv1, SInt32 dh2, SInt32 dv2) {
    // Both strokes start at the apex, and the wing given first is drawn first; the order counts
    // because the lists are compared in order.
    return {Line(h, v, h + dh1, v + dv1), Line(h, v, h + dh2, v + dv2)};
}

Ops Join(std::initializer_list<Ops> parts) {
    Ops all;
    for (const Ops& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

// Gives the tests two sorts of shape: Place puts one inside the score, for checks that need port
// coordinates, selection or the mouse, while Sized and Curve make a free-standing one at the
// origin for drawing checks.
class Shape : public ScoreWindow {
protected:
    // A shape of the kind in the score at port (left, top).
    CShape* Place(UInt8 kind, SInt32 left, SInt32 top, SInt32 width, SInt32 height) {
        // The result is a raw pointer; loops that place one shape per case delete it themselves
        // before the next.
        return new CShape(PaneAt(left, top, width, height, score), ImageOf(width, height), kind);
    }
    static std::unique_ptr<CShape> Sized(UInt8 kind, SInt32 width, SInt32 height) {
        // The shape is made at the default size and then resized, so width and height are exact
        // pixels and no magnification is applied to them. Frame and image are resized together to
        // keep them equal.
        std::unique_ptr<CShape> shape(CShape::MakeShape(kind, defaultSize));
        shape->ResizeFrameTo(width, height, false);
        shape->ResizeImageTo(width, height, false);
        return shape;
    }
    static std::unique_ptr<CShape> Curve(UInt8 direction, SInt32 width, SInt32 height, UInt8 head = 0,
                                         UInt8 tail = 0) {
        auto shape = Sized(curveType, width, height);
        // A new curve starts as up-right, so the direction has to be set here. Values outside the
        // four directions, such as 0 and 5, are passed on as they are, which lets tests check that
        // they draw nothing.
        shape->SetDirection(direction);
        shape->SetArrowHeadType(head);
        shape->SetArrowTailType(tail);
        return shape;
    }
    static Ops Drawn(CShape& shape) {
        SDimension32 size;
        shape.GetFrameSize(size);
        // Draws in local coordinates with the corner at 0,0, so expected numbers can be read as
        // offsets into the frame. A braced Rect takes the height before the width.
        Rect r{0, 0, size.height, size.width};
        return Recorded([&] { shape.DoQDInstructions(r); });
    }
    // The size drag of shape pressed at port (h, v) through the moves, with the modifiers held.
    void SizeDrag(CShape& shape, Point press, const std::vector<Point>& moves, UInt16 modifiers = 0) {
        // The whole gesture is queued before SizeSelf is called, since the tracking inside that
        // call takes its mouse positions from the script. Script positions are global, while the
        // press handed to SizeSelf is in port coordinates; both must name the same spot.
        ScriptedEventSource events;
        events.Press(Global(press.h, press.v), modifiers);
        for (const Point& p : moves) {
            events.MoveTo(Global(p.h, p.v));
        }
        events.Release();
        shape.SizeSelf(MouseDown(press.h, press.v, modifiers));
    }
};

Point XY(SInt32 h, SInt32 v) {
    // Point stores v before h, so a braced Point written as h, v would be transposed. This takes
    // them in the order the tests are written in.
    return Point{v, h};
}

} // namespace

TEST_F(Shape, MakeShapeAtTheMagnification) {
    // Sizes and line thickness are cut down to whole pixels, not rounded. At 1.5 a 7 by 5 shape
    // becomes 10 by 7 (from 10.5 and 7.5) and its line stays 1 thick.
    for (const auto& [mag, sq] : {std::pair{1.0f, 7}, std::pair{2.0f, 14}, std::pair{1.5f, 10}}) {
        gMagFactor = mag;
        gSqSize = sq;
        std::unique_ptr<CShape> shape(CShape::MakeShape(floorplanType, SDimension16{7, 5}));
        EXPECT_EQ(PortFrame(*shape),
                  MakeRect(0, 0, static_cast<SInt32>(7 * mag), static_cast<SInt32>(5 * mag)));
        EXPECT_EQ(shape->GetLineThickness(), static_cast<SInt32>(mag));
        EXPECT_EQ(shape->GetUserCon(), static_cast<SInt32>(FourCC("Shap")));
        EXPECT_EQ(shape->GetType(), floorplanType);
        EXPECT_EQ(shape->GetDirection(), 0);
        EXPECT_EQ(shape->GetArrowHeadType(), 0);
        EXPECT_EQ(shape->GetArrowTailType(), 0);
        EXPECT_EQ(shape->GetLineType(), 0);
        EXPECT_EQ(shape->GetFillPattern(), 0);
        EXPECT_EQ(shape->GetFillColor(), RGBWhite);
        EXPECT_EQ(shape->GetMask(), 0);
    }
    std::unique_ptr<CShape> curve(CShape::MakeShape(curveType, defaultSize));
    EXPECT_EQ(curve->GetDirection(), S::UpRight);
    // Only curves take a direction.
    std::unique_ptr<CShape> rect(CShape::MakeShape(rectType, defaultSize));
    rect->SetDirection(S::DownLeft);
    curve->SetDirection(S::DownLeft);
    EXPECT_EQ(rect->GetDirection(), 0);
    EXPECT_EQ(curve->GetDirection(), S::DownLeft);
}

TEST_F(Shape, OutlinesOfRectanglesOvalsDiamondsAndBoxes) {
    struct Case {
        const char* what;
        UInt8 kind;
        SInt16 lineType;
        UInt8 mask;
        Ops ops;
    };
    // For a 28 by 21 frame the corners sit at the middles 14 and 10 and at the far edges 27 and
    // 20. The far edges are one less than the size because the pen hangs to the right of and below
    // its point. The white polygon of a masked diamond uses the full 28 and 21 instead.
    const Ops diamond{Line(14, 0, 27, 10), Line(27, 10, 14, 20), Line(14, 20, 0, 10), Line(0, 10, 14, 0)};
    // Three sides, drawn down the left, along the bottom and up the right; a box has no top line.
    const Ops box{Line(0, 0, 0, 20), Line(0, 20, 27, 20), Line(27, 20, 27, 0)};
    const Case cases[] = {
        {"rect", rectType, 0, 0, {"frame rect 0,0,21,28"}},
        // A masked shape shows as a white area: the fill covers the outline.
        {"masked rect", rectType, 0, 1, {"frame rect 0,0,21,28", "white rect 0,0,21,28"}},
        {"oval", ovalType, 0, 0, {"frame oval 0,0,21,28"}},
        {"line type 1 is solid", ovalType, 1, 0, {"frame oval 0,0,21,28"}},
        {"masked oval", ovalType, 0, 1, {"frame oval 0,0,21,28", "white oval 0,0,21,28"}},
        {"diamond", diamondType, 0, 0, diamond},
        {"dashed diamond", diamondType, 2, 0, diamond},
        {"masked diamond", diamondType, 0, 1, Join({diamond, {"white poly 14,0 28,10 14,21 0,10"}})},
        {"box", floorplanType, 0, 0, box},
        {"dashed box", floorplanType, 2, 0, box},
        // The outline of a masked box stays on top, a pixel inside the white area.
        {"masked box",
         floorplanType,
         0,
         1,
         {"white rect 0,0,21,28", Line(1, 1, 1, 19), Line(1, 19, 26, 19), Line(26, 19, 26, 1)}},
        {"no kind", 0, 0, 1, {}},
        {"kind 6", 6, 0, 1, {}},
    };
    for (const Case& c : cases) {
        auto shape = Sized(c.kind, 28, 21);
        // Line type 2 changes neither the diamond nor the box, which is why their dashed cases
        // expect the solid strokes.
        shape->SetLineType(static_cast<UInt8>(c.lineType));
        shape->SetMask(c.mask);
        EXPECT_EQ(Drawn(*shape), c.ops) << c.what;
    }
}

TEST_F(Shape, DashedRectanglesAndOvalsUseTheDashedStrokes) {
    for (const SInt32 t : {1, 2}) {
        auto rect = Sized(rectType, 28, 21);
        rect->SetLineType(S::DashedLine);
        rect->SetLineThickness(t);
        // The expected strokes come from the same UQDraw calls, so this pins where the four sides
        // run and in what order, not the dash lengths. The pen hangs right and down, so the far
        // sides start t pixels in: with t of 2 the right side is at 26 and covers columns 26 and
        // 27.
        const Ops expected = Recorded([t] {
            UQDraw::SetPenSize(static_cast<SInt16>(t));
            UQDraw::DrawHorizontalDashedLine(XY(0, 0), XY(28 - t, 0));
            UQDraw::DrawHorizontalDashedLine(XY(0, 21 - t), XY(28 - t, 21 - t));
            UQDraw::DrawVerticalDashedLine(XY(0, 0), XY(0, 21 - t));
            UQDraw::DrawVerticalDashedLine(XY(28 - t, 0), XY(28 - t, 21 - t));
        });
        // Four solid sides would give four calls, so more than four shows that the sides really
        // are broken into dashes.
        EXPECT_GT(expected.size(), 4u);
        EXPECT_EQ(Drawn(*rect), expected) << t;
    }
    auto oval = Sized(ovalType, 28, 21);
    oval->SetLineType(S::DashedLine);
    const Ops expected = Recorded([] { UQDraw::DrawDashedOval(Rect{0, 0, 21, 28}); });
    // Guards the comparison below: two empty lists would be equal and prove nothing.
    EXPECT_FALSE(expected.empty());
    EXPECT_EQ(Drawn(*oval), expected);
}

// Pictures of a score draw many signs into one port: a shape leaves its pen behind it.
TEST_F(Shape, DrawingLeavesThePenAndColoursAsFound) {
    for (const UInt8 kind : {curveType, rectType, ovalType, diamondType, floorplanType}) {
        auto shape = Sized(kind, 28, 28);
        shape->SetLineThickness(3);
        shape->SetMask(1);
        shape->SetArrowHeadType(S::ClosedArrowhead);
        shape->SetColor(RGBColor{0xFFFF, 0, 0});
        RecordingPort port;
        // Blue and a 2 by 2 pen differ both from the shape's own red and thickness of 3 and from a
        // port's usual black and 1 by 1. Resetting the port to defaults would therefore fail as
        // surely as leaving the shape's settings behind.
        const RGBColor blue{0, 0, 0xFFFF};
        RGBForeColor(&blue);
        PenSize(2, 2);
        Rect r{0, 0, 28, 28};
        shape->DoQDInstructions(r);
        EXPECT_FALSE(port.Ops().empty()) << int(kind);
        PenState after;
        GetPenState(&after);
        EXPECT_EQ(after.pnSize, (Point{2, 2})) << int(kind);
        RGBColor fore;
        GetForeColor(&fore);
        EXPECT_EQ(fore, blue) << int(kind);
    }
}

// A curve is a quarter of the oval twice its frame, joining the two corners of its ends.
TEST_F(Shape, CurveIsAQuarterOfTheDoubleOval) {
    struct Case {
        UInt8 direction;
        Ops ops;
    };
    // QuickDraw angles start at the top of the oval and grow clockwise. For a 28 by 21 frame the
    // oval is 56 by 42; up right puts its top-left corner at 0,0 and sweeps -90 from the top,
    // joining 28,0 to 0,21. Down left joins the same two corners from an oval shifted to -28,-21,
    // so it bulges the other way.
    for (const Case& c :
         {Case{S::UpRight, {"arc 0,0,42,56 0,-90"}}, Case{S::DownRight, {"arc 0,-28,42,28 0,90"}},
          Case{S::DownLeft, {"arc -21,-28,21,28 90,90"}}, Case{S::UpLeft, {"arc -21,0,21,56 180,90"}},
          Case{0, {}}, Case{5, {}}}) {
        auto curve = Curve(c.direction, 28, 21);
        EXPECT_EQ(Drawn(*curve), c.ops) << int(c.direction);
    }
    // Dashed: the dashed arc of the same quarter.
    auto dashed = Curve(S::DownLeft, 28, 21);
    dashed->SetLineType(S::DashedLine);
    const Ops expected = Recorded([] { UQDraw::FrameDashedArc(Rect{-21, -28, 21, 28}, 90, 90); });
    EXPECT_FALSE(expected.empty());
    EXPECT_EQ(Drawn(*dashed), expected);
}

// Each arrowhead pulls its end of the arc back 3 pixels (unless the curve is too flat or skinny
// that way) and sits at its corner, pointing along the curve.
TEST_F(Shape, CurveArrowheadsAtTheirEnds) {
    struct Case {
        const char* what;
        UInt8 direction;
        SInt32 width, height;
        Ops ops;
    };
    // In each case the head comes first, then the tail. The head lies at the corner the direction
    // names: up right has it at the top right and the tail at the bottom left. Pulling back moves
    // one edge of the oval: for 28 by 28 the top goes from 0 to 3, and the head sits at 27,3, so
    // its upper wing ends at row 0 and stays within the frame.
    const Case cases[] = {
        {"up right", S::UpRight, 28, 28,
         Join({{"arc 3,3,56,56 0,-90"}, Open(27, 3, -3, -3, -3, 3), Open(3, 27, -3, -3, 3, -3)})},
        {"up right flat", S::UpRight, 42, 14,
         Join({{"arc 3,0,28,84 0,-90"}, Open(41, 3, -3, -3, -3, 3), Open(0, 13, 0, -3, 3, 0)})},
        // Three squares high is no longer flat.
        {"up right three squares", S::UpRight, 42, 21,
         Join({{"arc 3,3,42,84 0,-90"}, Open(41, 3, -3, -3, -3, 3), Open(3, 20, -3, -3, 3, -3)})},
        {"up right skinny", S::UpRight, 14, 42,
         Join({{"arc 3,3,84,28 0,-90"}, Open(13, 0, -3, 0, 0, 3), Open(3, 41, -3, -3, 3, -3)})},
        {"up right narrow", S::UpRight, 13, 42,
         Join({{"arc 0,3,84,26 0,-90"}, Open(12, 0, -3, 0, 0, 3), Open(3, 41, -3, -3, 3, -3)})},
        {"down right", S::DownRight, 28, 28,
         Join({{"arc 3,-28,56,25 0,90"}, Open(24, 27, -3, -3, 3, -3), Open(0, 3, 3, -3, 3, 3)})},
        {"down right flat", S::DownRight, 42, 14,
         Join({{"arc 3,-42,28,42 0,90"}, Open(41, 13, 0, -3, -3, 0), Open(0, 3, 3, -3, 3, 3)})},
        {"down right skinny", S::DownRight, 14, 42,
         Join({{"arc 0,-14,84,11 0,90"}, Open(10, 41, -3, -3, 3, -3), Open(0, 0, 3, 0, 0, 3)})},
        {"down left", S::DownLeft, 28, 28,
         Join({{"arc -28,-28,25,25 90,90"}, Open(0, 24, 3, -3, 3, 3), Open(24, 0, -3, 3, 3, 3)})},
        {"down left flat", S::DownLeft, 42, 14,
         Join({{"arc -14,-42,11,42 90,90"}, Open(0, 10, 3, -3, 3, 3), Open(41, 0, -3, 0, 0, 3)})},
        {"down left skinny", S::DownLeft, 14, 42,
         Join({{"arc -42,-14,42,11 90,90"}, Open(0, 41, 0, -3, 3, 0), Open(10, 0, -3, 3, 3, 3)})},
        {"up left", S::UpLeft, 28, 28,
         Join({{"arc -28,3,25,56 180,90"}, Open(3, 0, -3, 3, 3, 3), Open(27, 24, -3, -3, -3, 3)})},
        {"up left flat", S::UpLeft, 42, 14,
         Join({{"arc -14,3,11,84 180,90"}, Open(0, 0, 3, 0, 0, 3), Open(41, 10, -3, -3, -3, 3)})},
        {"up left short", S::UpLeft, 42, 13,
         Join({{"arc -13,0,10,84 180,90"}, Open(0, 0, 3, 0, 0, 3), Open(41, 9, -3, -3, -3, 3)})},
        {"up left skinny", S::UpLeft, 14, 42,
         Join({{"arc -42,3,42,28 180,90"}, Open(3, 0, -3, 3, 3, 3), Open(13, 41, 0, -3, -3, 0)})},
    };
    // An end that is not pulled back gets a diagonal arrowhead right in its corner, as at 0,13 in
    // the flat up-right case. The 14 and 13 wide up-right cases differ on purpose: at 14 the head
    // is already diagonal while the arc's top is still at 3, and at 13 the top is back at 0. The
    // up-left pair does the same with its height and the arc's left edge.
    for (const Case& c : cases) {
        auto curve = Curve(c.direction, c.width, c.height, S::OpenArrowhead, S::OpenArrowhead);
        EXPECT_EQ(Drawn(*curve), c.ops) << c.what;
    }
    // One arrowhead alone pulls back only its own end.
    auto head = Curve(S::UpRight, 28, 28, S::OpenArrowhead, S::NoArrowhead);
    EXPECT_EQ(Drawn(*head), Join({{"arc 3,0,56,56 0,-90"}, Open(27, 3, -3, -3, -3, 3)}));
    auto tail = Curve(S::UpRight, 28, 28, S::NoArrowhead, S::OpenArrowhead);
    EXPECT_EQ(Drawn(*tail), Join({{"arc 0,3,56,56 0,-90"}, Open(3, 27, -3, -3, 3, -3)}));
}

// The drawers by compass step: wings 3 pixels from the apex; a double arrowhead repeats them from
// a second apex twice the thickness back; a closed one is white inside.
TEST_F(Shape, ArrowheadDrawers) {
    using Drawer = void (CShape::*)(Point, UInt8);
    struct Case {
        Drawer draw;
        SInt32 dh1, dv1, dh2, dv2, backH, backV;
    };
    // Steps run clockwise from 0, pointing up, through 4 right, 8 down and 12 left; the numbers
    // between are the diagonals. The first four values are the wing offsets from the apex, and the
    // last two say which way is back from the tip. The entries go up by two steps, so entry i is
    // step 2 * i, which the failure messages print.
    const Case cases[] = {
        {&CShape::DrawArrow0, -3, 3, 3, 3, 0, 1},    {&CShape::DrawArrow2, -3, 0, 0, 3, -1, 1},
        {&CShape::DrawArrow4, -3, -3, -3, 3, -1, 0}, {&CShape::DrawArrow6, 0, -3, -3, 0, -1, -1},
        {&CShape::DrawArrow8, -3, -3, 3, -3, 0, -1}, {&CShape::DrawArrow10, 0, -3, 3, 0, 1, -1},
        {&CShape::DrawArrow12, 3, -3, 3, 3, 1, 0},   {&CShape::DrawArrow14, 3, 0, 0, 3, 1, 1},
    };
    const SInt32 h = 50, v = 60;
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        for (const SInt32 t : {1, 2}) {
            auto shape = Sized(curveType, 28, 28);
            shape->SetLineThickness(t);
            // With a thickness of 2 the gap is 4, so the second apex of DrawArrow2 lies at 46,64
            // for a first one at 50,60. The wings keep their 3 pixels, and the strokes are
            // expected one pixel wide whatever the shape's thickness, as the expected text carries
            // no pen suffix.
            const SInt32 g = 2 * t;
            const Ops open = Open(h, v, c.dh1, c.dv1, c.dh2, c.dv2);
            EXPECT_EQ(Recorded([&] { (shape.get()->*c.draw)(XY(h, v), S::OpenArrowhead); }), open) << 2 * i;
            const Ops second = Open(h + g * c.backH, v + g * c.backV, c.dh1, c.dv1, c.dh2, c.dv2);
            EXPECT_EQ(Recorded([&] { (shape.get()->*c.draw)(XY(h, v), S::DoubleArrowhead); }),
                      Join({open, second}))
                << 2 * i << " thickness " << t;
            const std::string w1 = std::to_string(h + c.dh1) + "," + std::to_string(v + c.dv1);
            const std::string w2 = std::to_string(h + c.dh2) + "," + std::to_string(v + c.dv2);
            // The white triangle has to come before its three strokes: filled afterwards, it would
            // wipe out the parts of the outline it covers.
            EXPECT_EQ(
                Recorded([&] { (shape.get()->*c.draw)(XY(h, v), S::ClosedArrowhead); }),
                (Ops{"white poly 50,60 " + w1 + " " + w2, Line(h, v, h + c.dh1, v + c.dv1),
                     Line(h + c.dh1, v + c.dv1, h + c.dh2, v + c.dv2), Line(h + c.dh2, v + c.dv2, h, v)}))
                << 2 * i;
            // The known kinds are 1, 2 and 4, so 3 falls between them and must draw nothing.
            EXPECT_TRUE(Recorded([&] { (shape.get()->*c.draw)(XY(h, v), 3); }).empty()) << 2 * i;
        }
    }
}

TEST_F(Shape, ArrowheadsAreThreePixelsAtEveryMagnification) {
    gMagFactor = 3.0f;
    gSqSize = 21;
    // 84 pixels is four squares of 21, the same proportions as 28 at normal size, so the curve
    // counts as neither flat nor skinny.
    auto curve = Curve(S::UpRight, 84, 84, S::OpenArrowhead, S::NoArrowhead);
    curve->SetLineThickness(1);
    EXPECT_EQ(curve->CalcArrowDelta(), 3);
    EXPECT_EQ(Drawn(*curve), Join({{"arc 3,0,168,168 0,-90"}, Open(83, 3, -3, -3, -3, 3)}));
}

// The mask lays a white band under the arc, wider than the stroke, and nothing else.
TEST_F(Shape, MaskedCurveHasAWhiteBandUnderTheArc) {
    for (const UInt8 direction : {S::UpRight, S::DownLeft}) {
        auto curve = Curve(direction, 28, 21);
        curve->SetLineThickness(2);
        curve->SetMask(1);
        const Ops ops = Drawn(*curve);
        // The band must be drawn first or it would cover the arc. With a thickness of 2 its oval
        // is 2 pixels larger on each side and its pen is 6, so it reaches from 2 pixels outside
        // the stroke to 2 pixels inside it.
        const Ops expected =
            direction == S::UpRight
                ? Ops{"arc -2,-2,44,58 0,-90 pen 6 white", "arc 0,0,42,56 0,-90 pen 2"}
                : Ops{"arc -23,-30,23,30 90,90 pen 6 white", "arc -21,-28,21,28 90,90 pen 2"};
        EXPECT_EQ(ops, expected) << int(direction);
    }
}

// A curve flips its direction and takes its arrowheads along: each stays at the mirror image of
// the end it was drawn at. Other kinds beep and stay.
TEST_F(Shape, FlipsMirrorCurvesWithTheirArrowheads) {
    struct Case {
        UInt8 from, horizontal, vertical;
    };
    for (const Case c :
         {Case{S::UpRight, S::DownRight, S::UpLeft}, Case{S::DownRight, S::UpRight, S::DownLeft},
          Case{S::DownLeft, S::UpLeft, S::DownRight}, Case{S::UpLeft, S::DownLeft, S::UpRight}}) {
        for (const bool across : {true, false}) {
            BeepCounter beeps;
            // Head and tail get different kinds and sizes, so a flip that forgot to exchange
            // either would show. The exchange is needed because the head belongs to the corner the
            // direction names. Up right flipped across becomes down right, whose head is at the
            // bottom right, while the mirror image of the old head is at the top left, the new
            // tail end.
            auto curve = Curve(c.from, 28, 21, S::OpenArrowhead, S::ClosedArrowhead);
            curve->SetArrowHeadSize(5);
            curve->SetArrowTailSize(9);
            across ? curve->FlipHorizontal(0) : curve->FlipVertical(0);
            const std::string what = std::to_string(c.from) + (across ? " H" : " V");
            EXPECT_EQ(curve->GetDirection(), across ? c.horizontal : c.vertical) << what;
            EXPECT_EQ(curve->GetArrowHeadType(), S::ClosedArrowhead) << what;
            EXPECT_EQ(curve->GetArrowTailType(), S::OpenArrowhead) << what;
            EXPECT_EQ(curve->GetArrowHeadSize(), 9) << what;
            EXPECT_EQ(curve->GetArrowTailSize(), 5) << what;
            EXPECT_EQ(beeps.Count(), 0) << what;
        }
    }
    // Up right with its head at the top-right corner: flipped across, the head is drawn at the
    // top-left corner; flipped up and down, at the bottom-right one.
    auto across = Curve(S::UpRight, 28, 28, S::OpenArrowhead, S::NoArrowhead);
    across->FlipHorizontal(0);
    EXPECT_EQ(Drawn(*across), Join({{"arc 3,-28,56,28 0,90"}, Open(0, 3, 3, -3, 3, 3)}));
    auto upDown = Curve(S::UpRight, 28, 28, S::OpenArrowhead, S::NoArrowhead);
    upDown->FlipVertical(0);
    EXPECT_EQ(Drawn(*upDown), Join({{"arc -28,0,25,56 180,90"}, Open(27, 24, -3, -3, -3, 3)}));

    for (const UInt8 kind : {rectType, ovalType, diamondType, floorplanType}) {
        for (const bool flipAcross : {true, false}) {
            // The counter is made anew for each flip, so the count of 1 belongs to this flip
            // alone.
            BeepCounter beeps;
            auto shape = Sized(kind, 28, 21);
            shape->SetArrowHeadType(S::OpenArrowhead);
            flipAcross ? shape->FlipHorizontal(0) : shape->FlipVertical(0);
            EXPECT_EQ(beeps.Count(), 1) << int(kind);
            EXPECT_EQ(shape->GetArrowHeadType(), S::OpenArrowhead) << int(kind);
            EXPECT_EQ(PortFrame(*shape), MakeRect(0, 0, 28, 21));
        }
    }
}

TEST_F(Shape, UnselectedLargeCurvesAreHitOnTheirBulgingSide) {
    struct Case {
        UInt8 kind, direction;
        SInt32 size;
        Point local;
        bool hit;
    };
    // A large curve takes clicks on one side of the diagonal between its ends. Up right joins the
    // top-right and bottom-left corners and bulges to the top left, so 10,10 hits and 90,90
    // misses. The 14 pixel curve is small enough to be hit at 13,13, beyond its diagonal, and a
    // rectangle is hit on both sides.
    const Case cases[] = {
        {curveType, S::UpRight, 100, XY(10, 10), true},
        {curveType, S::UpRight, 100, XY(90, 90), false},
        {curveType, S::DownRight, 100, XY(90, 10), true},
        {curveType, S::DownRight, 100, XY(10, 90), false},
        {curveType, S::DownLeft, 100, XY(90, 90), true},
        {curveType, S::DownLeft, 100, XY(10, 10), false},
        {curveType, S::UpLeft, 100, XY(10, 90), true},
        {curveType, S::UpLeft, 100, XY(90, 10), false},
        {curveType, 0, 100, XY(10, 10), false},
        // On the diagonal itself: only the down-right curve takes it.
        {curveType, S::DownRight, 100, XY(50, 50), true},
        {curveType, S::UpRight, 100, XY(50, 50), false},
        {curveType, S::DownLeft, 100, XY(50, 50), false},
        {curveType, S::UpLeft, 100, XY(50, 50), false},
        {curveType, S::UpRight, 14, XY(13, 13), true},
        {rectType, S::UpRight, 100, XY(90, 90), true},
    };
    for (const Case& c : cases) {
        // The shape stands at 100,100 and PointIsInFrame takes port coordinates, hence the 100
        // added to each local point.
        CShape* shape = Place(c.kind, 100, 100, c.size, c.size);
        shape->SetDirection(c.direction);
        EXPECT_EQ(shape->PointIsInFrame(100 + c.local.h, 100 + c.local.v), c.hit)
            << int(c.kind) << " " << int(c.direction) << " " << c.local.h << "," << c.local.v;
        // Selected, anywhere in its frame.
        shape->MakeHot();
        EXPECT_TRUE(shape->PointIsInFrame(100 + c.local.h, 100 + c.local.v));
        // The selection is cleared while the shape still exists, so that no deleted sign stays
        // selected.
        CSymbol::MakeAllCold();
        delete shape;
    }
    // Nothing is hit while a drawing tool is on.
    CShape* rect = Place(rectType, 100, 100, 20, 20);
    gDrawingMode = 5;
    EXPECT_FALSE(rect->PointIsInFrame(110, 110));
    // The mode is global and would otherwise keep the tool on after this check.
    gDrawingMode = 0;
    delete rect;
}

// The tool's drag: whole squares and never less than one; Option any size above half a square;
// Shift a square of the smaller side. The direction follows the mouse's quadrant.
TEST_F(Shape, SizeDragModes) {
    struct Case {
        const char* what;
        UInt8 kind;
        std::vector<Point> moves;
        UInt16 modifiers;
        Rect frame;
        UInt8 direction;
    };
    // The drag starts from a 1 by 1 frame at 100,100, and going left or up keeps its far edge at
    // 101. The move to 130,60 gives 30 across, cut to 28, and 41 up, cut to 35, so the top is 101
    // - 35 = 66. With Option, 5 passes the half square of 3.5 and is kept unrounded, while 3 does
    // not and leaves the frame at 1 by 1. Shift uses the smaller side as it is, so 5 by 20 becomes
    // 5 by 5.
    const Case cases[] = {
        {"20 x 10", rectType, {XY(120, 110)}, 0, Frame(100, 100, 14, 7), S::DownRight},
        {"5 x 20 keeps a square's width", rectType, {XY(105, 120)}, 0, Frame(100, 100, 7, 14), S::DownRight},
        {"5 x 20 with Option", rectType, {XY(105, 120)}, optionKey, Frame(100, 100, 5, 20), S::DownRight},
        {"5 x 20 with Shift", rectType, {XY(105, 120)}, shiftKey, Frame(100, 100, 5, 5), S::DownRight},
        {"3 x 20 with Option", rectType, {XY(103, 120)}, optionKey, Frame(100, 100, 1, 1), S::DownRight},
        {"up left", ovalType, {XY(80, 85)}, 0, Frame(80, 87, 21, 14), S::UpLeft},
        {"up right", curveType, {XY(130, 60)}, 0, Frame(100, 66, 28, 35), S::UpRight},
        {"down left", curveType, {XY(80, 130)}, 0, Frame(80, 100, 21, 28), S::DownLeft},
        {"last position counts",
         curveType,
         {XY(130, 130), XY(80, 130)},
         0,
         Frame(80, 100, 21, 28),
         S::DownLeft},
        // Control gives the curve joining the same corners and bulging the other way.
        {"up right with Control", curveType, {XY(130, 60)}, controlKey, Frame(100, 66, 28, 35), S::DownLeft},
        {"down right with Control",
         curveType,
         {XY(130, 130)},
         controlKey,
         Frame(100, 100, 28, 28),
         S::UpLeft},
    };
    for (const Case& c : cases) {
        CShape* shape = Place(c.kind, 100, 100, 1, 1);
        SizeDrag(*shape, XY(100, 100), c.moves, c.modifiers);
        EXPECT_EQ(PortFrame(*shape), c.frame) << c.what;
        // Other kinds ignore directions, so the direction given in the rectangle and oval cases is
        // not compared.
        if (c.kind == curveType) {
            EXPECT_EQ(shape->GetDirection(), c.direction) << c.what;
        }
        delete shape;
    }
}

// Head and tail mean the same ends whatever key sized the curve, and after saving and reading.
TEST_F(Shape, ArrowheadSettersAreLiteralAfterAControlDrag) {
    CShape* curve = Place(curveType, 100, 100, 1, 1);
    // Control turns this up-right drag into a down-left curve, which is the case where head and
    // tail could most easily be mixed up.
    SizeDrag(*curve, XY(100, 100), {XY(130, 60)}, controlKey);
    ASSERT_EQ(curve->GetDirection(), S::DownLeft);
    curve->SetArrowHeadType(S::OpenArrowhead);
    EXPECT_EQ(curve->GetArrowHeadType(), S::OpenArrowhead);
    EXPECT_EQ(curve->GetArrowTailType(), S::NoArrowhead);
    // The manipulation window's swap exchanges them.
    const UInt8 head = curve->GetArrowHeadType();
    // The old head was saved first because this call overwrites it.
    curve->SetArrowHeadType(curve->GetArrowTailType());
    curve->SetArrowTailType(head);
    EXPECT_EQ(curve->GetArrowHeadType(), S::NoArrowhead);
    EXPECT_EQ(curve->GetArrowTailType(), S::OpenArrowhead);
    // Copy and record are both taken after the swap, so each should carry an open tail and no
    // head.
    std::unique_ptr<CSymbol> copy(curve->Copy(false));
    CHandleStream out;
    curve->WriteInfoToHandle(out, Point{0, 0});
    CHandleStream in = Reader(Bytes(out));
    // The sign's code leads the record. It has to be read off first, as it picks the reader, which
    // carries on from the next field.
    UInt8 code = 0;
    in >> code;
    std::unique_ptr<CSymbol> read(FindElementReader(code).read(in, 4700, score));
    for (CSymbol* sign : {copy.get(), read.get()}) {
        auto* back = dynamic_cast<CShape*>(sign);
        ASSERT_NE(back, nullptr);
        // Setting the head of the copy or of the sign read back must leave the tail alone.
        back->SetArrowHeadType(S::ClosedArrowhead);
        EXPECT_EQ(back->GetArrowHeadType(), S::ClosedArrowhead);
        EXPECT_EQ(back->GetArrowTailType(), S::OpenArrowhead);
    }
    delete curve;
}

TEST_F(Shape, ResizeTakesAnySizeAboveHalfASquare) {
    auto shape = Sized(ovalType, 28, 21);
    // Half a square is 3.5, so 4 passes and 3 fails, and one short side is enough to refuse a
    // frame. Whole squares are not asked for: 23 by 9 is accepted.
    EXPECT_TRUE(shape->IsGoodSizeForStdResize(Frame(0, 0, 4, 4)));
    EXPECT_TRUE(shape->IsGoodSizeForStdResize(Frame(0, 0, 23, 9)));
    EXPECT_FALSE(shape->IsGoodSizeForStdResize(Frame(0, 0, 3, 30)));
    EXPECT_FALSE(shape->IsGoodSizeForStdResize(Frame(0, 0, 30, 3)));
}

TEST_F(Shape, RecordRoundTripsAtEveryVersion) {
    CShape* shape = Place(curveType, 30, 40, 28, 21);
    // Head and tail have different kinds and sizes and the three colour parts differ, so fields
    // written in the wrong order would show. The pattern of -70000 does not fit in 16 bits and
    // checks that it is kept at full width.
    shape->SetDirection(S::DownLeft);
    shape->SetArrowHeadType(S::DoubleArrowhead);
    shape->SetArrowHeadSize(6);
    shape->SetArrowTailType(S::ClosedArrowhead);
    shape->SetArrowTailSize(7);
    shape->SetLineType(S::DashedLine);
    shape->SetFillPattern(-70000);
    shape->SetFillColor(RGBColor{1, 2, 3});
    shape->SetMask(1);
    shape->SetLineThickness(2);
    // The s suffix keeps the zero bytes that end the fields; as a plain C string this would stop
    // after the first number. After the code 17 come left, top, height and width, so 21 stands
    // before 28. The head's kind and size, 2 and 6, come before the tail's 4 and 7.
    const std::string fields =
        "17\0 30\0 40\0 21\0 28\0 0\0 0\0 0\0 0\0 2\0 1\0 3\0 2\0 6\0 4\0 7\0 2\0 -70000\0 1\0 2\0 3\0 1\0 ;\r\0"s;
    for (const SInt16 version : {4000, 4700}) {
        const auto back = ExpectRecordRoundTrip<CShape>(*shape, score, "#Shape\r\0"s, fields, version);
        ASSERT_NE(back, nullptr);
        // The record holds no such field, so a shape that is read has to get this value from its
        // constructor.
        EXPECT_EQ(back->GetUserCon(), static_cast<SInt32>(FourCC("Shap")));
    }
    // The resize mode belongs to the sign on screen: the copy writes the same record as the
    // original but comes out not resizeable.
    shape->SetResizeMode(1);
    std::unique_ptr<CSymbol> copy(shape->Copy(false));
    auto* copied = dynamic_cast<CShape*>(copy.get());
    ASSERT_NE(copied, nullptr);
    copied->PutInside(score, true);
    CHandleStream copiedOut;
    copied->WriteInfoToHandle(copiedOut, Point{0, 0});
    EXPECT_EQ(Bytes(copiedOut), fields);
    EXPECT_EQ(copied->IsResizeable(), 0);
    // Both pointers name the same object, so the unique_ptr has to let go before the delete or it
    // would be deleted twice.
    copy.release();
    delete copied;
}

// An arrowhead of no known kind would draw nothing yet count as an arrowhead: it is read as none.
TEST_F(Shape, ReadArrowheadsOfUnknownKindAreNone) {
    // One note is expected per unknown kind: 1 and 4 give none, 3 and 2 give one for the 3, and
    // 255 and 9 give two.
    for (const auto& [head, tail, notes] :
         {std::tuple{"1", "4", 0u}, std::tuple{"3", "2", 1u}, std::tuple{"255", "9", 2u}}) {
        // The log has to exist before the shape is built, as the reading that adds the notes
        // happens in the constructor.
        StScoreReadLog log;
        // The record starts at the left position because the constructor expects the sign's code
        // to have been read already. Each piece with zero bytes needs its own s suffix to keep
        // them when joined.
        CHandleStream in = Reader("30\0 40\0 21\0 28\0 0\0 0\0 0\0 0\0 1\0 1\0 1\0 "s + head + "\0 0\0 "s +
                                  tail + "\0 0\0 0\0 0\0 65535\0 65535\0 65535\0 0\0 ;\r\0"s);
        CShape shape(in, 4700);
        const auto known = [](const std::string& s) {
            return s == "1" || s == "2" || s == "4" ? std::stoi(s) : 0;
        };
        EXPECT_EQ(shape.GetArrowHeadType(), known(head)) << head;
        EXPECT_EQ(shape.GetArrowTailType(), known(tail)) << tail;
        EXPECT_EQ(log.Notes().size(), notes) << head << " " << tail;
    }
}

// The curve, rectangle and oval tools make their shape where the drag starts and size it with the
// drag; a click that does not move makes none.
TEST_F(Shape, DrawingToolsMakeAndSizeTheirShape) {
    struct Case {
        SInt16 tool;
        UInt8 kind;
    };
    for (const Case c :
         {Case{CurveTool, curveType}, Case{RectangleTool, rectType}, Case{OvalTool, ovalType}}) {
        gDrawingMode = static_cast<unsigned char>(c.tool);
        {
            // The inner block ends this script before the one for the still click is set up, so
            // the two do not overlap.
            ScriptedEventSource events;
            // The end point alone decides the frame: 130,60 gives the same 28 by 35 as in the size
            // drag cases, and the stop at 110,90 leaves no trace.
            events.Press(Global(100, 100)).MoveTo(Global(110, 90)).MoveTo(Global(130, 60)).Release();
            CSymbol* made = score->HandleDrawingClick(MouseDown(100, 100));
            auto* shape = dynamic_cast<CShape*>(made);
            ASSERT_NE(shape, nullptr) << c.tool;
            EXPECT_EQ(shape->GetType(), c.kind);
            EXPECT_EQ(shape->GetSuperView(), score);
            EXPECT_EQ(PortFrame(*shape), Frame(100, 66, 28, 35)) << c.tool;
            // A newly drawn shape is left selected but not in resize mode.
            EXPECT_TRUE(shape->IsHot());
            EXPECT_EQ(shape->IsResizeable(), 0);
            CSymbol::MakeAllCold();
            delete shape;
        }
        ScriptedEventSource still;
        still.Press(Global(100, 100)).Release();
        // The press and release share one point, so the tool has no size to give and returns null
        // instead of a one-pixel shape.
        EXPECT_EQ(score->HandleDrawingClick(MouseDown(100, 100)), nullptr) << c.tool;
    }
    gDrawingMode = 0;
}
