/*
 * Makes, draws, flips, hit-tests, drags out and records one sign class that appears as a
 * quarter-oval curve, a rectangle, an oval, a diamond or a floorplan, depending on mType. Most of
 * the work concerns the curve: mDirection selects which quarter of an oval is drawn, and with it
 * the corners where head and tail sit. DrawCurve, the two arrowhead methods and the hit test all
 * read that direction, so they have to agree on its geometry. The size drag sets the direction
 * from the mouse, and the flips replace it through mirror tables. At startup the file also
 * registers the drawing tools and the record reader.
 */
#include "CShape.h"

#include "BowDrawing.h"
#include "Geometry.h"
#include "MouseTracking.h"
#include "QuickDraw.h"
#include "ScoreTypes.h"
#include "SignRegistry.h"
#include "StColorPenState.h"
#include "SymbolRecord.h"
#include "SysBeep.h"
#include "UQDraw.h"
#include "globals.h"

#include <algorithm>

using BowDrawing::Height;
using BowDrawing::Width;

namespace {

// A point written (h, v).
Point Pt(SInt32 h, SInt32 v) {
    // QuickDraw's Point stores v before h, so the swap belongs here and callers can write
    // coordinates in the usual order.
    return Point{v, h};
}

void Line(Point a, Point b) {
    MoveTo(a.h, a.v);
    LineTo(b.h, b.v);
}

Pattern White() {
    Pattern p;
    GetQDGlobalsWhite(&p);
    return p;
}

// Between OpenPoly and ClosePoly QuickDraw collects the lines instead of drawing them. The polygon
// handle belongs to this function and must be killed after the fill, or each call would leak one.
void FillWhitePolygon(std::initializer_list<Point> points) {
    PolyHandle poly = OpenPoly();
    BowDrawing::Polyline(points);
    ClosePoly();
    const Pattern white = White();
    FillPoly(poly, &white);
    KillPoly(poly);
}

bool KnownArrowhead(UInt8 kind) {
    return kind == CShape::NoArrowhead || kind == CShape::OpenArrowhead || kind == CShape::DoubleArrowhead ||
           kind == CShape::ClosedArrowhead;
}

// An unknown kind is noted in the read log and becomes no arrowhead. Its byte has been consumed
// all the same, so the fields after it still line up.
UInt8 ReadArrowhead(CHandleStream& stream, const char* what) {
    UInt8 kind = 0;
    stream >> kind;
    if (!KnownArrowhead(kind)) {
        StScoreReadLog::Note(std::string("shape ") + what + " of unknown kind " + std::to_string(kind) +
                             " read as none");
        return CShape::NoArrowhead;
    }
    return kind;
}

// The oval a curve of the direction is a quarter of, and the quarter's arc.
struct SCurveArc {
    Rect oval;
    // Angles follow QuickDraw: degrees clockwise from twelve o'clock, with a negative extent
    // running counterclockwise.
    SInt16 start = 0;
    SInt16 extent = 0;
};

// The oval is twice the frame in each direction, placed so that the wanted quarter falls exactly
// on r. For UpRight with r from (0, 0) to 40 across and 30 down, the oval is 80 by 60; its top
// middle is (40, 0) and its left middle (0, 30), so the arc joins the lower left corner to the
// upper right one. For a direction outside the four it returns false and leaves arc untouched.
bool CurveArc(UInt8 direction, const Rect& r, SCurveArc& arc) {
    const SInt32 W = Width(r), H = Height(r);
    switch (direction) {
    case CShape::UpRight:
        arc = {Rect{r.top, r.left, r.bottom + H, r.right + W}, 0, -90};
        return true;
    case CShape::DownRight:
        arc = {Rect{r.top, r.left - W, r.bottom + H, r.right}, 0, 90};
        return true;
    case CShape::DownLeft:
        arc = {Rect{r.top - H, r.left - W, r.bottom, r.right}, 90, 90};
        return true;
    case CShape::UpLeft:
        arc = {Rect{r.top - H, r.left, r.bottom, r.right + W}, 180, 90};
        return true;
    default:
        return false;
    }
}

// The size drag's quadrants as the shape's directions name them: 1 above right, 2 below right,
// 3 below left, 4 above left (from the bows' 0 above left .. 3 below right).
constexpr UInt8 kQuadrantDirection[] = {CShape::UpLeft, CShape::UpRight, CShape::DownLeft, CShape::DownRight};

// Mirror images of the directions, by direction.
constexpr UInt8 kMirroredAcross[5] = {0, CShape::DownRight, CShape::UpRight, CShape::UpLeft,
                                      CShape::DownLeft};
// Indexed by direction, with entry 0 only as a filler. Both tables are their own inverse: here 1
// gives 4 and 4 gives 1, so flipping twice restores the curve.
constexpr UInt8 kMirroredUpDown[5] = {0, CShape::UpLeft, CShape::DownLeft, CShape::DownRight,
                                      CShape::UpRight};

} // namespace

