/*
 * Keeps an offscreen image together with the port that draws into it, and copies pixels between
 * ports. Both constructors make the image, then call Open, which whitens it and sets the port's
 * origin so that local coordinates start at the bounds' top-left. BeginDrawing and EndDrawing
 * switch the current port through one saved pointer, so pairs on the same world do not nest.
 */
#include "GWorld.h"

#include "Geometry.h"
#include "MacErrors.h"
#include "QDHost.h"
#include "QuickDraw.h"

#include <QImage>

#include <vector>

struct GWorld::Impl {
    QImage image;
    std::unique_ptr<GrafPort> port;
};

GWorld::GWorld(const Rect& bounds, SInt16 depth)
    : mImpl(std::make_unique<Impl>()), mBounds(bounds), mDepth(depth) {
    // Each side is at least 1 pixel, because a QImage of zero size is null.
    mImpl->image = QImage(std::max(bounds.Width(), 1), std::max(bounds.Height(), 1), QImage::Format_RGB32);
    Open();
}

GWorld::GWorld(const Rect& bounds, SInt16 depth, std::vector<UInt32>& storage)
    : mImpl(std::make_unique<Impl>()), mBounds(bounds), mDepth(depth) {
    const int width = std::max(bounds.Width(), 1), height = std::max(bounds.Height(), 1);
    const std::size_t pixels = std::size_t(width) * std::size_t(height);
    if (storage.size() < pixels) {
        storage.resize(pixels);
    }
    // QImage neither copies nor frees this buffer, so storage must not be resized while the world
    // lives.
    mImpl->image = QImage(reinterpret_cast<uchar*>(storage.data()), width, height,
                          qsizetype(width) * qsizetype(sizeof(UInt32)), QImage::Format_RGB32);
    Open();
}

void GWorld::Open() {
    mImpl->image.fill(0xFFFFFFFFu);
    mImpl->port = NewImagePort(mImpl->image, mDepth);
    mImpl->port->origin = Point{mBounds.top, mBounds.left};
}

GWorld::~GWorld() {
    // A world destroyed while current hands back the saved port, so that the current port does not
    // dangle.
    if (GetPort() == mImpl->port.get()) {
        SetPort(mSavedPort);
    }
}

GrafPort& GWorld::Port() {
    return *mImpl->port;
}

void GWorld::BeginDrawing() {
    mSavedPort = GetPort();
    SetPort(mImpl->port.get());
}

void GWorld::EndDrawing() {
    SetPort(mSavedPort);
    mSavedPort = nullptr;
}

QImage& GWorldImage(GWorld& world) {
    return *PortImage(world.Port());
}

OSErr NewGWorld(GWorldPtr* world, SInt16 depth, const Rect* bounds) {
    *world = nullptr;
    if (!bounds || EmptyRect(*bounds)) {
        return paramErr;
    }
    auto created = std::make_unique<GWorld>(*bounds, depth);
    if (GWorldImage(*created).isNull()) {
        return memFullErr;
    }
    *world = created.release();
    return noErr;
}

void DisposeGWorld(GWorldPtr world) {
    delete world;
}

CGrafPtr GetGWorldPort(GWorldPtr world) {
    return world ? &world->Port() : nullptr;
}

void CopyBits(GrafPtr src, GrafPtr dst, const Rect* srcRect, const Rect* dstRect, SInt16 mode,
              RgnHandle mask) {
    QDPixels pixels;
    if (!src || !dst || !src->Device().Pixels(pixels)) {
        return;
    }
    Rect from = *srcRect;
    // Device pixels count from 0: with origin.h 20, a left edge of 25 becomes 5. dstRect stays
    // local, as DrawPixels also gets the port.
    OffsetRect(from, -src->origin.h, -src->origin.v);
    // Copying within one image reads from a snapshot, so overlapping rectangles copy cleanly.
    std::vector<UInt32> snapshot;
    if (src == dst) {
        snapshot.resize(size_t(pixels.stride) * size_t(pixels.height));
        std::copy(pixels.data, pixels.data + snapshot.size(), snapshot.begin());
        pixels.data = snapshot.data();
    }
    Region savedClip;
    // The mask narrows the port's own clip for this one call; the saved clip goes back afterwards.
    if (mask) {
        savedClip = dst->clipRgn;
        dst->clipRgn = Region::Intersection(savedClip, *mask);
    }
    dst->Device().DrawPixels(*dst, pixels, from, *dstRect, mode);
    if (mask) {
        dst->clipRgn = std::move(savedClip);
    }
}
