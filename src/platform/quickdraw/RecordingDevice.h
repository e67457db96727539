#pragma once
// The recording device: draws nothing and appends every call, with the state it was made in,
// to a display list. Pictures are built on it, and tests use it to see what was drawn.

#include "QDDevice.h"

#include <vector>

struct QDOp {
    // clip: the clip region (in rgn) in force for the ops that follow, recorded by pictures.
    enum class Kind : UInt8 { shape, pixels, comment, text, clip };
    Kind kind = Kind::shape;

    // shape: the shape with its polygon or region copied into the op
    QDShape shape; // its poly/rgn pointers are not kept; use Shape()
    Polygon poly;
    Region rgn;
    QDPaint paint;
    Point origin;

    // pixels: a copy of the copied source pixels (0xffRRGGBB), the rectangles and the mode; the
    // port's colours go into paint.fore and paint.back (transparent mode skips the back colour)
    std::vector<UInt32> pixels;
    SInt32 pixelsWidth = 0;
    SInt32 pixelsHeight = 0;
    Rect srcRect; // within the copied pixels
    Rect dstRect;
    SInt16 mode = srcCopy;
    // pixels read from a picture with a mask region (in rgn): only the pixels inside it are copied
    bool masked = false;

    // comment
    SInt16 commentKind = 0;
    ByteBlock data;

    // text: the run with its font (name and number), size, face, mode, bytes and pen
    QDTextRun text;

    // The shape with its pointers set to this op's own polygon or region.
    QDShape Shape() const;
    // A shape op holding copies of the shape's polygon or region.
    static QDOp ShapeOp(const QDShape& shape, const QDPaint& paint, Point origin);
};

class RecordingDevice : public QDDevice {
public:
    explicit RecordingDevice(const Rect& bounds) : mBounds(bounds) {}

    Rect DeviceBounds() const override { return mBounds; }
    void DrawShape(GrafPort& port, const QDShape& shape, const QDPaint& paint) override;
    void DrawPixels(GrafPort& port, const QDPixels& src, const Rect& srcRect, const Rect& dstRect,
                    SInt16 mode) override;
    void Comment(GrafPort& port, SInt16 kind, const ByteBlock& data) override;
    void DrawTextRun(GrafPort& port, const QDTextRun& run) override;

    // When on, a clip op is recorded before any drawing whose port clip differs from the last one
    // recorded (pictures need it; the spy in tests leaves it off).
    void SetRecordClip(bool on) { mRecordClip = on; }

    const std::vector<QDOp>& Ops() const { return mOps; }
    std::vector<QDOp> TakeOps();
    void Clear() {
        mOps.clear();
        mClipRecorded = false;
    }

private:
    // Appends a clip op when the port's clip changed since the last one recorded.
    void NoteClip(const GrafPort& port);

    Rect mBounds;
    std::vector<QDOp> mOps;
    bool mRecordClip = false;
    bool mClipRecorded = false;
    Region mLastClip;
    Point mLastClipOrigin;
};
