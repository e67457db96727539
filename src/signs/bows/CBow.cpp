/*
 * Draws bows as QuickDraw strokes and half ovals picked by kind, direction and line type, and
 * keeps those choices in the sign's record. Drawing runs from DrawSelf through DoQDInstructions,
 * which sets pen and colours, to DrawBow, which picks one form; the forms rely on that pen state
 * and on the frame they are handed. The four address forms only work out coordinates, and one
 * shared routine strokes them. Flips change kind or direction without redrawing. The later helpers
 * for sizing, handles and offsets serve bows that also keep inner points.
 */
#include "CBow.h"

#include "BowDrawing.h"
#include "MouseTracking.h"
#include "QuickDraw.h"
#include "ScoreTypes.h"
#include "SignRegistry.h"
#include "StColorPenState.h"
#include "SymbolRecord.h"
#include "SysBeep.h"
#include "UQDraw.h"
#include "globals.h"

#include <algorithm>
#include <cstdlib>

using namespace BowDrawing;

// Kind and direction are stored as given. A kind that DrawBow does not know draws nothing, and so
// does an addition bow with direction UpBow.
CBow* CBow::MakeBow(UInt8 type, UInt8 direction) {
    return new CBow(NewBowPane(kUserCon), NewBowImage(), type, direction);
}

// Starts at one square each way, the same size as the image NewBowImage gives, so pane and image
// agree from the start.
SPaneInfo CBow::NewBowPane(OSType userCon) {
    SPaneInfo pane;
    pane.width = gSqSize;
    pane.height = gSqSize;
    pane.visible = true;
    pane.enabled = true;
    pane.userCon = static_cast<SInt32>(userCon);
    return pane;
}

SViewInfo CBow::NewBowImage() {
    SViewInfo view;
    view.imageSize = {gSqSize, gSqSize};
    view.scrollUnit = {0, 0};
    return view;
}

// The cast drops the fraction: magnification 2.5 gives 2, and 0.5 gives 0, which is raised to 1.
SInt16 CBow::NewBowThickness() {
    // Below magnification 1 the whole part is 0, and a pen of no width draws nothing.
    return static_cast<SInt16>(std::max<SInt32>(1, static_cast<SInt32>(gMagFactor)));
}

CBow::CBow(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, UInt8 type, UInt8 direction)
    : CStretchSymbol(paneInfo, viewInfo), mType(type), mDirection(direction) {
    mLineThickness = NewBowThickness();
}

// The bows with inner points take the same thickness as the plain ones: a bow made at
// magnification 2 that started at 1 would come back from a save (which scales to 1 and back)
// twice as thick as it was drawn.
CBow::CBow(const SPaneInfo& paneInfo, const SViewInfo& viewInfo) : CStretchSymbol(paneInfo, viewInfo) {
    mLineThickness = NewBowThickness();
}

// The fields are read in the order WriteDerivedInfoToHandle writes them, after the base part;
// change both together or old records shift. A kind read here that no drawing case matches draws
// nothing.
CBow::CBow(CHandleStream& stream, SInt16) : CStretchSymbol(stream) {
    static constexpr const char* kFields[] = {"kind", "direction", "line type", "double-line pad"};
    stream.NameFields(kFields);
    stream >> mType >> mDirection >> mLineType;
    mDoubleLinePad = ReadDoubleLinePad(stream);
    // MakeBow passes this tag in with the pane info; a bow read from a stream is given it here.
    SetUserCon(static_cast<SInt32>(kUserCon));
}

// The members are listed by hand, so a field added to the class must be added here too or copies
// lose it.
CBow::CBow(const CBow& source)
    : CStretchSymbol(source), mType(source.mType), mDirection(source.mDirection), mLineType(source.mLineType),
      mDoubleLinePad(source.mDoubleLinePad) {}

