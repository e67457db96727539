#include "VectorDevice.h"

#include "Geometry.h"
#include "GrafPort.h"
#include "QDHost.h"
#include "QDTextFont.h"
#include "ShapeScan.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QTransform>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <vector>

// The areas of framed shapes: a frame is its shape less the inside its pen leaves, an arc's frame
// that cut to its wedge, both by the painter's path clipping (most of what printing a sign took).
// A score frames the same few shapes over and over, each sign drawn at its own origin, so an area
// is kept by its exact shape and pen and found again on any sheet of the job: the same inputs give
// the same path, so the printed page is the same. Oldest out first when full.
class VectorFrames {
public:
    VectorFrames() { mEntries.reserve(kRoom); }
    struct Key {
        ShapeKind kind;
        Rect r;
        double pw, ph;
        SInt32 a, b; // an arc's start and angle; a rounded rectangle's corner width and height
        friend bool operator==(const Key& x, const Key& y) {
            return x.kind == y.kind && x.r == y.r && x.pw == y.pw && x.ph == y.ph && x.a == y.a && x.b == y.b;
        }
    };
    const QPainterPath* Find(const Key& key) const {
        for (const Entry& e : mEntries) {
            if (e.key == key) {
                return &e.area;
            }
        }
        return nullptr;
    }
    const QPainterPath& Keep(const Key& key, QPainterPath area) {
        if (mEntries.size() < kRoom) {
            mEntries.push_back(Entry{key, std::move(area)});
            return mEntries.back().area;
        }
        Entry& e = mEntries[mOldest];
        mOldest = (mOldest + 1) % kRoom;
        e = Entry{key, std::move(area)};
        return e.area;
    }

private:
    static constexpr std::size_t kRoom = 64;
    struct Entry {
        Key key;
        QPainterPath area;
    };
    std::vector<Entry> mEntries;
    std::size_t mOldest = 0;
};

std::shared_ptr<VectorFrames> NewVectorFrames() {
    return std::make_shared<VectorFrames>();
}

// The painter's state is kept from one call to the next and set only where it changes: a printer
// or PDF stream gets every state change written out, and saving, re-clipping and restoring around
// every shape made most of a page's content.
struct VectorDevice::Impl {
    Impl(QPainter& p, std::shared_ptr<VectorFrames> f)
        : painter(p), base(p.worldTransform()), ownClip(p.hasClipping()),
          frames(f ? std::move(f) : NewVectorFrames()) {}

    QPainter& painter;
    QTransform base;
    bool ownClip;       // the painter clipped before the device began
    bool began = false; // the painter saved once, set up for the device
    Point origin;
    Region clip; // what the port showed: its clip within its rectangle
    QBrush brush;
    QPainter::CompositionMode comp = QPainter::CompositionMode_SourceOver;
    std::shared_ptr<VectorFrames> frames;

    // The painter set for drawing in the port's local coordinates, clipped to what the port shows
    // (a clip region that is more than a rectangle clips as a path), then comp and brush.
    void Prepare(GrafPort& port, const Rect& portClip, QPainter::CompositionMode mode, const QBrush* fill);
    void End();

    // The area a pen of pw x ph frames inside a rectangle, rounded rectangle or oval, or of an
    // oval's that an arc's wedge holds.
    const QPainterPath& FrameArea(const QDShape& shape, double pw, double ph);
};

