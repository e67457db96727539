/*
 * Draws, hit-tests and copies out icons stored as PNG data. LoadIcon decodes them and caches them
 * by type and id; PlotIconOfType and PtInIconID work on the cached image, while GetCIcon copies
 * its pixels into a record the caller owns and PlotCIcon draws. Both drawing routes end in
 * PlotPixels, which treats alpha as an on/off mask, gives masked-out pixels the port's background
 * colour and draws in transparent mode.
 */
#include "Icons.h"

#include "GrafPort.h"
#include "MacErrors.h"
#include "QuickDraw.h"
#include "ResourceStore.h"

#include <QImage>

#include <map>
#include <utility>

namespace {

// Icons are small and drawn on every update of a palette: each is decoded once.
const QImage* LoadIcon(OSType type, ResIDT id) {
    // Map nodes stay put as icons are added, so a returned pointer holds until a new resource
    // generation clears the cache.
    static std::map<std::pair<OSType, ResIDT>, QImage> cache;
    static UInt32 generation = 0;
    if (generation != ResourceStore::Generation()) {
        cache.clear();
        generation = ResourceStore::Generation();
    }
    const auto key = std::make_pair(type, id);
    if (auto it = cache.find(key); it != cache.end()) {
        // A null image records an icon that was not found or not usable, so it is not looked up
        // again within this generation.
        return it->second.isNull() ? nullptr : &it->second;
    }
    QImage image;
    if (std::shared_ptr<const ByteBlock> bytes = ResourceStore::GetIconPNG(type, id)) {
        // An icon is a button face: anything larger than a screen is not one.
        constexpr int kMaxSide = 4096;
        if (image.loadFromData(bytes->data(), int(bytes->size())) && image.width() <= kMaxSide &&
            image.height() <= kMaxSide) {
            // PlotPixels and GetCIcon read the image as one 0xAARRGGBB word per pixel, with colour
            // not premultiplied.
            image = image.convertToFormat(QImage::Format_ARGB32);
        } else {
            image = QImage();
        }
    }
    QImage& stored = cache[key] = image;
    return stored.isNull() ? nullptr : &stored;
}

// Averages two channel values, halves rounded up: 0 and 255 give 128.
UInt32 Mix(UInt32 a, UInt32 b) {
    return (a + b + 1) / 2;
}

// Draws an icon's ARGB pixels (stride in pixels) scaled into r of the port.
void PlotPixels(GrafPort& port, const UInt32* argb, SInt32 width, SInt32 height, SInt32 stride, const Rect& r,
                IconTransformType transform) {
    // Pixels outside the mask take the background colour, which the transparent copy skips, so
    // they leave the port as it was on every device (screen, picture or printer).
    const RGBColor back = port.rgbBkColor;
    // Port colours have 16 bits a channel; the high byte is kept, so 0xFFFF becomes 0xFF.
    const UInt32 backPixel =
        0xFF000000u | UInt32(back.red >> 8) << 16 | UInt32(back.green >> 8) << 8 | UInt32(back.blue >> 8);
    std::vector<UInt32> pixels;
    pixels.reserve(size_t(width) * size_t(height));
    for (SInt32 y = 0; y < height; ++y) {
        const UInt32* row = argb + size_t(y) * size_t(stride);
        for (SInt32 x = 0; x < width; ++x) {
            UInt32 p = row[x];
            if ((p >> 24) < 128) {
                pixels.push_back(backPixel);
                continue;
            }
            if (transform == kTransformDisabled) {
                UInt32 dimmed = 0xFF000000u;
                // Blue, green and red in turn move halfway to the background: black on white
                // becomes 0x808080.
                for (int shift = 0; shift <= 16; shift += 8) {
                    dimmed |= Mix((p >> shift) & 0xFF, (backPixel >> shift) & 0xFF) << shift;
                }
                p = dimmed;
            }
            pixels.push_back(p | 0xFF000000u);
        }
    }
    QDPixels src;
    src.data = pixels.data();
    src.width = width;
    src.height = height;
    src.stride = width;
    const Rect srcRect{0, 0, height, width};
    port.Device().DrawPixels(port, src, srcRect, r, transparent);
}

} // namespace

OSErr PlotIconOfType(OSType type, const Rect* r, IconTransformType transform, ResIDT id) {
    GrafPtr port = GetPort();
    if (port == nullptr || r == nullptr || r->Width() <= 0 || r->Height() <= 0) {
        return paramErr;
    }
    const QImage* icon = LoadIcon(type, id);
    if (icon == nullptr) {
        return resNotFound;
    }
    PlotPixels(*port, reinterpret_cast<const UInt32*>(icon->constBits()), icon->width(), icon->height(),
               SInt32(icon->bytesPerLine() / 4), *r, transform);
    return noErr;
}

OSErr PlotIconID(const Rect* r, IconAlignmentType, IconTransformType transform, ResIDT id) {
    return PlotIconOfType(FourCC("ICN#"), r, transform, id);
}

bool PtInIconID(Point pt, const Rect* r, IconAlignmentType, ResIDT id) {
    // The right and bottom edges count as outside, which keeps x and y below within the icon.
    if (r == nullptr || r->Width() <= 0 || r->Height() <= 0 || pt.h < r->left || pt.h >= r->right ||
        pt.v < r->top || pt.v >= r->bottom) {
        return false;
    }
    const QImage* icon = LoadIcon(FourCC("ICN#"), id);
    if (icon == nullptr) {
        return false;
    }
    // The pixel of the icon that the scaled drawing puts at pt.
    const int x = int(SInt64(pt.h - r->left) * icon->width() / r->Width());
    // An icon 32 high drawn 64 high maps an offset of 63 to row 31; the product is taken in 64
    // bits so that it does not overflow.
    const int y = int(SInt64(pt.v - r->top) * icon->height() / r->Height());
    // The same alpha limit as in PlotPixels, so masked-out pixels are no hit.
    return qAlpha(icon->pixel(x, y)) >= 128;
}

CIconHandle GetCIcon(ResIDT id) {
    const QImage* image = LoadIcon(FourCC("cicn"), id);
    if (image == nullptr) {
        return nullptr;
    }
    // The pixels are copied, so the icon outlives a cleared cache. The record and the pointer to
    // it are separate allocations, both freed by DisposeCIcon.
    auto* icon = new CIcon;
    icon->iconPMap.bounds = Rect{0, 0, image->height(), image->width()};
    icon->pixels.reserve(size_t(image->width()) * size_t(image->height()));
    for (int y = 0; y < image->height(); ++y) {
        const auto* row = reinterpret_cast<const UInt32*>(image->constScanLine(y));
        icon->pixels.insert(icon->pixels.end(), row, row + image->width());
    }
    return new CIconPtr(icon);
}

void DisposeCIcon(CIconHandle icon) {
    if (icon != nullptr) {
        delete *icon;
        delete icon;
    }
}

void PlotCIcon(const Rect* r, CIconHandle icon) {
    GrafPtr port = GetPort();
    if (port == nullptr || r == nullptr || r->Width() <= 0 || r->Height() <= 0 || icon == nullptr ||
        *icon == nullptr) {
        return;
    }
    const CIcon& c = **icon;
    const SInt32 width = c.iconPMap.bounds.Width();
    const SInt32 height = c.iconPMap.bounds.Height();
    // PlotPixels reads width times height pixels without checking, so a record whose pixel count
    // differs is not drawn.
    if (width <= 0 || height <= 0 || c.pixels.size() != size_t(width) * size_t(height)) {
        return;
    }
    PlotPixels(*port, c.pixels.data(), width, height, width, *r, kTransformNone);
}
