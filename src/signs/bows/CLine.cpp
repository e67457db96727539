/*
 * Models a straight or slanted line with optional arrowheads, dashes and a white mask behind it.
 * The frame and mDirection together define the stroke: slanted lines run between opposite corners,
 * straight ones through the middle of the frame. Arrowheads and mask need room across a straight
 * line, so their setters resize the frame and depend on the direction and on each other's state.
 * Drags rewrite frame and direction together and end in NormalizeThinFrame, which turns a slant in
 * a one-pixel frame into a straight line. Drawing picks one routine by direction, and these share
 * DrawDiagonal or DrawStraight.
 */
#include "CLine.h"

#include "BowDrawing.h"
#include "MouseTracking.h"
#include "QuickDraw.h"
#include "ScoreTypes.h"
#include "SignRegistry.h"
#include "StColorPenState.h"
#include "SymbolRecord.h"
#include "UQDraw.h"
#include "globals.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <string>
#include <utility>

using namespace BowDrawing;

namespace {

SInt32 Sign(SInt32 x) {
    return (x > 0) - (x < 0);
}
bool KnownArrowhead(UInt8 kind) {
    return kind == CLine::NoArrowhead || kind == CLine::OpenArrowhead || kind == CLine::DoubleArrowhead ||
           kind == CLine::ClosedArrowhead;
}
// An arrowhead kind read from a record; one the line does not know is dropped (noted).
UInt8 ReadArrowhead(CHandleStream& stream, const char* what) {
    UInt8 kind = 0;
    stream >> kind;
    if (!KnownArrowhead(kind)) {
        StScoreReadLog::Note(std::string(what) + " " + std::to_string(kind) + " unknown; none used");
        return CLine::NoArrowhead;
    }
    return kind;
}

} // namespace

CLine* CLine::MakeLine() {
    // The cast drops the fraction, so a magnification of 2.5 gives a frame 2 by 2 and a thickness
    // of 2.
    const auto mag = static_cast<SInt32>(gMagFactor);
    SPaneInfo pane;
    pane.width = mag;
    pane.height = mag;
    pane.visible = true;
    pane.enabled = true;
    pane.userCon = static_cast<SInt32>(kUserCon);
    SViewInfo view;
    view.imageSize = {mag, mag};
    view.scrollUnit = {0, 0};
    auto* line = new CLine(pane, view);
    line->SetLineThickness(mag);
    return line;
}

CLine::CLine(const SPaneInfo& paneInfo, const SViewInfo& viewInfo) : CStretchSymbol(paneInfo, viewInfo) {
    Initialize();
}

CLine::CLine(CHandleStream& stream, SInt16 version) : CStretchSymbol(stream) {
    SetUserCon(static_cast<SInt32>(kUserCon));
    static constexpr const char* kFields[] = {"line type", "direction", "head arrowhead", "tail arrowhead",
                                              "white margin"};
    stream.NameFields(kFields);
    SInt16 lineType = 0;
    UInt8 direction = 0;
    stream >> lineType >> direction;
    // An unknown type has to be replaced, because DrawStroke draws nothing for a type that is
    // neither solid nor dashed.
    if (lineType != SolidLine && lineType != DashedLine) {
        StScoreReadLog::Note("line type " + std::to_string(lineType) + " unknown; solid used");
        lineType = SolidLine;
    }
    mLineType = lineType;
    mDirection = static_cast<UInt8>(ClampRead(direction, UpRightLine, StraightLeftLine, "line direction"));
    mHeadArrowhead = ReadArrowhead(stream, "head arrowhead");
    mTailArrowhead = ReadArrowhead(stream, "tail arrowhead");
    // Records before kFirstMaskVersion end without a mask field, so reading one there would take
    // bytes that belong to whatever follows.
    if (version >= kFirstMaskVersion) {
        stream >> mMask;
        if (mMask != 0 && mMask != 1) {
            StScoreReadLog::Note("line mask " + std::to_string(mMask) + " taken as on");
            mMask = 1;
        }
    } else {
        mMask = 0;
        // Older versions stored straight connecting lines one pixel too low.
        if (IsStraightHorizontal() && mFrameSize.height == 3) {
            MoveBy(0, -1, false);
        }
    }
    // This comes after the direction has been read and limited: a slanted line stored in a frame
    // 40 wide and 1 high gets the straight direction it is drawn in.
    NormalizeThinFrame();
}

// The member list is written out by hand, so a field added to CLine has to be added here as well
// or copies will not carry it.
CLine::CLine(const CLine& source)
    : CStretchSymbol(source), mLineType(source.mLineType), mDirection(source.mDirection),
      mHeadArrowhead(source.mHeadArrowhead), mTailArrowhead(source.mTailArrowhead), mMask(source.mMask) {}

