#pragma once
// A drag without a window system: installed as the drag service for its lifetime, it plays a
// script of mouse positions over the program's windows and then drops (or cancels), driving the
// drop areas as the Qt drag does. It keeps a copy of the last drag it tracked.

#include "DragService.h"
#include "LDragTracker.h"

#include <vector>

class LWindow;

class FakeDrag final : public DragService {
public:
    FakeDrag() : mPrevious(DragService::Current()) { DragService::Install(this); }
    ~FakeDrag() override { DragService::Install(mPrevious); }
    FakeDrag(const FakeDrag&) = delete;
    FakeDrag& operator=(const FakeDrag&) = delete;

    // The mouse goes to a point of the window's port (nullptr: outside the program's windows,
    // the point taken as global).
    void MoveTo(LWindow* window, Point portPoint) { mSteps.push_back(Step{window, portPoint, false, 0}); }
    void DropWith(UInt16 modifiers) { mSteps.push_back(Step{nullptr, {}, true, modifiers}); }

    OSErr TrackDrag(DragRecord& drag, const EventRecord& mouseDown) override;
    // Plays the script with a drag that the test made (e.g. one from another program).
    OSErr Play(DragRecord& drag);

    DragRecord lastDrag;

private:
    struct Step {
        LWindow* window;
        Point point;
        bool drop;
        UInt16 modifiers;
    };
    DragService* mPrevious;
    std::vector<Step> mSteps;
};
