/*
 * Makes, reads, edits, draws and writes turn, somersault and cartwheel signs. DoQDInstructions
 * sets the pen, takes off the margin and picks a method by mType; that method works out corner
 * points from STurnMeasures and a slant or notch depth, and DrawOutline strokes them. The
 * clockwise and counter-clockwise turns then get a top and a bottom band from DrawBands. Slant,
 * stripe spacing and band heights come from the image size, while positions come from the
 * rectangle passed in, so frame and image have to be resized together.
 */
#include "CTurn.h"

#include "CDirection.h"
#include "MovementSigns.h"
#include "QuickDraw.h"
#include "ScoreTypes.h"
#include "SignRegistry.h"
#include "StColorPenState.h"
#include "SymbolRecord.h"
#include "SysBeep.h"
#include "UQDraw.h"
#include "USignDraw.h"
#include "globals.h"

#include <algorithm>

using namespace USignDraw;

namespace {

// Used as a divisor throughout, so it must not be 0.
SInt32 Sq() {
    return std::max<SInt32>(1, gSqSize);
}

// 255 where a flip has no counterpart: the flip beeps.
constexpr UInt8 kNoFlip = 255;
// Indexed by mType, giving the kind it becomes. Pairs point at each other, so a second flip
// restores the first kind: 7 gives 10 and 10 gives 7. Both tables need an entry for every kind up
// to kLastTurn, because the flips check the index against that alone.
constexpr UInt8 kFlippedHorizontally[] = {1, 0, kNoFlip, kNoFlip, 5, 4, kNoFlip, 10, kNoFlip, kNoFlip, 7};
constexpr UInt8 kFlippedVertically[] = {kNoFlip, kNoFlip, 3,       2,       kNoFlip, kNoFlip,
                                        kNoFlip, kNoFlip, kNoFlip, kNoFlip, kNoFlip};

} // namespace

// ---------------------------------------------------------------- making and copying

CTurn* CTurn::MakeTurn(UInt8 type) {
    SPaneInfo pane;
    SViewInfo view;
    NewSignInfo(gSqSize, gSqSize, kUserCon, pane, view);
    auto* sign = new CTurn(pane, view, type);
    // Below magnification 1 this is 0, which leaves the one-pixel line.
    sign->SetLineThickness(static_cast<SInt32>(gMagFactor));
    sign->SetStripeSpace(0);
    return sign;
}

LPane* CTurn::CreateTurnStream(const SPaneDescription& description) {
    const SPaneInfo pane = ReadPaneInfo(description);
    auto* sign = new CTurn(pane, ReadViewInfo(description), ClockwiseTurn);
    sign->SetPaneID(pane.paneID);
    return sign;
}

CTurn::CTurn(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, UInt8 type)
    : CStretchSymbol(paneInfo, viewInfo), mType(type) {}

CTurn::CTurn(CHandleStream& stream, SInt16 version) : CStretchSymbol(stream) {
    SetUserCon(static_cast<SInt32>(kUserCon));
    static constexpr const char* kFields[] = {"top level", "bottom level", "top size", "bottom size"};
    static constexpr const char* kStripeFields[] = {"stripe space"};
    static constexpr const char* kLastFields[] = {"kind", "line type", "white margin"};
    stream.NameFields(kFields);
    stream >> mTopLevel >> mBottomLevel >> mTopSize >> mBottomSize;
    // Older records go straight from the band sizes to the kind. Reading a stripe space from them
    // would swallow the bytes of the following fields and shift the rest, so mStripeSpace keeps
    // its default instead.
    if (version >= kFirstStripeSpaceVersion) {
        stream.NameFields(kStripeFields);
        stream >> mStripeSpace;
    }
    stream.NameFields(kLastFields);
    stream >> mType >> mLineType >> mMask;
}