// Holds the pad to the same limits as SetDoubleLinePad, so the inset ovals can count on that range
// whether the pad was read or set.
UInt8 CBow::ReadDoubleLinePad(CHandleStream& stream) {
    UInt8 pad = 0;
    stream >> pad;
    return static_cast<UInt8>(ClampRead(pad, kMinDoubleLinePad, kMaxDoubleLinePad, "double-line pad"));
}

// Makes a plain CBow, so a derived kind needs its own override or its copy loses the derived part.
CSymbol* CBow::Copy(bool) {
    return new CBow(*this);
}

// Only touch and address bows have line styles. For other kinds, or an unknown style, the call is
// silently ignored, so the kind must be set first: DashedLine on a phrase bow changes nothing.
void CBow::SetLineType(UInt8 lineType) {
    const bool styled = mType == TouchBow || mType == LeftAddressBow || mType == RightAddressBow;
    const bool known = lineType == SolidLine || lineType == DoubleLine || lineType == DashedLine ||
                       lineType == DoubleDashedLine;
    if (styled && known) {
        mLineType = lineType;
    }
}

void CBow::SetDoubleLinePad(UInt8 pad) {
    mDoubleLinePad = std::clamp(pad, kMinDoubleLinePad, kMaxDoubleLinePad);
}

// ---------------------------------------------------------------- flips

bool CBow::DrawsLeftForm() const {
    // An emphasis bracket draws its right form only for direction 3; the other kinds their left
    // form only for direction 2.
    return mType == EmphasisBow ? mDirection != RightBow : mDirection == LeftBow;
}

// Each direction other than UpBow counts as down. Drawing and FlipVertical both ask here, so a
// flip turns over the form that is on screen.
bool CBow::DrawsUpForm() const {
    return mDirection == UpBow;
}

void CBow::FlipHorizontal(UInt8) {
    switch (mType) {
    case AdditionBow:
        // A bracket open at the bottom (or one that draws nothing) is its own mirror image.
        if (mDirection == LeftBow || mDirection == RightBow) {
            mDirection = mDirection == LeftBow ? RightBow : LeftBow;
        }
        break;
    case PhraseBow:
    case InclusionBow:
    case EmphasisBow:
        // Goes by the form drawn, not the stored value: an emphasis bow with direction UpBow draws
        // its left form, so it flips to RightBow.
        mDirection = DrawsLeftForm() ? RightBow : LeftBow;
        break;
    case LeftAddressBow:
        // Address bows hold their side in the kind and use the direction for up or down, so the
        // mirror image swaps the kind. Both kinds take line styles, so the style stays valid.
        mType = RightAddressBow;
        break;
    case RightAddressBow:
        mType = LeftAddressBow;
        break;
    default:
        SysBeep(1);
        break;
    }
}

void CBow::FlipVertical(UInt8) {
    switch (mType) {
    case TouchBow:
    case LeftAddressBow:
    case RightAddressBow:
        mDirection = DrawsUpForm() ? DownBow : UpBow;
        break;
    // The remaining kinds have no separate up and down forms to swap, so they beep and stay as
    // they are.
    default:
        SysBeep(1);
        break;
    }
}

// ---------------------------------------------------------------- drawing

void CBow::DrawSelf() {
    Rect frame;
    CalcLocalFrameRect(frame);
    DoQDInstructions(frame);
    SDimension32 image;
    GetImageSize(image);
    // Handles need an image at least one whole square high: with 16-pixel squares, a height of 15
    // divides to 0 and shows none. The test of gSqSize comes first to keep the division from
    // failing on zero.
    if (IsResizeable() && gSqSize > 0 && image.height / gSqSize > 0) {
        DrawResizeHandles();
    }
}

void CBow::DoQDInstructions(Rect& frame) {
    // Saves the port's pen and colours and puts them back when this method ends. It must stand
    // before Normalize, which resets them; the bow's own colour and pen follow for the same
    // reason.
    StColorPenState saved;
    StColorPenState::Normalize();
    RGBForeColor(&mColor);
    // The white background is what EraseRect fills with when a double address bow clears its
    // joint.
    RGBBackColor(&RGBWhite);
    // The pen hangs below and to the right of its point, which is why the forms pull strokes on
    // the right and bottom edges in by the thickness.
    PenSize(mLineThickness, mLineThickness);
    DrawBow(frame);
}

