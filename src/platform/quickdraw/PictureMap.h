#pragma once
// Scaling from a picture's frame into a destination rectangle.

#include "QDTypes.h"
#include "Region.h"

// Coordinates are clamped so that a wide-open clip does not overflow.
class PictureMap {
public:
    PictureMap(const Rect& from, const Rect& to) : mFrom(from), mTo(to) {}

    Point MapPt(Point p) const;
    Rect MapRect(const Rect& r) const;
    // A size (pen, oval corners): scaled, at least 1 when it was at least 1.
    Point ScalePt(Point size) const;
    Polygon MapPoly(const Polygon& poly) const;
    Region MapRgn(const Region& rgn) const;
    bool IsIdentity() const { return mFrom == mTo; }

private:
    SInt32 MapH(SInt32 h) const;
    SInt32 MapV(SInt32 v) const;

    Rect mFrom;
    Rect mTo;
};