void CLine::Initialize() {
    mLineType = SolidLine;
    mLineThickness = 1;
    mHeadArrowhead = NoArrowhead;
    mTailArrowhead = NoArrowhead;
    mMask = 0;
    // The size drag starts below right of the click: a line that never moved points that way.
    mDirection = DownRightLine;
}

CSymbol* CLine::Copy(bool) {
    return new CLine(*this);
}

void CLine::SetLineType(UInt8 lineType) {
    if (lineType == SolidLine || lineType == DashedLine) {
        mLineType = lineType;
    }
}

// ---------------------------------------------------------------- frame rules

void CLine::GrowBy(SInt32 dw, SInt32 dh, SInt32 moveH, SInt32 moveV) {
    ResizeImageBy(dw, dh, false);
    ResizeFrameBy(dw, dh, false);
    MoveBy(moveH, moveV, false);
}

// end refers to the field being set and other is the kind at the opposite end. The room across a
// straight line is shared by both arrowheads: the first one added makes it, the second finds it
// there, and only removing the last takes it back. With the mask on nothing changes, since SetMask
// has already made that room.
void CLine::SetArrowhead(UInt8& end, UInt8 other, UInt8 kind) {
    const bool hadAny = end != NoArrowhead || other != NoArrowhead;
    // The refresh comes before any shrinking, while the frame still covers the arrowheads about to
    // go.
    if (hadAny && kind == NoArrowhead) {
        Refresh();
    }
    SDimension32 image;
    GetImageSize(image);
    const bool unmasked = mMask == 0;
    const bool adding = kind != NoArrowhead && !hadAny && unmasked;
    const bool removingLast = kind == NoArrowhead && end != NoArrowhead && other == NoArrowhead && unmasked;
    if (adding && IsStraightVertical()) {
        GrowBy(kArrowGrowth, 0, -kArrowGrowth / 2, 0);
    } else if (removingLast && IsStraightVertical()) {
        // Shrinking needs more than kArrowGrowth to take from, so the width never reaches zero.
        if (mFrameSize.width > kArrowGrowth) {
            GrowBy(-kArrowGrowth, 0, kArrowGrowth / 2, 0);
        }
    } else if (adding && IsStraightHorizontal()) {
        GrowBy(0, kArrowGrowth, 0, -kArrowGrowth / 2);
    } else if (removingLast && IsStraightHorizontal()) {
        if (mFrameSize.height > kArrowGrowth) {
            GrowBy(0, -kArrowGrowth, 0, kArrowGrowth / 2);
        }
    } else if (kind != NoArrowhead && image.height <= 5 && unmasked) {
        GrowBy(0, kArrowGrowth, 0, -kArrowGrowth / 2);
    } else if (kind != NoArrowhead && image.width <= 5 && unmasked) {
        GrowBy(kArrowGrowth, 0, -kArrowGrowth / 2, 0);
    }
    // end is an alias of a member, so the old kind has to be evaluated above, before this store.
    end = kind;
}

void CLine::SetHeadArrowhead(UInt8 kind) {
    SetArrowhead(mHeadArrowhead, mTailArrowhead, kind);
}

void CLine::SetTailArrowhead(UInt8 kind) {
    SetArrowhead(mTailArrowhead, mHeadArrowhead, kind);
}

// The frame grows and shrinks across the line with the image and moves by half the change, so
// that the stroke, drawn through the middle, stays where it was.
void CLine::SetMask(SInt16 mask) {
    const bool was = mMask != 0;
    mMask = mask;
    // Arrowheads already hold the room the mask would need, and going from one nonzero mask to
    // another needs none, so only the stored value changes in these cases.
    if (mHeadArrowhead != NoArrowhead || mTailArrowhead != NoArrowhead || was == (mask != 0)) {
        return;
    }
    // Integer division cuts toward zero for both signs, so switching on and off cancels out: a
    // growth of 9 would move by -4 and its removal by 4.
    const SInt32 change = mask != 0 ? kArrowGrowth : -kArrowGrowth;
    if (IsStraightVertical() && mFrameSize.width + change > 0) {
        GrowBy(change, 0, -change / 2, 0);
    } else if (IsStraightHorizontal() && mFrameSize.height + change > 0) {
        GrowBy(0, change, 0, -change / 2);
    }
}

void CLine::SetLineThickness(SInt32 thickness) {
    CStretchSymbol::SetLineThickness(thickness);
    // A dashed line thicker than one pixel takes the thickness but keeps its frame.
    if (mLineThickness > 1 && mLineType == DashedLine) {
        return;
    }
    const SInt32 w = mFrameSize.width, h = mFrameSize.height, t = mLineThickness;
    // The frame only ever grows here: thickness 3 turns 28 by 1 into 28 by 3, and a thinner pen
    // later leaves it at 3.
    const SInt32 width = t >= w ? t : w;
    const SInt32 height = t >= h ? t : h;
    if (width != w || height != h) {
        ResizeFrameTo(width, height, true);
        ResizeImageTo(width, height, true);
    }
}

