#pragma once
// Small pieces of geometry and drawing that bows and lines share.

#include "QuickDraw.h"

#include <initializer_list>

namespace BowDrawing {

inline SInt32 Width(const Rect& r) {
    return r.right - r.left;
}
inline SInt32 Height(const Rect& r) {
    return r.bottom - r.top;
}

// An arc of the oval of o; an oval turned inside out (by a wide pad or a bulge upside down)
// draws nothing.
inline void Arc(const Rect& o, SInt32 start, SInt32 sweep) {
    if (o.bottom > o.top && o.right > o.left) {
        FrameArc(&o, start, sweep);
    }
}

// One pen path through the points.
inline void Polyline(std::initializer_list<Point> points) {
    const Point* p = points.begin();
    MoveTo(p->h, p->v);
    for (++p; p != points.end(); ++p) {
        LineTo(p->h, p->v);
    }
}

// The quadrant of the size drags (0 above left, 1 above right, 2 below left, 3 below right) in
// which m lies beyond the corners of f; q as it was while m is level with f on either axis.
inline int QuadrantBeyond(const Rect& f, Point m, int q) {
    if (m.v > f.bottom && m.h > f.right) {
        return 3;
    }
    if (m.v > f.bottom && m.h < f.left) {
        return 2;
    }
    if (m.v < f.top && m.h < f.left) {
        return 0;
    }
    if (m.v < f.top && m.h > f.right) {
        return 1;
    }
    return q;
}

} // namespace BowDrawing
