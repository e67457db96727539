// The clipboard's real picture converters: another program's PNG becomes our picture, our picture
// is offered as PNG as well.

#include "ScrapPictures.h"
#include "ImagePort.h"
#include "PictReader.h"
#include "PictWriter.h"
#include "UScrap.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>

#include <gtest/gtest.h>

namespace {

class ScrapPictures : public ::testing::Test {
protected:
    void SetUp() override {
        InstallScrapPictureConverters();
        UScrap::ClearData();
    }
    void TearDown() override {
        UScrap::SetPictureConverters({});
        UScrap::ClearData();
    }
};

// A 30 x 20 picture with a black 10 x 10 square at its top-left, framed at (5, 5).
ByteBlock SquarePict() {
    ImagePort port(60, 40);
    const Rect frame{5, 5, 25, 35};
    PicHandle pic = OpenPicture(&frame);
    const Rect square{5, 5, 15, 15};
    PaintRect(&square);
    ClosePicture();
    ByteBlock bytes = PictWriter::Write(*pic);
    KillPicture(pic);
    return bytes;
}

TEST_F(ScrapPictures, AnotherProgramsImageReadsAsAPictureOfItsPixels) {
    QImage image(7, 5, QImage::Format_RGB32);
    image.fill(Qt::white);
    image.setPixel(6, 4, qRgb(255, 0, 0));
    QGuiApplication::clipboard()->setImage(image);

    ByteBlock pict;
    ASSERT_GT(UScrap::GetData(FourCC("PICT"), &pict), 0);
    OSErr err = noErr;
    const std::unique_ptr<Picture> picture = PictReader::Read(pict, &err);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(err, noErr);
    EXPECT_EQ(picture->picFrame, (Rect{0, 0, 5, 7}));

    ImagePort port(7, 5);
    const Rect frame = picture->picFrame;
    DrawPicture(picture.get(), &frame);
    EXPECT_EQ(port.At(6, 4), 0xFF0000u);
    EXPECT_EQ(port.At(0, 0), 0xFFFFFFu);
}

TEST_F(ScrapPictures, OurPictureIsAlsoOfferedAsPNG) {
    const ByteBlock pict = SquarePict();
    UScrap::SetData(FourCC("PICT"), pict, true);
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    ASSERT_TRUE(mime->hasFormat("image/png"));
    QImage png;
    ASSERT_TRUE(png.loadFromData(mime->data("image/png"), "PNG"));
    // The frame's size at 72 dpi, the square black at the frame's top-left, white elsewhere.
    EXPECT_EQ(png.size(), QSize(30, 20));
    EXPECT_EQ(png.pixel(0, 0) & 0xFFFFFF, 0u);
    EXPECT_EQ(png.pixel(9, 9) & 0xFFFFFF, 0u);
    EXPECT_EQ(png.pixel(10, 10) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(png.pixel(29, 19) & 0xFFFFFF, 0xFFFFFFu);
    // Our own reading keeps the PICT as it was put.
    ByteBlock back;
    UScrap::GetData(FourCC("PICT"), &back);
    EXPECT_EQ(back, pict);
}

TEST_F(ScrapPictures, DataThatIsNoPictureConvertsToNothing) {
    ByteBlock out;
    EXPECT_FALSE(ConvertPictToPNG(ByteBlock{0, 1, 2}, out));
    EXPECT_FALSE(ConvertImageToPict(ByteBlock{'n', 'o', 't'}, out));
    UScrap::SetData(FourCC("PICT"), ByteBlock{0, 1, 2}, true);
    EXPECT_FALSE(QGuiApplication::clipboard()->mimeData()->hasFormat("image/png"));
}

} // namespace
