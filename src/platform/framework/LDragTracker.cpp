/*
 * Turns mouse positions into enter, inside, leave and receive calls on drop areas, with at most
 * one area current at a time. MoveTo chooses the area and leaves the old one before it enters the
 * new. Drop works on the area and position that the last MoveTo set, so it needs a MoveTo first.
 * The destructor calls Leave, so an area still current then is left too.
 */
#include "LDragTracker.h"

#include "Geometry.h"
#include "LDragAndDrop.h"
#include "LPane.h"
#include "LWindow.h"

namespace {

// The area's frame in its window's port, or false when it has none.
bool AreaPortFrame(const LDragAndDrop& area, Rect& outFrame) {
    return area.GetDropPane() != nullptr && area.GetDropPane()->CalcPortFrameRect(outFrame);
}

} // namespace

LDragTracker::~LDragTracker() {
    Leave();
}

void LDragTracker::MoveTo(LWindow* window, Point globalPoint) {
    mDrag.SetMouse(globalPoint, globalPoint);
    mDrag.SetCurrentWindow(window);
    mWindow = window;
    LDragAndDrop* area = nullptr;
    if (window != nullptr) {
        area = LDragAndDrop::FindDropAreaAt(window, globalPoint, &mDrag);
    }
    if (area == nullptr && mArea != nullptr && window == mWindowOfArea && mDrag.IsFromThisProcess() &&
        IsStraightAboveOrBelow(*mArea, globalPoint)) {
        // Pushed past the area's top or bottom edge, the program's own drag stays with it, so
        // that the area can scroll towards the mouse; it is not dropped there.
        area = mArea;
    }
    if (area != mArea) {
        Leave();
        mArea = area;
        if (mArea != nullptr) {
            mWindowOfArea = window;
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
    // An area that MoveTo kept although the mouse is past its edge fails IsOver and gets no drop.
    if (area == nullptr || !area->DragIsAcceptable(&mDrag) || !IsOver(*area, mDrag.Mouse())) {
        Leave();
        return false;
    }
    // Leaving first takes the highlight down before the items arrive. It also clears mArea, hence
    // the local copy.
    Leave();
    area->DoDragReceive(&mDrag);
    return true;
}

void LDragTracker::Leave() {
    if (mArea != nullptr) {
        LDragAndDrop* area = mArea;
        // Cleared before the call, so that a Leave made from within it finds no area to leave
        // twice.
        mArea = nullptr;
        area->LeaveDropArea(&mDrag);
    }
}

bool LDragTracker::IsOver(LDragAndDrop& area, Point globalPoint) const {
    return mWindowOfArea != nullptr && area.GetDropWindow() == mWindowOfArea &&
           area.PointInDropArea(globalPoint);
}

bool LDragTracker::IsStraightAboveOrBelow(const LDragAndDrop& area, Point globalPoint) const {
    Rect frame;
    if (mWindowOfArea == nullptr || !AreaPortFrame(area, frame)) {
        return false;
    }
    mWindowOfArea->GlobalToPortPoint(globalPoint);
    // With a frame from left 10 to right 110 and top 50 to bottom 200, the point h 60, v 210
    // counts; h 110 does not, as the right edge lies outside.
    return globalPoint.h >= frame.left && globalPoint.h < frame.right &&
           (globalPoint.v < frame.top || globalPoint.v >= frame.bottom);
}
