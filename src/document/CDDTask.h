#pragma once
// The drag of the selected signs. The drag has one item with three flavours: the dragged bounds,
// which only this program sees and which lets a drop in any of its score windows take the signs
// themselves (moved within their window, copied into another window or with Option); the signs'
// score records, relative to the bounds' top left; and a picture of them. Another program, or
// another running copy of this one, sees the records and the picture. The drag image shows the
// signs under the mouse.

#include "LDragTask.h"

#include <memory>

struct Picture;

class CDDTask : public LDragTask {
public:
    // The largest side of the drag image: a selection spanning many pages shows only the part
    // around the mouse.
    static constexpr SInt32 kMaxDragImageSide = 1024;

    explicit CDDTask(const EventRecord& mouseDown);
    ~CDDTask() override = default;

    // Drags gSelectionList; nothing when it is empty.
    OSErr DoDrag() override;

    // The union of the selected signs' frames, in the local coordinates of the view that holds the
    // last selected sign (the score or a floor plan).
    virtual Rect FindDragBounds() const;
    // A picture of the selected signs, its frame at (0, 0) and as large as the union of their
    // frames; nullptr with nothing selected.
    virtual std::unique_ptr<Picture> DrawSelectionAsPICT() const;

    // The drag image's rectangle for selection frames union (port coordinates) and the mouse-down
    // at mouse: the union, cut to kMaxDragImageSide on each axis around the mouse.
    static Rect DragImageRect(const Rect& selection, Point mouse);

protected:
    void AddFlavors(DragReference drag) override;
    // Makes the drag image and sets the item's bounds; the region stays empty, so the image shows.
    void MakeDragRegion(DragReference drag, RgnHandle region) override;
};
