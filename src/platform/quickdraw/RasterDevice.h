#pragma once
// The raster device: our own span filler over a 32-bit image, following the drawing library's
// pixel rules rather than Qt's.

#include "QDDevice.h"

class QImage;

class RasterDevice : public QDDevice {
public:
    RasterDevice(QImage& image, SInt16 reportedDepth);

    QImage& Image() { return mImage; }

    Rect DeviceBounds() const override;
    SInt16 PixelDepth() const override { return mDepth; }
    void DrawShape(GrafPort& port, const QDShape& shape, const QDPaint& paint) override;
    // Outside the port or its clip's bounds.
    bool Misses(GrafPort& port, const Rect& reach) const override;
    void DrawPixels(GrafPort& port, const QDPixels& src, const Rect& srcRect, const Rect& dstRect,
                    SInt16 mode) override;
    bool Pixels(QDPixels& out) const override;
    void DrawTextRun(GrafPort& port, const QDTextRun& run) override;

private:
    // The part of the port a call may touch, in local coordinates, and the clip as a region
    // when it is more than a rectangle.
    bool Visible(GrafPort& port, const Rect& shapeBounds, Rect& visible) const;

    QImage& mImage;
    SInt16 mDepth;
};
