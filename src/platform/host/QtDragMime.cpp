#include "QtDragMime.h"

#include "MacRoman.h"
#include "MimeImage.h"
#include "ScrapPictures.h"
#include "UScrap.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDataStream>
#include <QIODevice>
#include <QImage>
#include <QMimeData>
#include <QUrl>

namespace {

constexpr OSType kRecords = FourCC("KSRB");
constexpr OSType kPicture = FourCC("PICT");
constexpr OSType kText = FourCC("TEXT");
constexpr quint32 kRecordVersion = 1;
// Any program can offer bytes under this process's type, so a record is checked as if it came
// from anywhere. Drags of this program carry an item or two with a few flavours each, and
// global coordinates lie far inside 2^24; a record beyond that is damaged or forged, and
// taking it could make item lookups run for hours or the tracking arithmetic overflow.
constexpr quint32 kMaxRecordItems = 1024;
constexpr quint32 kMaxRecordFlavors = 64;
constexpr SInt32 kMaxGlobalCoordinate = SInt32(1) << 24;

bool IsGlobalCoordinate(SInt32 c) {
    return c >= -kMaxGlobalCoordinate && c <= kMaxGlobalCoordinate;
}
const QString kPNG = QStringLiteral("image/png");
// Where the first item lies around the mouse (top, left, bottom, right, relative to the mouse at
// the start of the drag), for another copy of the program: it drops the item where its image was.
const QString kItemPlace = QStringLiteral("application/x-kinescriber-drag-item-place");

QByteArray EncodeItemPlace(const DragRecord& drag) {
    const Rect& bounds = drag.Items().front().bounds;
    const Point start = drag.StartMouse();
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << bounds.top - start.v << bounds.left - start.h << bounds.bottom - start.v << bounds.right - start.h;
    return bytes;
}

// The first item's place around the mouse; false when the data is missing or no sane place.
bool DecodeItemPlace(const QByteArray& bytes, Rect& outPlace) {
    QDataStream in(bytes);
    in >> outPlace.top >> outPlace.left >> outPlace.bottom >> outPlace.right;
    return in.status() == QDataStream::Ok && in.atEnd() && IsGlobalCoordinate(outPlace.top) &&
           IsGlobalCoordinate(outPlace.left) && IsGlobalCoordinate(outPlace.bottom) &&
           IsGlobalCoordinate(outPlace.right) && outPlace.top <= outPlace.bottom &&
           outPlace.left <= outPlace.right;
}

QString Mime(OSType type) {
    return QString::fromStdString(UScrap::MimeType(type));
}

QByteArray ToQt(const ByteBlock& bytes) {
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
}

ByteBlock FromQt(const QByteArray& bytes) {
    return ByteBlock(bytes.begin(), bytes.end());
}

void WriteRect(QDataStream& out, const Rect& r) {
    out << r.top << r.left << r.bottom << r.right;
}

Rect ReadRect(QDataStream& in) {
    Rect r;
    in >> r.top >> r.left >> r.bottom >> r.right;
    return r;
}

QByteArray EncodeRecord(const DragRecord& drag) {
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << kRecordVersion << quint64(reinterpret_cast<quintptr>(drag.GetSenderWindow()));
    const Point start = drag.StartMouse();
    out << start.v << start.h << drag.MouseDownModifiers();
    out << quint32(drag.Items().size());
    for (const DragRecord::Item& item : drag.Items()) {
        out << item.ref;
        WriteRect(out, item.bounds);
        // The path's bytes as they are: a name that is not UTF-8 does not survive a QString.
        out << bool(item.file) << QByteArray::fromStdString(item.file ? item.file->path : std::string());
        out << quint32(item.flavors.size());
        for (const DragRecord::Flavor& flavor : item.flavors) {
            out << flavor.type << flavor.flags << ToQt(flavor.data);
        }
    }
    return bytes;
}

bool DecodeRecord(const QByteArray& bytes, DragRecord& drag) {
    QDataStream in(bytes);
    quint32 version = 0;
    quint64 sender = 0;
    in >> version >> sender;
    if (version != kRecordVersion) {
        return false;
    }
    Point start;
    UInt16 modifiers = 0;
    quint32 items = 0;
    in >> start.v >> start.h >> modifiers >> items;
    if (!IsGlobalCoordinate(start.v) || !IsGlobalCoordinate(start.h) || items > kMaxRecordItems) {
        return false;
    }
    drag.SetSenderWindow(reinterpret_cast<const void*>(quintptr(sender)));
    drag.SetStartMouse(start);
    drag.SetModifiers(modifiers, modifiers, modifiers);
    for (quint32 i = 0; i < items && in.status() == QDataStream::Ok; ++i) {
        ItemReference ref = 0;
        bool hasFile = false;
        QByteArray path;
        quint32 flavors = 0;
        in >> ref;
        const Rect bounds = ReadRect(in);
        in >> hasFile >> path >> flavors;
        if (!IsGlobalCoordinate(bounds.top) || !IsGlobalCoordinate(bounds.left) ||
            !IsGlobalCoordinate(bounds.bottom) || !IsGlobalCoordinate(bounds.right) ||
            flavors > kMaxRecordFlavors) {
            return false;
        }
        drag.SetItemBounds(ref, bounds);
        if (hasFile) {
            drag.AddFile(ref, FSSpec{path.toStdString()});
        }
        for (quint32 f = 0; f < flavors && in.status() == QDataStream::Ok; ++f) {
            OSType type = 0;
            FlavorFlags flags = 0;
            QByteArray data;
            in >> type >> flags >> data;
            drag.AddFlavor(ref, type, FromQt(data), flags);
        }
    }
    return in.status() == QDataStream::Ok && !drag.Items().empty();
}

// A file's path from its URL, as the file system's bytes: the URL carries each byte of a name that
// is not UTF-8 as %XX, and QUrl::toLocalFile would make it U+FFFD, the name of another file.
std::string PathOf(const QUrl& url) {
    return QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()).toStdString();
}

