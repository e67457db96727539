#pragma once
// A drag that starts at a mouse-down: subclasses add the flavours and make the drag image, then
// DoDrag hands it to the drag service. The drag's sender window is the window under the
// mouse-down; the drag starts with the modifiers of the mouse-down.

#include "DragRecord.h"
#include "Events.h"
#include "Region.h"

class GWorld;

class LDragTask {
public:
    explicit LDragTask(const EventRecord& mouseDown);
    virtual ~LDragTask() = default;
    LDragTask(const LDragTask&) = delete;
    LDragTask& operator=(const LDragTask&) = delete;

    // Adds the flavours, makes the drag region or image, and tracks the drag; the service's result.
    // Without a drag service (no window system) the drag follows the program's own mouse tracking
    // over its windows until the button is released.
    virtual OSErr DoDrag();

    DragReference GetDragReference() { return &mDrag; }
    // There is no trash to drop on here: dropping outside the program's windows cancels.
    Boolean DropLocationIsFinderTrash() const { return false; }

protected:
    virtual void AddFlavors(DragReference drag);
    virtual void MakeDragRegion(DragReference drag, RgnHandle region);
    // An item whose bounds are itemRect in the current port's local coordinates.
    virtual void AddRectDragItem(ItemReference item, const Rect& itemRect);
    // The world's pixels become the drag image, its top-left at globalTopLeft.
    void SetDragImage(GWorld& world, Point globalTopLeft);

    EventRecord mEventRecord;
    DragRecord mDrag;

private:
    OSErr TrackWithMouse();
};
