// Specimen sheet of a notation font: every code 33-254 at the family's default size and at
// twice that size, each on a light box showing the glyph's frame (advance x ink height), with
// the code number above it.
//
//   font_specimen Family.ttf out.png
//
// The default size is read from the font: its units per em are 100 times its size in pixels.

#include "UFiles.h"

#include <QBuffer>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>

#include <array>
#include <cstdio>

namespace {

// Digits as 3x5 bitmaps, so labels need no system font.
constexpr std::array<const char*, 10> kDigits = {
    "111101101101111", "010110010010111", "111001111100111", "111001111001111", "101101111001001",
    "111100111001111", "111100111101111", "111001001010010", "111101111101111", "111101111001111"};

void DrawNumber(QPainter& p, int x, int y, int n, int scale) {
    const QString text = QString::number(n);
    for (QChar c : text) {
        const char* bits = kDigits[static_cast<size_t>(c.digitValue())];
        for (int i = 0; i < 15; ++i) {
            if (bits[i] == '1')
                p.fillRect(x + (i % 3) * scale, y + (i / 3) * scale, scale, scale, Qt::darkGray);
        }
        x += 4 * scale;
    }
}

void DrawGlyph(QPainter& p, const QRawFont& font, quint32 index, QPointF origin) {
    const QRectF ink = font.pathForGlyph(index).boundingRect();
    const qreal advance = font.advancesForGlyphIndexes(QList<quint32>{index}).value(0).x();
    // The frame the editor gives the sign: advance wide, ink high, standing on the baseline.
    p.fillRect(QRectF(origin.x(), origin.y() - ink.height(), advance, ink.height()), QColor(200, 225, 255));
    QGlyphRun run;
    run.setRawFont(font);
    run.setGlyphIndexes({index});
    run.setPositions({QPointF(0, 0)});
    p.drawGlyphRun(origin, run);
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: font_specimen Family.ttf out.png\n");
        return 2;
    }
    QRawFont probe(QString::fromLocal8Bit(argv[1]), 100);
    if (!probe.isValid()) {
        std::fprintf(stderr, "font_specimen: cannot load %s\n", argv[1]);
        return 1;
    }
    const int size = qMax(1, static_cast<int>(probe.unitsPerEm() / 100));
    const QRawFont small(QString::fromLocal8Bit(argv[1]), size, QFont::PreferNoHinting);
    const QRawFont large(QString::fromLocal8Bit(argv[1]), 2 * size, QFont::PreferNoHinting);

    const int columns = 16;
    const int cellW = 5 * size + 16;
    const int cellH = 3 * size + 24;
    const int header = 24;
    QImage image(columns * cellW + 1, header + 14 * cellH + 1, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::TextAntialiasing, false);
    p.setRenderHint(QPainter::Antialiasing, false);
    // Title: the family's size in pixels (the name is in the file name).
    DrawNumber(p, 4, 4, size, 3);

    for (int code = 33; code <= 254; ++code) {
        const int cell = code - 32;
        const int x = (cell % columns) * cellW;
        const int y = header + (cell / columns) * cellH;
        p.setPen(QColor(210, 210, 210));
        p.drawRect(x, y, cellW, cellH);
        DrawNumber(p, x + 3, y + 3, code, 2);
        const QList<quint32> small_index = small.glyphIndexesForString(QString(QChar(0xF000 + code)));
        const QList<quint32> large_index = large.glyphIndexesForString(QString(QChar(0xF000 + code)));
        if (small_index.value(0) == 0) {
            p.fillRect(x + 3, y + 16, cellW - 6, cellH - 19, Qt::red); // missing glyph
            continue;
        }
        const int baseline = y + cellH - 4;
        p.setPen(Qt::black);
        DrawGlyph(p, small, small_index.value(0), QPointF(x + 4, baseline));
        DrawGlyph(p, large, large_index.value(0), QPointF(x + 4 + 2 * size, baseline));
    }
    p.end();
    // Written whole or not at all: a full disk leaves any earlier sheet as it was.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG")) {
        std::fprintf(stderr, "font_specimen: cannot make the picture for %s\n", argv[2]);
        return 1;
    }
    if (const FileResult written =
            UFiles::ReplaceFile(FSSpec{argv[2]}, png.constData(), std::size_t(png.size()));
        !written) {
        std::fprintf(stderr, "font_specimen: cannot write %s: %s\n", argv[2], written.message.c_str());
        return 1;
    }
    return 0;
}