namespace {
// The mirror images of the directions, by direction.
constexpr UInt8 kMirroredLeftRight[9] = {0, 4, 3, 2, 1, 5, 6, 8, 7};
// Both tables are indexed by the direction's value, so they must change along with the direction
// constants. Each undoes itself when applied twice: left to right takes 1 to 4 and 4 back to 1.
constexpr UInt8 kMirroredUpDown[9] = {0, 2, 1, 4, 3, 6, 5, 7, 8};
} // namespace

void CLine::FlipHorizontal(UInt8) {
    Mirror(kMirroredLeftRight);
}

void CLine::FlipVertical(UInt8) {
    Mirror(kMirroredUpDown);
}

// The arrowheads come off before the direction changes and go back on after it, so that their
// frame rules see the line as it is at each step.
void CLine::Mirror(const UInt8 (&mirrored)[9]) {
    // The kinds are saved because taking the arrowheads off overwrites the members. Head and tail
    // are not exchanged: the head stays at the end the direction points to, and that end moves
    // with the mirrored direction.
    const UInt8 head = mHeadArrowhead, tail = mTailArrowhead;
    if (head != NoArrowhead) {
        SetHeadArrowhead(NoArrowhead);
    }
    if (tail != NoArrowhead) {
        SetTailArrowhead(NoArrowhead);
    }
    // A direction beyond the table is left alone, while the arrowheads still come back.
    if (mDirection < std::size(mirrored)) {
        mDirection = mirrored[mDirection];
    }
    if (head != NoArrowhead) {
        SetHeadArrowhead(head);
    }
    if (tail != NoArrowhead) {
        SetTailArrowhead(tail);
    }
}

// ---------------------------------------------------------------- geometry

Boolean CLine::isVerticalLine(const Rect& r) const {
    // True when the frame has collapsed to one pixel across but the direction does not yet say
    // vertical. A frame 1 by 1 counts as neither vertical nor horizontal, so its direction
    // survives.
    return Width(r) == 1 && Height(r) > 1 && !IsStraightVertical();
}

Boolean CLine::isHorizontalLine(const Rect& r) const {
    return Height(r) == 1 && Width(r) > 1 && !IsStraightHorizontal();
}

UInt8 CLine::DirectionDrawnIn(const Rect& r) const {
    if (isVerticalLine(r)) {
        return StraightUpLine;
    }
    if (isHorizontalLine(r)) {
        // The leftward slants keep pointing left, and whatever else arrives here points right.
        return mDirection == DownLeftLine || mDirection == UpLeftLine ? StraightLeftLine : StraightRightLine;
    }
    return mDirection;
}

void CLine::NormalizeThinFrame() {
    Rect frame;
    CalcLocalFrameRect(frame);
    // Drawing already treats such a line as straight through DirectionDrawnIn. Storing the result
    // makes the frame rules, handles and hit tests agree with what is drawn.
    mDirection = DirectionDrawnIn(frame);
}

SInt16 CLine::CalcArrowDelta() const {
    // The product is cut to a whole number before 2 is added: magnification 1 gives 5, and 1.5
    // gives 4 + 2 = 6.
    return static_cast<SInt16>(static_cast<SInt32>(3.0f * gMagFactor) + 2);
}

// Returns the direction as one of 16 steps of 22.5 degrees, clockwise from 0 for straight up.
UInt8 CLine::CalcLineSlope() const {
    switch (mDirection) {
    case StraightUpLine:
        return 0;
    case StraightRightLine:
        return 4;
    case StraightDownLine:
        return 8;
    case StraightLeftLine:
        return 12;
    default:
        break;
    }
    // The steepness in five bands of 22.5 degrees; a frame without width counts as upright.
    const SInt32 w = mFrameSize.width, h = mFrameSize.height;
    int band = 4;
    if (w != 0) {
        const double a =
            std::atan(static_cast<double>(h) / static_cast<double>(w)) * 180.0 / 3.141592653589793;
        // A frame 28 by 14 has an angle of about 26.6 degrees and falls in band 1. That gives 3
        // for up right, 5 for down right, 11 for down left and 13 for up left.
        band = a < 11.25 ? 0 : a < 33.75 ? 1 : a < 56.25 ? 2 : a < 78.75 ? 3 : 4;
    }
    switch (mDirection) {
    case UpRightLine:
        return static_cast<UInt8>(4 - band);
    case DownRightLine:
        return static_cast<UInt8>(4 + band);
    case DownLeftLine:
        return static_cast<UInt8>(12 - band);
    case UpLeftLine:
        // Band 4 would give 16, a full turn, and the remainder brings it back to 0, straight up.
        return static_cast<UInt8>((12 + band) % 16);
    default:
        return 0;
    }
}

UInt8 CLine::CalcRotation() const {
    return mDirection >= UpRightLine && mDirection <= StraightLeftLine ? CalcLineSlope() : 0;
}