// Copy depends on this list, so a new field has to be added here as well as to the record.
CTurn::CTurn(const CTurn& source)
    : CStretchSymbol(source), mTopLevel(source.mTopLevel), mBottomLevel(source.mBottomLevel),
      mTopSize(source.mTopSize), mBottomSize(source.mBottomSize), mType(source.mType),
      mLineType(source.mLineType), mMask(source.mMask), mStripeSpace(source.mStripeSpace) {}

CSymbol* CTurn::Copy(bool) {
    return new CTurn(*this);
}

// ---------------------------------------------------------------- editing

void CTurn::SetLineType(UInt8 lineType) {
    // Any other value is ignored and the old line type stays. The record constructor does not pass
    // through here, which is why DrawOutline copes with unknown values itself.
    if (lineType == SolidLine || lineType == DashedLine) {
        mLineType = lineType;
    }
}

namespace {

// Grows a band by delta while both bands stay below 100 percent; never below 0.
void GrowBand(SInt16& band, SInt16 other, SInt16 delta) {
    // A step that would bring the sum to 100 is refused whole, not shortened: with 60 and 30, a
    // delta of 10 changes nothing, while 9 gives 69.
    if (band + other + delta < 100) {
        band = static_cast<SInt16>(band + delta);
    }
    // A shrinking step larger than the band ends at none: 5 with a delta of -10 becomes -5, then
    // 0.
    if (band < 0) {
        band = 0;
    }
}

} // namespace

void CTurn::IncrementTopSize(SInt16 delta) {
    GrowBand(mTopSize, mBottomSize, delta);
}

void CTurn::IncrementBottomSize(SInt16 delta) {
    GrowBand(mBottomSize, mTopSize, delta);
}

void CTurn::FlipHorizontal(UInt8) {
    // The kind may come unchecked from a record, so it is compared with kLastTurn before it
    // indexes the table.
    const UInt8 flipped = mType <= kLastTurn ? kFlippedHorizontally[mType] : kNoFlip;
    if (flipped == kNoFlip) {
        SysBeep(1);
        return;
    }
    mType = flipped;
}

void CTurn::FlipVertical(UInt8) {
    const UInt8 flipped = mType <= kLastTurn ? kFlippedVertically[mType] : kNoFlip;
    if (flipped == kNoFlip) {
        SysBeep(1);
        return;
    }
    mType = flipped;
}

void CTurn::SetMask(SInt16 value) {
    // Keeps the low byte: 255 stays 255, but 256 is stored as 0, which means no margin.
    mMask = static_cast<UInt8>(value & 0xFF);
    Refresh();
}

void CTurn::IncreaseMask() {
    // A byte: the widest margin stays the widest instead of turning into none.
    if (mMask < 255) {
        ++mMask;
        Refresh();
    }
}

void CTurn::DecreaseMask() {
    // mMask is an unsigned byte, so stepping down from 0 would wrap round to the widest margin.
    if (mMask > 0) {
        --mMask;
        Refresh();
    }
}

void CTurn::ConstrainSizeSelfWidth(Rect& n, Boolean rightMoves) const {
    HoldOneOrTwoSquares(n, rightMoves, IsOptionPressed());
}

// ---------------------------------------------------------------- measures

SInt32 CTurn::CalcSlantHeight() const {
    // Later tests override earlier ones, so their order matters. With 16-pixel squares and a width
    // of 32, a height of 200 gives 32, 96 gives 16 and 32 gives 8.
    const SInt32 sq = Sq();
    SDimension32 image;
    GetImageSize(image);
    SInt32 sh = 2 * sq;
    if (image.height <= 12 * sq) {
        sh = sq;
    }
    if (image.height <= 2 * sq) {
        sh = sq / 2;
    }
    // A sign wider than four squares takes a quarter of its height whatever the tests above chose:
    // 80 wide and 96 high gives 24 instead of 16.
    if (image.width > 4 * sq) {
        sh = image.height / 4;
    }
    return sh;
}