// The URL of a file by its path's bytes, each one of a name that is not UTF-8 kept as %XX.
QUrl FileUrl(const std::string& path) {
    return QUrl::fromEncoded("file://" + QByteArray::fromStdString(path).toPercentEncoding("/"));
}

// What another program offers, as items.
bool DecodeForeign(const QMimeData& mime, DragRecord& drag) {
    constexpr ItemReference kFirst = 1;
    if (mime.hasFormat(Mime(kRecords))) {
        drag.AddFlavor(kFirst, kRecords, FromQt(mime.data(Mime(kRecords))));
    }
    if (mime.hasFormat(Mime(kPicture))) {
        drag.AddFlavor(kFirst, kPicture, FromQt(mime.data(Mime(kPicture))));
    } else {
        ByteBlock pict;
        const QByteArray image = ImageAsPNG(mime);
        if (!image.isEmpty() && ConvertImageToPict(FromQt(image), pict)) {
            drag.AddFlavor(kFirst, kPicture, std::move(pict));
        }
    }
    if (mime.hasText() && !mime.hasUrls()) {
        const std::string text = Utf8ToMacRoman(mime.text().toStdString());
        drag.AddFlavor(kFirst, kText, ByteBlock(text.begin(), text.end()));
    }
    // The item lies around the mouse as it did in the sender; the tracking moves it from a start
    // at the origin.
    if (Rect place; !drag.Items().empty() && mime.hasFormat(kItemPlace) &&
                    DecodeItemPlace(mime.data(kItemPlace), place)) {
        drag.SetItemBounds(kFirst, place);
        drag.SetStartMouse(Point{0, 0});
    }
    // Every dropped file is an item of its own.
    ItemReference next = drag.Items().empty() ? kFirst : kFirst + 1;
    for (const QUrl& url : mime.urls()) {
        if (url.isLocalFile()) {
            drag.AddFile(next++, FSSpec{PathOf(url)});
        }
    }
    drag.SetFromThisProcess(false);
    return !drag.Items().empty();
}

} // namespace

std::string ThisProcessDragMimeType() {
    return "application/x-kinescriber-drag-" + std::to_string(QCoreApplication::applicationPid());
}

std::unique_ptr<QMimeData> MimeFromDrag(const DragRecord& drag) {
    auto mime = std::make_unique<QMimeData>();
    mime->setData(QString::fromStdString(ThisProcessDragMimeType()), EncodeRecord(drag));
    if (drag.Items().empty()) {
        return mime;
    }
    // Other programs: the first item's flavours that are not the sender's own, and its place.
    const DragRecord::Item& first = drag.Items().front();
    mime->setData(kItemPlace, EncodeItemPlace(drag));
    for (const DragRecord::Flavor& flavor : first.flavors) {
        if ((flavor.flags & flavorSenderOnly) != 0) {
            continue;
        }
        if (flavor.type == kText) {
            mime->setText(QString::fromStdString(MacRomanToUtf8(
                std::string_view(reinterpret_cast<const char*>(flavor.data.data()), flavor.data.size()))));
            continue;
        }
        mime->setData(Mime(flavor.type), ToQt(flavor.data));
        ByteBlock png;
        if (flavor.type == kPicture && ConvertPictToPNG(flavor.data, png)) {
            mime->setData(kPNG, ToQt(png));
        }
    }
    QList<QUrl> urls;
    for (const DragRecord::Item& item : drag.Items()) {
        if (item.file) {
            urls.push_back(FileUrl(item.file->path));
        }
    }
    if (!urls.isEmpty()) {
        mime->setUrls(urls);
    }
    return mime;
}

bool DragFromMime(const QMimeData& mime, DragRecord& outDrag) {
    outDrag = DragRecord();
    const QString ours = QString::fromStdString(ThisProcessDragMimeType());
    if (mime.hasFormat(ours)) {
        DragRecord record;
        if (DecodeRecord(mime.data(ours), record)) {
            record.SetFromThisProcess(true);
            outDrag = std::move(record);
            return true;
        }
    }
    return DecodeForeign(mime, outDrag);
}
