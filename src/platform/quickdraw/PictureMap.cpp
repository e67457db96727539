/*
 * Scales points, rectangles, polygons and regions from one rectangle to another in integer
 * arithmetic. Positions go through MapCoord, so edges that coincide before scaling still coincide
 * after it; pen and corner sizes go through ScaleSize, which adds no offset.
 */
#include "PictureMap.h"

#include <algorithm>

namespace {

// Far enough out for any clip, near enough that later arithmetic cannot overflow.
constexpr SInt64 kLimit = 0x3FFFFFFF;

SInt32 Clamp(SInt64 x) {
    return SInt32(std::clamp<SInt64>(x, -kLimit, kLimit));
}

// x mapped from [a0, a1) onto [b0, b1), rounding down so that the mapping stays monotonic.
SInt32 MapCoord(SInt32 x, SInt32 a0, SInt32 a1, SInt32 b0, SInt32 b1) {
    // Widened before subtracting, as the difference of two far-apart coordinates can overflow 32
    // bits.
    const SInt64 from = SInt64(a1) - a0, to = SInt64(b1) - b0;
    // An empty source range has no scale; this also keeps zero out of the division.
    if (from <= 0) {
        return b0;
    }
    const SInt64 n = (SInt64(x) - a0) * to;
    SInt64 q = n / from;
    // Division truncates towards zero. Halving -1 gives 0 with a remainder, corrected to -1;
    // otherwise -1 and 1 would both land on 0.
    if (n % from != 0 && n < 0) {
        --q;
    }
    return Clamp(b0 + q);
}

SInt32 ScaleSize(SInt32 size, SInt32 from, SInt32 to) {
    if (from <= 0) {
        return size;
    }
    const SInt64 scaled = SInt64(size) * to / from;
    // A pen of 1 scaled from 72 to 18 would vanish and stays 1, while a size of 0 remains 0.
    return size >= 1 && scaled < 1 ? 1 : Clamp(scaled);
}

} // namespace

SInt32 PictureMap::MapH(SInt32 h) const {
    return MapCoord(h, mFrom.left, mFrom.right, mTo.left, mTo.right);
}
SInt32 PictureMap::MapV(SInt32 v) const {
    return MapCoord(v, mFrom.top, mFrom.bottom, mTo.top, mTo.bottom);
}

Point PictureMap::MapPt(Point p) const {
    return IsIdentity() ? p : Point{MapV(p.v), MapH(p.h)};
}

Rect PictureMap::MapRect(const Rect& r) const {
    return IsIdentity() ? r : Rect{MapV(r.top), MapH(r.left), MapV(r.bottom), MapH(r.right)};
}

Point PictureMap::ScalePt(Point size) const {
    return Point{ScaleSize(size.v, mFrom.Height(), mTo.Height()),
                 ScaleSize(size.h, mFrom.Width(), mTo.Width())};
}

Polygon PictureMap::MapPoly(const Polygon& poly) const {
    Polygon out;
    out.polyBBox = MapRect(poly.polyBBox);
    out.points.reserve(poly.points.size());
    for (Point p : poly.points) {
        out.points.push_back(MapPt(p));
    }
    return out;
}

Region PictureMap::MapRgn(const Region& rgn) const {
    if (IsIdentity()) {
        return rgn;
    }
    Region::Builder builder;
    std::vector<SInt32> xs;
    for (const Region::Band& band : rgn.Bands()) {
        const SInt32 top = MapV(band.top), bottom = MapV(band.bottom);
        if (bottom <= top) {
            continue; // squeezed out by scaling down
        }
        const SInt32* in = rgn.Intervals(band);
        xs.clear();
        for (SInt32 k = 0; k < band.count; ++k) {
            const SInt32 x0 = MapH(in[2 * k]), x1 = MapH(in[2 * k + 1]);
            if (x1 <= x0) {
                continue;
            }
            // Scaling down can close a gap: [0, 2) and [3, 5) at half size become [0, 1) and [1,
            // 2), joined here into [0, 2).
            if (!xs.empty() && x0 <= xs.back()) {
                xs.back() = std::max(xs.back(), x1);
            } else {
                xs.push_back(x0);
                xs.push_back(x1);
            }
        }
        builder.AddBand(top, bottom, xs.data(), SInt32(xs.size() / 2));
    }
    return builder.Finish();
}
