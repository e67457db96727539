#include "ShapeScan.h"

#include "Geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

namespace QDScan {

namespace {

constexpr double kPi = 3.14159265358979323846;

Rect Grow(const Rect& r, SInt32 dh, SInt32 dv) {
    return Rect{r.top - dv, r.left - dh, r.bottom + dv, r.right + dh};
}

// Inset from each side of row j of the oval inscribed in a w x h box; -1 when the row is empty.
SInt32 OvalRowInset(SInt32 w, SInt32 h, SInt32 j) {
    const double a = w / 2.0, b = h / 2.0;
    const double dy = (j + 0.5 - b) / b;
    const double t = 1.0 - dy * dy;
    if (t <= 0.0) {
        return -1;
    }
    const SInt32 inset = SInt32(std::lround(a - a * std::sqrt(t)));
    return 2 * inset >= w ? -1 : inset;
}

// Rows of a rectangle with elliptical corners ow x oh (an oval when they equal the size).
Region RoundRectArea(const Rect& r, SInt32 ow, SInt32 oh, const Rect& limit) {
    Region::Builder builder;
    const SInt32 w = r.Width(), h = r.Height();
    if (w <= 0 || h <= 0) {
        return builder.Finish();
    }
    ow = std::clamp(ow, 0, w);
    oh = std::clamp(oh, 0, h);
    const SInt32 half = oh / 2;
    const SInt32 y0 = std::max(r.top, limit.top), y1 = std::min(r.bottom, limit.bottom);
    if (y1 > y0) {
        // A band for each row of the corners, the first row and the straight middle at most.
        const size_t bands = size_t(std::min<int64_t>(int64_t(y1) - y0, int64_t(oh) + 3));
        builder.Reserve(bands, 2 * bands);
    }
    SInt32 xs[2];
    for (SInt32 y = y0; y < y1; ++y) {
        SInt32 inset = 0;
        const SInt32 fromTop = y - r.top, fromBottom = r.bottom - 1 - y;
        if (ow > 0 && oh > 0) {
            if (fromTop < half) {
                inset = OvalRowInset(ow, oh, fromTop);
            } else if (fromBottom < half) {
                inset = OvalRowInset(ow, oh, oh - 1 - fromBottom);
            }
        }
        if (inset < 0) {
            continue;
        }
        // Within the limit sideways too: a shape far wider than the port stays inside it.
        xs[0] = std::max(r.left + inset, limit.left);
        xs[1] = std::min(r.right - inset, limit.right);
        if (xs[1] <= xs[0]) {
            continue;
        }
        if (y == y0 || fromTop < half || fromBottom <= half) {
            builder.AddBand(y, y + 1, xs, 1);
        } else {
            // The straight middle part in one band.
            const SInt32 end = std::min(y1, r.bottom - half);
            builder.AddBand(y, end, xs, 1);
            y = end - 1;
        }
    }
    return builder.Finish();
}

Region KeepArc(const Region& area, const Rect& r, SInt32 start, SInt32 extent) {
    if (extent >= 360 || extent <= -360) {
        return area;
    }
    // About as many bands and intervals as the area: most of an arc's rows are rows of their own
    // there already (its curve), and the wedge adds a few where it starts and ends.
    size_t ends = 0;
    for (const Region::Band& band : area.Bands()) {
        ends += size_t(band.count) * 2;
    }
    Region::Builder builder;
    builder.Reserve(area.Bands().size() + 4, ends + 8);
    std::vector<SInt32> row;
    for (const Region::Band& band : area.Bands()) {
        const SInt32* xs = area.Intervals(band);
        for (SInt32 y = band.top; y < band.bottom; ++y) {
            row.clear();
            for (SInt32 k = 0; k < band.count; ++k) {
                for (SInt32 x = xs[2 * k]; x < xs[2 * k + 1]; ++x) {
                    if (AngleOnArc(ProportionalAngle(r, x + 0.5, y + 0.5), start, extent)) {
                        if (!row.empty() && row.back() == x) {
                            row.back() = x + 1;
                        } else {
                            row.push_back(x);
                            row.push_back(x + 1);
                        }
                    }
                }
            }
            builder.AddBand(y, y + 1, row.data(), SInt32(row.size() / 2));
        }
    }
    return builder.Finish();
}

Region PolyArea(const std::vector<Point>& pts, const Rect& bbox, const Rect& limit) {
    Region::Builder builder;
    const size_t n = pts.size();
    if (n < 3) {
        return builder.Finish();
    }
    const SInt32 y0 = std::max(bbox.top, limit.top), y1 = std::min(bbox.bottom, limit.bottom);
    std::vector<double> cross;
    std::vector<SInt32> row;
    for (SInt32 y = y0; y < y1; ++y) {
        const double yc = y + 0.5;
        cross.clear();
        for (size_t i = 0; i < n; ++i) {
            const Point p = pts[i], q = pts[(i + 1) % n];
            if ((p.v <= yc) != (q.v <= yc)) {
                cross.push_back(p.h + (yc - p.v) * double(q.h - p.h) / double(q.v - p.v));
            }
        }
        std::sort(cross.begin(), cross.end());
        row.clear();
        for (size_t i = 0; i + 1 < cross.size(); i += 2) {
            // Pixels whose centres lie between the crossings, within the limit like every other row.
            const SInt32 x0 = SInt32(std::max(std::ceil(cross[i] - 0.5), double(limit.left)));
            const SInt32 x1 = SInt32(std::min(std::ceil(cross[i + 1] - 0.5), double(limit.right)));
            if (x1 > x0) {
                row.push_back(x0);
                row.push_back(x1);
            }
        }
        builder.AddRow(y, row);
    }
    return builder.Finish();
}

} // namespace

Rect PolyBounds(const Polygon& poly) {
    if (poly.points.empty()) {
        return Rect{};
    }
    Rect r{poly.points[0].v, poly.points[0].h, poly.points[0].v, poly.points[0].h};
    for (Point p : poly.points) {
        r.top = std::min(r.top, p.v), r.bottom = std::max(r.bottom, p.v);
        r.left = std::min(r.left, p.h), r.right = std::max(r.right, p.h);
    }
    return r;
}

double ProportionalAngle(const Rect& r, double h, double v) {
    const double w = r.Width() > 0 ? r.Width() : 1, ht = r.Height() > 0 ? r.Height() : 1;
    const double nx = (h - (r.left + r.right) / 2.0) / w;
    const double ny = (v - (r.top + r.bottom) / 2.0) / ht;
    if (nx == 0.0 && ny == 0.0) {
        return 0.0;
    }
    double deg = std::atan2(nx, -ny) * 180.0 / kPi;
    if (deg < 0) {
        deg += 360.0;
    }
    return deg >= 360.0 ? 0.0 : deg;
}

bool AngleOnArc(double angle, SInt32 start, SInt32 extent) {
    if (extent >= 360 || extent <= -360) {
        return true;
    }
    if (extent < 0) {
        start += extent;
        extent = -extent;
    }
    double d = std::fmod(angle - start, 360.0);
    if (d < 0) {
        d += 360.0;
    }
    return d < extent;
}

Region LinePixels(Point a, Point b, Point pen, const Rect& limit) {
    Region::Builder builder;
    if ((a.h == b.h || a.v == b.v) && pen.h > 0 && pen.v > 0) {
        // One band for all its rows, as the rows one by one would make it.
        const Rect band = AxisLineBand(a, b, pen, limit, std::max(std::min(a.v, b.v), limit.top),
                                       std::min(std::max(a.v, b.v) + pen.v, limit.bottom));
        const SInt32 xs[2] = {band.left, band.right};
        if (band.bottom > band.top && band.right > band.left) {
            builder.AddBand(band.top, band.bottom, xs, 1);
        }
        return builder.Finish();
    }
    // A row is one band at most: room for all of them at once rather than growing band by band.
    const int64_t rows = std::min<int64_t>(std::max(a.v, b.v) + int64_t(pen.v), limit.bottom) -
                         std::max(std::min(a.v, b.v), limit.top);
    if (rows > 0) {
        builder.Reserve(size_t(rows), 2 * size_t(rows));
    }
    ForEachLineRow(a, b, pen, limit, [&builder](SInt32 y, SInt32 left, SInt32 right) {
        const SInt32 xs[2] = {left, right};
        builder.AddBand(y, y + 1, xs, 1);
    });
    return builder.Finish();
}

Region PolylinePixels(const std::vector<Point>& points, Point pen, const Rect& limit) {
    // Each line's rows gathered first and every row made once: uniting the lines' regions one by
    // one costs the whole result again at every line, and a traced curve has thousands of them.
    Region::Builder builder;
    if (points.size() < 2 || pen.h <= 0 || pen.v <= 0) {
        return builder.Finish();
    }
    // Only the rows the lines can reach.
    SInt32 lowest = points.front().v, highest = points.front().v;
    for (const Point& p : points) {
        lowest = std::min(lowest, p.v);
        highest = std::max(highest, p.v);
    }
    Rect reach = limit;
    reach.top = std::max(limit.top, lowest);
    reach.bottom = SInt32(std::min<int64_t>(limit.bottom, int64_t(highest) + pen.v));
    if (reach.bottom <= reach.top) {
        return builder.Finish();
    }
    // The intervals of all rows in one list, each row's last one found through last[row]: a list
    // for every row would cost an allocation for each.
    struct Piece {
        SInt32 y, left, right;
    };
    std::vector<Piece> pieces;
    pieces.reserve(size_t(reach.bottom - reach.top));
    std::vector<SInt32> last(size_t(reach.bottom - reach.top), -1);
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        ForEachLineRow(points[i], points[i + 1], pen, reach, [&](SInt32 y, SInt32 left, SInt32 right) {
            SInt32& k = last[size_t(y - reach.top)];
            // Neighbouring lines mostly overlap the interval of the line before on a row: joined
            // at once, a row holds a few intervals rather than one for every line.
            if (k >= 0 && left <= pieces[size_t(k)].right && pieces[size_t(k)].left <= right) {
                pieces[size_t(k)].left = std::min(pieces[size_t(k)].left, left);
                pieces[size_t(k)].right = std::max(pieces[size_t(k)].right, right);
                return;
            }
            k = SInt32(pieces.size());
            pieces.push_back(Piece{y, left, right});
        });
    }
    // The intervals row by row, each row's in the order they came.
    std::vector<SInt32> start(last.size() + 1, 0);
    for (const Piece& piece : pieces) {
        ++start[size_t(piece.y - reach.top) + 1];
    }
    for (size_t y = 0; y < last.size(); ++y) {
        start[y + 1] += start[y];
    }
    std::vector<SInt32> ends(2 * pieces.size());
    for (const Piece& piece : pieces) {
        SInt32& at = start[size_t(piece.y - reach.top)];
        ends[2 * size_t(at)] = piece.left;
        ends[2 * size_t(at) + 1] = piece.right;
        ++at;
    }
    // Each row's start has moved on to the next row's.
    std::vector<SInt32> row;
    SInt32 from = 0;
    for (size_t y = 0; y < last.size(); ++y) {
        const SInt32 to = start[y];
        if (to > from) {
            row.assign(ends.begin() + 2 * from, ends.begin() + 2 * to);
            builder.AddRow(reach.top + SInt32(y), row);
        }
        from = to;
    }
    return builder.Finish();
}

