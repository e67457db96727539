// A cursor's picture as Wayland takes it, from the data and mask the program gives.

#include "QtCursors.h"

#include <gtest/gtest.h>

namespace {

TEST(CursorImage, DataAndMaskGiveBlackWhiteClearAndBlackForInvert) {
    UInt16 data[16] = {};
    UInt16 mask[16] = {};
    // Row 3: columns 0..3 as data/mask 1/1, 0/1, 0/0, 1/0; row 15's last column black.
    data[3] = 0b1001'0000'0000'0000;
    mask[3] = 0b1100'0000'0000'0000;
    data[15] = 1;
    mask[15] = 1;
    const QImage image = QtCursorImage(data, mask);
    ASSERT_EQ(image.size(), QSize(16, 16));
    EXPECT_TRUE(image.hasAlphaChannel());
    EXPECT_EQ(image.pixel(0, 3), qRgba(0, 0, 0, 255)) << "1/1 black";
    EXPECT_EQ(image.pixel(1, 3), qRgba(255, 255, 255, 255)) << "0/1 white";
    EXPECT_EQ(qAlpha(image.pixel(2, 3)), 0) << "0/0 clear";
    EXPECT_EQ(image.pixel(3, 3), qRgba(0, 0, 0, 255)) << "1/0 black";
    EXPECT_EQ(image.pixel(15, 15), qRgba(0, 0, 0, 255)) << "the last bit is the rightmost column";
    EXPECT_EQ(qAlpha(image.pixel(14, 15)), 0);
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
}

} // namespace
