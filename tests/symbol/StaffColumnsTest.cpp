#include "StaffColumns.h"

#include <gtest/gtest.h>

#include <algorithm>

// A staff of 2 + 4 + 2 columns of 7 pixels: left edge 14, centre 28, right edge 42.
TEST(StaffColumns, ColumnTestsAtTheirBoundaries) {
    const SStaffColumns staff{7, 56, 4, 2, 2};
    ASSERT_EQ(staff.Centre(), 28);
    struct Case {
        SInt32 d;
        bool leftOut, leftIn, leftBody, rightOut, rightIn, rightBody;
    };
    const Case cases[] = {
        {6, true, false, false, false, false, false},
        {7, true, false, true, false, false, false},
        {13, true, false, true, false, false, false},
        {14, false, true, false, false, false, false},
        {27, false, true, false, false, false, false},
        {28, false, false, false, false, true, false},
        {40, false, false, false, false, true, false},
        {41, false, false, false, false, true, true},
        // On the right edge itself the sign is neither inside nor outside.
        {42, false, false, false, false, false, true},
        {43, false, false, false, true, false, true},
        {49, false, false, false, true, false, true},
        {50, false, false, false, true, false, false},
        {-5, true, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.d);
        EXPECT_EQ(staff.IsOnLeftOutside(c.d), c.leftOut);
        EXPECT_EQ(staff.IsOnLeftInside(c.d), c.leftIn);
        EXPECT_EQ(staff.IsInLeftBodyColumn(c.d), c.leftBody);
        EXPECT_EQ(staff.IsOnRightOutside(c.d), c.rightOut);
        EXPECT_EQ(staff.IsOnRightInside(c.d), c.rightIn);
        EXPECT_EQ(staff.IsInRightBodyColumn(c.d), c.rightBody);
    }
}

TEST(StaffColumns, SnapInScoreGoesToTheGridLineAtOrBefore) {
    EXPECT_EQ(SnapInScore(23, 40, 10, 7), (SGridMove{-2, -1}));
    EXPECT_EQ(SnapInScore(21, 39, 10, 7), (SGridMove{0, 0}));
    EXPECT_EQ(SnapInScore(27, 35, 6, 7), (SGridMove{-6, -6}));
}

// Staff with 2 left exterior columns, its centre at 28 and 4 interior columns: the interior from
// 15 to 41 at magnification 1, and columns starting at 0, 7 | 15, 22 | 28, 35 | 41, 48.
TEST(StaffColumns, SnapInStaffGoesToTheNearestColumnEdge) {
    const SStaffSnap staff{7, 1, 28, 4, 56, false, false, 2};
    EXPECT_EQ(ColumnStarts(staff), (std::vector<SInt32>{0, 7, 15, 22, 28, 35, 41, 48}));
    struct Case {
        SInt32 x;
        SInt32 dh;
    };
    const Case cases[] = {
        {3, -3},  {4, 3},   {7, 0},   {11, -4}, {12, 3}, // left exterior, and on to the interior
        {17, -2}, {18, -3}, {19, 3},  {22, 0},           // left interior: the nearer edge
        {25, -3}, {26, 2},                               // either side of the centre line alike
        {31, -3}, {32, 3},  {38, -3}, {39, 2},  {40, 1}, // right interior
        {44, -3}, {45, 3},  {54, -6}, {56, -8},          // right exterior
    };
    for (const Case& c : cases) {
        SGridMove move;
        ASSERT_TRUE(SnapInStaff(staff, c.x, 10, 10, move)) << c.x;
        EXPECT_EQ(move.dh, c.dh) << c.x;
        EXPECT_EQ(move.dv, 1) << c.x; // bottom at 20: remainder 6 goes down to 21
    }
    SGridMove move{5, 5};
    EXPECT_FALSE(SnapInStaff(staff, 57, 10, 10, move)); // beyond the staff: no move at all
}

// The usual staff: 9 + 6 + 9 columns, its centre line at 82 and its interior lines at 62 and 102.
// A sign meant for a column beside a line lands in it the same way on either side of the centre
// line: the two columns beside it are mirror images of each other about the line, and so are the
// outer ones about the middle of the staff.
TEST(StaffColumns, ColumnsBesideTheCentreLineMirrorEachOther) {
    const SStaffSnap staff{7, 1, 82, 6, 166, false, false, 9};
    const auto landing = [&](SInt32 x) {
        SGridMove move;
        EXPECT_TRUE(SnapInStaff(staff, x, 0, 7, move)) << x;
        return x + move.dh;
    };
    // Up to two pixels beside a column's edge (the two columns beside the centre line start 6
    // pixels apart).
    for (SInt32 off = -2; off <= 2; ++off) {
        SCOPED_TRACE(off);
        // Beside the centre line: left of it the sign's right edge, 6 pixels right of its left
        // one, is on the line; right of it its left edge.
        EXPECT_EQ(landing(76 + off), 76);
        EXPECT_EQ(landing(82 + off), 82);
        EXPECT_EQ(landing(69 + off), 69);
        EXPECT_EQ(landing(89 + off), 89);
        EXPECT_EQ(82 - (landing(69 + off) + 6), landing(89 + off) - 82);
        EXPECT_EQ(landing(62 + off), 62);
        EXPECT_EQ(landing(96 + off), 96);
    }
    // Wherever it stands over the staff, a sign lands on a column's edge, never a pixel beside
    // one.
    const std::vector<SInt32> starts = ColumnStarts(staff);
    for (SInt32 x = 0; x <= 166; ++x) {
        const SInt32 at = landing(x);
        EXPECT_NE(std::find(starts.begin(), starts.end(), at), starts.end()) << x << " lands at " << at;
    }
}

TEST(StaffColumns, SnapInStaffVerticalCorrections) {
    struct Case {
        bool startingPosition, doubleTop;
        SInt32 y, height, dv;
    };
    const Case cases[] = {
        {false, false, 10, 10, 1}, // bottom 20: remainder 6 goes down to the next line
        {false, false, 9, 10, 2},  // remainder 5
        {false, false, 8, 10, 3},  // remainder 4 goes down
        {false, false, 7, 10, -3}, // remainder 3 goes up
        {false, false, 4, 10, 0},  // bottom on a grid line
        {true, false, 10, 10, 3},  // 6 - 2 = 4: down 3
        {false, true, 5, 10, 1},   // 1 - 2 = -1: down 1
        {true, true, 10, 10, -2},  // 6 - 4 = 2: up 2
    };
    for (const Case& c : cases) {
        SStaffSnap staff{7, 1, 28, 4, 56, c.startingPosition, c.doubleTop, 2};
        SGridMove move;
        ASSERT_TRUE(SnapInStaff(staff, 28, c.y, c.height, move));
        EXPECT_EQ(move.dv, c.dv) << c.y << " sp " << c.startingPosition << " dt " << c.doubleTop;
    }
}
