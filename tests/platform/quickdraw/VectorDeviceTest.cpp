// The vector device draws the same shapes as the raster device, as painter paths.

#include "ImagePort.h"
#include "QDHost.h"
#include "Scene.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace {

// What draw draws through the vector device at scale 1 onto a white image.
template <class Draw> QImage VectorPicture(int width, int height, Draw draw) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    auto port = NewPainterPort(painter, Rect{0, 0, height, width});
    GrafPtr saved = GetPort();
    SetPort(port.get());
    draw();
    SetPort(saved);
    return image;
}

QImage VectorScene(int width, int height) {
    return VectorPicture(width, height, [width] { DrawScene(width); });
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

// A frame drawn right after another is drawn as it is alone, whatever the two have in common
// (the dashes of a dashed arc share their oval and pen; the next shape may differ in any one).
TEST(VectorDevice, AFrameAfterAnotherIsTheFrameAlone) {
    struct Frame {
        char kind; // 'a' arc, 'o' oval, 'r' rounded rectangle
        Rect r;
        SInt32 penWidth, penHeight, ovalOrStart, cornerOrAngle;
    };
    auto draw = [](const Frame& f) {
        PenSize(f.penWidth, f.penHeight);
        if (f.kind == 'a') {
            FrameArc(&f.r, f.ovalOrStart, f.cornerOrAngle);
        } else if (f.kind == 'o') {
            FrameOval(&f.r);
        } else {
            FrameRoundRect(&f.r, f.ovalOrStart, f.cornerOrAngle);
        }
    };
    // The frames drawn one after the other, the port erased between them: the last one shows.
    auto picture = [&draw](std::initializer_list<Frame> frames) {
        return VectorPicture(80, 80, [&] {
            for (const Frame& f : frames) {
                const Rect all{0, 0, 80, 80};
                EraseRect(&all);
                draw(f);
            }
        });
    };
    const Frame first{'a', Rect{10, 10, 70, 60}, 4, 3, 0, 40};
    const Frame seconds[] = {
        {'a', Rect{10, 10, 70, 60}, 4, 3, 60, 40}, // the next dash
        {'a', Rect{10, 10, 70, 60}, 2, 3, 60, 40}, // a thinner pen
        {'a', Rect{10, 10, 70, 60}, 4, 1, 60, 40}, // a flatter pen
        {'a', Rect{12, 10, 70, 60}, 4, 3, 60, 40}, // a shorter oval
        {'a', Rect{10, 10, 70, 66}, 4, 3, 60, 40}, // a wider one
        {'a', Rect{14, 16, 74, 72}, 4, 3, 60, 40}, // the same oval moved
        {'o', Rect{10, 10, 70, 60}, 4, 3, 0, 0},   // the whole oval
        {'r', Rect{10, 10, 70, 60}, 4, 3, 20, 16}, // a rounded rectangle in the same place
        {'r', Rect{10, 10, 70, 60}, 4, 3, 30, 16}, // then wider corners
        {'r', Rect{10, 10, 70, 60}, 4, 3, 30, 24}, // and taller ones
    };
    const Frame* before = &first;
    for (const Frame& second : seconds) {
        SCOPED_TRACE(&second - seconds);
        const QImage alone = picture({second});
        EXPECT_EQ(picture({*before, second}), alone);
        EXPECT_GT(ImagePort::CountNonWhiteOf(alone), 30);
        EXPECT_NE(picture({*before}), alone);
        before = &second;
    }
}

} // namespace
