#include "UTracedImage.h"

#include "Geometry.h"
#include "QuickDraw.h"
#include "StColorPenState.h"
#include "globals.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {

constexpr double kMostPixels = 16.0 * 1024 * 1024;

// A sign is traced at every draw, into a fresh image each time: allocating, clearing and handing
// back several hundred kilobytes for each cost more than the tracing. Images up to this size are
// made in pixels kept for the next one; larger ones (and one traced while another is open) are
// allocated as before.
constexpr std::size_t kMostScratchPixels = std::size_t(1) << 20;

struct SScratch {
    std::vector<UInt32> pixels;
    bool inUse = false;
};

// A world of bounds in scratch's pixels when they are free and it is small enough, else none.
std::unique_ptr<GWorld> ScratchWorld(const Rect& bounds, SScratch& scratch) {
    const std::size_t pixels = std::size_t(std::max(bounds.right - bounds.left, 1)) *
                               std::size_t(std::max(bounds.bottom - bounds.top, 1));
    if (scratch.inUse || pixels > kMostScratchPixels) {
        return nullptr;
    }
    scratch.inUse = true;
    return std::make_unique<GWorld>(bounds, 16, scratch.pixels);
}

SScratch& TracedScratch() {
    static auto* scratch = new SScratch; // never destroyed: signs may be drawn while the program ends
    return *scratch;
}

SScratch& ReducedScratch() {
    static auto* scratch = new SScratch;
    return *scratch;
}

SInt32 Width(const Rect& r) {
    return r.right - r.left;
}
SInt32 Height(const Rect& r) {
    return r.bottom - r.top;
}

// How many image pixels the copy back shrinks into one frame pixel along one axis, rounded up.
SInt64 Block(SInt64 image, SInt64 frame) {
    frame = std::max<SInt64>(1, frame);
    return std::max<SInt64>(1, (image + frame - 1) / frame);
}

// The image pixels, from image's start, whose blocks cover frame pixels from to to (from frame's
// start) along one axis: the copy back takes frame pixel x from image pixel x * image / frame on.
std::pair<SInt64, SInt64> ImageSpan(SInt64 from, SInt64 to, SInt64 frame, SInt64 image) {
    frame = std::max<SInt64>(1, frame);
    return {from * image / frame, std::min(image, (to - 1) * image / frame + Block(image, frame))};
}

// A magnification that is not positive counts as 1.
float UsableMagnification(float magnification) {
    return std::isfinite(magnification) && magnification > 0.0f ? magnification : 1.0f;
}

} // namespace

float UTracedImage::Scale(SInt32 width, SInt32 height) {
    return Scale(width, height, gMagFactor);
}

float UTracedImage::Scale(SInt32 width, SInt32 height, float magnification) {
    float k = 4.0f / UsableMagnification(magnification);
    const double area = double(std::max<SInt32>(1, width)) * double(std::max<SInt32>(1, height));
    if (double(k) * double(k) * area > kMostPixels) {
        k = static_cast<float>(std::sqrt(kMostPixels / area));
    }
    return k;
}

SInt32 UTracedImage::SLayout::Length(SInt32 viewLength) const {
    const float view = UsableMagnification(gMagFactor);
    if (magnification == view) {
        return viewLength;
    }
    const auto length = static_cast<SInt32>(std::lround(double(viewLength) * magnification / view));
    return viewLength > 0 ? std::max<SInt32>(1, length) : length;
}

UTracedImage::SLayout UTracedImage::ScreenLayout(const Rect& frame) {
    const float magnification = UsableMagnification(gMagFactor);
    return SLayout{frame, magnification, Scale(Width(frame), Height(frame), magnification)};
}

UTracedImage::SLayout UTracedImage::PaperLayout(const Rect& frame) {
    const double view = UsableMagnification(gMagFactor);
    const auto onPage = [view](SInt32 length) { return static_cast<SInt32>(std::lround(length / view)); };
    const Rect page{frame.top, frame.left, frame.top + onPage(Height(frame)),
                    frame.left + onPage(Width(frame))};
    return SLayout{page, 1.0f, Scale(Width(page), Height(page), 1.0f)};
}

Rect UTracedImage::Bounds(const Rect& r, float k) {
    return Rect{r.top, r.left, static_cast<SInt32>(k * float(Height(r)) + float(r.top)),
                static_cast<SInt32>(k * float(Width(r)) + float(r.left))};
}

UTracedImage::SBlockSamples UTracedImage::BlockSamples(SInt32 imageExtent, SInt32 frameExtent, SInt32 line) {
    const auto block = static_cast<SInt32>(Block(imageExtent, frameExtent));
    SBlockSamples samples;
    samples.step = std::clamp<SInt32>(line, 1, block);
    samples.last = (block - 1) / samples.step * samples.step;
    return samples;
}

