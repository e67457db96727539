#pragma once
// The pixel rules of the drawing library, as pixel sets: which pixels a line, frame or filled
// shape covers. Shared by the raster device (what it paints), regions built from shapes and
// the vector device's frames of regions.

#include "QDDevice.h"
#include "Region.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace QDScan {

// Pixels covered by a w x h pen hanging below and right of every point of the line from a to b.
Region LinePixels(Point a, Point b, Point pen, const Rect& limit);
// The pixels of the lines from each point to the next, as LinePixels of each line together.
Region PolylinePixels(const std::vector<Point>& points, Point pen, const Rect& limit);
// Pixels inside a shape (rect, rrect, oval, arc as a wedge, poly even-odd, rgn).
Region ShapeArea(const QDShape& shape, const Rect& limit);
// Pixels of the shape's frame, inside the shape, with the given pen.
Region ShapeFrame(const QDShape& shape, Point pen, const Rect& limit);
// What a drawing call with this paint covers (lines and frames use the pen).
Region Pixels(const QDShape& shape, const QDPaint& paint, const Rect& limit);
// A rectangle that holds every pixel the call can touch.
Rect Bounds(const QDShape& shape, const QDPaint& paint);
// What Bounds gives for a line from a to b drawn with the pen.
Rect LineBounds(Point a, Point b, Point pen);

// The rows top to bottom of a line along an axis and the one interval it covers on each, cut to the
// limit (empty when nothing of it is in view).
inline Rect AxisLineBand(Point a, Point b, Point pen, const Rect& limit, SInt32 top, SInt32 bottom) {
    return Rect{top, std::max(std::min(a.h, b.h), limit.left), bottom,
                std::min(SInt32(int64_t(std::max(a.h, b.h)) + pen.h), limit.right)};
}

// Calls row(y, left, right) for each row within the limit that the line from a to b drawn with the
// pen covers, with the one interval it covers there (cut to the limit, never empty), rows in order.
template <class F> void ForEachLineRow(Point a, Point b, Point pen, const Rect& limit, F row) {
    if (pen.h <= 0 || pen.v <= 0) {
        return;
    }
    const SInt32 top = std::max(std::min(a.v, b.v), limit.top);
    const SInt32 bottom = std::min(std::max(a.v, b.v) + pen.v, limit.bottom);
    if (bottom <= top) {
        return;
    }
    // The pixels of the line are those of the usual integer stepping from a to b, one step along
    // the longer axis at a time, the shorter axis following when the error crosses half a pixel;
    // the pen's square stamped at every step. Step n is worked out directly, and as rows change
    // monotonically along the line, the steps whose square covers a row are one run found by
    // bisection: a line reaching far out of view, or drawn with a huge pen, costs only its rows
    // in view. The squares of neighbouring steps overlap, so each row is one interval, from the
    // run's first step to its last.
    if (a.h == b.h || a.v == b.v) {
        // Along an axis (a score's staff, bar and stem lines): every row covers the same interval.
        const Rect band = AxisLineBand(a, b, pen, limit, top, bottom);
        if (band.right > band.left) {
            for (SInt32 y = top; y < bottom; ++y) {
                row(y, band.left, band.right);
            }
        }
        return;
    }
    const int64_t dx = std::abs(int64_t(b.h) - a.h), dv = std::abs(int64_t(b.v) - a.v);
    const SInt32 sx = a.h < b.h ? 1 : -1, sy = a.v < b.v ? 1 : -1;
    const bool alongH = dx >= dv;
    const int64_t steps = alongH ? dx : dv;
    // Wide only where the product can reach past 63 bits: 2^65 for lines across the whole
    // coordinate range; lines within a billion pixels each way divide in 64 bits.
    const bool narrow = dx < (int64_t(1) << 30) && dv < (int64_t(1) << 30);
    auto minor = [&](int64_t n, int64_t major, int64_t other) {
        if (major == 0) {
            return int64_t(0);
        }
        return narrow ? (2 * other * n + major) / (2 * major)
                      : int64_t((__int128(2) * other * n + major) / (__int128(2) * major));
    };
    auto hAt = [&](int64_t n) { return a.h + sx * (alongH ? n : minor(n, dv, dx)); };
    auto vAt = [&](int64_t n) { return a.v + sy * (alongH ? minor(n, dx, dv) : n); };
    // The first step at or past a row, in the line's direction (steps + 1 when none is).
    auto firstStepFrom = [&](int64_t row) {
        int64_t lowN = 0, highN = steps + 1;
        while (lowN < highN) {
            const int64_t mid = (lowN + highN) / 2;
            const int64_t v = vAt(mid);
            if (sy > 0 ? v >= row : v <= row) {
                highN = mid;
            } else {
                lowN = mid + 1;
            }
        }
        return lowN;
    };
    for (SInt32 y = top; y < bottom; ++y) {
        // Steps whose square covers the row: those on rows y - pen.v + 1 to y.
        const int64_t from = firstStepFrom(sy > 0 ? int64_t(y) - pen.v + 1 : y);
        const int64_t to = std::min(firstStepFrom(sy > 0 ? int64_t(y) + 1 : int64_t(y) - pen.v), steps + 1);
        if (from >= to) {
            continue;
        }
        const int64_t h1 = hAt(from), h2 = hAt(to - 1);
        const SInt32 left = std::max(SInt32(std::min(h1, h2)), limit.left);
        const SInt32 right = std::min(SInt32(std::max(h1, h2) + pen.h), limit.right);
        if (right > left) {
            row(y, left, right);
        }
    }
}

// The smallest rectangle holding a polygon's vertices.
Rect PolyBounds(const Polygon& poly);

// Angle of a point relative to a rectangle's proportions, in degrees (0 at 12 o'clock, clockwise),
// as a real number in [0, 360).
double ProportionalAngle(const Rect& r, double h, double v);
// Whether an angle lies on the arc from start over extent (negative: anticlockwise).
bool AngleOnArc(double angle, SInt32 start, SInt32 extent);

} // namespace QDScan
