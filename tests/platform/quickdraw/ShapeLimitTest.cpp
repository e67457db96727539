// Shapes and text that reach far past the port paint only inside it, at the cost of what is visible
// (found by fuzzing the PICT reader: writes outside the image, a gigabyte mask for large text).

#include "FontRegistry.h"
#include "ImagePort.h"
#include "QDText.h"
#include "QDTextFont.h"

#include <QPainterPath>

#include <string>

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

TEST(ShapeLimit, HugeTextCostsOnlyTheVisiblePart) {
    // Forty "I"s 30000 pixels tall (a mask of gigabytes), the first one's stem on the port: only
    // the port is rasterised, and it is covered.
    QDTextRun run;
    run.bytes = "I";
    run.size = 30000;
    run.fontName = FontRegistry::Shared().DrawingFamily(0);
    QPainterPath path;
    QDTextFont(run).Outline(run, path);
    const QRectF box = path.boundingRect();
    ASSERT_GT(box.width(), 1000);
    ImagePort port(64, 48);
    TextFont(0);
    TextSize(30000);
    MoveTo(SInt32(32 - box.center().x()), SInt32(24 - box.center().y()));
    const std::string forty = '\x28' + std::string(40, 'I');
    DrawString(reinterpret_cast<const unsigned char*>(forty.c_str()));
    TextSize(0);
    EXPECT_EQ(port.CountNonWhite(), 64 * 48);
    // The glyph pixels are computed within the limit only.
    run.bytes = std::string(40, 'I');
    const Rect limit{0, 0, 48, 64};
    run.pen = Point{SInt32(24 - box.center().y()), SInt32(32 - box.center().x())};
    const Region pixels = QDTextFont(run).Pixels(run, &limit);
    EXPECT_EQ(pixels.Bounds(), limit);
}
