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

    // The mouse is at globalPoint over window (nullptr: over none of ours). A drag of this process
    // that leaves an area straight over its top or bottom edge, onto no other area of the same
    // window, stays in that area (auto-scrolling goes on) until it moves elsewhere.
    void MoveTo(LWindow* window, Point globalPoint);
    // The drop at the last position: the area under the mouse receives it when the drag is
    // acceptable to it. False (dragNotAcceptedErr for the sender) when no area took it, also when
    // the mouse was beyond the edge of the area that kept the drag.
    bool Drop(UInt16 modifiersAtDrop);
    // The drag ended elsewhere or was cancelled: the current area is left.
    void Leave();

    LDragAndDrop* CurrentArea() const { return mArea; }

private:
    bool IsOver(LDragAndDrop& area, Point globalPoint) const;
    bool IsStraightAboveOrBelow(const LDragAndDrop& area, Point globalPoint) const;

    DragRecord& mDrag;
    LWindow* mWindow = nullptr;
    LWindow* mWindowOfArea = nullptr; // the window in which the current area was entered
    LDragAndDrop* mArea = nullptr;
};