namespace {

QColor ToQColor(const RGBColor& c) {
    return QColor(c.red >> 8, c.green >> 8, c.blue >> 8);
}

bool Uniform(const Pattern& p, UInt8 value) {
    return std::all_of(std::begin(p.pat), std::end(p.pat), [value](UInt8 b) { return b == value; });
}

// The brush for a paint; false when nothing is painted at all.
bool MakeBrush(const QDPaint& paint, bool canXor, QBrush& brush, QPainter::CompositionMode& comp) {
    Pattern pat = paint.pat;
    SInt16 mode = paint.mode;
    if (mode >= notPatCopy && mode <= notPatBic) {
        for (UInt8& b : pat.pat) {
            b = UInt8(~b);
        }
        mode = SInt16(mode - 4);
    }
    comp = QPainter::CompositionMode_SourceOver;
    QColor on = ToQColor(paint.fore), off = ToQColor(paint.back);
    switch (mode) {
    case patOr:
        off = Qt::transparent;
        break;
    case patBic:
        on = off;
        off = Qt::transparent;
        break;
    case patXor:
        // Devices without raster operations (PDF, printers) get the foreground colour instead.
        if (canXor) {
            on = Qt::white;
            comp = QPainter::RasterOp_SourceXorDestination;
        }
        off = Qt::transparent;
        break;
    default:
        break;
    }
    if (Uniform(pat, 0xFF) || Uniform(pat, 0x00)) {
        const QColor c = Uniform(pat, 0xFF) ? on : off;
        if (c.alpha() == 0) {
            return false;
        }
        brush = QBrush(c);
        return true;
    }
    QImage tile(8, 8, QImage::Format_ARGB32);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            tile.setPixelColor(x, y, (pat.pat[y] >> (7 - x)) & 1 ? on : off);
        }
    }
    brush = QBrush(tile);
    return true;
}

// The area a w x h pen covers moving from a to b: the convex hull of the pen rectangles at both
// ends.
QPolygonF PenHull(QPointF a, QPointF b, double w, double h) {
    std::array<QPointF, 8> pts{a, a + QPointF(w, 0), a + QPointF(w, h), a + QPointF(0, h),
                               b, b + QPointF(w, 0), b + QPointF(w, h), b + QPointF(0, h)};
    std::sort(pts.begin(), pts.end(),
              [](QPointF p, QPointF q) { return p.x() < q.x() || (p.x() == q.x() && p.y() < q.y()); });
    auto cross = [](QPointF o, QPointF p, QPointF q) {
        return (p.x() - o.x()) * (q.y() - o.y()) - (p.y() - o.y()) * (q.x() - o.x());
    };
    std::array<QPointF, 16> hull; // room for both chains of eight points; on the stack
    int k = 0;
    for (int i = 0; i < 8; ++i) {
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], pts[i]) <= 0) {
            --k;
        }
        hull[k++] = pts[i];
    }
    for (int i = 6, t = k + 1; i >= 0; --i) {
        while (k >= t && cross(hull[k - 2], hull[k - 1], pts[i]) <= 0) {
            --k;
        }
        hull[k++] = pts[i];
    }
    return QPolygonF(hull.begin(), hull.begin() + std::max(0, k - 1));
}

// The area a line covers with a pen of w x h thinned to fraction of itself (hairlines in print).
// The pen thins across the line's run only: along it, the line reaches as far as the whole pen
// takes it, so that lines meeting end to end or at a corner on the screen (a measure's side lines
// and the next measure's bar line) meet on paper too; the thin band lies in the middle of the
// whole pen's. A point is a dot of the thin pen in the middle of the whole pen's square.
QPolygonF LineHull(QPointF a, QPointF b, double w, double h, double fraction) {
    if (fraction >= 1.0) {
        return PenHull(a, b, w, h);
    }
    const double thinW = w * fraction, thinH = h * fraction;
    const double dh = std::abs(b.x() - a.x()), dv = std::abs(b.y() - a.y());
    if (dh == 0.0 && dv == 0.0) {
        const QPointF middle((w - thinW) / 2.0, (h - thinH) / 2.0);
        return PenHull(a + middle, b + middle, thinW, thinH);
    }
    if (dh >= dv) {
        const QPointF middle(0.0, (h - thinH) / 2.0);
        return PenHull(a + middle, b + middle, w, thinH);
    }
    const QPointF middle((w - thinW) / 2.0, 0.0);
    return PenHull(a + middle, b + middle, thinW, h);
}

QRectF ToRectF(const Rect& r) {
    return QRectF(r.left, r.top, r.Width(), r.Height());
}