SInt32 CTurn::CalcStripeSpace() const {
    const SInt32 sq = Sq();
    SDimension32 image;
    GetImageSize(image);
    // With 16-pixel squares, a sign 64 high counts 4 squares and starts from 3; at 80 wide it
    // counts 5 across and adds 5 / 4 = 1. At magnification 2 that makes 8 pixels, to which the
    // user's stripe space is added unmagnified.
    SInt32 base = image.height / sq < 5 ? 3 : 7;
    if (image.width / sq > 4) {
        base += (image.width / sq) / 4;
    }
    // The user's stripe space can go below zero; the lines must still move on.
    return std::max<SInt32>(1, static_cast<SInt32>(static_cast<float>(base) * gMagFactor) + mStripeSpace);
}

// ---------------------------------------------------------------- drawing

void CTurn::DrawSelf() {
    Rect frame;
    CalcLocalFrameRect(frame);
    DoQDInstructions(frame);
    SDimension32 image;
    GetImageSize(image);
    // The handles come after the figure, so the sign's own lines cannot cover them.
    if (IsResizeable() && image.height / Sq() >= 2) {
        DrawResizeHandles();
    }
}

void CTurn::DoQDInstructions(Rect& r) {
    StColorPenState saved;
    SetSignPen(mLineThickness, mColor);
    if (mMask != 0 && !LeaveMargin(r, mMask)) {
        return; // no room left for the sign
    }
    switch (mType) {
    case ClockwiseTurn:
        DrawClockwiseTurn(r);
        break;
    case CounterClockwiseTurn:
        DrawCounterClockwiseTurn(r);
        break;
    case ForwardSumersault:
        DrawForwardSumersault(r);
        break;
    case BackwardSumersault:
        DrawBackwardSumersault(r);
        break;
    case LeftCartwheel:
        DrawLeftCartwheel(r);
        break;
    case RightCartwheel:
        DrawRightCartwheel(r);
        break;
    case AnyTurn:
        DrawAnyTurn(r);
        break;
    case RightOrLeftTurn:
        DrawRightOrLeftTurn(r);
        break;
    case AnySomersault:
        DrawAnySumersault(r);
        break;
    case RightOrLeftCartwheel:
        DrawRightOrLeftCartwheel(r);
        break;
    case AltRightOrLeftTurn:
        DrawAltRightOrLeftTurn(r);
        break;
    default:
        break;
    }
}

// The lines are the ends of the sign and stay solid; the line type affects just the two sides. The
// two points of a side must share their h, since the dashed variant draws vertically.
void CTurn::DrawOutline(std::initializer_list<std::initializer_list<Point>> lines,
                        const Point (&sides)[2][2]) {
    for (const std::initializer_list<Point>& line : lines) {
        Polyline(line);
    }
    for (const auto& side : sides) {
        if (mLineType == DashedLine) {
            UQDraw::DrawVerticalDashedLine(side[0], side[1]);
        } else {
            // Solid, also for a line type that only a damaged record can hold: a turn always
            // shows its sides.
            Polyline({side[0], side[1]});
        }
    }
}

namespace {

// The edges of the drawing rectangle and the lines inside them.
struct STurnMeasures {
    // The QuickDraw pen hangs below and to the right of its point, so Rp and Bp step back by the
    // line's thickness: with a right edge of 32 and thickness 2, a line at 30 covers pixels 30 and
    // 31. B1 steps back one pixel whatever the thickness.
    explicit STurnMeasures(const Rect& r, SInt32 thickness)
        : T(r.top), L(r.left), B(r.bottom), R(r.right), Rp(r.right - thickness), Bp(r.bottom - thickness),
          B1(r.bottom - 1), M((r.left + r.right) / 2), w(r.right - r.left) {}
    SInt32 T, L, B, R, Rp, Bp, B1, M, w;
};

} // namespace

