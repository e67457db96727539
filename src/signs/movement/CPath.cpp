/*
 * Makes, flips, draws and stores path signs, all driven by one kind byte. DoQDInstructions sets
 * the pen and uses that byte as an index into a table of draw methods. Each draw method measures
 * the frame through SPathMeasures, strokes its end marks if the kind has them, and passes a column
 * and two rows to DrawCentreLine, which alone handles the line type. Marks are sized from the
 * frame's width and the line thickness, so a taller frame only lengthens the centre line. The
 * flips swap the kind byte through pair tables, and a record holds the base class's fields
 * followed by kind and line type.
 */
#include "CPath.h"

#include "MovementSigns.h"
#include "QuickDraw.h"
#include "ScoreTypes.h"
#include "SignRegistry.h"
#include "StColorPenState.h"
#include "SymbolRecord.h"
#include "SysBeep.h"
#include "UQDraw.h"
#include "USignDraw.h"
#include "globals.h"

#include <algorithm>
#include <utility>

using namespace USignDraw;

namespace {

// The frame's edges and the measures every kind uses.
struct SPathMeasures {
    // Members are initialised in the order they are declared, so W must stay declared ahead of Wp,
    // which reads it. A frame from column 10 to 34 gives W 24, cx 22 and Wp 23; Wp / 2 is then 11,
    // and column 21 has eleven columns on either side.
    SPathMeasures(const Rect& r, SInt32 thickness)
        : T(r.top), L(r.left), B(r.bottom), R(r.right), W(r.right - r.left), t(thickness),
          cx(r.left + (r.right - r.left) / 2), Wp(W % 2 == 0 ? W - 1 : W) {}
    SInt32 T, L, B, R;
    SInt32 W;  // the width
    SInt32 t;  // the line thickness
    SInt32 cx; // the centre column
    SInt32 Wp; // the width made odd, so that a mark has a middle column
};

void Line(SInt32 h1, SInt32 v1, SInt32 h2, SInt32 v2) {
    MoveTo(h1, v1);
    LineTo(h2, v2);
}

// The part of the oval in (top, left, bottom, right) from start over extent degrees.
void Arc(SInt32 top, SInt32 left, SInt32 bottom, SInt32 right, SInt32 start, SInt32 extent) {
    const Rect r{top, left, bottom, right};
    // QuickDraw counts angles clockwise from twelve o'clock. Start -90 with extent 180 is
    // therefore the upper half of the oval, 90 with 180 the lower half, and an extent of 90 a
    // single quarter.
    FrameArc(&r, start, extent);
}

// The flips' counterparts: each pair once.
constexpr std::pair<UInt8, UInt8> kHorizontalPairs[] = {
    {CPath::CircleRight, CPath::CircleLeft},
    {CPath::RevolveLeft, CPath::RevolveRight},
    {CPath::CircleRightOrLeft, CPath::CircleLeftOrRight},
    {CPath::IndividualCirclingLeft, CPath::IndividualCirclingRight},
    {CPath::CartwheelRight, CPath::CartwheelLeft},
    {CPath::ScatterRight, CPath::ScatterLeft},
    {CPath::GatherRight, CPath::GatherLeft},
};
// A scatter becomes the gather of the same side, because its curve moves from the top of the stem
// to the foot. The cartwheels stand in both tables: their two marks point opposite ways, so either
// flip turns one kind into the other.
constexpr std::pair<UInt8, UInt8> kVerticalPairs[] = {
    {CPath::SumersaultForward, CPath::SumersaultBack},
    {CPath::CartwheelRight, CPath::CartwheelLeft},
    {CPath::Floorpattern1Front, CPath::Floorpattern1Back},
    {CPath::ScatterRightOrLeft, CPath::GatherRightOrLeft},
    {CPath::ScatterRight, CPath::GatherRight},
    {CPath::ScatterLeft, CPath::GatherLeft},
};

// The kind's counterpart in the pairs; a kind in none of them beeps and stays.
template <size_t N> void Flip(UInt8& kind, const std::pair<UInt8, UInt8> (&pairs)[N]) {
    for (const auto& [a, b] : pairs) {
        if (kind == a || kind == b) {
            // A kind stands in at most one pair of a table, so a second flip restores it. Keep
            // that when adding pairs, since the search stops at the first match.
            kind = kind == a ? b : a;
            return;
        }
    }
    SysBeep(1);
}

} // namespace

