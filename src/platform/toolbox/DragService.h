#pragma once
// Runs a drag the program has prepared: the host follows the mouse with Qt's drag, tests play a
// fake one. Dropping on the program's own windows goes through their drop areas.

#include "DragRecord.h"
#include "Events.h"

class DragService {
public:
    virtual ~DragService() = default;
    // Tracks the drag from the mouse-down until the drop. noErr when a drop area took it,
    // userCanceledErr when it was dropped nowhere or cancelled, dragNotAcceptedErr when the area
    // under the mouse refused it.
    virtual OSErr TrackDrag(DragRecord& drag, const EventRecord& mouseDown) = 0;

    // The service in use; nullptr means none (every drag is cancelled). The caller keeps
    // ownership.
    static void Install(DragService* service);
    static DragService* Current();
};

// Through the installed service; userCanceledErr when none is installed.
OSErr TrackDrag(DragRecord& drag, const EventRecord& mouseDown);
