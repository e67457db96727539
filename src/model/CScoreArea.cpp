/*
 * Handles drops, printing and pasting for an area of signs. A drop passes from ReceiveDragItem to
 * ReceiveInternalDrag, which hands each selected sign to the virtual PutInView. That does nothing
 * here, so a derived area must override it for signs to move. The signs come from the global
 * selection; the drag itself supplies only the outline they are measured against.
 */
#include "CScoreArea.h"

#include "CDDTask.h"
#include "LWindow.h"
#include "PlacementCursor.h"
#include "globals.h"

CScoreArea::CScoreArea(LWindow* window, const SPaneInfo& paneInfo, const SViewInfo& viewInfo)
    : CSymbol(paneInfo, viewInfo), LDragAndDrop(window, this) {}

CScoreArea::CScoreArea(CHandleStream& stream) : CSymbol(stream), LDragAndDrop(nullptr, this) {}

CScoreArea::CScoreArea(const CScoreArea& source) : CSymbol(source), LDragAndDrop(nullptr, this) {}

void CScoreArea::PutInView(LView*, LView*, Boolean, Rect&) {}

void CScoreArea::ReceiveDragItem(DragReference drag, DragAttributes, ItemReference item, Rect& bounds) {
    ReceiveInternalDrag(drag, item, bounds);
}

Boolean CScoreArea::ItemIsAcceptable(DragReference drag, ItemReference item) {
    FlavorFlags flags = 0;
    // Only the presence of the flavor matters; the flags are fetched because the call returns
    // them.
    return GetFlavorFlags(drag, item, kSymbolDragFlavor, &flags) == noErr;
}

void CScoreArea::ReceiveInternalDrag(DragReference drag, ItemReference item, Rect& bounds) {
    Rect dragged;
    if (!ReadSymbolDragFlavor(drag, item, dragged)) {
        return;
    }
    SInt16 modifiers = 0, down = 0, up = 0;
    GetDragModifiers(drag, &modifiers, &down, &up);
    DragAttributes attributes = 0;
    GetDragAttributes(drag, &attributes);
    const bool option = (modifiers & optionKey) != 0;
    const bool sameWindow = (attributes & kDragInsideSenderWindow) != 0;
    // Drags from another window or with Option held end here without moving anything.
    if (!sameWindow || option) {
        return;
    }
    // Each sign keeps its offset from the dragged outline's corner, plus one pixel.
    const TArray<CSymbol*> selection = gSelectionList;
    // The loop walks a copy, so changes to the global selection during placing cannot disturb it.
    for (CSymbol* sign : selection) {
        SPoint32 p;
        sign->FindPanePositionInScrolledView(p);
        Rect target = bounds;
        // With the outline's left at 100, a sign at 130 and a drop at 300, the sign goes to 331.
        target.left = bounds.left + (p.h - dragged.left + 1);
        target.top = bounds.top + (p.v - dragged.top + 1);
        // A sign from another container is refreshed while it still sits there, so that its old
        // place gets redrawn.
        if (sign->GetSuperView() != this) {
            sign->Refresh();
        }
        PutInView(sign, this, false, target);
    }
}

Boolean CScoreArea::PointIsInFrame(SInt32 h, SInt32 v) const { return LView::PointIsInFrame(h, v); }

void CScoreArea::PrintPanelSelf(const PanelSpec&) {
    // Out of the selection while it draws, back at the same index afterwards, without redrawing
    // or stopping the ants: the order of the selection is what commands walk.
    const ArrayIndexT index = gSelectionList.FetchIndexOf(this);
    // An area that is not selected has no index, and the selection is then left untouched on both
    // sides of the drawing.
    if (index != index_Bad) {
        gSelectionList.RemoveItemsAt(1, index);
    }
    DrawSelf();
    if (index != index_Bad) {
        gSelectionList.InsertItemsAt(1, index, this);
    }
}

void CScoreArea::PasteSymbol(CSymbol* sign, const SMouseDownEvent& event) {
    USymbolCursor::Hide();
    // The sign must be inside this area before it is placed, since the click position is taken
    // relative to its superview.
    sign->PutInside(this, true);
    sign->PlaceInSuperImageAt(event.whereLocal.h, event.whereLocal.v, true);
    sign->MakeHot();
    sign->PasteSelf();
    USymbolCursor::Show();
    USymbolCursor::SetArrow();
}
