// Pixel rules of the raster device: what each primitive covers, modes, patterns, clipping.

#include "GWorld.h"
#include "ImagePort.h"
#include "Scene.h"
#include "StColorPenState.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>

namespace {

// The drawing calls name no port: they draw into the current one, which here is the ImagePort
// constructed last, so a test has to create its port before it sets a pen or draws. At(x, y) takes
// image pixels and gives the colour without alpha. Rect lists top, left, bottom, right, and its
// right and bottom edges lie outside the shape, so a 10 x 10 frame has 4 * 10 - 4 = 36 pixels,
// each corner counted once, and column 10 and row 10 stay white.
TEST(RasterRules, FramedRectCoversExactlyItsEdgePixels) {
    ImagePort p(12, 12);
    Rect r{0, 0, 10, 10};
    FrameRect(&r);
    EXPECT_EQ(p.CountNonWhite(), 36);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(p.At(i, 0), 0u);
        EXPECT_EQ(p.At(i, 9), 0u);
        EXPECT_EQ(p.At(0, i), 0u);
        EXPECT_EQ(p.At(9, i), 0u);
    }
    EXPECT_EQ(p.At(10, 5), 0xFFFFFFu);
    EXPECT_EQ(p.At(5, 10), 0xFFFFFFu);
}

TEST(RasterRules, FramesAndPaintsStayInsideTheRectangle) {
    // The expected count is the 10 x 10 square less the hole the pen leaves. A pen 2 wide and 3
    // high leaves 10 - 2 * 2 = 6 columns by 10 - 2 * 3 = 4 rows, and one 3 wide and 1 high leaves
    // 4 by 8. A 5 x 5 pen meets itself in the middle, so the frame covers all 100 pixels.
    struct Case {
        int penW, penH;
        bool paint;
        int expected;
    } cases[] = {
        {1, 1, true, 100}, {2, 3, false, 100 - 6 * 4}, {5, 5, false, 100}, {3, 1, false, 100 - 4 * 8}};
    for (const Case& c : cases) {
        ImagePort p(14, 14);
        PenSize(c.penW, c.penH);
        Rect r{2, 2, 12, 12};
        c.paint ? PaintRect(&r) : FrameRect(&r);
        EXPECT_EQ(p.CountNonWhite(), c.expected) << c.penW << "x" << c.penH;
        EXPECT_EQ(p.At(1, 1), 0xFFFFFFu);
        EXPECT_EQ(p.At(12, 12), 0xFFFFFFu);
    }
}

// The pen's position is the top left pixel of its nib. A line from (1, 1) to (10, 4) with a 3 x 3
// nib therefore reaches column 10 + 2 = 12 and row 4 + 2 = 6, and nothing appears above or left of
// the start.
TEST(RasterRules, ThreeByThreePenHangsBelowRight) {
    ImagePort p(16, 10);
    PenSize(3, 3);
    MoveTo(1, 1);
    LineTo(10, 4);
    EXPECT_EQ(p.Art(), "................\n"
                       ".####...........\n"
                       ".#######........\n"
                       ".##########.....\n"
                       "...##########...\n"
                       "......#######...\n"
                       ".........####...\n"
                       "................\n"
                       "................\n"
                       "................\n");
    Point pen;
    GetPen(&pen);
    // Point holds v before h, the reverse of the argument order of MoveTo and LineTo, so the end
    // of the line (10, 4) reads as {4, 10}. The size of the pen does not shift its position.
    EXPECT_EQ(pen, (Point{4, 10}));
}

TEST(RasterRules, HorizontalLineIncludesTheEndPoint) {
    ImagePort p(20, 4);
    MoveTo(2, 1);
    LineTo(12, 1);
    // Columns 2 to 12 with both ends drawn make 11 pixels; leaving out the end point would give
    // 10.
    EXPECT_EQ(p.CountNonWhite(), 11);
    // A hidden pen draws nothing. If this line were drawn, rows 2 and 3 of column 12 would raise
    // the count to 13.
    HidePen();
    LineTo(12, 3);
    EXPECT_EQ(p.CountNonWhite(), 11);
}

