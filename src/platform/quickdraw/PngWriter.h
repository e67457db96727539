#pragma once
// An RGB image written as an 8-bit RGB PNG file, fast enough to export a hundred pages without
// waiting: every row is filtered against the row above (our pages are mostly white, so most rows
// turn to zeros) and deflated as runs. Bands of rows are deflated on several threads; the bands
// are fixed by the image's height alone, so the bytes are the same whatever the number of threads.

#include "MacTypes.h"

class QImage;

namespace PngWriter {

// Rows deflated together: one task for a worker thread.
inline constexpr int kBandRows = 64;

// The image's pixels (alpha ignored) with its resolution in dots per metre; threads 0 uses the
// machine's cores. False when the image is empty or memory runs out.
bool Encode(const QImage& image, int dotsPerMeter, ByteBlock& outBytes, unsigned threads = 0);

} // namespace PngWriter
