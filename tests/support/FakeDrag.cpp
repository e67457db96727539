/*
 * Plays a queued list of moves, checks and a drop through an LDragTracker and turns the outcome
 * into a Mac result code. TrackDrag and a test's own call both end in Play, which uses up the
 * steps.
 */
#include "FakeDrag.h"

#include "LWindow.h"
#include "MacErrors.h"

DragRecord FakeDrag::FromAnotherProgram(OSType flavor, ByteBlock data, Point start) {
    DragRecord drag;
    drag.AddFlavor(1, flavor, std::move(data));
    drag.SetItemBounds(1, Rect{start.v, start.h, start.v + 40, start.h + 40});
    drag.SetStartMouse(start);
    drag.SetFromThisProcess(false);
    return drag;
}

OSErr FakeDrag::TrackDrag(DragRecord& drag, const EventRecord&) {
    return Play(drag);
}

OSErr FakeDrag::Play(DragRecord& drag) {
    // Taking the steps out first means a script plays once, and a check may queue steps for the
    // next one without disturbing this loop.
    const std::vector<Step> steps = std::move(mSteps);
    mSteps.clear();
    OSErr result = OSErr(userCanceledErr);
    {
        LDragTracker tracker(drag);
        for (const Step& step : steps) {
            if (step.check) {
                step.check();
                continue;
            }
            if (step.drop) {
                // Noted before Drop runs, to tell a refusal by an area from a drop over none.
                const bool overArea = tracker.CurrentArea() != nullptr;
                result = tracker.Drop(step.modifiers)
                             ? OSErr(noErr)
                             : (overArea ? OSErr(dragNotAcceptedErr) : OSErr(userCanceledErr));
                break;
            }
            Point global = step.point;
            if (step.window != nullptr) {
                step.window->PortToGlobalPoint(global);
            }
            tracker.MoveTo(step.window, global);
        }
    }
    lastDrag = drag;
    return result;
}
