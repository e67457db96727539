// The system clipboard by flavour, and the clipboard attachment's import on resume.

#include "UScrap.h"
#include "Events.h"
#include "FrameworkMessages.h"
#include "LClipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>

#include <gtest/gtest.h>

namespace {

ByteBlock Bytes(std::string_view s) {
    return ByteBlock(s.begin(), s.end());
}

const OSType kKSRB = FourCC("KSRB");
const OSType kPICT = FourCC("PICT");

// The system clipboard and the converters are shared by all tests, so each test starts with an
// empty clipboard and leaves neither data nor converters behind.
class ScrapTest : public ::testing::Test {
protected:
    void SetUp() override { UScrap::ClearData(); }
    void TearDown() override {
        UScrap::SetPictureConverters({});
        UScrap::ClearData();
    }
};

TEST_F(ScrapTest, FlavoursAreAddedOrReplaceTheClipboard) {
    UScrap::SetData(kKSRB, Bytes("2 0 0 ;\r"), true);
    UScrap::SetData(kPICT, Bytes("pict bytes"), false);
    ByteBlock data;
    EXPECT_EQ(UScrap::GetData(kKSRB, &data), 8);
    EXPECT_EQ(data, Bytes("2 0 0 ;\r"));
    EXPECT_EQ(UScrap::GetData(kPICT, &data), 10);
    EXPECT_EQ(data, Bytes("pict bytes"));
    // Under private types: other programs never mistake them for their own data.
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    EXPECT_TRUE(mime->hasFormat("application/x-kinescriber-records"));
    EXPECT_FALSE(mime->hasText());

    // The last argument decides: true replaces the whole clipboard, so the KSRB data goes as well,
    // while false, as for the picture above, adds a flavour beside those already there.
    UScrap::SetData(kPICT, Bytes("other"), true);
    EXPECT_EQ(UScrap::GetData(kKSRB, &data), 0);
    EXPECT_TRUE(data.empty());
    // A null block asks for the size alone.
    EXPECT_EQ(UScrap::GetData(kPICT, nullptr), 5);
}

TEST_F(ScrapTest, TextIsUnicodeForOtherPrograms) {
    UScrap::SetData(FourCC("TEXT"), Bytes("caf\x8E"), true); // Mac Roman e-acute
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf8("caf\u00E9"));
    QGuiApplication::clipboard()->setText(QString::fromUtf8("\u00FCber"));
    ByteBlock data;
    EXPECT_EQ(UScrap::GetData(FourCC("TEXT"), &data), 4);
    // In Mac Roman the u-umlaut is the single byte 0x9F, so the size is 4. The literal is split
    // because "be" would otherwise be read as more digits of the hex escape.
    EXPECT_EQ(data, Bytes("\x9F"
                          "ber"));
}

TEST_F(ScrapTest, ChangeCountFollowsEveryChange) {
    const UInt32 start = UScrap::GetChangeCount();
    UScrap::SetData(kKSRB, Bytes("x"), true);
    const UInt32 afterOurs = UScrap::GetChangeCount();
    EXPECT_GT(afterOurs, start);
    EXPECT_EQ(UScrap::GetChangeCount(), afterOurs); // reading changes nothing
    QGuiApplication::clipboard()->setText("from another program");
    EXPECT_GT(UScrap::GetChangeCount(), afterOurs);
}

TEST_F(ScrapTest, PicturesTravelAsPNGToo) {
    // Stand-in converters: the picture bytes are an image's PNG with a marker in front.
    UScrap::SetPictureConverters({
        [](const ByteBlock& pict, ByteBlock& png) {
            // Fewer than two bytes would be a marker with no PNG behind it.
            if (pict.size() < 2 || pict[0] != 'P') {
                return false;
            }
            png.assign(pict.begin() + 1, pict.end());
            return true;
        },
        [](const ByteBlock& png, ByteBlock& pict) {
            pict = Bytes("P");
            pict.insert(pict.end(), png.begin(), png.end());
            return true;
        },
    });
    QImage image(7, 5, QImage::Format_RGB32);
    image.fill(Qt::red);
    QGuiApplication::clipboard()->setImage(image); // another program copies an image
    ByteBlock pict;
    // Only an image was copied, so these bytes come from the second converter: the marker, then a
    // PNG, which is why loading starts at the second byte.
    ASSERT_GT(UScrap::GetData(kPICT, &pict), 1);
    QImage back;
    ASSERT_TRUE(back.loadFromData(pict.data() + 1, int(pict.size() - 1), "PNG"));
    EXPECT_EQ(back.size(), QSize(7, 5));

    // Now the other way: the first converter strips the marker, so image/png must hold exactly the
    // bytes after it.
    UScrap::SetData(kPICT, pict, true);
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    ASSERT_TRUE(mime->hasFormat("image/png"));
    const QByteArray png = mime->data("image/png");
    EXPECT_EQ(ByteBlock(png.begin(), png.end()), ByteBlock(pict.begin() + 1, pict.end()));
}

class CountingClipboard : public LClipboard {
public:
    int imports = 0;
    int exports = 0;
    void Send(bool resume) {
        EventRecord event;
        event.what = osEvt;
        // The top byte of 1 marks a suspend or resume event, and bit 0 tells them apart: set for
        // resume, clear for suspend.
        event.message = (1u << 24) | (resume ? 1u : 0u);
        Execute(msg_Event, &event);
    }

protected:
    void ImportSelf() override { ++imports; }
    void ExportSelf() override { ++exports; }
};

TEST_F(ScrapTest, ClipboardImportsOnResumeAfterAChange) {
    CountingClipboard clipboard;
    clipboard.Send(false);
    clipboard.Send(true);
    EXPECT_EQ(clipboard.imports, 0); // nothing changed while we were behind

    clipboard.Send(false);
    QGuiApplication::clipboard()->setText("another program copied");
    clipboard.Send(true);
    EXPECT_EQ(clipboard.imports, 1);
    // The count remembered at the import equals the current one, which marks this content as
    // already taken in.
    EXPECT_EQ(clipboard.GetLastScrapCount(), UScrap::GetChangeCount());

    clipboard.SetExportPending(true);
    clipboard.Send(false);
    // The first suspend exports and settles the pending export, so the second has nothing left to
    // do and the count stays at 1.
    clipboard.Send(false);
    EXPECT_EQ(clipboard.exports, 1);

    EventRecord key;
    key.what = keyDown;
    // A key event passes through the same command without causing an import.
    clipboard.Execute(msg_Event, &key);
    EXPECT_EQ(clipboard.imports, 1);
}

} // namespace
