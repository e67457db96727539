/*
 * Holds one measure of a staff: its attributes, the geometry derived from them, its drawing,
 * selection, scaling and stored record. Height, baseline and centre are recomputed from the
 * attributes and the globals gSqSize and gMagFactor, so a change of attributes must be followed by
 * a resize to keep the frame in step. DrawSelf leads to DoQDInstructions, which draws the barlines
 * and hands ticks and the upbeat or starting position to two helpers. Width and text style come
 * from the enclosing staff, with fallbacks when there is none. Measure numbers and beat counts are
 * separate texts placed in the staff, and the number must be set before the counts, whose indent
 * depends on it.
 */
#include "CMeasure.h"

#include "CStaff.h"
#include "QDTextFont.h"
#include "QuickDraw.h"
#include "ScoreViews.h"
#include "SignRegistry.h"
#include "UQDraw.h"
#include "UTextTraits.h"
#include "globals.h"

namespace {

constexpr RGBColor kWhite{65535, 65535, 65535};

// QuickDraw's pen hangs below and to the right of the given points, so a thick line grows
// downwards and rightwards from these coordinates.
void Line(SInt32 h1, SInt32 v1, SInt32 h2, SInt32 v2) {
    MoveTo(h1, v1);
    LineTo(h2, v2);
}

// The cast drops the fraction: a magnification of 2.5 gives 2.
SInt32 WholeMagnification() {
    return static_cast<SInt32>(gMagFactor);
}

} // namespace

// Remembers the previous setting instead of assuming the grid was on, so nested guards unwind
// correctly and the grid comes back on every way out of the scope.
StGridOff::StGridOff() : mSaved(gGridOn) {
    gGridOn = false;
}
StGridOff::~StGridOff() {
    gGridOn = mSaved;
}

CMeasure::CMeasure(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, const SMeasureInfo& info)
    : CSymbol(paneInfo, viewInfo) {
    mBeats = info.beats;
    mSquaresPerBeat = info.squaresPerBeat;
    mInteriorColumns = info.interiorColumns;
    mLExteriorColumns = info.lExteriorColumns;
    mRExteriorColumns = info.rExteriorColumns;
    mTopBarlineType = info.topBarline;
    mBottomBarlineType = info.bottomBarline;
    mVisibleLRC = info.visibleLRC;
    mUpbeat = info.upbeat;
    mStartingPosition = info.startingPosition;
    mTickMarksVisible = info.tickMarks;
    mCountsVisible = info.counts;
    mHidden = info.hidden;
    SetUserCon(static_cast<SInt32>(kUserCon));
    // New measures are made at the current magnification, unlike measures read from a stream,
    // which start at 1.
    mLineThickness = WholeMagnification();
    mMeasureNumber = 0;
}

CMeasure::CMeasure(CHandleStream& stream, SInt16 version) : CSymbol(stream) {
    // CSymbol(stream) has already consumed its part, so the measure fields come next, in the order
    // in which WriteInfoToHandle stores them.
    ApplyRecord(ReadMeasureFields(stream, version));
    SetUserCon(static_cast<SInt32>(kUserCon));
    // Files hold measures at magnification 1; the score scales them afterwards.
    mLineThickness = 1;
}

// Members are listed one by one, so a new attribute has to be added here as well as in ApplyRecord
// and WriteInfoToHandle, or copies will lose it.
CMeasure::CMeasure(const CMeasure& source)
    : CSymbol(source), mBeats(source.mBeats), mSquaresPerBeat(source.mSquaresPerBeat),
      mInteriorColumns(source.mInteriorColumns), mLExteriorColumns(source.mLExteriorColumns),
      mRExteriorColumns(source.mRExteriorColumns), mTopBarlineType(source.mTopBarlineType),
      mBottomBarlineType(source.mBottomBarlineType), mVisibleLRC(source.mVisibleLRC),
      mLineThickness(source.mLineThickness), mMeasureNumber(source.mMeasureNumber), mUpbeat(source.mUpbeat),
      mStartingPosition(source.mStartingPosition), mTickMarksVisible(source.mTickMarksVisible),
      mCountsVisible(source.mCountsVisible), mHidden(source.mHidden) {}

