// Region arithmetic against a pixel-by-pixel model.

#include "Geometry.h"
#include "ImagePort.h"
#include "QuickDraw.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>

namespace {

constexpr int kSize = 24;

using Bits = std::vector<bool>;

Bits ToBits(const Region& r) {
    Bits b(kSize * kSize);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            b[size_t(y * kSize + x)] = r.Contains(Point{y, x});
        }
    }
    return b;
}

Region RandomRegion(std::mt19937& rng) {
    std::uniform_int_distribution<int> coord(0, kSize);
    Region r;
    for (int i = 0; i < 4; ++i) {
        int a = coord(rng), b = coord(rng), c = coord(rng), d = coord(rng);
        r = Region::Union(r, Region(Rect{std::min(a, b), std::min(c, d), std::max(a, b), std::max(c, d)}));
    }
    return r;
}

TEST(Region, BooleanOperationsMatchPixelModel) {
    std::mt19937 rng(7);
    for (int round = 0; round < 200; ++round) {
        const Region a = RandomRegion(rng), b = RandomRegion(rng);
        const Bits pa = ToBits(a), pb = ToBits(b);
        const Bits u = ToBits(Region::Union(a, b)), s = ToBits(Region::Intersection(a, b));
        const Bits d = ToBits(Region::Difference(a, b)), x = ToBits(Region::Xor(a, b));
        for (size_t i = 0; i < pa.size(); ++i) {
            ASSERT_EQ(u[i], pa[i] || pb[i]) << round;
            ASSERT_EQ(s[i], pa[i] && pb[i]) << round;
            ASSERT_EQ(d[i], pa[i] && !pb[i]) << round;
            ASSERT_EQ(x[i], pa[i] != pb[i]) << round;
        }
        // Equal pixel sets have equal representations, whatever way they were built.
        EXPECT_TRUE(Region::Union(a, b) == Region::Union(Region::Xor(a, b), Region::Intersection(a, b)));
        const Rect bounds = Region::Union(a, b).Bounds();
        for (int y = 0; y < kSize; ++y) {
            for (int x2 = 0; x2 < kSize; ++x2) {
                if (u[size_t(y * kSize + x2)]) {
                    ASSERT_TRUE(y >= bounds.top && y < bounds.bottom && x2 >= bounds.left &&
                                x2 < bounds.right);
                }
            }
        }
    }
}

TEST(Region, FrameRegionIsRectMinusInset) {
    // A one-pixel outline: the rectangle's region minus the region of the rectangle inset by one.
    RgnHandle outer = NewRgn(), inner = NewRgn();
    Rect r{0, 0, 10, 10};
    RectRgn(outer, &r);
    CopyRgn(outer, inner);
    InsetRgn(inner, 1, 1);
    EXPECT_EQ(GetRegionBounds(inner), (Rect{1, 1, 9, 9}));
    DiffRgn(outer, inner, outer);
    EXPECT_TRUE(PtInRgn(Point{0, 0}, outer));
    EXPECT_TRUE(PtInRgn(Point{9, 5}, outer));
    EXPECT_FALSE(PtInRgn(Point{5, 5}, outer));
    EXPECT_FALSE(PtInRgn(Point{10, 5}, outer));

    ImagePort a(12, 12);
    PaintRgn(outer);
    ImagePort b(12, 12);
    FrameRect(&r);
    EXPECT_EQ(a.Image(), b.Image());
    InsetRgn(inner, -1, -1);
    EXPECT_EQ(GetRegionBounds(inner), r);
    DisposeRgn(outer);
    DisposeRgn(inner);
}

TEST(Region, OpenRgnCollectsFramedShapesAndOutlines) {
    ImagePort p(30, 30);
    RgnHandle rgn = NewRgn();
    OpenRgn();
    Rect r{0, 0, 20, 20};
    FrameRect(&r);
    MoveTo(5, 5); // a closed outline cut out of the rectangle
    LineTo(15, 5);
    LineTo(15, 15);
    LineTo(5, 15);
    LineTo(5, 5);
    CloseRgn(rgn);
    EXPECT_EQ(p.CountNonWhite(), 0) << "nothing is drawn while a region is open";
    EXPECT_TRUE(PtInRgn(Point{2, 2}, rgn));
    EXPECT_FALSE(PtInRgn(Point{10, 10}, rgn));
    EXPECT_FALSE(PtInRgn(Point{25, 25}, rgn));
    // The pen is visible again.
    LineTo(0, 0);
    EXPECT_GT(p.CountNonWhite(), 0);
    DisposeRgn(rgn);
}

} // namespace