// ---------------------------------------------------------------- making and copying

CShape* CShape::MakeShape(UInt8 kind, SDimension16 size) {
    // Sizes are truncated after scaling: at magnification 1.5 a width of 15 becomes 22. Frame and
    // image start out equal, and the caller receives a newly allocated shape.
    SPaneInfo pane;
    pane.width = static_cast<SInt32>(gMagFactor * static_cast<float>(size.width));
    pane.height = static_cast<SInt32>(gMagFactor * static_cast<float>(size.height));
    pane.userCon = static_cast<SInt32>(kUserCon);
    SViewInfo view;
    view.imageSize = {pane.width, pane.height};
    view.scrollUnit = {0, 0};
    auto* shape = new CShape(pane, view, kind);
    shape->SetLineThickness(static_cast<SInt32>(gMagFactor));
    return shape;
}

CShape::CShape(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, UInt8 kind)
    : CStretchSymbol(paneInfo, viewInfo), mType(kind) {}

// The base class reads its part first, then the fields follow in exactly the order
// WriteInfoToHandle writes them; change the two together. The version is ignored, so the same
// layout is expected for all records.
CShape::CShape(CHandleStream& stream, SInt16) : CStretchSymbol(stream) {
    SetUserCon(static_cast<SInt32>(kUserCon));
    // One name for each value read below, in reading order. The fill colour takes three names
    // because it is read as red, green and blue.
    static constexpr const char* kFields[] = {"kind",
                                              "direction",
                                              "head arrowhead",
                                              "head arrowhead size",
                                              "tail arrowhead",
                                              "tail arrowhead size",
                                              "line type",
                                              "fill pattern",
                                              "fill colour red",
                                              "fill colour green",
                                              "fill colour blue",
                                              "white margin"};
    stream.NameFields(kFields);
    stream >> mType >> mDirection;
    mArrowHeadType = ReadArrowhead(stream, "head arrowhead");
    stream >> mArrowHeadSize;
    mArrowTailType = ReadArrowhead(stream, "tail arrowhead");
    stream >> mArrowTailSize >> mLineType >> mFillPattern >> mFillColor >> mMask;
}

// The members are listed by hand, so a field added to the class must be added here too, or copies
// will silently lose it.
CShape::CShape(const CShape& source)
    : CStretchSymbol(source), mType(source.mType), mDirection(source.mDirection),
      mArrowHeadType(source.mArrowHeadType), mArrowHeadSize(source.mArrowHeadSize),
      mArrowTailType(source.mArrowTailType), mArrowTailSize(source.mArrowTailSize),
      mLineType(source.mLineType), mFillPattern(source.mFillPattern), mFillColor(source.mFillColor),
      mMask(source.mMask) {}

CSymbol* CShape::Copy(bool) {
    return new CShape(*this);
}

// Only a curve takes a direction; for other kinds the call does nothing. The size drag bypasses
// this and sets mDirection itself.
void CShape::SetDirection(UInt8 direction) {
    if (mType == curveType) {
        mDirection = direction;
    }
}

// Only the low byte is kept, so 257 is stored as 1 and 256 as 0, which means no mask.
void CShape::SetMask(SInt16 mask) {
    mMask = static_cast<UInt8>(mask & 0xFF);
    Refresh();
}

// Flat needs a height below the width and skinny a width below the height, so a curve is never
// both. With squares of 8, a frame 30 wide and 20 high is flat (20 < 24), and one 16 wide and 20
// high is skinny. Both tests use the frame size, not the rectangle passed to the drawing methods.
Boolean CShape::IsFlatCurve() const {
    const SInt32 w = mFrameSize.width, h = mFrameSize.height;
    return h < 3 * gSqSize && h < w;
}