// ---------------------------------------------------------------- making and copying

CPath* CPath::MakePath(UInt8 kind, SInt16 width) {
    // The width comes in pixels of the current magnification already: scaling it again would
    // make a path made at magnification 2 twice as wide as intended.
    SPaneInfo pane;
    SViewInfo view;
    NewSignInfo(width, gSqSize, kUserCon, pane, view);
    auto* sign = new CPath(pane, view, kind);
    // Below magnification 1 this is 0, which leaves the one-pixel line.
    sign->SetLineThickness(static_cast<SInt32>(gMagFactor));
    // The caller receives a bare pointer to a new object; nothing here keeps hold of it.
    return sign;
}

// The line type starts as SolidLine from its member default. The kind is stored unchecked, and
// DoQDInstructions does the range test.
CPath::CPath(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, UInt8 kind)
    : CStretchSymbol(paneInfo, viewInfo), mType(kind) {}

// The base class reads its fields first, then come the two bytes in the order WriteInfoToHandle
// puts them. Both are kept as read: a kind above kLastPath draws nothing, and an unknown line type
// draws no centre line.
CPath::CPath(CHandleStream& stream, SInt16) : CStretchSymbol(stream) {
    SetUserCon(static_cast<SInt32>(kUserCon));
    static constexpr const char* kFields[] = {"kind", "line type"};
    // The names must follow the order of the reads below.
    stream.NameFields(kFields);
    stream >> mType >> mLineType;
}

// A field added to the class has to be added to this list too, or copies made by Copy would fall
// back to its default.
CPath::CPath(const CPath& source)
    : CStretchSymbol(source), mType(source.mType), mLineType(source.mLineType) {}

CSymbol* CPath::Copy(bool) {
    return new CPath(*this);
}

// The stream constructor fills mLineType without passing through here, so DrawCentreLine still has
// to cope with other values.
void CPath::SetLineType(UInt8 lineType) {
    if (lineType == SolidLine || lineType == DashedLine) {
        mLineType = lineType;
    }
}

// Both flips change only the kind; the argument is unused and no redraw is asked for here.
void CPath::FlipHorizontal(UInt8) {
    Flip(mType, kHorizontalPairs);
}

void CPath::FlipVertical(UInt8) {
    Flip(mType, kVerticalPairs);
}

void CPath::ConstrainSizeSelfWidth(Rect& n, Boolean rightMoves) const {
    if (mType == ScatterRightOrLeft) {
        // The same value passed twice fixes the width: 48 pixels when gSqSize is 12. The lower
        // limit of 1 keeps it above zero.
        const SInt32 four = 4 * std::max<SInt32>(1, gSqSize);
        HoldWidth(n, rightMoves, four, four);
    } else {
        HoldOneOrTwoSquares(n, rightMoves, IsOptionPressed());
    }
}

// ---------------------------------------------------------------- drawing

void CPath::DrawSelf() {
    Rect frame;
    CalcLocalFrameRect(frame);
    DoQDInstructions(frame);
    SDimension32 image;
    GetImageSize(image);
    // Whole squares are counted, so with gSqSize 12 an image 11 pixels high gets no handles and
    // one of 12 does. The max prevents a division by zero. Handles come after the sign so that
    // they lie on top of it.
    if (IsResizeable() && image.height / std::max<SInt32>(1, gSqSize) > 0) {
        DrawResizeHandles();
    }
}