// The conditionals pick between two forms, so an unexpected direction still draws one of them;
// only the addition bow tests each direction by name.
void CBow::DrawBow(const Rect& r) {
    switch (mType) {
    case PhraseBow:
        DrawsLeftForm() ? DrawLeftPhraseBow(r) : DrawRightPhraseBow(r);
        break;
    case AdditionBow:
        if (mDirection == LeftBow) {
            DrawLeftAdditionBow(r);
        } else if (mDirection == RightBow) {
            DrawRightAdditionBow(r);
        } else if (mDirection == DownBow) {
            DrawDownAdditionBow(r);
        }
        break;
    case InclusionBow:
        DrawsLeftForm() ? DrawLeftInclusionBow(r) : DrawRightInclusionBow(r);
        break;
    case TouchBow:
        DrawsUpForm() ? DrawUpTouchBow(r) : DrawDownTouchBow(r);
        break;
    case LeftAddressBow:
        DrawsUpForm() ? DrawUpLeftAddressBow(r) : DrawDownLeftAddressBow(r);
        break;
    case RightAddressBow:
        DrawsUpForm() ? DrawUpRightAddressBow(r) : DrawDownRightAddressBow(r);
        break;
    case EmphasisBow:
        DrawsLeftForm() ? DrawLeftEmphasisBow(r) : DrawRightEmphasisBow(r);
        break;
    default:
        break;
    }
}

namespace {

// The dashed upper or lower half of the oval of o.
void DashedHalf(const Rect& o, bool upper) {
    // The same guard as Arc has: an inset wider than half the oval turns it inside out, and then
    // nothing is drawn.
    if (o.bottom <= o.top || o.right <= o.left) {
        return;
    }
    upper ? UQDraw::DrawTopDashedArc(o) : UQDraw::DrawBottomDashedArc(o);
}

// Takes h before v, the reverse of the order in which a Point is filled.
void Stroke(SInt32 h1, SInt32 v1, SInt32 h2, SInt32 v2) {
    MoveTo(h1, v1);
    LineTo(h2, v2);
}

// Does not check the result: a rectangle 20 high, inset by 12, ends with top 12 and bottom 8. The
// arc routines drop such ovals.
Rect Inset(Rect r, SInt32 by) {
    r.top += by;
    r.left += by;
    r.bottom -= by;
    r.right -= by;
    return r;
}

// One address bow: a half oval at one end of the frame and a tail along the edge to the other.
struct SAddressForm {
    // Also picks the upper or lower half for dashed arcs, which ignore the start angles.
    bool up;      // stands on the bottom edge (else hangs from the top)
    Rect a1;      // the single stroke's oval
    Rect a2, a3;  // the two ovals of a double stroke
    SInt32 start; // where each half oval starts
    // Used only by the solid double stroke, whose second arc may stop short of its tail; the
    // dashed style draws the full half.
    SInt32 a3Start, a3Sweep;
    Point tail1From, tail1To; // (v, h)
    Point tail2From, tail2To;
    Rect erase; // what a double stroke clears where its tails meet the arcs (empty: nothing)
};

void DrawAddressForm(const SAddressForm& f, UInt8 lineType, const Rect& frame) {
    switch (lineType) {
    case CBow::SolidLine:
        Stroke(f.tail1From.h, f.tail1From.v, f.tail1To.h, f.tail1To.v);
        Arc(f.a1, f.start, 180);
        break;
    // The clearing must come last, since it removes parts of arcs and tails already drawn.
    case CBow::DoubleLine: {
        Stroke(f.tail1From.h, f.tail1From.v, f.tail1To.h, f.tail1To.v);
        Stroke(f.tail2From.h, f.tail2From.v, f.tail2To.h, f.tail2To.v);
        Arc(f.a2, f.start, 180);
        Arc(f.a3, f.a3Start, f.a3Sweep);
        // Only inside the frame: in a picture of the whole score, what lies beside the bow
        // belongs to other signs.
        Rect clear{std::max(f.erase.top, frame.top), std::max(f.erase.left, frame.left),
                   std::min(f.erase.bottom, frame.bottom), std::min(f.erase.right, frame.right)};
        // An empty erase rectangle ends here: its zeros make top at least 0 and bottom at most 0,
        // so bottom is never greater and nothing is cleared.
        if (clear.bottom > clear.top && clear.right > clear.left) {
            EraseRect(&clear);
        }
        break;
    }
    case CBow::DashedLine:
        UQDraw::DrawHorizontalDashedLine(f.tail1From, f.tail1To);
        DashedHalf(f.a1, f.up);
        break;
    case CBow::DoubleDashedLine:
        UQDraw::DrawHorizontalDashedLine(f.tail1From, f.tail1To);
        UQDraw::DrawHorizontalDashedLine(f.tail2From, f.tail2To);
        DashedHalf(f.a2, f.up);
        DashedHalf(f.a3, f.up);
        break;
    default:
        break;
    }
}

} // namespace

