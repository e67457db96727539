#include "UTracedImage.h"

#include "Geometry.h"
#include "QuickDraw.h"
#include "StColorPenState.h"
#include "globals.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kMostPixels = 16.0 * 1024 * 1024;

SInt32 Width(const Rect& r) {
    return r.right - r.left;
}
SInt32 Height(const Rect& r) {
    return r.bottom - r.top;
}

} // namespace

float UTracedImage::Scale(SInt32 width, SInt32 height) {
    const float mag = std::isfinite(gMagFactor) && gMagFactor > 0.0f ? gMagFactor : 1.0f;
    float k = 4.0f / mag;
    const double area = double(std::max<SInt32>(1, width)) * double(std::max<SInt32>(1, height));
    if (double(k) * double(k) * area > kMostPixels) {
        k = static_cast<float>(std::sqrt(kMostPixels / area));
    }
    return k;
}

Rect UTracedImage::Bounds(const Rect& r, float k) {
    return Rect{r.top, r.left, static_cast<SInt32>(k * float(Height(r)) + float(r.top)),
                static_cast<SInt32>(k * float(Width(r)) + float(r.left))};
}

UTracedImage::SBlockSamples UTracedImage::BlockSamples(SInt32 imageExtent, SInt32 frameExtent, SInt32 line) {
    const SInt32 frame = std::max<SInt32>(1, frameExtent);
    const SInt32 block = std::max<SInt32>(1, (imageExtent + frame - 1) / frame);
    SBlockSamples samples;
    samples.step = std::clamp<SInt32>(line, 1, block);
    samples.last = (block - 1) / samples.step * samples.step;
    return samples;
}

StTracedImage::StTracedImage(const Rect& r, float k, const RGBColor& back)
    : mFrame(r), mBounds(UTracedImage::Bounds(r, k)), mBack(back) {
    if (Width(mBounds) <= 0 || Height(mBounds) <= 0 || Width(r) <= 0 || Height(r) <= 0) {
        return;
    }
    GWorldPtr world = nullptr;
    if (NewGWorld(&world, 16, &mBounds) != noErr || world == nullptr) {
        return;
    }
    mWorld.reset(world);
    mWorld->BeginDrawing();
    mDrawing = true;
    StColorPenState::Normalize();
    RGBBackColor(&mBack);
    EraseRect(&mBounds);
}

StTracedImage::~StTracedImage() {
    Close();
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
    // First shrink into an image of the frame's size: one transparent pass for each offset within
    // a block of source pixels that a line could otherwise slip through.
    const Rect small{0, 0, Height(mFrame), Width(mFrame)};
    GWorld reduced(small, 16);
    reduced.BeginDrawing();
    RGBBackColor(&mBack);
    EraseRect(&small);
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
    CopyBits(&reduced.Port(), GetPort(), &small, &mFrame, transparent, nullptr);
    mWorld.reset();
}
