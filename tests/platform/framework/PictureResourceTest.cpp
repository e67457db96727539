// Pictures of 'PICT' resources, stored as our PICT bytes or as PNG, drawn by the picture pane and
// by graphic buttons.

#include "PictureResource.h"
#include "ImagePort.h"
#include "LButton.h"
#include "LPicture.h"
#include "PictWriter.h"
#include "QDHost.h"
#include "QuickDraw.h"
#include "TestResources.h"
#include "UFiles.h"
#include "UReanimator.h"
#include "URegistrar.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A 20 x 10 picture: its left half black, its right half white.
ByteBlock HalfBlackPict() {
    ImagePort port(20, 10);
    const Rect frame{0, 0, 10, 20};
    PicHandle pic = OpenPicture(&frame);
    const Rect left{0, 0, 10, 10};
    PaintRect(&left);
    ClosePicture();
    ByteBlock bytes = PictWriter::Write(*pic);
    KillPicture(pic);
    return bytes;
}

class PictureResources : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterFrameworkClasses();
        QDir(dir.path()).mkpath("PICT");
        QDir(dir.path()).mkpath("PPob");
        ASSERT_TRUE(
            UFiles::ReplaceFile(FSSpec{dir.filePath("PICT/9120.pict").toStdString()}, HalfBlackPict()));
        const std::string description = R"({ "class": "wind", "title": "Pictures", "frame": [0, 0, 200, 60],
            "panes": [ { "class": "pict", "id": 1, "frame": [10, 10, 40, 20], "picture": 9120 },
                       { "class": "butn", "id": 2, "frame": [60, 10, 40, 20], "graphicsType": "PICT", "normal": 9120 },
                       { "class": "pict", "id": 3, "frame": [110, 10, 48, 32], "picture": 7000 } ] })";
        ASSERT_TRUE(UFiles::ReplaceFile(FSSpec{dir.filePath("PPob/9120.json").toStdString()},
                                        ByteBlock(description.begin(), description.end())));
        ResourceStore::AddSearchFolder(dir.path().toStdString());
    }
    void TearDown() override { ResourceStore::RemoveSearchFolder(dir.path().toStdString()); }

    StTestResources testResources; // 'PICT' 7000 is a PNG there
    QTemporaryDir dir;
};

TEST_F(PictureResources, PictAndPngPicturesAreDrawnScaledIntoTheirPanes) {
    std::unique_ptr<LWindow> window(UReanimator::ReadWindow(9120, nullptr));
    window->Show();
    window->UpdatePort();
    const QImage& image = *PortImage(*window->GetMacPort());
    auto isBlack = [&](int h, int v) { return (image.pixel(h, v) & 0xFFFFFF) == 0; };
    // The 20 x 10 picture doubled into 40 x 20: black on the left half only.
    for (int left : {10, 60}) {
        EXPECT_TRUE(isBlack(left + 1, 11)) << left;
        EXPECT_TRUE(isBlack(left + 18, 28)) << left;
        EXPECT_FALSE(isBlack(left + 22, 11)) << left;
        EXPECT_FALSE(isBlack(left + 38, 28)) << left;
    }
    // The PNG picture leaves some pixels of its frame not white.
    int painted = 0;
    for (int v = 10; v < 42; ++v) {
        for (int h = 110; h < 158; ++h) {
            painted += (image.pixel(h, v) & 0xFFFFFF) != 0xFFFFFF;
        }
    }
    EXPECT_GT(painted, 0);
}

TEST_F(PictureResources, PicturesAreKeptUntilTheResourcesChange) {
    PicHandle first = GetPicture(9120);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->picFrame, (Rect{0, 0, 10, 20}));
    EXPECT_EQ(GetPicture(9120), first);
    ASSERT_NE(GetPicture(7000), nullptr);

    EXPECT_EQ(GetPicture(9999), nullptr);
    EXPECT_EQ(ResError(), resNotFound);
    // Bytes that are no picture give none, without a crash.
    ASSERT_TRUE(
        UFiles::ReplaceFile(FSSpec{dir.filePath("PICT/9121.pict").toStdString()}, ByteBlock{1, 2, 3}));
    ResourceStore::Flush();
    EXPECT_EQ(GetPicture(9121), nullptr);
}

} // namespace
