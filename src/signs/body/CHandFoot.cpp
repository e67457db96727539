/*
 * Builds, edits, draws and stores hand and foot signs from a type, a knuckle mask and a surface
 * tick. MakeHandFoot picks the frame size from type and mask, and AddSurface widens that frame
 * when a tick needs room. Drawing starts in DoQDInstructions, which sets the pen and passes by
 * type to DrawFigure, where CalcDivisions splits the width into tick zones and figure.
 * CalcDivisions reads frame width and tick together, so a first or last tick has to go through
 * AddSurface; SetTick leaves the width alone.
 */
#include "CHandFoot.h"

#include "QuickDraw.h"
#include "ScoreTypes.h"
#include "SignRegistry.h"
#include "StColorPenState.h"
#include "SymbolRecord.h"
#include "SysBeep.h"
#include "globals.h"

#include <algorithm>
#include <cmath>

namespace {

// Frame sizes at magnification 1.
constexpr SDimension16 kSmallSize{5, 19};
constexpr SDimension16 kHandSize{8, 26};
constexpr SDimension16 kFootSize{11, 19};

// Pixels the frame widens by when a surface tick first comes.
constexpr SInt32 kLeftTickWidening = 8;
// Both widenings equal the smallest zones CalcDivisions hands out, 4 + 4 on a left sign and 3 + 4
// on a right one, so a narrow figure keeps its width.
constexpr SInt32 kRightTickWidening = 7;

bool IsHand(UInt8 type) {
    return type == CHandFoot::LeftHandType || type == CHandFoot::RightHandType;
}

Rect PortFrame(const LPane& pane) {
    Rect r;
    pane.CalcPortFrameRect(r);
    return r;
}

// Sizes are for magnification 1. The mask indexTip | ringBaseKnuckle (0x1080) gives a hand the 8
// by 26 frame, because a knuckle other than a tip is marked, but gives a foot the small one,
// because any tip is enough.
SPaneInfo NewSignPane(UInt8 type, SInt32 knuckles) {
    const bool hand = IsHand(type);
    const bool small = hand ? CHandFoot::HandUsesSmallSize(knuckles) : CHandFoot::FootUsesSmallSize(knuckles);
    const SDimension16 size = small ? kSmallSize : hand ? kHandSize : kFootSize;
    SPaneInfo info;
    info.paneID = gPaneCount++;
    info.width = size.width;
    info.height = size.height;
    info.visible = true;
    info.enabled = true;
    info.userCon = static_cast<SInt32>(CHandFoot::kUserCon);
    return info;
}

} // namespace

// ---------------------------------------------------------------- making

bool CHandFoot::HandUsesSmallSize(SInt32 knuckles) {
    return (knuckles & kAllTips) != 0 && (knuckles & ~kAllTips) == 0;
}

bool CHandFoot::FootUsesSmallSize(SInt32 knuckles) {
    return (knuckles & kAllTips) != 0;
}

CHandFoot* CHandFoot::MakeHandFoot(UInt8 type, SInt32 knuckles) {
    // Clamped before the pane is described, since the type also chooses the frame size: 0 becomes
    // a left hand, 9 a right foot.
    type = std::clamp<UInt8>(type, LeftHandType, RightFootType);
    SViewInfo view;
    const SPaneInfo pane = NewSignPane(type, knuckles);
    view.imageSize = {pane.width, pane.height};
    // The glyph base scales the frame by the magnification; the pen follows it, as a score
    // enlarged to the same magnification would have it.
    auto* sign = new CHandFoot(pane, view, type, knuckles);
    sign->SetLineThickness(std::max<SInt32>(1, static_cast<SInt32>(gMagFactor)));
    return sign;
}

CHandFoot::CHandFoot(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, UInt8 type, SInt32 knuckles)
    : CNonStretchSymbol(paneInfo, viewInfo), mKnuckles(knuckles), mType(type) {
    SetUserCon(static_cast<SInt32>(kUserCon));
    mLineThickness = 1;
}