// The closed outline of a shape's area (not frames).
void AddArea(QPainterPath& path, const QDShape& s, const QRectF& r) {
    switch (s.kind) {
    case ShapeKind::rect:
        path.addRect(r);
        break;
    case ShapeKind::rrect:
        path.addRoundedRect(r, std::min<double>(s.ovalWidth, r.width()) / 2.0,
                            std::min<double>(s.ovalHeight, r.height()) / 2.0);
        break;
    case ShapeKind::oval:
        path.addEllipse(r);
        break;
    case ShapeKind::arc:
        // Our angles run clockwise from 12 o'clock; the painter's anticlockwise from 3 o'clock.
        path.moveTo(r.center());
        path.arcTo(r, 90.0 - s.startAngle, -double(s.arcAngle));
        path.closeSubpath();
        break;
    default:
        break;
    }
}

QPainterPath RegionPath(const Region& rgn) {
    QPainterPath path;
    for (const Rect& r : rgn.Rects()) {
        path.addRect(ToRectF(r));
    }
    return path;
}

// Whether rgn is the pixels of r.
bool IsRegionOf(const Region& rgn, const Rect& r) {
    return rgn.IsRect() ? rgn.Bounds() == r : rgn.IsEmpty() && EmptyRect(r);
}

bool CanXor(QPainter& p) {
    return p.paintEngine() && p.paintEngine()->type() == QPaintEngine::Raster;
}

} // namespace

void VectorDevice::Impl::Prepare(GrafPort& port, const Rect& portClip, QPainter::CompositionMode mode,
                                 const QBrush* fill) {
    QPainter& p = painter;
    // What the port shows is most often a rectangle, the one the last shape had: told without
    // making a region of it.
    const bool rect = port.clipRgn.IsRect();
    std::optional<Region> shown;
    if (!rect) {
        shown = Region::Intersection(port.clipRgn, Region(port.PortRect()));
    }
    // The clip is set in local coordinates and stays where it fell on the page: a new origin
    // clips anew as much as a new clip does.
    if (!began || port.origin != origin || !(rect ? IsRegionOf(clip, portClip) : *shown == clip)) {
        // A clip replaces the last within the painter's own: on a painter that clips nothing of
        // its own (a printer's), in place; otherwise back to the state the device began from,
        // which drops everything set since (a printer or PDF stream gets the state restored and
        // set again written out at every clip).
        const bool inPlace = began && !ownClip;
        if (!inPlace) {
            if (began) {
                p.restore();
            }
            p.save();
            began = true;
            p.setPen(Qt::NoPen);
            p.setBrushOrigin(0, 0);
            p.setRenderHint(QPainter::Antialiasing, false);
            p.setRenderHint(QPainter::SmoothPixmapTransform, false);
        }
        origin = port.origin;
        p.setWorldTransform(QTransform::fromTranslate(-origin.h, -origin.v) * base);
        clip = rect ? Region(portClip) : std::move(*shown);
        const Qt::ClipOperation op = inPlace ? Qt::ReplaceClip : Qt::IntersectClip;
        if (clip.IsRect()) {
            p.setClipRect(ToRectF(clip.Bounds()), op);
        } else {
            p.setClipPath(RegionPath(clip), op);
        }
        if (!inPlace) {
            comp = p.compositionMode();
            brush = p.brush();
        }
    }
    if (mode != comp) {
        comp = mode;
        p.setCompositionMode(mode);
    }
    if (fill && *fill != brush) {
        brush = *fill;
        p.setBrush(brush);
    }
}

