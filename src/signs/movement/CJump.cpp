/*
 * Draws a jump as an oval of two arcs with straight strokes for the feet, and handles its foot
 * flags, mask, resize drag and record. The top and bottom shares divide the frame's height:
 * landing strokes take the top part, the oval the middle and take-off strokes the bottom.
 * DoQDInstructions hands one rectangle, inset when there is a mask, to three drawing steps that
 * each derive the same measures from it. ResizeSelf asks IsClickInResizeHandle what was grabbed,
 * then changes either the frame or a share, with BoundSizes bringing the shares back to a total of
 * 100.
 */
#include "CJump.h"

#include "MouseTracking.h"
#include "MovementSigns.h"
#include "QuickDraw.h"
#include "ScoreTypes.h"
#include "SignRegistry.h"
#include "StColorPenState.h"
#include "SymbolRecord.h"
#include "USignDraw.h"
#include "globals.h"

#include <algorithm>
#include <cstdio>

using namespace USignDraw;

namespace {

void Line(SInt32 h1, SInt32 v1, SInt32 h2, SInt32 v2) {
    MoveTo(h1, v1);
    LineTo(h2, v2);
}

// What the three drawing steps share, for the drawing rectangle r.
struct SJumpMeasures {
    SJumpMeasures(const Rect& r, SInt32 topH, SInt32 botH)
        : T(r.top), L(r.left), B(r.bottom), R(r.right), topH(topH), botH(botH),
          cx(r.left + (r.right - r.left) / 2) {
        // The side strokes stand a third of the half width from the centre, close to the sine of
        // 20 degrees (0.34), which is where the arcs of DrawJump end. A half width of 24 gives 8;
        // below 3 the division gives 0, and 2 keeps the strokes off the centre line.
        e = (cx - L) / 3;
        if (e == 0) {
            e = 2;
        }
        // x is half the oval's height and 0.93969 the cosine of 20 degrees, so d is about 6
        // percent of x, cut to whole pixels: 50 gives 3, and 16 gives 0.
        const SInt32 x = (B - T - topH - botH) / 2;
        // How far each end of an arc lies inside the oval's top or bottom, so that the side
        // strokes reach the arcs.
        d = static_cast<SInt32>(x + (-0.93969 * x));
    }
    SInt32 T, L, B, R;
    SInt32 topH, botH;
    SInt32 cx;
    SInt32 e = 2;
    SInt32 d = 0;
};

// A take-off stroke runs up from row s to the oval at row end, a landing stroke down: never past
// its start, so that a mask's inset can shorten a stroke but not turn it round.
void StrokeUp(SInt32 h, SInt32 s, SInt32 end) {
    Line(h, s, h, std::min(s, end));
}
void StrokeDown(SInt32 h, SInt32 s, SInt32 end) {
    Line(h, s, h, std::max(s, end));
}

// For each pair of flags of which exactly one is set, that one is replaced by the other.
UInt8 SwapLoneFlags(UInt8 feet, UInt8 a, UInt8 b) {
    const bool hasA = (feet & a) != 0, hasB = (feet & b) != 0;
    if (hasA != hasB) {
        // Toggling both bits clears the one that was set and sets the other.
        feet ^= static_cast<UInt8>(a | b);
    }
    return feet;
}

} // namespace

// ---------------------------------------------------------------- making and copying

CJump* CJump::MakeJump() {
    SPaneInfo pane;
    SViewInfo view;
    NewSignInfo(2 * gSqSize, 2 * gSqSize, kUserCon, pane, view);
    auto* sign = new CJump(pane, view);
    sign->SetLineThickness(static_cast<SInt32>(gMagFactor));
    return sign;
}

CJump::CJump(const SPaneInfo& paneInfo, const SViewInfo& viewInfo) : CStretchSymbol(paneInfo, viewInfo) {}

CJump::CJump(CHandleStream& stream, SInt16) : CStretchSymbol(stream) {
    SetUserCon(static_cast<SInt32>(kUserCon));
    static constexpr const char* kFields[] = {"white margin", "top share", "middle share", "bottom share",
                                              "feet"};
    stream.NameFields(kFields);
    stream >> mMask >> mTopSize >> mMiddleSize >> mBottomSize >> mFeet;
    // Top is limited first because bottom may only take what top leaves: 60 and 50 become 60 and
    // 40. The middle share is limited by itself here; BoundSizes is what derives it from the other
    // two.
    mTopSize = static_cast<SInt16>(ClampRead(mTopSize, 0, 100, "jump top share"));
    mBottomSize = static_cast<SInt16>(ClampRead(mBottomSize, 0, 100 - mTopSize, "jump bottom share"));
    mMiddleSize = static_cast<SInt16>(ClampRead(mMiddleSize, 0, 100, "jump middle share"));
}

