#include "CAdLib.h"

#include "MovementSigns.h"
#include "QDDevice.h"
#include "QuickDraw.h"
#include "ScoreTypes.h"
#include "SignRegistry.h"
#include "StColorPenState.h"
#include "SymbolRecord.h"
#include "UQDraw.h"
#include "USignDraw.h"
#include "UTracedImage.h"
#include "globals.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

SInt32 Width(const Rect& r) {
    return r.right - r.left;
}
SInt32 Height(const Rect& r) {
    return r.bottom - r.top;
}

// The timing curves are stepped in single precision, a thousandth at a time, from -pi to pi.
constexpr float kTimingPi = 3.1415927f;
constexpr float kTimingStep = 0.001f;

// The pen of the traced waves: three times the line thickness at magnification 1, where the
// image is four times as fine as the frame; the same on the screen at other magnifications.
// The wave swings within the image less the pen, so the pen is never wider than the room it
// swings in (the image's width; for the timing form its height too): a thicker one turned the
// swing inside out and repainted the whole image at each of thousands of steps.
SInt32 WavePen(SInt32 thickness, float k, const Rect& r, UInt8 type) {
    SInt32 room = static_cast<SInt32>(k * float(r.right - r.left));
    if (type == CAdLib::TimingAdLib) {
        room = std::min(room, static_cast<SInt32>(k * float(r.bottom - r.top)));
    }
    const auto pen = static_cast<SInt32>(std::lround(3.0 * thickness * k / 4.0));
    return std::max<SInt32>(1, std::min(pen, room));
}

} // namespace

// ---------------------------------------------------------------- making and copying

CAdLib* CAdLib::MakeAdLib(UInt8 kind, SInt16 heightSquares, SInt16 widthSquares) {
    SPaneInfo pane;
    SViewInfo view;
    NewSignInfo(widthSquares * gSqSize, heightSquares * gSqSize, kUserCon, pane, view);
    auto* sign = new CAdLib(pane, view, 2, kind);
    sign->SetLineThickness(static_cast<SInt32>(gMagFactor));
    return sign;
}

CAdLib::CAdLib(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, SInt16 oscillations, UInt8 kind)
    : CStretchSymbol(paneInfo, viewInfo), mOscillations(oscillations), mType(kind) {}

CAdLib::CAdLib(CHandleStream& stream, SInt16) : CStretchSymbol(stream) {
    static constexpr const char* kFields[] = {"oscillations", "kind", "white margin"};
    stream.NameFields(kFields);
    stream >> mOscillations >> mType >> mMask;
    mOscillations =
        static_cast<SInt16>(ClampRead(mOscillations, 0, kMostOscillations, "ad lib oscillations"));
    mType = static_cast<UInt8>(ClampRead(mType, VerticalAdLib, LeftVerticalAdLib, "ad lib kind"));
    // The margin lies inside the frame, above and below the wave: more than half the frame can
    // only come from damaged data, and deleting it would turn the frame inside out.
    mMask = static_cast<SInt16>(
        ClampRead(mMask, 0, std::max<SInt32>(0, mFrameSize.height / 2), "ad lib white margin"));
    SetUserCon(static_cast<SInt32>(kUserCon));
}

CAdLib::CAdLib(const CAdLib& source)
    : CStretchSymbol(source), mOscillations(source.mOscillations), mType(source.mType), mMask(source.mMask) {}

CSymbol* CAdLib::Copy(bool) {
    return new CAdLib(*this);
}

void CAdLib::SetOscillations(SInt16 oscillations) {
    if (mType != TimingAdLib) {
        mOscillations = oscillations;
    }
}

void CAdLib::FlipHorizontal(UInt8) {
    if (mType == VerticalAdLib) {
        mType = LeftVerticalAdLib;
    } else if (mType == LeftVerticalAdLib) {
        mType = VerticalAdLib;
    }
}

void CAdLib::SetMask(SInt16 on) {
    // Adding white space makes a margin of 2; deleting it takes away whatever margin there is.
    const SInt16 by = on == 0 ? static_cast<SInt16>(-mMask) : mMask == 0 ? SInt16(2) : SInt16(0);
    if (by == 0) {
        return;
    }
    ChangeMargin(*this, mMask, by);
}

// ---------------------------------------------------------------- drawing

void CAdLib::DrawSelf() {
    Rect frame;
    CalcLocalFrameRect(frame);
    DoQDInstructions(frame);
    if (IsResizeable() && gSqSize > 0 && Height(frame) / gSqSize > 0) {
        DrawResizeHandles();
    }
}

