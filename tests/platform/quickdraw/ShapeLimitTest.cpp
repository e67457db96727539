// Filled shapes that reach far past the port paint only inside it (they used to write outside the
// image; found by fuzzing the PICT reader).

#include "ImagePort.h"

#include <gtest/gtest.h>

TEST(ShapeLimit, PaintPolyReachingLeftOfThePortStaysInside) {
    ImagePort port(64, 48);
    Polygon poly;
    poly.points = {Point{0, 0}, Point{24, 8}, Point{0, -207}};
    poly.polyBBox = Rect{0, -207, 24, 8};
    PaintPoly(&poly);
    // Row 12 runs from far left of the port to x = 4.17.
    EXPECT_EQ(port.At(0, 12), 0x000000u);
    EXPECT_EQ(port.At(3, 12), 0x000000u);
    EXPECT_EQ(port.At(4, 12), 0xFFFFFFu);
    EXPECT_EQ(port.At(0, 30), 0xFFFFFFu);
}

TEST(ShapeLimit, OvalsWiderThanThePortStayInside) {
    ImagePort port(64, 48);
    const Rect wide{10, -8000, 40, 8064}; // centred on the port, 250 times as wide
    PaintOval(&wide);
    FrameOval(&wide);
    const Rect left{40, -9000, 48, 5};
    PaintRoundRect(&left, 40, 4);
    EXPECT_EQ(port.At(0, 25), 0x000000u);
    EXPECT_EQ(port.At(63, 25), 0x000000u);
    EXPECT_EQ(port.At(0, 9), 0xFFFFFFu);
    EXPECT_EQ(port.At(0, 40), 0xFFFFFFu);
    EXPECT_EQ(port.At(2, 44), 0x000000u);
    EXPECT_EQ(port.At(5, 44), 0xFFFFFFu);
}