TEST(RasterRules, FramedOvalAndArc) {
    ImagePort p(12, 12);
    Rect r{1, 1, 11, 11};
    FrameOval(&r);
    const std::string oval = "............\n"
                             "....####....\n"
                             "..##....##..\n"
                             "..#......#..\n"
                             ".#........#.\n"
                             ".#........#.\n"
                             ".#........#.\n"
                             ".#........#.\n"
                             "..#......#..\n"
                             "..##....##..\n"
                             "....####....\n"
                             "............\n";
    EXPECT_EQ(p.Art(), oval);

    // Arcs start at 12 o'clock and grow clockwise: 0..90 is the upper right quarter of the frame,
    // -90 over 180 the upper half. Together the four quarters make the whole frame.
    ImagePort q(12, 12);
    FrameArc(&r, 0, 90);
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 12; ++x) {
            // The oval's box runs from 1 to 11 both ways, so its centre lies on the boundary
            // between pixels 5 and 6. The upper right quarter is then columns from 6 on and rows
            // up to 5.
            const bool inQuarter = x >= 6 && y < 6;
            // A row of the picture takes 13 characters, 12 pixels and a newline, hence y * 13 + x.
            // Comparing both ways also catches pixels the arc draws outside its quarter.
            EXPECT_EQ(q.At(x, y) == 0, inQuarter && oval[size_t(y * 13 + x)] == '#') << x << "," << y;
        }
    }
    // The first quarter is still in the image; these three are added to it, and the union must
    // show no gap where two arcs meet.
    FrameArc(&r, 90, 90);
    FrameArc(&r, 180, 90);
    FrameArc(&r, 270, 90);
    EXPECT_EQ(q.Art(), oval);

    ImagePort h(12, 12);
    FrameArc(&r, 90, -180); // anticlockwise from 3 o'clock over 12 to 9 o'clock
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 12; ++x) {
            EXPECT_EQ(h.At(x, y) == 0, y < 6 && oval[size_t(y * 13 + x)] == '#') << x << "," << y;
        }
    }
}

// Angles are measured as if the rectangle were stretched to a square. From the centre (150, 50)
// the top right corner lies 150 across and 50 up, about 72 degrees from vertical as drawn, yet the
// answer has to be 45.
TEST(RasterRules, ArcAnglesFollowTheRectanglesProportions) {
    // In a wide rectangle, 45 degrees points at the top-right corner.
    const Rect r{0, 0, 100, 300};
    struct Case {
        Point pt;
        SInt16 angle;
    } cases[] = {{{0, 150}, 0},     {{0, 300}, 45}, {{50, 300}, 90}, {{100, 300}, 135},
                 {{100, 150}, 180}, {{50, 0}, 270}, {{0, 0}, 315}};
    for (const Case& c : cases) {
        // Starting from -1, which no case expects, makes a call that leaves the angle unset fail
        // even where the answer is 0.
        SInt16 a = -1;
        PtToAngle(&r, c.pt, &a);
        EXPECT_EQ(a, c.angle) << c.pt.h << "," << c.pt.v;
    }
}

TEST(RasterRules, PolygonFillsEvenOddAndMatchesRectangleRule) {
    ImagePort p(20, 20);
    // Until ClosePoly the lines are collected in the polygon instead of being drawn. The handle is
    // used after closing and has to be released with KillPoly.
    PolyHandle poly = OpenPoly();
    MoveTo(2, 2);
    LineTo(12, 2);
    LineTo(12, 12);
    LineTo(2, 12);
    LineTo(2, 2);
    ClosePoly();
    EXPECT_EQ(p.CountNonWhite(), 0) << "lines of an open polygon draw nothing";
    EXPECT_EQ(poly->polyBBox, (Rect{2, 2, 12, 12}));
    PaintPoly(poly);
    // The outline's coordinates are edges between pixels, as a rectangle's are: 2 to 12 gives 10
    // columns by 10 rows, with (2, 2) inside and (12, 12) outside.
    EXPECT_EQ(p.CountNonWhite(), 100);
    EXPECT_EQ(p.At(2, 2), 0u);
    EXPECT_EQ(p.At(12, 12), 0xFFFFFFu);
    KillPoly(poly);

    // A square inside a square, as one outline: the inner one is a hole.
    ImagePort q(20, 20);
    // The path goes from (0, 0) to the inner square and returns along the same diagonal. Under the
    // even-odd rule that segment, crossed twice, cancels out and leaves no seam, while points in
    // the inner square are enclosed twice and stay unpainted.
    poly = OpenPoly();
    MoveTo(0, 0);
    LineTo(16, 0);
    LineTo(16, 16);
    LineTo(0, 16);
    LineTo(0, 0);
    LineTo(4, 4);
    LineTo(12, 4);
    LineTo(12, 12);
    LineTo(4, 12);
    LineTo(4, 4);
    LineTo(0, 0);
    ClosePoly();
    PaintPoly(poly);
    KillPoly(poly);
    EXPECT_EQ(q.CountNonWhite(), 16 * 16 - 8 * 8);
    EXPECT_EQ(q.At(8, 8), 0xFFFFFFu);
}

