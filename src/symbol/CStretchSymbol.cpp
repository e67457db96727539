#include "CStretchSymbol.h"

#include "Geometry.h"
#include "LWindow.h"
#include "MouseTracking.h"
#include "PlacementCursor.h"
#include "QuickDraw.h"
#include "StColorPenState.h"
#include "globals.h"

#include <algorithm>
#include <cstdio>

namespace {

SInt32 Width(const Rect& r) {
    return r.right - r.left;
}
SInt32 Height(const Rect& r) {
    return r.bottom - r.top;
}

} // namespace

CStretchSymbol::CStretchSymbol(CHandleStream& stream) : CSymbol(stream) {
    static constexpr const char* kFields[] = {"line thickness"};
    stream.NameFields(kFields);
    // A sign's line is never thinner than one point (SetLineThickness keeps it so).
    stream >> CHandleStream::Held<1, 0x7FFF>(mLineThickness);
}

void CStretchSymbol::MakeColdSelf() {
    mResizeMode = 0;
    CSymbol::MakeColdSelf();
}

Boolean CStretchSymbol::IsHitBy(SInt32 h, SInt32 v) {
    return CSymbol::IsHitBy(h, v) && gPlacementList.IsEmpty();
}

void CStretchSymbol::PlaceSelf(const SMouseDownEvent& event) {
    Refresh();
    SizeSelf(event);
    SetResizeMode(0);
}

void CStretchSymbol::CreateDragEvent(const SMouseDownEvent& event) {
    if ((event.macEvent.modifiers & kResizeDragKeys) != 0) {
        mResizeMode = 1;
    }
    if (mResizeMode == 1) {
        MarkScoreChangedBy([&] { ResizeSelf(event); });
        return;
    }
    SortSelectionList();
    CSymbol::CreateDragEvent(event);
}

// ---------------------------------------------------------------- size rules

Boolean CStretchSymbol::IsGoodSizeForOptionSizing(const Rect& n, const Rect& old) const {
    const SInt32 half = gSqSize / 2;
    return IsOptionPressed() && Width(n) > half && Height(n) > half && n != old;
}

Boolean CStretchSymbol::IsGoodSizeForStdSizing(const Rect& n) const {
    const SInt32 half = gSqSize / 2;
    return Width(n) > half && Height(n) > half && !IsOptionPressed();
}

Boolean CStretchSymbol::IsGoodSizeForOptionResize(const Rect& n) const {
    const SInt32 half = gSqSize / 2;
    return IsOptionPressed() && Width(n) > half && Height(n) > half;
}

Boolean CStretchSymbol::IsGoodSizeForStdResize(const Rect& n) const {
    const SInt32 sq = gSqSize;
    if (sq <= 0) {
        return false;
    }
    return Height(n) % sq == 0 && Width(n) % sq == 0 && Height(n) > sq / 2 && Width(n) > sq / 2;
}

void CStretchSymbol::ConstrainSizeSelfWidth(Rect& n, Boolean rightMoves) const {
    const SInt32 minimum = IsOptionPressed() ? gSqSize / 2 : gSqSize;
    if (Width(n) >= minimum) {
        return;
    }
    if (rightMoves) {
        n.right = n.left + minimum;
    } else {
        n.left = n.right - minimum;
    }
}

// ---------------------------------------------------------------- the drags

Rect CStretchSymbol::SuperLocalFrame() const {
    Rect frame;
    CalcPortFrameRect(frame);
    if (const LView* super = GetSuperView()) {
        Point topLeft{frame.top, frame.left};
        super->PortToLocalPoint(topLeft);
        OffsetRect(frame, topLeft.h - frame.left, topLeft.v - frame.top);
    }
    return frame;
}

Point CStretchSymbol::SuperLocalMouse() const {
    if (LView* super = GetSuperView()) {
        super->FocusDraw();
    }
    Point p;
    GetMouse(&p);
    return p;
}

void CStretchSymbol::ApplyDragFrame(const Rect& n, const Rect& old) {
    Refresh();
    ResizeFrameTo(Width(n), Height(n), false);
    ResizeImageTo(Width(n), Height(n), false);
    MoveBy(n.left - old.left, n.top - old.top, false);
    ShowNow();
}

void CStretchSymbol::ShowNow() {
    Refresh();
    // Updates wait while the mouse is tracked: show the sign now.
    if (auto* window = dynamic_cast<LWindow*>(GetRootView())) {
        window->UpdatePort();
    }
}

Rect CStretchSymbol::SpanToMouse(int quadrant, const Rect& a, Point m) {
    switch (quadrant) {
    case 0:
        return Rect{m.v, m.h, a.bottom, a.right};
    case 1:
        return Rect{m.v, a.left, a.bottom, m.h};
    case 2:
        return Rect{a.top, m.h, m.v, a.right};
    default:
        return Rect{a.top, a.left, m.v, m.h};
    }
}

