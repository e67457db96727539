#pragma once
// A pane that accepts drops: registered with its window as a drop area. While a drag is over
// its window the drag tracker (LDragTracker) tells the area under the mouse that the drag entered,
// is inside and left, and hands it the items of a drop.

#include "DragRecord.h"
#include "LPane.h"
#include "TArray.h"

class LWindow;

class LDragAndDrop {
public:
    // Registers pane as a drop area of window (nullptr: of the window whose port is current).
    LDragAndDrop(LWindow* window, LPane* pane);
    // Registers pane as a drop area of whichever window it lies in when a drag comes: a pane
    // made outside any window (a copy on the clipboard) takes drops once it is put in one.
    explicit LDragAndDrop(LPane* pane);
    virtual ~LDragAndDrop();
    LDragAndDrop(const LDragAndDrop&) = delete;
    LDragAndDrop& operator=(const LDragAndDrop&) = delete;

    virtual Boolean ItemIsAcceptable(DragReference, ItemReference) { return false; }
    // bounds: the item's rectangle at the drop, in the pane's local coordinates.
    virtual void ReceiveDragItem(DragReference, DragAttributes, ItemReference, Rect&) {}

    // A drag is acceptable when every one of its items is.
    virtual Boolean DragIsAcceptable(DragReference drag);
    // Whether the global point counts as over the area: within its pane's frame.
    virtual Boolean PointInDropArea(Point globalPoint);
    // An area that refuses a drag may let the areas behind it see that drag: a small area lying
    // on a larger one (a text on a score) then hides nothing from drags it has no use for.
    virtual Boolean LetsRefusedDragsThrough() const { return false; }
    // The drag came over the area: an acceptable drag is highlighted.
    virtual void EnterDropArea(DragReference drag, Boolean dragHasLeftSender);
    virtual void LeaveDropArea(DragReference drag);
    // The mouse moved within the area (the drag's mouse says where; auto-scrolling looks here).
    virtual void InsideDropArea(DragReference) {}
    virtual void HiliteDropArea(DragReference) {}
    virtual void UnhiliteDropArea(DragReference) {}
    // Receives every item of the drop, its bounds made local to the pane.
    virtual void DoDragReceive(DragReference drag);
    Boolean IsHilited() const { return mIsHilited; }

    LPane* GetDropPane() const { return mPane; }
    LWindow* GetDropWindow() const;

    // The drop areas of a window, in the order they were registered.
    static TArray<LDragAndDrop*> GetDropAreas(const LWindow* window);
    // The deepest visible drop area of the window over which the global point lies, or nullptr;
    // with a drag, an area that refuses it and lets refused drags through is passed over.
    static LDragAndDrop* FindDropAreaAt(const LWindow* window, Point globalPoint,
                                        DragReference drag = nullptr);

private:
    LWindow* mWindow;
    LPane* mPane;
    bool mFollowsPane = false; // the window is the one the pane lies in
    Boolean mIsHilited = false;
};
