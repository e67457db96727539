// The pixels of a wide-pen line: the same as stepping pixel by pixel from one end to the other,
// whatever part of the line lies in view, and an edge reaching far out of view costs only its
// visible part.

#include "ImagePort.h"
#include "QuickDraw.h"
#include "Region.h"
#include "ShapeScan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <random>
#include <vector>

namespace {

using QDScan::LinePixels;

// Every pixel a pen of size pen covers, walking the line one pixel at a time.
Region SteppedLine(Point a, Point b, Point pen, const Rect& limit) {
    Region::Builder builder;
    const SInt32 top = std::max(std::min(a.v, b.v), limit.top);
    const SInt32 bottom = std::min(std::max(a.v, b.v) + pen.v, limit.bottom);
    if (pen.h <= 0 || pen.v <= 0 || bottom <= top) {
        return builder.Finish();
    }
    std::vector<SInt32> lo(size_t(bottom - top), INT32_MAX), hi(size_t(bottom - top), INT32_MIN);
    const SInt32 dx = std::abs(b.h - a.h), dy = -std::abs(b.v - a.v);
    const SInt32 sx = a.h < b.h ? 1 : -1, sy = a.v < b.v ? 1 : -1;
    SInt32 err = dx + dy, x = a.h, y = a.v;
    for (;;) {
        for (SInt32 row = std::max(y, top); row < std::min(y + pen.v, bottom); ++row) {
            lo[size_t(row - top)] = std::min(lo[size_t(row - top)], x);
            hi[size_t(row - top)] = std::max(hi[size_t(row - top)], x + pen.h);
        }
        if (x == b.h && y == b.v) {
            break;
        }
        const SInt32 e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
    for (SInt32 row = top; row < bottom; ++row) {
        SInt32 xs[2] = {std::max(lo[size_t(row - top)], limit.left),
                        std::min(hi[size_t(row - top)], limit.right)};
        if (xs[1] > xs[0]) {
            builder.AddBand(row, row + 1, xs, 1);
        }
    }
    return builder.Finish();
}

TEST(LinePixels, SameAsSteppingAlongTheLineInEveryDirectionAndView) {
    std::mt19937 random(20261214);
    std::uniform_int_distribution<int> coordinate(-60, 60), penSize(1, 12);
    const Rect views[] = {{-100, -100, 100, 100}, {-10, -20, 15, 25}, {0, 0, 1, 1}, {30, -50, 31, 50}};
    for (int i = 0; i < 4000; ++i) {
        const Point a{SInt32(coordinate(random)), SInt32(coordinate(random))};
        const Point b{SInt32(coordinate(random)), SInt32(coordinate(random))};
        const Point pen{SInt32(penSize(random)), SInt32(penSize(random))};
        const Rect& view = views[i % 4];
        ASSERT_EQ(LinePixels(a, b, pen, view), SteppedLine(a, b, pen, view))
            << "from (" << a.h << "," << a.v << ") to (" << b.h << "," << b.v << ") pen " << pen.h << "x"
            << pen.v << " view " << i % 4;
    }
}

// Drawn on a raster port, a line inverts exactly the pixels stepping gives it within the port and
// the clip, each once (drawn in XOR, a pixel painted twice would stay white), under a rectangular
// clip or a region's, at any origin.
TEST(LinePixels, ADrawnLineInvertsItsSteppedPixelsWithinThePortAndTheClipOnce) {
    std::mt19937 random(20261216);
    std::uniform_int_distribution<int> coordinate(-40, 60), penSize(1, 6);
    const Region clips[] = {Region(kWideOpenRect), Region(Rect{3, 5, 17, 20}),
                            Region::Difference(Region(Rect{0, 0, 24, 24}), Region(Rect{6, 6, 12, 14}))};
    const Point origins[] = {{0, 0}, {-4, 7}};
    for (int i = 0; i < 600; ++i) {
        const Point a{SInt32(coordinate(random)), SInt32(coordinate(random))};
        const Point b{SInt32(coordinate(random)), SInt32(coordinate(random))};
        const Point pen{SInt32(penSize(random)), SInt32(penSize(random))};
        const Region& clip = clips[i % 3];
        const Point origin = origins[(i / 3) % 2];
        ImagePort port(26, 22);
        SetOrigin(origin.h, origin.v);
        port.Port().clipRgn = clip;
        PenSize(pen.h, pen.v);
        PenMode(patXor);
        MoveTo(a.h, a.v);
        LineTo(b.h, b.v);
        const Region stepped = SteppedLine(a, b, pen, Rect{-200, -200, 200, 200});
        for (int y = 0; y < 22; ++y) {
            for (int x = 0; x < 26; ++x) {
                const Point local{y + origin.v, x + origin.h};
                const bool covered = stepped.Contains(local) && clip.Contains(local);
                ASSERT_EQ(port.At(x, y), covered ? 0x000000u : 0xFFFFFFu)
                    << "from (" << a.h << "," << a.v << ") to (" << b.h << "," << b.v << ") pen " << pen.h
                    << "x" << pen.v << " clip " << i % 3 << " at " << x << "," << y;
            }
        }
    }
}

// A damaged picture with a few thousand such edges used to take many seconds to draw.
TEST(LinePixels, AnEdgeFarOutOfViewGivesOnlyItsVisiblePixels) {
    const Rect view{0, 0, 50, 50};
    const Point pen{1, 1};
    EXPECT_EQ(LinePixels(Point{-32000, -32000}, Point{32000, 32000}, pen, view),
              SteppedLine(Point{-32000, -32000}, Point{32000, 32000}, pen, view));
    // Across the whole coordinate range, with no room for a pixel-by-pixel walk.
    const Region across =
        LinePixels(Point{-2000000000, -2000000000}, Point{2000000000, 2000000000}, pen, view);
    EXPECT_EQ(across, SteppedLine(Point{-100, -100}, Point{100, 100}, pen, view));
    EXPECT_EQ(LinePixels(Point{32000, -31000}, Point{-32000, 31000}, Point{3, 2}, view),
              SteppedLine(Point{32000, -31000}, Point{-32000, 31000}, Point{3, 2}, view));
}

} // namespace

TEST(LinePixels, APolylineCoversWhatItsLinesCoverOneByOne) {
    // Traced curves (ad libs, spirals) and polygon frames draw thousands of short wide-pen lines
    // as one polyline: the result must be every line's pixels, neither more nor fewer.
    std::mt19937 random(1214);
    std::uniform_int_distribution<int> coordinate(-60, 60), step(-3, 3), penSize(1, 40), length(0, 60);
    const Rect views[] = {{-100, -100, 100, 100}, {-10, -20, 15, 25}, {0, 0, 1, 1}, {30, -50, 31, 50}};
    for (int i = 0; i < 400; ++i) {
        // Short steps like a traced curve, or long jumps like a polygon's edges.
        const bool traced = i % 2 == 0;
        std::vector<Point> points{Point{SInt32(coordinate(random)), SInt32(coordinate(random))}};
        for (int n = length(random); n > 0; --n) {
            const Point last = points.back();
            points.push_back(traced ? Point{last.v + step(random), last.h + step(random)}
                                    : Point{SInt32(coordinate(random)), SInt32(coordinate(random))});
        }
        const Point pen{SInt32(penSize(random)), SInt32(penSize(random))};
        const Rect& view = views[i % 4];
        Region each;
        for (size_t k = 0; k + 1 < points.size(); ++k) {
            each = Region::Union(each, LinePixels(points[k], points[k + 1], pen, view));
        }
        ASSERT_EQ(QDScan::PolylinePixels(points, pen, view), each)
            << "case " << i << ": " << points.size() << " points, pen " << pen.h << "x" << pen.v;
    }
    EXPECT_EQ(QDScan::PolylinePixels({Point{5, 5}}, Point{3, 3}, views[0]), Region())
        << "one point is no line";
}

// Staff, bar and stem lines run along an axis: their pixels are the pen stamped along them, however
// they are cut by the view; and a long line still divides exactly where it changes arithmetic.
TEST(LinePixels, LinesAlongAnAxisAndVeryLongLinesAreSteppedToo) {
    const Rect view{-10, -20, 15, 25};
    const struct {
        Point a, b, pen;
    } lines[] = {
        {{-5, 3}, {12, 3}, {1, 1}},     {{12, 3}, {-5, 3}, {2, 3}},    {{0, -30}, {0, 40}, {1, 1}},
        {{40, -2}, {-40, -2}, {4, 2}},  {{7, 7}, {7, 7}, {3, 5}},      {{-12, 24}, {20, 24}, {1, 1}},
        {{-20, -9}, {-20, 30}, {6, 6}}, {{14, -25}, {14, 25}, {2, 1}}, {{-11, 0}, {-11, 30}, {1, 2}},
    };
    for (const auto& l : lines) {
        EXPECT_EQ(LinePixels(l.a, l.b, l.pen, view), SteppedLine(l.a, l.b, l.pen, view))
            << "from (" << l.a.h << "," << l.a.v << ") to (" << l.b.h << "," << l.b.v << ") pen " << l.pen.h
            << "x" << l.pen.v;
    }
    // A billion pixels long, two across for every one down, just within 64-bit arithmetic and just
    // past it: in view, the same steps as a short line.
    const SInt32 k = (1 << 29) - 1;
    const Rect corner{0, 0, 40, 40};
    EXPECT_EQ(LinePixels(Point{0, 0}, Point{k, 2 * k}, Point{1, 1}, corner),
              SteppedLine(Point{0, 0}, Point{50, 100}, Point{1, 1}, corner));
    EXPECT_EQ(LinePixels(Point{0, 0}, Point{1 << 29, 1 << 30}, Point{2, 1}, corner),
              SteppedLine(Point{0, 0}, Point{50, 100}, Point{2, 1}, corner));
}
