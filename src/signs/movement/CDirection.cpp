/*
 * Draws and edits a framed sign whose body is split into a top, middle and bottom part, each with
 * a level that selects its fill and a size in percent. DoQDInstructions sets the pen, takes the
 * white margin off the rectangle and picks the shape by mType. The notched, diagonal and plain
 * shapes measure the rectangle, describe themselves in an SFramedShape and leave the painting to
 * DrawFramed, while the two pointed shapes paint themselves in DrawPointed. Drawing and writing
 * take the parts from MergedParts, so a part with the middle's level counts as middle. Two static
 * objects at the end hook the class up at program start.
 */
#include "CDirection.h"

#include "CScore.h"
#include "CScoreArea.h"
#include "CStaff.h"
#include "Geometry.h"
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
#include <initializer_list>
#include <optional>
#include <tuple>
#include <vector>

using namespace USignDraw;

namespace {

// The grid square as a divisor.
SInt32 Sq() {
    // At magnifications where gSqSize comes to 0 this still gives 1, so the divisions and
    // remainders by the square cannot divide by zero.
    return std::max<SInt32>(1, gSqSize);
}

// Heights of the top, middle and bottom parts of a body H pixels high. Parts of more than the
// whole (sizes are not kept summing to 100) stop at the body's edges, so that no fill runs past
// the sign.
void PartHeights(const CDirection::SParts& parts, SInt32 H, SInt32& tp, SInt32& mp, SInt32& bp) {
    // The middle takes what the roundings leave: H = 99 with shares 30 and 20 gives 29, 19 and 51.
    // Shares of 80 and 50 at H = 100 give 80, 20 and 0, the top going first. A negative H gives no
    // top or bottom and a negative middle, which the callers skip by testing for heights above 0.
    const SInt32 whole = std::max<SInt32>(0, H);
    tp = std::clamp<SInt32>(SInt32(parts.topSize) * H / 100, 0, whole);
    bp = std::clamp<SInt32>(SInt32(parts.bottomSize) * H / 100, 0, whole - tp);
    mp = H - tp - bp;
}

// Moves delta percent from the middle share to a part's share.
void MoveShare(SInt16& part, SInt16& middle, SInt16 delta) {
    // The sum of the two shares stays the same. With 70 in the middle, a delta of 30 leaves 40
    // there; with only 20 left, the part gets those 20 and the middle drops to 0. A negative delta
    // larger than the part's own share changes nothing.
    if (middle >= delta && part + delta >= 0) {
        part = static_cast<SInt16>(part + delta);
        middle = static_cast<SInt16>(middle - delta);
    } else if (middle < delta) {
        part = static_cast<SInt16>(part + middle);
        middle = 0;
    }
}

// The slanted edge's vertical extent of the diagonal shapes.
SInt32 Slant(SInt32 Hf) {
    // The later test overrides the earlier one. With squares of 12 pixels, a height of 59 gives 14
    // (a quarter), 47 gives 18 (one and a half squares) and 35 gives 17 (half the height, so that
    // the slant still fits into a low sign).
    const SInt32 sq = Sq();
    SInt32 s = Hf / 4;
    if (Hf <= 4 * sq) {
        s = static_cast<SInt32>(static_cast<double>(sq) * 1.5);
    }
    if (Hf < 3 * sq) {
        s = Hf / 2;
    }
    return s;
}

// Both tables are indexed by the present kind and hold the kind after the flip, so they depend on
// the numeric order of the kinds and must change with it. Each is its own inverse: here 3 becomes
// 10 and 10 becomes 3, so flipping twice restores the sign.
constexpr UInt8 kFlippedHorizontally[] = {0, 2, 1, 10, 9, 8, 7, 6, 5, 4, 3};
// Kinds 4 and 9, the ones that look the same upside down, map to themselves.
constexpr UInt8 kFlippedVertically[] = {0, 7, 6, 5, 4, 3, 2, 1, 10, 9, 8};

} // namespace

// ---------------------------------------------------------------- making and copying

CDirection* CDirection::MakeDirection(UInt8 middleLevel, UInt8 type) {
    // The new sign measures one square by one square less a pixel, the same missing pixel that
    // SnapSizeHeight leaves when the sign is sized.
    SPaneInfo pane;
    SViewInfo view;
    NewSignInfo(gSqSize, gSqSize - 1, kUserCon, pane, view);
    auto* sign = new CDirection(pane, view, middleLevel, type);
    // Below magnification 1 this is 0, which leaves the one-pixel line.
    sign->SetLineThickness(static_cast<SInt32>(gMagFactor));
    return sign;
}

// Levels and kind are not taken from the description, so the sign starts as a plain place sign
// without a level.
LPane* CDirection::CreateDirectionStream(const SPaneDescription& description) {
    const SPaneInfo pane = ReadPaneInfo(description);
    auto* sign = new CDirection(pane, ReadViewInfo(description), NoLevel, PlaceDirection);
    sign->SetPaneID(pane.paneID);
    return sign;
}

CDirection::CDirection(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, UInt8 middleLevel, UInt8 type)
    : CStretchSymbol(paneInfo, viewInfo), mMiddleLevel(middleLevel), mType(type) {}

// The base class reads its part of the record first, which also makes the frame height available
// for limiting the margin below. The fields must be read in the order WriteInfoToHandle writes
// them, and the names must stay in step with them.
CDirection::CDirection(CHandleStream& stream, SInt16 version) : CStretchSymbol(stream) {
    static constexpr const char* kFields[] = {"top level",    "middle level", "bottom level",
                                              "top size",     "middle size",  "bottom size",
                                              "stripe space", "kind",         "white margin"};
    static constexpr const char* kOlderFields[] = {"top level", "middle level", "bottom level",
                                                   "top size",  "middle size",  "bottom size",
                                                   "kind",      "white margin"};
    // Records before this version hold no stripe space; mStripeSpace then keeps its initial value,
    // and the kind follows directly after the sizes. Reading such a record with the newer list
    // would shift the last fields by one.
    if (version >= kFirstStripeSpaceVersion) {
        stream.NameFields(kFields);
        stream.ReadNumberFields(mTopLevel, mMiddleLevel, mBottomLevel, mTopSize, mMiddleSize, mBottomSize,
                                mStripeSpace, mType, mMask);
    } else {
        stream.NameFields(kOlderFields);
        stream.ReadNumberFields(mTopLevel, mMiddleLevel, mBottomLevel, mTopSize, mMiddleSize, mBottomSize,
                                mType, mMask);
    }
    // The margin lies inside the frame, above and below the body: more than half the frame can
    // only come from damaged data, and deleting it would turn the frame inside out.
    mMask = static_cast<SInt16>(
        ClampRead(mMask, 0, std::max<SInt32>(0, mFrameSize.height / 2), "direction white margin"));
    SetUserCon(static_cast<SInt32>(kUserCon));
}