// A parallelogram, its top rising to the right. In a rectangle 32 by 96 at the origin, with
// thickness 1 and slant 16, the top runs from (0, 16) to (31, 0) and the bottom from (31, 79) to
// (0, 95), written as h, v.
void CTurn::DrawClockwiseTurn(Rect r) {
    const STurnMeasures m(r, mLineThickness);
    const SInt32 sh = CalcSlantHeight();
    DrawOutline({{Pt(m.Rp, m.Bp - sh), Pt(m.L, m.Bp)}, {Pt(m.L, m.T + sh), Pt(m.Rp, m.T)}},
                {{Pt(m.Rp, m.T), Pt(m.Rp, m.Bp - sh)}, {Pt(m.L, m.Bp), Pt(m.L, m.T + sh)}});
    DrawBands(r, true);
}

void CTurn::DrawCounterClockwiseTurn(Rect r) {
    const STurnMeasures m(r, mLineThickness);
    const SInt32 sh = CalcSlantHeight();
    DrawOutline({{Pt(m.L, m.Bp - sh), Pt(m.Rp, m.Bp)}, {Pt(m.Rp, m.T + sh), Pt(m.L, m.T)}},
                {{Pt(m.L, m.T), Pt(m.L, m.Bp - sh)}, {Pt(m.Rp, m.Bp), Pt(m.Rp, m.T + sh)}});
    // False tells DrawBands that the top slant's low end is on the right, matching the mirrored
    // outline above.
    DrawBands(r, false);
}

// Both ends bend upward in the middle by the slant height, which keeps them parallel; the backward
// kind bends both downward.
void CTurn::DrawForwardSumersault(Rect r) {
    const STurnMeasures m(r, mLineThickness);
    const SInt32 sh = CalcSlantHeight();
    DrawOutline({{Pt(m.L, m.T + sh), Pt(m.M, m.T), Pt(m.Rp, m.T + sh)},
                 {Pt(m.Rp, m.B), Pt(m.M, m.B - sh), Pt(m.L, m.B)}},
                {{Pt(m.Rp, m.T + sh), Pt(m.Rp, m.B)}, {Pt(m.L, m.B), Pt(m.L, m.T + sh)}});
}

void CTurn::DrawBackwardSumersault(Rect r) {
    const STurnMeasures m(r, mLineThickness);
    const SInt32 sh = CalcSlantHeight();
    DrawOutline({{Pt(m.L, m.T), Pt(m.M, m.T + sh), Pt(m.Rp, m.T)},
                 {Pt(m.Rp, m.B1 - sh), Pt(m.M, m.B1), Pt(m.L, m.B1 - sh)}},
                {{Pt(m.Rp, m.T), Pt(m.Rp, m.B1 - sh)}, {Pt(m.L, m.B1 - sh), Pt(m.L, m.T)}});
}

namespace {

// The depth of a cartwheel's notch: the slant, but between 3 pixels and a square.
SInt32 CartwheelDepth(SInt32 slant) {
    // With 16-pixel squares a slant of 24 becomes 16 and one of 1 becomes 3. The lower limit is
    // applied last, so it wins when a square is smaller than 3 pixels.
    return std::max<SInt32>(3, std::min(slant, Sq()));
}

} // namespace

// The top wedge has its tip on the left and the bottom one on the right, so the sides are offset
// but equally long. With top 0, B1 95 and depth 16, the right side runs from 32 to 79 and the left
// from 16 to 63.
void CTurn::DrawLeftCartwheel(Rect r) {
    const STurnMeasures m(r, mLineThickness);
    const SInt32 c = CartwheelDepth(CalcSlantHeight());
    DrawOutline({{Pt(m.Rp, m.T), Pt(m.L, m.T + c), Pt(m.Rp, m.T + 2 * c)},
                 {Pt(m.Rp, m.B1 - c), Pt(m.L, m.B1)},
                 {Pt(m.Rp, m.B1 - c), Pt(m.L, m.B1 - 2 * c)}},
                {{Pt(m.Rp, m.T + 2 * c), Pt(m.Rp, m.B1 - c)}, {Pt(m.L, m.B1 - 2 * c), Pt(m.L, m.T + c)}});
}