const QPainterPath& VectorDevice::Impl::FrameArea(const QDShape& shape, double pw, double ph) {
    const bool arc = shape.kind == ShapeKind::arc;
    const VectorFrames::Key key{shape.kind,
                                shape.r,
                                pw,
                                ph,
                                arc ? shape.startAngle : shape.ovalWidth,
                                arc ? shape.arcAngle : shape.ovalHeight};
    if (const QPainterPath* kept = frames->Find(key)) {
        return *kept;
    }
    const QRectF r = ToRectF(shape.r);
    if (arc) {
        // The whole oval's frame, kept too: the dashes of a dashed arc each cut theirs from it.
        QDShape oval = shape;
        oval.kind = ShapeKind::oval;
        oval.startAngle = oval.arcAngle = 0;
        QPainterPath wedge;
        // A wedge twice the size so the frame's outer edge lies inside it.
        AddArea(wedge, shape, QRectF(r.center() - QPointF(r.width(), r.height()), r.size() * 2));
        return frames->Keep(key, FrameArea(oval, pw, ph).intersected(wedge));
    }
    QPainterPath area;
    AddArea(area, shape, r);
    const QRectF inner = r.adjusted(pw, ph, -pw, -ph);
    if (inner.width() > 0 && inner.height() > 0) {
        QDShape in = shape;
        in.ovalWidth = std::max(0, SInt32(shape.ovalWidth - 2 * pw));
        in.ovalHeight = std::max(0, SInt32(shape.ovalHeight - 2 * ph));
        QPainterPath hole;
        AddArea(hole, in, inner);
        area = area.subtracted(hole);
    }
    return frames->Keep(key, std::move(area));
}

void VectorDevice::Impl::End() {
    if (began && painter.isActive()) {
        painter.restore();
    }
    began = false;
}

VectorDevice::VectorDevice(QPainter& painter, const Rect& bounds, std::shared_ptr<VectorFrames> frames)
    : mImpl(std::make_unique<Impl>(painter, std::move(frames))), mBounds(bounds) {}

VectorDevice::~VectorDevice() {
    mImpl->End();
}

void VectorDevice::DrawShape(GrafPort& port, const QDShape& shape, const QDPaint& paint) {
    Rect visible, portClip;
    if (!SectRect(port.PortRect(), port.clipRgn.Bounds(), portClip) ||
        !SectRect(portClip, QDScan::Bounds(shape, paint), visible)) {
        return;
    }
    QPainter& p = mImpl->painter;
    QBrush brush;
    QPainter::CompositionMode comp;
    if (!MakeBrush(paint, CanXor(p), brush, comp)) {
        return;
    }
    const double fraction = double(port.penFractionNum) / double(std::max(port.penFractionDen, 1));
    const double pw = paint.penSize.h * fraction, ph = paint.penSize.v * fraction;
    const double wholeW = paint.penSize.h, wholeH = paint.penSize.v;
    const bool frame = paint.verb == GrafVerb::frame;

    QPainterPath path;
    const QRectF r = ToRectF(shape.r);
    switch (shape.kind) {
    case ShapeKind::line:
        path.addPolygon(
            LineHull(QPointF(shape.a.h, shape.a.v), QPointF(shape.b.h, shape.b.v), wholeW, wholeH, fraction));
        break;
    case ShapeKind::rect:
    case ShapeKind::rrect:
    case ShapeKind::oval:
    case ShapeKind::arc:
        if (frame) {
            path = mImpl->FrameArea(shape, pw, ph);
        } else {
            AddArea(path, shape, r);
        }
        break;
    case ShapeKind::poly:
        if (!shape.poly) {
            return;
        }
        if (frame) {
            path.setFillRule(Qt::WindingFill);
            const auto& pts = shape.poly->points;
            for (size_t i = 0; i + 1 < pts.size(); ++i) {
                path.addPolygon(LineHull(QPointF(pts[i].h, pts[i].v), QPointF(pts[i + 1].h, pts[i + 1].v),
                                         wholeW, wholeH, fraction));
                path.closeSubpath();
            }
        } else {
            QPolygonF poly;
            for (Point pt : shape.poly->points) {
                poly << QPointF(pt.h, pt.v);
            }
            path.setFillRule(Qt::OddEvenFill);
            path.addPolygon(poly);
            path.closeSubpath();
        }
        break;
    case ShapeKind::rgn:
        if (!shape.rgn) {
            return;
        }
        path = RegionPath(frame ? QDScan::ShapeFrame(shape, paint.penSize, visible) : *shape.rgn);
        break;
    }

    mImpl->Prepare(port, portClip, comp, &brush);
    p.drawPath(path);
}