Rect UTracedImage::ImagePart(const Rect& frame, const Rect& image, const Rect& part) {
    const auto [left, right] =
        ImageSpan(part.left - frame.left, part.right - frame.left, Width(frame), Width(image));
    const auto [top, bottom] =
        ImageSpan(part.top - frame.top, part.bottom - frame.top, Height(frame), Height(image));
    return Rect{static_cast<SInt32>(image.top + top), static_cast<SInt32>(image.left + left),
                static_cast<SInt32>(image.top + bottom), static_cast<SInt32>(image.left + right)};
}

StTracedImage::StTracedImage(const Rect& frame, const UTracedImage::SLayout& layout, const RGBColor& back)
    : mFrame(frame), mBounds(UTracedImage::Bounds(layout.traced, layout.k)), mVisible(frame), mBack(back) {
    if (Width(mBounds) <= 0 || Height(mBounds) <= 0 || Width(frame) <= 0 || Height(frame) <= 0) {
        return;
    }
    // Pictures and printers keep the whole sign: what they show is decided later.
    GrafPtr port = GetPort();
    QDPixels pixels;
    if (port != nullptr && port->Device().Pixels(pixels)) {
        Rect shown;
        if (!SectRect(port->PortRect(), port->clipRgn.Bounds(), shown) || !SectRect(shown, frame, mVisible)) {
            return;
        }
    }
    const Rect part = UTracedImage::ImagePart(mFrame, mBounds, mVisible);
    if (EmptyRect(part)) {
        return;
    }
    mWorld = ScratchWorld(part, TracedScratch());
    mOnScratch = mWorld != nullptr;
    if (!mOnScratch) {
        GWorldPtr world = nullptr;
        if (NewGWorld(&world, 16, &part) != noErr || world == nullptr) {
            return;
        }
        mWorld.reset(world);
    }
    mWorld->BeginDrawing();
    mDrawing = true;
    StColorPenState::Normalize();
    RGBBackColor(&mBack);
    EraseRect(&part);
}

StTracedImage::~StTracedImage() {
    Close();
    Release();
}

void StTracedImage::Release() {
    mWorld.reset();
    if (mOnScratch) {
        TracedScratch().inUse = false;
        mOnScratch = false;
    }
}

void StTracedImage::Close() {
    if (mDrawing) {
        mWorld->EndDrawing();
        mDrawing = false;
    }
}

void StTracedImage::CopyBack(SInt32 line) {
    if (!mWorld) {
        return;
    }
    Close();
    GrafPtr port = GetPort();
    if (port == nullptr) {
        Release();
        return;
    }
    QDPixels pixels;
    if (!port->Device().Pixels(pixels)) {
        // A printer or a picture: the whole image, at its own resolution, onto the frame. Scaled
        // down there, it keeps four pixels to a point at any magnification, where a screen
        // pixel to a point would print every curve jagged.
        StColorPenState saved;
        StColorPenState::Normalize();
        RGBBackColor(&mBack);
        CopyBits(&mWorld->Port(), port, &mBounds, &mFrame, transparent, nullptr);
        Release();
        return;
    }
    // First shrink into an image of the frame's size: one transparent pass for each offset within
    // a block of source pixels that a line could otherwise slip through.
    // Only the visible part of the small image is made; its pixels sit where they would in the whole.
    const Rect small{0, 0, Height(mFrame), Width(mFrame)};
    Rect shown = mVisible;
    OffsetRect(shown, -mFrame.left, -mFrame.top);
    std::unique_ptr<GWorld> world = ScratchWorld(shown, ReducedScratch());
    const bool reducedOnScratch = world != nullptr;
    if (!reducedOnScratch) {
        world = std::make_unique<GWorld>(shown, 16);
    }
    GWorld& reduced = *world;
    reduced.BeginDrawing();
    RGBBackColor(&mBack);
    EraseRect(&shown);
    const auto across = UTracedImage::BlockSamples(Width(mBounds), Width(mFrame), line);
    const auto down = UTracedImage::BlockSamples(Height(mBounds), Height(mFrame), line);
    for (SInt32 j = 0; j <= down.last; j += down.step) {
        for (SInt32 i = 0; i <= across.last; i += across.step) {
            Rect from = mBounds;
            OffsetRect(from, i, j);
            CopyBits(&mWorld->Port(), &reduced.Port(), &from, &small, transparent, nullptr);
        }
    }
    reduced.EndDrawing();
    StColorPenState saved;
    StColorPenState::Normalize();
    CopyBits(&reduced.Port(), GetPort(), &shown, &mVisible, transparent, nullptr);
    Release();
    if (reducedOnScratch) {
        ReducedScratch().inUse = false;
    }
}
