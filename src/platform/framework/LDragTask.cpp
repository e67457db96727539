/*
 * Prepares a drag from a mouse-down and runs it to a result. The constructor records the sender
 * window, start point and modifiers in mDrag. DoDrag then calls the hooks AddFlavors and
 * MakeDragRegion, which subclasses fill in, and passes mDrag to the drag service or, without one,
 * to TrackWithMouse. Items and image must be in mDrag before tracking starts.
 */
#include "LDragTask.h"

#include "DragService.h"
#include "GWorld.h"
#include "LDragTracker.h"
#include "LWindow.h"
#include "MouseTracking.h"
#include "QDHost.h"
#include "QuickDraw.h"

#include <QImage>

LDragTask::LDragTask(const EventRecord& mouseDown) : mEventRecord(mouseDown) {
    mDrag.SetFromThisProcess(true);
    mDrag.SetSenderWindow(LWindow::FindWindowAt(mouseDown.where));
    mDrag.SetStartMouse(mouseDown.where);
    mDrag.SetModifiers(mouseDown.modifiers, mouseDown.modifiers, mouseDown.modifiers);
}

OSErr LDragTask::DoDrag() {
    AddFlavors(&mDrag);
    Region region;
    // Tracking gets only what the hook stores in mDrag; the region ends with this call.
    MakeDragRegion(&mDrag, &region);
    if (DragService::Current() == nullptr) {
        return TrackWithMouse();
    }
    return TrackDrag(mDrag, mEventRecord);
}

OSErr LDragTask::TrackWithMouse() {
    auto* sender = static_cast<LWindow*>(const_cast<void*>(mDrag.GetSenderWindow()));
    bool taken = false;
    {
        // Off the program's windows the drag stays with its own window, as the button is let go
        // there all the same.
        const auto follow = [&](LDragTracker& tracker) {
            const Point mouse = GetGlobalMouse();
            LWindow* over = LWindow::FindWindowAt(mouse);
            tracker.MoveTo(over != nullptr ? over : sender, mouse);
        };
        LDragTracker tracker(mDrag);
        while (StillDown()) {
            follow(tracker);
        }
        // One more move after the release brings the tracker to the final mouse position, and
        // gives it an area even when the loop never ran.
        follow(tracker);
        taken = tracker.Drop(GetCurrentKeyModifiers());
    }
    return taken ? OSErr(noErr) : OSErr(userCanceledErr);
}

void LDragTask::AddFlavors(DragReference) {}

void LDragTask::MakeDragRegion(DragReference, RgnHandle) {}

void LDragTask::AddRectDragItem(ItemReference item, const Rect& itemRect) {
    Point topLeft{itemRect.top, itemRect.left};
    LocalToGlobal(&topLeft);
    // Only the corner needs converting, since height and width are the same in both coordinate
    // systems.
    mDrag.SetItemBounds(
        item, Rect{topLeft.v, topLeft.h, topLeft.v + itemRect.Height(), topLeft.h + itemRect.Width()});
}

void LDragTask::SetDragImage(GWorld& world, Point globalTopLeft) {
    const QImage image = GWorldImage(world).convertToFormat(QImage::Format_ARGB32);
    DragRecord::Image dragImage;
    dragImage.width = image.width();
    dragImage.height = image.height();
    dragImage.pixels.reserve(std::size_t(image.width()) * std::size_t(image.height()));
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const UInt32*>(image.constScanLine(y));
        // Copies just the pixels of each row, so the rows lie packed without any padding of the
        // scan lines.
        dragImage.pixels.insert(dragImage.pixels.end(), row, row + image.width());
    }
    // Relative to the mouse-down: a left edge at 180 with the mouse at 200 gives -20.
    dragImage.offset = Point{globalTopLeft.v - mEventRecord.where.v, globalTopLeft.h - mEventRecord.where.h};
    mDrag.SetImage(std::move(dragImage));
}