void VectorDevice::DrawPixels(GrafPort& port, const QDPixels& src, const Rect& srcRect, const Rect& dstRect,
                              SInt16 mode) {
    Rect visible, portClip;
    if (EmptyRect(srcRect) || !SectRect(port.PortRect(), port.clipRgn.Bounds(), portClip) ||
        !SectRect(portClip, dstRect, visible)) {
        return;
    }
    QImage image(reinterpret_cast<const uchar*>(src.data), src.width, src.height, src.stride * 4,
                 QImage::Format_RGB32);
    QImage part = image.copy(srcRect.left, srcRect.top, srcRect.Width(), srcRect.Height())
                      .convertToFormat(QImage::Format_ARGB32);
    QPainter::CompositionMode comp = QPainter::CompositionMode_SourceOver;
    bool lineArt = false;
    if (mode == transparent || mode == srcOr) {
        const QRgb skip = (mode == srcOr ? qRgb(255, 255, 255) : ToQColor(port.rgbBkColor).rgb()) & 0xFFFFFF;
        std::optional<QRgb> ink;
        bool oneInk = true;
        for (int y = 0; y < part.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(part.scanLine(y));
            for (int x = 0; x < part.width(); ++x) {
                if ((line[x] & 0xFFFFFF) == skip) {
                    line[x] = 0;
                } else if (!ink) {
                    ink = line[x];
                } else {
                    oneInk = oneInk && line[x] == *ink;
                }
            }
        }
        // Line art, such as a traced curve: one colour over what the copy leaves. Given that
        // colour throughout, the pixels left out only transparent, a PDF keeps it without loss:
        // a plain colour and a mask of one bit to a pixel, where it would compress a colour
        // image as a photograph and blur the edges of the line.
        lineArt = ink.has_value() && oneInk;
        if (lineArt) {
            const QRgb clear = *ink & 0xFFFFFF;
            for (int y = 0; y < part.height(); ++y) {
                auto* line = reinterpret_cast<QRgb*>(part.scanLine(y));
                std::replace(line, line + part.width(), QRgb(0), clear);
            }
        }
    } else if (mode == addMax) {
        comp = QPainter::CompositionMode_Lighten;
    } else if (mode == adMin) {
        comp = QPainter::CompositionMode_Darken;
    }
    QPainter& p = mImpl->painter;
    mImpl->Prepare(port, portClip, comp, nullptr);
    p.setRenderHint(QPainter::LosslessImageRendering, lineArt);
    p.drawImage(ToRectF(dstRect), part);
    p.setRenderHint(QPainter::LosslessImageRendering, false);
}

void VectorDevice::DrawTextRun(GrafPort& port, const QDTextRun& run) {
    const QDTextFont font(run);
    if (QDTextFont::FillsCell(run)) {
        QDShape cell;
        cell.kind = ShapeKind::rect;
        cell.r = font.Box(run);
        DrawShape(port, cell, QDTextFont::CellPaint(run));
    }
    Rect portClip;
    if (!SectRect(port.PortRect(), port.clipRgn.Bounds(), portClip)) {
        return;
    }
    QPainter& p = mImpl->painter;
    QBrush brush;
    QPainter::CompositionMode comp;
    if (!MakeBrush(QDTextFont::GlyphPaint(run), CanXor(p), brush, comp)) {
        return;
    }
    // The outlines themselves, so that print and PDF get the glyphs at full resolution.
    QPainterPath path;
    font.Outline(run, path);
    // A run wholly outside the clip would still go into a PDF or print stream as a path, page after
    // page, though it shows nowhere.
    const QRectF ink = path.boundingRect();
    if (path.isEmpty() || !ink.intersects(ToRectF(portClip))) {
        return;
    }
    mImpl->Prepare(port, portClip, comp, &brush);
    p.drawPath(path);
}

std::unique_ptr<GrafPort> NewPainterPort(QPainter& painter, const Rect& bounds,
                                         std::shared_ptr<VectorFrames> frames) {
    return std::make_unique<GrafPort>(std::make_unique<VectorDevice>(painter, bounds, std::move(frames)));
}
