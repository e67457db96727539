/*
 * Going cold ends resizing; sizing does no more than wait out the drag.
 */
#include "CStretchSymbol.h"

#include "MouseTracking.h"

void CStretchSymbol::MakeColdSelf() {
    mResizeMode = 0;
    CSymbol::MakeColdSelf();
}

void CStretchSymbol::SizeSelf(const SMouseDownEvent&) {
    while (StillDown()) {
    }
}