Boolean CShape::IsSkinnyCurve() const {
    const SInt32 w = mFrameSize.width, h = mFrameSize.height;
    return w <= 2 * gSqSize && w < h;
}

// ---------------------------------------------------------------- flips

void CShape::FlipCurve(const UInt8 (&mirrored)[5]) {
    // The direction may come unchecked from a record, so this test keeps the table index within 1
    // to 4.
    if (mDirection < UpRight || mDirection > UpLeft) {
        return;
    }
    mDirection = mirrored[mDirection];
    // The mirrored arc is drawn by a direction that runs the other way. An UpRight curve has its
    // head at the upper right; mirrored across, that end lies at the upper left, where DownRight
    // has its tail. Swapping kinds and sizes keeps each arrowhead on its own end.
    std::swap(mArrowHeadType, mArrowTailType);
    std::swap(mArrowHeadSize, mArrowTailSize);
}

void CShape::FlipHorizontal(UInt8) {
    // Only curves can be flipped; any other kind beeps and stays unchanged.
    if (mType != curveType) {
        SysBeep(1);
        return;
    }
    FlipCurve(kMirroredAcross);
}

void CShape::FlipVertical(UInt8) {
    if (mType != curveType) {
        SysBeep(1);
        return;
    }
    FlipCurve(kMirroredUpDown);
}

// ---------------------------------------------------------------- drawing

void CShape::DrawSelf() {
    Rect frame;
    CalcLocalFrameRect(frame);
    DoQDInstructions(frame);
    if (IsResizeable()) {
        DrawResizeHandles();
    }
}

// Sets pen and colours once for all kinds, then draws by mType; an unknown kind draws nothing.
// Only curves, rectangles and ovals have a dashed form here.
void CShape::DoQDInstructions(Rect& r) {
    StColorPenState saved;
    StColorPenState::Normalize();
    const SInt32 t = mLineThickness;
    UQDraw::SetPenSize(static_cast<SInt16>(t));
    RGBForeColor(&mColor);
    // QuickDraw paints the clear bits of a pattern in the background colour, so the white pattern
    // fills below come out white only with this set.
    RGBBackColor(&RGBWhite);
    const Pattern white = White();
    const bool dashed = mLineType == DashedLine;
    switch (mType) {
    case curveType:
        DrawCurve(r);
        break;
    case rectType:
        if (dashed) {
            // QuickDraw's pen hangs to the right of and below its point, so the right and bottom
            // sides start t pixels in. With r.right at 100 and a pen of 2, the right side covers
            // columns 98 and 99 and stays within the frame.
            UQDraw::DrawHorizontalDashedLine(Pt(r.left, r.top), Pt(r.right - t, r.top));
            UQDraw::DrawHorizontalDashedLine(Pt(r.left, r.bottom - t), Pt(r.right - t, r.bottom - t));
            UQDraw::DrawVerticalDashedLine(Pt(r.left, r.top), Pt(r.left, r.bottom - t));
            UQDraw::DrawVerticalDashedLine(Pt(r.right - t, r.top), Pt(r.right - t, r.bottom - t));
        } else {
            FrameRect(&r);
        }
        if (mMask != 0) {
            FillRect(&r, &white);
        }
        break;
    case ovalType:
        if (dashed) {
            UQDraw::DrawDashedOval(r);
        } else {
            FrameOval(&r);
        }
        if (mMask != 0) {
            FillOval(&r, &white);
        }
        break;
    case diamondType:
        DrawDiamond(r);
        break;
    case floorplanType: {
        // With the mask the outline moves a pixel in, so that it stays on top of the white.
        const SInt32 in = mMask != 0 ? 1 : 0;
        if (mMask != 0) {
            FillRect(&r, &white);
        }
        // Three sides only: down the left, along the bottom and up the right, leaving the top
        // open. In a frame from 0 to 20 the corners lie at 0 and 19, or at 1 and 18 with the mask.
        // The white has to be filled before this.
        BowDrawing::Polyline({Pt(r.left + in, r.top + in), Pt(r.left + in, r.bottom - 1 - in),
                              Pt(r.right - 1 - in, r.bottom - 1 - in), Pt(r.right - 1 - in, r.top + in)});
        break;
    }
    default:
        break;
    }
}

