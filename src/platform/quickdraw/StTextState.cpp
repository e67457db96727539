/*
 * Copies four text fields on entry and writes them back to that same port on exit, whichever port
 * is current by then.
 */
#include "StTextState.h"

#include "QuickDraw.h"

StTextState::StTextState() : mPort(GetPort()) {
    if (mPort) {
        mFont = mPort->txFont;
        mFace = mPort->txFace;
        mSize = mPort->txSize;
        mMode = mPort->txMode;
    }
}

StTextState::~StTextState() {
    if (mPort) {
        mPort->txFont = mFont;
        mPort->txFace = mFace;
        mPort->txSize = mSize;
        mPort->txMode = mMode;
    }
}

void StTextState::Normalize() {
    TextFont(0);
    TextFace(normal);
    TextSize(0);
    TextMode(srcOr);
}
