// PNG and JPEG export: the drawing's size at 72 dpi on white, checked with ImageMagick.

#include "UImageExport.h"
#include "MacErrors.h"
#include "PictReader.h"
#include "QDHost.h"
#include "QuickDraw.h"

#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>

#include <gtest/gtest.h>

namespace {

// ImageMagick's view of the file: format, width, height, horizontal resolution and quality.
QString Identify(const FSSpec& file) {
    QProcess identify;
    // PixelsPerInch makes %x come back in dots per inch whatever unit the file stores, so both
    // formats can be compared with 72.
    identify.start("identify", {"-units", "PixelsPerInch", "-format", "%m %w %h %x %Q",
                                QString::fromStdString(file.path)});
    // A tool that can't start, runs over 20 seconds or exits with an error yields a text no
    // expectation matches, so the caller's check fails and prints it.
    if (!identify.waitForFinished(20000) || identify.exitCode() != 0) {
        return "identify failed: " + QString::fromUtf8(identify.readAllStandardError());
    }
    return QString::fromUtf8(identify.readAllStandardOutput()).trimmed();
}

TEST(ImageExport, WritesPngAndJpegOfTheFrameSize) {
    QTemporaryDir dir;
    // Rect lists top, left, bottom, right: the width is 120 - 20 and the height 60 - 10.
    const Rect frame{10, 20, 60, 120}; // 100 x 50
    auto draw = [&] {
        Rect corner{10, 20, 20, 30};
        PaintRect(&corner);
    };
    const FSSpec png{dir.filePath("page.png").toStdString()};
    const FSSpec jpeg{dir.filePath("page.jpg").toStdString()};
    ASSERT_TRUE(UImageExport::ExportDrawing(frame, draw, png, UImageExport::kPNGFormat));
    ASSERT_TRUE(UImageExport::ExportDrawing(frame, draw, jpeg, UImageExport::kJPEGFormat));

    // PNG keeps its resolution in whole pixels per metre, so 72 dpi is stored as 2835 and reads
    // back as about 72.01; only the start of the text is compared.
    EXPECT_TRUE(Identify(png).startsWith("PNG 100 50 72")) << Identify(png).toStdString();
    EXPECT_EQ(Identify(jpeg), "JPEG 100 50 72 75");

    // Frame's top-left is the first pixel; the rest is white.
    QImage image(QString::fromStdString(png.path));
    // The mask drops the alpha byte, leaving the colour alone.
    EXPECT_EQ(image.pixel(0, 0) & 0xFFFFFF, 0u);
    EXPECT_EQ(image.pixel(9, 9) & 0xFFFFFF, 0u);
    // A Rect's bottom and right edges are exclusive: the 10 x 10 corner ends at pixel 9, and pixel
    // 10 is the first white one.
    EXPECT_EQ(image.pixel(10, 10) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(image.pixel(99, 49) & 0xFFFFFF, 0xFFFFFFu);
}

TEST(ImageExport, RefusesOtherFormatsAndEmptyFrames) {
    QTemporaryDir dir;
    const FSSpec file{dir.filePath("x").toStdString()};
    EXPECT_EQ(UImageExport::ExportDrawing(
                  Rect{0, 0, 10, 10}, [] {}, file, FourCC("PICT"))
                  .err,
              paramErr);
    EXPECT_EQ(UImageExport::ExportDrawing(
                  Rect{0, 0, 0, 10}, [] {}, file, UImageExport::kPNGFormat)
                  .err,
              memFullErr);
    // Neither refused call may leave a file behind.
    EXPECT_FALSE(UFiles::FileExists(file));
}

} // namespace

namespace {

TEST(ImageExport, PicturesAreWrittenAsPngJpegAndPictFiles) {
    QTemporaryDir dir;
    QImage scratch(200, 100, QImage::Format_RGB32);
    const std::unique_ptr<GrafPort> port = NewImagePort(scratch);
    const GrafPtr saved = GetPort();
    // OpenPicture records drawing in the current port, so the port must be set first; the saved
    // one returns before this port is destroyed.
    SetPort(port.get());
    const Rect frame{20, 10, 60, 90}; // 80 x 40, not at the origin
    PicHandle pic = OpenPicture(&frame);
    const Rect corner{20, 10, 30, 20};
    PaintRect(&corner);
    ClosePicture();
    SetPort(saved);

    const FSSpec png{dir.filePath("pic.png").toStdString()};
    const FSSpec jpeg{dir.filePath("pic.jpg").toStdString()};
    const FSSpec pict{dir.filePath("pic.pict").toStdString()};
    ASSERT_TRUE(UImageExport::ExportPicture(*pic, png, UImageExport::kPNGFormat));
    ASSERT_TRUE(UImageExport::ExportPicture(*pic, jpeg, UImageExport::kJPEGFormat));
    ASSERT_TRUE(UImageExport::ExportPicture(*pic, pict, UImageExport::kPICTFormat));
    EXPECT_TRUE(Identify(png).startsWith("PNG 80 40 72")) << Identify(png).toStdString();
    EXPECT_EQ(Identify(jpeg), "JPEG 80 40 72 75");
    QImage image(QString::fromStdString(png.path));
    EXPECT_EQ(image.pixel(0, 0) & 0xFFFFFF, 0u);
    EXPECT_EQ(image.pixel(12, 12) & 0xFFFFFF, 0xFFFFFFu);

    // A PICT file: 512 zero bytes, then the picture, which reads back with its frame.
    ByteBlock file;
    ASSERT_TRUE(UFiles::ReadWholeFile(pict, file));
    // The size must be proven first, since the count and the copy below step 512 bytes into the
    // block.
    ASSERT_GT(file.size(), 512u);
    EXPECT_EQ(std::count(file.begin(), file.begin() + 512, 0), 512);
    PictInfo info;
    EXPECT_EQ(GetPictInfo(ByteBlock(file.begin() + 512, file.end()), &info), noErr);
    EXPECT_EQ(info.sourceRect, frame);
    // The exports read through the handle, so it is released only after the last of them.
    KillPicture(pic);

    EXPECT_EQ(UImageExport::ExportPicture(Picture{}, png, UImageExport::kPNGFormat).err, memFullErr);
    // With both an empty picture and an unknown format, the format's error is the one reported.
    EXPECT_EQ(UImageExport::ExportPicture(Picture{}, png, FourCC("GIFf")).err, paramErr);
}

} // namespace
