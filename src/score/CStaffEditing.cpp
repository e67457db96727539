// Editing a staff: the signs written on it, which move, drag and go with it; clicks that place
// queued signs, start a marquee or choose and resize the staff; resizing by whole columns with
// its edges; inserting measures and keeping them stacked; numbering them; changing the
// attributes of a range of measures and of the staff itself.

#include "CStaff.h"

#include "CMeasure.h"
#include "CScore.h"
#include "Cursors.h"
#include "Geometry.h"
#include "LWindow.h"
#include "MouseTracking.h"
#include "PlacementCursor.h"
#include "USelectionDrag.h"
#include "globals.h"

#include <cstdio>

namespace {

// The score's two rulers are subviews beside the signs; HoldsSign passes over them by these pane
// IDs.
constexpr PaneIDT kHorizRulerID = 504;
constexpr PaneIDT kVertRulerID = 505;
constexpr ResIDT kStretchCursorID = 200;

Rect PortFrame(const LPane& pane) {
    Rect r;
    pane.CalcPortFrameRect(r);
    return r;
}

// A port rectangle or point in the local coordinates of view.
Rect InLocal(const LView* view, Rect r) {
    // Only the top-left corner is converted; the whole rectangle then shifts by the difference, so
    // its width and height are kept. With a null view the rectangle stays in port coordinates.
    if (view != nullptr) {
        Point topLeft{r.top, r.left};
        view->PortToLocalPoint(topLeft);
        OffsetRect(r, topLeft.h - r.left, topLeft.v - r.top);
    }
    return r;
}

// GetMouse answers in the coordinates of the current port, so the view is focused first to get the
// point in its own local coordinates.
Point MouseIn(LView* view) {
    if (view != nullptr) {
        view->FocusDraw();
    }
    Point p;
    GetMouse(&p);
    return p;
}

// Updates wait while the mouse is tracked: show the changes now.
void ShowNow(LPane& pane) {
    if (LWindow* window = LWindow::FetchWindowObject(pane.GetMacPort())) {
        window->UpdatePort();
    }
}

} // namespace

// ---------------------------------------------------------------- the signs on the staff

Boolean CStaff::HoldsSign(const LPane* pane) const {
    // The staff itself, other staves and the rulers are turned away before the cast. The staff
    // number matters only while gAllOverlapingSymbolsAreOnStaff is off; when it is on, overlap
    // alone decides.
    if (pane == nullptr || pane == this || IsExactly<CStaff>(pane) || pane->GetPaneID() == kHorizRulerID ||
        pane->GetPaneID() == kVertRulerID) {
        return false;
    }
    const auto* sign = dynamic_cast<const CSymbol*>(pane);
    if (sign == nullptr || (!gAllOverlapingSymbolsAreOnStaff && sign->GetStaffNumber() != mStaffNumber)) {
        return false;
    }
    // An empty intersection counts as no overlap, so a sign that merely shares an edge with the
    // staff is not on it.
    Rect common;
    return SectRect(PortFrame(*sign), PortFrame(*this), common);
}

// The signs are gathered into a list separate from the superview's, so callers can move or delete
// them while walking it. A staff without a superview yields an empty list.
TArray<CSymbol*> CStaff::FindSubPanes() const {
    TArray<CSymbol*> signs;
    if (const LView* super = GetSuperView()) {
        const TArray<LPane*> subs = super->GetSubPanes();
        for (LPane* sub : subs) {
            if (HoldsSign(sub)) {
                // The static cast relies on HoldsSign, which has already checked with a dynamic
                // cast that the pane is a CSymbol.
                signs.AddItem(static_cast<CSymbol*>(sub));
            }
        }
    }
    return signs;
}

// The list is complete before the first move, so a sign that leaves the staff's frame on the way
// is still moved exactly once. The signs redraw in either case; refresh adds a redraw of the staff
// itself.
void CStaff::MoveAllSubpanesBy(SInt32 dh, SInt32 dv, Boolean refresh) {
    for (CSymbol* sign : FindSubPanes()) {
        sign->MoveBy(dh, dv, true);
        if (refresh) {
            Refresh();
        }
    }
}

// The test receives the top of each sign's port frame, larger values being lower on the page. Each
// sign is tested once, before its own move, so a sign carried across the cutoff is not moved a
// second time.
template <class Test> void CStaff::MoveSymbolsWhere(Test test, SInt32 dv) {
    for (CSymbol* sign : FindSubPanes()) {
        if (test(PortFrame(*sign).top)) {
            sign->MoveBy(0, dv, true);
        }
    }
}

