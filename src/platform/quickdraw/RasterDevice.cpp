#include "RasterDevice.h"

#include "Geometry.h"
#include "GrafPort.h"
#include "QDHost.h"
#include "QDTextFont.h"
#include "ShapeScan.h"

#include <QImage>
#include <QRegion>

#include <algorithm>

namespace {

constexpr UInt32 kRGBMask = 0x00FFFFFF;

UInt32 PerChannel(UInt32 a, UInt32 b, bool takeMax) {
    UInt32 out = 0xFF000000u;
    for (int shift = 0; shift <= 16; shift += 8) {
        const UInt32 ca = (a >> shift) & 0xFF, cb = (b >> shift) & 0xFF;
        out |= (takeMax ? std::max(ca, cb) : std::min(ca, cb)) << shift;
    }
    return out;
}

// Fills one run of a row with the paint. x and y are local coordinates (the pattern's phase),
// line points at the device row, dx is the device column of x.
void FillRun(UInt32* line, SInt32 dx, SInt32 x0, SInt32 x1, SInt32 y, const QDPaint& paint, UInt32 fg,
             UInt32 bg) {
    SInt16 mode = paint.mode;
    UInt8 bits = paint.pat.pat[y & 7];
    if (mode >= notPatCopy && mode <= notPatBic) {
        bits = UInt8(~bits);
        mode = SInt16(mode - 4);
    }
    UInt32* p = line + dx;
    if (mode == addMax || mode == adMin) {
        // The pattern's colour at each pixel against the destination, channel by channel.
        for (SInt32 x = x0; x < x1; ++x, ++p) {
            const bool on = (bits >> (7 - (x & 7))) & 1;
            *p = PerChannel(on ? fg : bg, *p, mode == addMax);
        }
        return;
    }
    if (bits == 0xFF || (bits == 0 && mode == patCopy)) {
        UInt32 value = 0;
        switch (mode) {
        case patOr:
            value = fg;
            break;
        case patXor:
            for (SInt32 x = x0; x < x1; ++x, ++p) {
                *p ^= kRGBMask;
            }
            return;
        case patBic:
            value = bg;
            break;
        default:
            value = bits ? fg : bg;
            break;
        }
        std::fill(p, p + (x1 - x0), value);
        return;
    }
    if (bits == 0) {
        return; // or, xor and bic leave the destination where the pattern is 0
    }
    for (SInt32 x = x0; x < x1; ++x, ++p) {
        const bool on = (bits >> (7 - (x & 7))) & 1;
        switch (mode) {
        case patOr:
            if (on) {
                *p = fg;
            }
            break;
        case patXor:
            if (on) {
                *p ^= kRGBMask;
            }
            break;
        case patBic:
            if (on) {
                *p = bg;
            }
            break;
        default:
            *p = on ? fg : bg;
            break;
        }
    }
}

} // namespace

RasterDevice::RasterDevice(QImage& image, SInt16 reportedDepth) : mImage(image), mDepth(reportedDepth) {
    if (mImage.format() != QImage::Format_RGB32 && mImage.format() != QImage::Format_ARGB32) {
        mImage = mImage.convertToFormat(QImage::Format_RGB32);
    }
}

Rect RasterDevice::DeviceBounds() const {
    return Rect{0, 0, mImage.height(), mImage.width()};
}

bool RasterDevice::Pixels(QDPixels& out) const {
    out.data = reinterpret_cast<const UInt32*>(mImage.constBits());
    out.width = mImage.width();
    out.height = mImage.height();
    out.stride = SInt32(mImage.bytesPerLine() / 4);
    return true;
}

bool RasterDevice::Visible(GrafPort& port, const Rect& shapeBounds, Rect& visible) const {
    Rect r;
    return SectRect(port.PortRect(), port.clipRgn.Bounds(), r) && SectRect(r, shapeBounds, visible);
}

bool RasterDevice::Misses(GrafPort& port, const Rect& reach) const {
    Rect visible;
    return !Visible(port, reach, visible);
}

void RasterDevice::DrawShape(GrafPort& port, const QDShape& shape, const QDPaint& paint) {
    Rect visible;
    if (!Visible(port, QDScan::Bounds(shape, paint), visible)) {
        return; // clipped away: nothing is computed
    }
    const UInt32 fg = PixelOf(paint.fore), bg = PixelOf(paint.back);
    const Point o = port.origin;
    // The image's rows found once, when the first is painted: asking for each row makes the image
    // check it is not shared.
    uchar* bits = nullptr;
    const qsizetype stride = mImage.bytesPerLine();
    auto fillRows = [&](SInt32 top, SInt32 bottom, const SInt32* xs, SInt32 count) {
        if (bits == nullptr) {
            bits = mImage.bits();
        }
        for (SInt32 y = top; y < bottom; ++y) {
            auto* line = reinterpret_cast<UInt32*>(bits + qsizetype(y - o.v) * stride);
            for (SInt32 k = 0; k < count; ++k) {
                FillRun(line, xs[2 * k] - o.h, xs[2 * k], xs[2 * k + 1], y, paint, fg, bg);
            }
        }
    };
    if (shape.kind == ShapeKind::rect && paint.verb != GrafVerb::frame && port.clipRgn.IsRect()) {
        // A rectangle's pixels are the visible part of it: painted as they are, with no region made
        // for them (every sign paints its white background first).
        Rect r;
        if (SectRect(shape.r, visible, r)) {
            const SInt32 xs[2] = {r.left, r.right};
            fillRows(r.top, r.bottom, xs, 1);
        }
        return;
    }
    if (shape.kind == ShapeKind::line && port.clipRgn.IsRect()) {
        // A line covers one interval a row: its rows are painted as they are found, with no region
        // made for them (staff, bar and stem lines, hatching, the edges of every sign).
        QDScan::ForEachLineRow(shape.a, shape.b, paint.penSize, visible,
                               [&](SInt32 y, SInt32 left, SInt32 right) {
                                   const SInt32 xs[2] = {left, right};
                                   fillRows(y, y + 1, xs, 1);
                               });
        return;
    }
    Region cut;
    const Region* area = &cut;
    if (shape.kind == ShapeKind::rgn && paint.verb != GrafVerb::frame && shape.rgn && port.clipRgn.IsRect() &&
        RectContains(visible, shape.rgn->Bounds())) {
        area = shape.rgn; // all of it is seen (text's glyphs, mostly): filled from where it is
    } else {
        cut = QDScan::Pixels(shape, paint, visible);
        if (!port.clipRgn.IsRect()) {
            cut = Region::Intersection(cut, port.clipRgn);
        }
    }
    const Region& pixels = *area;
    for (const Region::Band& band : pixels.Bands()) {
        fillRows(band.top, band.bottom, pixels.Intervals(band), band.count);
    }
}