void CPath::DoQDInstructions(Rect& r) {
    // Restores the pen on leaving the method, so this sign's thickness and colour don't reach
    // whatever is drawn next.
    StColorPenState saved;
    SetSignPen(mLineThickness, mColor);
    using Draw = void (CPath::*)(Rect);
    // Entries must stand in the order of the kind values, not in related pairs: RevolveLeft is
    // entry 3 but RevolveRight entry 24. The assertion below checks only the count, so two swapped
    // entries would compile and draw the wrong sign.
    static constexpr Draw kDraw[] = {
        &CPath::DrawStraightPath,
        &CPath::DrawCircleRightPath,
        &CPath::DrawCircleLeftPath,
        &CPath::DrawRevolveLeftPath,
        &CPath::DrawCircleRorLPath,
        &CPath::DrawIndividualCirclingLeftPath,
        &CPath::DrawMeanderPath,
        &CPath::DrawCurvedPath,
        &CPath::DrawSumersaultForwardPath,
        &CPath::DrawSumersaultBackPath,
        &CPath::DrawCartwheelRightPath,
        &CPath::DrawCartwheelLeftPath,
        &CPath::DrawAnyPath,
        &CPath::DrawFloorpattern1FrontPath,
        &CPath::DrawFloorpattern1BackPath,
        &CPath::DrawFloorpattern2Path,
        &CPath::DrawCenterOfBodyPath,
        &CPath::DrawScatterRightOrLeftPath,
        &CPath::DrawScatterRightPath,
        &CPath::DrawScatterLeftPath,
        &CPath::DrawGatherRightOrLeftPath,
        &CPath::DrawGatherRightPath,
        &CPath::DrawGatherLeftPath,
        &CPath::DrawActionPath,
        &CPath::DrawRevolveRightPath,
        &CPath::DrawIndividualCirclingRightPath,
        &CPath::DrawCircleLorRPath,
        &CPath::DrawDoubleActionPath,
        &CPath::DrawAdLibMeanderPath,
    };
    static_assert(std::size(kDraw) == kLastPath + 1);
    // A record can carry a kind above kLastPath, which would index past the table.
    if (mType <= kLastPath) {
        (this->*kDraw[mType])(r);
    }
}

void CPath::DrawCentreLine(SInt32 x, SInt32 start, SInt32 end, bool solidEvenIfDashed) {
    if (mLineType == SolidLine || (mLineType == DashedLine && solidEvenIfDashed)) {
        // The end row itself is marked, so a line reaching the foot of the frame is given B - 1.
        Line(x, start, x, end);
    } else if (mLineType == DashedLine) {
        UQDraw::DrawVerticalDashedLine(Pt(x, start), Pt(x, end));
    }
}

void CPath::DrawStraightPath(Rect r) {
    const SPathMeasures m(r, mLineThickness);
    Line(m.L, m.T, m.R, m.T);
    // The pen hangs below the row it is given, so the bar starts at B - t to end on the frame's
    // last row: B 100 and t 2 fill rows 98 and 99.
    Line(m.L, m.B - m.t, m.R, m.B - m.t);
    DrawCentreLine(m.cx, m.T, m.B - m.t);
}

void CPath::DrawCircleRightPath(Rect r) {
    const SPathMeasures m(r, mLineThickness);
    Line(m.L, m.T + m.W, m.R, m.T);
    Line(m.L, m.B - 1, m.R, m.B - m.W - 1);
    // The slants climb a full width over the width, so they cross the centre column half a width
    // down. With T 0, B 120 and W 24 the top one passes row 12 there and the bottom one row 107;
    // the line runs from 13 to 107.
    DrawCentreLine(m.cx, m.T + m.W / 2 + 1, m.B - m.W / 2 - 1);
}

void CPath::DrawCircleLeftPath(Rect r) {
    const SPathMeasures m(r, mLineThickness);
    Line(m.L, m.T, m.R, m.T + m.W);
    Line(m.L, m.B - m.W - 1, m.R, m.B - 1);
    DrawCentreLine(m.cx, m.T + m.W / 2, m.B - m.W / 2 - 2);
}

// Each slant drops only half the width and touches its bar at one end: the left at the top, the
// right at the bottom. Halfway across it has dropped W / 4, so with W 24 the centre line starts 7
// rows below T, just under the slant.
void CPath::DrawRevolveLeftPath(Rect r) {
    const SPathMeasures m(r, mLineThickness);
    Line(m.L, m.T, m.R, m.T);
    Line(m.L, m.T, m.R, m.T + m.W / 2);
    Line(m.L, m.B - m.t - m.W / 2 - 1, m.R, m.B - m.t - 1);
    Line(m.L, m.B - m.t, m.R, m.B - m.t);
    DrawCentreLine(m.cx, m.T + m.W / 4 + 1, m.B - m.t - m.W / 4 - 1);
}

