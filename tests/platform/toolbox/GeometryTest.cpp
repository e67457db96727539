/*
 * Checks the rectangle arithmetic and two small toolbox types against worked values. Points are
 * written vertical first and horizontal second, while MakeRect takes left, top, right, bottom, so
 * the tables have to be read with that swap in mind. Most rectangle functions here write into an
 * out parameter, and the intersection also reports whether anything is common. The last tests
 * cover four-character codes and the length limit of Str255.
 */
#include "Geometry.h"

#include <gtest/gtest.h>

TEST(Geometry, PointInRectIncludesTopLeftExcludesBottomRight) {
    const Rect r = MakeRect(10, 20, 30, 40); // left, top, right, bottom
    // Each edge is tried on both sides: v 39 is the last row inside and v 40 the bottom itself,
    // which is already outside.
    struct Case {
        Point p;
        bool inside;
    } cases[] = {
        {{20, 10}, true},  {{39, 29}, true}, {{40, 10}, false}, {{20, 30}, false},
        {{19, 10}, false}, {{20, 9}, false}, {{25, 15}, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PtInRect(c.p, r), c.inside) << "v " << c.p.v << " h " << c.p.h;
    }
}

TEST(Geometry, SectAndUnion) {
    Rect out;
    EXPECT_TRUE(SectRect(MakeRect(0, 0, 10, 10), MakeRect(5, 5, 20, 20), out));
    EXPECT_EQ(out, MakeRect(5, 5, 10, 10));
    EXPECT_FALSE(SectRect(MakeRect(0, 0, 10, 10), MakeRect(10, 0, 20, 10), out));
    EXPECT_TRUE(EmptyRect(out));
    // The zero rectangle adds nothing to a union; counted as a point at the origin it would give
    // 0, 0, 3, 4.
    UnionRect(Rect{}, MakeRect(1, 2, 3, 4), out);
    EXPECT_EQ(out, MakeRect(1, 2, 3, 4));
    UnionRect(MakeRect(0, 0, 1, 1), MakeRect(5, -5, 6, 6), out);
    EXPECT_EQ(out, MakeRect(0, -5, 6, 6));
}

// What the drawing asks of every shape and line first: the common part of two rectangles (none: the
// zero rectangle, also when the result is written over one of them) and the box of two corners.
TEST(Geometry, IntersectionsAndCornerBoxes) {
    const struct {
        Rect a, b, common;
        bool meet;
    } sects[] = {
        {MakeRect(0, 0, 10, 10), MakeRect(5, 5, 20, 20), MakeRect(5, 5, 10, 10), true},
        {MakeRect(-7, 3, 2, 90000), MakeRect(-9, 5, 1, 6), MakeRect(-7, 5, 1, 6), true},
        {MakeRect(0, 0, 10, 10), MakeRect(0, 0, 10, 10), MakeRect(0, 0, 10, 10), true},
        {MakeRect(0, 0, 10, 10), MakeRect(9, 9, 11, 11), MakeRect(9, 9, 10, 10), true},
        {MakeRect(0, 0, 10, 10), MakeRect(10, 0, 20, 10), Rect{}, false}, // edges meet
        {MakeRect(0, 0, 10, 10), MakeRect(0, 10, 10, 20), Rect{}, false},
        {MakeRect(0, 0, 10, 10), MakeRect(3, 3, 3, 8), Rect{}, false}, // an empty one inside
        {MakeRect(5, 5, 1, 1), MakeRect(0, 0, 10, 10), Rect{}, false}, // upside down
    };
    for (const auto& c : sects) {
        // Starts with values no case expects, so a result left unwritten when nothing meets shows
        // up.
        Rect out{1, 2, 3, 4};
        EXPECT_EQ(SectRect(c.a, c.b, out), c.meet) << c.a.left << "," << c.a.top;
        EXPECT_EQ(out, c.common) << c.a.left << "," << c.a.top;
        // The result may be the same object as either input, so both positions are tried.
        Rect over = c.a;
        EXPECT_EQ(SectRect(over, c.b, over), c.meet);
        EXPECT_EQ(over, c.common);
        over = c.b;
        EXPECT_EQ(SectRect(c.a, over, over), c.meet);
        EXPECT_EQ(over, c.common);
    }
    const struct {
        Point a, b;
        Rect box;
    } corners[] = {
        {{1, 2}, {5, 9}, MakeRect(2, 1, 9, 5)},
        {{5, 9}, {1, 2}, MakeRect(2, 1, 9, 5)},
        {{-3, 8}, {4, -6}, MakeRect(-6, -3, 8, 4)},
        {{7, 7}, {7, 7}, MakeRect(7, 7, 7, 7)},
    };
    for (const auto& c : corners) {
        Rect out;
        Pt2Rect(c.a, c.b, out);
        EXPECT_EQ(out, c.box) << c.a.h << "," << c.a.v;
    }
}

TEST(Geometry, CoordinatesBeyondSixteenBits) {
    Rect r = MakeRect(0, 40000, 100, 90000);
    // Top and bottom become 90000 and 140000, so v 139999 is the last row inside.
    OffsetRect(r, 0, 50000);
    EXPECT_TRUE(PtInRect(Point{139999, 50}, r));
    EXPECT_EQ(r.Height(), 50000);
}

TEST(MacTypes, FourCharCodes) {
    // The first character lands in the highest byte: 'T' is 0x54, 'E' 0x45, 'X' 0x58.
    EXPECT_EQ(FourCC("TEXT"), 0x54455854u);
    EXPECT_EQ(FourCCToString(FourCC("PNGf")), "PNGf");
}

TEST(MacTypes, Str255CutsAt255Bytes) {
    const Str255 s(std::string(300, 'x'));
    EXPECT_EQ(s.Length(), 255);
    EXPECT_EQ(s.View(), std::string(255, 'x'));
}