SInt16 CLine::IsClickInResizeHandle(const Point& p, const Rect& r, Point& grab) const {
    SInt16 handle = CStretchSymbol::IsClickInResizeHandle(p, r, grab);
    // A straight line shows handles at its two ends only, so a hit on one of the hidden side
    // handles goes to the nearer end. With left 10 and width 40, a click at 29 takes the left
    // handle and one at 30 the right. grab was worked out for the other handle and is therefore
    // cleared.
    if (IsStraightHorizontal() && (handle == kTopHandle || handle == kBottomHandle)) {
        handle = p.h < r.left + Width(r) / 2 ? kLeftHandle : kRightHandle;
        grab = Point{0, 0};
    } else if (IsStraightVertical() && (handle == kLeftHandle || handle == kRightHandle)) {
        handle = p.v < r.top + Height(r) / 2 ? kTopHandle : kBottomHandle;
        grab = Point{0, 0};
    }
    return handle;
}

Boolean CLine::PointIsInFrame(SInt32 h, SInt32 v) const {
    if (!CStretchSymbol::PointIsInFrame(h, v)) {
        return false;
    }
    // A hot line can be hit anywhere in its frame; otherwise the click must be near the stroke
    // itself, so that a long slant does not claim its whole rectangle.
    if (IsHot()) {
        return true;
    }
    Rect frame;
    CalcPortFrameRect(frame);
    const SInt32 W = Width(frame), H = Height(frame);
    const SInt32 ph = h - frame.left, pv = v - frame.top;
    constexpr float kTolerance = 5.0f;
    const float slope = static_cast<float>(H) / static_cast<float>(W);
    const float above = static_cast<float>(H - pv); // the height above the bottom
    switch (mDirection) {
    case UpRightLine:
    case DownLeftLine: {
        // e is the stroke's height above the bottom at this column, and the tolerance is measured
        // vertically. In a frame 28 by 14, ten pixels from the left, e is 5, so heights 0 to 10
        // count as hits.
        const float e = static_cast<float>(ph) * slope;
        return e - kTolerance <= above && above <= e + kTolerance;
    }
    case DownRightLine:
    case UpLeftLine: {
        const float e = static_cast<float>(H) - static_cast<float>(ph) * slope;
        return e - kTolerance <= above && above <= e + kTolerance;
    }
    case StraightUpLine:
    case StraightDownLine:
        // The band is ten pixels across, from 5 before the middle to 4 after it.
        return ph >= W / 2 - 5 && ph < W / 2 + 5;
    case StraightRightLine:
    case StraightLeftLine:
        return pv >= H / 2 - 5 && pv < H / 2 + 5;
    default:
        return false;
    }
}

// ---------------------------------------------------------------- drawing

void CLine::DrawSelf() {
    Rect frame;
    CalcLocalFrameRect(frame);
    DoQDInstructions(frame);
    // The handles are drawn after the line so that they lie on top of it.
    if (IsResizeable()) {
        DrawResizeHandles();
    }
}

void CLine::DoQDInstructions(Rect& r) {
    StColorPenState saved;
    StColorPenState::Normalize();
    // Size and colours are set after Normalize, which would otherwise undo them. The drawing
    // routines rely on this pen, and DrawMask puts it back after using its own.
    PenSize(mLineThickness, mLineThickness);
    RGBForeColor(&mColor);
    RGBBackColor(&RGBWhite);
    // The direction is derived from r on every draw, so a slant that is one pixel thin in the
    // middle of a drag appears straight without a change to mDirection.
    switch (DirectionDrawnIn(r)) {
    case UpRightLine:
        DrawUpRightLine(r);
        break;
    case DownRightLine:
        DrawDownRightLine(r);
        break;
    case DownLeftLine:
        DrawDownLeftLine(r);
        break;
    case UpLeftLine:
        DrawUpLeftLine(r);
        break;
    case StraightUpLine:
        DrawVerticalUpLine(r);
        break;
    case StraightDownLine:
        DrawVerticalDownLine(r);
        break;
    case StraightRightLine:
        DrawHorizontalRightLine(r);
        break;
    case StraightLeftLine:
        DrawHorizontalLeftLine(r);
        break;
    default:
        break;
    }
}

void CLine::DrawStroke(Point a, Point b) {
    if (mLineType == SolidLine) {
        MoveTo(a.h, a.v);
        LineTo(b.h, b.v);
    } else if (mLineType == DashedLine) {
        UQDraw::DrawDashedLine(a, b);
    }
}

void CLine::DrawMask(Point a, Point b) {
    RGBForeColor(&RGBWhite);
    // A QuickDraw pen hangs down and to the right of its position. A pen 4 larger, moved 2 up and
    // 2 left, therefore leaves a white border of 2 on both sides: for thickness 1 it covers x - 2
    // to x + 2. The mask must be drawn before the stroke.
    PenSize(mLineThickness + 4, mLineThickness + 4);
    MoveTo(a.h - 2, a.v - 2);
    LineTo(b.h - 2, b.v - 2);
    PenSize(mLineThickness, mLineThickness);
    RGBForeColor(&mColor);
}

