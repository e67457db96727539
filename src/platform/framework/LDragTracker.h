#pragma once
// Follows a drag over the program's windows: tells drop areas that the drag entered, moved inside
// and left them, and gives the drop to the area under the mouse. The Qt drag and the tests' fake
// drag both drive it.

#include "DragRecord.h"

class LDragAndDrop;
class LWindow;

class LDragTracker {
public:
    explicit LDragTracker(DragRecord& drag) : mDrag(drag) {}
    ~LDragTracker();
    LDragTracker(const LDragTracker&) = delete;
    LDragTracker& operator=(const LDragTracker&) = delete;

    // The mouse is at globalPoint over window (nullptr: over none of ours).
    void MoveTo(LWindow* window, Point globalPoint);
    // The drop at the last position: the area under the mouse receives it when the drag is
    // acceptable to it. False (dragNotAcceptedErr for the sender) when no area took it.
    bool Drop(UInt16 modifiersAtDrop);
    // The drag ended elsewhere or was cancelled: the current area is left.
    void Leave();

    LDragAndDrop* CurrentArea() const { return mArea; }

private:
    DragRecord& mDrag;
    LWindow* mWindow = nullptr;
    LDragAndDrop* mArea = nullptr;
};
