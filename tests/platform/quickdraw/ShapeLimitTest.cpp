// Shapes and text that reach far past the port paint only inside it, at the cost of what is visible
// (found by fuzzing the PICT reader: writes outside the image, a gigabyte mask for large text).

#include "FontRegistry.h"
#include "Geometry.h"
#include "ImagePort.h"
#include "QDText.h"
#include "QDTextFont.h"
#include "ShapeScan.h"
#include "TestFonts.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cstdlib>
#include <map>
#include <string>
#include <utility>
#include <vector>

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

TEST(ShapeLimit, TurnedTextTooLargeToKeepIsWorkedOutWithinTheLimitWithTheSamePixels) {
    // A run too large for the kept pixels, turned each way: what a limit sees is what the whole
    // run has there, wherever the limit lies on it.
    QDTextRun run;
    run.bytes = "MgjW";
    run.size = 700;
    run.fontName = FontRegistry::Shared().DrawingFamily(0);
    run.pen = Point{300, -200};
    for (const SInt16 quarters : {1, 2, 3}) {
        run.quarterTurns = quarters;
        const QDTextFont font(run);
        const Region all = font.Pixels(run);
        const Rect ink = all.Bounds();
        ASSERT_GT(SInt64(ink.right - ink.left) * (ink.bottom - ink.top), SInt64(1) << 20);
        // Around ink of the first, middle and last band: a column through it, a row through it,
        // and a quarter from it reaching past the ink.
        std::vector<Rect> limits;
        const auto& bands = all.Bands();
        for (const size_t b : {size_t(0), bands.size() / 2, bands.size() - 1}) {
            const SInt32 y = bands[b].top, x = all.Intervals(bands[b])[0];
            limits.push_back(Rect{ink.top, x, ink.bottom, x + 1});
            limits.push_back(Rect{y, ink.left, y + 1, ink.right});
            limits.push_back(Rect{y, x, ink.bottom + 30, ink.right + 30});
        }
        for (const Rect& limit : limits) {
            SCOPED_TRACE("turns " + std::to_string(quarters) + " limit " + std::to_string(limit.left) + "," +
                         std::to_string(limit.top) + " - " + std::to_string(limit.right) + "," +
                         std::to_string(limit.bottom));
            const Region seen = font.Pixels(run, &limit);
            EXPECT_FALSE(seen.IsEmpty());
            EXPECT_EQ(seen, Region::Intersection(all, Region(limit)));
        }
    }
}

namespace {

// The pixels whose centres the run's outline covers.
Region FilledOutline(const QDTextFont& font, const QDTextRun& run) {
    QPainterPath path;
    font.Outline(run, path);
    const QRect area = path.boundingRect().toAlignedRect();
    QImage mask(area.size(), QImage::Format_Grayscale8);
    mask.fill(0);
    {
        QPainter p(&mask);
        p.translate(-area.left(), -area.top());
        p.fillPath(path, Qt::white);
    }
    Region::Builder rows; // each pixel on its own, as a row's intervals may be
    std::vector<SInt32> xs;
    for (int y = 0; y < mask.height(); ++y) {
        xs.clear();
        for (int x = 0; x < mask.width(); ++x) {
            if (mask.constScanLine(y)[x] != 0) {
                xs.push_back(area.left() + x);
                xs.push_back(area.left() + x + 1);
            }
        }
        if (!xs.empty()) {
            rows.AddRow(area.top() + y, xs);
        }
    }
    return rows.Finish();
}

// Upright solid text is drawn on pixels from the font's hinted one-bit glyphs, which fit stems to
// whole pixels: its ink lies where its outline lies, give or take a pixel or two, and hollow faces
// keep their filled outlines exactly.
void ExpectPixelsOfItsOutline(const Region& pixels, const QDTextFont& font, const QDTextRun& run) {
    const Region filled = FilledOutline(font, run);
    if (run.quarterTurns % 4 != 0 || (run.face & (outline | shadow)) != 0) {
        EXPECT_EQ(pixels, filled) << "the screen's pixels are the printed outline's";
        return;
    }
    const Rect p = pixels.Bounds(), o = filled.Bounds();
    EXPECT_FALSE(pixels.IsEmpty());
    EXPECT_LE(std::abs(p.left - o.left), 2);
    EXPECT_LE(std::abs(p.right - o.right), 2);
    EXPECT_LE(std::abs(p.top - o.top), 2);
    EXPECT_LE(std::abs(p.bottom - o.bottom), 2);
}

} // namespace

