// PNG files written by our own writer: every pixel read back as written, at every band boundary,
// and the same bytes whatever the number of threads.

#include "PngWriter.h"

#include <QImage>

#include <cstring>
#include <random>

#include <gtest/gtest.h>

namespace {

// White with scattered colour and black strokes, as a page is: long runs, rows unlike the row above
// and stretches of rows like it.
QImage Page(int width, int height, unsigned seed) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(0xFFFFFFFFu);
    std::mt19937 random(seed);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        if (y % 8 > 4) {
            std::memcpy(row, image.constScanLine(y - 1), std::size_t(width) * sizeof(QRgb));
            continue;
        }
        for (int x = 0; x < width; ++x) {
            if (random() % 7 == 0) {
                row[x] = 0xFF000000u | (random() & 0xFFFFFF);
            } else if ((x + y) % 11 == 0) {
                row[x] = 0xFF000000u;
            }
        }
    }
    return image;
}

QImage Decoded(const ByteBlock& png) {
    QImage image;
    image.loadFromData(png.data(), int(png.size()), "PNG");
    return image;
}

TEST(PngWriter, EveryPixelReadsBackAcrossBandEdges) {
    const int band = PngWriter::kBandRows;
    const struct {
        int width, height;
    } sizes[] = {{1, 1}, {3, 2}, {5, band}, {7, band + 1}, {613, 2 * band + 1}, {612, 792}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        const QImage page = Page(size.width, size.height, unsigned(size.width * 31 + size.height));
        ByteBlock png;
        ASSERT_TRUE(PngWriter::Encode(page, 2835, png));
        const QImage back = Decoded(png);
        ASSERT_FALSE(back.isNull());
        EXPECT_EQ(back.dotsPerMeterX(), 2835);
        EXPECT_EQ(back.dotsPerMeterY(), 2835);
        EXPECT_FALSE(back.hasAlphaChannel());
        EXPECT_EQ(back.convertToFormat(QImage::Format_RGB32), page);
    }
}

TEST(PngWriter, AnotherFormatIsWrittenAsItsColours) {
    QImage page = Page(40, 70, 5).convertToFormat(QImage::Format_RGB888);
    ByteBlock png;
    ASSERT_TRUE(PngWriter::Encode(page, 0, png));
    EXPECT_EQ(Decoded(png).convertToFormat(QImage::Format_RGB888), page);
}

TEST(PngWriter, SameBytesWhateverTheThreads) {
    const QImage page = Page(300, 5 * PngWriter::kBandRows + 9, 17);
    ByteBlock one, three, many;
    ASSERT_TRUE(PngWriter::Encode(page, 2835, one, 1));
    ASSERT_TRUE(PngWriter::Encode(page, 2835, three, 3));
    ASSERT_TRUE(PngWriter::Encode(page, 2835, many, 16));
    EXPECT_EQ(one, three);
    EXPECT_EQ(one, many);
}

// The threads and their compressors are kept from one image to the next: an image written after
// larger, smaller and differently cut ones has the bytes it had before them, on any number of threads.
TEST(PngWriter, AnImageWrittenAfterOthersHasItsOwnBytes) {
    const QImage page = Page(300, 3 * PngWriter::kBandRows + 5, 23);
    ByteBlock before;
    ASSERT_TRUE(PngWriter::Encode(page, 2835, before, 1));
    const QImage others[] = {Page(900, 9 * PngWriter::kBandRows, 3), Page(2, 3, 4), Page(301, 40, 5)};
    for (const unsigned threads : {1u, 3u, 16u}) {
        SCOPED_TRACE(threads);
        for (const QImage& other : others) {
            ByteBlock png;
            ASSERT_TRUE(PngWriter::Encode(other, 2835, png, threads));
            EXPECT_EQ(Decoded(png).convertToFormat(QImage::Format_RGB32), other);
        }
        ByteBlock after;
        ASSERT_TRUE(PngWriter::Encode(page, 2835, after, threads));
        EXPECT_EQ(after, before);
    }
}

TEST(PngWriter, RefusesAnEmptyImage) {
    ByteBlock png{1, 2, 3};
    EXPECT_FALSE(PngWriter::Encode(QImage(), 2835, png));
    EXPECT_EQ(png, (ByteBlock{1, 2, 3}));
}

} // namespace
