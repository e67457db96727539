/*
 * Keeps a program-wide registry of drop areas and finds the one a global point belongs to.
 * Constructors add an area and the destructor removes it, so the registry holds living areas in
 * order of registration. FindDropAreaAt filters them by window, visibility and frame and takes the
 * deepest. The chosen area then gets EnterDropArea, LeaveDropArea and DoDragReceive, with
 * mIsHilited remembering between the first two whether a highlight was put up.
 */
#include "LDragAndDrop.h"

#include "Geometry.h"
#include "LWindow.h"
#include "MacErrors.h"
#include "QuickDraw.h"

namespace {
TArray<LDragAndDrop*>& AllAreas() {
    static TArray<LDragAndDrop*> areas;
    return areas;
}

// The depth of a pane in its tree: deeper panes lie in front of the views that hold them.
int Depth(const LPane* pane) {
    // A pane with no superview has depth 0; one inside two nested views has depth 2.
    int depth = 0;
    for (const LView* v = pane->GetSuperView(); v != nullptr; v = v->GetSuperView()) {
        ++depth;
    }
    return depth;
}
} // namespace

LDragAndDrop::LDragAndDrop(LWindow* window, LPane* pane) : mWindow(window), mPane(pane) {
    if (mWindow == nullptr) {
        mWindow = LWindow::FetchWindowObject(GetPort());
    }
    AllAreas().AddItem(this);
}

LDragAndDrop::LDragAndDrop(LPane* pane) : mWindow(nullptr), mPane(pane), mFollowsPane(true) {
    AllAreas().AddItem(this);
}

LWindow* LDragAndDrop::GetDropWindow() const {
    // A fixed window was settled at construction. An area that follows its pane looks its window
    // up at each call, and gets nullptr while the pane has no port.
    if (!mFollowsPane) {
        return mWindow;
    }
    const GrafPtr port = mPane != nullptr ? mPane->GetMacPort() : nullptr;
    return port != nullptr ? LWindow::FetchWindowObject(port) : nullptr;
}

LDragAndDrop::~LDragAndDrop() {
    // Views delete their panes from the back, so the areas of a closing score go last first: a
    // search from the front made closing a long score's every text walk all the others.
    TArray<LDragAndDrop*>& areas = AllAreas();
    areas.RemoveItemsAt(1, areas.FetchLastIndexOf(this));
}

TArray<LDragAndDrop*> LDragAndDrop::GetDropAreas(const LWindow* window) {
    TArray<LDragAndDrop*> result;
    for (LDragAndDrop* area : AllAreas()) {
        if (area->GetDropWindow() == window) {
            result.AddItem(area);
        }
    }
    return result;
}

LDragAndDrop* LDragAndDrop::FindDropAreaAt(const LWindow* window, Point globalPoint, DragReference drag) {
    LDragAndDrop* best = nullptr;
    // Starting below zero lets a pane of depth 0 win.
    int bestDepth = -1;
    for (LDragAndDrop* area : AllAreas()) {
        if (window == nullptr || area->mPane == nullptr || !area->mPane->IsVisible() ||
            area->GetDropWindow() != window || !area->PointInDropArea(globalPoint)) {
            continue;
        }
        const int depth = Depth(area->mPane);
        // Of equally deep areas the first registered wins. If a text at depth 3 refuses the drag
        // and lets it through, the score at depth 2 stays the best, whichever of them was
        // registered first.
        if (depth > bestDepth &&
            (drag == nullptr || !area->LetsRefusedDragsThrough() || area->DragIsAcceptable(drag))) {
            best = area;
            bestDepth = depth;
        }
    }
    return best;
}

Boolean LDragAndDrop::PointInDropArea(Point globalPoint) {
    const LWindow* window = GetDropWindow();
    Rect frame;
    if (window == nullptr || mPane == nullptr || !mPane->CalcPortFrameRect(frame)) {
        return false;
    }
    window->GlobalToPortPoint(globalPoint);
    return PtInRect(globalPoint, frame);
}

Boolean LDragAndDrop::DragIsAcceptable(DragReference drag) {
    UInt16 count = 0;
    // A drag without items is refused here, as the loop below would accept it.
    if (CountDragItems(drag, &count) != noErr || count == 0) {
        return false;
    }
    for (UInt16 i = 1; i <= count; ++i) {
        ItemReference item = 0;
        GetDragItemReferenceNumber(drag, i, &item);
        if (!ItemIsAcceptable(drag, item)) {
            return false;
        }
    }
    return true;
}

void LDragAndDrop::EnterDropArea(DragReference drag, Boolean) {
    if (DragIsAcceptable(drag)) {
        mIsHilited = true;
        HiliteDropArea(drag);
    }
}

void LDragAndDrop::LeaveDropArea(DragReference drag) {
    // An area that refused the drag put up no highlight, so there is none to take down.
    if (mIsHilited) {
        mIsHilited = false;
        UnhiliteDropArea(drag);
    }
}

void LDragAndDrop::DoDragReceive(DragReference drag) {
    DragAttributes attributes = 0;
    GetDragAttributes(drag, &attributes);
    UInt16 count = 0;
    CountDragItems(drag, &count);
    for (UInt16 i = 1; i <= count; ++i) {
        ItemReference item = 0;
        GetDragItemReferenceNumber(drag, i, &item);
        Rect bounds;
        GetDragItemBounds(drag, item, &bounds);
        // Global to the pane's local coordinates.
        Point topLeft{bounds.top, bounds.left};
        if (const LWindow* window = GetDropWindow()) {
            window->GlobalToPortPoint(topLeft);
        }
        mPane->PortToLocalPoint(topLeft);
        // Moves the rectangle by the distance its corner moved and keeps its size: a left of 300
        // that becomes 20 locally gives a shift of -280, so a right of 350 becomes 70.
        OffsetRect(bounds, topLeft.h - bounds.left, topLeft.v - bounds.top);
        ReceiveDragItem(drag, attributes, item, bounds);
    }
}
