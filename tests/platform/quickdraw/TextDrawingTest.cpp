// Drawing and measuring text through the port: pixel sizes that do not depend on the screen,
// notation codes drawn from their own font only, faces and modes, and the three devices.

#include "FontRegistry.h"
#include "ImagePort.h"
#include "MacErrors.h"
#include "QDHost.h"
#include "QDTextFont.h"
#include "QuickDraw.h"
#include "RecordingPort.h"
#include "TestFonts.h"
#include "UNotationFonts.h"

#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <QTransform>
#include <QtGlobal>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <tuple>
#include <vector>

namespace {

SInt16 NotationFont(const char* family) {
    static const bool activated = [] {
        UNotationFonts::Activate();
        return true;
    }();
    (void)activated;
    return FontRegistry::Shared().GetFNum(family);
}

const unsigned char* Counted(std::string& s) {
    s.insert(s.begin(), char(s.size()));
    return reinterpret_cast<const unsigned char*>(s.data());
}

// Collects the debugging output while it lives.
class DebugMessages {
public:
    DebugMessages() { sCollected.clear(), mPrevious = qInstallMessageHandler(&Collect); }
    ~DebugMessages() { qInstallMessageHandler(mPrevious); }
    const std::vector<std::string>& Lines() const { return sCollected; }

private:
    static void Collect(QtMsgType, const QMessageLogContext&, const QString& text) {
        sCollected.push_back(text.toStdString());
    }
    static inline std::vector<std::string> sCollected;
    QtMessageHandler mPrevious = nullptr;
};

} // namespace

TEST(TextDrawing, MetricsArePixelSizesWhateverTheScreen) {
    const SInt16 font = TestGlyphsFont();
    ASSERT_NE(font, 0);
    struct Case {
        SInt16 size;
        SInt16 ascent;    // ceil(0.8 size); at 96 dpi a point size would give a third more
        SInt16 descent;   // ceil(0.2 size)
        SInt16 charWidth; // round(0.7 size)
    };
    for (const Case c : {Case{9, 8, 2, 6}, Case{12, 10, 3, 8}, Case{24, 20, 5, 17}}) {
        SCOPED_TRACE(c.size);
        // Two images that claim very different resolutions.
        ImagePort low(40, 40);
        low.Image().setDotsPerMeterX(2835), low.Image().setDotsPerMeterY(2835); // 72 dpi
        TextFont(font), TextSize(c.size);
        FontInfo info;
        GetFontInfo(&info);
        EXPECT_EQ(info.ascent, c.ascent);
        EXPECT_EQ(info.descent, c.descent);
        EXPECT_EQ(CharWidth('A'), c.charWidth);
        MoveTo(2, 30);
        DrawChar('A');
        const QImage lowImage = low.Image().copy();
        {
            ImagePort high(40, 40);
            high.Image().setDotsPerMeterX(11811), high.Image().setDotsPerMeterY(11811); // 300 dpi
            TextFont(font), TextSize(c.size);
            MoveTo(2, 30);
            DrawChar('A');
            EXPECT_EQ(high.Image(), lowImage);
        }
        // The square is 0.5 size wide and high, standing on the baseline.
        const int side = int(std::lround(0.6 * c.size) - std::lround(0.1 * c.size));
        EXPECT_EQ(low.CountNonWhite(), side * side);
        EXPECT_NE(low.At(2 + c.size / 2, 29), 0xFFFFFFu); // ink just above the baseline
        EXPECT_EQ(low.At(2 + c.size / 2, 30), 0xFFFFFFu); // none on it
    }
}

TEST(TextDrawing, NotationCodeTheFontLacksDrawsNothingAndIsReported) {
    const SInt16 font = TestGlyphsFont();
    ImagePort image(40, 30);
    TextFont(font), TextSize(12);
    EXPECT_EQ(CharWidth('C'), 0);
    DebugMessages messages;
    MoveTo(2, 20);
    DrawChar('C');
    EXPECT_EQ(image.CountNonWhite(), 0); // no glyph of another font either
    Point pen;
    GetPen(&pen);
    EXPECT_EQ(pen.h, 2);
    ASSERT_EQ(messages.Lines().size(), 1u);
    EXPECT_NE(messages.Lines()[0].find("KSTestGlyphs"), std::string::npos);
    EXPECT_NE(messages.Lines()[0].find("67"), std::string::npos);
    // The codes around it still draw, closing up over the missing one.
    std::string s = "ACB";
    DrawString(Counted(s));
    GetPen(&pen);
    EXPECT_EQ(pen.h, 2 + 2 * 8);
    EXPECT_GT(image.CountNonWhite(), 0);
}

