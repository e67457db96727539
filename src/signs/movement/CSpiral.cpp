#include "CSpiral.h"

#include "Events.h"
#include "MovementSigns.h"
#include "QuickDraw.h"
#include "ScoreTypes.h"
#include "SignRegistry.h"
#include "StColorPenState.h"
#include "SymbolRecord.h"
#include "UQDraw.h"
#include "UTracedImage.h"
#include "globals.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;
// The curve is sampled every thousandth of a radian: fine enough that neighbouring samples of a
// page-sized spiral stay within a pixel of each other in the offscreen image.
constexpr double kStep = 0.001;
// The room kept between the curve and the offscreen image's edges, in offscreen pixels.
constexpr SInt32 kImageMargin = 8;
// How far from the drawn line a click still hits it, in screen pixels.
constexpr SInt32 kClickSlop = 3;

SInt32 Width(const Rect& r) {
    return r.right - r.left;
}
SInt32 Height(const Rect& r) {
    return r.bottom - r.top;
}

double Radians(double degrees) {
    return degrees * kPi / 180.0;
}

// The compass steps of the arrowheads: the first column takes everything up to 22 degrees.
constexpr SInt16 kStepBounds[16] = {22,  45,  67,  90,  112, 135, 157, 180,
                                    202, 225, 247, 270, 292, 315, 337, 360};
constexpr UInt8 kFallingSteps[16] = {11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 15, 14, 13, 12};
constexpr UInt8 kRisingSteps[16] = {5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 0, 1, 2, 3, 4};

UInt8 LookUpStep(SInt32 n, const UInt8 (&steps)[16]) {
    for (int i = 0; i < 16; ++i) {
        if (n <= kStepBounds[i]) {
            return steps[i];
        }
    }
    return 0;
}

// The arrowheads by sector of 45 degrees (the last one is everything above 315).
using Arrow = CSpiral::EArrowHead;
constexpr Arrow kHeadClockwise[8] = {Arrow::LeftArrow,     Arrow::LeftTopArrow,   Arrow::TopArrow,
                                     Arrow::RightTopArrow, Arrow::RightArrow,     Arrow::RightBottomArrow,
                                     Arrow::BottomArrow,   Arrow::LeftBottomArrow};
constexpr Arrow kHeadCounterClockwise[8] = {
    Arrow::RightArrow, Arrow::RightBottomArrow, Arrow::BottomArrow, Arrow::LeftBottomArrow,
    Arrow::LeftArrow,  Arrow::LeftTopArrow,     Arrow::TopArrow,    Arrow::RightTopArrow};
constexpr Arrow kTailClockwise[8] = {Arrow::LeftBottomArrow,  Arrow::LeftArrow,     Arrow::LeftTopArrow,
                                     Arrow::TopArrow,         Arrow::RightTopArrow, Arrow::RightArrow,
                                     Arrow::RightBottomArrow, Arrow::BottomArrow};
constexpr Arrow kTailCounterClockwise[8] = {
    Arrow::RightTopArrow,   Arrow::RightArrow, Arrow::RightBottomArrow, Arrow::BottomArrow,
    Arrow::LeftBottomArrow, Arrow::LeftArrow,  Arrow::LeftTopArrow,     Arrow::TopArrow};

int Sector(SInt32 e) {
    for (int i = 0; i < 7; ++i) {
        if (e <= 45 * (i + 1)) {
            return i;
        }
    }
    return 7;
}

// The two stroke ends of each arrowhead, in units of the arrow delta from the tip (h, v).
struct SArrowShape {
    SInt32 h1, v1, h2, v2;
};
constexpr SArrowShape kArrowShapes[8] = {
    {-1, -1, -1, 1}, // top: points right
    {0, -1, -1, 0},  // right top: down and right
    {-1, -1, 1, -1}, // right: down
    {1, 0, 0, -1},   // right bottom: down and left
    {1, -1, 1, 1},   // bottom: left
    {0, 1, 1, 0},    // left bottom: up and left
    {-1, 1, 1, 1},   // left: up
    {-1, 0, 0, 1},   // left top: up and right
};

