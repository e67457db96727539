// Drags as Qt MIME data and drops on Qt-hosted windows (offscreen platform): the whole record
// within this process, sender-only flavours hidden from any other, what other programs offer
// (records, PNG, files), and the port widget handing drops to its drop areas.

#include "QtDragAndDrop.h"
#include "DragRecord.h"
#include "LDragAndDrop.h"
#include "LWindow.h"
#include "MacErrors.h"
#include "PictReader.h"
#include "PictWriter.h"
#include "QtDragMime.h"
#include "QtWindowHost.h"
#include "QuickDraw.h"
#include "ScrapPictures.h"
#include "UDeferredDelete.h"
#include "UScrap.h"
#include "WindowHost.h"

#include <QApplication>
#include <QCursor>
#include <QDataStream>
#include <QDragEnterEvent>
#include <QElapsedTimer>
#include <QIODevice>
#include <QImage>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

const OSType kSymb = FourCC("symb");
const OSType kKSRB = FourCC("KSRB");
const OSType kPICT = FourCC("PICT");

ByteBlock Bytes(std::string_view s) {
    return ByteBlock(s.begin(), s.end());
}

ByteBlock SmallPict() {
    Picture picture;
    picture.picFrame = Rect{0, 0, 4, 6};
    return PictWriter::Write(picture);
}

// A drag as the score area starts it: bounds sender-only, records and a picture for everyone.
DragRecord SignsDrag(const void* senderWindow) {
    DragRecord drag;
    drag.SetSenderWindow(senderWindow);
    drag.SetStartMouse(Point{120, 80});
    drag.SetModifiers(0, optionKey, 0);
    drag.AddFlavor(1, kSymb, Bytes("12345678"), flavorSenderOnly);
    drag.AddFlavor(1, kKSRB, Bytes("2 0 0 ;\r"));
    drag.AddFlavor(1, kPICT, SmallPict());
    drag.SetItemBounds(1, Rect{100, 50, 140, 90});
    return drag;
}

TEST(DragMime, WithinThisProcessTheWholeRecordArrives) {
    int window = 0;
    const std::unique_ptr<QMimeData> mime = MimeFromDrag(SignsDrag(&window));
    DragRecord back;
    ASSERT_TRUE(DragFromMime(*mime, back));
    EXPECT_TRUE(back.IsFromThisProcess());
    EXPECT_EQ(back.GetSenderWindow(), &window);
    EXPECT_EQ(back.MouseDownModifiers(), optionKey);
    ASSERT_EQ(back.Items().size(), 1u);
    EXPECT_EQ(back.Items()[0].bounds, (Rect{100, 50, 140, 90}));
    const DragRecord::Flavor* symb = back.FindFlavor(1, kSymb);
    ASSERT_NE(symb, nullptr);
    EXPECT_EQ(symb->flags, flavorSenderOnly);
    EXPECT_EQ(symb->data, Bytes("12345678"));
    EXPECT_EQ(back.FindFlavor(1, kKSRB)->data, Bytes("2 0 0 ;\r"));
}

TEST(DragMime, OtherProgramsSeeRecordsPictureAndPngButNeverTheSendersOwnFlavour) {
    InstallScrapPictureConverters();
    const std::unique_ptr<QMimeData> mime = MimeFromDrag(SignsDrag(nullptr));
    const QString ours = QString::fromStdString(ThisProcessDragMimeType());
    EXPECT_TRUE(ours.contains(QString::number(QCoreApplication::applicationPid())));
    // The sender-only bytes travel only inside the record named after this process.
    for (const QString& format : mime->formats()) {
        if (format != ours) {
            EXPECT_FALSE(mime->data(format).contains("12345678")) << format.toStdString();
        }
    }
    QImage png;
    ASSERT_TRUE(png.loadFromData(mime->data("image/png"), "PNG"));
    EXPECT_EQ(png.size(), QSize(6, 4));

    // Another copy of the program (another process id) reads what any program would.
    QMimeData foreign;
    for (const QString& format : mime->formats()) {
        foreign.setData(format == ours ? "application/x-kinescriber-drag-1" : format, mime->data(format));
    }
    DragRecord back;
    ASSERT_TRUE(DragFromMime(foreign, back));
    EXPECT_FALSE(back.IsFromThisProcess());
    EXPECT_EQ(back.FindFlavor(1, kSymb), nullptr);
    ASSERT_NE(back.FindFlavor(1, kKSRB), nullptr);
    EXPECT_EQ(back.FindFlavor(1, kKSRB)->data, Bytes("2 0 0 ;\r"));
    EXPECT_EQ(back.FindFlavor(1, kPICT)->data, SmallPict());
    UScrap::SetPictureConverters({});
}

