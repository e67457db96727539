// The vector device draws the same shapes as the raster device, as painter paths.

#include "Geometry.h"
#include "ImagePort.h"
#include "QDHost.h"
#include "Scene.h"

#include <QPainter>

#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

namespace {

// What draw draws through the vector device at scale 1 onto a white image; frames, when given, are
// those of the job the image is a sheet of.
template <class Draw>
QImage VectorPicture(int width, int height, Draw draw, std::shared_ptr<VectorFrames> frames = nullptr) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    auto port = NewPainterPort(painter, Rect{0, 0, height, width}, std::move(frames));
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

// A new clip replaces the last one within the painter's own clip, whether the port moves its
// clip to a larger, a smaller or a disjoint rectangle, or to a region, and whether the painter
// clipped anything before the device began; the painter clips as before once the port is gone.
TEST(VectorDevice, ANewClipReplacesTheLastWithinThePaintersOwn) {
    struct Case {
        Rect second; // the port's clip for the second shape, its first is {10, 10, 30, 30}
        bool region; // the second clip is that rectangle less a 4 x 4 hole at its top-left
        bool moved;  // the port's origin moves too, as each measure's signs have theirs
    };
    const Case cases[] = {
        {Rect{5, 5, 35, 35}, false, true},   // larger
        {Rect{15, 15, 25, 25}, false, true}, // smaller
        {Rect{40, 40, 55, 60}, false, true}, // elsewhere
        {Rect{5, 5, 35, 35}, true, true},     {Rect{40, 40, 55, 60}, true, true},
        {Rect{10, 10, 30, 50}, false, false}, // wider only, in the same place
        {Rect{10, 10, 44, 30}, false, false}, // taller only
        {Rect{10, 10, 30, 30}, true, false},  // the same less a hole
    };
    const std::optional<QRect> painterClips[] = {std::nullopt, QRect(0, 0, 50, 64)};
    for (const auto& painterClip : painterClips) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message()
                         << c.second.left << "," << c.second.top << " region " << c.region << " moved "
                         << c.moved << " painter clipped " << painterClip.has_value());
            QImage image(64, 64, QImage::Format_RGB32);
            image.fill(Qt::white);
            QPainter painter(&image);
            if (painterClip) {
                painter.setClipRect(*painterClip);
            }
            Region second(c.second);
            if (c.region) {
                second = Region::Difference(
                    second, Region(Rect{c.second.top, c.second.left, c.second.top + 4, c.second.left + 4}));
            }
            {
                auto port = NewPainterPort(painter, Rect{0, 0, 64, 64});
                GrafPtr saved = GetPort();
                SetPort(port.get());
                const Rect all{0, 0, 64, 64};
                ClipRect(Rect{10, 10, 30, 30});
                PaintRect(&all);
                SetClip(&second);
                // The clip stays where it fell when the origin moves.
                const Point shift = c.moved ? Point{-3, -2} : Point{0, 0};
                SetOrigin(shift.h, shift.v);
                Rect moved = all;
                OffsetRect(moved, shift.h, shift.v);
                PaintRect(&moved);
                SetPort(saved);
            }
            EXPECT_EQ(painter.hasClipping(), painterClip.has_value());
            const QRect after(60, 60, 4, 4); // outside every clip the port set
            painter.fillRect(after, Qt::black);
            painter.end();
            for (int y = 0; y < 64; ++y) {
                for (int x = 0; x < 64; ++x) {
                    const bool inPainters = !painterClip || painterClip->contains(x, y);
                    const Point local =
                        c.moved ? Point{SInt32(y - 3), SInt32(x - 2)} : Point{SInt32(y), SInt32(x)};
                    const bool first = x >= 10 && x < 30 && y >= 10 && y < 30;
                    const bool inked =
                        (after.contains(x, y) || first || second.Contains(local)) && inPainters;
                    ASSERT_EQ((image.pixel(x, y) & 0xFFFFFF) == 0, inked) << x << "," << y;
                }
            }
        }
    }
}