void CAdLib::DoQDInstructions(Rect& r) {
    StColorPenState saved;
    USignDraw::SetSignPen(mLineThickness, mColor);
    if (mMask > 0 && !USignDraw::LeaveMargin(r, mMask)) {
        return; // no room left for the wave
    }
    if (mType == HorizontalAdLib) {
        DrawHorizontalAdLib(r);
        return;
    }
    DrawTraced(r, UTracedImage::ScreenLayout(r));
}

void CAdLib::DrawForPICT(Rect& frame) {
    if (mType == HorizontalAdLib) {
        DoQDInstructions(frame);
        return;
    }
    // Pictures show the wave without its white margin.
    StColorPenState saved;
    StColorPenState::Normalize();
    RGBForeColor(&mColor);
    DrawTraced(frame, UTracedImage::ScreenLayout(frame));
}

void CAdLib::PrintPanelSelf(const PanelSpec& panel) {
    if (mType == HorizontalAdLib) {
        CStretchSymbol::PrintPanelSelf(panel);
        return;
    }
    // As in a picture, but traced as at magnification 1 on the frame's size on the page, so that
    // the page prints alike at every magnification.
    Rect frame;
    CalcLocalFrameRect(frame);
    StColorPenState saved;
    StColorPenState::Normalize();
    RGBForeColor(&mColor);
    DrawTraced(frame, UTracedImage::PaperLayout(frame));
}

void CAdLib::DrawTraced(const Rect& r, const UTracedImage::SLayout& layout) {
    if (mType != VerticalAdLib && mType != LeftVerticalAdLib && mType != TimingAdLib) {
        return;
    }
    const Rect& traced = layout.traced;
    const SInt32 pen = WavePen(layout.Length(mLineThickness), layout.k, traced, mType);
    StTracedImage image(r, layout, RGBWhite);
    if (!image.IsOpen()) {
        return;
    }
    if (mType == TimingAdLib) {
        DrawTimingWave(traced, layout.k, pen);
    } else {
        DrawVerticalWave(traced, layout.k, pen);
    }
    image.CopyBack(pen);
}

void CAdLib::DrawVerticalAdLib(const Rect& r, float k) {
    DrawVerticalWave(r, k, WavePen(mLineThickness, k, r, mType));
}

void CAdLib::DrawTimingAdLib(const Rect& r, float k) {
    DrawTimingWave(r, k, WavePen(mLineThickness, k, r, mType));
}

void CAdLib::DrawVerticalWave(const Rect& r, float k, SInt32 pen) {
    const SInt32 height = Height(r);
    if (height <= 0 || Width(r) <= 0) {
        return;
    }
    const auto b4 = static_cast<SInt32>(float(r.top) + k * float(height));
    const auto r4 = static_cast<SInt32>(float(r.left) + k * float(Width(r))) - pen;
    const SInt32 half = (r4 - r.left) / 2;
    const SInt32 cx = r.left + half;
    // One swing per height / oscillations screen pixels; a sign without a count has one swing.
    const double f = std::numbers::pi * std::max<SInt32>(1, mOscillations) / (double(k) * double(height));
    const double side = mType == LeftVerticalAdLib ? -1.0 : 1.0;
    UQDraw::SetPenSize(static_cast<SInt16>(pen));
    RGBForeColor(&mColor);
    // A point for every row of the image, from the bottom up; where the port paints pixels, only
    // the rows that can reach it: a tall sign seen in part (the traced image holds only the part
    // that shows) would otherwise stroke its whole height. The step from row y to row y - 1 paints
    // rows y - 1 to y + pen - 1, so points from shown.top - pen to shown.bottom cover every pixel
    // that shows; one more at each end costs nothing.
    SInt32 from = b4 - 1;
    SInt32 to = r.top + 1;
    bool cut = false;
    QDPixels pixels;
    if (GrafPtr port = GetPort(); port != nullptr && port->Device().Pixels(pixels)) {
        const Rect shown = port->PortRect();
        cut = shown.bottom + 1 < from || shown.top - pen - 1 > to;
        from = std::min(from, shown.bottom + 1);
        to = std::max(to, shown.top - pen - 1);
    }
    std::vector<Point> wave;
    wave.reserve(size_t(std::max<SInt32>(0, from - to + 1)));
    for (SInt32 y = from; y >= to; --y) {
        wave.push_back(Point{y, static_cast<SInt32>(cx + side * half * std::sin((y - r.top) * f))});
    }
    if (cut && wave.size() < 2) {
        return; // no step of the wave reaches the port
    }
    UQDraw::StrokePolyline(wave);
}