// The fields are listed one by one, so a field added to the class must be added here too, or
// copies will lose it.
CDirection::CDirection(const CDirection& source)
    : CStretchSymbol(source), mTopLevel(source.mTopLevel), mMiddleLevel(source.mMiddleLevel),
      mBottomLevel(source.mBottomLevel), mTopSize(source.mTopSize), mMiddleSize(source.mMiddleSize),
      mBottomSize(source.mBottomSize), mStripeSpace(source.mStripeSpace), mType(source.mType),
      mMask(source.mMask) {}

// The flag makes no difference to this sign. The caller gets a new heap object.
CSymbol* CDirection::Copy(bool) {
    return new CDirection(*this);
}

// ---------------------------------------------------------------- levels and parts

CDirection::SParts CDirection::MergedParts() const {
    // Works on a copy and leaves the fields alone. High, high and low with shares 30, 50 and 20
    // become none, high and low with 0, 80 and 20, so the drawing sees one high run of 80 percent
    // without a separator inside it.
    SParts p{mTopLevel, mMiddleLevel, mBottomLevel, mTopSize, mMiddleSize, mBottomSize};
    if (p.top == p.middle) {
        p.top = NoLevel;
        p.middleSize = static_cast<SInt16>(p.middleSize + p.topSize);
        p.topSize = 0;
    }
    if (p.bottom == p.middle) {
        p.bottom = NoLevel;
        p.middleSize = static_cast<SInt16>(p.middleSize + p.bottomSize);
        p.bottomSize = 0;
    }
    return p;
}

// Makes the merge permanent before a level changes. With top and middle both high at 30 and 70,
// setting the middle to low turns the whole body low; without this step the hidden 30 percent at
// the top would reappear as a high part.
void CDirection::SettleLevels() {
    const SParts p = MergedParts();
    mTopLevel = p.top;
    mMiddleLevel = p.middle;
    mBottomLevel = p.bottom;
    mTopSize = p.topSize;
    mMiddleSize = p.middleSize;
    mBottomSize = p.bottomSize;
}

// If the top had the middle's level, settling has just taken its share away, so the new level
// shows only after IncrementTopSize gives it a share again.
void CDirection::SetTopLevel(UInt8 level) {
    SettleLevels();
    mTopLevel = level;
}

// Settling must come before the assignment, since it compares the outer parts with the old middle
// level.
void CDirection::SetMiddleLevel(UInt8 level) {
    SettleLevels();
    mMiddleLevel = level;
}

void CDirection::SetBottomLevel(UInt8 level) {
    SettleLevels();
    mBottomLevel = level;
}

// Top and bottom trade only with the middle, never with each other. The stored shares are used,
// not the merged ones.
void CDirection::IncrementTopSize(SInt16 delta) {
    MoveShare(mTopSize, mMiddleSize, delta);
}

void CDirection::IncrementBottomSize(SInt16 delta) {
    MoveShare(mBottomSize, mMiddleSize, delta);
}

// ---------------------------------------------------------------- flips, margin, pins

void CDirection::FlipHorizontal(UInt8) {
    // The kind can come straight from a record, so one beyond the last known kind beeps and stays
    // as it is instead of indexing past the end of the table.
    if (mType > kLastDirection) {
        SysBeep(1);
        return;
    }
    mType = kFlippedHorizontally[mType];
}

void CDirection::FlipVertical(UInt8) {
    if (mType > kLastDirection) {
        SysBeep(1);
        return;
    }
    mType = kFlippedVertically[mType];
}

// The leading :: selects the free function; without it the name would find this member, which
// takes a single argument.
void CDirection::ChangeMargin(SInt16 by) {
    ::ChangeMargin(*this, mMask, by);
}

void CDirection::SetMask(SInt16 on) {
    // The argument is a switch, not a width: zero takes the whole margin away, and any other value
    // gives a margin only to a sign that has none. A sign with a margin of 5 keeps its 5.
    if (on == 0) {
        ChangeMargin(static_cast<SInt16>(-mMask));
    } else if (mMask == 0) {
        // A margin of 2 in a frame grown by one pixel above and one below: the white space
        // takes a pixel from each end of the body, as the signs of stored scores have it.
        ChangeMargin(1);
        mMask = 2;
    }
}

void CDirection::IncreaseMask() {
    // This is the largest SInt16, so one more step would not fit into mMask.
    if (mMask < 0x7FFF) {
        ChangeMargin(1);
    }
}

void CDirection::DecreaseMask() {
    // Stops at zero, as a negative margin would have no meaning for the drawing.
    if (mMask > 0) {
        ChangeMargin(-1);
    }
}

// The forward shapes are cut away at the top, so the pin goes an eighth of the height below the
// middle, towards the full end; the backward shapes are cut at the bottom and get it above. For a
// height of 80 that is 50, 30, or 40 for the remaining kinds.
SInt32 CDirection::FindPinPlacementPosition() const {
    const SInt32 h = mFrameSize.height;
    switch (mType) {
    case ForwardLeftDirection:
    case ForwardRightDirection:
    case ForwardRightDiagDirection:
    case ForwardLeftDiagDirection:
        return h / 2 + h / 8;
    case BackRightDiagDirection:
    case BackRightDirection:
    case BackLeftDirection:
    case BackLeftDiagDirection:
        return h / 2 - h / 8;
    default:
        return h / 2;
    }
}

// ---------------------------------------------------------------- placing and sizing

void CDirection::PlaceSelf(const SMouseDownEvent& event) {
    // The sign goes onto its staff first because PlaceFlip needs the staff as superview to tell
    // the sides apart. PlaceFlip returns a sign only to the view it found it in, here the staff,
    // so this method has to put it back into the score itself before the sizing starts.
    Refresh();
    LView* start = GetSuperView();
    const bool onScore = IsExactly<CScore>(start);
    if (onScore) {
        PutOnStaff(static_cast<CScore*>(start));
    }
    PlaceFlip();
    if (onScore) {
        PutInside(start, true);
    }
    SizeSelf(event);
    SetResizeMode(0);
}