TEST(DragMime, ImagesAndFilesFromOtherProgramsBecomePicturesAndFileItems) {
    QMimeData mime;
    QImage image(5, 3, QImage::Format_RGB32);
    image.fill(Qt::blue);
    mime.setImageData(image);
    mime.setUrls({QUrl::fromLocalFile("/tmp/a.pict"), QUrl::fromLocalFile("/tmp/b.pict"),
                  QUrl("https://example.invalid/c")});
    DragRecord drag;
    ASSERT_TRUE(DragFromMime(mime, drag));
    ASSERT_EQ(drag.Items().size(), 3u); // the picture, then one item a local file
    const DragRecord::Flavor* pict = drag.FindFlavor(drag.Items()[0].ref, kPICT);
    ASSERT_NE(pict, nullptr);
    const std::unique_ptr<Picture> picture = PictReader::Read(pict->data);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->picFrame, (Rect{0, 0, 3, 5}));
    FSSpec file;
    EXPECT_EQ(GetDragItemFile(&drag, drag.Items()[1].ref, &file), noErr);
    EXPECT_EQ(file.path, "/tmp/a.pict");
    EXPECT_EQ(GetDragItemFile(&drag, drag.Items()[2].ref, &file), noErr);
    EXPECT_EQ(file.path, "/tmp/b.pict");

    QMimeData nothing;
    nothing.setData("application/x-unknown", "x");
    EXPECT_FALSE(DragFromMime(nothing, drag));
}

// A file manager gives each byte of a name that is not UTF-8 as %XX: the file arrives by its bytes
// (Qt's own reading of the URL makes such a byte U+FFFD, the name of another file). A file of such a
// name dragged from here reaches this program and others by its bytes as well.
TEST(DragMime, FilesArriveByTheBytesOfTheirNames) {
    QMimeData mime;
    mime.setData("text/uri-list",
                 "file:///tmp/K%F6ln%20Tanz.ks\r\nfile:///tmp/Tanz%20in%20%C5%81%C3%B3d%C5%BA.ks\r\n");
    DragRecord drag;
    ASSERT_TRUE(DragFromMime(mime, drag));
    ASSERT_EQ(drag.Items().size(), 2u);
    FSSpec file;
    EXPECT_EQ(GetDragItemFile(&drag, drag.Items()[0].ref, &file), noErr);
    EXPECT_EQ(file.path, "/tmp/K\xF6ln Tanz.ks");
    EXPECT_EQ(GetDragItemFile(&drag, drag.Items()[1].ref, &file), noErr);
    EXPECT_EQ(file.path, "/tmp/Tanz in \xC5\x81\xC3\xB3"
                         "d\xC5\xBA.ks");

    DragRecord ours;
    ours.AddFile(1, FSSpec{"/tmp/K\xF6ln Tanz.ks"});
    const std::unique_ptr<QMimeData> sent = MimeFromDrag(ours);
    EXPECT_TRUE(sent->data("text/uri-list").contains("file:///tmp/K%F6ln%20Tanz.ks"));
    for (const bool here : {true, false}) {
        SCOPED_TRACE(here ? "this process" : "another program");
        QMimeData arrived;
        arrived.setData("text/uri-list", sent->data("text/uri-list"));
        DragRecord back;
        ASSERT_TRUE(DragFromMime(here ? *sent : arrived, back));
        ASSERT_FALSE(back.Items().empty());
        EXPECT_EQ(GetDragItemFile(&back, back.Items()[0].ref, &file), noErr);
        EXPECT_EQ(file.path, "/tmp/K\xF6ln Tanz.ks");
    }
}

