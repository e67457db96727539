/*
 * Draws, drags, scales and stores a bracket whose straight side gives way to a bulge. The frame,
 * the direction and the two bulge points are the shared state: SetPoints derives the points from
 * the other two, the flip, the scaling and the drags adjust them, and drawing and hit testing read
 * them. The points do not follow the frame by themselves, so code that changes the frame's size or
 * the direction must bring them up to date before the next redraw. The record constructor and
 * WriteInfoToHandle mirror each other, and the registration at the end connects the class to the
 * sign registry.
 */
#include "CExclusionBow.h"

#include "BowDrawing.h"
#include "MouseTracking.h"
#include "QuickDraw.h"
#include "ScoreTypes.h"
#include "SignRegistry.h"
#include "StColorPenState.h"
#include "SymbolRecord.h"
#include "globals.h"

#include <algorithm>
#include <string>

using namespace BowDrawing;

CExclusionBow* CExclusionBow::MakeExclusionBow(UInt8 direction) {
    return new CExclusionBow(NewBowPane(kUserCon), NewBowImage(), direction);
}

CExclusionBow::CExclusionBow(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, UInt8 direction)
    : CBow(paneInfo, viewInfo) {
    // The direction must be set before SetPoints, which asks IsLeft for the side. The depth point
    // goes to the opposite side, at mid-height.
    mDirection = direction;
    SetPoints();
    mArcDepth = Point{mFrameSize.height / 2, IsLeft() ? mFrameSize.width - 1 : 0};
}

CExclusionBow::CExclusionBow(CHandleStream& stream, SInt16 version) : CBow(stream, version) {
    // Every direction but 2 draws the right form: 3 draws the same and flips.
    if (mDirection != LeftBow && mDirection != RightBow) {
        StScoreReadLog::Note("exclusion bow direction " + std::to_string(mDirection) + " read as right");
        mDirection = RightBow;
    }
    // The base constructor has already consumed the stretch part and the bow bytes, so the points
    // come next, in the order WriteInfoToHandle puts them.
    mArcTop = ReadOffset(stream, "exclusion bow point");
    mArcBottom = ReadOffset(stream, "exclusion bow point");
    mArcDepth = ReadOffset(stream, "exclusion bow point");
    SetUserCon(static_cast<SInt32>(kUserCon));
}

CExclusionBow::CExclusionBow(const CExclusionBow& source)
    : CBow(source), mArcTop(source.mArcTop), mArcBottom(source.mArcBottom), mArcDepth(source.mArcDepth) {}

CSymbol* CExclusionBow::Copy(bool) {
    return new CExclusionBow(*this);
}

// The points lie one square above and below the middle: in a frame 80 high with squares of 10 they
// are at 30 and 50. In a frame less than two squares high the top offset is negative and the bulge
// reaches past the frame.
void CExclusionBow::SetPoints() {
    const SInt32 m = mFrameSize.height / 2, side = SideOffset(mFrameSize.width);
    mArcTop = Point{m - gSqSize, side};
    mArcBottom = Point{m + gSqSize, side};
}

// ---------------------------------------------------------------- drawing

void CExclusionBow::DrawSelf() {
    Rect frame;
    CalcLocalFrameRect(frame);
    DoQDInstructions(frame);
    SDimension32 image;
    GetImageSize(image);
    // The integer division asks for an image at least two squares high: with squares of 20, a
    // height of 39 gives 1 and no handles, 40 gives 2. The test for gSqSize keeps the division
    // from zero.
    if (IsResizeable() && gSqSize > 0 && image.height / gSqSize > 1) {
        DrawResizeHandles();
    }
}

void CExclusionBow::DrawBow(const Rect& r) {
    IsLeft() ? DrawLeftExclusionBow(r) : DrawRightExclusionBow(r);
}

// The side stops where the bulge leaves it and starts again where the bulge returns, rather than
// being cleared there afterwards: clearing would wipe what lies under the bulge, and in a picture
// of the whole score what other signs drew beside the bow.
void CExclusionBow::DrawSide(SInt32 h, SInt32 top, SInt32 bottom, const Rect& r) {
    const SInt32 at = r.top + mArcTop.v, ab = r.top + mArcBottom.v;
    // Skips a stretch that would run backwards, as happens when the bulge reaches beyond an end of
    // the side.
    const auto segment = [h](SInt32 from, SInt32 to) {
        if (to >= from) {
            MoveTo(h, from);
            LineTo(h, to);
        }
    };
    // Without a bulge of positive height the side is drawn unbroken.
    if (ab <= at) {
        segment(top, bottom);
        return;
    }
    segment(top, std::min(at, bottom));
    segment(std::max(ab, top), bottom);
}