// A rectangle (a clip, a limit) only trims each band: the pixels and the representation are those
// of the general intersection, whichever side the rectangle is on, wherever its edges fall.
TEST(Region, IntersectionWithARectangleTrimsEveryBandAsTheSweepWould) {
    std::mt19937 rng(11);
    const std::vector<Rect> rects = {
        {0, 0, kSize, kSize},         // holds everything
        {5, 5, 6, 6},                 // one pixel
        {0, 0, 1, kSize},             // the top row
        {kSize - 1, 0, kSize, kSize}, // the bottom row
        {3, 0, 9, 1},                 // the left column, a few rows
        {0, kSize - 1, kSize, kSize}, // the right column
        {4, 7, 20, 15},               // a middle part
        {-5, -5, 3, 30},              // out past the top and the sides
        {30, 30, 40, 40},             // beyond everything
    };
    for (int round = 0; round < 60; ++round) {
        const Region a = RandomRegion(rng);
        const Bits pa = ToBits(a);
        std::vector<Rect> cases = rects;
        const Rect b = a.Bounds();
        cases.push_back(b); // exactly the bounds
        // The bounds with one edge a pixel short.
        cases.push_back(Rect{b.top + 1, b.left, b.bottom, b.right});
        cases.push_back(Rect{b.top, b.left + 1, b.bottom, b.right});
        cases.push_back(Rect{b.top, b.left, b.bottom - 1, b.right});
        cases.push_back(Rect{b.top, b.left, b.bottom, b.right - 1});
        for (const Rect& r : cases) {
            const Region clip(r);
            const Region general = Region::Difference(a, Region::Difference(a, clip));
            for (const Region& cut : {Region::Intersection(a, clip), Region::Intersection(clip, a)}) {
                const Bits pc = ToBits(cut), pr = ToBits(clip);
                for (size_t i = 0; i < pa.size(); ++i) {
                    ASSERT_EQ(pc[i], pa[i] && pr[i]) << round << " rect " << r.top << "," << r.left;
                }
                ASSERT_TRUE(cut == general) << round << " rect " << r.top << "," << r.left;
                ASSERT_EQ(cut.Bounds(), general.Bounds()) << round;
                ASSERT_EQ(cut.Bands().size(), general.Bands().size()) << round;
            }
        }
    }
}

// Text drawn again takes its kept pixels moved to its pen and cut to what can be seen.
TEST(Region, MovedWithinALimitIsTheMovedCopyCutToIt) {
    std::mt19937 rng(13);
    constexpr SInt32 kFar = 2'000'000'000;
    const struct {
        SInt32 dh, dv;
        Rect limit;
    } cases[] = {
        {0, 0, {0, 0, kSize, kSize}},                                // holds everything
        {0, 0, {4, 7, 20, 15}},                                      // a middle part
        {3, -2, {0, 0, kSize, kSize}},                               // moved partly out
        {-5, 9, {2, 1, 3, 30}},                                      // one row
        {7, 7, {-3, 10, 40, 11}},                                    // one column
        {40, 40, {0, 0, kSize, kSize}},                              // moved clear of the limit
        {0, 0, {5, 5, 5, 9}},                                        // an empty limit
        {0, 0, {9, 9, 5, 5}},                                        // an upside-down one
        {kFar, -kFar, {-kFar + 3, kFar + 2, -kFar + 20, kFar + 30}}, // far away, limit beside it
        {-kFar, kFar, {kFar, -kFar, kFar + kSize, -kFar + 11}},
        {kFar, kFar, {INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX}}, // a limit as wide as can be
        {-kFar, -kFar, {0, 0, kSize, kSize}},                       // nothing near the limit
    };
    for (int round = 0; round < 40; ++round) {
        const Region a = RandomRegion(rng);
        for (const auto& c : cases) {
            Region moved = a;
            moved.Offset(c.dh, c.dv);
            const Region expected = Region::Intersection(moved, Region(c.limit));
            const Region got = a.MovedWithin(c.dh, c.dv, c.limit);
            ASSERT_TRUE(got == expected) << round << " by " << c.dh << "," << c.dv;
            ASSERT_EQ(got.Bounds(), expected.Bounds()) << round << " by " << c.dh << "," << c.dv;
        }
    }
}