// Another copy of the program drops the item where it lay around the mouse in the sender; a place
// that is no rectangle of the screen is not taken.
TEST(DragMime, AnotherCopyOfTheProgramPlacesTheItemAroundTheMouse) {
    int window = 0;
    const std::unique_ptr<QMimeData> sent =
        MimeFromDrag(SignsDrag(&window)); // bounds (100, 50) from (120, 80)
    const QString ours = QString::fromStdString(ThisProcessDragMimeType());
    const auto asFromAnotherCopy = [&](const QMimeData& from) {
        auto other = std::make_unique<QMimeData>();
        for (const QString& format : from.formats()) {
            if (format != ours) {
                other->setData(format, from.data(format));
            }
        }
        return other;
    };
    DragRecord drag;
    ASSERT_TRUE(DragFromMime(*asFromAnotherCopy(*sent), drag));
    EXPECT_FALSE(drag.IsFromThisProcess());
    drag.SetMouse(Point{500, 700}, Point{500, 700});
    EXPECT_EQ(drag.CurrentItemBounds(drag.Items().front()), (Rect{480, 670, 520, 710}));

    const QString place = QStringLiteral("application/x-kinescriber-drag-item-place");
    for (const Rect& forged : {Rect{0, 0, 0x7FFFFFFF, 10}, Rect{10, 10, 0, 0}}) {
        QByteArray bytes;
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out << forged.top << forged.left << forged.bottom << forged.right;
        std::unique_ptr<QMimeData> mime = asFromAnotherCopy(*sent);
        mime->setData(place, bytes);
        DragRecord refused;
        ASSERT_TRUE(DragFromMime(*mime, refused));
        EXPECT_EQ(refused.Items().front().bounds, Rect{}) << forged.bottom;
    }
}

// A record under this process's own type, as a forger would write it.
QByteArray ForgedRecord(Point start, quint32 items, quint32 flavorsPerItem, const Rect& bounds) {
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << quint32(1) << quint64(0x1234) << start.v << start.h << UInt16(0) << items;
    for (quint32 i = 0; i < items; ++i) {
        out << ItemReference(i + 1) << bounds.top << bounds.left << bounds.bottom << bounds.right;
        out << false << QString() << flavorsPerItem;
        for (quint32 f = 0; f < flavorsPerItem; ++f) {
            out << OSType(f) << FlavorFlags(0) << QByteArray("x");
        }
    }
    return bytes;
}