TEST(TextDrawing, AllThreeDevicesDrawText) {
    const SInt16 font = TestGlyphsFont();
    auto draw = [font] {
        TextFont(font), TextSize(12), TextMode(srcOr);
        MoveTo(3, 20);
        std::string s = "AB";
        DrawString(Counted(s));
    };
    // Raster: a 6 x 6 square at 1.2 pixels from the pen, then 8 pixels (the advance) further on
    // a 4 x 4 square lifted 1.2 pixels off the baseline.
    ImagePort raster(24, 24);
    draw();
    const std::string expected = "......................\n"
                                 "....######............\n"
                                 "....######...####.....\n"
                                 "....######...####.....\n"
                                 "....######...####.....\n"
                                 "....######...####.....\n"
                                 "....######............\n";
    const std::string art = raster.Art();
    std::string rows;
    for (int y = 13; y < 20; ++y) {
        rows += art.substr(size_t(y) * 25, 22) + "\n";
    }
    EXPECT_EQ(rows, expected) << art;
    EXPECT_EQ(raster.CountNonWhite(), 36 + 16);

    // Recording: one text op with everything a picture needs.
    {
        RecordingPort recording;
        TextFace(bold | underline);
        draw();
        ASSERT_EQ(recording.Ops().size(), 1u);
        const QDOp& op = recording.Ops()[0];
        ASSERT_EQ(op.kind, QDOp::Kind::text);
        EXPECT_EQ(op.text.bytes, "AB");
        EXPECT_EQ(op.text.fontName, "KSTestGlyphs");
        EXPECT_EQ(op.text.fontNumber, font);
        EXPECT_EQ(op.text.size, 12);
        EXPECT_EQ(op.text.face, bold | underline);
        EXPECT_EQ(op.text.mode, srcOr);
        EXPECT_EQ(op.text.pen, (Point{20, 3}));
    }

    // Vector, through a painter into an image: the same pixels as the raster device.
    QImage vector(24, 24, QImage::Format_RGB32);
    vector.fill(Qt::white);
    {
        QPainter painter(&vector);
        auto port = NewPainterPort(painter, Rect{0, 0, 24, 24});
        const GrafPtr saved = GetPort();
        SetPort(port.get());
        draw();
        SetPort(saved);
    }
    EXPECT_EQ(vector, raster.Image());
}

TEST(TextDrawing, RomanBytesAreMacRoman) {
    ImagePort image(10, 10);
    const SInt16 font = FontRegistry::Shared().GetFNum("DejaVu Sans");
    ASSERT_NE(font, 0) << "DejaVu Sans is installed with Qt's fonts";
    TextFont(font), TextSize(24);
    QFont qfont(QStringLiteral("DejaVu Sans"));
    qfont.setPixelSize(24);
    const QRawFont raw = QRawFont::fromFont(qfont);
    auto advance = [&raw](char16_t code) {
        return int(std::lround(raw.advancesForGlyphIndexes(raw.glyphIndexesForString(QString(QChar(code))),
                                                           QRawFont::UseDesignMetrics)[0]
                                   .x()));
    };
    // Byte 0xD0 is an en dash in Mac Roman, not the Latin-1 eth.
    ASSERT_NE(advance(0x2013), advance(0x00D0));
    EXPECT_EQ(CharWidth(0xD0), advance(0x2013));
    std::string s = "\xD0\xD0";
    EXPECT_EQ(StringWidth(Counted(s)), 2 * advance(0x2013));
}

