/*
 * Sets up a port around its device and resets its drawing state.
 */
#include "GrafPort.h"

#include "Geometry.h"

GrafPort::GrafPort(std::unique_ptr<QDDevice> device) : mDevice(std::move(device)) {
    ResetState();
}

GrafPort::~GrafPort() = default;

Rect GrafPort::PortRect() const {
    Rect r = mDevice->DeviceBounds();
    // Device bounds 0 to 100 with origin.h 20 give 20 to 120.
    OffsetRect(r, origin.h, origin.v);
    return r;
}

// The origin and any open polygon or region are left alone.
void GrafPort::ResetState() {
    clipRgn.SetRect(kWideOpenRect);
    pnLoc = Point{};
    pnSize = Point{1, 1};
    pnMode = patCopy;
    pnPat = qd.black;
    pnVis = 0;
    rgbFgColor = RGBBlack;
    rgbBkColor = RGBWhite;
    hiliteColor = RGBBlack;
    txFont = 0;
    txFace = normal;
    txMode = srcOr;
    txSize = 0;
    penFractionNum = penFractionDen = 1;
}
