#pragma once
// A pane that accepts drops: registered with its window as a drop area. Only the registration
// and the receiving hooks exist so far; the drag itself comes with the system drag service.

#include "LPane.h"
#include "TArray.h"

class LWindow;

using DragReference = void*;
using ItemReference = UInt32;
using DragAttributes = UInt32;

class LDragAndDrop {
public:
    // Registers pane as a drop area of window (nullptr: of the window whose port is current).
    LDragAndDrop(LWindow* window, LPane* pane);
    virtual ~LDragAndDrop();
    LDragAndDrop(const LDragAndDrop&) = delete;
    LDragAndDrop& operator=(const LDragAndDrop&) = delete;

    virtual Boolean ItemIsAcceptable(DragReference, ItemReference) { return false; }
    // A drag came over the area, moved within it, and left it (also just before a drop).
    virtual void EnterDropArea(DragReference, Boolean /*dragHasLeftSender*/) {}
    virtual void InsideDropArea(DragReference) {}
    virtual void LeaveDropArea(DragReference) {}
    // bounds: the item's rectangle at the drop, in the pane's local coordinates.
    virtual void ReceiveDragItem(DragReference, DragAttributes, ItemReference, Rect&) {}

    LPane* GetDropPane() const { return mPane; }
    LWindow* GetDropWindow() const { return mWindow; }

    // The drop areas of a window, in the order they were registered.
    static TArray<LDragAndDrop*> GetDropAreas(const LWindow* window);
    // The deepest visible drop area of the window whose frame holds the port point, or nullptr.
    static LDragAndDrop* FindDropAreaAt(const LWindow* window, Point portPoint);

private:
    LWindow* mWindow;
    LPane* mPane;
};