void CDirection::PlaceFlip() {
    // Only the four notched kinds depend on the side of the staff; the others keep their direction
    // wherever they land.
    if (mType != ForwardLeftDirection && mType != ForwardRightDirection && mType != BackLeftDirection &&
        mType != BackRightDirection) {
        return;
    }
    LView* start = GetSuperView();
    if (IsExactly<CScore>(start)) {
        PutOnStaff(static_cast<CScore*>(start));
    }
    // Asked again because PutOnStaff may have changed the superview. A sign that is not on a staff
    // now keeps its kind.
    LView* super = GetSuperView();
    if (IsExactly<CStaff>(super)) {
        const auto* staff = static_cast<const CStaff*>(super);
        Rect staffFrame, mine;
        staff->CalcPortFrameRect(staffFrame);
        CalcPortFrameRect(mine);
        // The centre counts from the staff's left edge, so that edge is added before comparing
        // with the sign's port position. The 1 lets a sign that starts one pixel short of the
        // centre count as right: with the staff at 100 and its centre at 60, a left edge of 159 is
        // right and 158 is left.
        const bool rightSide = mine.left + 1 >= staff->CalcCenter() + staffFrame.left;
        const bool forward = mType == ForwardLeftDirection || mType == ForwardRightDirection;
        if (forward) {
            mType = rightSide ? ForwardRightDirection : ForwardLeftDirection;
        } else {
            mType = rightSide ? BackRightDirection : BackLeftDirection;
        }
    }
    // Undoes only a move made above; a sign that was already on a staff when the call came stays
    // there.
    if (super != start) {
        PutInside(start, true);
    }
}

SInt32 CDirection::SnapSizeHeight(SInt32 height) const {
    // Whole squares less one pixel, the squares the mouse has passed; a height under one square
    // keeps one square less the pixel instead of snapping to nothing.
    const SInt32 sq = Sq();
    // With squares of 12 pixels, 40 snaps to 35 and 5 gives 11. The 1 counts when a square is a
    // single pixel, where the other two terms would allow a height of 0.
    return std::max({SInt32(1), sq - 1, height - height % sq - 1});
}

Boolean CDirection::IsGoodSizeForStdResize(const Rect& n) const {
    const SInt32 sq = Sq();
    const SInt32 h = n.bottom - n.top;
    const SInt32 w = n.right - n.left;
    // A height may be whole squares or short of them by one pixel at the present magnification:
    // with squares of 12 at magnification 1, both 36 and 35 pass and 34 does not. The half-square
    // tests below keep out a size of 0, which also leaves no remainder.
    const bool wholeHeight = h % sq == 0 || static_cast<float>(h % sq) == static_cast<float>(sq) - gMagFactor;
    return wholeHeight && w % sq == 0 && w > sq / 2 && h > sq / 2;
}

void CDirection::ConstrainSizeSelfWidth(Rect& n, Boolean rightMoves) const {
    HoldOneOrTwoSquares(n, rightMoves, IsOptionPressed());
}

// ---------------------------------------------------------------- drawing

void CDirection::DrawResizeHandles() {
    // A body that is low throughout is filled black, and black handles would vanish on it. Merging
    // first catches the case where three low parts add up to 100.
    const SParts p = MergedParts();
    PaintResizeHandles(p.middle == LowLevel && p.middleSize == 100 ? RGBWhite : RGBBlack);
}

void CDirection::DrawSelf() {
    Rect frame;
    CalcLocalFrameRect(frame);
    DoQDInstructions(frame);
    // DoQDInstructions has taken the margin off frame by now, so this measures the body alone. As
    // heights usually lack a pixel, a sign of two squares, 23 pixels at 12 per square, counts as
    // one here and shows no handles.
    if (IsResizeable() && (frame.bottom - frame.top) / Sq() >= 2) {
        DrawResizeHandles();
    }
}

void CDirection::DoQDInstructions(Rect& r) {
    StColorPenState saved;
    // The shapes draw with whatever pen is current, so it must be set before any of them runs;
    // saved restores the old one on leaving, by the early return too.
    SetSignPen(mLineThickness, mColor);
    if (mMask > 0 && !LeaveMargin(r, mMask)) {
        return; // no room left for the body
    }
    switch (mType) {
    case PlaceDirection:
        DrawPlace(r);
        break;
    case ForwardLeftDirection:
        DrawForwardLeft(r);
        break;
    case ForwardRightDirection:
        DrawForwardRight(r);
        break;
    case ForwardRightDiagDirection:
        DrawForwardRightDiagonal(r);
        break;
    case RightDirection:
        DrawRight(r);
        break;
    case BackRightDiagDirection:
        DrawBackRightDiagonal(r);
        break;
    case BackRightDirection:
        DrawBackRight(r);
        break;
    case BackLeftDirection:
        DrawBackLeft(r);
        break;
    case BackLeftDiagDirection:
        DrawBackLeftDiagonal(r);
        break;
    case LeftDirection:
        DrawLeft(r);
        break;
    case ForwardLeftDiagDirection:
        DrawForwardLeftDiagonal(r);
        break;
    default:
        break;
    }
}

// ---- measures and the level pass

// What the shapes measure on the drawing rectangle r: its edges, the outline's inner lines, the
// heights of the parts and their rectangles.
struct CDirection::SMeasures {
    Rect r;
    SInt32 T, L, B, R;
    SInt32 th;
    // The QuickDraw pen hangs to the right of and below its position, so lines drawn at these
    // coordinates end exactly at R and B.
    SInt32 Rp, Bp; // the outline's right and bottom lines
    SInt32 T1, L1; // the first row and column inside the outline
    SInt32 M;      // the horizontal middle
    // hr is the height of the rectangle drawn into, after the margin is off; Hf and Wf are the
    // sign's own frame size, and the two heights can differ.
    SInt32 hr, Hf, Wf;
    SInt32 tp, mp, bp;
    Rect PT, PM, PB;
    SParts parts;
};