CSpiral::SArrowStrokes ArrowAt(Point tip, Arrow kind, SInt32 delta) {
    const SArrowShape& s = kArrowShapes[kind];
    return {tip, Point{tip.v + s.v1 * delta, tip.h + s.h1 * delta},
            Point{tip.v + s.v2 * delta, tip.h + s.h2 * delta}};
}

// The screen pixels (from the frame's edge) that show ink of image pixel x, along one axis.
struct SInkSpan {
    SInt32 lo, hi;
};

class InkMap {
public:
    explicit InkMap(const CSpiral::STrace& trace) : mTrace(trace) {
        const SInt32 fw = std::max<SInt32>(1, Width(trace.frame));
        const SInt32 fh = std::max<SInt32>(1, Height(trace.frame));
        mScaleH = double(Width(trace.image)) / double(fw);
        mScaleV = double(Height(trace.image)) / double(fh);
        // The copy back looks at every pixel of a block (UTracedImage): ink shows that far left
        // and up of where a plain copy would put it.
        mSpreadH = UTracedImage::BlockSamples(Width(trace.image), fw, trace.pen).last;
        mSpreadV = UTracedImage::BlockSamples(Height(trace.image), fh, trace.pen).last;
    }

    // The pen hangs below and to the right of each point.
    SInkSpan H(SInt32 h) const { return Span(h - mTrace.image.left, mScaleH, mSpreadH); }
    SInkSpan V(SInt32 v) const { return Span(v - mTrace.image.top, mScaleV, mSpreadV); }
    // Where an image point lands on the screen, from the frame's edge.
    Point ScreenPoint(Point p) const {
        return Point{static_cast<SInt32>((p.v - mTrace.image.top) / mScaleV),
                     static_cast<SInt32>((p.h - mTrace.image.left) / mScaleH)};
    }

    // Every drawn point: the curve's samples and the pixels of the arrowheads' strokes.
    template <class Visit> void ForEachInk(Visit visit) const {
        for (const Point& p : mTrace.curve) {
            visit(H(p.h), V(p.v));
        }
        for (const auto* arrow : {&mTrace.head, &mTrace.tail}) {
            if (!arrow->has_value()) {
                continue;
            }
            for (const Point& end : {(*arrow)->first, (*arrow)->second}) {
                const Point tip = (*arrow)->tip;
                const SInt32 n = std::max(std::abs(end.h - tip.h), std::abs(end.v - tip.v));
                for (SInt32 i = 0; i <= n; ++i) {
                    const SInt32 h = n == 0 ? tip.h : tip.h + (end.h - tip.h) * i / n;
                    const SInt32 v = n == 0 ? tip.v : tip.v + (end.v - tip.v) * i / n;
                    visit(H(h), V(v));
                }
            }
        }
    }

private:
    SInkSpan Span(SInt32 x, double scale, SInt32 spread) const {
        const SInt32 pen = std::max<SInt32>(1, mTrace.pen);
        return {static_cast<SInt32>(std::floor((x - spread) / scale)),
                static_cast<SInt32>(std::floor((x + pen - 1) / scale))};
    }

    const CSpiral::STrace& mTrace;
    double mScaleH = 1, mScaleV = 1;
    SInt32 mSpreadH = 0, mSpreadV = 0;
};

} // namespace

// ---------------------------------------------------------------- making and copying

CSpiral* CSpiral::MakeSpiral(SInt16 degrees, SInt16 startAngle, SInt16 direction, SInt16 lineSpace,
                             bool headArrow, bool tailArrow, SInt16 rotation) {
    SPaneInfo pane;
    SViewInfo view;
    NewSignInfo(2 * gSqSize, 2 * gSqSize, kUserCon, pane, view);
    auto* sign = new CSpiral(pane, view);
    sign->SetStartAngle(startAngle);
    sign->SetDirection(direction);
    sign->SetDegrees(degrees);
    sign->SetLineSpace(lineSpace);
    sign->SetHeadArrow(headArrow);
    sign->SetTailArrow(tailArrow);
    sign->SetSelectable(1);
    sign->SetLineThickness(static_cast<SInt32>(gMagFactor * 2.0f));
    sign->SetRotation(rotation);
    return sign;
}