void CTurn::DrawRightCartwheel(Rect r) {
    const STurnMeasures m(r, mLineThickness);
    const SInt32 c = CartwheelDepth(CalcSlantHeight());
    DrawOutline({{Pt(m.L, m.T), Pt(m.Rp, m.T + c), Pt(m.L, m.T + 2 * c)},
                 {Pt(m.L, m.B1 - c), Pt(m.Rp, m.B1)},
                 {Pt(m.L, m.B1 - c), Pt(m.Rp, m.B1 - 2 * c)}},
                {{Pt(m.L, m.T + 2 * c), Pt(m.L, m.B1 - c)}, {Pt(m.Rp, m.B1 - 2 * c), Pt(m.Rp, m.T + c)}});
}

// Both ends bend into the sign, so the sides keep the full height. DrawAnySumersault bends them
// outward and shortens its sides by the slant at either end.
void CTurn::DrawAnyTurn(Rect r) {
    const STurnMeasures m(r, mLineThickness);
    const SInt32 sh = CalcSlantHeight();
    DrawOutline({{Pt(m.L, m.T), Pt(m.M, m.T + sh), Pt(m.Rp, m.T)},
                 {Pt(m.Rp, m.B1), Pt(m.M, m.B1 - sh), Pt(m.L, m.B1)}},
                {{Pt(m.Rp, m.T), Pt(m.Rp, m.B1)}, {Pt(m.L, m.B1), Pt(m.L, m.T)}});
}

// Each end is a full slant plus half of the opposite one, which stops where the two would cross:
// at the middle, sh / 2 from the edge. DrawAltRightOrLeftTurn swaps which slant is drawn in full.
void CTurn::DrawRightOrLeftTurn(Rect r) {
    const STurnMeasures m(r, mLineThickness);
    const SInt32 sh = CalcSlantHeight();
    DrawOutline({{Pt(m.L, m.T), Pt(m.M, m.T + sh / 2)},
                 {Pt(m.L, m.T + sh), Pt(m.Rp, m.T)},
                 {Pt(m.L, m.B1), Pt(m.Rp, m.B1 - sh)},
                 {Pt(m.Rp, m.B1), Pt(m.M, m.B1 - sh / 2)}},
                {{Pt(m.Rp, m.T), Pt(m.Rp, m.B1)}, {Pt(m.L, m.T), Pt(m.L, m.B1)}});
}

void CTurn::DrawAltRightOrLeftTurn(Rect r) {
    const STurnMeasures m(r, mLineThickness);
    const SInt32 sh = CalcSlantHeight();
    DrawOutline({{Pt(m.Rp, m.T), Pt(m.M, m.T + sh / 2)},
                 {Pt(m.Rp, m.T + sh), Pt(m.L, m.T)},
                 {Pt(m.Rp, m.B1), Pt(m.L, m.B1 - sh)},
                 {Pt(m.L, m.B1), Pt(m.M, m.B1 - sh / 2)}},
                {{Pt(m.L, m.T), Pt(m.L, m.B1)}, {Pt(m.Rp, m.T), Pt(m.Rp, m.B1)}});
}

void CTurn::DrawAnySumersault(Rect r) {
    const STurnMeasures m(r, mLineThickness);
    const SInt32 sh = CalcSlantHeight();
    DrawOutline({{Pt(m.L, m.T + sh), Pt(m.M, m.T), Pt(m.Rp, m.T + sh)},
                 {Pt(m.Rp, m.B1 - sh), Pt(m.M, m.B1), Pt(m.L, m.B1 - sh)}},
                {{Pt(m.Rp, m.T + sh), Pt(m.Rp, m.B1 - sh)}, {Pt(m.L, m.B1 - sh), Pt(m.L, m.T + sh)}});
}