void RasterDevice::DrawPixels(GrafPort& port, const QDPixels& src, const Rect& srcRect, const Rect& dstRect,
                              SInt16 mode) {
    Rect visible;
    if (EmptyRect(srcRect) || !Visible(port, dstRect, visible)) {
        return;
    }
    const UInt32 bg = PixelOf(port.rgbBkColor) & kRGBMask;
    const SInt64 sw = srcRect.Width(), sh = srcRect.Height();
    const SInt64 dw = dstRect.Width(), dh = dstRect.Height();
    const Point o = port.origin;
    // Rows y0 to y1 of the destination, each from x0 to x1.
    auto copyRows = [&](SInt32 y0, SInt32 y1, const SInt32* xs, SInt32 count) {
        for (SInt32 y = y0; y < y1; ++y) {
            const SInt64 sy = srcRect.top + (y - dstRect.top) * sh / dh;
            if (sy < 0 || sy >= src.height) {
                continue;
            }
            const UInt32* srow = src.data + sy * src.stride;
            auto* line = reinterpret_cast<UInt32*>(mImage.scanLine(y - o.v));
            for (SInt32 k = 0; k < count; ++k) {
                for (SInt32 x = xs[2 * k]; x < xs[2 * k + 1]; ++x) {
                    const SInt64 sx = srcRect.left + (x - dstRect.left) * sw / dw;
                    if (sx < 0 || sx >= src.width) {
                        continue;
                    }
                    const UInt32 s = srow[sx] | 0xFF000000u;
                    UInt32& d = line[x - o.h];
                    switch (mode) {
                    case transparent:
                        if ((s & kRGBMask) != bg) {
                            d = s;
                        }
                        break;
                    case srcOr:
                        if ((s & kRGBMask) != kRGBMask) {
                            d = s;
                        }
                        break;
                    case addMax:
                        d = PerChannel(s, d, true);
                        break;
                    case adMin:
                        d = PerChannel(s, d, false);
                        break;
                    default:
                        d = s;
                        break;
                    }
                }
            }
        }
    };
    if (port.clipRgn.IsRect()) {
        // The visible rectangle is all there is to copy: no region is made for it (a traced sign
        // copies its image back many times a page).
        const SInt32 xs[2] = {visible.left, visible.right};
        copyRows(visible.top, visible.bottom, xs, 1);
        return;
    }
    const Region area = Region::Intersection(Region(visible), port.clipRgn);
    for (const Region::Band& band : area.Bands()) {
        copyRows(band.top, band.bottom, area.Intervals(band), band.count);
    }
}

void RasterDevice::DrawTextRun(GrafPort& port, const QDTextRun& run) {
    const QDTextFont font(run);
    QDShape shape;
    if (QDTextFont::FillsCell(run)) {
        shape.kind = ShapeKind::rect;
        shape.r = font.Box(run);
        DrawShape(port, shape, QDTextFont::CellPaint(run));
    }
    Rect visible;
    if (!SectRect(port.PortRect(), port.clipRgn.Bounds(), visible)) {
        return;
    }
    const Region glyphs = font.Pixels(run, &visible);
    shape.kind = ShapeKind::rgn;
    shape.rgn = &glyphs;
    DrawShape(port, shape, QDTextFont::GlyphPaint(run));
}

std::unique_ptr<GrafPort> NewImagePort(QImage& image, SInt16 reportedDepth) {
    return std::make_unique<GrafPort>(std::make_unique<RasterDevice>(image, reportedDepth));
}

QImage* PortImage(GrafPort& port) {
    auto* raster = dynamic_cast<RasterDevice*>(&port.Device());
    return raster ? &raster->Image() : nullptr;
}

QRegion PortClipRegion(const GrafPort& port, const Rect& portRect) {
    // Intersected in local coordinates first: the wide-open clip reaches too far to be moved.
    const Point o = port.origin;
    Rect local = portRect;
    OffsetRect(local, o.h, o.v);
    Region clip = Region::Intersection(port.clipRgn, Region(local));
    clip.Offset(-o.h, -o.v);
    QRegion region;
    for (const Rect& r : clip.Rects()) {
        region += QRect(r.left, r.top, r.Width(), r.Height());
    }
    return region;
}
