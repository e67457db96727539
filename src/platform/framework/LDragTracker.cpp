#include "LDragTracker.h"

#include "LDragAndDrop.h"
#include "LWindow.h"

LDragTracker::~LDragTracker() {
    Leave();
}

void LDragTracker::MoveTo(LWindow* window, Point globalPoint) {
    mDrag.SetMouse(globalPoint, globalPoint);
    mDrag.SetCurrentWindow(window);
    mWindow = window;
    LDragAndDrop* area = nullptr;
    if (window != nullptr) {
        Point portPoint = globalPoint;
        window->GlobalToPortPoint(portPoint);
        area = LDragAndDrop::FindDropAreaAt(window, portPoint);
    }
    if (area != mArea) {
        Leave();
        mArea = area;
        if (mArea != nullptr) {
            mArea->EnterDropArea(&mDrag, (mDrag.Attributes() & kDragHasLeftSenderWindow) != 0);
        }
    }
    if (mArea != nullptr) {
        mArea->InsideDropArea(&mDrag);
    }
}

bool LDragTracker::Drop(UInt16 modifiersAtDrop) {
    mDrag.SetModifiers(modifiersAtDrop, mDrag.MouseDownModifiers(), modifiersAtDrop);
    LDragAndDrop* area = mArea;
    if (area == nullptr || !area->DragIsAcceptable(&mDrag)) {
        Leave();
        return false;
    }
    Leave();
    area->DoDragReceive(&mDrag);
    return true;
}

void LDragTracker::Leave() {
    if (mArea != nullptr) {
        LDragAndDrop* area = mArea;
        mArea = nullptr;
        area->LeaveDropArea(&mDrag);
    }
}