// The fields are listed by hand, so a new one must be added here or Copy will lose it.
CJump::CJump(const CJump& source)
    : CStretchSymbol(source), mTopSize(source.mTopSize), mMiddleSize(source.mMiddleSize),
      mBottomSize(source.mBottomSize), mFeet(source.mFeet), mMask(source.mMask) {}

CSymbol* CJump::Copy(bool) {
    return new CJump(*this);
}

// The top share has first claim, the bottom gets at most the remainder and the middle is what is
// left: 70 and 50 become 70 and 30 with a middle of 0.
void CJump::BoundSizes() {
    mTopSize = std::clamp<SInt16>(mTopSize, 0, 100);
    mBottomSize = std::clamp<SInt16>(mBottomSize, 0, static_cast<SInt16>(100 - mTopSize));
    mMiddleSize = static_cast<SInt16>(100 - mTopSize - mBottomSize);
}

// ---------------------------------------------------------------- feet, flips, mask

void CJump::ToggleFeet(UInt8 feet) {
    struct SExclusion {
        UInt8 flag;
        UInt8 excludes;
    };
    // The order decides when feet names flags that exclude each other. Starting with no flag set,
    // generic plus left take-off ends as left alone, since left comes later and clears generic;
    // generic plus left landing ends as generic alone. Left and right do not exclude each other.
    static constexpr SExclusion kOrder[] = {
        {GenericTakeoff, LeftTakeoff | RightTakeoff},
        {LeftTakeoff, GenericTakeoff},
        {RightTakeoff, GenericTakeoff},
        {LeftLanding, GenericLanding},
        {RightLanding, GenericLanding},
        {GenericLanding, LeftLanding | RightLanding},
    };
    for (const SExclusion& x : kOrder) {
        if ((feet & x.flag) == 0) {
            continue;
        }
        if ((mFeet & x.flag) != 0) {
            mFeet = static_cast<UInt8>(mFeet & ~x.flag);
        } else {
            mFeet = static_cast<UInt8>((mFeet | x.flag) & ~x.excludes);
        }
    }
    Refresh();
}

void CJump::FlipHorizontal(UInt8) {
    mFeet = SwapLoneFlags(mFeet, LeftTakeoff, RightTakeoff);
    mFeet = SwapLoneFlags(mFeet, LeftLanding, RightLanding);
}

// Each foot changes between take-off and landing on its own side: left take-off with right landing
// becomes right take-off with left landing. The generic flags and the shares stay as they are.
void CJump::FlipVertical(UInt8) {
    mFeet = SwapLoneFlags(mFeet, RightTakeoff, RightLanding);
    mFeet = SwapLoneFlags(mFeet, LeftTakeoff, LeftLanding);
}

void CJump::IncreaseMask() {
    if (mMask < 0xFF) {
        ++mMask;
    }
    Refresh();
}

void CJump::DecreaseMask() {
    if (mMask > 0) {
        --mMask;
        Refresh();
    }
}

// ---------------------------------------------------------------- drawing

void CJump::DrawSelf() {
    Rect frame;
    CalcLocalFrameRect(frame);
    DoQDInstructions(frame);
    if (IsResizeable()) {
        DrawResizeHandles();
    }
}

void CJump::DoQDInstructions(Rect& r) {
    StColorPenState saved;
    SetSignPen(mLineThickness, mColor);
    Rect d = r;
    // A mask larger than half the frame leaves only the white ground.
    if (mMask != 0 && !LeaveMargin(d, mMask)) {
        return;
    }
    DrawJump(d);
    DrawTakeoff(d);
    DrawLanding(d);
}

void CJump::DrawJump(Rect r) {
    const SInt32 h = r.bottom - r.top;
    const Rect oval{r.top + TopHeight(h), r.left, r.bottom - BottomHeight(h), r.right};
    // QuickDraw counts arc angles clockwise from twelve o'clock. This arc covers the right side
    // from 20 to 160 degrees and the next one the left side from -20 to -161, leaving gaps of
    // about 40 degrees at the top and bottom.
    FrameArc(&oval, 20, 140);
    FrameArc(&oval, -20, -141);
}