// The arrowheads sit one arrow size in from the ends, so that they stay inside the frame.
void CLine::DrawDiagonal(Point start, Point end) {
    const SInt32 c = CalcArrowDelta();
    if (mMask != 0) {
        DrawMask(start, end);
    }
    if (mHeadArrowhead != NoArrowhead) {
        // Sign gives the way back toward the other end on each axis. With c = 5, an end at row 0,
        // column 28 and a start at row 13, column 0, the anchor is row 5, column 23.
        const Point anchor{end.v + c * Sign(start.v - end.v), end.h + c * Sign(start.h - end.h)};
        // The drawing call returns the point where the stroke has to stop, which is why the stroke
        // is drawn after both arrowheads.
        end = DrawHeadArrow(anchor, mHeadArrowhead);
    }
    if (mTailArrowhead != NoArrowhead) {
        const Point anchor{start.v + c * Sign(end.v - start.v), start.h + c * Sign(end.h - start.h)};
        start = DrawTailArrow(anchor, mTailArrowhead);
    }
    DrawStroke(start, end);
}

void CLine::DrawUpRightLine(Rect r) {
    // Starting one thickness above the bottom keeps the hanging pen within the frame: bottom 14
    // and thickness 1 start at row 13.
    DrawDiagonal(Point{r.bottom - mLineThickness, r.left}, Point{r.top, r.right});
}

void CLine::DrawDownRightLine(Rect r) {
    DrawDiagonal(Point{r.top, r.left}, Point{r.bottom, r.right});
}

void CLine::DrawDownLeftLine(Rect r) {
    DrawDiagonal(Point{r.top, r.right - 1}, Point{r.bottom - 1, r.left});
}

void CLine::DrawUpLeftLine(Rect r) {
    DrawDiagonal(Point{r.bottom, r.right}, Point{r.top, r.left});
}

// Here the stroke comes before the arrowheads, the reverse of DrawDiagonal: it runs the whole
// length, and the white fill of a closed arrowhead then covers the part beneath it. Both drawers
// are called whatever the kind, since StraightArrow draws nothing for NoArrowhead.
void CLine::DrawStraight(Point start, Point end, Point headApex, Point tailApex, ArrowDrawer head,
                         ArrowDrawer tail) {
    if (mMask != 0) {
        DrawMask(start, end);
    }
    DrawStroke(start, end);
    (this->*head)(headApex, mHeadArrowhead);
    (this->*tail)(tailApex, mTailArrowhead);
}

void CLine::DrawVerticalUpLine(Rect r) {
    const SInt32 x = r.left + Width(r) / 2;
    // A rectangle's bottom lies outside it, so the last row is bottom - 1. The tail gets the
    // opposite drawer to the head, so that both arrowheads point outward.
    const Point start{r.bottom - 1, x}, end{r.top, x};
    DrawStraight(start, end, end, start, &CLine::DrawArrowUp, &CLine::DrawArrowDown);
}

void CLine::DrawVerticalDownLine(Rect r) {
    const SInt32 x = r.left + Width(r) / 2;
    const Point start{r.top, x}, end{r.bottom - 1, x};
    DrawStraight(start, end, end, start, &CLine::DrawArrowDown, &CLine::DrawArrowUp);
}

// The stroke runs to the right edge; an arrowhead there has its apex one pixel inside.
void CLine::DrawHorizontalRightLine(Rect r) {
    const SInt32 y = r.top + Height(r) / 2;
    const Point start{y, r.left}, end{y, r.right};
    DrawStraight(start, end, Point{y, r.right - 1}, start, &CLine::DrawArrowRight, &CLine::DrawArrowLeft);
}

void CLine::DrawHorizontalLeftLine(Rect r) {
    const SInt32 y = r.top + Height(r) / 2;
    const Point start{y, r.right}, end{y, r.left};
    // The left edge is already a column inside the frame, so only the tail's apex is moved in by
    // one pixel.
    DrawStraight(start, end, end, Point{y, r.right - 1}, &CLine::DrawArrowLeft, &CLine::DrawArrowRight);
}

