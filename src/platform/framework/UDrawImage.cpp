/*
 * Decodes the bytes with Qt and paints the result onto the port's own QImage, stretched to
 * portDest; the port is left untouched when it has no image or the decoding fails.
 */
#include "UDrawImage.h"

#include "QDHost.h"

#include <QImage>
#include <QPainter>
#include <QRegion>

bool DrawImageBytes(GrafPort& port, const ByteBlock& bytes, const Rect& portDest, const Rect& portClip) {
    QImage* target = PortImage(port);
    QImage image;
    if (target == nullptr || !image.loadFromData(bytes.data(), static_cast<int>(bytes.size()))) {
        return false;
    }
    QPainter painter(target);
    painter.setClipRegion(PortClipRegion(port, portClip));
    painter.drawImage(QRect(portDest.left, portDest.top, portDest.Width(), portDest.Height()), image);
    return true;
}