CHandFoot::CHandFoot(CHandleStream& stream, SInt16 version) : CNonStretchSymbol(stream, version) {
    SetUserCon(static_cast<SInt32>(kUserCon));
    SInt32 knuckles = 0;
    static constexpr const char* kFields[] = {"tick", "knuckles", "kind"};
    stream.NameFields(kFields);
    // The order must match WriteInfoToHandle: tick, knuckles, type.
    stream >> mTick >> knuckles >> mType;
    // Read into a local first so that dropped bits can be noticed: 0x100080 is kept as 0x80 and
    // noted.
    mKnuckles = knuckles & kAllKnuckles;
    if (mKnuckles != knuckles) {
        StScoreReadLog::Note("hand/foot knuckles beyond the twenty joints dropped");
    }
    mType = static_cast<UInt8>(ClampRead(mType, LeftHandType, RightFootType, "hand/foot type"));
}

CHandFoot::CHandFoot(const CHandFoot& source)
    : CNonStretchSymbol(source), mTick(source.mTick), mKnuckles(source.mKnuckles), mType(source.mType) {}

CSymbol* CHandFoot::Copy(bool) {
    return new CHandFoot(*this);
}

// ---------------------------------------------------------------- editing

void CHandFoot::CalcDivisions(SInt16& d1, SInt16& d2, SInt16& d3) const {
    const SInt32 width = mFrameSize.width;
    if (mTick == NoTick) {
        d1 = 0;
        d2 = 0;
        d3 = static_cast<SInt16>(width);
        return;
    }
    // A right hand of 8 widened to 15 has zone 45 / 13 = 3, so d1 is 3, d2 is raised to 4 and d3
    // is 8 again. A left hand widened to 16 gets 4, 4 and 8.
    const SInt32 zone = 3 * width / 13;
    d1 = static_cast<SInt16>(IsLeft() ? 4 : std::max<SInt32>(zone, 3));
    d2 = static_cast<SInt16>(std::max<SInt32>(zone, 4));
    d3 = static_cast<SInt16>(width - d1 - d2);
}

void CHandFoot::AddSurface(UInt8 tick) {
    const Rect before = PortFrame(*this);
    const SInt32 widening = IsLeft() ? kLeftTickWidening : kRightTickWidening;
    // Only the change between no tick and some tick alters the width; swapping one tick for
    // another keeps it. Image and frame move by the same amount so that they stay equal.
    if (mTick == NoTick && tick != NoTick) {
        ResizeImageBy(widening, 0, false);
        ResizeFrameBy(widening, 0, false);
    } else if (mTick != NoTick && tick == NoTick) {
        ResizeImageBy(-widening, 0, false);
        ResizeFrameBy(-widening, 0, false);
    }
    mTick = tick;
    Refresh();
    // After narrowing, the new frame no longer covers the strip given up, so the old rectangle is
    // invalidated too.
    InvalPortRect(&before);
    Refresh();
}

void CHandFoot::FlipHorizontal(UInt8) {
    // Only the type changes; CalcDivisions and the drawing take the mirrored layout from it.
    switch (mType) {
    case LeftHandType:
        mType = RightHandType;
        break;
    case RightHandType:
        mType = LeftHandType;
        break;
    case LeftFootType:
        mType = RightFootType;
        break;
    case RightFootType:
        mType = LeftFootType;
        break;
    default:
        SysBeep(1);
        break;
    }
}

void CHandFoot::FlipVertical(UInt8) {
    SysBeep(1);
}

void CHandFoot::Enlarge(float factor) {
    SetLineThickness(static_cast<SInt32>(GetLineThickness() * factor));
    // Both sides are read before the resize changes them. The growth is truncated to whole pixels:
    // 8 by 26 at 1.5 grows by 4 and 13 to 12 by 39.
    const SInt32 w = mFrameSize.width;
    const SInt32 h = mFrameSize.height;
    if (factor >= 1.0f) {
        ResizeFrameBy(static_cast<SInt32>((factor - 1.0f) * w), static_cast<SInt32>((factor - 1.0f) * h),
                      true);
    } else {
        ResizeFrameBy(-static_cast<SInt32>((1.0f - factor) * w), -static_cast<SInt32>((1.0f - factor) * h),
                      true);
    }
}