namespace {

void Stroke(Point a, Point b) {
    MoveTo(a.h, a.v);
    LineTo(b.h, b.v);
}

// An arrowhead of a straight line: apex p, legs reaching c along each axis back along
// (backH, backV), a second apex g behind the first for the double kind, a white-filled triangle
// for the closed kind.
void StraightArrow(Point p, UInt8 kind, SInt32 backH, SInt32 backV, SInt32 c, SInt32 g) {
    auto wings = [&](Point apex) {
        // For an arrow pointing up, (backH, backV) is (0, 1). With the apex at row 0, column 10
        // and c = 5, the wings come out at row 5, columns 5 and 15.
        return std::pair{
            Point{apex.v + c * backV - c * std::abs(backH), apex.h + c * backH - c * std::abs(backV)},
            Point{apex.v + c * backV + c * std::abs(backH), apex.h + c * backH + c * std::abs(backV)}};
    };
    const auto [w1, w2] = wings(p);
    MoveTo(p.h, p.v);
    switch (kind) {
    case CLine::OpenArrowhead:
        Stroke(p, w1);
        Stroke(p, w2);
        break;
    case CLine::DoubleArrowhead: {
        Stroke(p, w1);
        Stroke(p, w2);
        const Point p2{p.v + g * backV, p.h + g * backH};
        const auto [v1, v2] = wings(p2);
        Stroke(p2, v1);
        Stroke(p2, v2);
        break;
    }
    case CLine::ClosedArrowhead: {
        // Lines drawn while a polygon is open are recorded and do not appear on the screen, so the
        // triangle is traced again after the fill to give it an outline. KillPoly frees the
        // recorded shape.
        PolyHandle poly = OpenPoly();
        MoveTo(p.h, p.v);
        LineTo(w1.h, w1.v);
        LineTo(w2.h, w2.v);
        LineTo(p.h, p.v);
        ClosePoly();
        Pattern white;
        GetQDGlobalsWhite(&white);
        FillPoly(poly, &white);
        KillPoly(poly);
        MoveTo(p.h, p.v);
        LineTo(w1.h, w1.v);
        LineTo(w2.h, w2.v);
        LineTo(p.h, p.v);
        break;
    }
    default:
        break;
    }
}

SInt32 Round(float x) {
    return static_cast<SInt32>(std::lround(x)); // halves away from zero
}

} // namespace

void CLine::DrawArrowUp(Point p, UInt8 kind) {
    // The back vector points away from the tip; rows count downward, so an upward arrow has backV
    // = 1. At thickness 1 the second apex of a double arrowhead lies 2 pixels behind the first.
    StraightArrow(p, kind, 0, 1, CalcArrowDelta(), 2 * mLineThickness);
}
void CLine::DrawArrowRight(Point p, UInt8 kind) {
    StraightArrow(p, kind, -1, 0, CalcArrowDelta(), 2 * mLineThickness);
}
void CLine::DrawArrowDown(Point p, UInt8 kind) {
    StraightArrow(p, kind, 0, -1, CalcArrowDelta(), 2 * mLineThickness);
}
void CLine::DrawArrowLeft(Point p, UInt8 kind) {
    StraightArrow(p, kind, 1, 0, CalcArrowDelta(), 2 * mLineThickness);
}

// Draws an arrowhead with its apex at p, pointing along (dx, dy) with dy counted upward, and
// returns where the line's stroke should end: at the apex for open and double kinds, at the base
// for the closed one.
Point CLine::DrawDiagonalArrow(Point p, UInt8 kind, float dx, float dy) {
    // The base lies a / 2 behind the apex and each wing a / 2 to its side, so a leg is a divided
    // by the square root of 2 long, which is CalcArrowDelta again.
    const float a = static_cast<float>(CalcArrowDelta()) * 1.4142135623730951f;
    const float t = 3.0f * static_cast<float>(mLineThickness);
    const float length = std::sqrt(dx * dx + dy * dy);
    // A zero direction has no unit vector. Returning here avoids the division by zero and leaves
    // the stroke's end at p.
    if (!(length > 0.0f)) {
        return p;
    }
    const float ux = dx / length, uy = dy / length;
    const float ph = static_cast<float>(p.h), pv = static_cast<float>(p.v);
    // The wings stand square to the line on either side of the base centre (ch, cv).
    auto wings = [&](float ch, float cv) {
        return std::pair{Point{Round(cv - a * ux / 2), Round(ch - a * uy / 2)},
                         Point{Round(cv + a * ux / 2), Round(ch + a * uy / 2)}};
    };
    // The vertical term is added because dy counts upward and rows count downward. For p at row 5,
    // column 23, an arrow size of 5 and a direction of 45 degrees up right, the base centre is row
    // 7.5, column 20.5, and the wings are row 5, column 18 and row 10, column 23.
    const float ch = ph - a * ux / 2, cv = pv + a * uy / 2;
    const auto [w1, w2] = wings(ch, cv);
    switch (kind) {
    case OpenArrowhead:
        Stroke(p, w1);
        Stroke(p, w2);
        return p;
    case DoubleArrowhead: {
        Stroke(p, w1);
        Stroke(p, w2);
        const Point p2{Round(pv + t * uy), Round(ph - t * ux)};
        const auto [v1, v2] = wings(ph - t * ux - a * ux / 2, pv + t * uy + a * uy / 2);
        Stroke(p2, v1);
        Stroke(p2, v2);
        return p;
    }
    // No white fill is needed as in StraightArrow, because the stroke stops at the base and does
    // not enter the triangle.
    case ClosedArrowhead:
        Stroke(w1, w2);
        Stroke(p, w1);
        Stroke(p, w2);
        // The stroke ends in the middle of the triangle's base.
        return Point{static_cast<SInt32>(cv), static_cast<SInt32>(ch)};
    default:
        return p;
    }
}