void CStretchSymbol::SizeSelf(const SMouseDownEvent& event) {
    // The corner of the starting frame opposite the mouse stays and the corner on the mouse's side
    // goes to the mouse. Placing put the sign's bottom-left corner at the click, so a drag up from
    // the click makes the sign reach from its bottom edge to the mouse, and a drag down from its
    // top edge. The side that follows the mouse vertically changes only when the mouse is above or
    // below the starting frame; the side that follows it horizontally only then too, and not while
    // the mouse is on the frame's middle column, where neither side is nearer.
    const Rect a = SuperLocalFrame();
    mDragStartFrame = a;
    Rect o = a;
    Point down = event.wherePort;
    if (const LView* super = GetSuperView()) {
        super->PortToLocalPoint(down);
    }
    const SInt32 mid = a.left + (a.right - a.left) / 2;
    bool bottomMoves = true;
    bool rightMoves = true;
    Refresh();
    // A click whose hand shakes by a pixel or two is no drag: the sign keeps the size its palette
    // gave it. The first pass takes the mouse where the wait left it, which may be its last move
    // before the release.
    if (!WaitMouseMoved(event.macEvent.where)) {
        return;
    }
    for (bool held = true; held; held = StillDown()) {
        const Point m = SuperLocalMouse();
        if (m.v > a.bottom || m.v < a.top) {
            bottomMoves = m.v > a.bottom;
            if (m.h != mid) {
                rightMoves = m.h > mid;
            }
        }
        if (m == down) {
            continue;
        }
        Rect n = SpanToMouse((bottomMoves ? 2 : 0) + (rightMoves ? 1 : 0), a, m);
        ConstrainSizeSelfWidth(n, rightMoves);
        SizeDragStep(n, o, rightMoves, bottomMoves, event);
    }
}

void CStretchSymbol::SizeDragStep(Rect n, Rect& o, bool rightMoves, bool bottomMoves,
                                  const SMouseDownEvent&) {
    if (IsGoodSizeForOptionSizing(n, o)) {
        ApplyDragFrame(n, o);
        o = n;
    } else if (IsGoodSizeForStdSizing(n) && gSqSize > 0) {
        SnapSizeDragFrame(n, rightMoves, bottomMoves);
        if (n != o) {
            ApplyDragFrame(n, o);
            o = n;
        }
    }
}

void CStretchSymbol::SnapSizeDragFrame(Rect& n, bool rightMoves, bool bottomMoves) const {
    SetMovingSides(n, SnapSizeHeight(Height(n)), FloorToSquares(Width(n)), rightMoves, bottomMoves);
}

void CStretchSymbol::SetMovingSides(Rect& n, SInt32 height, SInt32 width, bool rightMoves, bool bottomMoves) {
    if (bottomMoves) {
        n.bottom = n.top + height;
    } else {
        n.top = n.bottom - height;
    }
    if (rightMoves) {
        n.right = n.left + width;
    } else {
        n.left = n.right - width;
    }
}

SInt32 CStretchSymbol::FloorToSquares(SInt32 length) {
    // The squares the mouse has passed: a side never reaches beyond the mouse.
    const SInt32 sq = std::max<SInt32>(1, gSqSize);
    return std::max(sq, length - length % sq);
}

SInt16 CStretchSymbol::IsClickInResizeHandle(const Point& p, const Rect& r, Point& grab) const {
    const SInt32 h = r.bottom - r.top;
    const SInt32 t = r.top + h / 3;
    const SInt32 b = r.bottom - h / 3;
    const SInt32 mid = r.left + (r.right - r.left) / 2;
    auto inside = [&p](SInt32 top, SInt32 left, SInt32 bottom, SInt32 right) {
        return p.v >= top && p.v < bottom && p.h >= left && p.h < right;
    };
    if (inside(r.top, r.left, t, r.right)) {
        grab.v = p.v - r.top;
        return kTopHandle;
    }
    if (inside(b, r.left, r.bottom, r.right)) {
        grab.v = r.bottom - p.v;
        return kBottomHandle;
    }
    if (inside(t, r.left, b, mid)) {
        grab.h = p.h - r.left;
        return kLeftHandle;
    }
    if (inside(t, mid, b, r.right)) {
        grab.h = r.right - p.h;
        return kRightHandle;
    }
    return kNoHandle;
}