// With onDrawnHeight the shares are taken of the rectangle's height, as the notched shapes need to
// match a notch measured there; otherwise they are taken of the frame's height.
CDirection::SMeasures CDirection::Measure(const Rect& r, bool onDrawnHeight) const {
    SMeasures m;
    m.r = r;
    m.T = r.top;
    m.L = r.left;
    m.B = r.bottom;
    m.R = r.right;
    m.th = mLineThickness;
    m.Rp = m.R - m.th;
    m.Bp = m.B - m.th;
    m.T1 = m.T + m.th;
    m.L1 = m.L + m.th;
    m.M = (m.L + m.R) / 2;
    m.hr = m.B - m.T;
    m.Hf = mFrameSize.height;
    m.Wf = mFrameSize.width;
    m.parts = MergedParts();
    PartHeights(m.parts, onDrawnHeight ? m.hr : m.Hf, m.tp, m.mp, m.bp);
    // For a rectangle of 0 to 100, a line of 1 and heights 30, 50 and 20, the parts cover rows 1
    // to 30, 31 to 78 and 80 to 98. The separators lie in rows 30 and 79, so the top part contains
    // its separator while the other two leave theirs free. The order of filling and ruling in
    // DrawFramed rests on this.
    m.PT = Rect{m.T1, m.L1, m.T1 + m.tp, m.Rp};
    m.PM = Rect{m.T1 + m.tp, m.L1, m.Bp - m.bp, m.Rp};
    m.PB = Rect{m.Bp - m.bp + 1, m.L1, m.Bp, m.Rp};
    return m;
}

namespace {

// Where a middle-level part puts its dot: the area and the dot's offset from its centre.
struct SDot {
    SDot() = default;
    SDot(const Rect& a, SInt32 v = 0, SInt32 h = 0) : area(a), dv(v), dh(h) {}
    Rect area{};
    SInt32 dv = 0;
    SInt32 dh = 0;
};

// How a framed shape draws a middle-level top part.
enum class ETopDot : UInt8 {
    // For a dot area that is the whole top part: whitening it wipes the separator's row, so the
    // line must follow.
    dotThenSeparator,
    // For a dot area that covers only some of the top part: the whole part is whitened first, as
    // the dot whitens just its own area.
    whiteSeparatorDot,
    // The dot's area ends above the separator here, so the line survives being drawn first.
    separatorThenDot,
};

} // namespace

struct CDirection::SFramedShape {
    explicit SFramedShape(const SMeasures& measures) : m(measures) {}
    SMeasures m;
    std::vector<Point> outline; // empty: the frame of r
    SDot top, middle, bottom;
    ETopDot topDot = ETopDot::dotThenSeparator;
    // Set where the bottom dot's area is smaller than the bottom part, so that the rest of the
    // part is whitened as well.
    bool bottomWhiteFirst = false;
    // The repair: what is painted white outside the outline, and the inner edges drawn again.
    std::optional<Rect> repairRect;
    // Used when repairRect is not set. Without any repairEdges the final repair is skipped
    // altogether.
    std::vector<Point> repairPolygon;
    std::vector<Point> repairEdges;
};

namespace {

// A separator between two parts: the line from the left outline to the right one at row y.
void Separator(SInt32 L, SInt32 Rp, SInt32 y) {
    MoveTo(L, y);
    LineTo(Rp, y);
}

} // namespace

void CDirection::DrawFramed(const SFramedShape& shape) {
    const SMeasures& m = shape.m;
    const SParts& p = m.parts;
    if (shape.outline.empty()) {
        FrameRect(&m.r);
    } else {
        Polyline(shape.outline);
    }
    // Only the outline is drawn then; nothing is painted white, so whatever lies beneath the sign
    // shows through.
    if (p.top == NoLevel && p.middle == NoLevel && p.bottom == NoLevel) {
        return;
    }
    Rect PT = m.PT, PM = m.PM, PB = m.PB;
    // A part without height has nothing to fill.
    const bool top = m.tp > 0, middle = m.mp > 0, bottom = m.bp > 0;
    auto upper = [&m] { Separator(m.L, m.Rp, m.T + m.tp); };
    auto lower = [&m] { Separator(m.L, m.Rp, m.Bp - m.bp); };
    auto dot = [this](const SDot& d) {
        Rect area = d.area;
        FillWithMiddleLevel(area, d.dv, d.dh);
    };
    // The fills work on plain rectangles and run into the corner that the outline cuts off. White
    // clears that corner but also covers the edges bordering it, which is why they are drawn
    // again.
    auto repair = [&shape] {
        if (shape.repairRect) {
            const Pattern white = White();
            FillRect(&*shape.repairRect, &white);
        } else {
            FillPolygon(shape.repairPolygon, White());
        }
        Polyline(shape.repairEdges);
    };

    if (FillDarkParts(m, HighLevel) && !shape.repairPolygon.empty()) {
        repair(); // the hatching crossed the slant
    }
    // Dark parts come before the light ones because the stripes' pen hangs over a part's lower
    // edge, and the next part's fill covers that overhang.
    FillDarkParts(m, LowLevel);

    // White goes first here, since PT includes the separator's row. The middle and bottom
    // rectangles leave their separator rows out, so those cases can rule the lines first.
    if (p.top == NoLevel && top) {
        FillWithNoLevel(PT);
        upper();
    }
    if (p.middle == NoLevel && middle) {
        upper();
        lower();
        FillWithNoLevel(PM);
    }
    if (p.bottom == NoLevel && bottom) {
        lower();
        FillWithNoLevel(PB);
    }

    if (p.top == MiddleLevel && top) {
        switch (shape.topDot) {
        case ETopDot::dotThenSeparator:
            dot(shape.top);
            upper();
            break;
        case ETopDot::whiteSeparatorDot:
            FillWithNoLevel(PT);
            upper();
            dot(shape.top);
            break;
        case ETopDot::separatorThenDot:
            upper();
            dot(shape.top);
            break;
        }
    }
    if (p.middle == MiddleLevel && middle) {
        upper();
        lower();
        dot(shape.middle);
    }
    if (p.bottom == MiddleLevel && bottom) {
        lower();
        if (shape.bottomWhiteFirst) {
            FillWithNoLevel(PB);
        }
        dot(shape.bottom);
    }
    // This comes last because the white and dotted parts are filled as rectangles too and can wipe
    // the inner edges.
    if (!shape.repairEdges.empty()) {
        repair();
    }
}