void CShape::DrawDiamond(Rect r) {
    const SInt32 hw = Width(r) / 2, hh = Height(r) / 2;
    // The first point is repeated to close the outline. The halves are rounded down, so a width of
    // 21 puts the top corner 10 pixels in, and the -1 keeps the right and bottom corners on the
    // frame's last pixels.
    BowDrawing::Polyline({Pt(r.left + hw, r.top), Pt(r.right - 1, r.top + hh), Pt(r.left + hw, r.bottom - 1),
                          Pt(r.left, r.top + hh), Pt(r.left + hw, r.top)});
    if (mMask != 0) {
        FillWhitePolygon({Pt(r.left + hw, r.top), Pt(r.right, r.top + hh), Pt(r.left + hw, r.bottom),
                          Pt(r.left, r.top + hh)});
    }
}

// Works in layers: the white band, the stroke, then the arrowheads. An unknown direction draws
// nothing at all, not even arrowheads.
void CShape::DrawCurve(Rect r) {
    SCurveArc arc;
    if (!CurveArc(mDirection, r, arc)) {
        return;
    }
    Rect& q = arc.oval;
    const SInt32 c = CalcArrowDelta();
    const bool head = mArrowHeadType != NoArrowhead, tail = mArrowTailType != NoArrowhead;
    // Each arrowhead pulls its end of the arc back, to leave room for its wings.
    switch (mDirection) {
    case UpRight:
        // Lowering the oval's top lowers the arc's upper end. With c at 5, the arrowhead pointing
        // right has its apex at r.top + 5 and its wings at r.top and r.top + 10, so all of it
        // stays inside the frame.
        q.top += head && mFrameSize.width >= 2 * gSqSize ? c : 0;
        // A flat curve gets a diagonal arrowhead right in the corner at this end, which needs no
        // room, so the arc is not pulled back. DrawTailArrow makes the same test; keep the two in
        // step.
        q.left += tail && !IsFlatCurve() ? c : 0;
        break;
    case DownRight:
        q.right -= head && !IsFlatCurve() ? c : 0;
        q.top += tail && !IsSkinnyCurve() ? c : 0;
        break;
    case DownLeft:
        q.bottom -= head && !IsSkinnyCurve() ? c : 0;
        q.right -= tail && !IsFlatCurve() ? c : 0;
        break;
    default: // UpLeft
        q.left += head && mFrameSize.height >= 2 * gSqSize ? c : 0;
        q.bottom -= tail && !IsSkinnyCurve() ? c : 0;
        break;
    }
    if (mMask != 0) {
        // A white band under the arc, wider than the stroke.
        const SInt32 t = mLineThickness;
        RGBForeColor(&RGBWhite);
        // FrameArc draws inward from the oval's edge. An oval grown by 2 with a pen 4 thicker
        // therefore leaves 2 white pixels on either side of the stroke: a stroke of 1 lies in the
        // middle of a band of 5.
        UQDraw::SetPenSize(static_cast<SInt16>(t + 4));
        Rect grown = q;
        InsetRect(grown, -2, -2);
        FrameArc(&grown, arc.start, arc.extent);
        // Pen size and colour must go back before the stroke and the arrowheads, which rely on the
        // values set in DoQDInstructions.
        UQDraw::SetPenSize(static_cast<SInt16>(t));
        RGBForeColor(&mColor);
    }
    if (mLineType == DashedLine) {
        UQDraw::FrameDashedArc(q, arc.start, arc.extent);
    } else {
        FrameArc(&q, arc.start, arc.extent);
    }
    // Arrowheads come after the stroke, so that the white inside of a closed one covers the arc
    // beneath it. They get the frame r, not the pulled-back oval, and add the offset c themselves.
    if (head) {
        DrawHeadArrow(r);
    }
    if (tail) {
        DrawTailArrow(r);
    }
}

