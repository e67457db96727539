#pragma once
// Offscreen images: an image and the port that draws into it. The world's local coordinates
// are its bounds, so the pixel at bounds' top-left is (bounds.left, bounds.top).

#include "GrafPort.h"
#include "MacErrors.h"
#include "QDTypes.h"
#include "Region.h"

#include <memory>
#include <vector>

class GWorld {
public:
    // depth is what the program asked for (1, 8, 16 or 32); pixels are always stored with 8 bits
    // a channel. The image starts white.
    GWorld(const Rect& bounds, SInt16 depth);
    // The same, its pixels held in storage (grown when too small), which must outlive the world:
    // scratch images made again and again need not be allocated and handed back each time.
    GWorld(const Rect& bounds, SInt16 depth, std::vector<UInt32>& storage);
    ~GWorld();
    GWorld(const GWorld&) = delete;
    GWorld& operator=(const GWorld&) = delete;

    GrafPort& Port();
    const Rect& Bounds() const { return mBounds; }
    SInt16 Depth() const { return mDepth; }

    // Makes the world's port current and remembers the previous one; EndDrawing restores it.
    void BeginDrawing();
    void EndDrawing();

    struct Impl;

private:
    void Open(); // the image white, the port on it

    std::unique_ptr<Impl> mImpl;
    Rect mBounds;
    SInt16 mDepth;
    GrafPtr mSavedPort = nullptr;
};

using GWorldPtr = GWorld*;

// Creates an offscreen world; memFullErr when the image cannot be allocated.
OSErr NewGWorld(GWorldPtr* world, SInt16 depth, const Rect* bounds);
void DisposeGWorld(GWorldPtr world);
CGrafPtr GetGWorldPort(GWorldPtr world);

// Copies srcRect of the source port (its local coordinates) into dstRect of the destination port,
// scaled without smoothing, within the destination's clip and the mask region (may be null).
// Modes: srcCopy; srcOr (non-white source pixels); transparent (source pixels equal to the
// destination's background colour are skipped); addMax and adMin (per channel maximum/minimum).
// The source must be a port with pixels (an image port or a world).
void CopyBits(GrafPtr src, GrafPtr dst, const Rect* srcRect, const Rect* dstRect, SInt16 mode,
              RgnHandle mask);