// Each oval is twice the frame's width, so that just half of it falls inside the frame. The corner
// ovals are c high and give a quarter each, which ends c / 2 from the frame's edge, where the side
// has to start and stop. In a frame 80 high c is 20 and the side runs from 10 to 70; a bulge from
// 30 to 50 leaves strokes 10 to 30 and 50 to 70.
void CExclusionBow::DrawLeftExclusionBow(Rect r) {
    const SInt32 c = Height(r) / 4, w = Width(r);
    Arc(Rect{r.top, r.left, r.top + c, r.right + w}, 0, -90);
    DrawSide(r.left, r.top + c / 2, r.bottom - c / 2, r);
    Arc(Rect{r.bottom - c, r.left, r.bottom, r.right + w}, -90, -90);
    Arc(Rect{r.top + mArcTop.v, r.left - w, r.top + mArcBottom.v, r.right}, 0, 180);
}

void CExclusionBow::DrawRightExclusionBow(Rect r) {
    const SInt32 c = Height(r) / 4, w = Width(r);
    Arc(Rect{r.top, r.left - w, r.top + c, r.right}, 0, 90);
    // The QuickDraw pen hangs to the right of its position, so the side starts one thickness
    // inside the right edge to stay in the frame.
    DrawSide(r.right - mLineThickness, r.top + c / 2, r.bottom - c / 2, r);
    Arc(Rect{r.bottom - c, r.left - w, r.bottom, r.right}, 90, 90);
    Arc(Rect{r.top + mArcTop.v, r.left, r.top + mArcBottom.v, r.left + 2 * w}, 0, -180);
}

void CExclusionBow::DrawResizeHandles() {
    Rect f;
    CalcLocalFrameRect(f);
    const SInt32 W = f.right, H = f.bottom;
    const SInt32 b = gBowResizeHandleWidth;
    const SInt32 r = static_cast<SInt32>(static_cast<float>(gResizeHandleWidth) * gMagFactor);
    const Point ab = mArcBottom;
    StColorPenState saved;
    StColorPenState::Normalize();
    // The handle extends from the bulge's bottom point into the frame, rightwards from a left
    // bracket and leftwards from a right one.
    DrawPointHandle(IsLeft() ? Rect{ab.v, ab.h, ab.v + b, ab.h + b} : Rect{ab.v, ab.h - b, ab.v + b, ab.h});
    const Rect top{0, W / 2 - r / 2, r, W / 2 + r / 2};
    const Rect bottom{H - r, W / 2 - r / 2, H, W / 2 + r / 2};
    PaintRect(&top);
    PaintRect(&bottom);
    // No handle on the bracket's own side: the bulge's handle stands there.
    const Rect side =
        IsLeft() ? Rect{H / 2 - r / 2, W - r, H / 2 + r / 2, W} : Rect{H / 2 - r / 2, 0, H / 2 + r / 2, r};
    PaintRect(&side);
}

SInt16 CExclusionBow::IsClickInResizeHandle(const Point& where, const Rect& frame) const {
    // Tested before the frame's own handles, since the point lies on the bracket's side and the
    // base class could claim the click for an edge.
    if (IsNear(where, Point{frame.top + mArcBottom.v, frame.left + mArcBottom.h}, gBowResizeHandleWidth)) {
        return kBulge;
    }
    Point grab;
    switch (CStretchSymbol::IsClickInResizeHandle(where, frame, grab)) {
    case kTopHandle:
        return kTopEdge;
    case kBottomHandle:
        return kBottomEdge;
    case kLeftHandle:
        return kLeftSide;
    case kRightHandle:
        return kRightSide;
    default:
        return 0;
    }
}

// ---------------------------------------------------------------- flips and scaling

void CExclusionBow::FlipHorizontal(UInt8) {
    // The direction changes first because SideOffset answers for the new side. The vertical
    // offsets stay, so a bulge the user has dragged keeps its height.
    mDirection = IsLeft() ? RightBow : LeftBow;
    mArcTop.h = mArcBottom.h = SideOffset(mFrameSize.width);
}

// Scales the points instead of calling SetPoints, which would put a dragged bulge back to two
// squares. The casts drop the fraction.
void CExclusionBow::Enlarge(float factor) {
    CBow::Enlarge(factor);
    for (Point* p : {&mArcTop, &mArcBottom, &mArcDepth}) {
        p->v = static_cast<SInt32>(static_cast<float>(p->v) * factor);
        p->h = static_cast<SInt32>(static_cast<float>(p->h) * factor);
    }
}

// ---------------------------------------------------------------- drags

void CExclusionBow::SizeSelf(const SMouseDownEvent& event) {
    SizeWithPoints(event);
}