// The flag makes no difference for a measure: the copy constructor carries the measure number over
// in either case.
CSymbol* CMeasure::Copy(bool) {
    return new CMeasure(*this);
}

// Line thickness is not part of the record; the reading constructor sets it afterwards.
void CMeasure::ApplyRecord(const SMeasureRecord& r) {
    mBeats = r.beats;
    mSquaresPerBeat = r.squaresPerBeat;
    mInteriorColumns = r.interiorColumns;
    mLExteriorColumns = r.lExteriorColumns;
    mRExteriorColumns = r.rExteriorColumns;
    mTopBarlineType = r.topBarline;
    mBottomBarlineType = r.bottomBarline;
    mVisibleLRC = r.visibleLRC;
    mMeasureNumber = r.measureNumber;
    mUpbeat = r.upbeat;
    mStartingPosition = r.startingPosition;
    mTickMarksVisible = r.tickMarks;
    mCountsVisible = r.counts;
    mHidden = r.hidden;
}

// Zero and negative values are ignored, which keeps lines visible when scaling down: thickness 1
// times 0.5 truncates to 0, and the old 1 stays.
void CMeasure::SetLineThickness(SInt32 thickness) {
    if (thickness > 0) {
        mLineThickness = thickness;
    }
}

void CMeasure::FillInfoStruct(SMeasureInfo& info) const {
    info.beats = GetBeats();
    info.squaresPerBeat = GetSquaresPerBeat();
    info.interiorColumns = GetInteriorColumns();
    info.lExteriorColumns = mLExteriorColumns;
    info.rExteriorColumns = mRExteriorColumns;
    info.topBarline = static_cast<UInt8>(GetTopBarlineType());
    info.bottomBarline = static_cast<UInt8>(GetBottomBarlineType());
    info.visibleLRC = GetVisibleLRC();
    info.upbeat = GetUpbeat();
    info.startingPosition = GetStartingPosition();
    info.tickMarks = GetTickMarksVisible();
    info.counts = GetCountsVisible();
    info.hidden = mHidden;
}

// Barline types and the hidden flag are not taken from info here. Barlines have rules of their
// own, kept in the methods for the staff and for its first and last measure.
void CMeasure::SetAttributes(const SMeasureInfo& info) {
    SetBeats(info.beats);
    SetSquaresPerBeat(info.squaresPerBeat);
    SetInteriorColumns(info.interiorColumns);
    SetLExteriorColumns(info.lExteriorColumns);
    SetRExteriorColumns(info.rExteriorColumns);
    SetVisibleLRC(info.visibleLRC);
    SetUpbeat(info.upbeat);
    SetStartingPosition(info.startingPosition);
    SetTickMarksVisible(info.tickMarks);
    SetCountsVisible(info.counts);
}

// Gives nullptr both when the measure is in no view and when its superview is not a staff; callers
// must test for it.
CStaff* CMeasure::GetStaffView() const {
    return dynamic_cast<CStaff*>(GetSuperView());
}

TextTraitsRecord CMeasure::GetStaffTextTrait() const {
    if (const CStaff* staff = GetStaffView()) {
        return staff->GetTextTrait();
    }
    TextTraitsRecord none;
    // Size 0 tells callers that there is no staff style and that they should load the default one.
    none.size = 0;
    return none;
}

SInt32 CMeasure::GetPositionInStaffList() const {
    if (CStaff* staff = GetStaffView()) {
        const ArrayIndexT index = staff->GetMeasureList().FetchIndexOf(const_cast<CMeasure*>(this));
        // The result 0 covers both a missing staff and a measure that the staff's list does not
        // hold.
        return index == index_Bad ? 0 : index;
    }
    return 0;
}