SInt16 CSpiral::ConvertSideToAngle(SInt16 side) {
    switch (side) {
    case 1:
        return 135;
    case 2:
        return 90;
    case 3:
        return 45;
    case 5:
        return 315;
    case 6:
        return 270;
    case 7:
        return 225;
    case 8:
        return 180;
    default:
        return 0;
    }
}

CSpiral::CSpiral(const SPaneInfo& paneInfo, const SViewInfo& viewInfo) : CStretchSymbol(paneInfo, viewInfo) {
    Initialize();
}

CSpiral::CSpiral(CHandleStream& stream, SInt16 version) : CStretchSymbol(stream) {
    static constexpr const char* kFields[] = {"white margin", "sweep",      "start",
                                              "direction",    "line space", "white margin",
                                              "head arrow",   "tail arrow", "rotation"};
    SetUserCon(static_cast<SInt32>(kUserCon));
    stream.NameFields(kFields);
    stream >> mMask;
    stream >> mDegrees;
    if (version <= kLastEighthsVersion) {
        mDegrees = static_cast<SInt16>(45 * ClampRead(mDegrees, 0, kMostDegrees / 45, "spiral sweep"));
    } else {
        mDegrees = static_cast<SInt16>(ClampRead(mDegrees, 0, kMostDegrees, "spiral sweep"));
    }
    SInt16 start = 0;
    stream >> start;
    mStartAngle =
        version > kLastSideCodeVersion
            ? static_cast<SInt16>(ClampRead(start, -kMostStartAngle, kMostStartAngle, "spiral start angle"))
            : ConvertSideToAngle(start);
    stream >> mDirection >> mLineSpace;
    mDirection = static_cast<SInt16>(ClampRead(mDirection, Clockwise, CounterClockwise, "spiral direction"));
    mLineSpace = static_cast<SInt16>(ClampRead(mLineSpace, 0, 100, "spiral line space"));
    if (version <= kLastSideCodeVersion && mLineSpace == 0) {
        mStartAngle = static_cast<SInt16>(mStartAngle + 21);
    }
    // The mask is stored twice; the second one counts.
    stream >> mMask >> mHeadArrow >> mTailArrow >> mRotation;
    mRotation = static_cast<SInt16>(ClampRead(mRotation, Untilted, TiltedRight, "spiral rotation"));
    mSelectable = 1;
    mBackColor = RGBWhite;
    mDrawingForCursor = 0;
}

void CSpiral::Initialize() {
    mDegrees = 360;
    mStartAngle = 180;
    mDirection = Clockwise;
    mLineSpace = 0;
    mMask = 0;
    mHeadArrow = false;
    mTailArrow = false;
    mSelectable = 1;
    mRotation = Untilted;
    mBackColor = RGBWhite;
    mDrawingForCursor = 0;
}

CSpiral::CSpiral(const CSpiral& source)
    : CStretchSymbol(source), mDegrees(source.mDegrees), mStartAngle(source.mStartAngle),
      mDirection(source.mDirection), mLineSpace(source.mLineSpace), mMask(source.mMask),
      mHeadArrow(source.mHeadArrow), mTailArrow(source.mTailArrow), mSelectable(source.mSelectable),
      mRotation(source.mRotation), mBackColor(source.mBackColor),
      mDrawingForCursor(source.mDrawingForCursor) {}

CSymbol* CSpiral::Copy(bool) {
    return new CSpiral(*this);
}

// ---------------------------------------------------------------- flips and sizing

namespace {

// A mirrored spiral runs the other way round.
SInt16 Reversed(SInt16 direction) {
    if (direction == CSpiral::Clockwise) {
        return CSpiral::CounterClockwise;
    }
    return direction == CSpiral::CounterClockwise ? SInt16(CSpiral::Clockwise) : direction;
}

} // namespace

