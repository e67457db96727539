/*
 * Keeps the port found at construction, so its clip returns there whichever port is current at the
 * end.
 */
#include "StClipRgnState.h"

#include "QuickDraw.h"

StClipRgnState::StClipRgnState() : mPort(GetPort()) {
    if (mPort) {
        mClip = mPort->clipRgn;
    }
}

StClipRgnState::StClipRgnState(const Rect& clip) : StClipRgnState() {
    ClipRect(clip);
}

StClipRgnState::~StClipRgnState() {
    if (mPort) {
        mPort->clipRgn = std::move(mClip);
    }
}
