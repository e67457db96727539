/*
 * Draws an effort graph as strokes chosen by the bits of one integer, keeps its frame square
 * during drags and moves it to and from a record. DrawSelf passes the local frame to
 * DoQDInstructions, which scales two stroke tables from grid to pixels and adds the joining
 * strokes that the combination of elements calls for. Both drag steps take one side length from
 * SquareSide before they apply a frame. Reading and writing handle the symbol part first and the
 * element bits second, so the two must change together.
 */
#include "CEffort.h"

#include "MovementSigns.h"
#include "QuickDraw.h"
#include "ScoreTypes.h"
#include "SignRegistry.h"
#include "StColorPenState.h"
#include "SymbolRecord.h"
#include "USignDraw.h"
#include "globals.h"

#include <algorithm>
#include <cstdlib>

namespace {

SInt32 Width(const Rect& r) {
    return r.right - r.left;
}
SInt32 Height(const Rect& r) {
    return r.bottom - r.top;
}

// A stroke between two points of the grid, (column, row) each.
struct SStroke {
    SInt32 c1, r1, c2, r2;
};

// An element drawn as a full stroke, or as a shorter one when only its half is present.
struct SElementStrokes {
    SInt32 full, half;
    SStroke fullStroke, halfStroke;
};

// All four strokes start at the cross's centre, column 5 and row 7; a half stroke runs the same
// way but stops sooner, as light ends at row 2 and half light at row 4.
constexpr SElementStrokes kCross[] = {
    {CEffort::Light, CEffort::HalfLight, {5, 7, 5, 2}, {5, 7, 5, 4}},
    {CEffort::Free, CEffort::HalfFree, {5, 7, 0, 7}, {5, 7, 3, 7}},
    {CEffort::Strong, CEffort::HalfStrong, {5, 7, 5, 11}, {5, 7, 5, 9}},
    {CEffort::Bound, CEffort::HalfBound, {5, 7, 10, 7}, {5, 7, 8, 7}},
};
constexpr SElementStrokes kTimeAndSpace[] = {
    {CEffort::Direct, CEffort::HalfDirect, {7, 5, 11, 5}, {7, 5, 10, 5}},
    {CEffort::Indirect, CEffort::HalfIndirect, {7, 5, 7, 0}, {7, 5, 7, 2}},
    {CEffort::Sustained, CEffort::HalfSustained, {3, 9, 0, 9}, {3, 9, 2, 9}},
    {CEffort::Sudden, CEffort::HalfSudden, {7, 9, 10, 9}, {7, 9, 8, 9}},
};

} // namespace

CEffort* CEffort::MakeEffort(SInt32 elements) {
    SPaneInfo pane;
    SViewInfo view;
    NewSignInfo(4 * gSqSize, 4 * gSqSize, kUserCon, pane, view);
    auto* sign = new CEffort(pane, view, elements);
    sign->SetLineThickness(static_cast<SInt32>(gMagFactor));
    return sign;
}

CEffort::CEffort(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, SInt32 elements)
    : CStretchSymbol(paneInfo, viewInfo), mType(elements) {}

CEffort::CEffort(CHandleStream& stream, SInt16) : CStretchSymbol(stream, SSymbolPartOnly{}) {
    SetUserCon(static_cast<SInt32>(kUserCon));
    static constexpr const char* kFields[] = {"elements"};
    stream.NameFields(kFields);
    stream >> mType;
    // Bits beyond the elements mean nothing and would be written back as they came.
    if ((mType & ~kAllElements) != 0) {
        StScoreReadLog::Note("effort graph elements: unknown bits dropped");
        // The mask keeps the low 18 bits, so 0x40001 becomes 0x1.
        mType &= kAllElements;
    }
}

CEffort::CEffort(const CEffort& source) : CStretchSymbol(source), mType(source.mType) {}

CSymbol* CEffort::Copy(bool) {
    return new CEffort(*this);
}

// ---------------------------------------------------------------- drawing

void CEffort::DrawSelf() {
    Rect frame;
    CalcLocalFrameRect(frame);
    DoQDInstructions(frame);
    if (IsResizeable()) {
        DrawResizeHandles();
    }
}

