#include "ScoreGeometry.h"

#include <gtest/gtest.h>

TEST(ScoreGeometry, StaffWidthAndCentre) {
    struct Case {
        SInt32 interior, left, right, sq;
        float mag;
        SInt32 width, centre;
    };
    const Case cases[] = {
        {5, 0, 0, 7, 1.0f, 34, 13},    // 7 x 5 - 1; 7 x 2 - 1
        {5, 9, 9, 7, 1.0f, 159, 75},   // 7 x 23 - 2; 7 x 11 - 2
        {5, 9, 9, 14, 2.0f, 320, 150}, // at x2 the left-column correction is 4
        {4, 0, 3, 7, 1.0f, 48, 13},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StaffWidth(c.interior, c.left, c.right, c.sq), c.width) << c.interior << "/" << c.left;
        EXPECT_EQ(StaffCenter(c.interior, c.left, c.sq, c.mag), c.centre) << c.interior << "/" << c.left;
    }
}

TEST(ScoreGeometry, MeasureHeightAndBaseline) {
    struct Case {
        SMeasureShape m;
        SInt32 sq;
        float mag;
        SInt32 height, baselineAt100;
    };
    const Case cases[] = {
        // The upbeat's 10.5 pixels truncate to 10: 10 + 56 + 1 = 67; 100 - 10.5 -> 89, then - 1.
        {{4, 2, 1.5f, false, NoBarline, FirstMeasureSingleLine}, 7, 1.0f, 67, 88},
        {{4, 2, 0.0f, false, SingleBarline, NoBarline}, 7, 1.0f, 56, 100},
        // Starting position: one beat plus 2; a double opening line adds 3 pixels, 3 x mag up.
        {{3, 2, 0.0f, true, NoBarline, FirstMeasureDoubleLine}, 7, 1.0f, 16 + 42 + 3, 100 - 16 - 3},
        // The closing double line adds 2 pixels; bar-line pixels do not scale with mag.
        {{2, 1, 0.0f, false, LastMeasureDoubleLine, FirstMeasureSingleLine}, 14, 2.0f, 28 + 2 + 1, 98},
        {{0, 2, 0.0f, false, NoBarline, NoBarline}, 7, 1.0f, 0, 100},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MeasureHeight(c.m, c.sq), c.height) << c.m.beats << " beats";
        EXPECT_EQ(MeasureBaseline(c.m, 100, c.sq, c.mag), c.baselineAt100) << c.m.beats << " beats";
    }
}

TEST(ScoreGeometry, MeasureCentreUsesMagnificationWithoutLeftColumns) {
    EXPECT_EQ(MeasureCenter(10, 5, 0, 7, 1.0f), 10 + 14 - 1);
    EXPECT_EQ(MeasureCenter(10, 5, 9, 7, 1.0f), 10 + 77 - 2);
    EXPECT_EQ(MeasureCenter(0, 5, 0, 28, 4.0f), 56 - 4);
    EXPECT_EQ(MeasureCenter(0, 5, 9, 28, 4.0f), 308 - 8);
}

TEST(ScoreGeometry, NewStaffHeightAndPreStaffSize) {
    SStaffData d;
    d.measureCount = 3;
    SMeasureInfo m;
    m.beats = 4;
    m.squaresPerBeat = 2;
    // Pads 4 and 4 at sq 7: 56; 3 measures of 8 squares: 168; the opening line: 1.
    EXPECT_EQ(NewStaffHeight(d, m, 7, 4, 4), 56 + 168 + 1);
    d.lineFlags = kDoubleBottomLine | kDoubleTopLine;
    m.upbeat = 1.5f;
    m.startingPosition = 1;
    EXPECT_EQ(NewStaffHeight(d, m, 7, 4, 4), 56 + 10 + (14 + 2) + 168 + 1 + 4);

    SMeasureInfo b;
    b.squaresPerBeat = 2;
    EXPECT_EQ(PreStaffSize(b, 0, 7), 14);
    b.startingPosition = 1;
    b.upbeat = 1.5f;
    EXPECT_EQ(PreStaffSize(b, kDoubleBottomLine, 7), static_cast<SInt32>(1.5 + 7 * 4 + 2));
}