// Depth comes from the width here, not from CalcSlantHeight, so the wedges keep their shape as the
// sign grows taller. The short stroke meets the wedge's far arm at its middle: at width 32 and top
// 0, that is 48 down. The bottom repeats the top turned by half a circle.
void CTurn::DrawRightOrLeftCartwheel(Rect r) {
    const STurnMeasures m(r, mLineThickness);
    const SInt32 w = m.w;
    DrawOutline({{Pt(m.L, m.T), Pt(m.Rp, m.T + w), Pt(m.L, m.T + 2 * w)},
                 {Pt(m.L, m.T + w), Pt(m.M, m.T + w + w / 2)},
                 {Pt(m.Rp, m.B1), Pt(m.L, m.B1 - w), Pt(m.Rp, m.B1 - 2 * w)},
                 {Pt(m.Rp, m.B1 - w), Pt(m.M, m.B1 - w - w / 2)}},
                {{Pt(m.L, m.T + w), Pt(m.L, m.B1 - w)}, {Pt(m.Rp, m.B1 - w), Pt(m.Rp, m.T + w)}});
}

// ---- the bands

void CTurn::DrawBands(const Rect& r, bool clockwise) {
    const STurnMeasures m(r, mLineThickness);
    const SInt32 sh = CalcSlantHeight();
    const SInt32 spacing = CalcStripeSpace();
    SDimension32 image;
    GetImageSize(image);
    // A band never reaches past the sign, whatever share it was given.
    const SInt32 whole = std::max<SInt32>(0, image.height);
    // Multiplying before dividing loses less than a pixel: 20 percent of 96 is 1920 / 100 = 19.
    // The upper bound is kept from going negative because std::clamp needs its limits in order.
    const SInt32 tp = std::clamp<SInt32>(SInt32(mTopSize) * image.height / 100, 0, whole);
    const SInt32 bp = std::clamp<SInt32>(SInt32(mBottomSize) * image.height / 100, 0, whole);
    // The side under the top slant's low end, and the other one.
    const SInt32 low = clockwise ? m.L : m.Rp;
    const SInt32 high = clockwise ? m.Rp : m.L;
    const Pattern black = Black();
    auto line = [](Point a, Point b) { Polyline({a, b}); };
    auto dot = [this](std::initializer_list<Point> points, SInt32 height) {
        // Between OpenPoly and ClosePoly the lines are recorded, not drawn. The polygon serves for
        // its bounding box and must be released with KillPoly afterwards.
        PolyHandle poly = OpenPoly();
        Polyline(points);
        ClosePoly();
        FillWithMiddleLevel(*poly, height);
        KillPoly(poly);
    };

    // One band: dotted, black, or hatched with lines parallel to the slant from firstY on while
    // below endY; its edge toward the unpainted middle shows for the dotted and hatched levels.
    // A band without height has nothing to show.
    auto band = [&](UInt8 level, SInt32 height, std::initializer_list<Point> points, const Point(&edge)[2],
                    SInt32 firstY, SInt32 endY, bool edgeFirst) {
        if (height <= 0) {
            return;
        }
        switch (level) {
        case CDirection::MiddleLevel:
            line(edge[0], edge[1]);
            dot(points, height);
            break;
        case CDirection::LowLevel:
            FillPolygon(points, black);
            break;
        case CDirection::HighLevel:
            // The top band's edge lies below its hatching and the bottom band's above, so the flag
            // makes both draw from top to bottom.
            if (edgeFirst) {
                line(edge[0], edge[1]);
            }
            // y is the height at the low side; the other end lies sh higher, parallel to the
            // slant. The loop ends because CalcStripeSpace returns at least 1. With top 0, slant
            // 16, band 19 and spacing 7, y takes 23 and 30 and stops before 35.
            for (SInt32 y = firstY; y < endY; y += spacing) {
                line(Pt(low, y), Pt(high, y - sh));
            }
            if (!edgeFirst) {
                line(edge[0], edge[1]);
            }
            break;
        default:
            break;
        }
    };
    // The top band hangs from the top slant, its height measured along the sides, so the slant
    // comes on top of it in the points.
    band(mTopLevel, tp,
         {Pt(low, m.T + tp + sh), Pt(low, m.T + sh), Pt(high, m.T), Pt(high, m.T + tp),
          Pt(low, m.T + tp + sh)},
         {Pt(low, m.T + sh + tp), Pt(high, m.T + tp)}, m.T + sh + spacing, m.T + tp + sh, false);
    // The bottom band stands on the bottom slant: with Bp 95, slant 16 and band 28, the low side
    // runs from 95 to 67 and the high side from 79 to 51.
    band(mBottomLevel, bp,
         {Pt(low, m.Bp), Pt(low, m.Bp - bp), Pt(high, m.Bp - bp - sh), Pt(high, m.Bp - sh), Pt(low, m.Bp)},
         {Pt(low, m.Bp - bp), Pt(high, m.Bp - sh - bp)}, m.Bp - bp + spacing, m.Bp, true);
}