// A run of characters (what a turned text hands the devices) draws a character that a code stands
// for exactly as that code, and one that none stands for from the font by its code point: raster
// and vector alike, cell and glyphs, and a symbol font lacking it draws nothing there.
TEST(TextDrawing, ARunOfCharactersDrawsAsItsCodesAndTheRestFromTheFont) {
    const SInt16 symbol = TestGlyphsFont();
    const SInt16 roman = FontRegistry::Shared().GetFNum("DejaVu Sans");
    ASSERT_NE(roman, 0);
    struct Case {
        SInt16 font;
        std::string bytes; // the codes, or nothing when no code stands for the characters
        std::u32string chars;
    };
    const Case cases[] = {
        {symbol, "AB", U"\uF041B"},           // the symbol code and the byte of B, as codes
        {symbol, "AB", U"A\u2192B"},          // the test font has no arrow: nothing, no width
        {roman, "\xD0\x8E", U"\u2013\u00e9"}, // Mac Roman's en dash and e acute
        {roman, "", U"\u2192\u0160"},         // an arrow and an S caron: Mac Roman has neither
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chars.size());
        QDTextRun run;
        run.fontNumber = c.font;
        run.size = 24;
        run.pen = Point{30, 4};
        run.chars = c.chars;
        run.mode = srcCopy; // the cell too: as wide as the characters
        run.back = RGBColor{0xFFFF, 0xFFFF, 0};
        const QDTextFont font(run);
        auto draw = [](GrafPort& port, const QDTextRun& r) { port.Device().DrawTextRun(port, r); };
        ImagePort raster(80, 40);
        draw(raster.Port(), run);
        ASSERT_GT(raster.CountNonWhite(), 20);
        QImage vector(80, 40, QImage::Format_RGB32);
        vector.fill(Qt::white);
        {
            QPainter painter(&vector);
            auto port = NewPainterPort(painter, Rect{0, 0, 40, 80});
            draw(*port, run);
        }
        if (c.font == symbol) {
            EXPECT_EQ(vector, raster.Image()); // square glyphs: the same pixels
        } else {
            EXPECT_LT(std::abs(ImagePort::CountNonWhiteOf(vector) - raster.CountNonWhite()),
                      raster.CountNonWhite() / 5);
        }
        if (c.bytes.empty()) {
            // Nothing in Mac Roman: the characters are the font's own, not stand-ins.
            QDTextRun questions = run;
            questions.chars.clear();
            questions.bytes = std::string(c.chars.size(), '?');
            ImagePort stand(80, 40);
            draw(stand.Port(), questions);
            EXPECT_NE(raster.Image(), stand.Image());
            QFont qfont(QStringLiteral("DejaVu Sans"));
            qfont.setPixelSize(24);
            const QRawFont raw = QRawFont::fromFont(qfont);
            SInt32 width = 0;
            for (const char32_t code : c.chars) {
                const QList<quint32> glyphs = raw.glyphIndexesForString(QString::fromUcs4(&code, 1));
                ASSERT_NE(glyphs.value(0), 0u);
                width += SInt32(
                    std::lround(raw.advancesForGlyphIndexes(glyphs, QRawFont::UseDesignMetrics)[0].x()));
            }
            EXPECT_EQ(font.RunWidth(run), width);
            continue;
        }
        QDTextRun codes = run;
        codes.chars.clear();
        codes.bytes = c.bytes;
        ImagePort byCodes(80, 40);
        draw(byCodes.Port(), codes);
        EXPECT_EQ(raster.Image(), byCodes.Image());
        EXPECT_EQ(font.RunWidth(run), font.TextWidth(c.bytes));
    }
}

TEST(TextDrawing, FacesChangeWidthsAndInk) {
    const SInt16 font = TestGlyphsFont();
    ImagePort image(40, 30);
    TextFont(font), TextSize(12);
    // The test font has no bold or italic of its own, so both are made from the plain glyphs.
    const struct {
        Style face;
        SInt16 extra;
    } cases[] = {{normal, 0}, {bold, 1},      {italic, 0}, {underline, 0},           {outline, 1},
                 {shadow, 2}, {condense, -1}, {extend, 1}, {Style(bold | extend), 2}};
    for (const auto& c : cases) {
        TextFace(c.face);
        EXPECT_EQ(CharWidth('A'), 8 + c.extra) << int(c.face);
    }

    auto inkOf = [&](Style face) {
        image.Image().fill(Qt::white);
        TextFace(face);
        MoveTo(4, 20);
        DrawChar('A');
        return image.Art();
    };
    const std::string plain = inkOf(normal);
    EXPECT_EQ(image.At(7, 17), 0x000000u); // inside the filled square
    inkOf(outline);
    EXPECT_EQ(image.At(7, 17), 0xFFFFFFu); // hollow
    EXPECT_GT(image.CountNonWhite(), 0);
    inkOf(underline);
    EXPECT_EQ(image.At(6, 21), 0x000000u); // a line under the baseline
    inkOf(bold);
    EXPECT_EQ(image.CountNonWhite(), 7 * 6); // one pixel wider
    inkOf(italic);
    EXPECT_NE(image.Art(), plain);
    EXPECT_EQ(image.CountNonWhite(), 36);
}