TEST(ShapeLimit, TextOutOfSightIsSkippedButNoInkAtItsEdgesIsLost) {
    // Runs whose ink strays from their cell (a descender hooking left, slanted and hollow faces,
    // a turned run): a limit holding only the outermost column or row of ink on any side still
    // gets those pixels, and a limit beyond the ink gets none.
    struct SCase {
        const char* bytes;
        Style face;
        SInt16 quarterTurns;
    };
    const SCase cases[] = {
        {"jfW", normal, 0},
        {"fljT", italic, 0},
        {"jfW", Style(bold | italic), 0},
        {"jfW", Style(outline | shadow | underline), 0},
        {"fljT", italic, 1},
        {"jfW", Style(italic | shadow), 2},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(std::string(c.bytes) + " face " + std::to_string(int(c.face)) + " turns " +
                     std::to_string(c.quarterTurns));
        QDTextRun run;
        run.bytes = c.bytes;
        run.size = 24;
        run.face = c.face;
        run.quarterTurns = c.quarterTurns;
        run.fontName = FontRegistry::Shared().DrawingFamily(0);
        run.pen = Point{100, 100};
        const QDTextFont font(run);
        const Region all = font.Pixels(run);
        ASSERT_FALSE(all.IsEmpty());
        if (c.quarterTurns == 0) { // turned runs turn the upright pixels instead
            ExpectPixelsOfItsOutline(all, font, run);
        }
        const Rect ink = all.Bounds();
        const Rect edges[] = {
            {ink.top, ink.left, ink.bottom, ink.left + 1},
            {ink.top, ink.right - 1, ink.bottom, ink.right},
            {ink.top, ink.left, ink.top + 1, ink.right},
            {ink.bottom - 1, ink.left, ink.bottom, ink.right},
        };
        for (const Rect& edge : edges) {
            const Region seen = font.Pixels(run, &edge);
            EXPECT_FALSE(seen.IsEmpty());
            EXPECT_EQ(seen, Region::Intersection(all, Region(edge)));
        }
        const Rect beyond{ink.top, ink.right, ink.bottom, ink.right + 40};
        EXPECT_TRUE(font.Pixels(run, &beyond).IsEmpty());
        EXPECT_FALSE(font.MayReach(run, Rect{ink.top, ink.right + 200, ink.bottom, ink.right + 240}));
    }
}

TEST(ShapeLimit, WidthsOfTheLargestSizesStopAtTheLargestNumber) {
    // A pasted style asked for a size whose widest character passed 16 bits and wrapped to a
    // negative width.
    SInt16 smaller = QDTextFont(0, 12, normal).Info().widMax;
    for (const SInt16 size : {SInt16(4096), SInt16(16384), SInt16(24576), SInt16(32767)}) {
        SCOPED_TRACE("size " + std::to_string(size));
        const FontInfo info = QDTextFont(0, size, normal).Info();
        EXPECT_GE(info.widMax, smaller);
        EXPECT_GE(info.descent, 0);
        smaller = info.widMax;
    }
}

TEST(ShapeLimit, TextDrawnAgainHasThePixelsOfItsOwnFontSizeFaceAndPen) {
    // The same text drawn again and again, in turn with another size, face and pen, and at a size
    // too large to be kept: every time the pixels of its own outline, the same as when first drawn
    // with that size and face, in full and within a limit holding part of its ink.
    struct SCase {
        SInt16 size;
        Style face;
        Point pen;
    };
    const SCase cases[] = {
        {12, normal, {40, 30}}, {24, normal, {40, 30}}, {12, bold, {40, 30}},  {12, italic, {40, 30}},
        {12, normal, {75, 90}}, {24, normal, {13, -7}}, {400, normal, {5, 3}}, {12, normal, {40, 30}},
    };
    std::map<std::pair<SInt16, int>, Region> drawn;
    for (const SCase& c : cases) {
        SCOPED_TRACE("size " + std::to_string(c.size) + " face " + std::to_string(int(c.face)) + " pen " +
                     std::to_string(c.pen.h) + "," + std::to_string(c.pen.v));
        QDTextRun run;
        run.bytes = "Ag fj";
        run.fontName = FontRegistry::Shared().DrawingFamily(0);
        run.size = c.size;
        run.face = c.face;
        run.pen = c.pen;
        const QDTextFont font(run);
        const Region all = font.Pixels(run);
        ExpectPixelsOfItsOutline(all, font, run);
        // The same size and face drawn before, elsewhere, has the same pixels moved to this pen.
        Region atOrigin = all;
        atOrigin.Offset(-run.pen.h, -run.pen.v);
        const auto firstDrawn = drawn.try_emplace({c.size, c.face}, atOrigin).first;
        EXPECT_EQ(atOrigin, firstDrawn->second);
        const Rect ink = all.Bounds();
        const Rect leftPart{ink.top, ink.left, ink.bottom, ink.left + (ink.right - ink.left) / 3};
        EXPECT_EQ(font.Pixels(run, &leftPart), Region::Intersection(all, Region(leftPart)));
        EXPECT_EQ(font.Pixels(run), all);
    }
}

