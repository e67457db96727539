#pragma once
// The drag of the selection. Least form until the system drag service exists: the drag follows
// the mouse while the button is down and drops the selection, within its own window, on the drop
// area under the mouse, which receives it as signs dragged within the application. Flavours,
// the drag image, drops in other windows and the trash come with the score document's drag task.

#include "Events.h"
#include "LDragAndDrop.h"

#include <vector>

class LWindow;

// What a drop area learns of a drag that started in this application.
struct SInternalDrag {
    Rect draggedBounds;     // the union of the selection's frames, local to the last sign's view
    LWindow* sender = nullptr;
    UInt16 modifiers = 0;   // at the drop
    // The kinds of data the item carries: the dragged bounds, for drags within the application.
    std::vector<OSType> flavors{FourCC("symb")};
    Boolean HasFlavor(OSType flavor) const;
};

class CDDTask {
public:
    explicit CDDTask(const EventRecord& mouseDown);
    virtual ~CDDTask() = default;
    CDDTask(const CDDTask&) = delete;
    CDDTask& operator=(const CDDTask&) = delete;

    // Runs the drag of gSelectionList; returns when the button is released. The drop areas the
    // mouse passes over learn that the drag entered, moved inside and left them.
    virtual void DoDrag();
    Boolean DropLocationIsFinderTrash() const { return mDroppedOnTrash; }

private:
    EventRecord mMouseDown;
    Boolean mDroppedOnTrash = false;
};
