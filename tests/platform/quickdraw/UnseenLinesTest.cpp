// Lines that a raster port cannot show are passed over before they are drawn (a measure's grid
// ticks run along the whole staff). Passing over must change nothing: the same pixels, the same
// pen, the same polygon and region outlines, and pictures and printing still get every line.

#include "GrafPort.h"
#include "Picture.h"
#include "QDHost.h"
#include "QuickDraw.h"
#include "RasterDevice.h"

#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

namespace {

// A raster device that draws every line in full, however far out of view.
class DrawsEverything : public RasterDevice {
public:
    using RasterDevice::RasterDevice;
    bool Misses(GrafPort&, const Rect&) const override { return false; }
};

struct Surface {
    Surface(int width, int height, bool passesOver) : image(width, height, QImage::Format_RGB32) {
        image.fill(0xFFFFFFFFu);
        port = passesOver ? NewImagePort(image)
                          : std::make_unique<GrafPort>(std::make_unique<DrawsEverything>(image, 32));
    }
    QImage image;
    std::unique_ptr<GrafPort> port;
};

// One step of drawing, applied alike to both ports.
struct Step {
    int kind = 0; // 0 MoveTo, 1 LineTo, 2 Line
    SInt32 h = 0, v = 0;
    Point pen{1, 1};
    SInt16 mode = patCopy;
    int pattern = 0;
    int clip = 0;
    Point origin;
};

void Apply(const Step& s) {
    static const Pattern* const kPatterns[] = {&qd.black, &qd.gray, &qd.white, &qd.ltGray};
    PenSize(s.pen.h, s.pen.v);
    PenMode(s.mode);
    PenPat(kPatterns[s.pattern]);
    SetOrigin(s.origin.h, s.origin.v);
    GrafPort& port = *GetPort();
    switch (s.clip) {
    case 0:
        port.clipRgn.SetRect(kWideOpenRect);
        break;
    case 1: // a rectangle inside the port
        port.clipRgn.SetRect(Rect{s.origin.v + 3, s.origin.h + 4, s.origin.v + 15, s.origin.h + 19});
        break;
    case 2: // a rectangle with a hole
        port.clipRgn = Region::Difference(
            Region(Rect{s.origin.v + 2, s.origin.h + 2, s.origin.v + 18, s.origin.h + 22}),
            Region(Rect{s.origin.v + 6, s.origin.h + 8, s.origin.v + 12, s.origin.h + 14}));
        break;
    default: // nothing
        port.clipRgn.SetEmpty();
        break;
    }
    switch (s.kind) {
    case 0:
        MoveTo(s.h, s.v);
        break;
    case 1:
        LineTo(s.h, s.v);
        break;
    default:
        Line(s.h, s.v);
        break;
    }
}

std::vector<Step> RandomSteps(std::mt19937& rng, int count) {
    // Mostly out of the 24 x 20 port, many of them just out: by one pixel or by the pen.
    std::uniform_int_distribution<SInt32> coord(-30, 54), kind(0, 2), size(0, 4), pattern(0, 3), clip(0, 3);
    std::uniform_int_distribution<SInt32> shift(-3, 3), rare(0, 9);
    static const SInt16 kModes[] = {patCopy,    patOr,    patXor,    patBic,
                                    notPatCopy, notPatOr, notPatXor, notPatBic};
    std::vector<Step> steps;
    for (int i = 0; i < count; ++i) {
        Step s;
        s.kind = kind(rng);
        s.h = coord(rng);
        s.v = coord(rng);
        if (s.kind == 2) {
            s.h /= 3, s.v /= 3;
        }
        s.pen = Point{size(rng), size(rng)};
        s.mode = kModes[size_t(rng() % 8)];
        s.pattern = pattern(rng);
        s.clip = rare(rng) < 6 ? 0 : clip(rng);
        s.origin = rare(rng) < 7 ? Point{} : Point{shift(rng), shift(rng)};
        steps.push_back(s);
    }
    return steps;
}

} // namespace

TEST(UnseenLines, PassingOverLinesOutOfViewChangesNoPixelAndNoPen) {
    std::mt19937 rng(77);
    for (int round = 0; round < 60; ++round) {
        const std::vector<Step> steps = RandomSteps(rng, 40);
        Surface fast(24, 20, true), full(24, 20, false);
        GrafPtr saved = GetPort();
        for (size_t i = 0; i < steps.size(); ++i) {
            SetPort(fast.port.get());
            Apply(steps[i]);
            SetPort(full.port.get());
            Apply(steps[i]);
            ASSERT_EQ(fast.port->pnLoc, full.port->pnLoc) << "round " << round << " step " << i;
            ASSERT_EQ(fast.image, full.image) << "round " << round << " step " << i;
        }
        SetPort(saved);
    }
}