void CEffort::DoQDInstructions(Rect& r) {
    StColorPenState saved;
    USignDraw::SetSignPen(mLineThickness, mColor);
    // Integer division leaves the rest unused at the right and bottom: a side of 50 gives cells of
    // 4, so column 11 lies 44 pixels in. Below 12 pixels the cells are 0 and a stroke shrinks to a
    // point.
    const SInt32 cw = Width(r) / 12;
    const SInt32 rh = Height(r) / 12;
    auto stroke = [&r, cw, rh](const SStroke& s) {
        MoveTo(r.left + s.c1 * cw, r.top + s.r1 * rh);
        LineTo(r.left + s.c2 * cw, r.top + s.r2 * rh);
    };
    // The full bit wins when both bits of an element are set.
    auto element = [this, &stroke](const SElementStrokes& e) {
        if ((mType & e.full) != 0) {
            stroke(e.fullStroke);
        } else if ((mType & e.half) != 0) {
            stroke(e.halfStroke);
        }
    };
    auto has = [this](SInt32 bits) { return (mType & bits) != 0; };

    for (const SElementStrokes& e : kCross) {
        element(e);
    }
    if (has(Effort)) {
        stroke({5, 7, 7, 5});
    }
    // Shape leans away from a direct stroke so that the joining stroke can meet it.
    const bool directOnly = has(Direct | HalfDirect) && !has(Indirect);
    // Half indirect does not cancel directOnly, only the full bit does. The shorter stroke ends at
    // (6, 5), level with the direct stroke; the longer one ends at (7, 4), on the line of the
    // indirect stroke.
    if (has(Shape)) {
        stroke(directOnly ? SStroke{5, 6, 6, 5} : SStroke{5, 6, 7, 4});
    }
    for (const SElementStrokes& e : kTimeAndSpace) {
        element(e);
    }
    if (has(Shape)) {
        // Carries the shape stroke's lower end down to the cross's centre. A light stroke already
        // passes through (5, 6), and a full free stroke is reached by the next join instead.
        if (has(Strong | HalfStrong) && !has(Light | Free)) {
            stroke({5, 7, 5, 6});
        }
        if (has(Free | HalfFree) && !has(Light)) {
            stroke({5, 6, 4, 7});
        }
        if (directOnly) {
            stroke({7, 5, 6, 5});
        }
    }
}

// ---------------------------------------------------------------- sizing

SInt32 CEffort::SquareSide(const Rect& n, const Rect& start) {
    // The side the pointer changed more: a drag straight up grows the graph, not only a diagonal.
    const SInt32 dh = std::abs(Height(n) - Height(start));
    const SInt32 dw = std::abs(Width(n) - Width(start));
    // From a 48 by 48 start, a candidate 50 wide and 60 high changes by 2 and 12, so the side is
    // 60; a tie takes the height.
    return dh >= dw ? Height(n) : Width(n);
}

void CEffort::SizeDragStep(Rect n, Rect& o, bool rightMoves, bool bottomMoves, const SMouseDownEvent&) {
    if (IsGoodSizeForOptionSizing(n, o)) {
        const SInt32 side = SquareSide(n, mDragStartFrame);
        SetMovingSides(n, side, side, rightMoves, bottomMoves);
        ApplyDragFrame(n, o);
        o = n;
    } else if (IsGoodSizeForStdSizing(n) && gSqSize > 0) {
        SnapSizeDragFrame(n, rightMoves, bottomMoves);
        // Measured after snapping, so that the square gets the snapped length and not the
        // pointer's.
        const SInt32 side = SquareSide(n, mDragStartFrame);
        SetMovingSides(n, side, side, rightMoves, bottomMoves);
        if (n != o) {
            ApplyDragFrame(n, o);
            o = n;
        }
    }
}

void CEffort::ResizeDragStep(const Rect& n, Rect& o) {
    if (!IsGoodSizeForOptionResize(n) && !IsGoodSizeForStdResize(n)) {
        return;
    }
    const SInt32 side = SquareSide(n, mDragStartFrame);
    // The square hangs from n's top left corner; pointer moves that give the square already
    // applied change nothing.
    const Rect square{n.top, n.left, n.top + side, n.left + side};
    if (square != o) {
        ApplyDragFrame(square, o);
        o = square;
    }
}

// ---------------------------------------------------------------- record

void CEffort::WriteInfoToHandle(CHandleStream& stream, Point offset) {
    WriteRecordStart(stream, kEffortRecord);
    // The symbol part alone: effort records carry no line thickness.
    CSymbol::WriteInfoToHandle(stream, offset);
    stream << mType;
    WriteRecordEnd(stream);
}

namespace {

// A graph with full, half and joining strokes.
CSymbol* SampleEffort() {
    // Strong without light or free, half free without light, and half direct without indirect
    // together reach all three conditional joins in DoQDInstructions.
    return CEffort::MakeEffort(CEffort::Effort | CEffort::Shape | CEffort::Strong | CEffort::HalfFree |
                               CEffort::HalfDirect | CEffort::Sudden);
}

const StSignRegistration sEffortKind("CEffort", kEffortRecord, {&ReadElementOf<CEffort>, nullptr},
                                     &SampleEffort);

} // namespace
