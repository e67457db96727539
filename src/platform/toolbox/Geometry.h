#pragma once
// Point and rectangle arithmetic with the drawing library's conventions.

#include "MacTypes.h"

#include <algorithm>

inline void SetPt(Point& p, SInt32 h, SInt32 v) {
    p.h = h, p.v = v;
}
inline void SetRect(Rect& r, SInt32 left, SInt32 top, SInt32 right, SInt32 bottom) {
    r = Rect{top, left, bottom, right};
}
inline Rect MakeRect(SInt32 left, SInt32 top, SInt32 right, SInt32 bottom) {
    return Rect{top, left, bottom, right};
}

// top <= v < bottom and left <= h < right.
inline bool PtInRect(Point p, const Rect& r) {
    return p.v >= r.top && p.v < r.bottom && p.h >= r.left && p.h < r.right;
}
inline bool EmptyRect(const Rect& r) {
    return r.bottom <= r.top || r.right <= r.left;
}
inline bool EqualRect(const Rect& a, const Rect& b) {
    return a == b;
}
// Every point of inner is in outer (edges may meet).
inline bool RectContains(const Rect& outer, const Rect& inner) {
    return outer.left <= inner.left && outer.top <= inner.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}
inline void OffsetRect(Rect& r, SInt32 dh, SInt32 dv) {
    r.left += dh, r.right += dh, r.top += dv, r.bottom += dv;
}
inline void InsetRect(Rect& r, SInt32 dh, SInt32 dv) {
    r.left += dh, r.right -= dh, r.top += dv, r.bottom -= dv;
}
inline void AddPt(Point src, Point& dst) {
    dst.h += src.h, dst.v += src.v;
}
inline void SubPt(Point src, Point& dst) {
    dst.h -= src.h, dst.v -= src.v;
}

// Intersection; an empty result is the zero rectangle and returns false. In line, as Pt2Rect: every
// shape and line drawn asks both first, most of them to find they cannot be seen.
inline bool SectRect(const Rect& a, const Rect& b, Rect& out) {
    const Rect r{std::max(a.top, b.top), std::max(a.left, b.left), std::min(a.bottom, b.bottom),
                 std::min(a.right, b.right)};
    if (EmptyRect(r)) {
        out = Rect{};
        return false;
    }
    out = r;
    return true;
}
// Union; an empty rectangle does not contribute.
void UnionRect(const Rect& a, const Rect& b, Rect& out);
// The smallest rectangle with both points as corners.
inline void Pt2Rect(Point a, Point b, Rect& out) {
    out = Rect{std::min(a.v, b.v), std::min(a.h, b.h), std::max(a.v, b.v), std::max(a.h, b.h)};
}