// The slants mirror those of the left kind, but their height at the centre column is the same,
// hence the same rows for the centre line.
void CPath::DrawRevolveRightPath(Rect r) {
    const SPathMeasures m(r, mLineThickness);
    Line(m.L, m.T, m.R, m.T);
    Line(m.L, m.T + m.W / 2, m.R, m.T);
    Line(m.L, m.B - m.t - 1, m.R, m.B - m.t - m.W / 2 - 1);
    Line(m.L, m.B - m.t, m.R, m.B - m.t);
    DrawCentreLine(m.cx, m.T + m.W / 4 + 1, m.B - m.t - m.W / 4 - 1);
}

void CPath::DrawCircleRorLPath(Rect r) {
    const SPathMeasures m(r, mLineThickness);
    // One slant is whole and the one crossing it is broken, leaving the middle third free. With W
    // 24, h is 12, a 8 and s 4: the pieces run from (0,0) to (8,4) and from (16,8) to (24,12).
    const SInt32 h = m.W / 2, a = m.W / 3, s = m.W / 6;
    Line(m.L, m.T + h, m.R - 1, m.T);
    Line(m.L, m.T, m.L + a, m.T + s);
    Line(m.R - a, m.T + h - s, m.R, m.T + h);
    Line(m.L, m.B - 1, m.R - 1, m.B - h - 1);
    Line(m.L, m.B - h - 1, m.L + a, m.B - h + s - 1);
    Line(m.R - a, m.B - s - 1, m.R, m.B - 1);
    DrawCentreLine(m.cx, m.T + m.W / 4 + 1, m.B - m.W / 4 - 1);
}

// The mirror image: here the falling slant is whole and the rising one is broken.
void CPath::DrawCircleLorRPath(Rect r) {
    const SPathMeasures m(r, mLineThickness);
    const SInt32 h = m.W / 2, a = m.W / 3, s = m.W / 6;
    Line(m.L, m.T, m.R - 1, m.T + h);
    Line(m.L, m.T + h, m.L + a, m.T + h - s);
    Line(m.R - a, m.T + s, m.R, m.T);
    Line(m.L, m.B - h - 1, m.R - 1, m.B - 1);
    Line(m.L, m.B - 1, m.L + a, m.B - s - 1);
    Line(m.R - a, m.B - h + s - 1, m.R, m.B - h - 1);
    DrawCentreLine(m.cx, m.T + m.W / 4 + 1, m.B - m.W / 4 - 1);
}

void CPath::DrawIndividualCirclingLeftPath(Rect r) {
    const SPathMeasures m(r, mLineThickness);
    const SInt32 d = 3 * m.t;
    Line(m.L, m.T, m.R, m.T + m.W);
    Line(m.L, m.T + d, m.R, m.T + m.W + d);
    Line(m.L, m.B - m.W - 1, m.R, m.B - 1);
    Line(m.L, m.B - m.W - d - 1, m.R, m.B - d - 1);
    // The line has to clear both slants of a pair, so it starts below the lower one at the top and
    // stops above the upper one at the bottom. With W 24 and t 2, d is 6 and the start is T + 19.
    DrawCentreLine(m.cx, m.T + d + m.W / 2 + 1, m.B - m.W / 2 - d - 1);
}

void CPath::DrawIndividualCirclingRightPath(Rect r) {
    const SPathMeasures m(r, mLineThickness);
    const SInt32 d = 3 * m.t;
    Line(m.L, m.T + m.W, m.R, m.T);
    Line(m.L, m.T + m.W + d, m.R, m.T + d);
    Line(m.L, m.B - 1, m.R, m.B - m.W - 1);
    Line(m.L, m.B - d - 1, m.R, m.B - m.W - d - 1);
    DrawCentreLine(m.cx, m.T + d + m.W / 2 + 1, m.B - m.W / 2 - d - 1);
}

void CPath::DrawMeanderPath(Rect r) {
    const SPathMeasures m(r, mLineThickness);
    const SInt32 rr = m.Wp / 2;
    Arc(m.T, m.L, m.T + 2 * rr, m.L + m.Wp, -90, 180);
    // This oval reaches rr rows below the frame, but only its upper half is drawn, which ends at
    // the frame's foot.
    Arc(m.B - rr, m.L, m.B + rr, m.L + m.Wp, -90, 180);
    DrawCentreLine(m.L + rr, m.T, m.B - rr - 1);
}