// Handles one level per call, skips parts without height, and returns whether anything was
// painted, which the callers use to decide on clearing the cut-off corners.
bool CDirection::FillDarkParts(const SMeasures& m, UInt8 level) {
    const SParts& p = m.parts;
    Rect PT = m.PT, PM = m.PM, PB = m.PB;
    bool filled = false;
    for (const auto& [partLevel, height, part] :
         {std::tuple{p.top, m.tp, &PT}, std::tuple{p.middle, m.mp, &PM}, std::tuple{p.bottom, m.bp, &PB}}) {
        if (partLevel != level || height <= 0) {
            continue;
        }
        if (level == HighLevel) {
            FillWithHighLevel(*part);
        } else {
            FillWithLowLevel(*part);
        }
        filled = true;
    }
    return filled;
}

// ---- the fills

void CDirection::FillWithNoLevel(Rect& p) {
    const Pattern white = White();
    FillRect(&p, &white);
}

void CDirection::FillWithLowLevel(Rect& p) {
    // Grown by a pixel on each side so that the black closes up with the outline and covers the
    // separator rows, for which a dark part draws no line.
    Rect grown = p;
    InsetRect(grown, -1, -1);
    const Pattern black = Black();
    FillRect(&grown, &black);
}

void CDirection::FillWithMiddleLevel(Rect& p, SInt32 dv, SInt32 dh) {
    StColorPenState saved;
    const Pattern white = White();
    FillRect(&p, &white);
    const SInt32 cy = (p.bottom - p.top) / 2 + p.top;
    const SInt32 cx = (p.right - p.left) / 2 + p.left - mLineThickness / 2;
    const SInt32 wq = mFrameSize.width / Sq();
    const SInt32 hq = mFrameSize.height / Sq();
    // Sizes count in whole squares. A sign 24 by 71 pixels with squares of 12 has wq = 2 and hq =
    // 5, giving a radius of 2 at magnification 1. A sign one square high less its pixel has hq = 0
    // and would get no dot at all, hence the minimum of 1.
    SInt32 radius = hq < wq ? static_cast<SInt32>(static_cast<float>(hq) * gMagFactor / 2.0f)
                            : static_cast<SInt32>(gMagFactor * static_cast<float>(wq));
    if (radius == 0) {
        radius = 1;
    }
    if (gMagFactor * static_cast<float>(wq) >= 2.0f) {
        const Rect oval{cy - radius + dv, cx - radius + dh, cy + radius + dv, cx + radius + dh};
        const Pattern black = Black();
        FillOval(&oval, &black);
    } else {
        // A sign one square wide has room for a mark of 2 by 2 pixels only.
        PenSize(2, 1);
        MoveTo(cx + dh, cy + dv - 1);
        LineTo(cx + dh, cy + dv);
    }
}

void CDirection::FillWithHighLevel(Rect& p) {
    const SParts parts = MergedParts();
    const SInt32 Hf = mFrameSize.height;
    const SInt32 Wf = mFrameSize.width;
    const SInt32 th = mLineThickness;
    SInt32 tp, mp, bp;
    // The heights come from the sign's frame rather than from p, so the spacing depends on the
    // sign and not on the rectangle being filled.
    PartHeights(parts, Hf, tp, mp, bp);
    // The spacing follows the high run: the middle part when it is high, else the top part,
    // else the bottom one (a part of the middle's level belongs to the middle part, so no run
    // spans two parts).
    SInt32 run = 0;
    if (parts.middle == HighLevel) {
        run = mp;
    } else if (parts.top == HighLevel) {
        run = tp;
    } else if (parts.bottom == HighLevel) {
        run = bp;
    }
    const SInt32 spacing = CalcStripeSpace(run);
    // Lines rising to the right at 45 degrees from the left outline, each cut where it meets the
    // part's top or the right outline.
    for (SInt32 y = p.top + spacing; y < p.bottom + Wf - th; y += spacing) {
        // y is the row where the stripe would meet the left outline. With p from row 1 to 31 and
        // column 1 to 23, Wf = 24 and a line of 1, y = 5 runs from column 0, row 5 to column 4,
        // row 1; y = 29 ends on the right at row 6. At y = 33 the start has moved two columns
        // along the bottom edge, and the end is at row 10.
        const Point start = y <= p.bottom ? Pt(p.left - th, y) : Pt(p.left - th + y - p.bottom, p.bottom);
        const Point end = y - p.top - Wf < 0 ? Pt(p.left - th + y - p.top, p.top) : Pt(p.right, y - Wf + th);
        MoveTo(start.h, start.v);
        LineTo(end.h, end.v);
    }
}

SInt32 CDirection::CalcSlantHeight() const {
    SDimension32 frame;
    GetFrameSize(frame);
    return frame.width - 1;
}

SInt32 CDirection::CalcStripeSpace(SInt32 height) const {
    const SInt32 sq = Sq();
    const SInt32 q = height / sq;
    SDimension32 image;
    GetImageSize(image);
    const SInt32 w = image.width / sq;
    // The base is 7 for runs of three squares or more and 4 below, scaled by the magnification. A
    // wide sign, a long run and a thick line each add to it: at magnification 1 with a thin line,
    // 6 squares wide and a run of 12 squares, it is 7 + 2 + 3 = 12.
    SInt32 spacing = static_cast<SInt32>(gMagFactor * (q > 2 ? 7.0f : 4.0f));
    if (w > 3) {
        spacing += w / 3;
    }
    if (q > 10) {
        spacing += q / 4;
    }
    if (mLineThickness > 4) {
        spacing += 2 * mLineThickness;
    }
    // The user's stripe space can go below zero; the lines must still move on.
    return std::max<SInt32>(1, spacing + mStripeSpace);
}

// ---- the shapes

