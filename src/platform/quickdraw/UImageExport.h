#pragma once
// Pictures and port images leave the program as PNG or JPEG files: drawn at 72 dpi (one point a
// pixel) on white, JPEG at quality 75. Pictures also leave as PICT files (512 zero bytes, then our
// PICT). Files are written through the atomic replace.

#include "FSSpec.h"
#include "GrafPort.h"
#include "Picture.h"
#include "UFiles.h"

#include <functional>

namespace UImageExport {

inline constexpr OSType kPNGFormat = FourCC("PNGf");
inline constexpr OSType kJPEGFormat = FourCC("JPEG");
inline constexpr OSType kPICTFormat = FourCC("PICT");
inline constexpr int kJPEGQuality = 75;

// The pixels of an image port (or an offscreen world's port) as a file of that format; paramErr
// for another format or a port without pixels.
FileResult WritePortImage(GrafPort& port, const FSSpec& file, OSType format);

// Runs draw with a white offscreen port current whose local coordinates are frame (so frame's
// top-left is the image's first pixel), then writes its image. memFullErr when the image cannot be
// made; a picture is exported with draw = DrawPicture into frame.
FileResult ExportDrawing(const Rect& frame, const std::function<void()>& draw, const FSSpec& file,
                         OSType format);

// The picture drawn into its own frame, written as a PNG, JPEG or PICT file; paramErr for another
// format or a picture PICT cannot hold, memFullErr when the image cannot be made.
FileResult ExportPicture(const Picture& picture, const FSSpec& file, OSType format);

// The encoded bytes, for the clipboard and tests; false for another format.
bool EncodePortImage(GrafPort& port, OSType format, ByteBlock& outBytes);
// The picture drawn into its own frame, encoded as PNG or JPEG; false for another format, an
// empty frame or an image that cannot be made.
bool EncodePicture(const Picture& picture, OSType format, ByteBlock& outBytes);

} // namespace UImageExport