void CBow::DrawLeftPhraseBow(Rect r) {
    // The oval is twice the frame's width, so its left half fills the frame: edges 10 and 30 give
    // an oval from 10 to 50, centred on 30. Angles start at the top and grow clockwise, so -180
    // runs down the left side.
    Arc(Rect{r.top, r.left, r.bottom, r.right + Width(r)}, 0, -180);
}

// Here the oval reaches one frame width to the left, and the half drawn is the right one, centred
// on the frame's left edge.
void CBow::DrawRightPhraseBow(Rect r) {
    Arc(Rect{r.top, r.left - Width(r), r.bottom, r.right}, 0, 180);
}

void CBow::DrawLeftAdditionBow(Rect r) {
    const SInt32 t = mLineThickness;
    MoveTo(r.right, r.top);
    LineTo(r.left, r.top);
    LineTo(r.left, r.bottom - t);
    LineTo(r.right, r.bottom - t);
}

void CBow::DrawRightAdditionBow(Rect r) {
    const SInt32 t = mLineThickness;
    // The right stroke stands one thickness inside: with the right edge at 40 and a pen of 2, it
    // covers 38 to 40.
    MoveTo(r.left, r.top);
    LineTo(r.right - t, r.top);
    LineTo(r.right - t, r.bottom - t);
    LineTo(r.left, r.bottom - t);
}

void CBow::DrawDownAdditionBow(Rect r) {
    const SInt32 t = mLineThickness;
    MoveTo(r.left, r.bottom);
    LineTo(r.left, r.top);
    LineTo(r.right - t, r.top);
    LineTo(r.right - t, r.bottom - t);
}

void CBow::DrawLeftInclusionBow(Rect r) {
    // The height of each corner oval: a quarter of the frame, but at least one square. A frame 160
    // high with squares of 16 gives 40, so each corner takes 20 and the straight stroke runs from
    // 20 to 140.
    const SInt32 c = std::max<SInt32>(Height(r) / 4, gSqSize);
    const SInt32 w = Width(r);
    Arc(Rect{r.top, r.left, r.top + c, r.right + w}, 0, -90);
    Stroke(r.left, r.top + c / 2, r.left, r.bottom - c / 2);
    Arc(Rect{r.bottom - c, r.left, r.bottom, r.right + w}, -90, -90);
}

void CBow::DrawRightInclusionBow(Rect r) {
    const SInt32 c = std::max<SInt32>(Height(r) / 4, gSqSize);
    const SInt32 w = Width(r);
    const SInt32 t = mLineThickness;
    Arc(Rect{r.top, r.left - w, r.top + c, r.right}, 0, 90);
    // Arcs are drawn inside their oval but a line hangs to the right of its point, so only the
    // line needs the thickness taken off to meet the corners.
    Stroke(r.right - t, r.top + c / 2, r.right - t, r.bottom - c / 2);
    Arc(Rect{r.bottom - c, r.left - w, r.bottom, r.right}, 90, 90);
}