// The number in an arrow method's name is the compass step it points to, clockwise from 0 for up,
// with 4 right, 8 down and 12 left. Where the arc meets its end vertically the flat test decides,
// where it meets it horizontally the skinny test. If the test holds, a diagonal arrowhead sits in
// the corner; otherwise a straight one sits c pixels away from it.
void CShape::DrawHeadArrow(Rect r) {
    const SInt32 c = CalcArrowDelta();
    const UInt8 k = mArrowHeadType;
    const bool flat = IsFlatCurve(), skinny = IsSkinnyCurve();
    switch (mDirection) {
    case UpRight:
        skinny ? DrawArrow2(Pt(r.right - 1, r.top), k) : DrawArrow4(Pt(r.right - 1, r.top + c), k);
        break;
    case DownRight:
        flat ? DrawArrow6(Pt(r.right - 1, r.bottom - 1), k)
             : DrawArrow8(Pt(r.right - c - 1, r.bottom - 1), k);
        break;
    case DownLeft:
        skinny ? DrawArrow10(Pt(r.left, r.bottom - 1), k) : DrawArrow12(Pt(r.left, r.bottom - c - 1), k);
        break;
    case UpLeft:
        flat ? DrawArrow14(Pt(r.left, r.top), k) : DrawArrow0(Pt(r.left + c, r.top), k);
        break;
    default:
        break;
    }
}

// Uses the same rule as the head, at the opposite corner. The arrowhead points out of the curve,
// away from the arc, so an ordinary UpRight tail points down at the lower left.
void CShape::DrawTailArrow(Rect r) {
    const SInt32 c = CalcArrowDelta();
    const UInt8 k = mArrowTailType;
    const bool flat = IsFlatCurve(), skinny = IsSkinnyCurve();
    switch (mDirection) {
    case UpRight:
        flat ? DrawArrow10(Pt(r.left, r.bottom - 1), k) : DrawArrow8(Pt(r.left + c, r.bottom - 1), k);
        break;
    case DownRight:
        skinny ? DrawArrow14(Pt(r.left, r.top), k) : DrawArrow12(Pt(r.left, r.top + c), k);
        break;
    case DownLeft:
        flat ? DrawArrow2(Pt(r.right - 1, r.top), k) : DrawArrow0(Pt(r.right - c - 1, r.top), k);
        break;
    case UpLeft:
        skinny ? DrawArrow6(Pt(r.right - 1, r.bottom - 1), k)
               : DrawArrow4(Pt(r.right - 1, r.bottom - c - 1), k);
        break;
    default:
        break;
    }
}

// w1, w2 and second are offsets from an apex, not positions. That lets a double arrowhead reuse
// the same wings from its second apex; the other kinds ignore second.
void CShape::DrawArrow(Point p, UInt8 kind, Point w1, Point w2, Point second) {
    const auto at = [](Point base, Point offset) { return Pt(base.h + offset.h, base.v + offset.v); };
    switch (kind) {
    case OpenArrowhead:
    case DoubleArrowhead:
        Line(p, at(p, w1));
        Line(p, at(p, w2));
        if (kind == DoubleArrowhead) {
            const Point q = at(p, second);
            Line(q, at(q, w1));
            Line(q, at(q, w2));
        }
        break;
    case ClosedArrowhead:
        // The white triangle goes first to blot out the stroke under it; the outline then has to
        // be drawn on top.
        FillWhitePolygon({p, at(p, w1), at(p, w2)});
        BowDrawing::Polyline({p, at(p, w1), at(p, w2), p});
        break;
    default:
        break;
    }
}

// The wings and the second apex as offsets (h, v) from the apex.
void CShape::DrawArrow0(Point p, UInt8 kind) {
    // c is the reach of the wings and g the step back to the second apex, two line thicknesses.
    // With a thickness of 2 the second apex lies 4 pixels below the first; the diagonal arrows
    // step back by g along both axes.
    const SInt32 c = CalcArrowDelta(), g = 2 * mLineThickness;
    DrawArrow(p, kind, Pt(-c, c), Pt(c, c), Pt(0, g));
}
void CShape::DrawArrow2(Point p, UInt8 kind) {
    const SInt32 c = CalcArrowDelta(), g = 2 * mLineThickness;
    DrawArrow(p, kind, Pt(-c, 0), Pt(0, c), Pt(-g, g));
}
void CShape::DrawArrow4(Point p, UInt8 kind) {
    const SInt32 c = CalcArrowDelta(), g = 2 * mLineThickness;
    DrawArrow(p, kind, Pt(-c, -c), Pt(-c, c), Pt(-g, 0));
}
void CShape::DrawArrow6(Point p, UInt8 kind) {
    const SInt32 c = CalcArrowDelta(), g = 2 * mLineThickness;
    DrawArrow(p, kind, Pt(0, -c), Pt(-c, 0), Pt(-g, -g));
}
void CShape::DrawArrow8(Point p, UInt8 kind) {
    const SInt32 c = CalcArrowDelta(), g = 2 * mLineThickness;
    DrawArrow(p, kind, Pt(-c, -c), Pt(c, -c), Pt(0, -g));
}
void CShape::DrawArrow10(Point p, UInt8 kind) {
    const SInt32 c = CalcArrowDelta(), g = 2 * mLineThickness;
    DrawArrow(p, kind, Pt(0, -c), Pt(c, 0), Pt(g, -g));
}
void CShape::DrawArrow12(Point p, UInt8 kind) {
    const SInt32 c = CalcArrowDelta(), g = 2 * mLineThickness;
    DrawArrow(p, kind, Pt(c, -c), Pt(c, c), Pt(g, 0));
}
void CShape::DrawArrow14(Point p, UInt8 kind) {
    const SInt32 c = CalcArrowDelta(), g = 2 * mLineThickness;
    DrawArrow(p, kind, Pt(c, 0), Pt(0, c), Pt(g, g));
}

