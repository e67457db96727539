// Selection, marching ants, clicks, marquee tests, drags, the drawing tools, placement of queued
// signs, grid alignment and the placement cursor: the parts of CSymbol that answer the mouse.

#include "CSymbol.h"
#include "GWorld.h"
#include "LWindow.h"
#include "MouseTracking.h"
#include "PlacementCursor.h"
#include "QuickDraw.h"
#include "StaffColumns.h"
#include "TickClock.h"
#include "USelectionDrag.h"
#include "globals.h"

#include <algorithm>

// ---------------------------------------------------------------- selection

Boolean CSymbol::IsHot() const {
    return gSelectionList.ContainsItem(const_cast<CSymbol*>(this));
}

void CSymbol::MakeColdOutsideWindow() {
    const GrafPtr port = GetMacPort();
    if (port == nullptr) {
        return; // an element in no window (queued, copied, being received) mixes with nothing
    }
    const TArray<CSymbol*> selection = gSelectionList;
    for (CSymbol* other : selection) {
        const GrafPtr otherPort = other->GetMacPort();
        if (otherPort != nullptr && otherPort != port) {
            gSelectionList.Remove(other);
            other->Refresh();
            other->MakeColdSelf();
        }
    }
}

void CSymbol::MakeHot() {
    if (IsHot()) {
        return;
    }
    MakeColdOutsideWindow();
    gSelectionList.InsertItemsAt(1, index_First, this);
    MakeHotSelf();
}

Boolean CSymbol::ToggleHeat() {
    if (IsHot()) {
        gSelectionList.Remove(this);
        MakeColdSelf();
    } else {
        MakeColdOutsideWindow();
        gSelectionList.AddItem(this);
        MakeHotSelf();
    }
    Refresh();
    return IsHot();
}

void CSymbol::MakeAllCold() {
    while (!gSelectionList.IsEmpty()) {
        CSymbol* sign = gSelectionList[1];
        gSelectionList.RemoveItemsAt(1, 1);
        sign->Refresh();
        sign->MakeColdSelf();
    }
    // A Command-key marquee selection ends with the selection it made.
    gDoingCmdMarqueeSelection = false;
}

void CSymbol::MakeHotSelf() {
    StartRepeating();
}

void CSymbol::MakeColdSelf() {
    StopRepeating();
}

// ---------------------------------------------------------------- marching ants

void CSymbol::SpendTime(const EventRecord&) {
    if (!FocusExposed()) {
        return;
    }
    if (!BeginMarch()) {
        return;
    }
    Rect frame;
    CalcLocalFrameRect(frame);
    FrameRect(&frame);
    EndMarch();
}

void CSymbol::BlinkFrame(UInt32 interval) {
    if (!FocusExposed(false) || TickCount() < mNextMarchTick) {
        return;
    }
    Rect frame;
    CalcLocalFrameRect(frame);
    InvertRect(&frame);
    mNextMarchTick = TickCount() + interval;
}

Boolean CSymbol::BeginMarch() {
    if (TickCount() < mNextMarchTick) {
        return false;
    }
    UseAntsPattern();
    return true;
}

void CSymbol::EndMarch() {
    mNextMarchTick = TickCount() + kMarchInterval;
    std::rotate(std::begin(mAntsPattern.pat), std::end(mAntsPattern.pat) - 1, std::end(mAntsPattern.pat));
}

void CSymbol::UseAntsPattern() {
    PenNormal();
    RGBForeColor(&RGBBlack);
    RGBBackColor(&RGBWhite);
    PenPat(&mAntsPattern);
}

// ---------------------------------------------------------------- clicks and marquee

Boolean CSymbol::PointIsInFrame(SInt32 h, SInt32 v) const {
    if (gDrawingMode != 0 || gInStaffMode || gInMeasureMode || gInFloorplanMode) {
        return false;
    }
    return LView::PointIsInFrame(h, v);
}

void CSymbol::ClickSelf(const SMouseDownEvent& event) {
    const Boolean shift = (event.macEvent.modifiers & shiftKey) != 0;
    Boolean moved = WaitMouseMoved(event.macEvent.where);
    if (gDrawingMode != 0 && gDrawingMode != 1) {
        moved = false;
    }
    if (moved) {
        if (!IsHot()) {
            if (!shift) {
                MakeAllCold();
            }
            MakeHot();
        }
        if (LView* super = GetSuperView()) {
            super->FocusDraw();
        }
        CreateDragEvent(event);
    } else if (IsHot()) {
        if (shift) {
            ToggleHeat();
        }
    } else if (shift) {
        ToggleHeat();
    } else {
        MakeAllCold();
        MakeHot();
    }
}

Boolean CSymbol::IntersectsAs(const Rect& marquee, LView* view, Boolean select, Boolean withNoMode) {
    Rect frame;
    CalcPortFrameRect(frame);
    Point topLeft{frame.top, frame.left};
    Point bottomRight{frame.bottom, frame.right};
    if (view != nullptr) {
        view->PortToLocalPoint(topLeft);
        view->PortToLocalPoint(bottomRight);
    }
    const Rect local{topLeft.v, topLeft.h, bottomRight.v, bottomRight.h};

    Boolean hit = false;
    if (InsideRect(local, marquee)) {
        if (!IsHot() && (!withNoMode || IsOnStaff(GetScore()) == 0)) {
            hit = true;
            if (select) {
                MakeHot();
            }
        }
        {
            // Only signs are walked (a text's edit pane is none). Walk a copy from the front: a
            // selected subview may reorder nothing, but a subclass's marquee test might.
            const TArray<LPane*> subs = GetSubPanes();
            for (ArrayIndexT i = subs.GetCount(); i >= 1; --i) {
                if (auto* sign = dynamic_cast<CSymbol*>(subs[i])) {
                    hit = sign->Intersects(marquee, view, select) || hit;
                }
            }
        }
    }
    return hit;
}