// A run's outline is each glyph's own outline, where the run's pen has come to at that glyph: with
// the faces made from the plain outlines (a bold copy a pixel to the right, italics slanted), at the
// origin and away from it, from bytes and from characters.
TEST(TextDrawing, ARunsOutlineIsItsGlyphsEachAtItsPlace) {
    const SInt16 roman = FontRegistry::Shared().GetFNum("DejaVu Sans");
    ASSERT_NE(roman, 0);
    const struct {
        SInt16 font;
        Style face;
        Point pen;
        std::string bytes;
        std::u32string chars;
    } cases[] = {
        {TestGlyphsFont(), normal, Point{20, 3}, "ABA", U""},
        {TestGlyphsFont(), bold, Point{-7, 31}, "AB", U""},
        {TestGlyphsFont(), italic, Point{0, 0}, "BA", U""},
        {TestGlyphsFont(), Style(bold | italic), Point{5, 0}, "AAB", U""},
        {roman, normal, Point{0, 0}, "g&Q,", U""},
        {roman, normal, Point{-13, 400}, "", U"e\u2192\u00e9"},
        {roman, bold, Point{17, -9}, "Sog", U""},
        {roman, italic, Point{9, 11}, "fy", U""},
    };
    const auto elements = [](const QPainterPath& path) {
        std::vector<std::tuple<int, double, double>> all;
        for (int i = 0; i < path.elementCount(); ++i) {
            const QPainterPath::Element& e = path.elementAt(i);
            all.emplace_back(int(e.type), e.x, e.y);
        }
        return all;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.font << " face " << int(c.face) << " pen " << c.pen.h << "," << c.pen.v);
        QDTextRun run;
        run.fontNumber = c.font;
        run.size = 24;
        run.face = c.face;
        run.pen = c.pen;
        run.bytes = c.bytes;
        run.chars = c.chars;
        const QDTextFont font(run);
        QPainterPath whole;
        font.Outline(run, whole);
        // Each character alone at the origin, moved to its place along the run.
        QPainterPath placed;
        SInt32 h = c.pen.h;
        const size_t count = c.chars.empty() ? c.bytes.size() : c.chars.size();
        for (size_t i = 0; i < count; ++i) {
            QDTextRun one = run;
            one.pen = Point{0, 0};
            one.bytes = c.chars.empty() ? c.bytes.substr(i, 1) : std::string();
            one.chars = c.chars.empty() ? std::u32string() : c.chars.substr(i, 1);
            QPainterPath alone;
            font.Outline(one, alone);
            ASSERT_FALSE(alone.isEmpty());
            placed.addPath(alone.translated(h, c.pen.v));
            h += font.RunWidth(one);
        }
        EXPECT_EQ(elements(whole), elements(placed));
    }
    // The test font has no bold or italic of its own: a made-up bold is the plain outline and the
    // same a pixel to the right, a made-up italic the plain outline slanted a pixel to the right for
    // every four above the baseline.
    QDTextRun plain;
    plain.fontNumber = TestGlyphsFont();
    plain.size = 24;
    plain.bytes = "B";
    QPainterPath upright;
    QDTextFont(plain).Outline(plain, upright);
    QPainterPath smeared = upright;
    smeared.addPath(upright.translated(1, 0));
    const QPainterPath slanted = QTransform(1, 0, -0.25, 1, 0, 0).map(upright);
    QPainterPath slantedSmeared = slanted;
    slantedSmeared.addPath(slanted.translated(1, 0));
    const struct {
        Style face;
        const QPainterPath& expected;
    } made[] = {{bold, smeared}, {italic, slanted}, {Style(bold | italic), slantedSmeared}};
    for (const auto& m : made) {
        QDTextRun run = plain;
        run.face = m.face;
        QPainterPath outline;
        QDTextFont(run).Outline(run, outline);
        EXPECT_EQ(elements(outline), elements(m.expected)) << int(m.face);
    }
}