void CAdLib::DrawHorizontalAdLib(const Rect& r) {
    // The arcs share the frame's width among them, alternately the upper and the lower half of
    // an oval the frame's height, so that the wave runs from edge to edge.
    const SInt32 width = Width(r);
    const SInt32 arcs = std::clamp<SInt32>(mOscillations, 1, std::max<SInt32>(1, width));
    for (SInt32 i = 0; i < arcs; ++i) {
        const Rect oval{r.top, r.left + i * width / arcs, r.bottom, r.left + (i + 1) * width / arcs};
        FrameArc(&oval, -90, i % 2 == 0 ? 180 : -180);
    }
}

void CAdLib::DrawTimingWave(const Rect& r, float k, SInt32 pen) {
    if (Height(r) <= 0 || Width(r) <= 0) {
        return;
    }
    UQDraw::SetPenSize(static_cast<SInt16>(pen));
    RGBForeColor(&mColor);
    // Half the image's height and width, less the pen, so that the curves stay inside.
    const SInt32 f = (static_cast<SInt32>(k * float(Height(r)) + float(r.top)) - r.top - pen) / 2;
    const SInt32 d = (static_cast<SInt32>(k * float(Width(r)) + float(r.left)) - r.left - pen) / 2;
    const float g = float(f) / kTimingPi;
    const auto steps = static_cast<SInt32>(2.0f * kTimingPi / kTimingStep);
    // The full S from top to bottom, then a half-size one of the opposite swing across its middle.
    for (const float size : {1.0f, -0.5f}) {
        std::vector<Point> wave;
        wave.reserve(size_t(steps) + 1);
        for (SInt32 i = 0; i <= steps; ++i) {
            const float a = -kTimingPi + float(i) * kTimingStep;
            const auto x = static_cast<SInt32>(float(r.left + d) - size * float(d) * std::sin(a));
            const auto y = static_cast<SInt32>(float(r.top + f) + std::abs(size) * a * g);
            wave.push_back(Point{y, x});
        }
        UQDraw::StrokePolyline(wave);
    }
}

void CAdLib::DrawTimingAdLibAlt(const Rect& r) {
    // The cursor is drawn straight into its small image, without the fine tracing of the score:
    // the two crossed S curves become four quarter arcs of the current pen.
    const SInt32 h = Height(r);
    const SInt32 w = Width(r);
    const SInt32 hh = h / 2;
    const auto c = static_cast<SInt32>(0.7071067811865475 * h);
    const auto d = static_cast<SInt32>(3.14121356237 * w);
    const auto e = static_cast<SInt32>(0.1464446609407 * c);
    const Rect arcs[] = {
        {r.top - e, r.right - d, r.top + hh + e, r.right},
        {r.top + hh - e, r.left, r.top + 2 * hh + e, r.left + d},
        {r.top + hh - hh / 4 - e / 4, r.left + w / 4, r.top + hh + e / 4, r.left + d / 2},
        {r.top + hh - e / 4, r.right - d / 2, r.top + hh + hh / 4 + e / 4, r.right - w / 4},
    };
    const SInt16 starts[] = {45, 225, 225, 45};
    for (size_t i = 0; i < 4; ++i) {
        FrameArc(&arcs[i], starts[i], 90);
    }
}

void CAdLib::DrawForCursor() {
    const Rect frame{0, 0, mFrameSize.height, mFrameSize.width};
    switch (mType) {
    case VerticalAdLib:
    case LeftVerticalAdLib:
        DrawVerticalAdLib(frame, 1.0f);
        break;
    case HorizontalAdLib:
        DrawHorizontalAdLib(frame);
        break;
    case TimingAdLib:
        DrawTimingAdLibAlt(frame);
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------- record

void CAdLib::WriteInfoToHandle(CHandleStream& stream, Point offset) {
    WriteRecordStart(stream, kAdLibRecord);
    CStretchSymbol::WriteInfoToHandle(stream, offset);
    stream << mOscillations << mType << mMask;
    WriteRecordEnd(stream);
}

namespace {

// A vertical ad lib with three swings and white space.
CSymbol* SampleAdLib() {
    CAdLib* sign = CAdLib::MakeAdLib(CAdLib::VerticalAdLib, 4, 1);
    sign->SetOscillations(3);
    sign->SetMask(1);
    return sign;
}

const StSignRegistration sAdLibKind("CAdLib", kAdLibRecord, {&ReadElementOf<CAdLib>, nullptr}, &SampleAdLib);

} // namespace
