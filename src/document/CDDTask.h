#pragma once
// The drag of the selection. Least form until the system drag service exists: the drag follows
// the mouse while the button is down and drops the selection, within its own window, on the drop
// area under the mouse, which receives it as signs dragged within the application (the dragged
// bounds as a flavour for this program only). The records and picture flavours, the drag image,
// drops in other windows and the trash come with the score document's drag task. While the
// button is down, the drop areas under the mouse learn that the drag entered, is inside and left.

#include "Events.h"
#include "LDragAndDrop.h"

class LWindow;

class CDDTask {
public:
    explicit CDDTask(const EventRecord& mouseDown);
    virtual ~CDDTask() = default;
    CDDTask(const CDDTask&) = delete;
    CDDTask& operator=(const CDDTask&) = delete;

    // Runs the drag of gSelectionList; returns when the button is released.
    virtual void DoDrag();
    Boolean DropLocationIsFinderTrash() const { return mDroppedOnTrash; }

private:
    EventRecord mMouseDown;
    Boolean mDroppedOnTrash = false;
};