TEST(RasterRules, XorDrawnTwiceRestoresTheImage) {
    ImagePort p(40, 40);
    DrawScene(40);
    // A deep copy, so that the snapshot shares no pixels with the image being drawn on.
    const QImage before = p.Image().copy();
    PenMode(patXor);
    PenPat(&qd.gray);
    PenSize(2, 2);
    Rect r{3, 3, 35, 30};
    // Exclusive or undoes itself and does not depend on order, so repeating the same shapes
    // restores each pixel, even where frame, oval, line and inverted rectangle overlap. Pen,
    // pattern and mode must stay the same in both passes.
    for (int pass = 0; pass < 2; ++pass) {
        FrameRect(&r);
        PaintOval(&r);
        MoveTo(0, 39);
        LineTo(39, 0);
        InvertRect(&r);
        // Without this check the test would also pass if nothing were drawn at all.
        if (pass == 0) {
            EXPECT_NE(p.Image(), before);
        }
    }
    EXPECT_EQ(p.Image(), before);
}

TEST(RasterRules, CopyModePatternPaintsForeAndBackColours) {
    ImagePort p(16, 16);
    RGBForeColor(&RGBRed);
    RGBBackColor(&RGBBlue);
    Rect r{0, 0, 8, 8};
    // In copy mode 1 bits take the foreground colour and 0 bits the background colour. The grey
    // pattern alternates between neighbours, so (0, 0) is red while (1, 0) and (0, 1) are blue.
    FillRect(&r, &qd.gray);
    EXPECT_EQ(p.At(0, 0), 0xFF0000u);
    EXPECT_EQ(p.At(1, 0), 0x0000FFu);
    EXPECT_EQ(p.At(0, 1), 0x0000FFu);
    // Or mode leaves the destination under 0 bits.
    Rect r2{8, 0, 16, 8};
    PenPat(&qd.gray);
    PenMode(patOr);
    PaintRect(&r2);
    EXPECT_EQ(p.At(0, 8), 0xFF0000u);
    EXPECT_EQ(p.At(1, 8), 0xFFFFFFu);
    // Erasing uses the background colour and ignores the pen's pattern and mode, so the pixel just
    // painted red turns blue.
    EraseRect(&r2);
    EXPECT_EQ(p.At(0, 8), 0x0000FFu);
}

TEST(RasterRules, PatternsAreAlignedToLocalCoordinates) {
    // With the origin moved by an odd amount, local (0, 0) still gets the pattern's first bit.
    ImagePort p(16, 16);
    // Local (0, 0) is now image pixel (3, 0). A pattern counted from the image's corner would have
    // its white bit in that odd column, so black there shows that it is counted from local zero.
    SetOrigin(-3, 0);
    Rect r{0, 0, 4, 4};
    FillRect(&r, &qd.gray);
    EXPECT_EQ(p.At(3, 0), 0u);
    EXPECT_EQ(p.At(4, 0), 0xFFFFFFu);
}

