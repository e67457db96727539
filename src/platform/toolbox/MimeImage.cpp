/*
 * Fetches an offered image as PNG: bytes already in that format pass through untouched, and other
 * images are encoded through QImage.
 */
#include "MimeImage.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QMimeData>

QByteArray ImageAsPNG(const QMimeData& data) {
    const QString png = QStringLiteral("image/png");
    if (data.hasFormat(png)) {
        return data.data(png);
    }
    QByteArray bytes;
    if (data.hasImage()) {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        qvariant_cast<QImage>(data.imageData()).save(&buffer, "PNG");
    }
    return bytes;
}