namespace {

// The region of the pixels around the test square for which inside(x, y) holds.
Region RegionWhere(const std::function<bool(int, int)>& inside) {
    Region::Builder builder;
    for (int y = -2; y < kSize + 2; ++y) {
        std::vector<SInt32> xs;
        for (int x = -2; x < kSize + 2; ++x) {
            if (inside(x, y)) {
                xs.push_back(x);
                xs.push_back(x + 1);
            }
        }
        builder.AddRow(y, xs);
    }
    return builder.Finish();
}

// Shapes to erode and frame: a rectangle, ovals, shapes with one interval on every row whose ends
// wander (with gaps between parts), and shapes with several intervals on a row.
std::vector<Region> PenShapes() {
    std::mt19937 rng(13);
    std::uniform_int_distribution<int> coord(0, kSize), step(-2, 2);
    std::bernoulli_distribution gap(0.1);
    std::vector<Region> shapes = {
        Region(Rect{3, 2, 20, 22}),
        RegionWhere(
            [](int x, int y) { return (x - 11.5) * (x - 11.5) / 100.0 + (y - 9.5) * (y - 9.5) / 64.0 < 1; }),
        RegionWhere(
            [](int x, int y) { return (x - 4.5) * (x - 4.5) / 9.0 + (y - 20.5) * (y - 20.5) / 16.0 < 1; }),
    };
    for (int round = 0; round < 40; ++round) {
        // Rows whose ends wander a little, with gaps.
        Region::Builder builder;
        int left = coord(rng) / 2, right = left + coord(rng) / 2 + 1;
        for (int y = 0; y < kSize; ++y) {
            left = std::clamp(left + step(rng), 0, kSize - 1);
            right = std::clamp(right + step(rng), left + 1, kSize);
            std::vector<SInt32> xs{left, right};
            if (!gap(rng)) {
                builder.AddRow(y, xs);
            }
        }
        shapes.push_back(builder.Finish());
        shapes.push_back(RandomRegion(rng)); // several intervals on a row
    }
    return shapes;
}

// Whether the pixel at (x, y) and its dh neighbours on its row and dv neighbours in its column are
// all inside the shape.
bool KeptByPen(const Region& shape, SInt32 dh, SInt32 dv, int x, int y) {
    for (int k = -dh; k <= dh; ++k) {
        if (!shape.Contains(Point{y, x + k})) {
            return false;
        }
    }
    for (int k = -dv; k <= dv; ++k) {
        if (!shape.Contains(Point{y + k, x})) {
            return false;
        }
    }
    return true;
}

} // namespace

// What a dh x dv pen leaves inside a shape: the pixels whose dh neighbours on their row and dv
// neighbours in their column are all inside. Shapes with one interval on every row (ovals,
// rectangles, parts with gaps between them) and shapes with several on a row are worked out in
// different ways; both must leave exactly these pixels, in the one representation.
TEST(Region, ErodedKeepsThePixelsWhoseNeighboursWithinThePenAreInside) {
    const std::vector<Region> shapes = PenShapes();
    for (size_t s = 0; s < shapes.size(); ++s) {
        const Region& shape = shapes[s];
        for (const SInt32 dh : {0, 1, 2, 3}) {
            for (const SInt32 dv : {0, 1, 2, 3, 4, 6, 9, 30}) {
                const Region expected =
                    RegionWhere([&](int x, int y) { return KeptByPen(shape, dh, dv, x, y); });
                const Region eroded = shape.Eroded(dh, dv);
                ASSERT_TRUE(eroded == expected) << "shape " << s << " pen " << dh << " x " << dv;
                ASSERT_EQ(eroded.Bounds(), expected.Bounds())
                    << "shape " << s << " pen " << dh << " x " << dv;
            }
        }
    }
}

// A frame drawn inside a shape with a dh x dv pen is the shape's pixels that erosion takes away,
// cut to what is seen. It is worked out row by row for shapes with one interval on every row, so
// every way the limit can cut a frame is here: through the sides, the top and bottom rows, the
// pen's reach, a single row or column, and nothing at all.
TEST(Region, ARimIsWhatErosionTakesAwayWithinTheLimit) {
    const std::vector<Region> shapes = PenShapes();
    const std::vector<Rect> limits = {
        {-5, -5, kSize + 5, kSize + 5}, // all of it
        {0, 0, kSize, kSize},           // the test square
        {4, 3, 18, 20},                 // the middle: the frame's sides and top and bottom cut off
        {3, 0, 4, kSize},               // one row
        {0, 5, kSize, 6},               // one column
        {0, 0, 10, 7},                  // a corner
        {9, 12, kSize + 3, kSize + 3},  // the other corner and beyond
        {1, -4, 2, 40},                 // one row, wider than everything
        {6, 6, 6, 9},                   // nothing
        {40, 40, 50, 50},               // beyond everything
    };
    for (size_t s = 0; s < shapes.size(); ++s) {
        const Region& shape = shapes[s];
        for (const SInt32 dh : {0, 1, 2, 3}) {
            for (const SInt32 dv : {0, 1, 2, 3, 5, 30}) {
                for (const Rect& limit : limits) {
                    const Region expected = RegionWhere([&](int x, int y) {
                        return shape.Contains(Point{y, x}) && !KeptByPen(shape, dh, dv, x, y) &&
                               PtInRect(Point{y, x}, limit);
                    });
                    const Region rim = shape.Rim(dh, dv, limit);
                    ASSERT_TRUE(rim == expected)
                        << "shape " << s << " pen " << dh << " x " << dv << " limit " << limit.top << ","
                        << limit.left << "," << limit.bottom << "," << limit.right;
                    ASSERT_EQ(rim.Bounds(), expected.Bounds())
                        << "shape " << s << " pen " << dh << " x " << dv;
                }
            }
        }
    }
}