TEST(RasterRules, OriginAndClipRegion) {
    ImagePort p(20, 20);
    SetOrigin(100, 200);
    // SetOrigin takes h before v, while Rect puts the top first: the 20 x 20 port spans 200 to 220
    // down and 100 to 120 across.
    EXPECT_EQ(GetPortBounds(GetPort()), (Rect{200, 100, 220, 120}));
    RgnHandle clip = NewRgn();
    RgnHandle hole = NewRgn();
    SetRectRgn(clip, 100, 200, 120, 220);
    SetRectRgn(hole, 105, 205, 115, 215);
    // The result goes into one of the operands, so DiffRgn has to work with its destination the
    // same as a source.
    DiffRgn(clip, hole, clip);
    SetClip(clip);
    Rect r{200, 100, 220, 120};
    PaintRect(&r);
    EXPECT_EQ(p.CountNonWhite(), 400 - 100);
    // The clip is in local coordinates but At reads image pixels: (10, 10) is local (110, 210),
    // inside the hole.
    EXPECT_EQ(p.At(10, 10), 0xFFFFFFu);
    EXPECT_EQ(p.At(0, 0), 0u);
    // Shapes outside the clip leave the image alone.
    ClipRect(Rect{0, 0, 0, 0});
    const QImage before = p.Image().copy();
    PaintRect(&r);
    EXPECT_EQ(p.Image(), before);
    DisposeRgn(clip);
    DisposeRgn(hole);
}

// A region or a rectangle is painted, erased, inverted or filled exactly where it meets the port and
// the clip, whether all of it is seen, part of it lies beyond the port, or a rectangle or a region
// clips it, at any origin.
TEST(RasterRules, ARegionOrRectangleCoversItsPixelsWithinThePortAndTheClip) {
    Region ring = Region::Difference(Region(Rect{2, 3, 14, 17}), Region(Rect{5, 6, 9, 10}));
    ring = Region::Union(ring, Region(Rect{11, 1, 13, 16})); // rows of one, two and three intervals
    Region offside = ring;
    offside.Offset(-6, 9); // past the port's left and bottom edges
    const Region clipHole = Region::Difference(Region(kWideOpenRect), Region(Rect{6, 4, 12, 12}));
    const Rect box{3, 2, 12, 15}, offBox{10, -4, 20, 9}, inverted{9, 12, 4, 5};
    // Shapes are modelled as regions even when they are drawn as rectangles. The inside-out
    // rectangle, whose bottom and right are less than its top and left, is modelled by the empty
    // region: it must draw nothing.
    const Region boxPixels(box), offBoxPixels(offBox), none;
    // With rect set, the rectangle calls are tested, otherwise the region calls; shape gives the
    // expected pixels in both. The pointers refer to the locals above, which have to outlive the
    // cases.
    struct Case {
        const char* name;
        const Region* shape;
        Region clip;
        const Rect* rect = nullptr; // drawn as this rectangle, whose pixels shape holds
    };
    const Rect b = ring.Bounds();
    const std::vector<Case> cases = {
        {"a rectangle all seen", &boxPixels, Region(kWideOpenRect), &box},
        {"a rectangle beyond the port", &offBoxPixels, Region(kWideOpenRect), &offBox},
        {"a rectangle clipped by a rectangle", &boxPixels, Region(Rect{0, 0, 8, 11}), &box},
        {"a rectangle clipped by a region", &boxPixels, clipHole, &box},
        {"a rectangle clipped to nothing", &boxPixels, Region(), &box},
        {"a rectangle with its edges clipped", &boxPixels, Region(Rect{4, 3, 11, 14}), &box},
        {"a rectangle turned inside out", &none, Region(kWideOpenRect), &inverted},
        {"all seen", &ring, Region(kWideOpenRect)},
        {"beyond the port", &offside, Region(kWideOpenRect)},
        {"clipped by a rectangle", &ring, Region(Rect{0, 0, 8, 11})},
        {"clipped by a region", &ring, clipHole},
        {"clipped to nothing", &ring, Region()},
        {"its bounds clip nothing", &ring, Region(b)},
        {"its top row clipped", &ring, Region(Rect{b.top + 1, b.left, b.bottom, b.right})},
        {"its left column clipped", &ring, Region(Rect{b.top, b.left + 1, b.bottom, b.right})},
        {"its bottom row clipped", &ring, Region(Rect{b.top, b.left, b.bottom - 1, b.right})},
        {"its right column clipped", &ring, Region(Rect{b.top, b.left, b.bottom, b.right - 1})},
    };
    for (const Case& c : cases) {
        for (const Point origin : {Point{0, 0}, Point{-3, 5}}) {
            // Verbs 0 to 3 are paint, fill, invert and erase. Both tables below must keep this
            // order, since verb 3 gets a different starting image and expectation.
            for (int verb = 0; verb < 4; ++verb) {
                ImagePort p(18, 16);
                SetOrigin(origin.h, origin.v);
                p.Port().clipRgn = c.clip;
                // The region calls take a non-const handle, but the shape is shared by later
                // rounds and serves as the model, so drawing must not change it.
                RgnHandle rgn = const_cast<RgnHandle>(c.shape);
                // Erasing to white would not show on white paper, so that verb starts from black.
                if (verb == 3) {
                    p.Image().fill(Qt::black);
                }
                if (c.rect != nullptr) {
                    const std::array<void (*)(const Rect*), 4> draw = {
                        [](const Rect* r) { PaintRect(r); }, [](const Rect* r) { FillRect(r, &qd.black); },
                        [](const Rect* r) { InvertRect(r); }, [](const Rect* r) { EraseRect(r); }};
                    draw[size_t(verb)](c.rect);
                } else {
                    const std::array<void (*)(RgnHandle), 4> draw = {
                        [](RgnHandle r) { PaintRgn(r); }, [](RgnHandle r) { FillRgn(r, &qd.black); },
                        [](RgnHandle r) { InvertRgn(r); }, [](RgnHandle r) { EraseRgn(r); }};
                    draw[size_t(verb)](rgn);
                }
                for (int y = 0; y < 16; ++y) {
                    for (int x = 0; x < 18; ++x) {
                        // The port's top left pixel has the origin as its local coordinates, and
                        // both shape and clip are local. With origin (-3, 5), pixel (0, 0) is
                        // tested as h = -3, v = 5.
                        const Point local{y + origin.v, x + origin.h};
                        const bool covered = c.shape->Contains(local) && c.clip.Contains(local);
                        // For paint, fill and invert, covered pixels are black and the rest white.
                        // For erase it is the reverse: a covered pixel gives true == true, white,
                        // and an uncovered one true == false, black.
                        const QRgb expected = (verb == 3) == covered ? 0xFFFFFFu : 0x000000u;
                        ASSERT_EQ(p.At(x, y), expected) << c.name << " verb " << verb << " at " << x << ","
                                                        << y << " origin " << origin.h << "," << origin.v;
                    }
                }
            }
        }
    }
}