// ---------------------------------------------------------------- drawing

void CHandFoot::SpendTime(const EventRecord& event) {
    // Marching ants, as every sign of the symbol base, instead of the glyph signs' blinking.
    CSymbol::SpendTime(event);
}

void CHandFoot::PrintPanelSelf(const PanelSpec&) {
    Rect frame;
    CalcLocalFrameRect(frame);
    CSymbol::DrawForPICT(frame); // the half pen width of printouts
}

void CHandFoot::DoQDInstructions(Rect& rect) {
    // Keeps the port's pen and colours and puts them back on leaving the scope, so it must stand
    // before Normalize and the settings below.
    StColorPenState saved;
    StColorPenState::Normalize();
    RGBForeColor(&mColor);
    RGBBackColor(&RGBWhite);
    PenSize(mLineThickness, mLineThickness);
    switch (mType) {
    case LeftHandType:
        DrawLeftHand(rect);
        break;
    case RightHandType:
        DrawRightHand(rect);
        break;
    case LeftFootType:
        DrawLeftFoot(rect);
        break;
    case RightFootType:
        DrawRightFoot(rect);
        break;
    default:
        break;
    }
}

void CHandFoot::DrawLeftHand(Rect rect) {
    DrawFigure(rect, true, true);
}

void CHandFoot::DrawRightHand(Rect rect) {
    DrawFigure(rect, true, false);
}

void CHandFoot::DrawLeftFoot(Rect rect) {
    DrawFigure(rect, false, true);
}

void CHandFoot::DrawRightFoot(Rect rect) {
    DrawFigure(rect, false, false);
}