Boolean CSymbol::Intersects(const Rect& marquee, LView* view, Boolean select) {
    if (gInStaffMode || gInMeasureMode || gInFloorplanMode) {
        return false;
    }
    return IntersectsAs(marquee, view, select, false);
}

Boolean CSymbol::IntersectsWithNoMode(const Rect& marquee, LView* view, Boolean select) {
    return IntersectsAs(marquee, view, select, true);
}

// ---------------------------------------------------------------- drags

void CSymbol::CreateDragEvent(const SMouseDownEvent& event) {
    {
        const TArray<CSymbol*> selection = gSelectionList;
        for (CSymbol* sign : selection) {
            sign->PrepareForDrag();
        }
    }
    USelectionDrag::Run(event.macEvent);
    const TArray<CSymbol*> selection = gSelectionList;
    for (CSymbol* sign : selection) {
        sign->EndDrag();
    }
    // The drag that used a Command-key marquee selection is over.
    gDoingCmdMarqueeSelection = false;
}

// ---------------------------------------------------------------- placement

void CSymbol::PlaceSymbol(const SMouseDownEvent& event) {
    PlaceSymbolSelf(event);
    // Placing deselects all first and selects each sign it places: a selection means a sign went
    // into the score (a Shift placement of a sign that cannot be copied places none).
    EndPlacing(!gSelectionList.IsEmpty());
}

void CSymbol::EndPlacing(Boolean changed) {
    if (changed) {
        MarkScoreChanged();
    }
    // The window's commander chain leads to the document and its undoer.
    if (LWindow* window = LWindow::FetchWindowObject(GetMacPort())) {
        window->PostActionChangingNothing();
    }
    LCommander::SetUpdateCommandStatus(true);
}

void CSymbol::PlaceSymbolSelf(const SMouseDownEvent& event) {
    const UInt16 modifiers = event.macEvent.modifiers;
    const SInt32 n = gPlacementList.GetCount();
    SInt32 x = 0;
    MakeAllCold();
    for (SInt32 pass = 0; pass < n && !gPlacementList.IsEmpty(); ++pass) {
        CSymbol* first = gPlacementList[1];
        CSymbol* placed = nullptr;
        if ((modifiers & shiftKey) != 0 && first->ShiftKeyCopiesOnPlacement()) {
            placed = first->Copy(false);
        }
        if (placed == nullptr) {
            // Without Shift, or for a sign that cannot copy itself: the queued sign itself goes.
            gPlacementList.RemoveItemsAt(1, 1);
            placed = first;
        }

        HideCursor();
        placed->PutInside(this, true);
        // Its bottom-left pixel on the clicked pixel, shifted right past the signs before it.
        Rect frame;
        placed->CalcPortFrameRect(frame);
        const SInt32 left = event.wherePort.h + x;
        const SInt32 top = event.wherePort.v + 1 - frame.Height();
        placed->MoveBy(left - frame.left, top - frame.top, true);
        if ((modifiers & cmdKey) == 0 && gClickToGrid) {
            placed->AlignToSquare();
        }
        placed->Place(event);
        x += frame.Width();
        ShowCursor();
        ShowArrowCursor();
    }
}

void CSymbol::Place(const SMouseDownEvent& event) {
    if (!mVisible) {
        Show();
    }
    MakeHot();
    PlaceSelf(event);
}

void CSymbol::ClearPlacementList() {
    for (CSymbol* sign : gPlacementList) {
        sign->MakeColdSelf();
    }
    ClearOwnedSignList(gPlacementList);
}

// ---------------------------------------------------------------- cursor

void CSymbol::AdjustMouseSelf(Point, const EventRecord&, RgnHandle) {
    if (gDrawingMode == 0 && (gPlacementList.IsEmpty() || gInFloorplanMode)) {
        ShowArrowCursor();
    } else if (gDrawingMode == 0) {
        DrawSymbolForCursor();
    } else if (gDrawingMode >= 2 && gDrawingMode <= 6) {
        ShowCrossCursor();
    } else {
        ShowArrowCursor();
    }
}

void CSymbol::DrawSymbolForCursor() {
    if (gPlacementList.IsEmpty()) {
        return;
    }
    CSymbol* sign = gPlacementList[1];
    SDimension32 image;
    sign->GetImageSize(image);
    SDimension32 frame;
    sign->GetFrameSize(frame);

    GWorld world(Rect{0, 0, std::max<SInt32>(image.height, 16), 16}, 8);
    world.BeginDrawing();
    Rect local;
    sign->CalcLocalFrameRect(local);
    SetOrigin(local.left, local.top); // the sign's frame at the world's top-left
    sign->DrawForCursor();
    world.EndDrawing();

    QDPixels pixels;
    if (!world.Port().Device().Pixels(pixels)) {
        return;
    }
    ShowPlacementCursor(MakePlacementCursor(PlacementCursorBase(), pixels, frame.height));
}