// Gathers just the attributes that height and baseline are computed from; the column counts are
// left out because they only matter horizontally.
SMeasureShape CMeasure::Shape() const {
    return SMeasureShape{mBeats,          mSquaresPerBeat,   mUpbeat, mStartingPosition != 0,
                         mTopBarlineType, mBottomBarlineType};
}

SInt32 CMeasure::CalcCenter(const Rect& r) const {
    return MeasureCenter(r.left, mInteriorColumns, mLExteriorColumns, gSqSize, gMagFactor);
}

SInt32 CMeasure::CalcBaseline(const Rect& r) const {
    return MeasureBaseline(Shape(), r.bottom, gSqSize, gMagFactor);
}

SInt32 CMeasure::CalcHeight() const {
    return MeasureHeight(Shape(), gSqSize);
}

// Gives the height the measure would have with info, without changing it. ChangeAttributes needs
// this because it resizes before it stores the new values.
SInt32 CMeasure::CalcHeight(const SMeasureInfo& info) const {
    return MeasureHeight(MeasureShapeOf(info), gSqSize);
}

SInt32 CMeasure::CalcWidth() const {
    if (const CStaff* staff = GetStaffView()) {
        return staff->CalcStaffWidth();
    }
    // A measure has no width of its own to fall back on, so -1 stands for "no staff".
    return -1;
}

void CMeasure::ResizeTo(SInt32 width, SInt32 height) {
    // The frame changes without a refresh and the image with one, so the redraw is requested only
    // after both sizes agree.
    ResizeFrameTo(width, height, false);
    ResizeImageTo(width, height, true);
}

// Resizes the measure first, then lets the staff make room, and stores the attributes last. The
// comparison needs the old values, so SetAttributes must not move up.
void CMeasure::ChangeAttributes(const SMeasureInfo& info) {
    const bool resized = info.beats != mBeats || info.squaresPerBeat != mSquaresPerBeat ||
                         info.interiorColumns != mInteriorColumns ||
                         info.rExteriorColumns != mRExteriorColumns ||
                         info.lExteriorColumns != mLExteriorColumns || info.upbeat != mUpbeat ||
                         info.startingPosition != mStartingPosition;
    if (resized) {
        SDimension32 frame;
        GetFrameSize(frame);
        const SInt32 newHeight = CalcHeight(info);
        ResizeTo(frame.width, newHeight);
        // The difference is taken from the frame size read before ResizeTo; reading it afterwards
        // would give 0.
        const SInt32 d = newHeight - frame.height;
        if (CStaff* staff = GetStaffView()) {
            // The staff keeps its bottom edge and grows upwards.
            staff->AdjustAllMeasures();
            // Growing by d and moving up by d leaves the bottom where it was: if the measure goes
            // from 60 to 80 pixels, the staff becomes 20 taller and its top rises by 20.
            staff->ResizeFrameBy(0, d, true);
            staff->ResizeImageBy(0, d, true);
            staff->MoveBy(0, -d, true);
        }
    }
    // Changes of tick marks, visible lines or counts alone apply too.
    SetAttributes(info);
    Refresh();
}

// Applies the settings shared by the whole staff. Beats, upbeat, starting position and bottom
// barline stay as they are, and the size is recomputed only if a column count really changed.
void CMeasure::ChangeStaffAttributes(const SMeasureInfo& info) {
    const SInt32 interior = mInteriorColumns;
    const SInt32 left = mLExteriorColumns;
    const SInt32 right = mRExteriorColumns;
    SetInteriorColumns(info.interiorColumns);
    SetLExteriorColumns(info.lExteriorColumns);
    SetRExteriorColumns(info.rExteriorColumns);
    SetTickMarksVisible(info.tickMarks);
    SetVisibleLRC(info.visibleLRC);
    // The closing double line of the last measure must survive a staff-wide change of barlines;
    // ChangeLastMeasureAttributes is the way to replace it.
    if (mTopBarlineType != LastMeasureDoubleLine) {
        SetTopBarlineType(info.topBarline);
    }
    Refresh();
    if (interior != mInteriorColumns || left != mLExteriorColumns || right != mRExteriorColumns) {
        ResizeTo(CalcWidth(), CalcHeight());
    }
}