TEST(DragMime, BytesUnderOurOwnTypeAreNotTrustedForBeingThere) {
    // Any program can offer data under this process's type: damaged or forged records are
    // refused whole or read as far as they go, and what is read is safe to track.
    int window = 0;
    const QString ours = QString::fromStdString(ThisProcessDragMimeType());
    const QByteArray clean = MimeFromDrag(SignsDrag(&window))->data(ours);
    UInt32 seed = 4242;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    };
    const UInt32 hostile[] = {0xFFFFFFFF, 0x7FFFFFFF, 0x80000000, 0x00FFFFFF, 0};
    for (int round = 0; round < 400; ++round) {
        QByteArray bytes = clean;
        for (int k = 0, n = 1 + int(next() % 3); k < n; ++k) {
            const qsizetype at = qsizetype(next() % UInt32(bytes.size()));
            if (next() % 4 == 0) {
                bytes.truncate(at);
                break;
            }
            const UInt32 v = hostile[next() % std::size(hostile)];
            for (qsizetype b = 0; b < 4 && at + b < bytes.size(); ++b) {
                bytes[at + b] = char(v >> (24 - 8 * b));
            }
        }
        QMimeData mime;
        mime.setData(ours, bytes);
        DragRecord drag;
        if (!DragFromMime(mime, drag)) {
            continue;
        }
        drag.SetMouse(Point{300, 400}, Point{300, 400});
        for (const DragRecord::Item& item : drag.Items()) {
            const Rect moved = drag.CurrentItemBounds(item);
            EXPECT_EQ(moved.right - moved.left, item.bounds.right - item.bounds.left);
        }
        drag.Attributes();
    }

    // Coordinates no screen has, and more items or flavours than any drag carries.
    const Rect plain{0, 0, 10, 10};
    const struct {
        QByteArray bytes;
        const char* what;
    } forged[] = {
        {ForgedRecord(Point{SInt32(0x80000000), 0}, 1, 1, plain), "start mouse at the 32-bit limit"},
        {ForgedRecord(Point{0, 0}, 1, 1, Rect{0x7FFFFFF0, 0, 0x7FFFFFFF, 10}), "bounds at the 32-bit limit"},
        {ForgedRecord(Point{0, 0}, 300000, 0, plain), "more items than the drag calls can count"},
        {ForgedRecord(Point{0, 0}, 1, 300000, plain), "more flavours than any sender offers"},
    };
    for (const auto& [bytes, what] : forged) {
        QMimeData mime;
        mime.setData(ours, bytes);
        DragRecord drag;
        EXPECT_FALSE(DragFromMime(mime, drag) && drag.IsFromThisProcess()) << what;
    }
    {
        // The same record with sane values is taken.
        QMimeData mime;
        mime.setData(ours, ForgedRecord(Point{5, 5}, 3, 2, plain));
        DragRecord drag;
        ASSERT_TRUE(DragFromMime(mime, drag));
        EXPECT_TRUE(drag.IsFromThisProcess());
        EXPECT_EQ(drag.Items().size(), 3u);
    }
}

// A drop area that takes items with score records and logs the calls.
class RecordsArea final : public LPane, public LDragAndDrop {
public:
    RecordsArea(LWindow* window, Rect frame)
        : LPane(
              SPaneInfo{1, frame.Width(), frame.Height(), true, true, {}, frame.left, frame.top, 0, window}),
          LDragAndDrop(window, this) {}
    Boolean ItemIsAcceptable(DragReference drag, ItemReference item) override {
        SInt32 size = 0;
        return GetFlavorDataSize(drag, item, kKSRB, &size) == noErr;
    }
    void EnterDropArea(DragReference drag, Boolean left) override {
        log.push_back("enter");
        LDragAndDrop::EnterDropArea(drag, left);
    }
    void LeaveDropArea(DragReference drag) override {
        log.push_back("leave");
        LDragAndDrop::LeaveDropArea(drag);
    }
    void InsideDropArea(DragReference drag) override { GetDragMouse(drag, &mouse, nullptr); }
    void ReceiveDragItem(DragReference drag, DragAttributes attributes, ItemReference item,
                         Rect& bounds) override {
        log.push_back("receive");
        received = bounds;
        receivedAttributes = attributes;
        SInt32 size = 0;
        symbSeen = GetFlavorDataSize(drag, item, kSymb, &size) == noErr;
    }
    std::vector<std::string> log;
    Point mouse;
    Rect received;
    DragAttributes receivedAttributes = 0;
    bool symbSeen = false;
};