// Together with AdjustSymbolsAboveCutoff this splits the signs without a gap or a double: with a
// cutoff of 100, a sign whose top is 101 moves here, and one whose top is exactly 100 moves there.
void CStaff::AdjustSymbolsBelowCutoff(SInt32 cutoff, SInt32 dv) {
    MoveSymbolsWhere([cutoff](SInt32 top) { return top > cutoff; }, dv);
}

void CStaff::AdjustSymbolsAboveCutoff(SInt32 cutoff, SInt32 dv) {
    MoveSymbolsWhere([cutoff](SInt32 top) { return top <= cutoff; }, dv);
}

void CStaff::RemoveSubpanes() {
    // Each sign leaves the selection, the queue and its score's lists as it is destroyed.
    for (CSymbol* sign : FindSubPanes()) {
        // The area is marked for redrawing while the sign still has a frame to mark.
        sign->Refresh();
        delete sign;
    }
}

// ---------------------------------------------------------------- drags and pastes

void CStaff::PrepareForDrag() {
    // MakeHot adds the signs to gSelectionList, so the walk goes over a copy taken beforehand.
    const TArray<CSymbol*> selection = gSelectionList;
    for (CSymbol* selected : selection) {
        if (IsExactly<CStaff>(selected)) {
            const TArray<CSymbol*> signs = static_cast<CStaff*>(selected)->FindSubPanes();
            for (ArrayIndexT i = signs.GetCount(); i >= 1; --i) {
                signs[i]->MakeHot();
            }
        }
    }
}

// Looks up the signs afresh from where the staves now lie instead of remembering what
// PrepareForDrag selected. A sign that was already selected before the drag therefore goes cold as
// well.
void CStaff::EndDrag() {
    const TArray<CSymbol*> selection = gSelectionList;
    for (CSymbol* selected : selection) {
        if (IsExactly<CStaff>(selected)) {
            const TArray<CSymbol*> signs = static_cast<CStaff*>(selected)->FindSubPanes();
            for (ArrayIndexT i = signs.GetCount(); i >= 1; --i) {
                // ToggleHeat flips the state, so without this check a cold sign would become
                // selected.
                if (signs[i]->IsHot()) {
                    signs[i]->ToggleHeat();
                }
            }
        }
    }
}

void CStaff::CreateDragEvent(const SMouseDownEvent& event) {
    PrepareForDrag();
    USelectionDrag::Run(event.macEvent);
    // The staves stay selected; their signs went along only for the drag.
    const TArray<CSymbol*> selection = gSelectionList;
    // Walks a copy, since ToggleHeat takes items out of gSelectionList. Everything that is not a
    // staff goes cold, including signs that were selected before the drag began.
    for (CSymbol* selected : selection) {
        if (!IsExactly<CStaff>(selected)) {
            selected->ToggleHeat();
            if (IsExactly<CMeasure>(selected)) {
                selected->Refresh();
            }
        }
    }
}

void CStaff::PasteSymbol(CSymbol* sign, const SMouseDownEvent& event) {
    HideCursor();
    // The sign goes into the staff's superview, not into the staff; what ties it to the staff is
    // the number passed to AttachToStaff below together with the overlap of their frames.
    sign->PutInside(GetSuperView(), true);
    sign->PlaceInSuperImageAt(event.whereLocal.h, event.whereLocal.v, true);
    sign->MakeHot();
    sign->AttachToStaff(mStaffNumber);
    ShowCursor();
    ShowArrowCursor();
}

void CStaff::PasteSelf() {
    // The staff must already lie in a score; in any other superview this does nothing.
    if (auto* score = dynamic_cast<CScore*>(GetSuperView())) {
        score->AddToStaffList(this);
    }
}

// ---------------------------------------------------------------- clicks