TEST(RasterRules, StColorPenStateRestoresPenAndColours) {
    ImagePort p(4, 4);
    PenSize(3, 2);
    RGBForeColor(&RGBRed);
    {
        // The object saves the pen and colours when it is made and puts them back when the block
        // ends. Normalize then sets a 1 x 1 pen and black, and the pattern and position are
        // changed too, so the checks after the block cover each of them.
        StColorPenState save;
        StColorPenState::Normalize();
        PenPat(&qd.gray);
        MoveTo(2, 2);
        EXPECT_EQ(p.Port().pnSize, (Point{1, 1}));
        EXPECT_EQ(p.Port().rgbFgColor, RGBBlack);
    }
    // Sizes are Points with v first, so PenSize(3, 2) reads back as {2, 3}.
    EXPECT_EQ(p.Port().pnSize, (Point{2, 3}));
    EXPECT_EQ(p.Port().rgbFgColor, RGBRed);
    EXPECT_EQ(p.Port().pnPat, qd.black);
    EXPECT_EQ(p.Port().pnLoc, (Point{}));
}

TEST(RasterRules, SceneMatchesReferenceImage) {
    ImagePort p(120, 90);
    DrawScene(120);
    const QString path = QString::fromStdString(QuickDrawImages()) + "/scene.png";
    // With this variable set, whatever its value, the drawing replaces the reference before it is
    // read, so such a run accepts the current output instead of testing it.
    if (std::getenv("KS_UPDATE_REFERENCE")) {
        p.Image().save(path);
    }
    const QImage reference(path);
    ASSERT_FALSE(reference.isNull());
    // Loading may yield another pixel format, and QImage compares images of different formats as
    // unequal, hence the conversion.
    EXPECT_EQ(p.Image(), reference.convertToFormat(QImage::Format_RGB32));
}

