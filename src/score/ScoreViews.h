#pragma once
// Small view helpers that the staff, the measure and the floor plan share for marquee tests.

#include "CSymbol.h"

// The pane's frame in view's local coordinates (port coordinates when view is null).
inline Rect FrameInView(const LPane& pane, LView* view) {
    Rect frame;
    pane.CalcPortFrameRect(frame);
    Point topLeft{frame.top, frame.left};
    Point bottomRight{frame.bottom, frame.right};
    if (view != nullptr) {
        view->PortToLocalPoint(topLeft);
        view->PortToLocalPoint(bottomRight);
    }
    return Rect{topLeft.v, topLeft.h, bottomRight.v, bottomRight.h};
}

// Asks the subviews of container, front to back, for the marquee; true when any was hit.
inline Boolean SubviewsIntersect(const LView& container, const Rect& marquee, LView* view, Boolean select) {
    Boolean hit = false;
    const TArray<LPane*> subs = container.GetSubPanes();
    for (ArrayIndexT i = subs.GetCount(); i >= 1; --i) {
        if (auto* sign = dynamic_cast<CSymbol*>(subs[i])) {
            hit = sign->Intersects(marquee, view, select) || hit;
        }
    }
    return hit;
}