void CStaff::ClickSelf(const SMouseDownEvent& event) {
    const Boolean inside = PointIsInsideStaff(event.wherePort.h, event.wherePort.v);
    const SInt32 queued = gPlacementList.GetCount();
    // Waits until the mouse has moved or the button is up, which tells a drag from a plain click.
    // It comes before the mode tests, so every kind of click passes through it.
    const Boolean moved = WaitMouseMoved(event.macEvent.where);
    // Outside the staff mode the first case that applies wins: a drawing mode, then queued signs,
    // then a staff that is not selected. A selected staff falls through to the ordinary handling
    // at the end.
    if (!gInStaffMode) {
        if (gDrawingMode != 0) {
            MakeAllCold();
            HandleDrawingClick(event);
            return;
        }
        if (queued > 0) {
            // Only the first queued sign gets this staff's number here.
            gPlacementList[1]->AttachToStaff(mStaffNumber);
            PlaceSymbol(event);
            return;
        }
        if (!IsHot()) {
            // On an unselected staff a drag starts a marquee in the score's local coordinates, and
            // a plain click clears the selection.
            if (moved) {
                if (auto* score = dynamic_cast<CScore*>(GetSuperView())) {
                    score->FocusDraw();
                    Point local = event.wherePort;
                    score->PortToLocalPoint(local);
                    score->HandleMarqueeDrag(local);
                }
            } else {
                MakeAllCold();
            }
            return;
        }
    }
    if (gInStaffMode && IsHot() &&
        (IsMouseInLeftStretchZone(event.wherePort) || IsMouseInRightStretchZone(event.wherePort))) {
        MarkScoreChangedBy([&] { ResizeSelf(event); });
    }
    // inside was worked out before any resizing, so it describes the staff as it was when the
    // button went down.
    if (inside) {
        CSymbol::ClickSelf(event);
    }
}

void CStaff::AdjustMouseSelf(Point portMouse, const EventRecord& event, RgnHandle outMouseRgn) {
    if (!gInStaffMode || !IsHot()) {
        CSymbol::AdjustMouseSelf(portMouse, event, outMouseRgn);
        return;
    }
    // The stretch cursor appears under the same conditions that make ClickSelf resize: staff mode,
    // a selected staff and a point in either zone.
    if (IsMouseInLeftStretchZone(portMouse) || IsMouseInRightStretchZone(portMouse)) {
        SetCursor(GetCursor(kStretchCursorID));
    } else {
        SetCursor(nullptr);
        ShowArrowCursor();
    }
}

void CStaff::PlaceSymbolSelf(const SMouseDownEvent& event) {
    const SInt32 n = gPlacementList.GetCount();
    const UInt16 modifiers = event.macEvent.modifiers;
    SInt32 offset = 0;
    MakeAllCold();
    // With the shift key each sign taken out is replaced by a copy, so the queue need not run
    // empty; the count taken at the start ends the loop.
    for (SInt32 pass = 0; pass < n && !gPlacementList.IsEmpty(); ++pass) {
        CSymbol* sign = gPlacementList[1];
        gPlacementList.RemoveItemsAt(1, 1);
        if ((modifiers & shiftKey) != 0) {
            if (CSymbol* copy = sign->Copy(false)) {
                gPlacementList.InsertItemsAt(1, index_First, copy);
            }
        }
        HideCursor();
        sign->PutInside(this, true);
        // Its bottom-left corner one pixel below the click, right of the signs placed before it.
        const Rect frame = PortFrame(*sign);
        // The first move brings the frame's corner to the port's origin, the second to its target.
        // For a click at v = 100 and a sign 20 high, the top lands at 81 and the bottom at 101.
        // After signs 12 and 8 wide, the next one starts 20 to the right of the click.
        sign->MoveBy(-frame.left, -frame.top, false);
        sign->MoveBy(event.wherePort.h + offset, event.wherePort.v + 1 - frame.Height(), true);
        // Holding the command key suspends the alignment for this placement.
        if ((modifiers & cmdKey) == 0 && gClickToGrid) {
            sign->AlignToSquare(); // to the staff's columns while it lies in the staff
        }
        // The stay inside the staff was only for aligning; the sign must be in the superview
        // again, where FindSubPanes looks for it.
        sign->PutInside(GetSuperView(), true);
        sign->Place(event);
        offset += frame.Width();
        ShowCursor();
        ShowArrowCursor();
    }
}

Boolean CStaff::ClickIsInStartingPosition(Point p) const {
    if (mMeasureList.IsEmpty()) {
        return false;
    }
    const CMeasure* bottom = mMeasureList[1];
    if (bottom->GetStartingPosition() == 0) {
        return false;
    }
    // With squares of 10, a bottom pad of 2, 4 squares per beat and a frame bottom of 300, the
    // limit is 300 - 10 * 6 = 240. The bottom pad therefore counts as part of the position.
    return p.v >= PortFrame(*this).bottom - gSqSize * (mBottomPad + bottom->GetSquaresPerBeat());
}

// ---------------------------------------------------------------- resizing by columns