// Plain single and double barlines are turned into their first-measure variants, which the drawing
// and height code tell apart; other types are stored as given. It resizes only the measure and,
// unlike ChangeAttributes, does not adjust the staff itself.
void CMeasure::ChangeFirstMeasureAttributes(const SMeasureInfo& info) {
    const float upbeat = mUpbeat;
    const UInt8 startingPosition = mStartingPosition;
    const SInt32 bottom = mBottomBarlineType;
    SetUpbeat(info.upbeat);
    SetStartingPosition(info.startingPosition);
    if (info.bottomBarline == SingleBarline) {
        SetBottomBarlineType(FirstMeasureSingleLine);
    } else if (info.bottomBarline == DoubleBarline) {
        SetBottomBarlineType(FirstMeasureDoubleLine);
    } else {
        SetBottomBarlineType(info.bottomBarline);
    }
    // The upbeat, starting position and bottom barline all enter the height through Shape, so a
    // change in one of them calls for a new size.
    if (bottom != mBottomBarlineType || upbeat != mUpbeat || startingPosition != mStartingPosition) {
        SDimension32 frame;
        GetFrameSize(frame);
        ResizeTo(frame.width, CalcHeight());
    }
    Refresh();
}

// The top barline is part of Shape too, so a new type may change the height; with the same type
// nothing is resized or redrawn.
void CMeasure::ChangeLastMeasureAttributes(const SMeasureInfo& info) {
    const SInt32 top = mTopBarlineType;
    SetTopBarlineType(info.topBarline);
    if (top != mTopBarlineType) {
        SDimension32 frame;
        GetFrameSize(frame);
        ResizeTo(frame.width, CalcHeight());
        Refresh();
    }
}

// ---------------------------------------------------------------- drawing

void CMeasure::DrawSelf() {
    Rect r;
    CalcLocalFrameRect(r);
    DoQDInstructions(r);
}

