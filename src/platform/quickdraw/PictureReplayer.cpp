#include "PictureReplayer.h"

#include "Geometry.h"
#include "QuickDraw.h"
#include "ShapeScan.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// Puts the port's clip and colours back however playback ends.
class StPortRestore {
public:
    explicit StPortRestore(GrafPort& port)
        : mPort(port), mClip(port.clipRgn), mFore(port.rgbFgColor), mBack(port.rgbBkColor) {}
    ~StPortRestore() {
        mPort.clipRgn = std::move(mClip);
        mPort.rgbFgColor = mFore;
        mPort.rgbBkColor = mBack;
    }
    const Region& Clip() const { return mClip; }

private:
    GrafPort& mPort;
    Region mClip;
    RGBColor mFore, mBack;
};

// A rectangle in the port holding every pixel a recorded shape or pixel copy can touch once
// mapped, with a pixel to spare for rounding; false for text, whose extent only the font knows.
bool MappedReach(const QDOp& op, const PictureMap& map, Rect& outReach) {
    switch (op.kind) {
    case QDOp::Kind::pixels:
        outReach = map.MapRect(op.dstRect);
        break;
    case QDOp::Kind::shape: {
        QDPaint unpenned = op.paint;
        unpenned.penSize = Point{0, 0};
        const Point pen = map.ScalePt(op.paint.penSize);
        outReach = map.MapRect(QDScan::Bounds(op.Shape(), unpenned));
        outReach.right += std::max(pen.h, 0);
        outReach.bottom += std::max(pen.v, 0);
        break;
    }
    default:
        return false;
    }
    InsetRect(outReach, -1, -1);
    return true;
}

// srcRect of src shrunk to width x height, each pixel the last pixel of its block that is not
// skip (skip when all are): a curve traced finer than it is shown keeps every line it has, where
// taking one pixel of each block would drop the thin ones in places.
std::vector<UInt32> ShrunkKeepingInk(const QDPixels& src, const Rect& srcRect, SInt32 width, SInt32 height,
                                     UInt32 skip) {
    std::vector<UInt32> out(std::size_t(width) * std::size_t(height), skip);
    const SInt64 sw = srcRect.Width(), sh = srcRect.Height();
    for (SInt32 y = 0; y < height; ++y) {
        const SInt64 y0 = std::max<SInt64>(0, srcRect.top + y * sh / height);
        const SInt64 y1 = std::min<SInt64>(src.height, srcRect.top + (y + 1) * sh / height);
        for (SInt32 x = 0; x < width; ++x) {
            const SInt64 x0 = std::max<SInt64>(0, srcRect.left + x * sw / width);
            const SInt64 x1 = std::min<SInt64>(src.width, srcRect.left + (x + 1) * sw / width);
            UInt32& to = out[std::size_t(y) * std::size_t(width) + std::size_t(x)];
            for (SInt64 sy = y0; sy < y1; ++sy) {
                const UInt32* row = src.data + sy * src.stride;
                for (SInt64 sx = x0; sx < x1; ++sx) {
                    if ((row[sx] & 0xFFFFFFu) != skip) {
                        to = row[sx] & 0xFFFFFFu;
                    }
                }
            }
        }
    }
    return out;
}

} // namespace