namespace {

// The dot of a notched shape's middle part: beside the notch when the part and its neighbour
// at the notch are short, else in the part moved away from the notch (away: 1 down, -1 up).
SDot NotchedMiddleDot(const CDirection::SMeasures& m, SInt32 third, SInt32 nearPart, const Rect& beside,
                      SInt32 away) {
    // third is the notch's height and nearPart the height of the part at the notched end. When
    // neither part reaches 5 pixels beyond the notch, the dot has to go into the half beside it.
    if (m.mp < third + 5 && nearPart < third + 5) {
        return {beside};
    }
    if (third < m.mp / 2 || nearPart != 0) {
        return {m.PM, away * (m.mp / 8)};
    }
    // No part lies at the notched end and the notch takes half of the middle part or more. With mp
    // = 50 and third = 30 the dot moves 25 - 6 = 19 pixels from the centre, to 44 from the part's
    // edge, clear of the notch.
    return {m.PM, away * (m.mp / 2 - m.mp / 8)};
}

// The middle dot of the backward diagonal shapes moves up, clear of the slant, as the part grows.
SInt32 BackDiagonalLift(SInt32 partHeight, SInt32 slant, SInt32 whenShort) {
    // Results are offsets for SDot, where negative means up. whenShort is the caller's own offset
    // for a part of at most one square, where there is no room to move far.
    const SInt32 sq = Sq();
    if (partHeight <= sq) {
        return whenShort;
    }
    if (partHeight <= 2 * sq) {
        return -2;
    }
    if (partHeight <= 4 * sq) {
        return -4;
    }
    return -(slant / 2);
}

} // namespace

void CDirection::DrawPlace(Rect r) {
    // With neither an outline nor repair edges, DrawFramed frames the whole rectangle and does no
    // repair.
    SFramedShape s{Measure(r, false)};
    s.top = {s.m.PT};
    s.middle = {s.m.PM};
    s.bottom = {s.m.PB};
    DrawFramed(s);
}

void CDirection::DrawForwardLeft(Rect r) {
    SFramedShape s{Measure(r, true)};
    const SMeasures& m = s.m;
    const SInt32 T = m.T, L = m.L, M = m.M, Rp = m.Rp, Bp = m.Bp, tp = m.tp, mp = m.mp;
    const SInt32 third = m.hr / 3;
    // The notch takes the left half of the top third, and the outline runs clockwise round it from
    // the middle of the top edge.
    s.outline = {Pt(M, T), Pt(Rp, T), Pt(Rp, Bp), Pt(L, Bp), Pt(L, T + third), Pt(M, T + third), Pt(M, T)};
    s.topDot = ETopDot::whiteSeparatorDot;
    // With a height of 90 the notch is 30 high. A top part of 27 does not reach far enough below
    // it, so the dot goes into the right half; a top part of 45 gets it centred over the full
    // width in the rows under the notch.
    s.top = {tp < third + 5 ? Rect{T + 1, M, T + tp, Rp} : Rect{T + third, L + 1, T + tp, Rp}};
    s.middle = m.hr / Sq() == 0
                   ? SDot{m.PM}
                   : NotchedMiddleDot(m, third, tp, Rect{T + tp + 1, M, T + tp + mp - 1, Rp - 1}, 1);
    s.bottom = {m.PB};
    s.repairRect = Rect{T, L, T + third, M};
    s.repairEdges = {Pt(L, T + third), Pt(M, T + third), Pt(M, T)};
    DrawFramed(s);
}

void CDirection::DrawForwardRight(Rect r) {
    SFramedShape s{Measure(r, true)};
    const SMeasures& m = s.m;
    const SInt32 T = m.T, L = m.L, R = m.R, M = m.M, Rp = m.Rp, Bp = m.Bp, tp = m.tp, mp = m.mp;
    const SInt32 third = m.hr / 3;
    s.outline = {Pt(M, T), Pt(M, T + third), Pt(Rp, T + third), Pt(Rp, Bp), Pt(L, Bp), Pt(L, T), Pt(M, T)};
    s.topDot = ETopDot::whiteSeparatorDot;
    s.top = {tp < third + 5 ? Rect{T + 1, L + 1, T + tp, M} : Rect{T + third, L + 1, T + tp, Rp}};
    s.middle = NotchedMiddleDot(m, third, tp, Rect{T + tp + 1, L + 1, T + tp + mp - 1, M}, 1);
    s.bottom = {m.PB};
    // Reaches to R, not just to Rp, because stripes end on the right outline and their pen extends
    // beyond it.
    s.repairRect = Rect{T, M, T + third, R};
    s.repairEdges = {Pt(M, T), Pt(M, T + third), Pt(Rp, T + third)};
    DrawFramed(s);
}

void CDirection::DrawBackLeft(Rect r) {
    SFramedShape s{Measure(r, true)};
    const SMeasures& m = s.m;
    const SInt32 T = m.T, L = m.L, B = m.B, M = m.M, Rp = m.Rp, Bp = m.Bp, tp = m.tp, bp = m.bp;
    const SInt32 third = m.hr / 3;
    s.outline = {Pt(L, T), Pt(Rp, T), Pt(Rp, Bp), Pt(M, Bp), Pt(M, Bp - third), Pt(L, Bp - third), Pt(L, T)};
    s.top = {m.PT};
    s.middle =
        m.hr / Sq() == 0 ? SDot{m.PM} : NotchedMiddleDot(m, third, bp, Rect{T + tp + 1, M, Bp - bp, Rp}, -1);
    s.bottom = {bp < third + 5 ? Rect{Bp - bp + 1, M, Bp, Rp} : Rect{Bp - bp + 1, L + 1, Bp - third, Rp}};
    s.bottomWhiteFirst = true;
    s.repairRect = Rect{Bp - third, L, B, M};
    s.repairEdges = {Pt(M, Bp), Pt(M, Bp - third), Pt(L, Bp - third)};
    DrawFramed(s);
}

void CDirection::DrawBackRight(Rect r) {
    SFramedShape s{Measure(r, true)};
    const SMeasures& m = s.m;
    const SInt32 T = m.T, L = m.L, B = m.B, R = m.R, M = m.M, Rp = m.Rp, Bp = m.Bp, tp = m.tp, bp = m.bp;
    const SInt32 third = m.hr / 3;
    s.outline = {Pt(L, T), Pt(Rp, T), Pt(Rp, Bp - third), Pt(M, Bp - third), Pt(M, Bp), Pt(L, Bp), Pt(L, T)};
    s.top = {m.PT};
    // Two columns less on the right move the dot one pixel to the left in a sign lower than one
    // square.
    s.middle = m.hr / Sq() == 0 ? SDot{Rect{T + 1, L + 1, Bp, Rp - 2}}
                                : NotchedMiddleDot(m, third, bp, Rect{T + tp + 1, L + 1, Bp - bp, M}, -1);
    s.bottom = {bp < third + 5 ? Rect{Bp - bp + 1, L + 1, Bp, M} : Rect{Bp - bp + 1, L + 1, Bp - third, Rp}};
    s.bottomWhiteFirst = true;
    s.repairRect = Rect{Bp - third, M, B, R};
    s.repairEdges = {Pt(Rp, Bp - third), Pt(M, Bp - third), Pt(M, Bp)};
    DrawFramed(s);
}

