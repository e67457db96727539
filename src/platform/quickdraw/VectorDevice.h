#pragma once
// The vector device: draws through a painter as filled paths (printing, PDF). The pixel rules
// are reproduced geometrically: the pen is a w x h rectangle hanging below-right of the line,
// frames lie inside their shapes. The port's pen fraction scales the pen (hairlines in print).

#include "QDDevice.h"

#include <memory>

class QPainter;
class VectorFrames;

class VectorDevice : public QDDevice {
public:
    // frames: the frames kept for the job the device draws a sheet of; null keeps them for this
    // device alone.
    VectorDevice(QPainter& painter, const Rect& bounds, std::shared_ptr<VectorFrames> frames = nullptr);
    ~VectorDevice() override;

    Rect DeviceBounds() const override { return mBounds; }
    void DrawShape(GrafPort& port, const QDShape& shape, const QDPaint& paint) override;
    void DrawPixels(GrafPort& port, const QDPixels& src, const Rect& srcRect, const Rect& dstRect,
                    SInt16 mode) override;
    void DrawTextRun(GrafPort& port, const QDTextRun& run) override;

    struct Impl;

private:
    std::unique_ptr<Impl> mImpl;
    Rect mBounds;
};