void CPath::DrawCurvedPath(Rect r) {
    const SPathMeasures m(r, mLineThickness);
    // Two strokes of length c form a corner at the right end of the top arc, and two more at the
    // left end of the bottom arc. With W 24, Wp is 23 and c 7, so the top corner sits at row T +
    // 7, where the half oval ends.
    const SInt32 c = m.Wp / 3, x = m.L + m.Wp - m.t, y = m.B - m.t;
    Arc(m.T, m.L + 1, m.T + 2 * c, x, -90, 180);
    Line(x, m.T + c, x, m.T);
    Line(x - c, m.T + c, x, m.T + c);
    Arc(m.B - c, m.L + 1, m.B + c, x, -90, 180);
    Line(m.L + 1, y, m.L + 1, y - c - 1);
    Line(m.L + c + 1, y, m.L + 1, y);
    DrawCentreLine(m.L + m.Wp / 2, m.T, m.B - c);
}

void CPath::DrawSumersaultForwardPath(Rect r) {
    const SPathMeasures m(r, mLineThickness);
    // The odd width makes both legs equal: with Wp 23 the tip is at column 11 and the ends at 0
    // and 22.
    const SInt32 h = m.Wp / 2;
    Polyline({Pt(m.L, m.T + h), Pt(m.L + h, m.T), Pt(m.L + m.Wp - 1, m.T + h)});
    Polyline({Pt(m.L, m.B - 1), Pt(m.L + h, m.B - h - 1), Pt(m.L + m.Wp - 1, m.B - 1)});
    DrawCentreLine(m.L + h, m.T, m.B - h);
}

void CPath::DrawSumersaultBackPath(Rect r) {
    const SPathMeasures m(r, mLineThickness);
    const SInt32 h = m.Wp / 2;
    Polyline({Pt(m.L, m.T), Pt(m.L + h, m.T + h), Pt(m.L + m.Wp - 1, m.T)});
    Polyline({Pt(m.L, m.B - h - 1), Pt(m.L + h, m.B - 1), Pt(m.L + m.Wp - 1, m.B - h - 1)});
    // The line starts at the tip of the upper mark and runs through the lower mark to its tip.
    DrawCentreLine(m.L + h, m.T + h, m.B - 1);
}

namespace {

// The centre line's rows of the cartwheels, computed in double precision.
std::pair<SInt32, SInt32> CartwheelRows(const SPathMeasures& m, SInt32 h) {
    // The leg nearest the centre line crosses the middle at one and a half h. For T 0, B 120 and h
    // 11 the sums are 17.5 and 102.5, cut to 17 and 102; whole-number halving of 3 * h would end
    // the line at 103 instead.
    return {static_cast<SInt32>(m.T + 1.5 * h + 1.0), static_cast<SInt32>(m.B - 1.5 * h - 1.0)};
}

} // namespace

void CPath::DrawCartwheelRightPath(Rect r) {
    const SPathMeasures m(r, mLineThickness);
    const SInt32 h = m.W / 2;
    Polyline({Pt(m.L, m.T), Pt(m.R, m.T + h), Pt(m.L, m.T + 2 * h)});
    Polyline({Pt(m.R, m.B - 2 * h - 1), Pt(m.L, m.B - h - 1), Pt(m.R, m.B - 1)});
    const auto [start, end] = CartwheelRows(m, h);
    DrawCentreLine(m.cx, start, end);
}

void CPath::DrawCartwheelLeftPath(Rect r) {
    const SPathMeasures m(r, mLineThickness);
    const SInt32 h = m.W / 2;
    Polyline({Pt(m.R, m.T), Pt(m.L, m.T + h), Pt(m.R, m.T + 2 * h)});
    Polyline({Pt(m.L, m.B - 2 * h - 1), Pt(m.R, m.B - h - 1), Pt(m.L, m.B - 1)});
    const auto [start, end] = CartwheelRows(m, h);
    DrawCentreLine(m.cx, start, end);
}