void CSpiral::FlipHorizontal(UInt8) {
    mStartAngle = static_cast<SInt16>(360 - mStartAngle);
    mDirection = Reversed(mDirection);
}

void CSpiral::FlipVertical(UInt8) {
    mStartAngle = static_cast<SInt16>(mStartAngle <= 180 ? 180 - mStartAngle : 540 - mStartAngle);
    mDirection = Reversed(mDirection);
}

void CSpiral::GetFlipFrameSize(SDimension16& outSize) const {
    if (IsOval()) {
        GetFrameSize(outSize);
        return;
    }
    outSize.width = static_cast<SInt16>(CalcWidth() / 2.0f);
    outSize.height = static_cast<SInt16>(CalcHeight() / 2.0f);
}

void CSpiral::SizeDragStep(Rect n, Rect& o, bool rightMoves, bool bottomMoves, const SMouseDownEvent& event) {
    if ((event.macEvent.modifiers & shiftKey) == 0 || IsGoodSizeForOptionSizing(n, o)) {
        CStretchSymbol::SizeDragStep(n, o, rightMoves, bottomMoves, event);
        return;
    }
    // Shift keeps the frame square: the shorter side decides, the corner the drag holds stays.
    const SInt32 side = std::min(Height(n), Width(n));
    if (side <= gSqSize / 2) {
        return;
    }
    SetMovingSides(n, side, side, rightMoves, bottomMoves);
    if (n != o) {
        ApplyDragFrame(n, o);
        o = n;
    }
}

// ---------------------------------------------------------------- geometry

SInt16 CSpiral::CalcArrowDelta() const {
    return ArrowDelta(mLineThickness);
}

SInt16 CSpiral::ArrowDelta(SInt32 t) const {
    return static_cast<SInt16>(IsOval() || mDrawingForCursor != 0 ? t + 1 : 6 * t + 2);
}

namespace {

// Lengths in the pixels of an image k times as fine as the frame a spiral is drawn into.
// Thickness, arrowheads and margin are measured at magnification 1, where the image is four times
// as fine as the frame; at other magnifications they keep their size on the screen.
struct SImageUnits {
    float k = 4.0f;    // image pixels per frame pixel
    SInt32 delta = 0;  // an arrowhead's strokes
    SInt32 margin = 0; // kept between the curve and the image's edges
    SInt32 pen = 1;    // the pen's side
};

SImageUnits Units(float k, SInt32 delta, SInt32 thickness) {
    SImageUnits units;
    units.k = k;
    const double unit = units.k / 4.0;
    units.delta = static_cast<SInt32>(std::lround(delta * unit));
    units.margin = static_cast<SInt32>(std::lround(kImageMargin * unit));
    units.pen = std::max<SInt32>(1, static_cast<SInt32>(std::lround(2 * thickness * unit)));
    return units;
}

// The half axes of the first turn in a frame of width x height: the plain halves, or in image
// pixels, less the room of the arrowheads and the image's margin.
void HalfAxes(SInt32 width, SInt32 height, bool plain, const SImageUnits& units, bool arrows, float& w,
              float& h) {
    if (plain) {
        w = static_cast<float>(width / 2);
        h = static_cast<float>(height / 2);
        return;
    }
    SInt32 b = static_cast<SInt32>(units.k * static_cast<float>(height));
    SInt32 r = static_cast<SInt32>(units.k * static_cast<float>(width));
    if (arrows) {
        b -= 2 * units.delta;
        r -= 2 * units.delta;
    }
    h = static_cast<float>(b / 2 - units.margin);
    w = static_cast<float>(r / 2 - units.margin);
}

} // namespace

float CSpiral::CalcWidth() const {
    float w = 0, h = 0;
    HalfAxes(
        mFrameSize.width, mFrameSize.height, IsOval() || mDrawingForCursor != 0,
        Units(UTracedImage::Scale(mFrameSize.width, mFrameSize.height), CalcArrowDelta(), mLineThickness),
        mHeadArrow || mTailArrow, w, h);
    return w;
}