Boolean CStaff::IsMouseInLeftStretchZone(Point p) const {
    const Rect r = PortFrame(*this);
    // Both horizontal limits are exclusive: for an edge at 100 the zone runs from 96 to 104, so it
    // also reaches outside the frame.
    return p.v >= r.top && p.v <= r.bottom && p.h > r.left - kStretchZone && p.h < r.left + kStretchZone;
}

Boolean CStaff::IsMouseInRightStretchZone(Point p) const {
    const Rect r = PortFrame(*this);
    return p.v >= r.top && p.v <= r.bottom && p.h > r.right - kStretchZone && p.h < r.right + kStretchZone;
}

void CStaff::ResizeSelf(const SMouseDownEvent& event) {
    LView* super = GetSuperView();
    // old is the last frame accepted and now the one being tried, both in the superview's local
    // coordinates, like the mouse position they are compared with.
    Rect old = InLocal(super, PortFrame(*this));
    Rect now = old;
    Point last = event.wherePort;
    if (super != nullptr) {
        super->PortToLocalPoint(last);
    }
    // On a staff so narrow that the zones overlap, the right edge wins.
    const EDragHandle handle = IsMouseInRightStretchZone(event.wherePort)  ? kRightDragHandle
                               : IsMouseInLeftStretchZone(event.wherePort) ? kLeftDragHandle
                                                                           : kNoDragHandle;
    Refresh();
    while (StillDown()) {
        const Point mouse = MouseIn(super);
        if (mouse == last) {
            continue;
        }
        if (handle == kRightDragHandle) {
            now.right = mouse.h;
            ConstrainSizeSelfWidth(now, old, handle);
        } else if (handle == kLeftDragHandle) {
            now.left = mouse.h;
            ConstrainSizeSelfWidth(now, old, handle);
        } else {
            std::fputs("CStaff::ResizeSelf() bad drag handle!\n", stderr);
        }
        // A frame is taken only when its width fits whole columns; at other mouse positions the
        // staff stays as it is. The test also fails when gSqSize is not positive, which keeps the
        // divisions below from dividing by zero.
        if (IsGoodSizeForStdResize(now, old)) {
            Refresh();
            const SInt32 dW = now.Width() - old.Width();
            ResizeFrameTo(now.Width(), now.Height(), true);
            ResizeImageTo(now.Width(), now.Height(), true);
            // Resizing keeps the top-left corner, so a drag of the left edge needs this move as
            // well; for the right edge it is a move by zero.
            MoveBy(now.left - old.left, now.top - old.top, true);
            if (handle == kRightDragHandle) {
                AdjustRExteriorColumns(dW / gSqSize);
            } else if (mLExteriorColumns == 0 && dW > 0) {
                // Gaining the first left column or losing the last one changes the width by one
                // pixel less than whole squares. With squares of 10, a width of 99 becomes 108: dW
                // is 9, and (9 + 1) / 10 gives 1 column. Going back, (-9 - 1) / 10 gives -1;
                // without the correction both would truncate to 0.
                AdjustLExteriorColumns((dW + 1) / gSqSize);
            } else if (mLExteriorColumns == 1 && dW < 0) {
                AdjustLExteriorColumns((dW - 1) / gSqSize);
            } else {
                AdjustLExteriorColumns(dW / gSqSize);
            }
            old = now;
            Refresh();
            ShowNow(*this);
        }
        last = mouse;
    }
}

Boolean CStaff::IsGoodSizeForStdResize(const Rect& newR, const Rect& oldR) const {
    if (gSqSize <= 0) {
        return false;
    }
    const SInt32 r = newR.Width() % gSqSize;
    // Without left columns afterwards a staff is one pixel narrower than whole squares, with
    // them two.
    const bool noLeftColumns = (mLExteriorColumns == 1 && newR.left > oldR.left) ||
                               (mLExteriorColumns == 0 && newR.left == oldR.left);
    // mLExteriorColumns still holds the count before the drag, so the movement of the left edge
    // tells whether left columns will remain. With squares of 10 the remainder must be 9 without
    // them and 8 with them.
    return r == (noLeftColumns ? gSqSize - 1 : gSqSize - 2);
}

void CStaff::ConstrainSizeSelfWidth(Rect& newR, const Rect& oldR, EDragHandle handle) const {
    if (gSqSize <= 0) {
        return;
    }
    // The division truncates towards zero. With one right column and squares of 10, narrowing by
    // 19 gives -1 and is let through, while narrowing by 20 gives -2 and puts the right edge back.
    const SInt32 dc = (newR.Width() - oldR.Width()) / gSqSize;
    if (handle == kRightDragHandle) {
        if (mRExteriorColumns + dc < 0 && newR.right < oldR.right) {
            newR.right = oldR.right;
        }
    } else if (handle == kLeftDragHandle) {
        // Without left columns there is nothing to take away, so the left edge may only move
        // outwards.
        if (mLExteriorColumns == 0 && newR.left > oldR.left) {
            newR.left = oldR.left;
        }
    }
}

