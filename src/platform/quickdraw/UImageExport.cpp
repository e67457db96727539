/*
 * Turns drawings into image bytes or files. A drawing runs once in a white offscreen world, whose
 * pixels EncodePortImage then encodes as PNG or JPEG; the file functions pass the finished bytes
 * to UFiles, so nothing is written when encoding fails. PICT export skips the pixels and writes
 * the picture itself.
 */
#include "UImageExport.h"

#include "GWorld.h"
#include "LException.h"
#include "MacErrors.h"
#include "PictWriter.h"
#include "PngWriter.h"
#include "QDHost.h"
#include "QuickDraw.h"

#include <QBuffer>
#include <QImage>

#include <memory>

namespace {

// 2834.6 rounded, since Qt takes whole dots per metre.
constexpr int kDotsPerMeterAt72Dpi = 2835; // 72 / 0.0254

bool IsImageFormat(OSType format) {
    return format == UImageExport::kPNGFormat || format == UImageExport::kJPEGFormat;
}

FileResult WrongFormat() {
    return FileResult{paramErr, "The picture cannot be written in that format."};
}

// A white offscreen world whose local coordinates are frame, with draw run in it; null when it
// cannot be made.
std::unique_ptr<GWorld> Render(const Rect& frame, const std::function<void()>& draw) {
    GWorldPtr world = nullptr;
    if (frame.Width() <= 0 || frame.Height() <= 0 || NewGWorld(&world, 32, &frame) != noErr) {
        return nullptr;
    }
    std::unique_ptr<GWorld> owner(world);
    struct StDrawing {
        GWorld& world;
        explicit StDrawing(GWorld& w) : world(w) { world.BeginDrawing(); }
        ~StDrawing() { world.EndDrawing(); }
    };
    // Declared after owner, so that if draw throws, drawing ends before the world is freed; on a
    // normal return the world already belongs to the caller and is still alive.
    StDrawing drawing(*owner);
    draw();
    return owner;
}

// The function holds a reference, not a copy, so it must run while the picture lives.
std::function<void()> DrawingOf(const Picture& picture) {
    return [&picture] {
        const Rect frame = picture.picFrame;
        DrawPicture(const_cast<PicHandle>(&picture), &frame);
    };
}

} // namespace

namespace UImageExport {

bool EncodePortImage(GrafPort& port, OSType format, ByteBlock& outBytes) {
    QImage* pixels = PortImage(port);
    if (pixels == nullptr || !IsImageFormat(format)) {
        return false;
    }
    if (format == kPNGFormat) {
        return PngWriter::Encode(*pixels, kDotsPerMeterAt72Dpi, outBytes);
    }
    // The resolution is set on an image of its own, which leaves the port's pixels and their
    // settings as they were.
    QImage image = pixels->convertToFormat(QImage::Format_RGB32);
    image.setDotsPerMeterX(kDotsPerMeterAt72Dpi);
    image.setDotsPerMeterY(kDotsPerMeterAt72Dpi);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "JPEG", kJPEGQuality)) {
        return false;
    }
    outBytes.assign(bytes.begin(), bytes.end());
    return true;
}

bool EncodePicture(const Picture& picture, OSType format, ByteBlock& outBytes) {
    if (!IsImageFormat(format)) {
        return false;
    }
    const std::unique_ptr<GWorld> world = Render(picture.picFrame, DrawingOf(picture));
    return world != nullptr && EncodePortImage(world->Port(), format, outBytes);
}

FileResult WritePortImage(GrafPort& port, const FSSpec& file, OSType format) {
    ByteBlock bytes;
    if (!EncodePortImage(port, format, bytes)) {
        return WrongFormat();
    }
    return UFiles::ReplaceFile(file, bytes);
}

FileResult ExportDrawing(const Rect& frame, const std::function<void()>& draw, const FSSpec& file,
                         OSType format) {
    // Checked before rendering, so that draw does not run for a format that cannot be encoded.
    if (!IsImageFormat(format)) {
        return WrongFormat();
    }
    const std::unique_ptr<GWorld> world = Render(frame, draw);
    if (world == nullptr) {
        return FileResult{memFullErr, "There is not enough memory for the picture."};
    }
    return WritePortImage(world->Port(), file, format);
}

FileResult ExportPicture(const Picture& picture, const FSSpec& file, OSType format) {
    // A format that is none of the three also goes this way and is refused by ExportDrawing.
    if (format != kPICTFormat) {
        return ExportDrawing(picture.picFrame, DrawingOf(picture), file, format);
    }
    ByteBlock pict;
    try {
        pict = PictWriter::Write(picture);
    } catch (const LException&) {
        return FileResult{paramErr, "The picture is too large to be written as a PICT file."};
    }
    return UFiles::WritePICTFile(file, pict);
}

} // namespace UImageExport