void CJump::DrawTakeoff(Rect r) {
    const SInt32 h = r.bottom - r.top;
    const SJumpMeasures m(r, TopHeight(h), BottomHeight(h));
    // With a mask the strokes start 3 pixels inside the already inset rectangle, whatever the
    // mask's width.
    const SInt32 s = mMask != 0 ? m.B - 3 : m.B;
    const SInt32 oval = m.B - m.botH;
    if ((mFeet & GenericTakeoff) != 0) {
        StrokeUp(m.cx, s, oval);
    }
    if ((mFeet & LeftTakeoff) != 0) {
        // A side stroke runs d pixels into the oval to meet an arc's end, while the generic stroke
        // stops at the oval's edge, in the gap between the arcs.
        StrokeUp(m.cx - m.e, s, oval - m.d);
    }
    if ((mFeet & RightTakeoff) != 0) {
        StrokeUp(m.cx + m.e, s, oval - m.d);
    }
}

void CJump::DrawLanding(Rect r) {
    const SInt32 h = r.bottom - r.top;
    const SJumpMeasures m(r, TopHeight(h), BottomHeight(h));
    // Mirrors DrawTakeoff: rows grow downward, so the inset and d are added instead of subtracted.
    const SInt32 s = mMask != 0 ? m.T + 3 : m.T;
    const SInt32 oval = m.T + m.topH;
    if ((mFeet & GenericLanding) != 0) {
        StrokeDown(m.cx, s, oval);
    }
    if ((mFeet & LeftLanding) != 0) {
        StrokeDown(m.cx - m.e, s, oval + m.d);
    }
    if ((mFeet & RightLanding) != 0) {
        StrokeDown(m.cx + m.e, s, oval + m.d);
    }
}

void CJump::DrawResizeHandles() {
    CStretchSymbol::DrawResizeHandles();
    Rect f;
    CalcLocalFrameRect(f);
    const SInt32 h = f.bottom - f.top;
    StColorPenState saved;
    StColorPenState::Normalize();
    Pattern gray;
    GetQDGlobalsGray(&gray);
    PenPat(&gray);
    // IsClickInResizeHandle looks for the boundaries at these same heights; change both together,
    // or the lines will not show where to grab.
    Line(f.left, f.top + TopHeight(h), f.right, f.top + TopHeight(h));
    Line(f.left, f.bottom - BottomHeight(h), f.right, f.bottom - BottomHeight(h));
}

// ---------------------------------------------------------------- the resize drag

SInt16 CJump::IsClickInResizeHandle(const Point& p, const Rect& r) const {
    const SInt32 h = r.bottom - r.top;
    const SInt32 cy = r.top + h / 2;
    const SInt32 cx = r.left + (r.right - r.left) / 2;
    const SInt32 upper = r.top + TopHeight(h);
    const SInt32 lower = r.bottom - BottomHeight(h);
    struct SZone {
        SInt16 zone;
        Rect box;
    };
    // The first box holding the point wins, so the order sets the priority: the six rows around
    // mid-height, then the top and bottom edges, then the share boundaries. Where the two
    // boundaries meet, the upper one is taken.
    const SZone zones[] = {
        {kRightZone, Rect{cy - 3, cx, cy + 3, r.right}},
        {kLeftZone, Rect{cy - 3, r.left, cy + 3, cx}},
        {kTopZone, Rect{r.top, r.left, r.top + 3, r.right}},
        {kBottomZone, Rect{r.bottom - 3, r.left, r.bottom, r.right}},
        {kUpperBoundaryZone, Rect{upper - 3, r.left, upper + 3, r.right}},
        {kLowerBoundaryZone, Rect{lower - 3, r.left, lower + 3, r.right}},
    };
    for (const SZone& z : zones) {
        if (p.v >= z.box.top && p.v < z.box.bottom && p.h >= z.box.left && p.h < z.box.right) {
            return z.zone;
        }
    }
    return kNoZone;
}

