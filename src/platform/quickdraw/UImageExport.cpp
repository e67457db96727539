#include "UImageExport.h"

#include "GWorld.h"
#include "MacErrors.h"
#include "QDHost.h"
#include "QuickDraw.h"

#include <QBuffer>
#include <QImage>

#include <memory>

namespace {

constexpr int kDotsPerMeterAt72Dpi = 2835; // 72 / 0.0254

} // namespace

namespace UImageExport {

bool EncodePortImage(GrafPort& port, OSType format, ByteBlock& outBytes) {
    QImage* pixels = PortImage(port);
    if (pixels == nullptr || (format != kPNGFormat && format != kJPEGFormat)) {
        return false;
    }
    QImage image = pixels->convertToFormat(QImage::Format_RGB32);
    image.setDotsPerMeterX(kDotsPerMeterAt72Dpi);
    image.setDotsPerMeterY(kDotsPerMeterAt72Dpi);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    const bool ok = format == kPNGFormat ? image.save(&buffer, "PNG") : image.save(&buffer, "JPEG", kJPEGQuality);
    if (!ok) {
        return false;
    }
    outBytes.assign(bytes.begin(), bytes.end());
    return true;
}

FileResult WritePortImage(GrafPort& port, const FSSpec& file, OSType format) {
    ByteBlock bytes;
    if (!EncodePortImage(port, format, bytes)) {
        return FileResult{paramErr, "The picture cannot be written in that format."};
    }
    return UFiles::ReplaceFile(file, bytes);
}

FileResult ExportDrawing(const Rect& frame, const std::function<void()>& draw, const FSSpec& file,
                         OSType format) {
    if (format != kPNGFormat && format != kJPEGFormat) {
        return FileResult{paramErr, "The picture cannot be written in that format."};
    }
    GWorldPtr world = nullptr;
    if (frame.Width() <= 0 || frame.Height() <= 0 || NewGWorld(&world, 32, &frame) != noErr) {
        return FileResult{memFullErr, "There is not enough memory for the picture."};
    }
    std::unique_ptr<GWorld> owner(world);
    struct StDrawing {
        GWorld& world;
        explicit StDrawing(GWorld& w) : world(w) { world.BeginDrawing(); }
        ~StDrawing() { world.EndDrawing(); }
    };
    {
        StDrawing drawing(*world);
        draw();
    }
    return WritePortImage(world->Port(), file, format);
}

} // namespace UImageExport