float CSpiral::CalcHeight() const {
    float w = 0, h = 0;
    HalfAxes(
        mFrameSize.width, mFrameSize.height, IsOval() || mDrawingForCursor != 0,
        Units(UTracedImage::Scale(mFrameSize.width, mFrameSize.height), CalcArrowDelta(), mLineThickness),
        mHeadArrow || mTailArrow, w, h);
    return h;
}

CSpiral::EArrowHead CSpiral::ChooseHeadArrow() const {
    SInt32 e = mStartAngle + 90 + 22 + (mDirection == Clockwise ? mDegrees : -mDegrees);
    e %= 360;
    while (e < 0) {
        e += 360;
    }
    return (mDirection == Clockwise ? kHeadClockwise : kHeadCounterClockwise)[Sector(e)];
}

CSpiral::EArrowHead CSpiral::ChooseTailArrow() const {
    SInt32 e = mStartAngle;
    if (e < 0) {
        e += 360;
    }
    return (mDirection == Clockwise ? kTailClockwise : kTailCounterClockwise)[Sector(e)];
}

CSpiral::STraceInputs CSpiral::TraceInputs(const UTracedImage::SLayout& layout, SInt32 thickness) const {
    STraceInputs in;
    in.kind = &typeid(*this);
    in.r = layout.traced;
    in.magnification = layout.magnification;
    in.thickness = thickness;
    in.degrees = mDegrees;
    in.startAngle = mStartAngle;
    in.direction = mDirection;
    in.lineSpace = mLineSpace;
    in.rotation = mRotation;
    in.headArrow = mHeadArrow;
    in.tailArrow = mTailArrow;
    in.drawingForCursor = mDrawingForCursor;
    return in;
}

CSpiral::STraceInputs CSpiral::ScreenTraceInputs(const Rect& r) const {
    return TraceInputs(UTracedImage::ScreenLayout(r), mLineThickness);
}

CSpiral::STrace CSpiral::Trace(const Rect& r) const {
    return Trace(ScreenTraceInputs(r));
}

CSpiral::STrace CSpiral::TraceAnew(const Rect& r) const {
    return TraceAnew(ScreenTraceInputs(r));
}

CSpiral::STrace CSpiral::Trace(const STraceInputs& in) const {
    for (const auto& kept : mKeptTraces) {
        if (kept && kept->first == in) {
            return *kept->second;
        }
    }
    auto& slot = mKeptTraces[mNextKept];
    mNextKept = UInt8((mNextKept + 1) % std::size(mKeptTraces));
    slot.emplace(in, SharedTrace(in));
    return *slot->second;
}

std::shared_ptr<const CSpiral::STrace> CSpiral::SharedTrace(const STraceInputs& in) const {
    // Enough for the forms of spiral a score mixes; each trace is a few tens of kilobytes.
    static std::optional<SKeptTrace> shared[16];
    static std::size_t next = 0;
    for (const auto& kept : shared) {
        if (kept && kept->first == in) {
            return kept->second;
        }
    }
    auto trace = std::make_shared<const STrace>(TraceAnew(in));
    shared[next].emplace(in, trace);
    next = (next + 1) % std::size(shared);
    return trace;
}

