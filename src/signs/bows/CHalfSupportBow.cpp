/*
 * Draws, flips, scales, drags and stores a bow whose slanted stroke meets its flat stroke at an
 * inner point. mDirection picks the corner and the edge, and mInside.h, counted from the frame's
 * left side, places the point. Drawing, handles and hit testing take the edge from mDirection and
 * not from mInside.v. SetPoints derives the point from direction and frame size, so both must be
 * set before it runs; a bow read from a record keeps its stored point instead.
 */
#include "CHalfSupportBow.h"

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

CHalfSupportBow* CHalfSupportBow::MakeHalfSupportBow(UInt8 direction) {
    return new CHalfSupportBow(NewBowPane(kUserCon), NewBowImage(), direction);
}

CHalfSupportBow::CHalfSupportBow(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, UInt8 direction)
    : CBow(paneInfo, viewInfo) {
    // SetPoints switches on mDirection, so the direction is stored first. A value outside the four
    // directions leaves mInside at its initial {-1, -1}.
    mDirection = direction;
    SetPoints();
}

CHalfSupportBow::CHalfSupportBow(CHandleStream& stream, SInt16 version) : CBow(stream, version) {
    // The base constructor has already run, and the direction is then limited to 4 through 7. The
    // point follows the base part in the stream, the order in which WriteInfoToHandle puts them.
    mDirection =
        static_cast<UInt8>(ClampRead(mDirection, UpLeftHalf, DownRightHalf, "half support bow direction"));
    mInside = ReadOffset(stream, "half support bow point");
    SetUserCon(static_cast<SInt32>(kUserCon));
}

CHalfSupportBow::CHalfSupportBow(const CHalfSupportBow& source) : CBow(source), mInside(source.mInside) {}

CSymbol* CHalfSupportBow::Copy(bool) {
    return new CHalfSupportBow(*this);
}

void CHalfSupportBow::SetLineType(UInt8 lineType) {
    // Any other value is ignored and the bow keeps the line type it had.
    if (lineType == SolidLine || lineType == DoubleLine) {
        mLineType = lineType;
    }
}