TEST(ShapeLimit, TextFirstSeenInPartHasThePixelsOfTheWholeWhereverItIsSeenNext) {
    // A run first drawn with only a part of it in sight keeps only that part: drawn again there it
    // has the same pixels, drawn with more in sight, elsewhere or whole it has all of its own.
    // Each case's text is its own, so that nothing was kept of it before.
    struct SCase {
        const char* bytes;
        Style face;
        SInt16 quarterTurns;
        SInt16 size;
    };
    const SCase cases[] = {
        {"Tjaf Wy 1", normal, 0, 18},
        {"Tjaf Wy 2", Style(bold | italic), 0, 18},
        {"Tjaf Wy 3", Style(outline | shadow | underline), 0, 18},
        {"Tjaf Wy 4", italic, 1, 18},
        {"Tjaf Wy 5", shadow, 3, 18},
        {"MgjW 6", normal, 0, 700}, // too large to keep whole
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(std::string(c.bytes) + " face " + std::to_string(int(c.face)) + " turns " +
                     std::to_string(c.quarterTurns));
        QDTextRun run;
        run.bytes = c.bytes;
        run.size = c.size;
        run.face = c.face;
        run.quarterTurns = c.quarterTurns;
        run.fontName = FontRegistry::Shared().DrawingFamily(0);
        run.pen = Point{100, 100};
        const QDTextFont font(run);
        // The ink's bounds from the outline, which keeps nothing.
        QPainterPath path;
        font.Outline(run, path);
        const QRect box = path.boundingRect().toAlignedRect();
        const SInt32 thirdH = box.width() / 3, thirdV = box.height() / 3;
        // The first third of the ink along the run, its middle third, and a little of both.
        const bool across = c.quarterTurns % 2 == 0;
        const Rect first = across ? Rect{box.top(), box.left(), box.bottom() + 1, box.left() + thirdH}
                                  : Rect{box.top(), box.left(), box.top() + thirdV, box.right() + 1};
        const Rect middle =
            across ? Rect{box.top(), box.left() + thirdH, box.bottom() + 1, box.left() + 2 * thirdH}
                   : Rect{box.top() + thirdV, box.left(), box.top() + 2 * thirdV, box.right() + 1};
        const Rect within = across ? Rect{first.top + 2, first.left + 1, first.bottom - 2, first.right - 1}
                                   : Rect{first.top + 1, first.left + 2, first.bottom - 1, first.right - 2};
        // One more pixel along the run than the first third.
        const Rect wider = across ? Rect{first.top, first.left, first.bottom, first.right + 1}
                                  : Rect{first.top, first.left, first.bottom + 1, first.right};
        const Region seenFirst = font.Pixels(run, &first);
        const Region seenAgain = font.Pixels(run, &first);
        const Region seenWithin = font.Pixels(run, &within);
        // The same text a few pixels on, seen through the same limit.
        QDTextRun moved = run;
        moved.pen = Point{run.pen.v + 2, run.pen.h + 3};
        const Region movedFirst = font.Pixels(moved, &first);
        const Region seenWider = font.Pixels(run, &wider);
        const Region seenMiddle = font.Pixels(run, &middle);
        const Region all = font.Pixels(run);
        const Region allMoved = font.Pixels(moved);
        ASSERT_FALSE(all.IsEmpty());
        if (c.quarterTurns == 0 && (c.face & (outline | shadow)) == 0) {
            ExpectPixelsOfItsOutline(all, font, run);
            Region movedBack = allMoved;
            movedBack.Offset(-3, -2);
            EXPECT_EQ(movedBack, all);
        }
        EXPECT_FALSE(seenFirst.IsEmpty());
        EXPECT_EQ(seenFirst, Region::Intersection(all, Region(first)));
        EXPECT_EQ(seenAgain, seenFirst);
        EXPECT_EQ(seenWithin, Region::Intersection(all, Region(within)));
        ASSERT_NE(Region::Intersection(all, Region(wider)), Region::Intersection(all, Region(first)));
        EXPECT_EQ(seenWider, Region::Intersection(all, Region(wider)));
        EXPECT_FALSE(seenMiddle.IsEmpty());
        EXPECT_EQ(seenMiddle, Region::Intersection(all, Region(middle)));
        EXPECT_EQ(movedFirst, Region::Intersection(allMoved, Region(first)));
        EXPECT_NE(movedFirst, seenFirst);
    }
}

