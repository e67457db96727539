#pragma once
// A drag without a window system: installed as the drag service for its lifetime, it plays a
// script of mouse positions over the program's windows and then drops (or cancels), driving the
// drop areas as the Qt drag does. It keeps a copy of the last drag it tracked.

#include "DragService.h"
#include "LDragTracker.h"

#include <functional>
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
    void MoveTo(LWindow* window, Point portPoint) { mSteps.push_back(Step{window, portPoint, false, 0, {}}); }
    void DropWith(UInt16 modifiers) { mSteps.push_back(Step{nullptr, {}, true, modifiers, {}}); }
    // Runs check at this point of the drag, to look at what the drag shows while it goes on.
    void Then(std::function<void()> check) {
        mSteps.push_back(Step{nullptr, {}, false, 0, std::move(check)});
    }

    // A drag that another program started at the global point start: one item, 40 x 40 there,
    // carrying data as flavor.
    static DragRecord FromAnotherProgram(OSType flavor, ByteBlock data, Point start = Point{-200, -200});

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
        std::function<void()> check;
    };
    DragService* mPrevious;
    std::vector<Step> mSteps;
};
