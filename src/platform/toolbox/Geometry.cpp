#include "Geometry.h"

#include <algorithm>

bool SectRect(const Rect& a, const Rect& b, Rect& out) {
    Rect r{std::max(a.top, b.top), std::max(a.left, b.left), std::min(a.bottom, b.bottom),
           std::min(a.right, b.right)};
    if (EmptyRect(r)) {
        out = Rect{};
        return false;
    }
    out = r;
    return true;
}

void UnionRect(const Rect& a, const Rect& b, Rect& out) {
    if (EmptyRect(a)) {
        out = b;
    } else if (EmptyRect(b)) {
        out = a;
    } else {
        out = Rect{std::min(a.top, b.top), std::min(a.left, b.left), std::max(a.bottom, b.bottom),
                   std::max(a.right, b.right)};
    }
}

void Pt2Rect(Point a, Point b, Rect& out) {
    out = Rect{std::min(a.v, b.v), std::min(a.h, b.h), std::max(a.v, b.v), std::max(a.h, b.h)};
}