// A line covers what its pen covers moving from one end to the other: the pen's rectangle and,
// for a slanted line, the band between the pen's positions, whichever way the line runs. On
// straight edges the painter inks the pixels inside exactly; a slanted edge gains or loses a
// pixel here and there, far fewer than a corner of the band left out would lose.
TEST(VectorDevice, ALineCoversThePensSweep) {
    struct Case {
        Point from, to; // local, v before h
        SInt32 penWidth, penHeight;
    };
    const Case cases[] = {
        {{10, 10}, {40, 50}, 12, 10}, {{40, 50}, {10, 10}, 12, 10}, {{10, 50}, {40, 10}, 12, 10},
        {{40, 10}, {10, 50}, 12, 10}, {{10, 10}, {60, 20}, 6, 14},  {{20, 10}, {20, 60}, 9, 5},
        {{10, 30}, {10, 30}, 7, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from.h << "," << c.from.v << " to " << c.to.h << "," << c.to.v);
        const QImage image = VectorPicture(80, 80, [&] {
            PenSize(c.penWidth, c.penHeight);
            MoveTo(c.from.h, c.from.v);
            LineTo(c.to.h, c.to.v);
        });
        const int dh = std::abs(c.to.h - c.from.h), dv = std::abs(c.to.v - c.from.v);
        const int area = c.penWidth * c.penHeight + dh * c.penHeight + dv * c.penWidth;
        const int slantedEdges = dh && dv ? 2 * int(std::hypot(dh, dv)) : 0;
        EXPECT_NEAR(ImagePort::CountNonWhiteOf(image), area, slantedEdges / 8);
    }
}

// Hairlines (a pen thinned to half of itself, as printing draws them) drawn eight times enlarged:
// a line is thinner across its run, in the middle of where the whole pen would be, and reaches
// as far along it as the whole pen does, so that lines meeting on the screen (end to end, or at
// a corner) meet on paper.
TEST(VectorDevice, AThinPenThinsALineAcrossItsRunNotAlongIt) {
    struct SLine {
        Point from, to; // local, v before h
    };
    struct SCase {
        const char* name;
        std::vector<SLine> lines;
        SInt32 pen;
        QRect ink; // in pixels, eight to a point
    };
    const SCase cases[] = {
        {"down", {{{10, 10}, {20, 10}}}, 1, QRect(QPoint(82, 80), QPoint(85, 167))},
        {"up", {{{20, 10}, {10, 10}}}, 1, QRect(QPoint(82, 80), QPoint(85, 167))},
        {"across", {{{10, 10}, {10, 30}}}, 1, QRect(QPoint(80, 82), QPoint(247, 85))},
        {"pen of two", {{{10, 10}, {20, 10}}}, 2, QRect(QPoint(84, 80), QPoint(91, 175))},
        {"a point", {{{10, 10}, {10, 10}}}, 1, QRect(QPoint(82, 82), QPoint(85, 85))},
        {"slanted, steep", {{{10, 10}, {30, 15}}}, 1, QRect(QPoint(82, 80), QPoint(125, 247))},
        // Two measures' side lines, one ending a point above where the next begins.
        {"end to end",
         {{{10, 10}, {19, 10}}, {{20, 10}, {29, 10}}},
         1,
         QRect(QPoint(82, 80), QPoint(85, 239))},
        // A bar line and the side lines it closes.
        {"a corner",
         {{{10, 10}, {10, 20}}, {{10, 10}, {19, 10}}, {{10, 20}, {19, 20}}},
         1,
         QRect(QPoint(80, 80), QPoint(167, 159))},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        QImage image(320, 320, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            painter.scale(8, 8);
            auto port = NewPainterPort(painter, Rect{0, 0, 40, 40}, nullptr);
            GrafPtr saved = GetPort();
            SetPort(port.get());
            port->penFractionNum = 1;
            port->penFractionDen = 2;
            PenSize(c.pen, c.pen);
            for (const SLine& line : c.lines) {
                MoveTo(line.from.h, line.from.v);
                LineTo(line.to.h, line.to.v);
            }
            SetPort(saved);
        }
        QRect inked;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if ((image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) {
                    inked |= QRect(x, y, 1, 1);
                }
            }
        }
        EXPECT_EQ(inked, c.ink);
        // No gap anywhere along a side line: its middle column is inked from end to end.
        if (c.lines.front().from.h == c.lines.front().to.h) {
            const int x = c.ink.left() + 1;
            for (int y = c.ink.top(); y <= c.ink.bottom(); ++y) {
                ASSERT_NE(image.pixel(x, y) & 0xFFFFFF, 0xFFFFFFu) << "row " << y;
            }
        }
    }
}

struct Frame {
    char kind; // 'a' arc, 'o' oval, 'r' rounded rectangle, 'R' rectangle
    Rect r;
    SInt32 penWidth, penHeight, ovalOrStart, cornerOrAngle;
};

