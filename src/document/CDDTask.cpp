/*
 * Carries the signs of gSelectionList out of their window as one drag item. A static initializer
 * registers DragSelection with USelectionDrag; that handler builds a task from the mouse-down and
 * calls DoDrag, which leaves the drag itself to LDragTask. The overrides AddFlavors and
 * MakeDragRegion supply the item's data and its image. Nothing about the selection is kept in the
 * task: the frames are computed anew from gSelectionList in port coordinates, then shifted to the
 * view, the score's image or the screen as each use needs.
 */
#include "CDDTask.h"

#include "CClipboard.h"
#include "CScore.h"
#include "CScoreArea.h"
#include "CSymbol.h"
#include "GWorld.h"
#include "Geometry.h"
#include "LException.h"
#include "LWindow.h"
#include "PictWriter.h"
#include "Picture.h"
#include "QuickDraw.h"
#include "StClipRgnState.h"
#include "StColorPenState.h"
#include "USelectionDrag.h"
#include "globals.h"

#include <algorithm>
#include <vector>

namespace {

// The selected signs with their frames in port coordinates.
struct SSelectionFrames {
    // Runs parallel to frames: entry i of both belongs to the same sign.
    std::vector<CSymbol*> signs;
    std::vector<Rect> frames;
    Rect bounds{}; // their union
};

SSelectionFrames SelectionFrames() {
    SSelectionFrames selection;
    for (CSymbol* sign : gSelectionList) {
        Rect frame;
        sign->CalcPortFrameRect(frame);
        // The first frame seeds the union, so the zero rectangle that bounds starts as plays no
        // part: lefts of 30 and 10 give 10, not 0.
        selection.bounds = selection.signs.empty() ? frame : selection.bounds;
        UnionRect(selection.bounds, frame, selection.bounds);
        selection.signs.push_back(sign);
        selection.frames.push_back(frame);
    }
    return selection;
}

LWindow* WindowOfLastSelected() {
    // The list counts from 1, so GetCount() is the index of the last sign and an empty list has to
    // be caught first.
    return gSelectionList.IsEmpty()
               ? nullptr
               : LWindow::FetchWindowObject(gSelectionList[gSelectionList.GetCount()]->GetMacPort());
}

} // namespace

CDDTask::CDDTask(const EventRecord& mouseDown) : LDragTask(mouseDown) {}

OSErr CDDTask::DoDrag() {
    if (gSelectionList.IsEmpty()) {
        return OSErr(userCanceledErr);
    }
    return LDragTask::DoDrag();
}

Rect CDDTask::FindDragBounds() const {
    if (gSelectionList.IsEmpty()) {
        return Rect{};
    }
    Rect bounds = SelectionFrames().bounds;
    if (const LView* super = gSelectionList[gSelectionList.GetCount()]->GetSuperView()) {
        const Point origin = super->GetPortOrigin();
        // Port plus origin gives the view's own coordinates: a left edge of 100 with origin.h at
        // -16 becomes 84. Without a superview the bounds stay in port coordinates.
        OffsetRect(bounds, origin.h, origin.v);
    }
    return bounds;
}

std::unique_ptr<Picture> CDDTask::DrawSelectionAsPICT() const {
    const SSelectionFrames selection = SelectionFrames();
    return CClipboard::DrawSigns(selection.signs, selection.frames);
}

void CDDTask::AddFlavors(DragReference) {
    const SSelectionFrames selection = SelectionFrames();
    if (selection.signs.empty()) {
        return;
    }
    const Rect bounds = FindDragBounds();
    mDrag.AddFlavor(1, CScoreArea::kSignBoundsFlavor, CScoreArea::PackSignBounds(bounds), flavorSenderOnly);

    // The records are relative to the top left of the dragged outline, taken in the score's image.
    if (const CScore* score = selection.signs.back()->GetScore()) {
        SPoint32 image;
        score->GetImageLocation(image);
        try {
            // Subtracting the image's location turns port into image coordinates: a top of 120
            // with image.v at -300 gives 420. Point takes v before h.
            mDrag.AddFlavor(
                1, CScoreArea::kScoreRecordsFlavor,
                CClipboard::WriteRecords(
                    selection.signs, Point{selection.bounds.top - image.v, selection.bounds.left - image.h}));
        } catch (const LException&) {
            // A sign outside the score: the drag still carries the signs for this program.
        }
    }
    if (const std::unique_ptr<Picture> picture = DrawSelectionAsPICT()) {
        mDrag.AddFlavor(1, CScoreArea::kPictureFlavor, PictWriter::Write(*picture));
    }
}

Rect CDDTask::DragImageRect(const Rect& selection, Point mouse) {
    Rect r = selection;
    // Works on one axis. With low 0, high 3000 and the mouse at 2800, centring gives 2288, which
    // the clamp lowers to 1976, so the cut runs from 1976 to 3000. The early return keeps the
    // clamp's limits in order.
    const auto cut = [](SInt32& low, SInt32& high, SInt32 at) {
        if (high - low <= kMaxDragImageSide) {
            return;
        }
        // Centred on the mouse, kept within the selection.
        SInt32 start = std::clamp(at - kMaxDragImageSide / 2, low, high - kMaxDragImageSide);
        low = start;
        high = start + kMaxDragImageSide;
    };
    cut(r.left, r.right, mouse.h);
    cut(r.top, r.bottom, mouse.v);
    return r;
}

void CDDTask::MakeDragRegion(DragReference, RgnHandle) {
    LWindow* window = WindowOfLastSelected();
    const SSelectionFrames selection = SelectionFrames();
    if (window == nullptr || selection.signs.empty() || EmptyRect(selection.bounds)) {
        return;
    }
    // A copy, because the conversion from global to port coordinates overwrites its argument.
    Point mouse = mEventRecord.where;
    window->GlobalToPortPoint(mouse);
    const Rect image = DragImageRect(selection.bounds, mouse);
    GWorld world(MakeRect(0, 0, image.right - image.left, image.bottom - image.top), 8);
    world.BeginDrawing();
    {
        // The inner block ends the pen and clip states before EndDrawing.
        StColorPenState pen;
        StColorPenState::Normalize();
        StClipRgnState clip(MakeRect(0, 0, image.right - image.left, image.bottom - image.top));
        for (size_t i = 0; i < selection.signs.size(); ++i) {
            Rect r = selection.frames[i];
            OffsetRect(r, -image.left, -image.top);
            MoveTo(r.left, r.top);
            selection.signs[i]->DrawForPICT(r);
            selection.signs[i]->DoSubpaneQDInstructions(r);
        }
    }
    world.EndDrawing();
    Point topLeft{image.top, image.left};
    window->PortToGlobalPoint(topLeft);
    SetDragImage(world, topLeft);
    // The item's bounds come from the whole selection, not from the image, which may have been
    // cut.
    Point boundsTopLeft{selection.bounds.top, selection.bounds.left};
    window->PortToGlobalPoint(boundsTopLeft);
    Rect global = selection.bounds;
    OffsetRect(global, boundsTopLeft.h - global.left, boundsTopLeft.v - global.top);
    mDrag.SetItemBounds(1, global);
}

namespace {

void DragSelection(const EventRecord& mouseDown) {
    CDDTask task(mouseDown);
    task.DoDrag();
}

// Signs and staves start the drag of the selection without knowing the document's drag task.
const bool sDragInstalled = (USelectionDrag::SetHandler(&DragSelection), true);

} // namespace