// A line just out of view on each side, by one pixel or by the pen's size, is passed over; one
// that reaches the view by a single pixel is drawn, that pixel alone.
TEST(UnseenLines, ALineReachingTheViewByOnePixelIsDrawn) {
    struct Case {
        SInt32 fromH, fromV, toH, toV, penWidth, penHeight;
        int drawnAt; // -1: nothing, else the pixel index y * 10 + x
    };
    const std::vector<Case> cases = {
        {0, -1, 9, -1, 1, 1, -1},    // the row above
        {0, -3, 9, -3, 1, 3, -1},    // the pen's height above
        {0, -3, 0, -3, 1, 4, 0},     // the pen reaching the top-left pixel
        {-1, 0, -1, 9, 1, 1, -1},    // the column to the left
        {-5, 0, -2, 0, 2, 1, -1},    // the pen's width to the left
        {-5, 5, -2, 5, 3, 1, 50},    // one pixel of the pen in view
        {0, 10, 9, 10, 1, 1, -1},    // the row below
        {10, 0, 10, 9, 1, 1, -1},    // the column to the right
        {9, 9, 40, 40, 1, 1, 99},    // from the bottom-right pixel away
        {-40, -40, -1, -1, 2, 2, 0}, // towards the top-left, the pen reaching in
    };
    for (const Case& c : cases) {
        Surface s(10, 10, true);
        GrafPtr saved = GetPort();
        SetPort(s.port.get());
        PenSize(c.penWidth, c.penHeight);
        MoveTo(c.fromH, c.fromV);
        LineTo(c.toH, c.toV);
        SetPort(saved);
        EXPECT_EQ(s.port->pnLoc, (Point{c.toV, c.toH}));
        for (int i = 0; i < 100; ++i) {
            const bool black = (s.image.pixel(i % 10, i / 10) & 0xFFFFFF) == 0;
            EXPECT_EQ(black, i == c.drawnAt) << "line from " << c.fromH << "," << c.fromV << " pixel " << i;
        }
    }
}

// Polygons and regions being defined get every line, and so do pictures: recording or printing
// are not the port's view.
TEST(UnseenLines, OutlinesAndPicturesGetLinesOutOfView) {
    Surface s(10, 10, true);
    GrafPtr saved = GetPort();
    SetPort(s.port.get());
    PolyHandle poly = OpenPoly();
    MoveTo(100, 100);
    LineTo(200, 100);
    LineTo(200, 150);
    LineTo(100, 100);
    ClosePoly();
    EXPECT_EQ(poly->points, (std::vector<Point>{{100, 100}, {100, 200}, {150, 200}, {100, 100}}));
    RgnHandle rgn = NewRgn();
    OpenRgn();
    MoveTo(-50, -50);
    LineTo(-20, -50);
    LineTo(-20, -30);
    LineTo(-50, -50);
    CloseRgn(rgn);
    EXPECT_TRUE(PtInRgn(Point{-45, -25}, rgn));
    EXPECT_FALSE(PtInRgn(Point{-35, -45}, rgn));

    const Rect frame{0, 0, 100, 100};
    PicHandle pic = OpenPicture(&frame);
    MoveTo(50, 60);
    LineTo(80, 60);
    ClosePicture();
    SetPort(saved);
    ASSERT_NE(pic, nullptr);
    const auto shapes = std::count_if(pic->ops.begin(), pic->ops.end(),
                                      [](const QDOp& op) { return op.kind == QDOp::Kind::shape; });
    EXPECT_EQ(shapes, 1);

    QImage big(100, 100, QImage::Format_RGB32);
    big.fill(0xFFFFFFFFu);
    std::unique_ptr<GrafPort> bigPort = NewImagePort(big);
    SetPort(bigPort.get());
    DrawPicture(pic, &frame);
    SetPort(saved);
    EXPECT_EQ(big.pixel(50, 60) & 0xFFFFFF, 0u);
    EXPECT_EQ(big.pixel(80, 60) & 0xFFFFFF, 0u);
    EXPECT_EQ(big.pixel(81, 60) & 0xFFFFFF, 0xFFFFFFu);
    KillPicture(pic);
    KillPoly(poly);
    DisposeRgn(rgn);
}