void CBow::DrawUpTouchBow(Rect r) {
    // Doubling the height downwards puts the oval's centre on the bottom edge, so its upper half
    // fills the frame.
    const Rect o{r.top, r.left, r.bottom + Height(r), r.right};
    switch (mLineType) {
    case SolidLine:
        Arc(o, -90, 180);
        break;
    case DoubleLine:
        Arc(o, -90, 180);
        // Insetting the full oval keeps its centre: 0 to 40 with a pad of 4 becomes 4 to 36, still
        // centred on 20. Both arcs therefore end level on the frame's bottom edge.
        Arc(Inset(o, mDoubleLinePad), -90, 180);
        break;
    case DashedLine:
        DashedHalf(o, true);
        break;
    case DoubleDashedLine:
        DashedHalf(o, true);
        DashedHalf(Inset(o, mDoubleLinePad), true);
        break;
    default:
        break;
    }
}

void CBow::DrawDownTouchBow(Rect r) {
    // The oval extends upwards instead, with its centre on the top edge, and the sweep from 90
    // passes through the bottom.
    const Rect o{r.top - Height(r), r.left, r.bottom, r.right};
    switch (mLineType) {
    case SolidLine:
        Arc(o, 90, 180);
        break;
    case DoubleLine:
        Arc(o, 90, 180);
        Arc(Inset(o, mDoubleLinePad), 90, 180);
        break;
    case DashedLine:
        DashedHalf(o, false);
        break;
    case DoubleDashedLine:
        DashedHalf(o, false);
        DashedHalf(Inset(o, mDoubleLinePad), false);
        break;
    default:
        break;
    }
}

// The half oval of an address bow is at most twice the frame's height wide: a half circle
// when the frame is wide enough, the whole width otherwise.
void CBow::DrawUpLeftAddressBow(Rect r) {
    const SInt32 h = Height(r), p = mDoubleLinePad;
    // In a frame 20 high and 100 wide this is 40, a true half circle with a tail of 60. At 30 wide
    // it is 30, and the tail has no length.
    const SInt32 a = std::min(2 * h, Width(r));
    const SInt32 y = r.bottom - mLineThickness;
    // In a double stroke the inner arc meets the lower tail and the outer arc the upper one. With
    // left 0, a 40 and pad 4, the ovals span 4 to 40 and 0 to 44, and the tails start at 40 and
    // 44. The outer arc ends at 88 degrees, short of the level, because its tail lies a pad
    // higher.
    const SAddressForm f{true,
                         Rect{r.top, r.left, r.bottom + h, r.left + a},
                         Rect{r.top + p, r.left + p, r.bottom + h, r.left + a},
                         Rect{r.top, r.left, r.bottom + h, r.left + a + p},
                         -90,
                         -90,
                         178,
                         Point{y, r.left + a},
                         Point{y, r.right},
                         Point{y - p, r.left + a + p},
                         Point{y - p, r.right},
                         Rect{}};
    DrawAddressForm(f, mLineType, r);
}

void CBow::DrawDownLeftAddressBow(Rect r) {
    const SInt32 h = Height(r), p = mDoubleLinePad;
    const SInt32 a = std::min(2 * h, Width(r));
    // The arc hangs from the top edge, so the tails need no allowance for the pen. Its sweep
    // begins at the tail side, so the two degrees left out come off the start: 92 to 270.
    const SAddressForm f{false,
                         Rect{r.top - h, r.left, r.bottom, r.left + a},
                         Rect{r.top - h, r.left + p, r.bottom - p, r.left + a},
                         Rect{r.top - h, r.left, r.bottom, r.left + a + p},
                         90,
                         92,
                         178,
                         Point{r.top, r.left + a},
                         Point{r.top, r.right},
                         Point{r.top + p, r.left + a + p},
                         Point{r.top + p, r.right},
                         Rect{}};
    DrawAddressForm(f, mLineType, r);
}

