/*
 * Makes, reads, edits, draws and writes a sign that is one angle of two lines, or two nested
 * angles. Its state is two values: mType picks the figure and mMask the height of the white
 * margin. The flip and mask commands change them, and DoQDInstructions turns them into lines by
 * trimming a copy of the frame and handing it to the method of the kind. The record constructor
 * and WriteInfoToHandle must keep the same field order.
 */
#include "CSuccession.h"

#include "QuickDraw.h"
#include "ScoreRecords.h"
#include "SignRegistry.h"
#include "StColorPenState.h"
#include "SysBeep.h"
#include "globals.h"

#include <algorithm>

CSuccession* CSuccession::MakeSuccession(UInt8 type) {
    SPaneInfo pane;
    pane.width = gSqSize;
    pane.height = gSqSize;
    pane.visible = true;
    pane.enabled = true;
    pane.userCon = static_cast<SInt32>(kUserCon);
    SViewInfo view;
    view.imageSize = {gSqSize, gSqSize};
    view.scrollUnit = {0, 0};
    auto* sign = new CSuccession(pane, view, type);
    // Below magnification 1 the whole part of the factor is 0, and a pen of no width draws
    // nothing: the sign keeps at least a one-pixel line.
    sign->SetLineThickness(std::max<SInt32>(1, static_cast<SInt32>(gMagFactor)));
    return sign;
}

CSuccession::CSuccession(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, UInt8 type)
    : CStretchSymbol(paneInfo, viewInfo), mType(type) {}

CSuccession::CSuccession(CHandleStream& stream, SInt16) : CStretchSymbol(stream) {
    static constexpr const char* kFields[] = {"kind", "white margin"};
    stream.NameFields(kFields);
    stream >> mType >> mMask;
    SetUserCon(static_cast<SInt32>(kUserCon));
}

// Copy relies on this list: a new field must be added here too, or duplicates lose it.
CSuccession::CSuccession(const CSuccession& source)
    : CStretchSymbol(source), mType(source.mType), mMask(source.mMask) {}

CSymbol* CSuccession::Copy(bool) {
    return new CSuccession(*this);
}

void CSuccession::FlipVertical(UInt8) {
    switch (mType) {
    case OutwardSuccession:
        mType = InwardSuccession;
        break;
    case InwardSuccession:
        mType = OutwardSuccession;
        break;
    case OutwardBodywave:
        mType = InwardBodywave;
        break;
    case InwardBodywave:
        mType = OutwardBodywave;
        break;
    default:
        SysBeep(1);
        break;
    }
}

// No upper limit is needed here, as DoQDInstructions stops before the figure once the margin uses
// up the frame.
void CSuccession::IncreaseMask() {
    ++mMask;
    Refresh();
}

void CSuccession::DecreaseMask() {
    if (mMask > 0) {
        --mMask;
        Refresh();
    }
}

// ---------------------------------------------------------------- drawing

void CSuccession::DrawSelf() {
    Rect frame;
    CalcLocalFrameRect(frame);
    DoQDInstructions(frame);
    // The division counts whole squares: with 16-pixel squares a frame 31 high gives 1 and no
    // handles, 32 gives 2 and handles. Testing gSqSize first keeps the division from a zero
    // divisor.
    if (IsResizeable() && gSqSize > 0 && (frame.bottom - frame.top) / gSqSize > 1) {
        DrawResizeHandles();
    }
}

void CSuccession::DoQDInstructions(Rect& frame) {
    StColorPenState saved;
    StColorPenState::Normalize();
    PenSize(mLineThickness, mLineThickness);
    RGBForeColor(&mColor);
    RGBBackColor(&RGBWhite);
    // The figure goes into a copy: callers that draw subviews into the same rectangle afterwards
    // must find it unchanged.
    Rect r = frame;
    if (mMask > 0) {
        // Erases the full frame before it is trimmed, so the strips above and below become white
        // even when no room is left for the figure.
        EraseRect(&r);
        // The margin takes one pixel more than its size at either end: with mMask 3, a frame from
        // 0 to 20 leaves 4 to 16.
        r.top += mMask + 1;
        r.bottom -= mMask + 1;
        if (r.bottom <= r.top) {
            return; // a margin taller than the frame leaves no room for the figure
        }
    }
    switch (mType) {
    case OutwardSuccession:
        DrawOutwardSuccession(r);
        break;
    case InwardSuccession:
        DrawInwardSuccession(r);
        break;
    case OutwardBodywave:
        DrawOutwardBodywave(r);
        break;
    case InwardBodywave:
        DrawInwardBodywave(r);
        break;
    case HorizIncrease:
        DrawHorizIncrease(r);
        break;
    case HorizDecrease:
        DrawHorizDecrease(r);
        break;
    default:
        break;
    }
}

namespace {
// Two lines: from a to b and on to c.
void Angle(Point a, Point b, Point c) {
    MoveTo(a.h, a.v);
    LineTo(b.h, b.v);
    LineTo(c.h, c.v);
}
SInt32 MidH(const Rect& r) {
    return (r.left + r.right) / 2;
}
SInt32 MidV(const Rect& r) {
    return (r.top + r.bottom) / 2;
}
} // namespace

// Points are given as v, then h. A 16 by 16 frame at the origin gives a V from h 0, v 0 down to h
// 8, v 15 and up to h 15, v 0.
void CSuccession::DrawOutwardSuccession(Rect r) {
    Angle(Point{r.top, r.left}, Point{r.bottom - 1, MidH(r)}, Point{r.top, r.right - 1});
}

void CSuccession::DrawInwardSuccession(Rect r) {
    Angle(Point{r.bottom - 1, r.left}, Point{r.top, MidH(r)}, Point{r.bottom - 1, r.right - 1});
}

// The second V starts 2 pixels further in at both arms and turns 2 pixels higher, so it nests
// inside the first.
void CSuccession::DrawOutwardBodywave(Rect r) {
    DrawOutwardSuccession(r);
    Angle(Point{r.top, r.left + 2}, Point{r.bottom - 3, MidH(r)}, Point{r.top, r.right - 3});
}

void CSuccession::DrawInwardBodywave(Rect r) {
    DrawInwardSuccession(r);
    Angle(Point{r.bottom - 1, r.left + 2}, Point{r.top + 2, MidH(r)}, Point{r.bottom - 1, r.right - 3});
}

// The point of the angle lies halfway down the left edge and the arms open to the right;
// DrawHorizDecrease mirrors this.
void CSuccession::DrawHorizIncrease(Rect r) {
    Angle(Point{r.top, r.right}, Point{MidV(r), r.left}, Point{r.bottom - 1, r.right});
}

void CSuccession::DrawHorizDecrease(Rect r) {
    Angle(Point{r.top, r.left}, Point{MidV(r), r.right}, Point{r.bottom - 1, r.left});
}

// ---------------------------------------------------------------- record

void CSuccession::WriteInfoToHandle(CHandleStream& stream, Point offset) {
    // The stream operators go by the fields' types, so changing the type of mType or mMask changes
    // the record.
    WriteRecordStart(stream, kRecordType);
    CStretchSymbol::WriteInfoToHandle(stream, offset);
    stream << mType << mMask;
    WriteRecordEnd(stream);
}

namespace {
// kSuccessionRecord must be the same code as the kRecordType that WriteInfoToHandle writes, or
// saved signs would not come back through this reader.
const StSignRegistration
    sSuccessionKind("CSuccession", kSuccessionRecord, {&ReadElementOf<CSuccession>, nullptr},
                    []() -> CSymbol* { return CSuccession::MakeSuccession(CSuccession::OutwardSuccession); });
} // namespace