namespace {

// The four half ovals of the any-path kinds, c deep, at the top and the bottom.
void HalfOvals(const SPathMeasures& m, SInt32 c) {
    // The left half oval bulges up and the right one down, so each pair makes a wave that crosses
    // the centre column c rows into its box, where the centre line joins it.
    Arc(m.T, m.L, m.T + 2 * c, m.cx, -90, 180);
    Arc(m.T, m.cx, m.T + 2 * c, m.R, 90, 180);
    Arc(m.B - 2 * c - 1, m.L, m.B - 1, m.cx, -90, 180);
    Arc(m.B - 2 * c - 1, m.cx, m.B - 1, m.R, 90, 180);
}

} // namespace

void CPath::DrawAnyPath(Rect r) {
    const SPathMeasures m(r, mLineThickness);
    const SInt32 c = m.W / 6;
    HalfOvals(m, c);
    DrawCentreLine(m.cx, m.T + c, m.B - c);
}

void CPath::DrawAdLibMeanderPath(Rect r) {
    const SPathMeasures m(r, mLineThickness);
    // c comes from the odd width here: for W 24 it is 3, where DrawAnyPath has 4. The strokes
    // below add a corner at the right end of the lower wave and one at the left end of the upper
    // wave.
    const SInt32 c = m.Wp / 6, x = m.L + m.Wp - m.t, y = m.B - m.t;
    HalfOvals(m, c);
    Line(x, y - c, x, y);
    Line(x, y - c, x - c, y - c);
    Line(m.L, m.T + c, m.L, m.T);
    Line(m.L + c + 1, m.T + c, m.L, m.T + c);
    DrawCentreLine(m.cx, m.T + c, m.B - c - 1);
}

namespace {

// The closed triangles of the floor patterns: pointing up at the top, down at the bottom.
void TopTriangle(const SPathMeasures& m, SInt32 h) {
    // Repeating the first point closes the triangle. Its base lies on row T + h, which is where
    // the callers start their centre line.
    Polyline({Pt(m.L, m.T + h), Pt(m.L + h, m.T), Pt(m.L + m.Wp - 1, m.T + h), Pt(m.L, m.T + h)});
}

void BottomTriangle(const SPathMeasures& m, SInt32 h) {
    Polyline(
        {Pt(m.L, m.B - h - 1), Pt(m.L + h, m.B - 1), Pt(m.L + m.Wp - 1, m.B - h - 1), Pt(m.L, m.B - h - 1)});
}

} // namespace

void CPath::DrawFloorpattern1FrontPath(Rect r) {
    const SPathMeasures m(r, mLineThickness);
    const SInt32 h = m.Wp / 2;
    TopTriangle(m, h);
    DrawCentreLine(m.L + h, m.T + h, m.B - 1);
}

void CPath::DrawFloorpattern1BackPath(Rect r) {
    const SPathMeasures m(r, mLineThickness);
    const SInt32 h = m.Wp / 2;
    BottomTriangle(m, h);
    DrawCentreLine(m.L + h, m.T, m.B - h - 1);
}

void CPath::DrawFloorpattern2Path(Rect r) {
    const SPathMeasures m(r, mLineThickness);
    const SInt32 h = m.Wp / 2;
    TopTriangle(m, h);
    BottomTriangle(m, h);
    DrawCentreLine(m.L + h, m.T + h, m.B - h - 1);
}

void CPath::DrawCenterOfBodyPath(Rect r) {
    const SPathMeasures m(r, mLineThickness);
    // Stepping back by the pen's thickness keeps the right and bottom strokes inside the frame.
    const SInt32 h = m.W / 2, x = m.R - m.t, y = m.B - m.t;
    Polyline({Pt(m.L, m.T + h), Pt(m.L, m.T), Pt(x, m.T), Pt(x, m.T + h)});
    Polyline({Pt(m.L, y - h), Pt(m.L, y), Pt(x, y), Pt(x, y - h)});
    // The dashed type still gives a full line in this kind; an unknown line type gives none.
    DrawCentreLine(m.L + h, m.T, y, true);
}

void CPath::DrawScatterRightOrLeftPath(Rect r) {
    const SPathMeasures m(r, mLineThickness);
    // Only a quarter of each oval shows, and it is half a box wide: with W 48 each quarter covers
    // 24 columns and 48 rows, so the pair spans the frame's width. The right edge is exclusive, so
    // cx + 1 lets the left curve end on the centre column, at row T + W where the line begins.
    Arc(m.T, m.cx - m.W, m.T + 2 * m.W, m.cx + 1, 0, 90);
    Arc(m.T, m.cx, m.T + 2 * m.W, m.cx + m.W, -90, 90);
    DrawCentreLine(m.cx, m.T + m.W, m.B - 1);
}

