#include "PlacementCursor.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Drawing {
    explicit Drawing(SInt32 height) : pixels(16 * height, 0xFFFFFFFFu), height(height) {}
    void Black(SInt32 x, SInt32 y) { pixels[y * 16 + x] = 0xFF000000u; }
    QDPixels View() const { return QDPixels{pixels.data(), 16, height, 16}; }
    std::vector<UInt32> pixels;
    SInt32 height;
};

} // namespace

TEST(PlacementCursor, TallSignShowsItsBottomSixteenRows) {
    Drawing d(30);
    d.Black(0, 29);  // bottom-left: the hot spot
    d.Black(15, 14); // top row of the bottom sixteen
    d.Black(3, 13);  // above them: cut off
    Cursor base;
    base.mask[0] = 0x1234;
    const Cursor c = MakePlacementCursor(base, d.View(), 30);
    EXPECT_EQ(c.data[15], 0x8000);
    EXPECT_EQ(c.data[0], 0x0001);
    for (int row = 1; row < 15; ++row) {
        EXPECT_EQ(c.data[row], 0) << row;
    }
    EXPECT_EQ(c.hotSpot, (Point{15, 0}));
    EXPECT_EQ(c.mask[0], 0x1234); // the resource's mask stays
}

TEST(PlacementCursor, ShortSignKeepsItsPlaceAtTheTop) {
    Drawing d(16);
    d.Black(2, 9);
    d.pixels[0] = 0xFF808080u; // mid grey: nearer white
    d.pixels[1] = 0xFF606060u; // dark grey: nearer black
    const Cursor c = MakePlacementCursor(Cursor{}, d.View(), 10);
    EXPECT_EQ(c.data[9], 0x2000);
    EXPECT_EQ(c.data[0], 0x4000);
    EXPECT_EQ(c.hotSpot, (Point{9, 0}));
}