void CStretchSymbol::ResizeSelf(const SMouseDownEvent& event) {
    const Rect a = SuperLocalFrame();
    mDragStartFrame = a;
    Rect n = a;
    Rect o = a;
    Point last = event.wherePort;
    if (const LView* super = GetSuperView()) {
        super->PortToLocalPoint(last);
    }
    Point grab{0, 0};
    SInt16 handle = IsClickInResizeHandle(last, a, grab);
    if (handle == kNoHandle) {
        handle = kTopHandle;
    }
    Refresh();
    // The first pass takes the mouse where it is when the button is down already: the move that
    // made the press a drag may be the last one before the release.
    for (bool held = Button() || StillDown(); held; held = StillDown()) {
        const Point m = SuperLocalMouse();
        // Dragging an edge past the opposite one turns the drag into one of that edge.
        if (m.v < a.top && handle == kBottomHandle) {
            handle = kTopHandle;
            grab.v = 0;
        } else if (m.v > a.bottom && handle == kTopHandle) {
            handle = kBottomHandle;
            grab.v = 0;
        } else if (m.h < a.left && handle == kRightHandle) {
            handle = kLeftHandle;
            grab.h = 0;
        } else if (m.h > a.right && handle == kLeftHandle) {
            handle = kRightHandle;
            grab.h = 0;
        }
        if (m == last) {
            continue;
        }
        switch (handle) {
        case kTopHandle:
            n.top = m.v - grab.v;
            break;
        case kLeftHandle:
            n.left = m.h - grab.h;
            break;
        case kBottomHandle:
            n.bottom = m.v + grab.v;
            break;
        case kRightHandle:
            n.right = m.h + grab.h;
            break;
        default:
            std::fputs("CStretchSymbol::ResizeSelf() bad resize handle!\n", stderr);
            break;
        }
        ResizeDragStep(n, o);
        last = m;
    }
}

void CStretchSymbol::ResizeDragStep(const Rect& n, Rect& o) {
    if (IsGoodSizeForOptionResize(n) || IsGoodSizeForStdResize(n)) {
        ApplyDragFrame(n, o);
        o = n;
    }
}

// ---------------------------------------------------------------- drawing, scaling, records

SInt32 CStretchSymbol::SnapSizeHeight(SInt32 height) const {
    // A height between half a square and one square stays one square: snapping it to nothing
    // would leave a sign no one can see or click.
    return FloorToSquares(height);
}

void CStretchSymbol::DrawResizeHandles() {
    PaintResizeHandles(RGBBlack);
}

void CStretchSymbol::PaintResizeHandles(const RGBColor& color) {
    Rect f;
    CalcLocalFrameRect(f);
    const SInt32 cx = f.right / 2;
    const SInt32 cy = f.bottom / 2;
    const SInt32 w = static_cast<SInt32>(gMagFactor * static_cast<float>(gResizeHandleWidth));
    StColorPenState saved;
    StColorPenState::Normalize();
    RGBForeColor(&color);
    const Rect handles[] = {
        Rect{f.top, cx - w / 2, f.top + w, cx + w / 2},
        Rect{f.bottom - w, cx - w / 2, f.bottom, cx + w / 2},
        Rect{cy - w / 2, f.left, cy + w / 2, f.left + w},
        Rect{cy - w / 2, f.right - w, cy + w / 2, f.right},
    };
    for (const Rect& r : handles) {
        PaintRect(&r);
    }
}

SInt16 CStretchSymbol::SquareToPercent(SInt32 n) const {
    SDimension32 image;
    GetImageSize(image);
    const SInt32 sq = gSqSize;
    SInt32 h = image.height;
    if (sq > 0 && h % sq != 0) {
        ++h;
    }
    if (h <= 0) {
        return 0;
    }
    return static_cast<SInt16>(n * sq * 100 / h);
}

void ScaleSignFrame(CSymbol& sign, float x) {
    SDimension32 size;
    sign.GetFrameSize(size);
    const auto w = static_cast<float>(size.width);
    const auto h = static_cast<float>(size.height);
    SInt32 dw, dh;
    if (x >= 1.0f) {
        dw = static_cast<SInt32>((x - 1.0f) * w);
        dh = static_cast<SInt32>((x - 1.0f) * h);
    } else {
        dw = -static_cast<SInt32>((1.0f - x) * w);
        dh = -static_cast<SInt32>((1.0f - x) * h);
    }
    sign.ResizeFrameBy(dw, dh, false);
    sign.ResizeImageBy(dw, dh, false);
    sign.Refresh();
}

void CStretchSymbol::Enlarge(float x) {
    SetLineThickness(static_cast<SInt32>(static_cast<float>(mLineThickness) * x));
    ScaleSignFrame(*this, x);
}

void CStretchSymbol::PasteSymbol(CSymbol* sign, const SMouseDownEvent& event) {
    LView* super = GetSuperView();
    if (sign == nullptr || super == nullptr) {
        return;
    }
    HideCursor();
    sign->PutInside(super, true);
    Point where = event.wherePort;
    super->PortToLocalPoint(where);
    sign->PlaceInSuperImageAt(where.h, where.v, true);
    sign->MakeHot();
    ShowCursor();
    ShowArrowCursor();
}

void CStretchSymbol::PrintPanelSelf(const PanelSpec&) {
    Rect frame;
    CalcLocalFrameRect(frame);
    DrawForPICT(frame);
}

void CStretchSymbol::WriteInfoToHandle(CHandleStream& stream, Point offset) {
    CSymbol::WriteInfoToHandle(stream, offset);
    stream << mLineThickness;
}