void CTurn::FillWithMiddleLevel(const Polygon& band, SInt32 partHeight) {
    const Rect& box = band.polyBBox;
    const SInt32 sq = Sq();
    const SInt32 bh = box.bottom - box.top;
    const SInt32 bw = box.right - box.left;
    // The box is taller than the band by the slant, and half of that excess is skipped at the top.
    // A band of 28 with slant 16 has a box of 44, so d is 8 and the centre lies 8 + 14 = 22 below
    // its top.
    const SInt32 d = (bh - partHeight) / 2;
    const SInt32 cy = box.top + d + (bh - 2 * d) / 2;
    const SInt32 cx = box.left + bw / 2;
    // A band less than two squares high would get a dot of no size: it keeps one of radius 1.
    const SInt32 radius = std::max<SInt32>(1, std::min(bh / sq, bw / sq) / 2);
    // A narrow band gets a short pen stroke instead of an oval, so this mark grows with the line
    // thickness. Whole squares count: a box 47 wide with 16-pixel squares gives 2.
    if (bw / sq < 3) {
        Polyline({Pt(cx, cy - 1), Pt(cx, cy)});
        return;
    }
    // The radius is half the smaller count of whole squares, in pixels: a box 5 squares high and 4
    // wide gives 2, an oval 4 pixels across.
    const Rect oval{cy - radius, cx - radius, cy + radius, cx + radius};
    const Pattern black = Black();
    FillOval(&oval, &black);
}

// ---------------------------------------------------------------- record

void CTurn::WriteInfoToHandle(CHandleStream& stream, Point offset) {
    WriteRecordStart(stream, kTurnRecord);
    CStretchSymbol::WriteInfoToHandle(stream, offset);
    // The stripe space is written unconditionally, so the file's version must be at least
    // kFirstStripeSpaceVersion for the constructor to read the record back in step.
    stream << mTopLevel << mBottomLevel << mTopSize << mBottomSize << mStripeSpace;
    stream << mType << mLineType << mMask;
    WriteRecordEnd(stream);
}

namespace {

// A dashed clockwise turn two squares wide with a black top band and a dotted bottom band.
CSymbol* SampleTurn() {
    CTurn* sign = CTurn::MakeTurn(CTurn::ClockwiseTurn);
    // Frame and image get the same size: the frame places the drawing, while the image size sets
    // slant, bands and stripe spacing.
    sign->ResizeFrameTo(2 * gSqSize, 6 * gSqSize, false);
    sign->ResizeImageTo(2 * gSqSize, 6 * gSqSize, false);
    sign->SetTopLevel(CDirection::LowLevel);
    sign->IncrementTopSize(20);
    sign->SetBottomLevel(CDirection::MiddleLevel);
    sign->IncrementBottomSize(30);
    sign->SetLineType(CTurn::DashedLine);
    // Neither band is hatched, so this value reaches the record but does not show in the drawing.
    sign->SetStripeSpace(1);
    sign->SetMask(1);
    return sign;
}

// Registers two ways to create a turn: from a record by its type code, and from a pane description
// by class_ID.
const StSignRegistration sTurnKind("CTurn", kTurnRecord, {&ReadElementOf<CTurn>, nullptr}, &SampleTurn,
                                   CTurn::class_ID, &CTurn::CreateTurnStream);

} // namespace
