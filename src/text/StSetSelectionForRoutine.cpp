/*
 * Redraw is inhibited before the selection moves and released only after the old one is back, so
 * neither move shows on screen.
 */
#include "StSetSelectionForRoutine.h"

StSetSelectionForRoutine::StSetSelectionForRoutine(SInt32 start, SInt32 end, WEReference we) : mWE(we) {
    ThrowIfNoEngine(we);
    mOldRedraw = WEFeatureFlag(weFInhibitRedraw, weBitSet, we);
    WEGetSelection(&mOldStart, &mOldEnd, we);
    WESetSelection(start, end, we);
}

StSetSelectionForRoutine::~StSetSelectionForRoutine() {
    WESetSelection(mOldStart, mOldEnd, mWE);
    WEFeatureFlag(weFInhibitRedraw, mOldRedraw ? weBitSet : weBitClear, mWE);
}