// ---------------------------------------------------------------- hits and drags

Boolean CShape::PointIsInFrame(SInt32 h, SInt32 v) const {
    if (!CStretchSymbol::PointIsInFrame(h, v)) {
        return false;
    }
    // Kinds other than curves, and a hot curve, can be hit anywhere in the frame; the side test
    // below applies only to a curve that is not hot.
    if (mType != curveType || IsHot()) {
        return true;
    }
    Rect frame;
    CalcPortFrameRect(frame);
    const SInt32 W = Width(frame), H = Height(frame);
    // A curve of at most two squares each way is hit anywhere in its frame, as half of so small an
    // area would be hard to click.
    if (H <= 2 * gSqSize && W <= 2 * gSqSize) {
        return true;
    }
    // On the bulging side of the diagonal the curve does not join.
    const SInt32 ph = h - frame.left, pv = v - frame.top;
    switch (mDirection) {
    case UpRight:
        // In a 40 by 40 frame the point (10, 10) gives 30 > 10 and hits, on the upper left side
        // where this arc bulges; (35, 30) gives 10 > 35 and misses.
        return H - pv > ph;
    case DownRight:
        return pv <= ph;
    case DownLeft:
        return H - pv < ph;
    case UpLeft:
        return pv > ph;
    default:
        return false;
    }
}

UInt8 CShape::GetShapeSizeSelfDirection(UInt8 quadrant) const {
    // The argument is already a direction from 1 to 4, and Control turns it into the opposite one:
    // 1 gives 3, 2 gives 4, 3 gives 1 and 4 gives 2.
    if (mType == curveType && IsControlPressed()) {
        // The curve joins the same corners, bulging the other way; head and tail stay the
        // direction's own ends.
        return static_cast<UInt8>((quadrant + 1) % 4 + 1);
    }
    return quadrant;
}

// Both sides must exceed half a square, rounded down: with squares of 9 a side of 4 is refused and
// one of 5 accepted. SizeSelf applies the same limit.
Boolean CShape::IsGoodSizeForStdResize(const Rect& n) const {
    const SInt32 half = gSqSize / 2;
    return Width(n) > half && Height(n) > half;
}

