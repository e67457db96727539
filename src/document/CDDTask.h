#pragma once
// The drag of the selection. Least form: the drag follows the mouse while the button is down over
// the drop areas of its own window, which learn that it entered, moved inside and left them, and
// drops the selection on the area under the mouse, which receives it as signs dragged within the
// application (the "symb" flavour: the dragged bounds). The records and picture flavours, the drag
// image, drops in other windows and the trash come with the score document's drag task.

#include "Events.h"
#include "LDragAndDrop.h"

class LWindow;

// The flavour of signs dragged within the application: the union of the selection's frames, local
// to the last sign's view, as a Rect. Seen only by this process.
inline constexpr OSType kSymbolDragFlavor = FourCC("symb");
ByteBlock MakeSymbolDragFlavor(const Rect& draggedBounds);
// False when the drag carries no such flavour.
bool ReadSymbolDragFlavor(DragReference drag, ItemReference item, Rect& outDraggedBounds);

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
