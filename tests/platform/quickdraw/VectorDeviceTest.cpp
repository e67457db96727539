// The vector device draws the same shapes as the raster device, as painter paths.

#include "ImagePort.h"
#include "QDHost.h"
#include "Scene.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace {

// The scene drawn through the vector device at scale 1 onto a white image.
QImage VectorScene(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    auto port = NewPainterPort(painter, Rect{0, 0, height, width});
    GrafPtr saved = GetPort();
    SetPort(port.get());
    DrawScene(width);
    SetPort(saved);
    return image;
}

TEST(VectorDevice, CoversTheSamePixelsAsTheRasterDevice) {
    ImagePort raster(120, 90);
    DrawScene(120);
    const QImage vector = VectorScene(120, 90);
    // Paths and spans may differ by a pixel along curved and slanted edges, nowhere else.
    int differing = 0, inked = 0;
    for (int y = 0; y < 90; ++y) {
        for (int x = 0; x < 120; ++x) {
            const bool a = raster.At(x, y) != 0xFFFFFF, b = (vector.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
            differing += a != b;
            inked += a;
        }
    }
    EXPECT_GT(inked, 2000);
    EXPECT_LT(differing, inked / 20);
    // Straight edges are exact: the frame of the outer rectangle.
    for (int x = 10; x < 110; ++x) {
        EXPECT_EQ(vector.pixel(x, 10) & 0xFFFFFF, 0u) << x;
        EXPECT_EQ(vector.pixel(x, 9) & 0xFFFFFF, 0xFFFFFFu) << x;
    }
}

TEST(VectorDevice, OriginAndClipApply) {
    QImage image(40, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        auto port = NewPainterPort(painter, Rect{0, 0, 40, 40});
        GrafPtr saved = GetPort();
        SetPort(port.get());
        SetOrigin(100, 100);
        ClipRect(Rect{100, 100, 120, 140});
        Rect r{90, 90, 150, 150};
        PaintRect(&r);
        SetPort(saved);
    }
    EXPECT_EQ(image.pixel(0, 19) & 0xFFFFFF, 0u);
    EXPECT_EQ(image.pixel(0, 20) & 0xFFFFFF, 0xFFFFFFu);
}

} // namespace
