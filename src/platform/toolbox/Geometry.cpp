/*
 * Joins two rectangles into one that bounds both; when both are empty, out is b unchanged, not
 * zeroed.
 */
#include "Geometry.h"

#include <algorithm>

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