// Draws in a fixed order: selection frame, vertical lines, starting position and ticks, closing
// line, grid ticks, opening line. The helpers reset the pen themselves and leave it ready for the
// barlines that follow.
void CMeasure::DoQDInstructions(Rect& r) {
    const SInt32 sq = gSqSize;
    const SInt32 m = WholeMagnification();
    const SInt32 t = mLineThickness;
    const SInt32 half = mInteriorColumns / 2;
    SDimension32 image;
    GetImageSize(image);
    const SInt32 W = image.width;
    const SInt32 H = image.height;
    const SInt32 C = CalcCenter(r);
    // The staff's edges lie half the interior columns from the centre, drawn in by the
    // magnification. With centre 100, 8 columns of 10 pixels and magnification 1, they are at 61
    // and 139.
    const SInt32 xR = C + half * sq - m;
    const SInt32 xL = C - half * sq + m;
    const SInt32 T = r.top;
    // The pen hangs downwards, so the line starts t above the bottom: with bottom 100 and t 2 it
    // fills rows 98 and 99 and stays inside the frame.
    const SInt32 B = r.bottom - t;
    const SInt32 base = CalcBaseline(r);

    // The selection frame comes before the test for hidden, so a selected hidden measure can still
    // be seen. PenNormal must follow, or the barlines would be drawn in gray Xor.
    if (IsHot()) {
        const Pattern gray = UQDraw::GetGrayPat();
        PenPat(&gray);
        PenMode(patXor);
        FrameRect(&r);
        PenNormal();
    }
    PenNormal();
    RGBForeColor(&mColor);
    RGBBackColor(&kWhite);
    UQDraw::SetPenSize(static_cast<SInt16>(t));
    if (mHidden) {
        return;
    }
    if (mVisibleLRC & CenterLine) {
        Line(C, T, C, r.bottom - 1);
    }
    if (mVisibleLRC & OutsideLines) {
        Line(xR, T, xR, T + H - 1);
        Line(xL, T, xL, T + H - 1);
    }
    // Either one makes DrawStartPosition draw the bottom of the measure, so the solid opening
    // lines further down are skipped.
    const bool hasStart = mUpbeat != 0.0f || mStartingPosition != 0;
    if (hasStart) {
        DrawStartPosition(r);
    }
    if (mTickMarksVisible) {
        DrawTickMarks(r, base);
    }

    // The closing line of the measure.
    switch (mTopBarlineType) {
    case SingleBarline:
    case DoubleBarline:
    case LastMeasureDoubleLine:
        Line(xL, T, xR, T);
        break;
    case DottedBarline:
        // A QuickDraw Point holds the vertical coordinate first, hence T before xL.
        UQDraw::DrawHorizontalDashedLine(Point{T, xL}, Point{T, xR});
        break;
    case ThickBarline:
        PenSize(2, 2);
        // The pen is two pixels wide, so ending at xR - 1 makes it reach exactly to xR.
        Line(xL, T, xR - 1, T);
        PenNormal();
        break;
    default:
        break;
    }
    if (mTopBarlineType == DoubleBarline || mTopBarlineType == LastMeasureDoubleLine) {
        // Two rows down leaves a one-row gap between the lines when the pen is one pixel thick.
        Line(xL, T + 2, xR, T + 2);
    }

    // Grid ticks mark the square columns outside the staff at its top and bottom edges.
    if (gGridOn && sq > 0) {
        // Walks outwards one square at a time: with xL 61, squares of 10 and a left edge at 30,
        // ticks fall at 52, 42 and 32. The test for a positive sq above is what lets these loops
        // end.
        for (SInt32 x = xL - sq + 1; x >= r.left; x -= sq) {
            Line(x, T, x, T + 1);
        }
        for (SInt32 x = xL - sq + 1; x >= r.left; x -= sq) {
            Line(x, B, x, B - 1);
        }
        for (SInt32 x = xR + sq; x <= r.left + W; x += sq) {
            Line(x, T, x, T + 1);
        }
        for (SInt32 x = xR + sq; x <= r.left + W; x += sq) {
            Line(x, B, x, B - 1);
        }
    }

    // The opening line; an upbeat or starting position draws its own (a dotted line stays).
    switch (mBottomBarlineType) {
    case SingleBarline:
    case DoubleBarline:
    case FirstMeasureSingleLine:
    case FirstMeasureDoubleLine:
        if (!hasStart) {
            Line(xL, B, xR, B);
        }
        break;
    case DottedBarline:
        UQDraw::DrawHorizontalDashedLine(Point{B, xL}, Point{B, xR});
        break;
    case ThickBarline:
        if (!hasStart) {
            PenSize(2, 2);
            Line(xL, B - t - 1, xR - 1, B - t - 1);
            PenNormal();
        }
        break;
    default:
        break;
    }
    if ((mBottomBarlineType == DoubleBarline || mBottomBarlineType == FirstMeasureDoubleLine) && !hasStart) {
        // The second line goes above the first: with bottom 100 and thickness 1 they are at rows
        // 96 and 99.
        Line(xL, B - t - 2, xR, B - t - 2);
    }
}

