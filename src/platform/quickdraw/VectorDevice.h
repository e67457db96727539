#pragma once
// The vector device: draws through a painter as filled paths (printing, PDF). The pixel rules
// are reproduced geometrically: the pen is a w x h rectangle hanging below-right of the line,
// frames lie inside their shapes. The port's pen fraction scales the pen (hairlines in print).

#include "QDDevice.h"

#include <memory>

class QPainter;

class VectorDevice : public QDDevice {
public:
    VectorDevice(QPainter& painter, const Rect& bounds);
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
