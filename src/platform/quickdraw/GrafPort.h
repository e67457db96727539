#pragma once
// A drawing port: a surface (its device) plus the drawing state the free functions of
// QuickDraw.h act on. The origin is the local coordinate of the surface's top-left pixel; the
// clip region is in local coordinates and does not move when the origin changes.

#include "QDDevice.h"
#include "QDTypes.h"
#include "Region.h"

#include <memory>

class GrafPort {
public:
    explicit GrafPort(std::unique_ptr<QDDevice> device);
    ~GrafPort();
    GrafPort(const GrafPort&) = delete;
    GrafPort& operator=(const GrafPort&) = delete;

    QDDevice& Device() { return *mDevice; }
    // Puts another device behind the port and returns the previous one (recording a picture).
    std::unique_ptr<QDDevice> SwapDevice(std::unique_ptr<QDDevice> device) {
        mDevice.swap(device);
        return device;
    }
    const QDDevice& Device() const { return *mDevice; }

    // The surface in local coordinates.
    Rect PortRect() const;
    Point Origin() const { return origin; }
    SInt16 PixelDepth() const { return mDevice->PixelDepth(); }
    bool IsColor() const { return PixelDepth() > 1; }

    // Sets the drawing state to the state of a fresh port: normal pen at (0, 0), black on white,
    // clip = everything, system font.
    void ResetState();

    // State, in the old record's names.
    Point origin;
    Region clipRgn;
    Point pnLoc;
    Point pnSize{1, 1};
    SInt16 pnMode = patCopy;
    Pattern pnPat;
    SInt16 pnVis = 0; // < 0: hidden
    RGBColor rgbFgColor = RGBBlack;
    RGBColor rgbBkColor = RGBWhite;
    RGBColor hiliteColor = RGBBlack;
    // Text state, drawn by the text layer.
    SInt16 txFont = 0;
    Style txFace = normal;
    SInt16 txMode = srcOr;
    SInt16 txSize = 0;
    // Line width the vector device gives a 1-pixel pen (printing draws hairlines thinner).
    SInt32 penFractionNum = 1;
    SInt32 penFractionDen = 1;

    // Polygon and region being defined, if any.
    Polygon* openPoly = nullptr;
    std::unique_ptr<Region> openRgn;
    std::vector<std::vector<Point>> openRgnContours; // lines drawn while a region is open

private:
    std::unique_ptr<QDDevice> mDevice;
};

using GrafPtr = GrafPort*;
using CGrafPtr = GrafPort*;

// The biggest clip, "everything".
inline constexpr Rect kWideOpenRect{-0x3FFFFFFF, -0x3FFFFFFF, 0x3FFFFFFF, 0x3FFFFFFF};