void CStaff::AdjustRExteriorColumns(SInt32 d) {
    // The count changes before the measures are fitted, because the setter passed on reads it from
    // the staff.
    mRExteriorColumns += d;
    FitMeasuresToColumns([this](CMeasure& measure) { measure.SetRExteriorColumns(mRExteriorColumns); });
}

void CStaff::AdjustLExteriorColumns(SInt32 d) {
    mLExteriorColumns += d;
    FitMeasuresToColumns([this](CMeasure& measure) { measure.SetLExteriorColumns(mLExteriorColumns); });
}

// Only the widths change; each measure keeps its own height, so the stack needs no adjusting.
void CStaff::FitMeasuresToColumns(const std::function<void(CMeasure&)>& setColumns) {
    for (CMeasure* measure : mMeasureList) {
        setColumns(*measure);
        SDimension32 size;
        measure->GetFrameSize(size);
        measure->ResizeFrameTo(CalcStaffWidth(), size.height, true);
        measure->ResizeImageTo(CalcStaffWidth(), size.height, true);
    }
    if (LView* super = GetSuperView()) {
        super->FocusDraw();
    }
}

// ---------------------------------------------------------------- measures

SInt32 CStaff::InsertedMeasureHeight(const SMeasureInfo& info) {
    SMeasureInfo plain = info;
    plain.topBarline = NoBarline;
    plain.bottomBarline = NoBarline;
    return MeasureHeight(MeasureShapeOf(plain), gSqSize);
}

void CStaff::InsertMeasures(UInt32 count, SInt32 where, const SMeasureInfo& info) {
    if (count == 0) {
        return;
    }
    if (mMeasureList.IsEmpty()) {
        // kAppendMeasures matters here: with any other position AddMeasures would call
        // InsertMeasures again. In this case the staff is not resized; that is left to the caller.
        AddMeasures(count, kAppendMeasures, info);
        return;
    }
    where = where < 0 ? 0 : (where > GetMeasureCount() ? GetMeasureCount() : where);
    const SInt32 h = InsertedMeasureHeight(info);
    const SInt32 total = h * SInt32(count);
    // Taken before anything moves, as it serves as the cutoff for signs when inserting below the
    // bottom measure.
    const SInt32 formerBottomTop = PortFrame(*mMeasureList[1]).top;

    // The staff grows upwards; its measures keep their place on the page.
    ResizeFrameBy(0, total, true);
    ResizeImageBy(0, total, true);
    MoveBy(0, -total, true);
    for (CMeasure* measure : mMeasureList) {
        // As subviews the measures went up with the staff; moving them down by the same amount
        // puts them back where they were on the page.
        measure->MoveBy(0, total, false);
    }

    // Starting places only: the new measures may overlap existing ones until AdjustAllMeasures
    // stacks them all in list order.
    SInt32 top = PortFrame(*mMeasureList[where > 0 ? where : 1]).top - PortFrame(*this).top;
    const SInt32 width = CalcStaffWidth();
    for (UInt32 i = 0; i < count; ++i) {
        top -= h;
        CMeasure* measure = MakeMeasure(top, width, h, info);
        // Each new measure enters at the same position, beneath the one made before it. All are
        // made from the same info, so their order among themselves makes no difference.
        mMeasureList.InsertItemsAt(1, where + 1, measure);
        // Among the subviews too, just below the measure that now follows it.
        if (where + 2 <= GetMeasureCount()) {
            MoveSubPaneTo(measure, GetSubPanes().FetchIndexOf(mMeasureList[where + 2]));
        }
    }
    AdjustAllMeasures();
    // AdjustAllMeasures has run, so the measure at where is already in its final place. Signs
    // whose top is at or above its top go up by total, along with the measures over the insertion.
    const SInt32 cutoff = where > 0 ? PortFrame(*mMeasureList[where]).top : formerBottomTop;
    AdjustSymbolsAboveCutoff(cutoff, -total);
}

// Returns first plus the number of measures, so numbering can carry on elsewhere: starting at 1
// with 8 measures gives 9, and an empty staff gives back first.
SInt16 CStaff::AddMeasureNumbers(SInt16 first) {
    SInt16 n = first;
    for (CMeasure* measure : mMeasureList) {
        measure->AddMeasureNumber(n++);
    }
    return n;
}

