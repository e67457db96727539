#include "Geometry.h"

#include <gtest/gtest.h>

TEST(Geometry, PointInRectIncludesTopLeftExcludesBottomRight) {
    const Rect r = MakeRect(10, 20, 30, 40); // left, top, right, bottom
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
    UnionRect(Rect{}, MakeRect(1, 2, 3, 4), out);
    EXPECT_EQ(out, MakeRect(1, 2, 3, 4));
    UnionRect(MakeRect(0, 0, 1, 1), MakeRect(5, -5, 6, 6), out);
    EXPECT_EQ(out, MakeRect(0, -5, 6, 6));
}

TEST(Geometry, CoordinatesBeyondSixteenBits) {
    Rect r = MakeRect(0, 40000, 100, 90000);
    OffsetRect(r, 0, 50000);
    EXPECT_TRUE(PtInRect(Point{139999, 50}, r));
    EXPECT_EQ(r.Height(), 50000);
}

TEST(MacTypes, FourCharCodes) {
    EXPECT_EQ(FourCC("TEXT"), 0x54455854u);
    EXPECT_EQ(FourCCToString(FourCC("PNGf")), "PNGf");
}

TEST(MacTypes, Str255CutsAt255Bytes) {
    const Str255 s(std::string(300, 'x'));
    EXPECT_EQ(s.Length(), 255);
    EXPECT_EQ(s.View(), std::string(255, 'x'));
}
