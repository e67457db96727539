#pragma once
// Saves the current port's pen (location, size, pattern, mode, visibility) and its foreground
// and background colours; restores them into that port when it goes out of scope.

#include "GrafPort.h"

class StColorPenState {
public:
    StColorPenState();
    ~StColorPenState();
    StColorPenState(const StColorPenState&) = delete;
    StColorPenState& operator=(const StColorPenState&) = delete;

    // Normal pen (1 x 1, black pattern, copy mode), black on white.
    static void Normalize();

private:
    GrafPtr mPort;
    PenState mPen;
    SInt16 mPenVis = 0;
    RGBColor mFore;
    RGBColor mBack;
};