TEST(TextDrawing, ModesCopyOrXor) {
    const SInt16 font = TestGlyphsFont();
    ImagePort image(30, 30);
    const Rect all{0, 0, 30, 30};
    FillRect(&all, &qd.gray);
    const QImage gray = image.Image().copy();
    TextFont(font), TextSize(12);
    std::string s = "A"; // a 6 x 6 square from (5, 14) to (10, 19) in a cell of 8 x 10
    const unsigned char* text = Counted(s);

    TextMode(srcOr);
    MoveTo(4, 20);
    DrawString(text);
    EXPECT_EQ(image.Image().pixel(4, 17), gray.pixel(4, 17)); // or keeps the destination
    EXPECT_EQ(image.Image().pixel(5, 13), gray.pixel(5, 13));
    EXPECT_EQ(image.At(5, 14), 0x000000u);

    TextMode(srcCopy);
    MoveTo(4, 20);
    DrawString(text);
    // The cell (ascent 10, descent 3, over the 8-pixel advance) becomes background, the glyph
    // foreground.
    for (int y = 10; y < 23; ++y) {
        for (int x = 4; x < 12; ++x) {
            const bool ink = x >= 5 && x <= 10 && y >= 14 && y <= 19;
            ASSERT_EQ(image.At(x, y), ink ? 0x000000u : 0xFFFFFFu) << x << "," << y;
        }
    }
    EXPECT_EQ(image.Image().pixel(4, 9), gray.pixel(4, 9));
    EXPECT_EQ(image.Image().pixel(12, 15), gray.pixel(12, 15));

    image.Image() = gray.copy();
    TextMode(srcXor);
    MoveTo(4, 20);
    DrawString(text);
    EXPECT_NE(image.Image(), gray);
    MoveTo(4, 20);
    DrawString(text);
    EXPECT_EQ(image.Image(), gray);
}

TEST(TextDrawing, NotationGlyphMeasuredByAdvanceAndOutlineHeight) {
    // TanzoPins 33, the black pin: a solid needle 5 pixels wide and 11 high at 16 pixels.
    const SInt16 font = NotationFont("TanzoPins");
    ASSERT_NE(font, 0);
    RecordingPort port;
    TextFont(font), TextSize(16);
    SetOutlinePreferred(true);
    const unsigned char ch = 33;
    Rect bounds;
    SInt16 yMax = 0, yMin = 0;
    ASSERT_EQ(OutlineMetrics(1, &ch, Point{1, 1}, Point{1, 1}, &yMax, &yMin, nullptr, nullptr, &bounds),
              noErr);
    SetOutlinePreferred(false);
    EXPECT_EQ(CharWidth(ch), 5);
    EXPECT_EQ(bounds.bottom - bounds.top, 11);
    EXPECT_EQ(bounds, (Rect{-11, 0, 0, 5}));
    EXPECT_EQ(yMax, 11);
    EXPECT_EQ(yMin, 0);
    // Twice the size, twice the glyph.
    TextSize(32);
    ASSERT_EQ(OutlineMetrics(1, &ch, Point{1, 1}, Point{1, 1}, nullptr, nullptr, nullptr, nullptr, &bounds),
              noErr);
    EXPECT_EQ(CharWidth(ch), 10);
    EXPECT_EQ(bounds.bottom - bounds.top, 22);
}

TEST(TextDrawing, RealFontKnowsFamiliesNotSizes) {
    const SInt16 font = TestGlyphsFont();
    EXPECT_TRUE(RealFont(font, 9));
    EXPECT_TRUE(RealFont(font, 37));
    EXPECT_TRUE(RealFont(systemFont, 12));
    // A number no family has, whatever families there are.
    const std::set<SInt16> taken = FamilyNumbersTaken();
    SInt16 none = FontRegistry::kFirstHashedNumber;
    while (taken.count(none) != 0) {
        ++none;
    }
    EXPECT_FALSE(RealFont(none, 12));
}