// The edges follow the mouse, the top and bottom only past the bulge, which stays centred; the
// bulge grows and shrinks about its middle, no smaller than a square (or than it was) and within
// the frame. A new frame takes the bulge with it only when it is accepted.
void CExclusionBow::ResizeSelf(const SMouseDownEvent& event) {
    const SInt32 sq = gSqSize;
    const Rect f = SuperLocalFrame();
    Point down = event.wherePort;
    if (const LView* super = GetSuperView()) {
        super->PortToLocalPoint(down);
    }
    SInt16 handle = IsClickInResizeHandle(down, f);
    if (handle == 0) {
        handle = kTopEdge;
    }
    const SInt32 at0 = f.top + mArcTop.v, ab0 = f.top + mArcBottom.v;
    // The smallest height the bulge may shrink to: with squares of 20, a bulge 50 high may go down
    // to 20, while one 12 high may not get smaller than 12. Points in reverse order count as
    // height 0.
    const SInt32 least = std::min(sq, std::max<SInt32>(ab0 - at0, 0));
    SInt32 at = at0, ab = ab0;
    Rect n = f, last = f;
    Point previous = down;
    // Turns the superview positions back into offsets from the candidate frame n, taking the side
    // from its width so that a right bracket follows the right edge.
    const auto store = [this, &n, &at, &ab] {
        const SInt32 side = SideOffset(Width(n));
        mArcTop = Point{at - n.top, side};
        mArcBottom = Point{ab - n.top, side};
    };
    ShowNow();
    while (StillDown()) {
        const Point m = SuperLocalMouse();
        // A drag taken for the top edge becomes one of the bottom edge once the mouse passes below
        // the original frame, and stays so.
        if (handle == kTopEdge && m.v > f.bottom) {
            handle = kBottomEdge;
        }
        if (m == previous) {
            continue;
        }
        previous = m;
        switch (handle) {
        case kBulge: {
            // The bottom point goes with the mouse, the top point as far the other way.
            const SInt32 shortBy = least - (ab0 - at0);
            // The height changes by twice k, so the bound is half the shortfall, rounded so as not
            // to go under the least height. From 49 with a least of 20, -29 / 2 gives -14 and a
            // height of 21; a positive shortfall rounds up.
            const SInt32 fewest = shortBy > 0 ? (shortBy + 1) / 2 : shortBy / 2;
            // The nearer frame edge limits the growth, as both points move equally far.
            const SInt32 most = std::min(at0 - n.top, n.bottom - ab0);
            const SInt32 k = std::max(fewest, std::min(m.v - down.v, most));
            at = at0 - k;
            ab = ab0 + k;
            store();
            ShowNow();
            continue;
        }
        case kTopEdge:
        case kBottomEdge: {
            if (handle == kTopEdge && m.v < at) {
                n.top = m.v;
            } else if (handle == kBottomEdge && m.v > ab) {
                n.bottom = m.v;
            }
            const SInt32 height = ab - at;
            // Centres the bulge again at unchanged height. With the frame at 100 to 180 and the
            // bulge at 130 to 150, pulling the top to 80 puts the bulge at 120 to 140.
            at = n.top + Height(n) / 2 - height / 2;
            ab = at + height;
            break;
        }
        case kLeftSide:
            n.left = m.h;
            break;
        default:
            n.right = m.h;
            break;
        }
        // Without Option just heights of whole squares are accepted, whichever edge is dragged;
        // the width is free. A refused candidate stays in n for the next mouse move, while last
        // keeps the frame applied before.
        const bool whole = IsOptionPressed() || (sq > 0 && Height(n) % sq == 0);
        if (whole && Width(n) > sq / 2 && Height(n) > sq / 2) {
            ApplyDragFrame(n, last);
            // The points must match the new frame before ShowNow draws it.
            store();
            ShowNow();
            last = n;
        }
    }
}

// ---------------------------------------------------------------- record

void CExclusionBow::WriteInfoToHandle(CHandleStream& stream, Point offset) {
    WriteRecordStart(stream, kRecordType);
    WriteDerivedInfoToHandle(stream, offset);
    stream << mArcTop << mArcBottom << mArcDepth;
    WriteRecordEnd(stream);
}

namespace {
const StSignRegistration sExclusionBowKind("CExclusionBow", kExclusionBowRecord,
                                           {&ReadElementOf<CExclusionBow>, nullptr}, []() -> CSymbol* {
                                               CExclusionBow* bow =
                                                   CExclusionBow::MakeExclusionBow(CBow::RightBow);
                                               bow->ResizeFrameTo(21, 42, false);
                                               bow->ResizeImageTo(21, 42, false);
                                               // The constructor derived the points for a frame of
                                               // one square, so they are derived again after the
                                               // resizing.
                                               bow->SetPoints();
                                               return bow;
                                           });
} // namespace