void CStaff::ChangeRangeOfMeasureAttributes(const SMeasureInfo& info, SInt32 first, SInt32 last) {
    // A copy: a change restacks the staff, never the list.
    const TArray<CMeasure*> measures = mMeasureList;
    // The range is cut to the measures there are; when first lies beyond last nothing changes.
    for (SInt32 i = first < 1 ? 1 : first; i <= last && i <= measures.GetCount(); ++i) {
        SMeasureInfo own;
        // Starts from the measure's present attributes, so that everything except the three values
        // replaced below is passed back as it was.
        measures[i]->FillInfoStruct(own);
        own.beats = info.beats;
        own.squaresPerBeat = info.squaresPerBeat;
        own.tickMarks = info.tickMarks;
        measures[i]->ChangeAttributes(own);
    }
}

void CStaff::ChangeAttributes(SStaffData& d, SMeasureInfo& info) {
    // The staff may move below without redrawing (the interior keeps its place on the page): the
    // area it leaves, with the selection frame drawn on it, is redrawn too.
    Refresh();
    // The old values are needed at the end, to work out how far the frame must shift.
    const SInt32 oldLeft = mLExteriorColumns;
    const SInt16 oldTopPad = mTopPad;
    mInteriorColumns = d.interiorColumns;
    mLExteriorColumns = d.lExteriorColumns;
    mRExteriorColumns = d.rExteriorColumns;
    mTopBottomLines = static_cast<UInt8>(d.lineFlags & 0xFF);
    mTopPad = d.topPad;
    mBottomPad = d.bottomPad;

    if (!mMeasureList.IsEmpty()) {
        SMeasureInfo edges = info;
        // When several flags are set, no line comes before a single one and a single before a
        // double. When none is set, the bottom bar line given in info stands.
        if (mTopBottomLines & kNoBottomLine) {
            edges.bottomBarline = NoBarline;
        } else if (mTopBottomLines & kSingleBottomLine) {
            edges.bottomBarline = SingleBarline;
        } else if (mTopBottomLines & kDoubleBottomLine) {
            edges.bottomBarline = FirstMeasureDoubleLine;
        }
        mMeasureList[1]->ChangeFirstMeasureAttributes(edges);

        CMeasure* topMeasure = mMeasureList[GetMeasureCount()];
        // Here a double line comes before a single one, and without either flag there is no
        // closing line, whatever info says.
        edges.topBarline = (mTopBottomLines & kDoubleTopLine)   ? UInt8(LastMeasureDoubleLine)
                           : (mTopBottomLines & kSingleTopLine) ? UInt8(SingleBarline)
                                                                : UInt8(NoBarline);
        // The lines below the closing line move by what its change adds to the top measure's
        // height (a double line is two pixels taller, a single one no taller than none): the
        // signs follow them.
        const SInt32 before = topMeasure->CalcHeight();
        topMeasure->ChangeLastMeasureAttributes(edges);
        if (const SInt32 grown = topMeasure->CalcHeight() - before; grown != 0) {
            MoveAllSubpanesBy(0, grown, true);
        }

        SMeasureInfo all = info;
        for (CMeasure* measure : mMeasureList) {
            if (measure == topMeasure) {
                // Keeps the closing line just set from being overwritten by the one in info. The
                // top measure is last in the list, so the altered value reaches no other measure.
                all.topBarline = static_cast<UInt8>(measure->GetTopBarlineType());
            }
            measure->ChangeStaffAttributes(all);
        }
        AdjustAllMeasures();
    }
    // Calculated after the measures have taken their new attributes, since those can change their
    // heights.
    const SInt32 height = CalcStaffHeight();
    const SInt32 width = CalcStaffWidth(d);
    if (mLExteriorColumns != oldLeft) {
        // Going from 1 to 3 left columns with squares of 10 moves the left edge 20 to the left, so
        // the added columns lie outside the interior.
        MoveBy(-(mLExteriorColumns - oldLeft) * gSqSize, 0, false); // the interior keeps its place
    }
    if (mTopPad != oldTopPad) {
        // The measures hang mTopPad squares below the staff's top, so a pad raised from 2 to 3
        // must lift the frame by one square to leave the lines in place.
        MoveBy(0, -(mTopPad - oldTopPad) * gSqSize, false);
    }
    ResizeImageTo(width, height, true);
    ResizeFrameTo(width, height, true);
}