void CPath::DrawScatterRightPath(Rect r) {
    const SPathMeasures m(r, mLineThickness);
    Arc(m.T, m.L, m.T + 2 * m.W, m.L + 2 * m.W, -90, 90);
    DrawCentreLine(m.L, m.T + m.W, m.B - 1);
}

void CPath::DrawScatterLeftPath(Rect r) {
    const SPathMeasures m(r, mLineThickness);
    const SInt32 x = m.R - m.t;
    Arc(m.T, x - 2 * m.W, m.T + 2 * m.W, x + 1, 0, 90);
    DrawCentreLine(x, m.T + m.W, m.B - 1);
}

namespace {

// The gather kinds end a dashed centre line a pixel higher than a solid one.
SInt32 GatherEnd(const SPathMeasures& m, UInt8 lineType) {
    return m.B - m.W - (lineType == CPath::DashedLine ? 1 : 0);
}

} // namespace

void CPath::DrawGatherRightOrLeftPath(Rect r) {
    const SPathMeasures m(r, mLineThickness);
    // The scatter turned upside down: the lower right and lower left quarters leave the centre
    // column at row B - W and spread towards the foot.
    Arc(m.B - 2 * m.W, m.cx - m.W, m.B, m.cx + 1, 90, 90);
    Arc(m.B - 2 * m.W, m.cx, m.B, m.cx + m.W, -180, 90);
    DrawCentreLine(m.cx, m.T, GatherEnd(m, mLineType));
}

void CPath::DrawGatherRightPath(Rect r) {
    const SPathMeasures m(r, mLineThickness);
    Arc(m.B - 2 * m.W, m.L, m.B, m.L + 3 * m.W, -180, 90);
    DrawCentreLine(m.L, m.T, GatherEnd(m, mLineType));
}

void CPath::DrawGatherLeftPath(Rect r) {
    const SPathMeasures m(r, mLineThickness);
    const SInt32 x = m.R - m.t;
    Arc(m.B - 2 * m.W, m.R - 2 * m.W, m.B, x + 1, 90, 90);
    DrawCentreLine(x, m.T, GatherEnd(m, mLineType));
}

void CPath::DrawActionPath(Rect r) {
    const SPathMeasures m(r, mLineThickness);
    DrawCentreLine(m.cx, m.T, m.B - 1);
}

void CPath::DrawDoubleActionPath(Rect r) {
    const SPathMeasures m(r, mLineThickness);
    const SInt32 h = m.W / 2;
    // The lines stand at a quarter and three quarters of the width: columns 6 and 18 for W 24.
    DrawCentreLine(m.L + h / 2, m.T, m.B - 1);
    DrawCentreLine(m.L + h + h / 2, m.T, m.B - 1);
}

// ---------------------------------------------------------------- record

void CPath::WriteInfoToHandle(CHandleStream& stream, Point offset) {
    WriteRecordStart(stream, kPathRecord);
    CStretchSymbol::WriteInfoToHandle(stream, offset);
    stream << mType << mLineType;
    WriteRecordEnd(stream);
}

namespace {

// A dashed meander path two squares wide and five high.
CSymbol* SamplePath() {
    CPath* sign = CPath::MakePath(CPath::Meander, static_cast<SInt16>(2 * gSqSize));
    // MakePath gives one square of height, so both sizes are raised: the frame sets what is drawn,
    // and the image height decides on handles in DrawSelf.
    sign->ResizeFrameTo(2 * gSqSize, 5 * gSqSize, false);
    sign->ResizeImageTo(2 * gSqSize, 5 * gSqSize, false);
    sign->SetLineType(CPath::DashedLine);
    return sign;
}

// Runs during static initialisation and hands over function pointers, so SamplePath reads gSqSize
// when it is called, not here. The record type must be the one WriteInfoToHandle writes.
const StSignRegistration sPathKind("CPath", kPathRecord, {&ReadElementOf<CPath>, nullptr}, &SamplePath);

} // namespace
