#include "CSupportBow.h"

#include "BowDrawing.h"
#include "MouseTracking.h"
#include "QuickDraw.h"
#include "ScoreTypes.h"
#include "SignRegistry.h"
#include "StColorPenState.h"
#include "SymbolRecord.h"
#include "globals.h"

#include <algorithm>

using namespace BowDrawing;

CSupportBow* CSupportBow::MakeSupportBow(UInt8 direction) {
    return new CSupportBow(NewBowPane(kUserCon), NewBowImage(), direction);
}

CSupportBow::CSupportBow(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, UInt8 direction)
    : CBow(paneInfo, viewInfo) {
    mDirection = direction;
    SetPoints();
}

CSupportBow::CSupportBow(CHandleStream& stream, SInt16 version) : CBow(stream, version) {
    mDirection = static_cast<UInt8>(ClampRead(mDirection, UpBow, RightBow, "support bow direction"));
    mLeft = ReadOffset(stream, "support bow end");
    mRight = ReadOffset(stream, "support bow end");
    mInsideLeft = ReadOffset(stream, "support bow point");
    mInsideRight = ReadOffset(stream, "support bow point");
    SetUserCon(static_cast<SInt32>(kUserCon));
}

CSupportBow::CSupportBow(const CSupportBow& source)
    : CBow(source), mLeft(source.mLeft), mRight(source.mRight), mInsideLeft(source.mInsideLeft),
      mInsideRight(source.mInsideRight) {}

CSymbol* CSupportBow::Copy(bool) {
    return new CSupportBow(*this);
}

void CSupportBow::SetLineType(UInt8 lineType) {
    if (lineType == SolidLine || lineType == DoubleLine) {
        mLineType = lineType;
    }
}