CSpiral::STrace CSpiral::TraceAnew(const STraceInputs& in) const {
    const Rect& r = in.r;
    const SInt32 thickness = in.thickness;
    STrace trace;
    trace.frame = r;
    trace.image = r;
    const bool cursor = mDrawingForCursor != 0;
    const bool oval = IsOval() && !cursor;
    const bool arrows = mHeadArrow || mTailArrow;
    SInt32 delta = ArrowDelta(thickness);
    const SImageUnits units =
        Units(UTracedImage::Scale(Width(r), Height(r), in.magnification), delta, thickness);

    double cx = 0, cy = 0, w0 = 0, h0 = 0;
    if (oval) {
        // The arc framed in r inset by the arrow delta; a framed pen stays inside the oval, so
        // the pen's corner runs on the oval that much smaller.
        trace.pen = std::max<SInt32>(1, static_cast<SInt32>(std::lround(thickness / 2.0)));
        cx = r.left + (Width(r) - trace.pen) / 2.0;
        cy = r.top + (Height(r) - trace.pen) / 2.0;
        w0 = (Width(r) - 2 * delta - trace.pen) / 2.0;
        h0 = (Height(r) - 2 * delta - trace.pen) / 2.0;
    } else {
        float w = 0, h = 0;
        HalfAxes(Width(r), Height(r), cursor, units, arrows, w, h);
        w0 = w;
        h0 = h;
        if (!cursor) {
            trace.image = UTracedImage::Bounds(r, units.k);
            trace.pen = units.pen;
            delta = units.delta;
        }
        // The room kept for the arrowheads lies on both sides, so that a tip near the top or
        // left edge keeps its strokes inside the image.
        const SInt32 o = arrows && !cursor ? delta : 0;
        cx = std::trunc(r.left + w0 + o);
        cy = std::trunc(r.top + h0 + o);
    }

    double theta0 = 0;
    switch (mRotation) {
    case Untilted:
        theta0 = Radians(180 - mStartAngle);
        break;
    case TiltedLeft:
        theta0 = Radians(135 - mStartAngle);
        break;
    case TiltedRight:
        theta0 = Radians(225 - mStartAngle);
        break;
    default:
        return trace; // no such form: nothing is drawn
    }
    const double sweep = Radians(std::max<SInt16>(0, mDegrees));
    const double shrink = mLineSpace / 100.0;
    const double sense = mDirection == Clockwise ? -1.0 : 1.0;
    const auto count = static_cast<size_t>(std::floor(sweep / kStep)) + 2;
    trace.curve.reserve(std::min<size_t>(count, 1u << 16));
    for (size_t i = 0; i < count; ++i) {
        const double theta = theta0 + sense * double(i) * kStep;
        // A sweep of nothing has nothing to shrink over.
        const double left = sweep > 0 ? 1.0 - shrink * double(i) * kStep / sweep : 1.0;
        const double wc = w0 * left, hc = h0 * left;
        double x = wc * std::sin(theta), y = hc * std::cos(theta);
        if (mRotation != Untilted) {
            const double phi = std::atan2(mRotation == TiltedLeft ? -hc : hc, wc);
            const double I = std::max(wc, hc) / std::numbers::sqrt2;
            const double J = std::min(wc, hc) / std::numbers::sqrt2;
            x = I * std::sin(theta) * std::cos(phi) - J * std::cos(theta) * std::sin(phi);
            y = J * std::cos(theta) * std::cos(phi) + I * std::sin(theta) * std::sin(phi);
        }
        const Point p{static_cast<SInt32>(cy + y), static_cast<SInt32>(cx + x)};
        if (trace.curve.empty() || trace.curve.back() != p) {
            trace.curve.push_back(p);
        }
    }
    if (mDirection == Clockwise || mDirection == CounterClockwise) {
        if (mTailArrow) {
            trace.tail = ArrowAt(trace.curve.front(), ChooseTailArrow(), delta);
        }
        if (mHeadArrow) {
            trace.head = ArrowAt(trace.curve.back(), ChooseHeadArrow(), delta);
        }
    }
    return trace;
}