Region ShapeArea(const QDShape& s, const Rect& limit) {
    switch (s.kind) {
    case ShapeKind::line:
        return Region();
    case ShapeKind::rect: {
        Rect r;
        SectRect(s.r, limit, r);
        return Region(r);
    }
    case ShapeKind::rrect:
        return RoundRectArea(s.r, s.ovalWidth, s.ovalHeight, limit);
    case ShapeKind::oval:
        return RoundRectArea(s.r, s.r.Width(), s.r.Height(), limit);
    case ShapeKind::arc:
        return KeepArc(RoundRectArea(s.r, s.r.Width(), s.r.Height(), limit), s.r, s.startAngle, s.arcAngle);
    case ShapeKind::poly:
        return s.poly ? PolyArea(s.poly->points, PolyBounds(*s.poly), limit) : Region();
    case ShapeKind::rgn:
        return s.rgn ? Region::Intersection(*s.rgn, Region(limit)) : Region();
    }
    return Region();
}

Region ShapeFrame(const QDShape& s, Point pen, const Rect& limit) {
    if (pen.h <= 0 || pen.v <= 0) {
        return Region();
    }
    if (s.kind == ShapeKind::line) {
        return LinePixels(s.a, s.b, pen, limit);
    }
    if (s.kind == ShapeKind::poly) {
        // The outline of a polygon is its edges stroked with the pen.
        Region out;
        if (!s.poly) {
            return out;
        }
        return PolylinePixels(s.poly->points, pen, limit);
    }
    // Everything within the pen's reach of the outside.
    const Rect wide = Grow(limit, pen.h, pen.v);
    QDShape whole = s;
    if (s.kind == ShapeKind::arc) {
        whole.kind = ShapeKind::oval;
    }
    const Region area = ShapeArea(whole, wide);
    // Cut to the limit before the arc's pixel-by-pixel test: a wide pen makes a huge frame.
    const Region frame = area.Rim(pen.h, pen.v, limit);
    return s.kind == ShapeKind::arc ? KeepArc(frame, s.r, s.startAngle, s.arcAngle) : frame;
}

Region Pixels(const QDShape& shape, const QDPaint& paint, const Rect& limit) {
    if (shape.kind == ShapeKind::line || paint.verb == GrafVerb::frame) {
        return ShapeFrame(shape, paint.penSize, limit);
    }
    return ShapeArea(shape, limit);
}

Rect LineBounds(Point a, Point b, Point pen) {
    Rect r;
    Pt2Rect(a, b, r);
    r.right += std::max(pen.h, 0);
    r.bottom += std::max(pen.v, 0);
    return r;
}

Rect Bounds(const QDShape& s, const QDPaint& paint) {
    switch (s.kind) {
    case ShapeKind::line:
        return LineBounds(s.a, s.b, paint.penSize);
    case ShapeKind::poly:
        if (!s.poly) {
            return Rect{};
        }
        {
            Rect r = PolyBounds(*s.poly);
            if (paint.verb == GrafVerb::frame) {
                r.right += paint.penSize.h;
                r.bottom += paint.penSize.v;
            }
            return r;
        }
    case ShapeKind::rgn:
        return s.rgn ? s.rgn->Bounds() : Rect{};
    default:
        return s.r;
    }
}

} // namespace QDScan