// Beats are counted upwards from the baseline, so the space below it, such as an upbeat, gets no
// ticks here. With 4 beats of 20 pixels and base 100, ticks fall at 80, 60 and 40, and one more
// marks the top edge.
void CMeasure::DrawTickMarks(const Rect& r, SInt32 base) {
    PenNormal();
    RGBForeColor(&mColor);
    RGBBackColor(&kWhite);
    UQDraw::SetPenSize(static_cast<SInt16>(mLineThickness));
    const SInt32 C = CalcCenter(r);
    const SInt32 bh = mSquaresPerBeat * gSqSize;
    const SInt32 hw = static_cast<SInt32>(2.0f * gMagFactor);
    for (SInt32 i = 1; i <= mBeats - 1; ++i) {
        const SInt32 y = base - i * bh;
        Line(C - hw, y, C + hw, y);
    }
    Line(C - hw, r.top, C + hw, r.top);
}

// Draws the bottom of a measure that has an upbeat, a starting position or both. A starting
// position is a box one beat high at the bottom; an upbeat is the space below the baseline.
void CMeasure::DrawStartPosition(const Rect& r) {
    PenNormal();
    RGBForeColor(&mColor);
    RGBBackColor(&kWhite);
    const SInt32 t = mLineThickness;
    UQDraw::SetPenSize(static_cast<SInt16>(t));
    const SInt32 sq = gSqSize;
    const SInt32 half = mInteriorColumns / 2;
    const SInt32 C = CalcCenter(r);
    const SInt32 xL = C - half * sq + 1;
    const SInt32 xR = C + half * sq - 2;
    const SInt32 bh = mSquaresPerBeat * sq;
    // Y is the upper line of the box. With bottom 200, a beat of 20 pixels and thickness 1, Y is
    // 177, and the lines at 177, 179 and 199 leave one beat between the lower two.
    SInt32 Y = r.bottom - bh - 3;
    if (mBottomBarlineType & FirstMeasureDoubleLine) {
        // Makes room for the second bottom line. In the same example the lines are at 175, 177,
        // 197 and 199, so the box is still one beat high between the inner two.
        Y -= 2;
    }
    const SInt32 base = CalcBaseline(r);
    SDimension32 image;
    GetImageSize(image);

    if (mStartingPosition) {
        Line(xL, r.bottom - t, xR, r.bottom - t);
        Line(xL, Y + t + 1, xR, Y + t + 1);
        Line(xL, Y, xR, Y);
        if (mBottomBarlineType & FirstMeasureDoubleLine) {
            Line(xL, r.bottom - t - 2, xR, r.bottom - t - 2);
        }
        if (gGridOn && sq > 0) {
            for (SInt32 x = xL - sq + 1; x >= r.left; x -= sq) {
                Line(x, Y, x, Y + 1);
            }
            for (SInt32 x = xR + sq; x <= r.left + image.width; x += sq) {
                Line(x, Y, x, Y + 1);
            }
        }
    }
    if (mBottomBarlineType & ThickBarline) {
        PenSize(2, 2);
        Line(xL, Y, xR - 1, Y);
        PenNormal();
    }
    // Without an upbeat no line is drawn at the baseline, and the starting position alone is
    // complete.
    if (mUpbeat == 0.0f) {
        return;
    }
    Line(xL, base, xR, base);
    // DoQDInstructions leaves out its solid opening line for an upbeat, so the bottom is closed
    // here. With a starting position the box has already drawn it.
    if (!mStartingPosition && mBottomBarlineType != NoBarline) {
        Line(xL, r.bottom - 1, xR, r.bottom - 1);
        if (mBottomBarlineType & FirstMeasureDoubleLine) {
            Line(xL, r.bottom - t - 2, xR, r.bottom - t - 2);
        }
    }
    // The upbeat is measured in squares, like mSquaresPerBeat, so ticks appear only if it is
    // longer than one beat. With base 150, a beat of 20 and bottom 200 they fall at 170 and 190; a
    // starting position ends them at Y instead. A beat height of 0 would never leave the loop,
    // hence the last test.
    if (mUpbeat > static_cast<float>(mSquaresPerBeat) && mTickMarksVisible && bh > 0) {
        const SInt32 limit = mStartingPosition ? Y : r.bottom - 1;
        for (SInt32 y = base + bh; y < limit; y += bh) {
            Line(C - 2, y, C + 2, y);
        }
    }
}