class QtDrops : public ::testing::Test {
protected:
    QtDrops() { InstallQtWindowHosts(); }
    ~QtDrops() override {
        WindowHost::InstallFactory(nullptr);
        UDeferredDelete::Flush();
    }
    static SWindowInfo Info() {
        SWindowInfo info;
        info.title = Str255("Drops");
        info.bounds = Rect{50, 60, 250, 360};
        return info;
    }
    // Sends a drag event of type at the port point; whether the widget accepted it.
    static bool Send(QWidget* port, QEvent::Type type, QPoint at, const QMimeData* mime,
                     Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        if (type == QEvent::Drop) {
            QDropEvent event(at, Qt::CopyAction | Qt::MoveAction, mime, Qt::LeftButton, modifiers);
            QCoreApplication::sendEvent(port, &event);
            return event.isAccepted();
        }
        if (type == QEvent::DragEnter) {
            QDragEnterEvent event(at, Qt::CopyAction | Qt::MoveAction, mime, Qt::LeftButton, modifiers);
            QCoreApplication::sendEvent(port, &event);
            return event.isAccepted();
        }
        QDragMoveEvent event(at, Qt::CopyAction | Qt::MoveAction, mime, Qt::LeftButton, modifiers);
        QCoreApplication::sendEvent(port, &event);
        return event.isAccepted();
    }
};

TEST_F(QtDrops, ThePortWidgetHandsDropsToTheAreaUnderTheMouse) {
    LWindow window(Info());
    RecordsArea area(&window, Rect{20, 30, 120, 230}); // port (30, 20) to (230, 120)
    window.Show();
    QWidget* port = QtPortWidget(window);
    ASSERT_NE(port, nullptr);
    ASSERT_TRUE(port->acceptDrops());

    int other = 0; // the drag comes from another window of this process
    const std::unique_ptr<QMimeData> mime = MimeFromDrag(SignsDrag(&other));
    EXPECT_TRUE(Send(port, QEvent::DragEnter, QPoint(5, 5), mime.get())); // outside the area
    EXPECT_TRUE(area.log.empty());
    EXPECT_FALSE(Send(port, QEvent::DragMove, QPoint(5, 5), mime.get())); // no area takes it there
    EXPECT_TRUE(Send(port, QEvent::DragMove, QPoint(60, 40), mime.get()));
    EXPECT_EQ(area.log, (std::vector<std::string>{"enter"}));
    EXPECT_TRUE(area.IsHilited());
    const QPoint global = port->mapToGlobal(QPoint(60, 40));
    EXPECT_EQ(area.mouse, (Point{SInt32(global.y()), SInt32(global.x())}));

    EXPECT_TRUE(Send(port, QEvent::Drop, QPoint(70, 45), mime.get(), Qt::AltModifier));
    EXPECT_EQ(area.log, (std::vector<std::string>{"enter", "leave", "receive"}));
    EXPECT_TRUE(area.symbSeen);
    EXPECT_NE(area.receivedAttributes & kDragInsideSenderApplication, 0u);
    EXPECT_EQ(area.receivedAttributes & kDragInsideSenderWindow, 0u);
    // The item's bounds moved with the mouse from the drag's start, in the area's local
    // coordinates (those of the window's port for a pane directly in the window).
    const Point drop{SInt32(port->mapToGlobal(QPoint(70, 45)).y()),
                     SInt32(port->mapToGlobal(QPoint(70, 45)).x())};
    Point topLeft{100 + drop.v - 120, 50 + drop.h - 80};
    window.GlobalToPortPoint(topLeft);
    EXPECT_EQ(topLeft, (Point{25, 40}));
    EXPECT_EQ(area.received, (Rect{25, 40, 65, 80}));
}

TEST_F(QtDrops, RefusedDragsAndLeavingTheWindowLeaveTheArea) {
    LWindow window(Info());
    RecordsArea area(&window, Rect{20, 30, 120, 230});
    window.Show();
    QWidget* port = QtPortWidget(window);

    QMimeData text; // plain text from another program: no score records
    text.setText("hello");
    EXPECT_TRUE(Send(port, QEvent::DragEnter, QPoint(60, 40), &text));
    EXPECT_FALSE(area.IsHilited());
    EXPECT_FALSE(Send(port, QEvent::DragMove, QPoint(61, 40), &text));
    EXPECT_FALSE(Send(port, QEvent::Drop, QPoint(61, 40), &text));
    EXPECT_EQ(area.log, (std::vector<std::string>{"enter", "leave"}));

    area.log.clear();
    const std::unique_ptr<QMimeData> mime = MimeFromDrag(SignsDrag(nullptr));
    Send(port, QEvent::DragEnter, QPoint(60, 40), mime.get());
    QCursor::setPos(port->mapToGlobal(QPoint(400, 40))); // out to the side
    QDragLeaveEvent leave;
    QCoreApplication::sendEvent(port, &leave);
    EXPECT_EQ(area.log, (std::vector<std::string>{"enter", "leave"}));
    EXPECT_FALSE(area.IsHilited());
}