void CBow::DrawUpRightAddressBow(Rect r) {
    const SInt32 h = Height(r), p = mDoubleLinePad, t = mLineThickness;
    const SInt32 a = std::min(2 * h, Width(r));
    const SInt32 y = r.bottom - t;
    // Mirrors the left form, but the outer arc sweeps its full 180 and its foot is erased between
    // the tails. With bottom 20, pen 1 and pad 4, rows 15 to 18 are cleared and the lower tail on
    // row 19 stays. A pen as thick as the pad leaves no gap, so nothing is erased.
    const SAddressForm f{true,
                         Rect{r.top, r.right - a, r.bottom + h, r.right},
                         Rect{r.top + p, r.right - a, r.bottom + h, r.right - p},
                         Rect{r.top, r.right - a - p, r.bottom + h, r.right},
                         -90,
                         -90,
                         180,
                         Point{y, r.left},
                         Point{y, r.right - a},
                         Point{y - p, r.left},
                         Point{y - p, r.right - a - p},
                         t < p ? Rect{y - p, r.right - a - p, y, r.right - a} : Rect{}};
    DrawAddressForm(f, mLineType, r);
}

void CBow::DrawDownRightAddressBow(Rect r) {
    const SInt32 h = Height(r), p = mDoubleLinePad, t = mLineThickness;
    const SInt32 a = std::min(2 * h, Width(r));
    // The cleared patch starts one thickness down to spare the tail on the top edge: with top 0,
    // pen 1 and pad 4 it covers rows 1 to 4.
    const SAddressForm f{false,
                         Rect{r.top - h, r.right - a, r.bottom, r.right},
                         Rect{r.top - h, r.right - a, r.bottom - p, r.right - p},
                         Rect{r.top - h, r.right - a - p, r.bottom, r.right},
                         90,
                         90,
                         180,
                         Point{r.top, r.left},
                         Point{r.top, r.right - a},
                         Point{r.top + p, r.left},
                         Point{r.top + p, r.right - a - p},
                         t < p ? Rect{r.top + t, r.right - a - p, r.top + t + p, r.right - a} : Rect{}};
    DrawAddressForm(f, mLineType, r);
}

// One unbroken path: the full side on the right, with a hook one square long at each left corner.
// In a frame of two squares or less in height the hooks meet and the bracket closes.
void CBow::DrawRightEmphasisBow(Rect r) {
    const SInt32 t = mLineThickness, s = gSqSize;
    MoveTo(r.left, r.bottom - s);
    LineTo(r.left, r.bottom - t);
    LineTo(r.right - t, r.bottom - t);
    LineTo(r.right - t, r.top);
    LineTo(r.left, r.top);
    LineTo(r.left, r.top + s);
}

void CBow::DrawLeftEmphasisBow(Rect r) {
    const SInt32 t = mLineThickness, s = gSqSize;
    MoveTo(r.right - t, r.bottom - s);
    LineTo(r.right - t, r.bottom - t);
    LineTo(r.left, r.bottom - t);
    LineTo(r.left, r.top);
    LineTo(r.right - t, r.top);
    LineTo(r.right - t, r.top + s);
}

// ---------------------------------------------------------------- bows with inner points

