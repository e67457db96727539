#include "CDDTask.h"

#include "CSymbol.h"
#include "LDragTracker.h"
#include "Geometry.h"
#include "LWindow.h"
#include "MouseTracking.h"
#include "globals.h"

#include <algorithm>
#include <cstring>

CDDTask::CDDTask(const EventRecord& mouseDown) : mMouseDown(mouseDown) {}

ByteBlock MakeSymbolDragFlavor(const Rect& draggedBounds) {
    ByteBlock bytes(sizeof(Rect));
    std::memcpy(bytes.data(), &draggedBounds, sizeof(Rect));
    return bytes;
}

bool ReadSymbolDragFlavor(DragReference drag, ItemReference item, Rect& outDraggedBounds) {
    SInt32 size = sizeof(Rect);
    return GetFlavorData(drag, item, kSymbolDragFlavor, &outDraggedBounds, &size) == noErr &&
           size == SInt32(sizeof(Rect));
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
    Rect draggedBounds = portBounds;
    if (LView* super = last->GetSuperView()) {
        const Point origin = super->GetPortOrigin();
        OffsetRect(draggedBounds, origin.h, origin.v);
    }
    Point globalTopLeft{portBounds.top, portBounds.left};
    window->PortToGlobalPoint(globalTopLeft);
    Rect globalBounds = portBounds;
    OffsetRect(globalBounds, globalTopLeft.h - portBounds.left, globalTopLeft.v - portBounds.top);

    DragRecord drag;
    drag.AddFlavor(1, kSymbolDragFlavor, MakeSymbolDragFlavor(draggedBounds), flavorSenderOnly);
    drag.SetItemBounds(1, globalBounds);
    drag.SetFromThisProcess(true);
    drag.SetSenderWindow(window);
    drag.SetStartMouse(mMouseDown.where);
    drag.SetModifiers(mMouseDown.modifiers, mMouseDown.modifiers, mMouseDown.modifiers);

    // Over the drop areas of the window while the button is down.
    LDragTracker tracker(drag);
    while (StillDown()) {
        tracker.MoveTo(window, GetGlobalMouse());
    }
    tracker.MoveTo(window, GetGlobalMouse());
    tracker.Drop(GetCurrentKeyModifiers());
}