// Qt says nothing of a drag outside the window: while the mouse is straight below (or above) the
// area, the area keeps the program's own drag and follows the mouse, until the mouse goes to the
// side or the drag ends.
TEST_F(QtDrops, TheAreaKeepsOurOwnDragStraightBelowItOutsideTheWindow) {
    LWindow window(Info());
    RecordsArea area(&window, Rect{20, 30, 120, 230}); // port (30, 20) to (230, 120)
    window.Show();
    QWidget* port = QtPortWidget(window);
    int other = 0;
    const std::unique_ptr<QMimeData> mime = MimeFromDrag(SignsDrag(&other));
    const auto global = [&](int h, int v) {
        const QPoint p = port->mapToGlobal(QPoint(h, v));
        return Point{SInt32(p.y()), SInt32(p.x())};
    };
    for (const bool toTheSide : {true, false}) {
        SCOPED_TRACE(toTheSide ? "then to the side" : "then the drag ends");
        area.log.clear();
        Send(port, QEvent::DragEnter, QPoint(60, 40), mime.get());
        QCursor::setPos(port->mapToGlobal(QPoint(60, 260))); // below the window
        QDragLeaveEvent leave;
        QCoreApplication::sendEvent(port, &leave);
        EXPECT_EQ(area.log, (std::vector<std::string>{"enter"}));
        EXPECT_TRUE(area.IsHilited());
        EXPECT_EQ(area.mouse, global(60, 260));
        if (toTheSide) {
            QCursor::setPos(port->mapToGlobal(QPoint(400, 260)));
            QElapsedTimer waited;
            waited.start();
            while (area.log.size() < 2 && waited.elapsed() < 2000) {
                QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            }
        } else {
            QCursor::setPos(port->mapToGlobal(QPoint(70, 300)));
            QElapsedTimer waited;
            waited.start();
            while (!(area.mouse == global(70, 300)) && waited.elapsed() < 2000) {
                QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            }
            EXPECT_EQ(area.mouse, global(70, 300)) << "the mouse is followed";
            EXPECT_EQ(area.log, (std::vector<std::string>{"enter"}));
            QtDropReceiver::OwnDragEnded();
        }
        EXPECT_EQ(area.log, (std::vector<std::string>{"enter", "leave"}));
        EXPECT_FALSE(area.IsHilited());
    }
}

// A drag of this window that goes out and comes back is one that has left its window, as the
// drop learns; the drop ends the drag.
TEST_F(QtDrops, ADragThatLeftItsWindowAndCameBackIsMarkedAsHavingLeft) {
    LWindow window(Info());
    RecordsArea area(&window, Rect{20, 30, 120, 230});
    window.Show();
    QWidget* port = QtPortWidget(window);
    const std::unique_ptr<QMimeData> mime = MimeFromDrag(SignsDrag(&window));
    for (const bool goesOut : {false, true, false}) {
        Send(port, QEvent::DragEnter, QPoint(60, 40), mime.get());
        if (goesOut) {
            QDragLeaveEvent leave;
            QCoreApplication::sendEvent(port, &leave);
            Send(port, QEvent::DragEnter, QPoint(61, 40), mime.get());
        }
        ASSERT_TRUE(Send(port, QEvent::Drop, QPoint(62, 40), mime.get()));
        EXPECT_NE(area.receivedAttributes & kDragInsideSenderWindow, 0u) << goesOut;
        EXPECT_EQ((area.receivedAttributes & kDragHasLeftSenderWindow) != 0, goesOut);
    }
}

} // namespace