// --- Offscreens and CopyBits ------------------------------------------------------------------

TEST(CopyBitsModes, TransparentMaxMinAndScaling) {
    const Rect bounds{0, 0, 4, 4};
    GWorldPtr world = nullptr;
    ASSERT_EQ(NewGWorld(&world, 16, &bounds), noErr);
    // Between BeginDrawing and EndDrawing the calls draw into the offscreen world; colours set
    // here belong to that drawing.
    world->BeginDrawing();
    Rect left{0, 0, 4, 2};
    RGBColor grey{0x8080, 0x8080, 0x8080};
    RGBForeColor(&grey);
    PaintRect(&left); // left half grey, right half white (= background)
    world->EndDrawing();

    // Transparent skips source pixels of the background colour, so red stays under the white half.
    // addMax and adMin take the larger or smaller value per channel: grey 808080 over red FF0000
    // gives FF8080 and 800000, and white over red gives white and red.
    struct Case {
        SInt16 mode;
        QRgb underLeft, underRight; // destination starts red on every pixel
    } cases[] = {{srcCopy, 0x808080, 0xFFFFFF},
                 {transparent, 0x808080, 0xFF0000},
                 {addMax, 0xFF8080, 0xFFFFFF},
                 {adMin, 0x800000, 0xFF0000}};
    for (const Case& c : cases) {
        ImagePort dst(8, 8);
        dst.Image().fill(QColor(255, 0, 0));
        Rect to{0, 0, 4, 4};
        CopyBits(&world->Port(), &dst.Port(), &bounds, &to, c.mode, nullptr);
        EXPECT_EQ(dst.At(0, 0), c.underLeft) << c.mode;
        EXPECT_EQ(dst.At(3, 3), c.underRight) << c.mode;
        // Pixel (5, 5) lies outside the 4 x 4 target and must keep its red in every mode.
        EXPECT_EQ(dst.At(5, 5), 0xFF0000u) << c.mode;
    }

    // Scaled up by two without smoothing: the grey half covers exactly columns 0-3.
    ImagePort big(8, 8);
    Rect to{0, 0, 8, 8};
    CopyBits(&world->Port(), &big.Port(), &bounds, &to, srcCopy, nullptr);
    EXPECT_EQ(big.At(3, 7), 0x808080u);
    EXPECT_EQ(big.At(4, 7), 0xFFFFFFu);
    // Two grey columns doubled to four, over eight rows, make 32 pixels; smoothing would tint the
    // white side and raise the count.
    EXPECT_EQ(big.CountNonWhite(), 32);
    DisposeGWorld(world);
}

TEST(CopyBitsModes, WorldUsesItsBoundsAsLocalCoordinates) {
    const Rect bounds{50, 100, 60, 120};
    GWorldPtr world = nullptr;
    ASSERT_EQ(NewGWorld(&world, 32, &bounds), noErr);
    world->BeginDrawing();
    // The world's top left pixel is local h = 100, v = 50, so this 2 x 2 square lands on image
    // pixels 0 and 1 both ways, and (2, 2) is the first diagonal pixel outside it.
    Rect r{50, 100, 52, 102};
    PaintRect(&r);
    world->EndDrawing();
    EXPECT_EQ(GWorldImage(*world).pixel(0, 0) & 0xFFFFFF, 0u);
    EXPECT_EQ(GWorldImage(*world).pixel(2, 2) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(world->Port().PixelDepth(), 32);
    DisposeGWorld(world);
    GWorldPtr none = nullptr;
    const Rect empty{0, 0, 0, 0};
    // Empty bounds are refused with an error and the pointer stays null, so there is no world to
    // dispose of.
    EXPECT_EQ(NewGWorld(&none, 16, &empty), paramErr);
    EXPECT_EQ(none, nullptr);
}

} // namespace
