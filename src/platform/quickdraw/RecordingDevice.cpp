/*
 * Turns drawing calls into a list of self-contained ops instead of painting them. Each call
 * appends one op holding its arguments, the port's origin and copies of the polygon, region or
 * pixels it was given, so the list outlives the caller's data. Shape, pixel and text calls first
 * pass through NoteClip, which puts a changed clip ahead of the op it governs when clip recording
 * is on. TakeOps hands the list over and starts a new one.
 */
#include "RecordingDevice.h"

#include "GrafPort.h"

#include <algorithm>

// The pointers are set on request because an op changes address when the vector grows or is moved;
// the result is good only while this op stays where it is.
QDShape QDOp::Shape() const {
    QDShape s = shape;
    s.poly = shape.kind == ShapeKind::poly ? &poly : nullptr;
    s.rgn = shape.kind == ShapeKind::rgn ? &rgn : nullptr;
    return s;
}

void RecordingDevice::NoteClip(const GrafPort& port) {
    // The clip stays put in local coordinates when the origin moves, so a new origin is a new clip
    // for the picture.
    if (!mRecordClip || (mClipRecorded && port.origin == mLastClipOrigin && port.clipRgn == mLastClip)) {
        return;
    }
    mClipRecorded = true;
    mLastClip = port.clipRgn;
    mLastClipOrigin = port.origin;
    QDOp op;
    op.kind = QDOp::Kind::clip;
    op.origin = port.origin;
    op.rgn = port.clipRgn;
    mOps.push_back(std::move(op));
}

QDOp QDOp::ShapeOp(const QDShape& shape, const QDPaint& paint, Point origin) {
    QDOp op;
    op.kind = QDOp::Kind::shape;
    op.shape = shape;
    op.shape.poly = nullptr;
    op.shape.rgn = nullptr;
    if (shape.poly) {
        op.poly = *shape.poly;
    }
    if (shape.rgn) {
        op.rgn = *shape.rgn;
    }
    op.paint = paint;
    op.origin = origin;
    return op;
}

void RecordingDevice::DrawShape(GrafPort& port, const QDShape& shape, const QDPaint& paint) {
    NoteClip(port);
    mOps.push_back(QDOp::ShapeOp(shape, paint, port.origin));
}

void RecordingDevice::DrawPixels(GrafPort& port, const QDPixels& src, const Rect& srcRect,
                                 const Rect& dstRect, SInt16 mode) {
    NoteClip(port);
    QDOp op;
    op.kind = QDOp::Kind::pixels;
    op.origin = port.origin;
    op.paint.fore = port.rgbFgColor;
    op.paint.back = port.rgbBkColor;
    // Keep only the source rows and columns that exist.
    const SInt32 left = std::max(srcRect.left, 0), top = std::max(srcRect.top, 0);
    const SInt32 right = std::min(srcRect.right, src.width), bottom = std::min(srcRect.bottom, src.height);
    // With no overlap the op is still recorded, with no pixels and a size of 0 x 0.
    if (right > left && bottom > top) {
        op.pixelsWidth = right - left;
        op.pixelsHeight = bottom - top;
        op.pixels.reserve(size_t(op.pixelsWidth) * size_t(op.pixelsHeight));
        for (SInt32 y = top; y < bottom; ++y) {
            const UInt32* row = src.data + size_t(y) * size_t(src.stride);
            op.pixels.insert(op.pixels.end(), row + left, row + right);
        }
    }
    // Shifted but not trimmed, so the scale to dstRect holds: columns 5 to 12 of a source 10 wide
    // keep 5 columns and become 0 to 7.
    op.srcRect = Rect{srcRect.top - top, srcRect.left - left, srcRect.bottom - top, srcRect.right - left};
    op.dstRect = dstRect;
    op.mode = mode;
    mOps.push_back(std::move(op));
}

void RecordingDevice::Comment(GrafPort& port, SInt16 kind, const ByteBlock& data) {
    QDOp op;
    op.kind = QDOp::Kind::comment;
    op.origin = port.origin;
    op.commentKind = kind;
    op.data = data;
    mOps.push_back(std::move(op));
}

void RecordingDevice::DrawTextRun(GrafPort& port, const QDTextRun& run) {
    NoteClip(port);
    QDOp op;
    op.kind = QDOp::Kind::text;
    op.origin = port.origin;
    op.text = run;
    mOps.push_back(std::move(op));
}

std::vector<QDOp> RecordingDevice::TakeOps() {
    std::vector<QDOp> out = std::move(mOps);
    mOps.clear();
    // The next list must record its clip afresh, even an unchanged one.
    mClipRecorded = false;
    return out;
}
