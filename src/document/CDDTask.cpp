#include "CDDTask.h"

#include "CScoreArea.h"
#include "CSymbol.h"
#include "DragRecord.h"
#include "Geometry.h"
#include "LDragTracker.h"
#include "LWindow.h"
#include "MouseTracking.h"
#include "USelectionDrag.h"
#include "globals.h"

#include <algorithm>

CDDTask::CDDTask(const EventRecord& mouseDown) : mMouseDown(mouseDown) {}

void CDDTask::DoDrag() {
    if (gSelectionList.IsEmpty()) {
        while (StillDown()) {
        }
        return;
    }
    CSymbol* last = gSelectionList[gSelectionList.GetCount()];
    LWindow* window = LWindow::FetchWindowObject(last->GetMacPort());
    if (window == nullptr) {
        while (StillDown()) {
        }
        return;
    }

    // The dragged bounds: the union of the selection's port frames.
    Rect portBounds{2000, 2000, -2000, -2000};
    for (CSymbol* sign : gSelectionList) {
        Rect frame;
        sign->CalcPortFrameRect(frame);
        portBounds = Rect{std::min(portBounds.top, frame.top), std::min(portBounds.left, frame.left),
                          std::max(portBounds.bottom, frame.bottom), std::max(portBounds.right, frame.right)};
    }
    Rect dragged = portBounds;
    if (LView* super = last->GetSuperView()) {
        const Point origin = super->GetPortOrigin();
        OffsetRect(dragged, origin.h, origin.v);
    }
    // The dragged bounds, for this program only.
    const SInt16 symb[4] = {SInt16(dragged.top), SInt16(dragged.left), SInt16(dragged.bottom),
                            SInt16(dragged.right)};
    const auto* bytes = reinterpret_cast<const UInt8*>(symb);
    DragRecord drag;
    drag.AddFlavor(1, CScoreArea::kSignBoundsFlavor, ByteBlock(bytes, bytes + sizeof symb), flavorSenderOnly);
    drag.SetSenderWindow(window);
    drag.SetCurrentWindow(window);
    drag.SetStartMouse(mMouseDown.where);

    // While the button is down, the drop areas under the mouse learn that the drag entered, is
    // inside (a score scrolls when it hovers near an edge) and left them.
    {
        LDragTracker tracker(drag);
        while (StillDown()) {
            tracker.MoveTo(window, GetGlobalMouse());
        }
    }
    const UInt16 modifiers = GetCurrentKeyModifiers();
    drag.SetModifiers(modifiers, mMouseDown.modifiers, modifiers);

    Point start = mMouseDown.where;
    Point end = GetGlobalMouse();
    window->GlobalToPortPoint(start);
    window->GlobalToPortPoint(end);
    LDragAndDrop* area = LDragAndDrop::FindDropAreaAt(window, end);
    if (area == nullptr) {
        return;
    }
    // The item's rectangle at the drop, in the area's local coordinates.
    Rect bounds = portBounds;
    OffsetRect(bounds, end.h - start.h, end.v - start.v);
    Point topLeft{bounds.top, bounds.left};
    area->GetDropPane()->PortToLocalPoint(topLeft);
    OffsetRect(bounds, topLeft.h - bounds.left, topLeft.v - bounds.top);
    area->ReceiveDragItem(&drag, drag.Attributes(), 1, bounds);
}

namespace {

bool DragSelection(const EventRecord& mouseDown) {
    CDDTask task(mouseDown);
    task.DoDrag();
    return task.DropLocationIsFinderTrash();
}

// Signs and staves start the drag of the selection without knowing the document's drag task.
const bool sDragInstalled = (USelectionDrag::SetHandler(&DragSelection), true);

} // namespace