TEST(ShapeLimit, TextsPastTheNumberKeptHaveTheirOwnPixelsWhenDrawnAgain) {
    // Far more texts than are kept, drawn whole, seen in part, or seen in part and then whole, one
    // text drawn again between all the others: whichever are let go to make room, each text drawn
    // again has the pixels it had first.
    constexpr int kTexts = 640;
    QDTextRun run;
    run.fontName = FontRegistry::Shared().DrawingFamily(0);
    run.size = 14;
    run.pen = Point{40, 20};
    const QDTextFont font(run);
    const Rect seen{30, 20, 45, 30}; // the first letters of a text, not all of it
    const auto textOf = [&run](int i) {
        QDTextRun text = run;
        text.bytes = "K" + std::to_string(i);
        return text;
    };
    const auto draw = [&font, &seen](const QDTextRun& text, int i) {
        if (i % 3 == 0) {
            return font.Pixels(text);
        }
        const Region part = font.Pixels(text, &seen);
        return i % 3 == 1 ? part : font.Pixels(text);
    };
    const QDTextRun often = textOf(-1);
    const Region oftenFirst = font.Pixels(often);
    ASSERT_FALSE(oftenFirst.IsEmpty());
    std::vector<Region> first;
    for (int i = 0; i < kTexts; ++i) {
        first.push_back(draw(textOf(i), i));
        ASSERT_FALSE(first.back().IsEmpty()) << i;
        ASSERT_EQ(font.Pixels(often), oftenFirst) << i;
    }
    for (int i = kTexts - 1; i >= 0; --i) {
        ASSERT_EQ(draw(textOf(i), i), first[size_t(i)]) << i;
    }
}

TEST(ShapeLimit, EveryRowAndColumnOfTextSeenAloneHasThePixelsOfAllOfItThere) {
    // Each row and each column across a run's ink, and a little beyond, seen alone: the pixels are
    // those of all of it there, the outermost ones of every glyph included (a descender, the slant,
    // the bold copy, a hollow face's ring and shadow, the underline). The glyphs are followed by
    // enough more that the run is never kept whole, so that each limit is worked out for itself.
    // The test font's square glyphs have no bold or italic of their own: those are made up.
    ASSERT_NE(TestGlyphsFont(), 0);
    const std::string system = FontRegistry::Shared().DrawingFamily(0), squares = "KSTestGlyphs";
    struct SCase {
        const std::string& family;
        const char* bytes;
        Style face;
        SInt16 quarterTurns;
        SInt16 size;
    };
    const SCase cases[] = {
        {system, "ijWfj", normal, 0, 20},
        {system, "fljT", italic, 0, 20},
        {system, "jfW", Style(bold | italic), 0, 20},
        {system, "Wij", Style(outline | shadow | underline), 0, 20},
        {system, "gjW", Style(shadow | underline), 1, 20},
        {system, "Tjy", outline, 3, 20},
        {squares, "ABAB", italic, 0, 48},
        {squares, "BABA", bold, 0, 20},
        {squares, "ABBA", Style(outline | shadow), 0, 20},
        {squares, "BAAB", Style(bold | italic | underline), 2, 30},
    };
    for (const SCase& c : cases) {
        QDTextRun run;
        run.fontName = c.family;
        run.bytes = c.bytes;
        run.size = c.size;
        run.face = c.face;
        run.quarterTurns = c.quarterTurns;
        run.pen = Point{60, 50};
        const QDTextFont font(run);
        QPainterPath path;
        font.Outline(run, path); // of the glyphs alone, which keeps nothing
        const QRect box = path.boundingRect().toAlignedRect().adjusted(-3, -3, 3, 3);
        run.bytes += std::string(5000, &c.family == &squares ? 'A' : ' '); // the squares have no space
        std::vector<Rect> limits;
        for (int x = box.left(); x <= box.right(); ++x) {
            limits.push_back(Rect{box.top(), x, box.bottom() + 1, x + 1});
        }
        for (int y = box.top(); y <= box.bottom(); ++y) {
            limits.push_back(Rect{y, box.left(), y + 1, box.right() + 1});
        }
        // Each limit holds none of the one before, so none is served from what was kept of another.
        std::vector<Region> seen;
        for (const Rect& limit : limits) {
            seen.push_back(font.Pixels(run, &limit));
        }
        const Rect whole{box.top(), box.left(), box.bottom() + 1, box.right() + 1};
        const Region all = font.Pixels(run, &whole);
        ASSERT_FALSE(all.IsEmpty());
        for (std::size_t i = 0; i < limits.size(); ++i) {
            SCOPED_TRACE(c.family + " " + c.bytes + " limit " + std::to_string(limits[i].left) + "," +
                         std::to_string(limits[i].top) + " - " + std::to_string(limits[i].right) + "," +
                         std::to_string(limits[i].bottom));
            EXPECT_EQ(seen[i], Region::Intersection(all, Region(limits[i])));
        }
    }
}