void CDirection::DrawForwardRightDiagonal(Rect r) {
    SFramedShape s{Measure(r, false)};
    const SMeasures& m = s.m;
    const SInt32 T = m.T, L = m.L, L1 = m.L1, M = m.M, Rp = m.Rp, Bp = m.Bp, tp = m.tp;
    const SInt32 sl = Slant(m.Hf);
    s.outline = {Pt(Rp, T), Pt(Rp, Bp), Pt(L, Bp), Pt(L, T + sl), Pt(Rp, T)};
    s.topDot = ETopDot::separatorThenDot;
    // The top edge rises from left to right, so a short top part has its room in the right half. A
    // taller one gets its dot below the slant's lower end.
    s.top = {tp < sl + 3 ? Rect{T + 1, M, T + tp, Rp} : Rect{T + sl, L1, T + tp, Rp}};
    s.middle = {m.PM, m.mp / 10};
    s.bottom = {m.PB};
    // The triangle above the slant, which the fills of the top part run into.
    s.repairPolygon = {Pt(Rp, T), Pt(L, T + sl), Pt(L, T)};
    s.repairEdges = {Pt(Rp, T), Pt(L, T + sl)};
    DrawFramed(s);
}

void CDirection::DrawForwardLeftDiagonal(Rect r) {
    SFramedShape s{Measure(r, false)};
    const SMeasures& m = s.m;
    const SInt32 T = m.T, L = m.L, L1 = m.L1, R = m.R, M = m.M, Rp = m.Rp, Bp = m.Bp, tp = m.tp;
    const SInt32 sl = Slant(m.Hf);
    s.outline = {Pt(L, T), Pt(L, Bp), Pt(Rp, Bp), Pt(Rp, T + sl), Pt(L, T)};
    s.topDot = ETopDot::separatorThenDot;
    s.top = {tp < sl + 3 ? Rect{T + 1, L, T + tp, M} : Rect{T + sl, L1, T + tp, Rp}};
    // A tenth of such a small part would round to 0, so a sign under one square gets a fixed shift
    // of one pixel down.
    s.middle = {m.PM, m.Hf / Sq() == 0 ? 1 : m.mp / 10};
    s.bottom = {m.PB};
    s.repairPolygon = {Pt(L, T), Pt(R, T + sl), Pt(R, T)};
    s.repairEdges = {Pt(L, T), Pt(Rp, T + sl)};
    DrawFramed(s);
}

void CDirection::DrawBackRightDiagonal(Rect r) {
    SFramedShape s{Measure(r, false)};
    const SMeasures& m = s.m;
    const SInt32 L = m.L, L1 = m.L1, T = m.T, B = m.B, M = m.M, Rp = m.Rp, Bp = m.Bp, bp = m.bp;
    const SInt32 sl = Slant(m.Hf);
    s.outline = {Pt(Rp, T), Pt(Rp, Bp), Pt(L, Bp - sl), Pt(L, T), Pt(Rp, T)};
    s.top = {m.PT};
    s.middle = {m.PM, BackDiagonalLift(m.PM.bottom - m.PM.top, sl, 0)};
    s.bottom = {bp < sl + 3 ? Rect{Bp - bp + 1, M, Bp, Rp} : Rect{Bp - bp + 1, L1, Bp - sl, Rp}};
    // The polygon goes down to B while the edge is redrawn at Bp: the white has to remove what the
    // pen left below the outline's line as well.
    s.repairPolygon = {Pt(Rp, B), Pt(L, B - sl), Pt(L, B)};
    s.repairEdges = {Pt(Rp, Bp), Pt(L, Bp - sl)};
    DrawFramed(s);
}

void CDirection::DrawBackLeftDiagonal(Rect r) {
    SFramedShape s{Measure(r, false)};
    const SMeasures& m = s.m;
    const SInt32 L = m.L, L1 = m.L1, T = m.T, B = m.B, R = m.R, M = m.M, Rp = m.Rp, Bp = m.Bp, bp = m.bp;
    const SInt32 sl = Slant(m.Hf);
    s.outline = {Pt(L, T), Pt(Rp, T), Pt(Rp, Bp - sl), Pt(L, Bp), Pt(L, T)};
    s.top = {m.PT};
    s.middle = {m.PM, BackDiagonalLift(m.PM.bottom - m.PM.top, sl, -1)};
    s.bottom = {bp < sl + 3 ? Rect{Bp - bp + 1, L + 1, Bp, M} : Rect{Bp - bp + 1, L1, Bp - sl, Rp}};
    // Taken out to R and B for the same overhang, here at the lower right corner.
    s.repairPolygon = {Pt(L, B), Pt(R, B - sl), Pt(R, B)};
    s.repairEdges = {Pt(L, Bp), Pt(Rp, Bp - sl)};
    DrawFramed(s);
}

void CDirection::DrawRight(Rect r) {
    DrawPointed(r, true);
}

void CDirection::DrawLeft(Rect r) {
    DrawPointed(r, false);
}