void CBow::SizeWithPoints(const SMouseDownEvent& event) {
    // Holds control until the button is released. Each new frame is worked out from the starting
    // frame f, not from the last one, so cuts to whole squares do not add up.
    const SInt32 sq = gSqSize;
    const Rect f = SuperLocalFrame();
    Point down = event.wherePort;
    if (const LView* super = GetSuperView()) {
        // Brings the click into the superview's coordinates, the ones SuperLocalMouse uses, so the
        // two points can be compared below.
        super->PortToLocalPoint(down);
    }
    Rect last = f;
    // Below right is assumed until the mouse passes beyond a corner; after that the last quadrant
    // holds while the mouse is level with the frame.
    int q = 3;
    Refresh();
    while (StillDown()) {
        const Point m = SuperLocalMouse();
        q = QuadrantBeyond(f, m, q);
        if (m == down) {
            continue;
        }
        Rect n = SpanToMouse(q, f, m);
        // A side of half a square or less is refused and the last size stays: with squares of 16,
        // 8 is refused and 9 is taken.
        if (Width(n) <= sq / 2 || Height(n) <= sq / 2) {
            continue;
        }
        // Option gives free sizing. Otherwise, with squares of 16, a width of 45 loses 13 and
        // becomes 32, while a width of 12 is kept.
        if (!IsOptionPressed() && sq > 0) {
            // Whole squares, cut on the sides at the mouse; less than a square stays as it is.
            const SInt32 cutW = Width(n) >= sq ? Width(n) % sq : 0;
            const SInt32 cutH = Height(n) >= sq ? Height(n) % sq : 0;
            // Odd quadrants lie to the right and those from 2 up lie below, so the cut falls on
            // the dragged sides and the opposite ones stay put.
            if (q == 1 || q == 3) {
                n.right -= cutW;
            } else {
                n.left += cutW;
            }
            if (q >= 2) {
                n.bottom -= cutH;
            } else {
                n.top += cutH;
            }
        }
        // Redraws only when the size changes. The points are set after the new frame is applied
        // and before the bow is shown, so they are drawn in step with it.
        if (n != last) {
            ApplyDragFrame(n, last);
            SetPoints();
            ShowNow();
            last = n;
        }
    }
}

SInt32 CBow::PointHandleSize() {
    return static_cast<SInt32>(static_cast<float>(gBowResizeHandleWidth) * gMagFactor);
}

void CBow::DrawPointHandle(const Rect& r) {
    // Clears the inside first so that the bow's line does not show through the handle.
    EraseRect(&r);
    FrameRect(&r);
}

// Tests a square, edges included, reaching size to each side of p: with size 4, a click 4 away on
// both axes hits and one 5 away on either misses.
bool CBow::IsNear(Point where, Point p, SInt32 size) {
    return std::abs(where.h - p.h) <= size && std::abs(where.v - p.v) <= size;
}

Point CBow::ReadOffset(CHandleStream& stream, const char* what) {
    Point p;
    stream >> p;
    // No bow is larger than a page; beyond that a point would only overflow the drawing.
    p.v = ClampRead(p.v, -kMaxPageSide, kMaxPageSide, what);
    // Each axis is held by itself, so a point too far out one way keeps its other offset. The
    // range runs both ways because offsets may be negative.
    p.h = ClampRead(p.h, -kMaxPageSide, kMaxPageSide, what);
    return p;
}

// ---------------------------------------------------------------- record

void CBow::WriteInfoToHandle(CHandleStream& stream, Point offset) {
    WriteRecordStart(stream, kRecordType);
    WriteDerivedInfoToHandle(stream, offset);
    WriteRecordEnd(stream);
}

// Writes the fields without the record's start and end, which the caller supplies around them.
void CBow::WriteDerivedInfoToHandle(CHandleStream& stream, Point offset) {
    CStretchSymbol::WriteInfoToHandle(stream, offset);
    stream << mType << mDirection << mLineType << mDoubleLinePad;
}

namespace {
// The sample must be a kind that takes line styles, or SetLineType would ignore the double line
// and the pad would have no part in its drawing.
const StSignRegistration sBowKind("CBow", kBowRecord, {&ReadElementOf<CBow>, nullptr}, []() -> CSymbol* {
    CBow* bow = CBow::MakeBow(CBow::RightAddressBow, CBow::UpBow);
    bow->SetLineType(CBow::DoubleLine);
    return bow;
});
} // namespace