void CSupportBow::SetPoints() {
    const SInt32 w = mFrameSize.width, h = mFrameSize.height;
    const SInt32 d = w - 1 <= 4 * (h - 1) ? (w - 1) / 8 : h;
    const SInt32 m = h / 2;
    switch (mDirection) {
    case UpBow:
        mLeft = Point{h - 1, 0};
        mRight = Point{h - 1, w - 1};
        mInsideLeft = Point{0, d};
        mInsideRight = Point{0, w - d};
        break;
    case DownBow:
        mLeft = Point{0, 0};
        mRight = Point{0, w - 1};
        mInsideLeft = Point{h - 1, d};
        mInsideRight = Point{h - 1, w - d};
        break;
    case LeftBow:
        mLeft = Point{0, 0};
        mRight = Point{h - 1, w - 1};
        mInsideLeft = Point{m, d};
        mInsideRight = Point{m, w - d};
        break;
    case RightBow:
        mLeft = Point{h - 1, 0};
        mRight = Point{0, w - 1};
        mInsideLeft = Point{m, d};
        mInsideRight = Point{m, w - d};
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------- drawing

void CSupportBow::DrawBow(const Rect& r) {
    switch (mDirection) {
    case UpBow:
        DrawUpSupportBow(r);
        break;
    case DownBow:
        DrawDownSupportBow(r);
        break;
    case LeftBow:
        DrawLeftSupportBow(r);
        break;
    case RightBow:
        DrawRightSupportBow(r);
        break;
    default:
        break;
    }
}

void CSupportBow::DrawUpSupportBow(Rect r) {
    const SInt32 L = r.left, T = r.top, R = r.right, p = mDoubleLinePad;
    const SInt32 il = mInsideLeft.h, ir = mInsideRight.h;
    Polyline({{T + mLeft.v, L}, {T, L + il}, {T, L + ir}, {T + mRight.v, R}});
    if (mLineType == DoubleLine) {
        Polyline(
            {{T + mLeft.v, L + p + 1}, {T + p, L + il + p}, {T + p, L + ir - p}, {T + mRight.v, R - p - 1}});
    }
}

void CSupportBow::DrawDownSupportBow(Rect r) {
    const SInt32 L = r.left, T = r.top, R = r.right, p = mDoubleLinePad;
    const SInt32 y = r.bottom - mLineThickness;
    const SInt32 il = mInsideLeft.h, ir = mInsideRight.h;
    Polyline({{T + mLeft.v, L}, {y, L + il}, {y, L + ir}, {T + mRight.v, R}});
    if (mLineType == DoubleLine) {
        Polyline(
            {{T + mLeft.v, L + p + 1}, {y - p, L + il + p}, {y - p, L + ir - p}, {T + mRight.v, R - p - 1}});
    }
}

// The steps of a double side bow are set off along the stroke, so that the two strokes do not
// cross at the inner points.
void CSupportBow::DrawRightSupportBow(Rect r) {
    const SInt32 L = r.left, T = r.top, R = r.right, B = r.bottom, p = mDoubleLinePad;
    const Point il{T + mInsideLeft.v, L + mInsideLeft.h}, ir{T + mInsideRight.v, L + mInsideRight.h};
    if (mLineType != DoubleLine) {
        Polyline({{B, L}, il, ir, {T, R}});
        return;
    }
    Polyline({{B, L}, il, {ir.v, ir.h - p + 1}, {T, R - p - 1}});
    Polyline({{B, L + p + 1}, {il.v + p, il.h + p - 1}, {ir.v + p, ir.h}, {T, R}});
}

void CSupportBow::DrawLeftSupportBow(Rect r) {
    const SInt32 L = r.left, T = r.top, R = r.right, B = r.bottom, p = mDoubleLinePad;
    const Point il{T + mInsideLeft.v, L + mInsideLeft.h}, ir{T + mInsideRight.v, L + mInsideRight.h};
    if (mLineType != DoubleLine) {
        Polyline({{T, L}, il, ir, {B, R}});
        return;
    }
    Polyline({{T, L}, il, {ir.v, ir.h - p + 1}, {B, R - p - 1}});
    Polyline({{T, L + p + 1}, {il.v - p, il.h + p - 1}, {ir.v - p, ir.h}, {B, R}});
}

void CSupportBow::DrawResizeHandles() {
    Rect f;
    CalcLocalFrameRect(f);
    const SInt32 R = f.right, B = f.bottom;
    const SInt32 hs = PointHandleSize(), h2 = hs / 2;
    const Point l = mLeft, r = mRight, il = mInsideLeft, ir = mInsideRight;
    Rect handles[4];
    switch (mDirection) {
    case UpBow:
        handles[0] = Rect{l.v - hs, 0, l.v, hs};
        handles[1] = Rect{r.v - hs, R - hs, r.v, R};
        handles[2] = Rect{il.v, il.h, il.v + hs, il.h + hs};
        handles[3] = Rect{ir.v, ir.h - hs, ir.v + hs, ir.h};
        break;
    case DownBow:
        handles[0] = Rect{l.v, l.h, l.v + hs, l.h + hs};
        handles[1] = Rect{r.v, R - hs, r.v + hs, R};
        handles[2] = Rect{il.v - hs, il.h, il.v, il.h + hs};
        handles[3] = Rect{ir.v - hs, ir.h - hs, ir.v, ir.h};
        break;
    case LeftBow:
    case RightBow:
        handles[0] = mDirection == LeftBow ? Rect{l.v, l.h, l.v + hs, l.h + hs} : Rect{B - hs, 0, B, hs};
        handles[1] = mDirection == LeftBow ? Rect{B - hs, R - hs, B, R} : Rect{0, R - hs, hs, R};
        handles[2] = Rect{il.v - h2, il.h, il.v + h2, il.h + hs};
        handles[3] = Rect{ir.v - h2, ir.h - hs, ir.v + h2, ir.h};
        break;
    default:
        return;
    }
    StColorPenState saved;
    StColorPenState::Normalize();
    for (const Rect& handle : handles) {
        DrawPointHandle(handle);
    }
}

// Each handle is hit within the size it is drawn at (magnified) around its point, so that all
// of a drawn handle takes the click at every magnification.
SInt16 CSupportBow::IsClickInResizeHandle(const Point& where, const Rect& frame) const {
    const SInt32 hs = PointHandleSize();
    const auto onPage = [&frame](Point p) { return Point{frame.top + p.v, frame.left + p.h}; };
    if (IsNear(where, Point{frame.top + mRight.v, frame.right}, hs)) {
        return kRightEnd;
    }
    if (IsNear(where, Point{frame.top + mLeft.v, frame.left}, hs)) {
        return kLeftEnd;
    }
    if (IsNear(where, onPage(mInsideLeft), hs)) {
        return kInsideLeft;
    }
    if (IsNear(where, onPage(mInsideRight), hs)) {
        return kInsideRight;
    }
    return 0;
}

// ---------------------------------------------------------------- flips and scaling

void CSupportBow::FlipHorizontal(UInt8) {
    const SInt32 w = mFrameSize.width;
    std::swap(mLeft.v, mRight.v);
    const SInt32 il = mInsideLeft.h;
    mInsideLeft.h = w - mInsideRight.h;
    mInsideRight.h = w - il;
    if (mDirection == LeftBow || mDirection == RightBow) {
        mDirection = mDirection == LeftBow ? RightBow : LeftBow;
    }
}

// The ends keep their distance from the edge they leave (a new up bow's ends on its last row go
// to the first row), and the inner points go to the edge the flat part now runs along, where
// their handles are drawn.
void CSupportBow::FlipVertical(UInt8 how) {
    if (mDirection != UpBow && mDirection != DownBow) {
        if (mDirection == LeftBow || mDirection == RightBow) {
            FlipHorizontal(how);
        }
        return;
    }
    const SInt32 h = mFrameSize.height;
    mLeft.v = h - 1 - mLeft.v;
    mRight.v = h - 1 - mRight.v;
    mDirection = mDirection == UpBow ? DownBow : UpBow;
    mInsideLeft.v = mInsideRight.v = mDirection == UpBow ? 0 : h - 1;
}

void CSupportBow::Enlarge(float factor) {
    CBow::Enlarge(factor);
    const auto scale = [factor](SInt32& x) { x = static_cast<SInt32>(static_cast<float>(x) * factor); };
    scale(mLeft.v);
    scale(mRight.v);
    for (Point* p : {&mInsideLeft, &mInsideRight}) {
        scale(p->v);
        scale(p->h);
    }
}

// ---------------------------------------------------------------- drags

void CSupportBow::SizeSelf(const SMouseDownEvent& event) {
    SizeWithPoints(event);
}

void CSupportBow::ResizeSelf(const SMouseDownEvent& event) {
    switch (mDirection) {
    case UpBow:
        ResizeUpSupportBow(event);
        break;
    case DownBow:
        ResizeDownSupportBow(event);
        break;
    case LeftBow:
        ResizeLeftSupportBow(event);
        break;
    case RightBow:
        ResizeRightSupportBow(event);
        break;
    default:
        break;
    }
}

void CSupportBow::ResizeUpSupportBow(const SMouseDownEvent& event) {
    ResizeWith(event, &CSupportBow::ArchRule);
}
void CSupportBow::ResizeDownSupportBow(const SMouseDownEvent& event) {
    ResizeWith(event, &CSupportBow::ArchRule);
}
void CSupportBow::ResizeRightSupportBow(const SMouseDownEvent& event) {
    ResizeWith(event, &CSupportBow::SideRule);
}
void CSupportBow::ResizeLeftSupportBow(const SMouseDownEvent& event) {
    ResizeWith(event, &CSupportBow::SideRule);
}

// The candidate frame and the points move with the mouse on every pass; they become the bow's
// only together, when the candidate is accepted. Points not dragged keep their places on the
// page.
void CSupportBow::ResizeWith(const SMouseDownEvent& event, ResizeRule rule) {
    const Rect f = SuperLocalFrame();
    Point previous = event.wherePort;
    if (const LView* super = GetSuperView()) {
        super->PortToLocalPoint(previous);
    }
    SInt16 handle = IsClickInResizeHandle(previous, f);
    if (handle == 0) {
        handle = kLeftEnd;
    }
    const bool option = (event.macEvent.modifiers & optionKey) != 0;
    const auto onPage = [&f](Point p) { return Point{f.top + p.v, f.left + p.h}; };
    SPagePoints pts{onPage(mLeft), onPage(mRight), onPage(mInsideLeft), onPage(mInsideRight)};
    Rect n = f, last = f;
    ShowNow();
    while (StillDown()) {
        const Point m = SuperLocalMouse();
        if (m == previous) {
            continue;
        }
        // An inner point takes its side of the frame along, sideways only.
        if (handle == kInsideLeft) {
            n.left += m.h - previous.h;
            pts.insideLeft.h += m.h - previous.h;
        } else if (handle == kInsideRight) {
            n.right += m.h - previous.h;
            pts.insideRight.h += m.h - previous.h;
        }
        previous = m;
        (this->*rule)(handle, m, n, pts);
        if (!IsGoodCandidate(n, pts, option)) {
            continue;
        }
        ApplyDragFrame(n, last);
        const auto offset = [&n](Point p) { return Point{p.v - n.top, p.h - n.left}; };
        mLeft = offset(pts.left);
        mRight = offset(pts.right);
        mInsideLeft = offset(pts.insideLeft);
        mInsideRight = offset(pts.insideRight);
        ShowNow();
        last = n;
    }
}

// Up and down bows: the ends slide along the sides, within the frame; the edge the ends stand
// on (the bottom of an up bow, the top of a down bow) follows an end dragged past it and never
// comes back during the drag.
void CSupportBow::ArchRule(SInt16 handle, Point m, Rect& n, SPagePoints& pts) {
    if (handle == kLeftEnd || handle == kRightEnd) {
        (handle == kLeftEnd ? n.left : n.right) = m.h;
        if (mDirection == UpBow) {
            n.bottom = std::max(n.bottom, m.v + 1);
        } else {
            n.top = std::min(n.top, m.v);
        }
        (handle == kLeftEnd ? pts.left : pts.right).v = std::clamp(m.v, n.top, n.bottom - 1);
    }
    pts.left.h = n.left;
    pts.right.h = n.right - 1;
}

// Left and right bows: an end takes its corner of the frame with it; the inner points move only
// sideways.
void CSupportBow::SideRule(SInt16 handle, Point m, Rect& n, SPagePoints& pts) {
    const bool left = mDirection == LeftBow;
    if (handle == kLeftEnd) {
        n.left = m.h;
        (left ? n.top : n.bottom) = m.v;
    } else if (handle == kRightEnd) {
        n.right = m.h;
        (left ? n.bottom : n.top) = m.v;
    }
    pts.left = Point{left ? n.top : n.bottom - 1, n.left};
    pts.right = Point{left ? n.bottom - 1 : n.top, n.right - 1};
}

bool CSupportBow::IsGoodCandidate(const Rect& n, const SPagePoints& pts, bool option) const {
    const SInt32 sq = gSqSize;
    if (Width(n) <= sq / 2 || Height(n) <= sq / 2) {
        return false;
    }
    switch (mDirection) {
    case UpBow:
    case DownBow:
        return true;
    case LeftBow:
    case RightBow: {
        if (!option && (sq <= 0 || Height(n) % sq != 0)) {
            return false;
        }
        // The stroke must still reach past its inner points: the frame above the upper one
        // and below the lower one.
        const Point& upper = mDirection == RightBow ? pts.insideRight : pts.insideLeft;
        const Point& lower = mDirection == RightBow ? pts.insideLeft : pts.insideRight;
        return n.bottom > lower.v && n.top < upper.v;
    }
    default:
        return false;
    }
}

// ---------------------------------------------------------------- record

void CSupportBow::WriteInfoToHandle(CHandleStream& stream, Point offset) {
    WriteRecordStart(stream, kRecordType);
    WriteDerivedInfoToHandle(stream, offset);
    stream << mLeft << mRight << mInsideLeft << mInsideRight;
    WriteRecordEnd(stream);
}

namespace {

// A double down bow five squares wide whose ends and inner points were dragged unevenly: the right
// end lower than the left, the inner points at different distances from the sides. A copy or flip
// that mixed up the two ends or the two inner points would show.
CSymbol* SampleSupportBow() {
    CSupportBow* bow = CSupportBow::MakeSupportBow(CBow::DownBow);
    bow->ResizeFrameTo(35, 14, false);
    bow->ResizeImageTo(35, 14, false);
    bow->SetPoints();
    bow->SetRight(Point{5, 34});
    bow->SetInsideLeft(Point{13, 3});
    bow->SetInsideRight(Point{13, 25});
    bow->SetLineType(CBow::DoubleLine);
    return bow;
}

const StSignRegistration sSupportBowKind("CSupportBow", kSupportBowRecord,
                                         {&ReadElementOf<CSupportBow>, nullptr}, &SampleSupportBow);

} // namespace