// A frame is worked out only within what is seen: seen through any window, wherever the window
// cuts the frame's sides, corners or the pen's reach inside them, it has the pixels of the whole
// frame there, in the one representation.
TEST(ShapeLimit, AFrameSeenThroughAnyWindowIsTheWholeFrameThere) {
    const auto shape = [](ShapeKind kind, Rect r, SInt32 a = 0, SInt32 b = 0) {
        QDShape s;
        s.kind = kind;
        s.r = r;
        s.ovalWidth = s.startAngle = a;
        s.ovalHeight = s.arcAngle = b;
        return s;
    };
    const std::vector<QDShape> shapes = {
        shape(ShapeKind::rect, Rect{2, 3, 30, 40}),
        shape(ShapeKind::rrect, Rect{2, 3, 30, 40}, 12, 16),
        shape(ShapeKind::rrect, Rect{5, 1, 9, 44}, 40, 3),
        shape(ShapeKind::oval, Rect{2, 3, 30, 40}),
        shape(ShapeKind::oval, Rect{0, 10, 35, 13}), // thinner than most pens
        shape(ShapeKind::oval, Rect{-20, -30, 60, 90}),
        shape(ShapeKind::arc, Rect{2, 3, 30, 40}, 45, 200),
        shape(ShapeKind::arc, Rect{2, 3, 30, 40}, 300, -120),
        shape(ShapeKind::arc, Rect{-20, -30, 60, 90}, 90, 90),
    };
    const std::vector<Point> pens = {{1, 1}, {3, 2}, {1, 5}, {6, 1}, {9, 9}};
    const Rect all{-100, -100, 100, 100};
    for (size_t s = 0; s < shapes.size(); ++s) {
        for (const Point pen : pens) {
            const Region whole = QDScan::ShapeFrame(shapes[s], pen, all);
            ASSERT_FALSE(whole.IsEmpty()) << s;
            std::vector<Rect> windows;
            for (SInt32 y = -2; y < 34; y += 3) {
                for (SInt32 x = -2; x < 44; x += 5) {
                    windows.push_back(Rect{y, x, y + 5, x + 7});
                }
                windows.push_back(Rect{y, -50, y + 1, 50}); // one row
            }
            for (SInt32 x = -2; x < 44; x += 3) {
                windows.push_back(Rect{-50, x, 50, x + 1}); // one column
            }
            for (const Rect& window : windows) {
                const Region seen = QDScan::ShapeFrame(shapes[s], pen, window);
                ASSERT_TRUE(seen == Region::Intersection(whole, Region(window)))
                    << "shape " << s << " pen " << pen.h << "x" << pen.v << " window " << window.top << ","
                    << window.left;
            }
        }
    }
}