void CJump::ResizeSelf(const SMouseDownEvent& event) {
    bool option = (event.macEvent.modifiers & optionKey) != 0;
    const Rect a = SuperLocalFrame();
    Rect o = a;
    Point last = event.wherePort;
    // The frame and the later mouse points are in the superview's coordinates, so the click must
    // be too before they are compared.
    if (const LView* super = GetSuperView()) {
        super->PortToLocalPoint(last);
    }
    SInt16 zone = IsClickInResizeHandle(last, a);
    if (zone == kNoZone) {
        zone = kTopZone;
    }
    ShowNow();
    const SInt32 sq = gSqSize;
    while (StillDown()) {
        const Point m = SuperLocalMouse();
        option = IsOptionPressed();
        // Dragging an edge past the opposite one of the starting frame drags that edge.
        if (zone == kBottomZone && m.v < a.top) {
            zone = kTopZone;
        } else if (zone == kTopZone && m.v > a.bottom) {
            zone = kBottomZone;
        } else if (zone == kRightZone && m.h < a.left) {
            zone = kLeftZone;
        } else if (zone == kLeftZone && m.h > a.right) {
            zone = kRightZone;
        }
        if (m == last) {
            continue;
        }
        // Only the dragged side moves away from the last applied frame, so after a change of zone
        // the opposite side stays where the last accepted step left it.
        Rect n = o;
        const SInt32 height = o.bottom - o.top;
        switch (zone) {
        case kLeftZone:
            n.left = m.h;
            break;
        case kRightZone:
            n.right = m.h;
            break;
        case kTopZone:
            n.top = m.v;
            break;
        case kBottomZone:
            n.bottom = m.v;
            break;
        case kUpperBoundaryZone:
        case kLowerBoundaryZone:
            if (height > 0) {
                // A boundary dragged beyond the frame or past the other boundary stops there.
                BoundSizes();
                if (zone == kUpperBoundaryZone) {
                    // In a frame 200 high, a pointer 150 below the top asks for 75 percent, and a
                    // bottom share of 30 limits that to 70. The BoundSizes call before this keeps
                    // the upper limit from falling below 0, which std::clamp requires; the one
                    // after it renews the middle share.
                    mTopSize = static_cast<SInt16>(
                        std::clamp<SInt32>((m.v - o.top) * 100 / height, 0, 100 - mBottomSize));
                } else {
                    mBottomSize = static_cast<SInt16>(
                        std::clamp<SInt32>((o.bottom - m.v) * 100 / height, 0, 100 - mTopSize));
                }
                BoundSizes();
                // The frame is unchanged in these zones, so n equals o and nothing is applied
                // after the switch; the new share has to be shown here.
                ShowNow();
            }
            break;
        default:
            std::fputs("CJump::ResizeSelf() bad resize zone!\n", stderr);
            break;
        }
        const SInt32 w = n.right - n.left, h = n.bottom - n.top;
        // With squares of 24 both sides must exceed 12 and, without the option key, be multiples
        // of 24, the side not being dragged included. A frame turned inside out has a negative
        // size and is turned down here.
        const bool bigEnough = w > sq / 2 && h > sq / 2;
        const bool onGrid = option || (sq > 0 && w % sq == 0 && h % sq == 0);
        if (n != o && bigEnough && onGrid) {
            ApplyDragFrame(n, o);
            o = n;
        }
        last = m;
    }
}

// ---------------------------------------------------------------- record

void CJump::WriteInfoToHandle(CHandleStream& stream, Point offset) {
    WriteRecordStart(stream, kJumpRecord);
    CStretchSymbol::WriteInfoToHandle(stream, offset);
    // The constructor reads the fields in this order, after the CStretchSymbol part; a change here
    // needs the same change there.
    stream << mMask << mTopSize << mMiddleSize << mBottomSize << mFeet;
    WriteRecordEnd(stream);
}

namespace {

// A jump two squares wide and four high with a left take-off, a right landing and a mask.
CSymbol* SampleJump() {
    CJump* sign = CJump::MakeJump();
    sign->ResizeFrameTo(2 * gSqSize, 4 * gSqSize, false);
    sign->ResizeImageTo(2 * gSqSize, 4 * gSqSize, false);
    // ToggleFeet inverts flags instead of setting them, so this relies on a new jump having
    // neither of the two.
    sign->ToggleFeet(CJump::LeftTakeoff | CJump::RightLanding);
    sign->SetTopSize(25);
    sign->SetMiddleSize(45);
    sign->SetBottomSize(30);
    sign->SetMask(1);
    return sign;
}

const StSignRegistration sJumpKind("CJump", kJumpRecord, {&ReadElementOf<CJump>, nullptr}, &SampleJump);

} // namespace