Rect CSpiral::CalcDrawingLimits() const {
    const STrace trace = Trace(Rect{0, 0, mFrameSize.height, mFrameSize.width});
    if (trace.curve.empty()) {
        return Rect{0, 0, 0, 0};
    }
    const InkMap ink(trace);
    Rect limits{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
    ink.ForEachInk([&limits](SInkSpan h, SInkSpan v) {
        limits.left = std::min(limits.left, h.lo);
        limits.right = std::max(limits.right, h.hi + 1);
        limits.top = std::min(limits.top, v.lo);
        limits.bottom = std::max(limits.bottom, v.hi + 1);
    });
    // What falls outside the frame is not drawn.
    limits.left = std::max<SInt32>(limits.left, 0);
    limits.top = std::max<SInt32>(limits.top, 0);
    limits.right = std::min<SInt32>(limits.right, mFrameSize.width);
    limits.bottom = std::min<SInt32>(limits.bottom, mFrameSize.height);
    return limits;
}

SInt32 CSpiral::CalcRightSideOfFrame() const {
    return mFrameLocation.h + CalcDrawingLimits().right;
}

Point CSpiral::GetTailArrowPosition() const {
    const STrace trace = Trace(Rect{0, 0, mFrameSize.height, mFrameSize.width});
    if (trace.curve.empty()) {
        return Point{0, 0};
    }
    return InkMap(trace).ScreenPoint(trace.curve.front());
}

Point CSpiral::GetHeadArrowPosition() const {
    const STrace trace = Trace(Rect{0, 0, mFrameSize.height, mFrameSize.width});
    if (trace.curve.empty()) {
        return Point{0, 0};
    }
    return InkMap(trace).ScreenPoint(trace.curve.back());
}

UInt8 CSpiral::GetTailArrowDirection() const {
    if ((mDirection != Clockwise && mDirection != CounterClockwise) || mStartAngle > 360) {
        return 0;
    }
    return LookUpStep(mStartAngle, mDirection == Clockwise ? kFallingSteps : kRisingSteps);
}

UInt8 CSpiral::GetHeadArrowDirection() const {
    if (mDirection != Clockwise && mDirection != CounterClockwise) {
        return 0;
    }
    SInt32 n = 0;
    if (mDirection == Clockwise) {
        n = mStartAngle - mDegrees;
        while (n < 0) {
            n += 360;
        }
    } else {
        n = (mStartAngle + mDegrees) % 360;
    }
    if (IsOval()) {
        n -= 22;
    }
    return LookUpStep(n, mDirection == CounterClockwise ? kFallingSteps : kRisingSteps);
}

// ---------------------------------------------------------------- clicks

Boolean CSpiral::PointIsInFrame(SInt32 h, SInt32 v) const {
    if (!CSymbol::PointIsInFrame(h, v) || mSelectable == 0) {
        return false;
    }
    if (IsHot()) {
        return true;
    }
    Rect port;
    CalcPortFrameRect(port);
    const SInt32 x = h - port.left;
    const SInt32 y = v - port.top;
    const STrace trace = Trace(Rect{0, 0, mFrameSize.height, mFrameSize.width});
    bool hit = false;
    InkMap(trace).ForEachInk([&hit, x, y](SInkSpan sh, SInkSpan sv) {
        hit = hit || (x >= sh.lo - kClickSlop && x <= sh.hi + kClickSlop && y >= sv.lo - kClickSlop &&
                      y <= sv.hi + kClickSlop);
    });
    return hit;
}

// ---------------------------------------------------------------- drawing

void CSpiral::DrawArrowStrokes(const SArrowStrokes& arrow) {
    MoveTo(arrow.tip.h, arrow.tip.v);
    LineTo(arrow.first.h, arrow.first.v);
    MoveTo(arrow.tip.h, arrow.tip.v);
    LineTo(arrow.second.h, arrow.second.v);
}

void CSpiral::DoGWorldDrawing(const STrace& trace) {
    if (trace.curve.empty()) {
        return;
    }
    const Point first = trace.curve.front();
    MoveTo(first.h, first.v);
    if (trace.tail) {
        DrawArrowStrokes(*trace.tail);
    }
    // From the first point to itself, as the pen starts there: a curve of one point is a dot.
    std::vector<Point> curve{first};
    curve.insert(curve.end(), trace.curve.begin(), trace.curve.end());
    UQDraw::StrokePolyline(curve);
    if (trace.head) {
        DrawArrowStrokes(*trace.head);
    }
}

void CSpiral::DrawOval(const Rect& r, const STrace& trace) {
    const SInt32 delta = CalcArrowDelta();
    const Rect arc{r.top + delta, r.left + delta, r.bottom - delta, r.right - delta};
    FrameArc(&arc, mStartAngle, mDirection == CounterClockwise ? -mDegrees : mDegrees);
    if (trace.tail) {
        DrawArrowStrokes(*trace.tail);
    }
    if (trace.head) {
        DrawArrowStrokes(*trace.head);
    }
}

void CSpiral::DrawSelf() {
    Rect frame;
    CalcLocalFrameRect(frame);
    if (Width(frame) <= 0 || Height(frame) <= 0) {
        return;
    }
    DoQDInstructions(frame);
    if (IsResizeable()) {
        DrawResizeHandles();
    }
}

void CSpiral::DoQDInstructions(Rect& r) {
    StColorPenState saved;
    StColorPenState::Normalize();
    RGBForeColor(&mColor);
    if (IsOval()) {
        const STrace trace = Trace(r);
        PenSize(trace.pen, trace.pen);
        DrawOval(r, trace);
        return;
    }
    DrawTraced(r, UTracedImage::ScreenLayout(r), mLineThickness);
}

void CSpiral::DrawTraced(const Rect& r, const UTracedImage::SLayout& layout, SInt32 thickness) {
    const STrace trace = Trace(TraceInputs(layout, thickness));
    StTracedImage image(r, layout, mBackColor);
    if (!image.IsOpen()) {
        return;
    }
    RGBForeColor(&mColor);
    UQDraw::SetPenSize(static_cast<SInt16>(trace.pen));
    DoGWorldDrawing(trace);
    image.CopyBack(trace.pen);
}

void CSpiral::DrawForPICT(Rect& frame) {
    if (IsOval()) {
        // With the picture's own pen and colours.
        DrawOval(frame, Trace(frame));
        return;
    }
    DoQDInstructions(frame);
}

void CSpiral::DrawForCursor() {
    mDrawingForCursor = 1;
    const STrace trace = Trace(Rect{0, 0, mFrameSize.height, mFrameSize.width});
    DoGWorldDrawing(trace);
    mDrawingForCursor = 0;
}

void CSpiral::PrintPanelSelf(const PanelSpec& panel) {
    if (IsOval()) {
        CStretchSymbol::PrintPanelSelf(panel);
        return;
    }
    // A page prints alike at every magnification: the spiral is traced as it is at magnification
    // 1, its frame's size on the page, and printers resolve finer than the screen: half the
    // thickness, but never no line at all.
    Rect frame;
    CalcLocalFrameRect(frame);
    const UTracedImage::SLayout paper = UTracedImage::PaperLayout(frame);
    StColorPenState saved;
    StColorPenState::Normalize();
    DrawTraced(frame, paper, std::max<SInt32>(1, paper.Length(mLineThickness) / 2));
}

// ---------------------------------------------------------------- record

void CSpiral::WriteInfoToHandle(CHandleStream& stream, Point offset) {
    WriteRecordStart(stream, kSpiralRecord);
    CStretchSymbol::WriteInfoToHandle(stream, offset);
    stream << mMask << mDegrees << mStartAngle << mDirection << mLineSpace << mMask << mHeadArrow
           << mTailArrow << mRotation;
    WriteRecordEnd(stream);
}

namespace {

// A counter-clockwise tilted spiral with an arrowhead at its end only, four squares wide: a copy
// or flip that mixed up the two arrowheads would show.
CSymbol* SampleSpiral() {
    CSpiral* sign =
        CSpiral::MakeSpiral(540, 90, CSpiral::CounterClockwise, 40, true, false, CSpiral::TiltedLeft);
    sign->ResizeFrameTo(4 * gSqSize, 4 * gSqSize, false);
    sign->ResizeImageTo(4 * gSqSize, 4 * gSqSize, false);
    sign->SetMask(3);
    return sign;
}

const StSignRegistration sSpiralKind("CSpiral", kSpiralRecord, {&ReadElementOf<CSpiral>, nullptr},
                                     &SampleSpiral);

} // namespace