void CMeasure::DrawForPICT(Rect& r) {
    // Keeps the grid ticks out of pictures even while the grid is shown on screen; the guard
    // restores gGridOn on return.
    StGridOff noGrid;
    CSymbol::DrawForPICT(r);
}

void CMeasure::PrintPanelSelf(const PanelSpec&) {
    StGridOff noGrid;
    // The selection frame is a screen aid, so a selected measure is made cold while it prints and
    // hot again afterwards.
    const bool hot = IsHot();
    if (hot) {
        ToggleHeat();
    }
    Rect r;
    CalcLocalFrameRect(r);
    CSymbol::DrawForPICT(r); // the half pen width of printouts
    if (hot) {
        ToggleHeat();
    }
}

// ---------------------------------------------------------------- clicks

Boolean CMeasure::PointIsInFrame(SInt32 h, SInt32 v) const {
    // Outside measure mode the measure reports no hit, so clicks pass it by and can reach other
    // panes.
    return gInMeasureMode && LPane::PointIsInFrame(h, v);
}

void CMeasure::ClickSelf(const SMouseDownEvent& event) {
    if (!gInMeasureMode) {
        MakeAllCold();
        return;
    }
    // Shift toggles this measure and leaves the rest of the selection alone; a plain click makes
    // it the only one selected.
    if (event.macEvent.modifiers & shiftKey) {
        ToggleHeat();
    } else {
        MakeAllCold();
        MakeHot();
    }
}

Boolean CMeasure::Intersects(const Rect& marquee, LView* view, Boolean select) {
    bool hit = false;
    // A measure that is already hot does not count as a new hit, and without select the test
    // leaves its state alone.
    if (InsideRect(FrameInView(*this, view), marquee) && !IsHot() && gInMeasureMode) {
        hit = true;
        if (select) {
            MakeHot();
        }
    }
    // The subviews must stay on the left of ||: with the operands swapped, a hit on the measure
    // would skip them and they would not be selected.
    return SubviewsIntersect(*this, marquee, view, select) || hit;
}

Boolean CMeasure::IntersectsWithNoMode(const Rect& marquee, LView* view, Boolean select) {
    // The same test applies, so measures still answer only in measure mode here.
    return Intersects(marquee, view, select);
}

// ---------------------------------------------------------------- scaling and records

void CMeasure::Enlarge(float factor) {
    // The factor is relative to the present size. The product is truncated, and SetLineThickness
    // drops a result of 0.
    SetLineThickness(static_cast<SInt32>(static_cast<float>(GetMeasureLineThickness()) * factor));
    SDimension32 frame;
    GetFrameSize(frame);
    // Works out the change rather than the new size: width 100 grows by 100 at factor 2 and
    // shrinks by 50 at factor 0.5. Fractions are cut towards zero.
    const SInt32 dw = static_cast<SInt32>((factor - 1.0f) * static_cast<float>(frame.width));
    const SInt32 dh = static_cast<SInt32>((factor - 1.0f) * static_cast<float>(frame.height));
    ResizeFrameBy(dw, dh, true);
    ResizeImageBy(dw, dh, true);
}

// The symbol's part must come before the measure's fields, since the reading constructor takes
// them in that order. The line thickness is not stored, as it follows from the magnification.
void CMeasure::WriteInfoToHandle(CHandleStream& stream, Point offset) {
    WriteRecordStart(stream, kMeasureRecord);
    CSymbol::WriteInfoToHandle(stream, offset);
    SMeasureRecord r;
    r.beats = mBeats;
    r.squaresPerBeat = mSquaresPerBeat;
    r.interiorColumns = mInteriorColumns;
    r.lExteriorColumns = mLExteriorColumns;
    r.rExteriorColumns = mRExteriorColumns;
    r.topBarline = mTopBarlineType;
    r.bottomBarline = mBottomBarlineType;
    r.visibleLRC = mVisibleLRC;
    r.measureNumber = mMeasureNumber;
    r.upbeat = mUpbeat;
    r.startingPosition = mStartingPosition;
    r.tickMarks = mTickMarksVisible;
    r.counts = mCountsVisible;
    r.hidden = mHidden;
    WriteMeasureFields(stream, r);
    WriteRecordEnd(stream);
}

