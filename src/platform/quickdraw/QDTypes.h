#pragma once
// Records and constants of the drawing library: transfer modes, pen state, polygons, the
// standard patterns and the classic colour constants.

#include "MacTypes.h"

#include <vector>

// Transfer modes. Pen and fill operations treat the source modes 0-7 as their pattern twins 8-15;
// on pixels, addMax and adMin keep the larger or smaller of the pen and the destination, channel
// by channel.
enum : SInt16 {
    srcCopy = 0,
    srcOr = 1,
    srcXor = 2,
    srcBic = 3,
    notSrcCopy = 4,
    notSrcOr = 5,
    notSrcXor = 6,
    notSrcBic = 7,
    patCopy = 8,
    patOr = 9,
    patXor = 10,
    patBic = 11,
    notPatCopy = 12,
    notPatOr = 13,
    notPatXor = 14,
    notPatBic = 15,
    transparent = 36,
    addMax = 37,
    adMin = 39,
};

struct PenState {
    Point pnLoc;
    Point pnSize{1, 1}; // h = width, v = height
    SInt16 pnMode = patCopy;
    Pattern pnPat;
    friend bool operator==(const PenState&, const PenState&) = default;
};

// A polygon: the vertices in the order they were drawn. It is not closed unless its last point
// repeats its first; filling closes it implicitly.
struct Polygon {
    Rect polyBBox;
    std::vector<Point> points;
};
using PolyHandle = Polygon*;

// The standard patterns.
struct QDGlobals {
    Pattern black;
    Pattern white;
    Pattern gray;
    Pattern ltGray;
    Pattern dkGray;
};
extern const QDGlobals qd;

// Colour constants for ForeColor/BackColor.
enum : SInt32 {
    blackColor = 33,
    whiteColor = 30,
    redColor = 205,
    greenColor = 341,
    blueColor = 409,
    cyanColor = 273,
    magentaColor = 137,
    yellowColor = 69,
};

inline constexpr RGBColor RGBLightGrey{0xDDDD, 0xDDDD, 0xDDDD};