void CHalfSupportBow::SetPoints() {
    const SInt32 w = mFrameSize.width, h = mFrameSize.height;
    // d is the width of the slanted part. A frame 35 by 14 passes the test, 34 <= 52, and gets 34
    // / 8 = 4; one 100 by 14 fails it, 99 > 52, and gets the height, 14, which keeps the slant of
    // a long bow near 45 degrees.
    const SInt32 d = w - 1 <= 4 * (h - 1) ? (w - 1) / 8 : h;
    switch (mDirection) {
    case UpLeftHalf:
        mInside = Point{0, d};
        break;
    case UpRightHalf:
        // On the right-hand directions the slant is the last d pixels: width 35 and d 4 put the
        // point at 31.
        mInside = Point{0, w - d};
        break;
    case DownLeftHalf:
        mInside = Point{h - 1, d};
        break;
    case DownRightHalf:
        mInside = Point{h - 1, w - d};
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------- drawing

void CHalfSupportBow::DrawBow(const Rect& r) {
    switch (mDirection) {
    case UpLeftHalf:
        DrawUpLeftHalfSupportBow(r);
        break;
    case UpRightHalf:
        DrawUpRightHalfSupportBow(r);
        break;
    case DownLeftHalf:
        DrawDownLeftHalfSupportBow(r);
        break;
    case DownRightHalf:
        DrawDownRightHalfSupportBow(r);
        break;
    default:
        break;
    }
}

void CHalfSupportBow::DrawUpLeftHalfSupportBow(Rect r) {
    const SInt32 L = r.left, T = r.top, R = r.right, B = r.bottom, p = mDoubleLinePad, i = L + mInside.h;
    Polyline({{B, L}, {T, i}, {T, R}});
    if (mLineType == DoubleLine) {
        // The second stroke runs mDoubleLinePad below the flat part and starts one pixel further
        // right than the pad, inside the first.
        Polyline({{B, L + p + 1}, {T + p, i + p}, {T + p, R}});
    }
}

void CHalfSupportBow::DrawUpRightHalfSupportBow(Rect r) {
    const SInt32 L = r.left, T = r.top, R = r.right, B = r.bottom, p = mDoubleLinePad, i = L + mInside.h;
    Polyline({{T, L}, {T, i}, {B, R}});
    if (mLineType == DoubleLine) {
        Polyline({{T + p, L}, {T + p, i}, {B, R - p}});
    }
}

void CHalfSupportBow::DrawDownLeftHalfSupportBow(Rect r) {
    const SInt32 L = r.left, T = r.top, R = r.right, p = mDoubleLinePad, i = L + mInside.h;
    // A stroke mLineThickness thick that begins at y ends at the frame's bottom: bottom 14 and
    // thickness 1 give y = 13.
    const SInt32 y = r.bottom - mLineThickness;
    Polyline({{T, L}, {y, i}, {y, R}});
    if (mLineType == DoubleLine) {
        Polyline({{T, L + p + 1}, {y - p, i + p}, {y - p, R}});
    }
}

void CHalfSupportBow::DrawDownRightHalfSupportBow(Rect r) {
    const SInt32 L = r.left, T = r.top, R = r.right, p = mDoubleLinePad, i = L + mInside.h;
    const SInt32 y = r.bottom - mLineThickness;
    Polyline({{y, L}, {y, i}, {T, R}});
    if (mLineType == DoubleLine) {
        Polyline({{y - p, L}, {y - p, i}, {T, R - p}});
    }
}

// The inner point's handle is centred on the point at the edge it slides along.
void CHalfSupportBow::DrawResizeHandles() {
    CBow::DrawResizeHandles();
    if (mDirection < UpLeftHalf || mDirection > DownRightHalf) {
        return;
    }
    const SInt32 hs = PointHandleSize(), h2 = hs / 2, i = mInside.h, h = mFrameSize.height;
    StColorPenState saved;
    StColorPenState::Normalize();
    // The handle touches the edge from inside the frame. With a handle size of 6, an inner point
    // at 31 and a height of 14, the bottom one covers rows 8 to 14 and columns 28 to 34.
    DrawPointHandle(OnTopEdge() ? Rect{0, i - h2, hs, i + h2} : Rect{h - hs, i - h2, h, i + h2});
}

// Hit within the size the handle is drawn at, around the point on its edge.
SInt16 CHalfSupportBow::IsClickInResizeHandle(const Point& where, const Rect& frame, Point& grab) const {
    // The inner handle is tested before the frame's zones, so it wins where they overlap. It
    // leaves grab untouched, and ResizeSelf does not use grab for it.
    if (mDirection >= UpLeftHalf && mDirection <= DownRightHalf &&
        IsNear(where, Point{OnTopEdge() ? frame.top : frame.bottom, frame.left + mInside.h},
               PointHandleSize())) {
        return kInsideHandle;
    }
    return CBow::IsClickInResizeHandle(where, frame, grab);
}

// ---------------------------------------------------------------- flips and scaling

void CHalfSupportBow::FlipHorizontal(UInt8) {
    static constexpr UInt8 kMirrored[4] = {UpRightHalf, UpLeftHalf, DownRightHalf, DownLeftHalf};
    if (mDirection >= UpLeftHalf && mDirection <= DownRightHalf) {
        mDirection = kMirrored[mDirection - UpLeftHalf];
        // The point is mirrored with the same width that SetPoints uses, so 4 in a frame 35 wide
        // becomes 31 and a second flip brings back 4.
        mInside.h = mFrameSize.width - mInside.h;
    }
}

void CHalfSupportBow::FlipVertical(UInt8) {
    static constexpr UInt8 kMirrored[4] = {DownLeftHalf, DownRightHalf, UpLeftHalf, UpRightHalf};
    if (mDirection >= UpLeftHalf && mDirection <= DownRightHalf) {
        // The slant keeps its horizontal place, so mInside.h stays as it is and the new direction
        // alone moves the bow to the other edge.
        mDirection = kMirrored[mDirection - UpLeftHalf];
    }
}

void CHalfSupportBow::Enlarge(float factor) {
    CBow::Enlarge(factor);
    // The casts cut off the fraction: an inner offset of 31 enlarged by 1.5 is 46.5 and becomes
    // 46.
    mInside.v = static_cast<SInt32>(static_cast<float>(mInside.v) * factor);
    mInside.h = static_cast<SInt32>(static_cast<float>(mInside.h) * factor);
}

// ---------------------------------------------------------------- drags

void CHalfSupportBow::SizeSelf(const SMouseDownEvent& event) {
    SizeWithPoints(event);
}

void CHalfSupportBow::ResizeSelf(const SMouseDownEvent& event) {
    const Rect f = SuperLocalFrame();
    Point previous = event.wherePort;
    if (const LView* super = GetSuperView()) {
        // SuperLocalFrame and SuperLocalMouse work in the superview's coordinates, so the click is
        // converted from port coordinates before it is compared with them.
        super->PortToLocalPoint(previous);
    }
    Point grab{0, 0};
    if (IsClickInResizeHandle(previous, f, grab) != kInsideHandle) {
        CBow::ResizeSelf(event);
        return;
    }
    ShowNow();
    while (StillDown()) {
        const Point m = SuperLocalMouse();
        if (m == previous) {
            continue;
        }
        previous = m;
        // The frame does not change during this drag, so f stays valid throughout. With f from 100
        // to 135, a mouse at 150 gives 50, which is held to 35; one left of 100 gives 0.
        mInside.h = std::clamp<SInt32>(m.h - f.left, 0, f.right - f.left);
        ShowNow();
    }
}

// ---------------------------------------------------------------- record

void CHalfSupportBow::WriteInfoToHandle(CHandleStream& stream, Point offset) {
    WriteRecordStart(stream, kRecordType);
    // The stream constructor reads the base part and then the point, so a change to this order has
    // to be made there too.
    WriteDerivedInfoToHandle(stream, offset);
    stream << mInside;
    WriteRecordEnd(stream);
}

namespace {
const StSignRegistration sHalfSupportBowKind("CHalfSupportBow", kHalfSupportBowRecord,
                                             {&ReadElementOf<CHalfSupportBow>, nullptr}, []() -> CSymbol* {
                                                 CHalfSupportBow* bow = CHalfSupportBow::MakeHalfSupportBow(
                                                     CHalfSupportBow::DownRightHalf);
                                                 bow->ResizeFrameTo(35, 14, false);
                                                 bow->ResizeImageTo(35, 14, false);
                                                 // The constructor placed the point for the first,
                                                 // smaller frame. Done again for 35 by 14, it lands
                                                 // at row 13, column 31.
                                                 bow->SetPoints();
                                                 return bow;
                                             });
} // namespace
