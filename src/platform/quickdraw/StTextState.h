#pragma once
// Saves the current port's text font, face, size and mode; restores them when it goes out of scope.

#include "GrafPort.h"

class StTextState {
public:
    StTextState();
    ~StTextState();
    StTextState(const StTextState&) = delete;
    StTextState& operator=(const StTextState&) = delete;

    // System font, plain, default size, copy-or mode.
    static void Normalize();

private:
    GrafPtr mPort;
    SInt16 mFont = 0;
    Style mFace = normal;
    SInt16 mSize = 0;
    SInt16 mMode = srcOr;
};