// Follows the mouse until the button is released. Each pass builds a new frame n from the original
// frame f, so rounding never adds up, and prev holds the last frame applied so that an unchanged
// one is not applied again.
void CShape::SizeSelf(const SMouseDownEvent& event) {
    const Rect f = SuperLocalFrame();
    Point s = event.wherePort;
    if (const LView* super = GetSuperView()) {
        super->PortToLocalPoint(s);
    }
    Rect prev = f;
    int quadrant = 3; // below right
    const SInt32 sq = gSqSize;
    const SInt32 half = sq / 2;
    ShowNow();
    while (StillDown()) {
        const Point m = SuperLocalMouse();
        quadrant = BowDrawing::QuadrantBeyond(f, m, quadrant);
        // Nothing happens while the mouse is on the point where it was pressed.
        if (m == s) {
            continue;
        }
        const bool rightMoves = quadrant == 1 || quadrant == 3;
        const bool bottomMoves = quadrant == 2 || quadrant == 3;
        Rect n = SpanToMouse(quadrant, f, m);
        // Set before any size test, so the direction follows the mouse even while the new frame is
        // still too small to be applied.
        mDirection = GetShapeSizeSelfDirection(kQuadrantDirection[quadrant]);
        const bool bigEnough = Width(n) > half && Height(n) > half;
        // Option sizes freely, pixel by pixel. It is tested before Shift and so wins when both are
        // held.
        if (IsOptionPressed()) {
            if (bigEnough && n != prev) {
                ApplyDragFrame(n, prev);
                prev = n;
            }
            continue;
        }
        if (IsShiftPressed()) {
            // A square of the smaller side, cut off at the bottom or the right.
            if (Height(n) >= Width(n)) {
                n.bottom = n.top + Width(n);
            } else {
                n.right = n.left + Height(n);
            }
            // Width and height are equal by now, so testing one of them is enough.
            if (Width(n) > half && n != prev) {
                ApplyDragFrame(n, prev);
                prev = n;
            }
            continue;
        }
        // The test on sq also protects the remainders below from a division by zero.
        if (!bigEnough || sq <= 0) {
            continue;
        }
        // Whole squares, at least one: a side snapped to nothing would leave a shape no one can
        // see or click.
        const SInt32 width = std::max(sq, Width(n) - Width(n) % sq);
        const SInt32 height = std::max(sq, Height(n) - Height(n) % sq);
        // Only the side that follows the mouse is moved to the snapped size; the opposite one
        // stays put. With squares of 8, a width of 21 becomes 16, and one of 5 first rounds to 0
        // and is then raised to 8.
        if (rightMoves) {
            n.right = n.left + width;
        } else {
            n.left = n.right - width;
        }
        if (bottomMoves) {
            n.bottom = n.top + height;
        } else {
            n.top = n.bottom - height;
        }
        if (n != prev) {
            ApplyDragFrame(n, prev);
            prev = n;
        }
    }
}

// ---------------------------------------------------------------- record

void CShape::WriteInfoToHandle(CHandleStream& stream, Point offset) {
    WriteRecordStart(stream, kShapeRecord);
    CStretchSymbol::WriteInfoToHandle(stream, offset);
    stream << mType << mDirection << mArrowHeadType << mArrowHeadSize << mArrowTailType << mArrowTailSize;
    stream << mLineType << mFillPattern << mFillColor << mMask;
    WriteRecordEnd(stream);
}

namespace {

// The kind is a template argument, so each tool gets its own function with the same parameters. A
// click without a drag makes no shape and returns null.
template <UInt8 kind> CStretchSymbol* MakeShapeTool(LView*, Boolean moved) {
    return moved ? CShape::MakeShape(kind, defaultSize) : nullptr;
}

// The lambda runs while the program's static objects are being initialized, so the registry must
// be usable that early. Diamonds and floorplans get no tool here.
const bool sShapeToolsInstalled = [] {
    USignRegistry::SetDrawingTool(CurveTool, {&MakeShapeTool<curveType>, nullptr});
    USignRegistry::SetDrawingTool(RectangleTool, {&MakeShapeTool<rectType>, nullptr});
    USignRegistry::SetDrawingTool(OvalTool, {&MakeShapeTool<ovalType>, nullptr});
    return true;
}();

// A dashed curve four squares wide and three high, bulging to the lower right, with a double
// head and a closed tail of different stored sizes.
CSymbol* SampleShape() {
    CShape* shape = CShape::MakeShape(
        curveType, SDimension16{static_cast<SInt16>(4 * gSqSize), static_cast<SInt16>(3 * gSqSize)});
    // This takes effect only because the shape was made as a curve.
    shape->SetDirection(CShape::DownLeft);
    shape->SetArrowHeadType(CShape::DoubleArrowhead);
    shape->SetArrowTailType(CShape::ClosedArrowhead);
    shape->SetArrowHeadSize(3);
    shape->SetArrowTailSize(5);
    shape->SetLineType(CShape::DashedLine);
    return shape;
}

// Ties the reader to the same record type that WriteInfoToHandle starts its record with; the two
// must stay equal for a written shape to be read back.
const StSignRegistration sShapeKind("CShape", kShapeRecord, {&ReadElementOf<CShape>, nullptr}, &SampleShape);

} // namespace
