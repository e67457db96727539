/*
 * Copies the port's drawing state on entry and assigns it back field by field, whichever port is
 * current by then.
 */
#include "StColorPenState.h"

#include "QuickDraw.h"

StColorPenState::StColorPenState() : mPort(GetPort()) {
    if (mPort) {
        GetPenState(&mPen);
        // GetPenState leaves out the visibility, so it is kept apart.
        mPenVis = mPort->pnVis;
        mFore = mPort->rgbFgColor;
        mBack = mPort->rgbBkColor;
    }
}

StColorPenState::~StColorPenState() {
    if (mPort) {
        mPort->pnLoc = mPen.pnLoc;
        mPort->pnSize = mPen.pnSize;
        mPort->pnMode = mPen.pnMode;
        mPort->pnPat = mPen.pnPat;
        mPort->pnVis = mPenVis;
        mPort->rgbFgColor = mFore;
        mPort->rgbBkColor = mBack;
    }
}

void StColorPenState::Normalize() {
    PenNormal();
    RGBForeColor(&RGBBlack);
    RGBBackColor(&RGBWhite);
}
