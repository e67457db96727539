#include "LDragAndDrop.h"

#include "Geometry.h"
#include "LWindow.h"
#include "QuickDraw.h"

namespace {
TArray<LDragAndDrop*>& AllAreas() {
    static TArray<LDragAndDrop*> areas;
    return areas;
}

// The depth of a pane in its tree: deeper panes lie in front of the views that hold them.
int Depth(const LPane* pane) {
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

LDragAndDrop::~LDragAndDrop() { AllAreas().Remove(this); }

TArray<LDragAndDrop*> LDragAndDrop::GetDropAreas(const LWindow* window) {
    TArray<LDragAndDrop*> result;
    for (LDragAndDrop* area : AllAreas()) {
        if (area->mWindow == window) {
            result.AddItem(area);
        }
    }
    return result;
}

LDragAndDrop* LDragAndDrop::FindDropAreaAt(const LWindow* window, Point portPoint) {
    LDragAndDrop* best = nullptr;
    int bestDepth = -1;
    for (LDragAndDrop* area : AllAreas()) {
        Rect frame;
        if (area->mWindow != window || area->mPane == nullptr || !area->mPane->IsVisible() ||
            !area->mPane->CalcPortFrameRect(frame) || !PtInRect(portPoint, frame)) {
            continue;
        }
        const int depth = Depth(area->mPane);
        if (depth > bestDepth) {
            best = area;
            bestDepth = depth;
        }
    }
    return best;
}
