#pragma once
// Platform-side entry points that connect ports to Qt surfaces. Only platform code (the
// framework's windows, printing, the host) includes this header.

#include "GrafPort.h"

#include <memory>

class QImage;
class QPainter;
class QRegion;
class GWorld;
class VectorFrames;

// A port drawing into an image with the raster device. The image must outlive the port; it is
// converted to 32 bits per pixel if it has another format.
std::unique_ptr<GrafPort> NewImagePort(QImage& image, SInt16 reportedDepth = 32);

// A port drawing through a painter with the vector device (printing, PDF). bounds is the page in
// port pixels; the painter's transform at this call maps port pixels to the device. The ports of
// one job (a port a sheet) share frames, the framed shapes' areas the device works out: a score
// frames the same few shapes on every sheet. Null keeps them for the port alone.
std::unique_ptr<GrafPort> NewPainterPort(QPainter& painter, const Rect& bounds,
                                         std::shared_ptr<VectorFrames> frames = nullptr);
// An empty store of frames for the ports of one job; one thread.
std::shared_ptr<VectorFrames> NewVectorFrames();

// The image behind a raster port, or null.
QImage* PortImage(GrafPort& port);
// The part of portRect (port coordinates) that the port's clip region lets be drawn, in port
// coordinates: what a painter working on PortImage may touch. An update clips to its region, and
// drawing beyond it would cover panes that the update does not draw again.
QRegion PortClipRegion(const GrafPort& port, const Rect& portRect);
QImage& GWorldImage(GWorld& world);