void CHandFoot::DrawFigure(const Rect& rect, bool hand, bool left) {
    const SInt32 th = mLineThickness;
    const SInt32 T = rect.top, L = rect.left;
    const SInt32 B1 = rect.bottom - th; // the last row a th-high pen may start on
    const SInt32 R1 = rect.right - th;
    SInt16 d1 = 0, d2 = 0, d3 = 0;
    CalcDivisions(d1, d2, d3);
    // Each finger stroke drops d3 - 1 rows from the edge line to its outer end, so a hand's edge
    // line stops d3 rows early to leave room for the last finger.
    const SInt32 y0 = hand ? B1 - d3 : B1;
    const SInt32 q = hand ? d3 / 4 : (d3 + 1) / 4;
    // s is the distance between fingers or toes, q the step between joints. An 8 by 26 hand with
    // pen 1 has y0 = T + 17, s = 16 / 4 = 4 and q = 2; an 11 by 19 foot has s = 17 / 5 = 3 and q =
    // 12 / 4 = 3.
    const SInt32 s = hand ? (y0 - T - 1) / 4 : (B1 - T - 1) / 5;
    // The row of the middle finger's inner end or of the middle toe, on which the ticks are
    // centred.
    const SInt32 midY = hand ? T + 2 * s : T + 3 * s;
    auto line = [](SInt32 h0, SInt32 v0, SInt32 h1, SInt32 v1) {
        MoveTo(h0, v0);
        LineTo(h1, v1);
    };

    // The outer zone: the thumb side as a line, the little-finger side as a dot.
    if (d1 != 0) {
        const SInt32 h1 = d1 / 2;
        const Rect zone =
            left ? Rect{midY - h1, R1 - d1 + 2, midY + h1, R1} : Rect{midY - h1, L, midY + h1, L + d1 - 1};
        // The thumb bit is tested first, so it wins if both are set.
        if ((mTick & ThumbTick) != 0) {
            left ? line(R1 - d1, midY, R1, midY) : line(L + d1, midY, L, midY);
        } else if ((mTick & LittleFingerTick) != 0) {
            PaintOval(&zone);
        }
    }
    // The middle zone: a separator, then the pad as a dot or the nail as an outline.
    if (d2 != 0) {
        const SInt32 h2 = d2 / 2;
        const SInt32 sep = left ? R1 - d1 : L + d1;
        // The separator is drawn for any tick, even when the middle zone itself stays empty.
        line(sep, T, sep, y0);
        const Rect zone = left ? Rect{midY - h2 + 1, R1 - d1 - d2, midY + h2 + 1, R1 - d1 + 1}
                               : Rect{midY - h2 + 1, L + d1, midY + h2 + 1, L + d1 + d2 + 1};
        if ((mTick & PadTick) != 0) {
            PaintOval(&zone);
        } else if ((mTick & NailTick) != 0) {
            // The oval outline needs a zone of at least 5 pixels, reached from a frame width of 22
            // (66 / 13 = 5); narrower zones get a rectangle.
            if (d2 > 4) {
                FrameOval(&zone);
            } else {
                FrameRect(&zone);
            }
        }
    }
    // The figure: the edge line, then the fingers as diagonal strokes or the toes as lines.
    const SInt32 edge = left ? L + d3 - th : R1 - d3 + 1;
    line(edge, T, edge, y0);
    const SInt32 outerEnd = left ? L : R1;
    const SInt32 innerEnd = left ? L + d3 - 1 : R1 - d3 + 1;
    for (SInt32 i = 0; i < 5; ++i) {
        if (hand) {
            line(outerEnd, T + d3 + s * i - 1, innerEnd, T + s * i);
        } else {
            line(outerEnd, T + s * (i + 1), innerEnd, T + s * (i + 1));
        }
    }
    // The knuckles: from the base knuckle at the edge line out to the tip, thumb or big toe on
    // top.
    const SInt32 dotTop = hand ? T : T + s - 1;
    const SInt32 dotLeft = left ? L + d3 - 2 * th : R1 - d3 + 1;
    // Joints step away from the edge line, leftwards on a left sign. On a hand they also step
    // down, following the slanted stroke; toes are level.
    const SInt32 stepH = left ? -q : q;
    const SInt32 stepV = hand ? q : 0;
    for (SInt32 finger = 0; finger < 5; ++finger) {
        for (SInt32 joint = 0; joint < 4; ++joint) {
            // indexTip is finger 1, joint 3, so bit 7 (0x80). On the left 8 by 26 hand its dot
            // starts at T + 4 + 6 = T + 10 and L + 6 - 6 = L, at the outer end of the index
            // stroke.
            if ((mKnuckles & (SInt32(1) << (4 * finger + joint))) != 0) {
                const SInt32 top = dotTop + s * finger + stepV * joint;
                const SInt32 leftEdge = dotLeft + stepH * joint;
                const Rect dot{top, leftEdge, top + 2 * th, leftEdge + 2 * th};
                PaintOval(&dot);
            }
        }
    }
}

// ---------------------------------------------------------------- record

void CHandFoot::WriteInfoToHandle(CHandleStream& stream, Point origin) {
    WriteRecordStart(stream, kRecordType);
    WriteDerivedInfoToHandle(stream, origin);
    // These three follow the base's part in the order the stream constructor reads them.
    stream << mTick << mKnuckles << mType;
    WriteRecordEnd(stream);
}

namespace {
const StSignRegistration
    sHandFootKind("CHandFoot", kHandFootRecord, {&ReadElementOf<CHandFoot>, nullptr}, []() -> CSymbol* {
        // Type, knuckles and tick all end up different from the member defaults.
        CHandFoot* sign = CHandFoot::MakeHandFoot(CHandFoot::RightHandType,
                                                  CHandFoot::indexTip | CHandFoot::ringBaseKnuckle);
        sign->AddSurface(CHandFoot::NailTick);
        sign->SetMask(1); // white space, whose glyph offset differs across and down
        return sign;
    });
} // namespace