namespace {
// Constructed during static initialization, this registers the reader for measure records under
// their type code without any explicit call.
const StSignRegistration sMeasureKind("CMeasure", kMeasureRecord, {&ReadElementOf<CMeasure>, nullptr});
} // namespace

// ---------------------------------------------------------------- numbers and counts

namespace {
constexpr ResIDT kDefaultTextTraits = 130;
} // namespace

void CMeasure::AddMeasureNumber(SInt16 n) {
    // The number is stored even when no text can be made, because AddBeatCounts and the record use
    // it too.
    mMeasureNumber = n;
    LView* staff = GetSuperView();
    if (sTextMaker == nullptr || staff == nullptr) {
        return;
    }
    Rect r;
    CalcLocalFrameRect(r);
    SPoint32 own;
    GetImageLocation(own);
    SPoint32 staffImage;
    staff->GetImageLocation(staffImage);
    // The text becomes a child of the staff while the rectangle is in the measure's own
    // coordinates; dv shifts vertical positions from one to the other.
    const SInt32 dv = own.v - staffImage.v;
    TextTraitsRecord traits = GetStaffTextTrait();
    if (traits.size == 0) {
        traits = UTextTraits::LoadTextTraits(kDefaultTextTraits);
    }
    const std::string digits = std::to_string(n);
    // The width in the style's font and face at the default size: a one- or three-digit number
    // gets its whole width more room, a two-digit one half of it.
    const SInt32 w =
        QDTextFont(UTextTraits::FontNumber(traits), 0, static_cast<Style>(traits.style)).TextWidth(digits);
    const SInt32 widen = n >= 10 && n <= 99 ? w / 2 : w;
    sTextMaker(staff, r.left - 3, CalcBaseline(r) + dv + 6, widen, digits, traits);
}

// Returns the count that the next measure starts with, even when no texts can be made: with first
// 1 and 4 beats it places (1) to (4) and returns 5. mCountsVisible is not consulted here.
SInt32 CMeasure::AddBeatCounts(SInt32 first) {
    LView* staff = GetSuperView();
    if (sTextMaker == nullptr || staff == nullptr) {
        return first + mBeats;
    }
    Rect r;
    CalcLocalFrameRect(r);
    SPoint32 own;
    GetImageLocation(own);
    SPoint32 staffImage;
    staff->GetImageLocation(staffImage);
    const SInt32 dv = own.v - staffImage.v;
    TextTraitsRecord traits = GetStaffTextTrait();
    // Counts are one size smaller than the staff's text. Without a staff the size 0 becomes -1,
    // and the test below then loads the default style.
    traits.size = static_cast<SInt16>(traits.size - 1);
    if (traits.size <= 0) {
        traits = UTextTraits::LoadTextTraits(kDefaultTextTraits);
    }
    // Leaves room for the measure number at the left: the indent is 10 for number 7, 15 for 12 and
    // 25 for 120.
    const SInt32 dx = 10 + (mMeasureNumber > 9 ? 5 : 0) + (mMeasureNumber > 99 ? 10 : 0);
    const SInt32 beat = mSquaresPerBeat * gSqSize;
    SInt32 bottom = CalcBaseline(r) + dv + 6;
    for (SInt32 count = first; count < first + mBeats; ++count) {
        sTextMaker(staff, r.left + dx, bottom, 15, "(" + std::to_string(count) + ")", traits);
        // Beats run upwards from the baseline, so each further count stands one beat higher.
        bottom -= beat;
    }
    return first + mBeats;
}
