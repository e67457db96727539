/*
 * Carries flavours between ByteBlocks and the Qt clipboard. A type becomes a MIME name, text is
 * converted between Mac Roman and UTF-8, and pictures can also pass through the installed
 * converters, held in one function-local static. Reading, writing, clearing and counting all reach
 * the clipboard through Clipboard(), which connects the change counter on its first successful
 * call, so earlier changes are not counted.
 */
#include "UScrap.h"

#include "MacRoman.h"
#include "MimeImage.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>

#include <cstdio>

namespace {

constexpr OSType kRecords = FourCC("KSRB");
constexpr OSType kPicture = FourCC("PICT");
constexpr OSType kText = FourCC("TEXT");
const QString kPNG = QStringLiteral("image/png");

UScrap::PictureConverters& Converters() {
    static UScrap::PictureConverters converters;
    return converters;
}

UInt32 sChangeCount = 0;

// The clipboard, watched for changes from the first use on.
QClipboard* Clipboard() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    static bool watching = false;
    // The flag is set only once a clipboard exists: a call that comes too early tries again later,
    // and the counter is never connected twice.
    if (!watching && clipboard != nullptr) {
        watching = true;
        QObject::connect(clipboard, &QClipboard::dataChanged, clipboard, [] { ++sChangeCount; });
    }
    return clipboard;
}

QByteArray ToQt(const ByteBlock& bytes) {
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
}

ByteBlock FromQt(const QByteArray& bytes) {
    return ByteBlock(bytes.begin(), bytes.end());
}

} // namespace

namespace UScrap {

std::string MimeType(OSType type) {
    switch (type) {
    case kRecords:
        return "application/x-kinescriber-records";
    case kPicture:
        return "application/x-kinescriber-pict";
    case kText:
        return "text/plain";
    default: {
        // Eight hex digits and the terminator: type 0x1A2B ends in 00001A2B.
        char hex[9];
        std::snprintf(hex, sizeof hex, "%08X", unsigned(type));
        return std::string("application/x-kinescriber-flavor-") + hex;
    }
    }
}

SInt32 GetData(OSType type, ByteBlock* outData) {
    QClipboard* clipboard = Clipboard();
    const QMimeData* data = clipboard ? clipboard->mimeData() : nullptr;
    ByteBlock bytes;
    if (data != nullptr) {
        const QString mime = QString::fromStdString(MimeType(type));
        if (type == kText) {
            if (data->hasText()) {
                const std::string text = Utf8ToMacRoman(data->text().toStdString());
                bytes.assign(text.begin(), text.end());
            }
        } else if (data->hasFormat(mime)) {
            bytes = FromQt(data->data(mime));
        } else if (type == kPicture && Converters().pngToPict) {
            // Reached only when the private picture format is absent. A missing or unconvertible
            // image leaves bytes empty, so the caller gets size 0.
            const QByteArray png = ImageAsPNG(*data);
            ByteBlock pict;
            if (!png.isEmpty() && Converters().pngToPict(FromQt(png), pict)) {
                bytes = std::move(pict);
            }
        }
    }
    // Taken before the move below, which may empty bytes.
    const SInt32 size = SInt32(bytes.size());
    if (outData != nullptr) {
        *outData = std::move(bytes);
    }
    return size;
}

void SetData(OSType type, const void* data, SInt32 size, bool clearFirst) {
    QClipboard* clipboard = Clipboard();
    if (clipboard == nullptr) {
        return;
    }
    auto* mime = new QMimeData;
    // setMimeData replaces the whole contents, so the flavours to be kept are copied into the new
    // object first; the one set afterwards then overrides its own kind.
    if (!clearFirst) {
        if (const QMimeData* old = clipboard->mimeData()) {
            for (const QString& format : old->formats()) {
                mime->setData(format, old->data(format));
            }
        }
    }
    const QByteArray bytes(static_cast<const char*>(data), size);
    if (type == kText) {
        mime->setText(QString::fromStdString(MacRomanToUtf8(bytes.toStdString())));
    } else {
        mime->setData(QString::fromStdString(MimeType(type)), bytes);
    }
    // The PNG is an extra: when the conversion fails, the private format still goes out alone.
    if (type == kPicture && Converters().pictToPNG) {
        ByteBlock png;
        if (Converters().pictToPNG(FromQt(bytes), png)) {
            mime->setData(kPNG, ToQt(png));
        }
    }
    clipboard->setMimeData(mime); // the clipboard owns it
}

void SetData(OSType type, const ByteBlock& data, bool clearFirst) {
    SetData(type, data.data(), SInt32(data.size()), clearFirst);
}

void ClearData() {
    if (QClipboard* clipboard = Clipboard()) {
        clipboard->clear();
    }
}

UInt32 GetChangeCount() {
    Clipboard();
    return sChangeCount;
}

void SetPictureConverters(PictureConverters converters) {
    Converters() = std::move(converters);
}

} // namespace UScrap