namespace {
// The head end's direction of a diagonal, dy counted upward.
void Forward(UInt8 direction, float w, float h, float& dx, float& dy) {
    switch (direction) {
    case CLine::UpRightLine:
        dx = w, dy = h;
        break;
    case CLine::DownRightLine:
        dx = w, dy = -h;
        break;
    case CLine::DownLeftLine:
        dx = -w, dy = -h;
        break;
    case CLine::UpLeftLine:
        dx = -w, dy = h;
        break;
    default:
        dx = dy = 0.0f;
        break;
    }
}
} // namespace

Point CLine::DrawHeadArrow(Point anchor, UInt8 kind) {
    float dx = 0, dy = 0;
    // The angle comes from the frame's proportions and not from the anchor, so moving the
    // arrowhead inward does not turn it. A direction that is not slanted gives zero, and nothing
    // is drawn.
    Forward(mDirection, static_cast<float>(mFrameSize.width), static_cast<float>(mFrameSize.height), dx, dy);
    return DrawDiagonalArrow(anchor, kind, dx, dy);
}

Point CLine::DrawTailArrow(Point anchor, UInt8 kind) {
    float dx = 0, dy = 0;
    Forward(mDirection, static_cast<float>(mFrameSize.width), static_cast<float>(mFrameSize.height), dx, dy);
    // Both components are negated, so the tail arrowhead points away from the head.
    return DrawDiagonalArrow(anchor, kind, -dx, -dy);
}

void CLine::DrawResizeHandles() {
    Rect f;
    CalcLocalFrameRect(f);
    const SInt32 s = static_cast<SInt32>(gMagFactor * static_cast<float>(gResizeHandleWidth));
    const SInt32 x = f.right / 2, y = f.bottom / 2;
    StColorPenState saved;
    StColorPenState::Normalize();
    // Straight lines omit the two handles at their sides, in agreement with IsClickInResizeHandle,
    // which sends hits there to the ends.
    if (!IsStraightHorizontal()) {
        const Rect top{f.top, x - s / 2, f.top + s, x + s / 2};
        const Rect bottom{f.bottom - s, x - s / 2, f.bottom, x + s / 2};
        PaintRect(&top);
        PaintRect(&bottom);
    }
    if (!IsStraightVertical()) {
        const Rect left{y - s / 2, f.left, y + s / 2, f.left + s};
        const Rect right{y - s / 2, f.right - s, y + s / 2, f.right};
        PaintRect(&left);
        PaintRect(&right);
    }
}

void CLine::SpendTime(const EventRecord& event) {
    if (!IsStraightVertical() && !IsStraightHorizontal()) {
        CStretchSymbol::SpendTime(event);
        return;
    }
    BlinkFrame(kBlinkInterval);
}

// ---------------------------------------------------------------- drags