namespace {

// How much of each pixel of a width x height area the outline covers (0 to 1), from the outline
// filled sixteen times finer.
std::vector<double> Coverage(const QPainterPath& outline, int width, int height) {
    constexpr int kFine = 16;
    QImage fine(width * kFine, height * kFine, QImage::Format_Grayscale8);
    fine.fill(0);
    {
        QPainter p(&fine);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.scale(kFine, kFine);
        p.fillPath(outline, Qt::white);
    }
    std::vector<double> cover(std::size_t(width) * std::size_t(height), 0.0);
    for (int y = 0; y < fine.height(); ++y) {
        const uchar* row = fine.constScanLine(y);
        for (int x = 0; x < fine.width(); ++x) {
            if (row[x] != 0) {
                cover[std::size_t(y / kFine) * std::size_t(width) + std::size_t(x / kFine)] +=
                    1.0 / (kFine * kFine);
            }
        }
    }
    return cover;
}

} // namespace

// Text drawn without smoothing at the sizes a score uses keeps every stroke of its glyphs: wherever
// the glyphs' outlines (what a printer draws) put two whole pixels of ink into a square of 3 x 3
// pixels, the drawn text has a pixel in that square or a pixel beyond it. Outlines filled as they are, not
// fitted to the pixels, lose the stems and bars that fall between pixel centres: at 10 points "Kinescriber
// import test" read "Kiresrriber import Lest". A family whose font has no hinting program of its own
// (tests/data/fonts/plain, its letters all stems and bars about a pixel thick) is fitted by nothing.
TEST(TextDrawing, SmallTextKeepsEveryStroke) {
    std::string text =
        "Kinescriber import test - abcdefghijklmnopqrstuvwxyz ABCDEFGHIJKLMNOPQRSTUVWXYZ 0123456789";
    const SInt16 geneva = 3; // the classic family of a score's headers, drawn with what stands in for it
    const SInt16 serif = FontRegistry::Shared().GetFNum("DejaVu Serif");
    ASSERT_NE(serif, 0);
    FontRegistry::ActivateFolder(KS_TEST_DATA_DIR "/fonts/plain");
    const SInt16 unhinted = FontRegistry::Shared().GetFNum("KSTestPlainSans");
    ASSERT_NE(unhinted, 0);
    constexpr int kWidth = 1000, kHeight = 30;
    for (const SInt16 family : {geneva, serif, unhinted}) {
        for (SInt16 size = 9; size <= 12; ++size) {
            for (const Style face : {Style(normal), Style(bold)}) {
                SCOPED_TRACE(testing::Message()
                             << "family " << family << ", size " << size << ", face " << int(face));
                ImagePort port(kWidth, kHeight);
                TextFont(family), TextSize(size), TextFace(face), TextMode(srcOr);
                MoveTo(4, 20);
                std::string counted = text;
                DrawString(Counted(counted));
                QDTextRun run;
                run.fontNumber = family;
                run.size = size;
                run.face = face;
                run.pen = Point{20, 4};
                run.bytes = text;
                QPainterPath outline;
                QDTextFont(run).Outline(run, outline);
                const std::vector<double> cover = Coverage(outline, kWidth, kHeight);
                int lost = 0;
                std::string where;
                for (int y = 1; y + 1 < kHeight; ++y) {
                    for (int x = 1; x + 1 < kWidth; ++x) {
                        double ink = 0.0;
                        for (int dy = -1; dy <= 1; ++dy) {
                            for (int dx = -1; dx <= 1; ++dx) {
                                ink += cover[std::size_t(y + dy) * kWidth + std::size_t(x + dx)];
                            }
                        }
                        // Fitting to the pixels may move an edge by a pixel: a pixel further on counts.
                        bool drawn = false;
                        for (int dy = -2; dy <= 2; ++dy) {
                            for (int dx = -2; dx <= 2; ++dx) {
                                drawn = drawn || port.At(std::clamp(x + dx, 0, kWidth - 1),
                                                         std::clamp(y + dy, 0, kHeight - 1)) != 0xFFFFFF;
                            }
                        }
                        if (ink >= 2.0 && !drawn) {
                            if (lost++ < 5) {
                                where += " (" + std::to_string(x) + "," + std::to_string(y) + ")";
                            }
                        }
                    }
                }
                EXPECT_EQ(lost, 0) << "strokes lost around" << where;
            }
        }
    }
}
