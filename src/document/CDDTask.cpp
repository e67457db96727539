#include "CDDTask.h"

#include "CSymbol.h"
#include "Geometry.h"
#include "LWindow.h"
#include "MouseTracking.h"
#include "globals.h"

#include <algorithm>

CDDTask::CDDTask(const EventRecord& mouseDown) : mMouseDown(mouseDown) {}

Boolean SInternalDrag::HasFlavor(OSType flavor) const {
    return std::find(flavors.begin(), flavors.end(), flavor) != flavors.end();
}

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
    SInternalDrag drag;
    drag.sender = window;
    drag.draggedBounds = portBounds;
    if (LView* super = last->GetSuperView()) {
        const Point origin = super->GetPortOrigin();
        OffsetRect(drag.draggedBounds, origin.h, origin.v);
    }

    // Follow the mouse over the drop areas of the window. An area may scroll under the mouse
    // while it hovers (its timer runs during the pump), so each pass asks afresh.
    auto areaUnderMouse = [window] {
        Point p = GetGlobalMouse();
        window->GlobalToPortPoint(p);
        return LDragAndDrop::FindDropAreaAt(window, p);
    };
    LDragAndDrop* over = nullptr;
    while (StillDown()) {
        LDragAndDrop* now = areaUnderMouse();
        if (now != over) {
            if (over != nullptr) {
                over->LeaveDropArea(&drag);
            }
            over = now;
            if (over != nullptr) {
                over->EnterDropArea(&drag, true);
            }
        } else if (over != nullptr) {
            over->InsideDropArea(&drag);
        }
    }
    if (over != nullptr) {
        over->LeaveDropArea(&drag);
    }
    drag.modifiers = GetCurrentKeyModifiers();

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
    area->ReceiveDragItem(&drag, 0, 1, bounds);
}