void CDirection::DrawPointed(const Rect& r, bool right) {
    const SMeasures m = Measure(r, false);
    const SParts& p = m.parts;
    const SInt32 T = m.T, L = m.L, B = m.B, R = m.R, L1 = m.L1, M = m.M, Rp = m.Rp, Bp = m.Bp;
    const SInt32 tp = m.tp, mp = m.mp, bp = m.bp, Hf = m.Hf;
    const SInt32 hq = Hf / Sq(), wq = m.Wf / Sq();
    // A long narrow sign gets a pentagon whose point is two squares deep.
    const bool triangle = hq < 9 || (right ? wq > 3 : hq / 2 <= wq);
    const SInt32 s = triangle ? Hf / 2 : 2 * Sq();

    SDot top, middle, bottom;
    if (right) {
        // A part lying within the slant is wide only near the upright side, so a short part's dot
        // goes into that half and towards the sign's middle. The upright side is on the left for a
        // sign pointing right.
        top = {tp < s + 3 ? Rect{T + tp / 2, L + 1, T + tp, M} : Rect{T + s / 2, L + 1, T + tp, Rp}};
        middle = s + 4 < tp + mp ? SDot{m.PM, hq < 2 ? -1 : 0, -1} : SDot{Rect{T + tp, L + 1, T + mp, M - 1}};
        bottom = {bp < s + 3 ? Rect{Bp - bp + 1, L1, Bp - bp / 2, M} : Rect{Bp - bp + 1, L1, Bp - s / 2, Rp}};
    } else {
        top = {tp < s + 3 ? Rect{T + tp / 2, M, T + tp, Rp} : Rect{T + s / 2, L1, T + tp, Rp}};
        middle = s + 4 < tp + mp ? SDot{m.PM} : SDot{Rect{T + tp, M, T + mp, Rp}};
        bottom = bp < s + 3 ? SDot{Rect{Bp - bp + 1, M, Bp, Rp}, -(bp / 4)}
                            : SDot{Rect{Bp - bp + 1, L1, Bp - s, Rp}};
    }
    auto upper = [&] { Separator(L, Rp, T + tp); };
    auto lower = [&] { Separator(L, Rp, Bp - bp); };
    // The middle part's separators, where it borders a part with a height.
    auto borders = [&] {
        if (tp > 0) {
            upper();
        }
        if (bp > 0) {
            lower();
        }
    };
    auto dot = [this](const SDot& d) {
        Rect area = d.area;
        FillWithMiddleLevel(area, d.dv, d.dh);
    };

    const bool hatched = FillDarkParts(m, HighLevel);
    // Kept as a statement of its own: joined to the call above with ||, the black parts would not
    // be filled once something was hatched.
    const bool blackened = FillDarkParts(m, LowLevel);
    Rect PT = m.PT, PM = m.PM, PB = m.PB;
    if (p.top == NoLevel && tp > 0) {
        FillWithNoLevel(PT);
        upper();
    }
    if (p.middle == NoLevel && mp > 0) {
        borders();
        FillWithNoLevel(PM);
    }
    if (p.bottom == NoLevel && bp > 0) {
        lower();
        FillWithNoLevel(PB);
    }
    if (p.top == MiddleLevel && tp > 0) {
        upper();
        dot(top);
    }
    if (p.middle == MiddleLevel && mp > 0) {
        borders();
        dot(middle);
    }
    if (p.bottom == MiddleLevel && bp > 0) {
        lower();
        dot(bottom);
    }
    // The dark fills filled the whole rectangle: the corners beside the point go white again.
    if (hatched || blackened) {
        if (right) {
            FillPolygon({Pt(L, T), Pt(R, T + s), Pt(R, T)}, White());
            FillPolygon({Pt(L, B + 1), Pt(R, B - s), Pt(R, B + 1)}, White());
        } else {
            FillPolygon({Pt(Rp, T), Pt(L, T + s), Pt(L, T)}, White());
            FillPolygon({Pt(Rp, B), Pt(L, B - s), Pt(L, B)}, White());
        }
    }
    // Unlike in DrawFramed the outline comes last, because the fills and the white corners paint
    // over the slanting sides. This makes a separate redrawing of edges unnecessary.
    if (right) {
        Polyline(triangle ? std::vector<Point>{Pt(L, T), Pt(Rp, T + Hf / 2 - 1), Pt(L, Bp), Pt(L, T)}
                          : std::vector<Point>{Pt(L, T), Pt(Rp, T + s), Pt(Rp, Bp - s), Pt(L, Bp), Pt(L, T)});
    } else {
        Polyline(triangle ? std::vector<Point>{Pt(Rp, T), Pt(L, T + Hf / 2), Pt(Rp, Bp), Pt(Rp, T)}
                          : std::vector<Point>{Pt(Rp, T), Pt(L, T + s), Pt(L, Bp - s + m.th), Pt(Rp, Bp),
                                               Pt(Rp, T)});
    }
}

// ---------------------------------------------------------------- record

void CDirection::WriteInfoToHandle(CHandleStream& stream, Point offset) {
    WriteRecordStart(stream, kDirectionRecord);
    CStretchSymbol::WriteInfoToHandle(stream, offset);
    // The merged parts are written, so a top or bottom with the middle's level comes back from the
    // record as an empty part. The order of the fields is the one the reading constructor expects.
    const SParts p = MergedParts();
    stream.WriteNumberFields(
        {p.top, p.middle, p.bottom, p.topSize, p.middleSize, p.bottomSize, mStripeSpace, mType, mMask});
    WriteRecordEnd(stream);
}

namespace {

// A dragged direction sign dropped within its window turns to its side of the staff it lands
// on, and comes to the front of the area.
void TurnMovedDirection(CScoreArea& area, CSymbol* sign) {
    if (!IsExactly<CDirection>(sign)) {
        return;
    }
    // PlaceFlip then finds the sign already on a staff and leaves it there, so the PutInside below
    // has to bring it back into the area.
    if (IsExactly<CScore>(&area)) {
        sign->PutOnStaff(static_cast<CScore*>(&area));
    }
    static_cast<CDirection*>(sign)->PlaceFlip();
    sign->PutInside(&area, true);
}

// A namespace-level constant, so that its initialiser adds the handler at program start without a
// call from elsewhere.
const bool sMovedDirectionsTurn = [] {
    CScoreArea::AddMovedSignHandler(&TurnMovedDirection);
    return true;
}();

// A forward-left sign two squares wide with all three kinds of parts.
CSymbol* SampleDirection() {
    CDirection* sign = CDirection::MakeDirection(CDirection::MiddleLevel, CDirection::ForwardLeftDirection);
    sign->ResizeFrameTo(2 * gSqSize, 6 * gSqSize - 1, false);
    sign->ResizeImageTo(2 * gSqSize, 6 * gSqSize - 1, false);
    // Each part gets its level before its share. Setting a level settles the parts, and a share
    // given while the part still had the middle's level would be folded back into the middle.
    sign->SetTopLevel(CDirection::HighLevel);
    sign->IncrementTopSize(30);
    sign->SetBottomLevel(CDirection::LowLevel);
    sign->IncrementBottomSize(20);
    sign->SetStripeSpace(2);
    // Any nonzero value does the same on a sign without a margin: it ends up with a margin of 2.
    sign->SetMask(1);
    return sign;
}

const StSignRegistration sDirectionKind("CDirection", kDirectionRecord, {&ReadElementOf<CDirection>, nullptr},
                                        &SampleDirection, CDirection::class_ID,
                                        &CDirection::CreateDirectionStream);

} // namespace