void PictureReplayer::Play(const Picture& pic, const Rect& dst) {
    GrafPort* port = GetPort();
    if (!port || pic.picFrame.right <= pic.picFrame.left || pic.picFrame.bottom <= pic.picFrame.top) {
        return;
    }
    mPort = port;
    const PictureMap map(pic.picFrame, dst);
    StPortRestore restore(*port);
    // Skipping hidden ops, a clip op only narrows the visible rectangle; its region is made when
    // an op that may show needs it.
    const QDOp* pendingClip = nullptr;
    // Only the clip: a port recording a picture keeps what lies outside its rectangle.
    Rect visible = port->clipRgn.Bounds();
    const Rect portVisible = visible;
    for (const QDOp& op : pic.ops) {
        if (mSkipHidden && op.kind != QDOp::Kind::clip && op.kind != QDOp::Kind::comment) {
            Rect reach, common;
            if (MappedReach(op, map, reach) && !SectRect(reach, visible, common)) {
                continue;
            }
            if (pendingClip != nullptr) {
                port->clipRgn = Region::Intersection(restore.Clip(), map.MapRgn(pendingClip->rgn));
                pendingClip = nullptr;
            }
        }
        switch (op.kind) {
        case QDOp::Kind::clip:
            if (mSkipHidden) {
                pendingClip = &op;
                Rect mapped = map.MapRect(op.rgn.Bounds());
                InsetRect(mapped, -1, -1);
                SectRect(portVisible, mapped, visible);
            } else {
                port->clipRgn = Region::Intersection(restore.Clip(), map.MapRgn(op.rgn));
            }
            break;
        case QDOp::Kind::comment:
            StdComment(op.commentKind, op.data);
            break;
        case QDOp::Kind::pixels:
            if (op.masked) {
                // The copy goes through its mask as well as the clip in force.
                const Region clip = port->clipRgn;
                port->clipRgn = Region::Intersection(clip, map.MapRgn(op.rgn));
                DrawPixels(op, map.MapRect(op.dstRect));
                port->clipRgn = clip;
            } else {
                DrawPixels(op, map.MapRect(op.dstRect));
            }
            break;
        case QDOp::Kind::text: {
            QDTextRun run = op.text;
            run.pen = map.MapPt(run.pen);
            run.size = SInt16(std::clamp<SInt32>(map.ScalePt(Point{run.size, run.size}).v, 1, 0x7FFF));
            StdText(run);
            break;
        }
        case QDOp::Kind::shape: {
            QDShape s = op.Shape();
            QDPaint paint = op.paint;
            paint.penSize = map.ScalePt(paint.penSize);
            Polygon poly;
            Region rgn;
            switch (s.kind) {
            case ShapeKind::line:
                StdLine(map.MapPt(s.a), map.MapPt(s.b), paint);
                continue;
            case ShapeKind::arc:
                StdArc(paint.verb, map.MapRect(s.r), s.startAngle, s.arcAngle, paint);
                continue;
            case ShapeKind::rrect: {
                const Point corners = map.ScalePt(Point{s.ovalHeight, s.ovalWidth});
                s.ovalWidth = corners.h;
                s.ovalHeight = corners.v;
                s.r = map.MapRect(s.r);
                break;
            }
            case ShapeKind::rect:
            case ShapeKind::oval:
                s.r = map.MapRect(s.r);
                break;
            case ShapeKind::poly:
                poly = map.MapPoly(op.poly);
                s.poly = &poly;
                break;
            case ShapeKind::rgn:
                rgn = map.MapRgn(op.rgn);
                s.rgn = &rgn;
                break;
            }
            DrawShape(s, paint);
            break;
        }
        }
    }
    mPort = nullptr;
}

void PictureReplayer::DrawShape(const QDShape& shape, const QDPaint& paint) {
    if (mPort) {
        mPort->Device().DrawShape(*mPort, shape, paint);
    }
}

void PictureReplayer::DrawPixels(const QDOp& op, const Rect& dstRect) {
    if (!mPort || op.pixels.empty()) {
        return;
    }
    QDPixels src;
    src.data = op.pixels.data();
    src.width = op.pixelsWidth;
    src.height = op.pixelsHeight;
    src.stride = op.pixelsWidth;
    // Transparent copies skip the background colour the picture was drawn with.
    mPort->rgbFgColor = op.paint.fore;
    mPort->rgbBkColor = op.paint.back;
    QDPixels own;
    const SInt32 width = dstRect.Width(), height = dstRect.Height();
    if (op.mode == transparent && width > 0 && height > 0 &&
        (op.srcRect.Width() > width || op.srcRect.Height() > height) && mPort->Device().Pixels(own)) {
        // Shown in fewer pixels than it has, the copy keeps its ink (a printer or another picture
        // takes every pixel as it is).
        const UInt32 skip = PixelOf(op.paint.back) & 0xFFFFFFu;
        const std::vector<UInt32> shrunk = ShrunkKeepingInk(src, op.srcRect, width, height, skip);
        QDPixels small;
        small.data = shrunk.data();
        small.width = width;
        small.height = height;
        small.stride = width;
        mPort->Device().DrawPixels(*mPort, small, Rect{0, 0, height, width}, dstRect, op.mode);
        return;
    }
    mPort->Device().DrawPixels(*mPort, src, op.srcRect, dstRect, op.mode);
}

void PictureReplayer::StdText(const QDTextRun& run) {
    if (mPort) {
        mPort->Device().DrawTextRun(*mPort, run);
    }
}

void PictureReplayer::StdLine(Point from, Point to, const QDPaint& paint) {
    QDShape s;
    s.kind = ShapeKind::line;
    s.a = from;
    s.b = to;
    DrawShape(s, paint);
}

void PictureReplayer::StdArc(GrafVerb, const Rect& r, SInt32 startAngle, SInt32 arcAngle,
                             const QDPaint& paint) {
    QDShape s;
    s.kind = ShapeKind::arc;
    s.r = r;
    s.startAngle = startAngle;
    s.arcAngle = arcAngle;
    DrawShape(s, paint);
}

void PictureReplayer::StdComment(SInt16 kind, const ByteBlock& data) {
    if (mPort) {
        mPort->Device().Comment(*mPort, kind, data);
    }
}
