#include "Picture.h"

#include "Geometry.h"
#include "PictureReplayer.h"
#include "QuickDraw.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>

#include <algorithm>

namespace {

// A port recording into a picture, with the device it drew into before.
struct OpenRecording {
    GrafPtr port = nullptr;
    std::unique_ptr<QDDevice> saved;
    PicHandle pic = nullptr;
    Point origin; // the port's origin when the picture was opened
};

std::vector<OpenRecording> gRecordings;

std::vector<OpenRecording>::iterator FindRecording(GrafPtr port, PicHandle pic) {
    return std::find_if(gRecordings.begin(), gRecordings.end(), [&](const OpenRecording& r) {
        return (port && r.port == port) || (pic && r.pic == pic);
    });
}

// Moves an op drawn at some origin into the picture's coordinates.
void Normalize(QDOp& op, Point pictureOrigin) {
    const SInt32 dh = pictureOrigin.h - op.origin.h, dv = pictureOrigin.v - op.origin.v;
    op.origin = Point{};
    if (dh == 0 && dv == 0) {
        return;
    }
    OffsetRect(op.shape.r, dh, dv);
    op.shape.a.h += dh, op.shape.a.v += dv;
    op.shape.b.h += dh, op.shape.b.v += dv;
    for (Point& p : op.poly.points) {
        p.h += dh, p.v += dv;
    }
    OffsetRect(op.poly.polyBBox, dh, dv);
    op.rgn.Offset(dh, dv);
    OffsetRect(op.dstRect, dh, dv);
    op.text.pen.h += dh, op.text.pen.v += dv;
}

// Ends a recording: the port gets its device back and the picture the ops.
void Finish(std::vector<OpenRecording>::iterator it) {
    std::unique_ptr<QDDevice> recorder = it->port->SwapDevice(std::move(it->saved));
    std::vector<QDOp> ops = static_cast<RecordingDevice&>(*recorder).TakeOps();
    for (QDOp& op : ops) {
        Normalize(op, it->origin);
    }
    it->pic->ops = std::move(ops);
    gRecordings.erase(it);
}

} // namespace

PicHandle OpenPicture(const Rect* frame) {
    GrafPtr port = GetPort();
    if (!port || !frame || FindRecording(port, nullptr) != gRecordings.end()) {
        return nullptr;
    }
    auto recorder = std::make_unique<RecordingDevice>(port->Device().DeviceBounds());
    recorder->SetRecordClip(true);
    auto* pic = new Picture;
    pic->picFrame = *frame;
    OpenRecording rec;
    rec.port = port;
    rec.pic = pic;
    rec.origin = port->origin;
    rec.saved = port->SwapDevice(std::move(recorder));
    gRecordings.push_back(std::move(rec));
    return pic;
}

void ClosePicture() {
    const auto it = FindRecording(GetPort(), nullptr);
    if (it != gRecordings.end()) {
        Finish(it);
    }
}

void DrawPicture(PicHandle pic, const Rect* dst) {
    if (pic && dst) {
        // A picture of a whole score played into one printed page draws a small part of it.
        PictureReplayer replayer;
        replayer.SetSkipHidden(true);
        replayer.Play(*pic, *dst);
    }
}

void KillPicture(PicHandle pic) {
    if (!pic) {
        return;
    }
    const auto it = FindRecording(nullptr, pic);
    if (it != gRecordings.end()) {
        Finish(it);
    }
    delete pic;
}

std::unique_ptr<Picture> PictureFromImageData(const ByteBlock& data) {
    // Large enough for any picture a user drops into a score, small enough to never exhaust memory.
    constexpr SInt64 kMaxPixels = SInt64(16) << 20;
    constexpr int kMaxSide = 0x7FFF; // frames are 16-bit in PICT
    QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data.data()), qsizetype(data.size()));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    if (size.isValid() && (size.width() > kMaxSide || size.height() > kMaxSide ||
                           SInt64(size.width()) * size.height() > kMaxPixels)) {
        return nullptr;
    }
    QImage image = reader.read();
    if (image.isNull() || image.width() > kMaxSide || image.height() > kMaxSide ||
        SInt64(image.width()) * image.height() > kMaxPixels) {
        return nullptr;
    }
    image = image.convertToFormat(QImage::Format_ARGB32);
    QDOp op;
    op.kind = QDOp::Kind::pixels;
    op.pixelsWidth = image.width();
    op.pixelsHeight = image.height();
    op.pixels.reserve(size_t(image.width()) * size_t(image.height()));
    // Transparent parts show white, as on a page.
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const UInt32*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const UInt32 p = row[x], a = p >> 24;
            UInt32 out = 0xFF000000u;
            for (int shift = 0; shift <= 16; shift += 8) {
                const UInt32 c = (p >> shift) & 0xFF;
                out |= ((c * a + 255 * (255 - a) + 127) / 255) << shift;
            }
            op.pixels.push_back(out);
        }
    }
    op.srcRect = Rect{0, 0, image.height(), image.width()};
    op.dstRect = op.srcRect;
    op.mode = srcCopy;
    op.paint.fore = RGBBlack;
    op.paint.back = RGBWhite;
    auto pic = std::make_unique<Picture>();
    pic->picFrame = op.dstRect;
    pic->ops.push_back(std::move(op));
    return pic;
}
