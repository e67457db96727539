#pragma once
// For its life holds a text engine instance's redrawing back and selects a range; at its end
// puts the previous selection and redraw state back. Raises "asrt" when there is no instance.

#include "WText.h"

class StSetSelectionForRoutine {
public:
    StSetSelectionForRoutine(SInt32 start, SInt32 end, WEReference we);
    ~StSetSelectionForRoutine();
    StSetSelectionForRoutine(const StSetSelectionForRoutine&) = delete;
    StSetSelectionForRoutine& operator=(const StSetSelectionForRoutine&) = delete;

private:
    WEReference mWE;
    SInt32 mOldStart = 0;
    SInt32 mOldEnd = 0;
    SInt16 mOldRedraw = 0;
};