void DrawFrame(const Frame& f) {
    PenSize(f.penWidth, f.penHeight);
    if (f.kind == 'a') {
        FrameArc(&f.r, f.ovalOrStart, f.cornerOrAngle);
    } else if (f.kind == 'o') {
        FrameOval(&f.r);
    } else if (f.kind == 'R') {
        FrameRect(&f.r);
    } else {
        FrameRoundRect(&f.r, f.ovalOrStart, f.cornerOrAngle);
    }
}

// The frames drawn one after the other, the port erased between them: the last one shows.
QImage FramesPicture(const std::vector<Frame>& frames, std::shared_ptr<VectorFrames> kept = nullptr) {
    return VectorPicture(
        80, 80,
        [&] {
            for (const Frame& f : frames) {
                const Rect all{0, 0, 80, 80};
                EraseRect(&all);
                DrawFrame(f);
            }
        },
        std::move(kept));
}

// A frame is drawn as it is alone whatever was framed before it, right before or long before, on
// its sheet or on an earlier sheet of the job: the areas worked out for frames are kept for the
// job. Each frame differs from the one before in one thing (the dashes of a dashed arc share
// their oval and pen; the next shape may differ in any one).
TEST(VectorDevice, AFrameIsTheFrameAloneWhateverWasFramedBefore) {
    const std::vector<Frame> frames = {
        {'a', Rect{10, 10, 70, 60}, 4, 3, 0, 40},  {'a', Rect{10, 10, 70, 60}, 4, 3, 60, 40}, // the next dash
        {'a', Rect{10, 10, 70, 60}, 4, 3, 60, 30}, // a shorter one from the same start
        {'a', Rect{10, 10, 70, 60}, 2, 3, 60, 30}, // a thinner pen
        {'a', Rect{10, 10, 70, 60}, 4, 1, 60, 30}, // a flatter pen
        {'a', Rect{12, 10, 70, 60}, 4, 3, 60, 30}, // a shorter oval
        {'a', Rect{10, 10, 70, 66}, 4, 3, 60, 30}, // a wider one
        {'a', Rect{14, 16, 74, 72}, 4, 3, 60, 30}, // the same oval moved
        {'o', Rect{14, 16, 74, 72}, 4, 3, 0, 0},   // the whole oval
        {'R', Rect{14, 16, 74, 72}, 4, 3, 0, 0},   // a rectangle in the same place
        {'r', Rect{14, 16, 74, 72}, 4, 3, 20, 16}, // a rounded rectangle there
        {'r', Rect{14, 16, 74, 72}, 4, 3, 30, 16}, // then wider corners
        {'r', Rect{14, 16, 74, 72}, 4, 3, 30, 24}, // and taller ones
        {'a', Rect{10, 10, 70, 60}, 4, 3, 0, 40},  // the first again
    };
    std::vector<QImage> alone;
    for (const Frame& f : frames) {
        alone.push_back(FramesPicture({f}));
        EXPECT_GT(ImagePort::CountNonWhiteOf(alone.back()), 20) << alone.size() - 1;
    }
    for (std::size_t i = 1; i < frames.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NE(alone[i - 1], alone[i]);
        EXPECT_EQ(FramesPicture({frames[i - 1], frames[i]}), alone[i]);
    }
    // All on one sheet, then each again on a sheet of its own, the last first.
    const std::shared_ptr<VectorFrames> job = NewVectorFrames();
    EXPECT_EQ(FramesPicture(frames, job), alone.back());
    for (std::size_t i = frames.size(); i-- > 0;) {
        EXPECT_EQ(FramesPicture({frames[i]}, job), alone[i]) << i;
    }
}

// A job that frames more shapes than are kept draws each of them as it is alone, the first ones
// again after the rest too.
TEST(VectorDevice, FramesPastThoseKeptAreDrawnAsAlone) {
    std::vector<Frame> dashes;
    for (SInt32 start = 0; start < 360; start += 4) {
        dashes.push_back(Frame{'a', Rect{10, 10, 70, 60}, 3, 3, start, 30});
    }
    const std::shared_ptr<VectorFrames> job = NewVectorFrames();
    for (int round = 0; round < 2; ++round) {
        for (std::size_t i = 0; i < dashes.size(); i += 7) {
            EXPECT_EQ(FramesPicture({dashes.begin(), dashes.begin() + long(i) + 1}, job),
                      FramesPicture({dashes[i]}))
                << round << " " << i;
        }
    }
}

} // namespace
