#pragma once
// Saves the current port's clip region; restores it when it goes out of scope. The constructor
// taking a rectangle also clips to it.

#include "GrafPort.h"

class StClipRgnState {
public:
    StClipRgnState();
    explicit StClipRgnState(const Rect& clip);
    ~StClipRgnState();
    StClipRgnState(const StClipRgnState&) = delete;
    StClipRgnState& operator=(const StClipRgnState&) = delete;

private:
    GrafPtr mPort;
    Region mClip;
};