void CLine::SizeSelf(const SMouseDownEvent& event) {
    const Rect f = SuperLocalFrame();
    Point s = event.wherePort;
    if (const LView* super = GetSuperView()) {
        super->PortToLocalPoint(s);
    }
    const SInt32 t2 = mLineThickness + 2;
    // q is the quadrant of the drag: 0 up left, 1 up right, 2 down left, 3 down right. It starts
    // at down right, as Initialize does with the direction, and the previous value is passed into
    // each new determination.
    int q = 3;
    Rect last = f;
    Refresh();
    while (StillDown()) {
        const Point m = SuperLocalMouse();
        q = QuadrantBeyond(f, m, q);
        if (m == s) {
            continue;
        }
        Rect n;
        if (!IsShiftPressed()) {
            // The quadrant gives the diagonal; a rectangle one pixel across, the straight line.
            static constexpr UInt8 kDiagonal[4] = {UpLeftLine, UpRightLine, DownLeftLine, DownRightLine};
            n = SpanToMouse(q, f, m);
            const bool down = q >= 2, right = q == 1 || q == 3;
            if (Width(n) == 1 && Height(n) > 1) {
                mDirection = down ? StraightDownLine : StraightUpLine;
            } else if (Height(n) == 1 && Width(n) > 1) {
                mDirection = right ? StraightRightLine : StraightLeftLine;
            } else {
                mDirection = kDiagonal[q];
            }
            // An empty span is widened to one pixel, so ApplyDragFrame gets a frame with a
            // positive size. The direction was chosen before this and may still be a slant;
            // NormalizeThinFrame settles that after the loop.
            if (Width(n) <= 0) {
                if (q == 3) {
                    n.right = n.left + 1;
                } else {
                    n.left = n.right - 1;
                }
            }
            if (Height(n) <= 0) {
                if (down) {
                    n.bottom = n.top + 1;
                } else {
                    n.top = n.bottom - 1;
                }
            }
        } else {
            // Steps of 45 degrees around the click; diagonals come out square.
            const Rect around{s.v - 1, s.h - 1, s.v + 1, s.h + 1};
            SInt16 angle = 0;
            PtToAngle(&around, m, &angle);
            // The shorter distance becomes the side of the square. With the mouse 30 above and 40
            // right of the click, the angle is about 53 degrees, so the line points up right in a
            // frame 30 by 30.
            const SInt32 d = std::min(std::abs(m.v - s.v), std::abs(m.h - s.h));
            const double a = angle;
            // Upward is the one sector that spans the wrap from 359 to 0, so it needs an "or"
            // where the others need only an upper limit.
            if (a >= 337.5 || a < 22.5) {
                mDirection = StraightUpLine;
                // The frame is two pixels wider than the pen, so a stroke of thickness 1 through
                // the middle has a free column on either side.
                n = Rect{m.v, f.left, f.bottom, f.left + t2};
            } else if (a < 67.5) {
                mDirection = UpRightLine;
                n = Rect{f.bottom - d, f.left, f.bottom, f.left + d};
            } else if (a < 112.5) {
                mDirection = StraightRightLine;
                n = Rect{f.bottom - t2, f.left, f.bottom, m.h};
            } else if (a < 157.5) {
                mDirection = DownRightLine;
                n = Rect{f.top, f.left, f.top + d, f.left + d};
            } else if (a < 202.5) {
                mDirection = StraightDownLine;
                n = Rect{f.top, f.left, m.v, f.left + t2};
            } else if (a < 247.5) {
                mDirection = DownLeftLine;
                n = Rect{f.top, f.right - d, f.top + d, f.right};
            } else if (a < 292.5) {
                mDirection = StraightLeftLine;
                n = Rect{f.top, m.h, f.top + t2, f.right};
            } else {
                mDirection = UpLeftLine;
                n = Rect{f.bottom - d, f.right - d, f.bottom, f.right};
            }
            if (Width(n) <= 0 || Height(n) <= 0) {
                continue; // the mouse has not left the click's square yet
            }
        }
        // The frame is applied only when it differs from the last one, which then becomes the old
        // frame of the next step.
        if (n != last) {
            ApplyDragFrame(n, last);
            last = n;
        }
    }
    NormalizeThinFrame();
}

Boolean CLine::IsGoodSizeForStdResize(const Rect& n) const {
    // One pixel is enough in either direction, so a line may be resized until it is flat or
    // upright.
    return Width(n) > 0 && Height(n) > 0;
}

void CLine::ResizeSelf(const SMouseDownEvent& event) {
    CStretchSymbol::ResizeSelf(event);
    // A slant pulled down to one pixel becomes straight: up left in a frame 40 by 1 is stored as
    // StraightLeftLine.
    NormalizeThinFrame();
}

// ---------------------------------------------------------------- record

void CLine::WriteInfoToHandle(CHandleStream& stream, Point offset) {
    WriteRecordStart(stream, kRecordType);
    CStretchSymbol::WriteInfoToHandle(stream, offset);
    // The stream constructor reads these fields in the same order after the base part. The mask is
    // written without a condition, so the version stored with new records must be at least
    // kFirstMaskVersion.
    stream << mLineType << mDirection << mHeadArrowhead << mTailArrowhead << mMask;
    WriteRecordEnd(stream);
}

namespace {
// The constant exists for its initializer, which installs the line tool at program start. A click
// without movement yields a null pointer, so no line is made.
const bool sLineToolInstalled = [] {
    USignRegistry::SetDrawingTool(LineTool, {[](LView*, Boolean moved) -> CStretchSymbol* {
                                                 return moved ? CLine::MakeLine() : nullptr;
                                             },
                                             nullptr});
    return true;
}();

const StSignRegistration sLineKind("CLine", kLineRecord, {&ReadElementOf<CLine>, nullptr}, []() -> CSymbol* {
    CLine* line = CLine::MakeLine();
    // The order matters: the arrowhead rules look at direction and image size, so both are set
    // first. At 28 by 14 neither side is 5 or less, and the frame does not grow. The mask comes
    // last and, with arrowheads present, leaves the frame alone too.
    line->ResizeFrameTo(28, 14, false);
    line->ResizeImageTo(28, 14, false);
    line->SetDirection(CLine::UpRightLine);
    line->SetHeadArrowhead(CLine::ClosedArrowhead);
    line->SetTailArrowhead(CLine::DoubleArrowhead);
    line->SetMask(1);
    return line;
});
} // namespace
