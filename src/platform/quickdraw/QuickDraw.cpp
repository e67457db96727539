/*
 * Implements the drawing calls as free functions over one current port. State calls store pen,
 * colour, clip and text settings in that port; shape calls wrap their geometry in a QDShape and
 * pass it with a verb to Draw, which turns the port's settings into a QDPaint for the port's
 * device. While a polygon or region is open, the same line calls collect geometry instead, with
 * the pen hidden until the matching close. Open and close must therefore come in pairs on the same
 * port. Polygons and regions are heap objects that the caller frees through KillPoly and
 * DisposeRgn.
 */
#include "QuickDraw.h"

#include "Geometry.h"
#include "ShapeScan.h"

#include <algorithm>
#include <cmath>

// The initializers are positional, so their order must stay that of the fields in QDGlobals:
// black, white, gray, ltGray, dkGray. A namespace-scope const would be private to this source file
// without the extern declaration in QDTypes.h.
const QDGlobals qd{
    Pattern{{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
    Pattern{{0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}},
    Pattern{{0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55}},
    Pattern{{0x88, 0x22, 0x88, 0x22, 0x88, 0x22, 0x88, 0x22}},
    Pattern{{0x77, 0xDD, 0x77, 0xDD, 0x77, 0xDD, 0x77, 0xDD}},
};

namespace {

// Borrowed, never deleted here. Null is a legal state: drawing and state setters then do nothing
// and the getters return defaults. A port must stay alive for as long as it is current.
GrafPtr gCurrentPort = nullptr;

// Shifts the source modes by eight, so srcXor (2) becomes patXor (10). Modes from 8 up, such as
// addMax (37), and negative values pass through unchanged.
SInt16 PatternMode(SInt16 mode) {
    return mode >= 0 && mode < 8 ? SInt16(mode + 8) : mode;
}

// Adds the area of a closed shape to the region being defined, even-odd.
void AddToOpenRgn(GrafPort& port, const QDShape& shape) {
    *port.openRgn = Region::Xor(*port.openRgn, QDScan::ShapeArea(shape, kWideOpenRect));
}

// Common path of every shape call. The verb decides pattern and mode; the two colours and the pen
// size come from the port whatever the verb.
void Draw(const QDShape& shape, GrafVerb verb, const Pattern* fillPat = nullptr) {
    if (!gCurrentPort) {
        return;
    }
    GrafPort& port = *gCurrentPort;
    if (verb == GrafVerb::frame) {
        // This must come before the visibility test: OpenRgn hides the pen, so a framed shape
        // would otherwise never reach the region. Lines are left out because LineTo records them
        // as contours, and adding them here too would count them twice.
        if (port.openRgn && shape.kind != ShapeKind::line) {
            AddToOpenRgn(port, shape);
        }
        // Only framing obeys the hidden pen. Paint, erase, invert and fill still draw while a
        // polygon or region is being defined.
        if (port.pnVis < 0) {
            return;
        }
    }
    QDPaint paint;
    paint.verb = verb;
    paint.fore = port.rgbFgColor;
    paint.back = port.rgbBkColor;
    paint.penSize = port.pnSize;
    switch (verb) {
    case GrafVerb::frame:
    case GrafVerb::paint:
        paint.pat = port.pnPat;
        paint.mode = PatternMode(port.pnMode);
        break;
    case GrafVerb::erase:
        // The zero bits of a pattern show the background colour, so copying the white pattern
        // paints the port's background, which need not be white.
        paint.pat = qd.white;
        paint.mode = patCopy;
        break;
    case GrafVerb::invert:
        // With every pattern bit set, the exclusive-or touches each pixel of the shape, and
        // inverting the same shape twice restores the picture.
        paint.pat = qd.black;
        paint.mode = patXor;
        break;
    case GrafVerb::fill:
        // A null pattern falls back to solid black, which in patCopy paints the foreground colour.
        paint.pat = fillPat ? *fillPat : qd.black;
        paint.mode = patCopy;
        break;
    }
    // The port goes along with the shape because neither its clip region nor its origin has been
    // applied at this point.
    port.Device().DrawShape(port, shape, paint);
}

QDShape RectShape(ShapeKind kind, const Rect& r) {
    QDShape s;
    s.kind = kind;
    s.r = r;
    return s;
}

QDShape RRectShape(const Rect& r, SInt32 ow, SInt32 oh) {
    QDShape s = RectShape(ShapeKind::rrect, r);
    s.ovalWidth = ow;
    s.ovalHeight = oh;
    return s;
}

QDShape ArcShape(const Rect& r, SInt32 start, SInt32 extent) {
    QDShape s = RectShape(ShapeKind::arc, r);
    s.startAngle = start;
    s.arcAngle = extent;
    return s;
}

// The shape only borrows the polygon, as RgnShape does its region; the object must outlive the
// drawing call.
QDShape PolyShape(const Polygon* poly) {
    QDShape s;
    s.kind = ShapeKind::poly;
    s.poly = poly;
    return s;
}

QDShape RgnShape(const Region* rgn) {
    QDShape s;
    s.kind = ShapeKind::rgn;
    s.rgn = rgn;
    return s;
}

// blackColor has no case of its own: it shares the default with unknown constants, so an
// unrecognised value gives black, for the background as well.
RGBColor ColorOfConstant(SInt32 c) {
    switch (c) {
    case whiteColor:
        return RGBWhite;
    case redColor:
        return RGBRed;
    case greenColor:
        return RGBGreen;
    case blueColor:
        return RGBBlue;
    case cyanColor:
        return RGBCyan;
    case magentaColor:
        return RGBMagenta;
    case yellowColor:
        return RGBYellow;
    default:
        return RGBBlack;
    }
}

} // namespace

// --- Ports -------------------------------------------------------------------------------------

void SetPort(GrafPtr port) {
    gCurrentPort = port;
}
void GetPort(GrafPtr* port) {
    *port = gCurrentPort;
}
GrafPtr GetPort() {
    return gCurrentPort;
}

void SetOrigin(SInt32 h, SInt32 v) {
    if (gCurrentPort) {
        // Point lists v before h, the reverse of the argument order here and in MoveTo and LineTo.
        gCurrentPort->origin = Point{v, h};
    }
}

Point GetOrigin() {
    return gCurrentPort ? gCurrentPort->origin : Point{};
}

// Works on the port passed in, not on the current one; a null port gives an empty rectangle.
Rect GetPortBounds(GrafPtr port) {
    return port ? port->PortRect() : Rect{};
}

void ClipRect(const Rect& r) {
    if (gCurrentPort) {
        // Replaces the clip and does not intersect with the old one, so a caller narrowing it for
        // a while should save it with GetClip and put it back with SetClip.
        gCurrentPort->clipRgn.SetRect(r);
    }
}

void GetClip(RgnHandle rgn) {
    if (gCurrentPort && rgn) {
        *rgn = gCurrentPort->clipRgn;
    }
}

void SetClip(RgnHandle rgn) {
    if (gCurrentPort && rgn) {
        gCurrentPort->clipRgn = *rgn;
    }
}

// --- Pen ---------------------------------------------------------------------------------------

void PenSize(SInt32 width, SInt32 height) {
    if (gCurrentPort) {
        // Width goes into h and height into v, hence the swapped order.
        gCurrentPort->pnSize = Point{height, width};
    }
}

void PenPat(const Pattern* pat) {
    if (gCurrentPort && pat) {
        gCurrentPort->pnPat = *pat;
    }
}

void PenMode(SInt16 mode) {
    if (gCurrentPort) {
        // Stored as given, so GetPenState returns the caller's own value; Draw converts source
        // modes when the pen is used.
        gCurrentPort->pnMode = mode;
    }
}

// Resets size, mode and pattern only. The pen's position, its hide count and the colours stay as
// they are.
void PenNormal() {
    if (gCurrentPort) {
        gCurrentPort->pnSize = Point{1, 1};
        gCurrentPort->pnMode = patCopy;
        gCurrentPort->pnPat = qd.black;
    }
}

void GetPenState(PenState* state) {
    if (gCurrentPort && state) {
        *state =
            PenState{gCurrentPort->pnLoc, gCurrentPort->pnSize, gCurrentPort->pnMode, gCurrentPort->pnPat};
    }
}

// Sets the position directly instead of through MoveTo, so it starts no new contour in an open
// region. The hide count is not part of PenState and is left alone.
void SetPenState(const PenState* state) {
    if (gCurrentPort && state) {
        gCurrentPort->pnLoc = state->pnLoc;
        gCurrentPort->pnSize = state->pnSize;
        gCurrentPort->pnMode = state->pnMode;
        gCurrentPort->pnPat = state->pnPat;
    }
}

// A count, not a flag: hiding nests, and each HidePen needs its own ShowPen. From 0, two hides
// give -2, and a single show leaves the pen still hidden at -1.
void HidePen() {
    if (gCurrentPort) {
        --gCurrentPort->pnVis;
    }
}

void ShowPen() {
    if (gCurrentPort) {
        ++gCurrentPort->pnVis;
    }
}

void GetPen(Point* pt) {
    if (pt) {
        *pt = gCurrentPort ? gCurrentPort->pnLoc : Point{};
    }
}

void MoveTo(SInt32 h, SInt32 v) {
    if (!gCurrentPort) {
        return;
    }
    gCurrentPort->pnLoc = Point{v, h};
    // A move ends the current contour of an open region. The new one starts empty and receives its
    // first point from the next LineTo. An open polygon records nothing here.
    if (gCurrentPort->openRgn) {
        gCurrentPort->openRgnContours.emplace_back();
    }
}

void Move(SInt32 dh, SInt32 dv) {
    if (gCurrentPort) {
        MoveTo(gCurrentPort->pnLoc.h + dh, gCurrentPort->pnLoc.v + dv);
    }
}

// Moves the pen, feeds any open polygon and region, and only then considers drawing. The recording
// has to precede the visibility test, since the pen is hidden while either is open.
void LineTo(SInt32 h, SInt32 v) {
    if (!gCurrentPort) {
        return;
    }
    GrafPort& port = *gCurrentPort;
    const Point from = port.pnLoc, to{v, h};
    port.pnLoc = to;
    if (port.openPoly) {
        // The start point is stored only for the first line; later lines start where the last one
        // ended. MoveTo(10, 10), LineTo(20, 10), LineTo(20, 30) gives three points, not four.
        if (port.openPoly->points.empty()) {
            port.openPoly->points.push_back(from);
        }
        port.openPoly->points.push_back(to);
    }
    if (port.openRgn) {
        // No MoveTo need follow OpenRgn: the first line then creates the contour itself, so back()
        // below has an element to return.
        if (port.openRgnContours.empty()) {
            port.openRgnContours.emplace_back();
        }
        auto& contour = port.openRgnContours.back();
        if (contour.empty()) {
            contour.push_back(from);
        }
        contour.push_back(to);
    }
    // A hidden pen (a polygon or region being defined) draws no line: nothing is left to do. A line
    // the port cannot show (a grid tick far along the staff, most of a long path) costs only this
    // check: nothing else a drawn line does is left undone, the pen has moved already.
    if (port.pnVis < 0 || port.Device().Misses(port, QDScan::LineBounds(from, to, port.pnSize))) {
        return;
    }
    QDShape s;
    s.kind = ShapeKind::line;
    s.a = from;
    s.b = to;
    Draw(s, GrafVerb::frame);
}

void Line(SInt32 dh, SInt32 dv) {
    if (gCurrentPort) {
        LineTo(gCurrentPort->pnLoc.h + dh, gCurrentPort->pnLoc.v + dv);
    }
}

// --- Colours -----------------------------------------------------------------------------------

void RGBForeColor(const RGBColor* color) {
    if (gCurrentPort && color) {
        gCurrentPort->rgbFgColor = *color;
    }
}

void RGBBackColor(const RGBColor* color) {
    if (gCurrentPort && color) {
        gCurrentPort->rgbBkColor = *color;
    }
}

// Without a port the defaults are black here and white in GetBackColor.
void GetForeColor(RGBColor* color) {
    if (color) {
        *color = gCurrentPort ? gCurrentPort->rgbFgColor : RGBBlack;
    }
}

void GetBackColor(RGBColor* color) {
    if (color) {
        *color = gCurrentPort ? gCurrentPort->rgbBkColor : RGBWhite;
    }
}

void ForeColor(SInt32 colorConstant) {
    const RGBColor c = ColorOfConstant(colorConstant);
    RGBForeColor(&c);
}

void BackColor(SInt32 colorConstant) {
    const RGBColor c = ColorOfConstant(colorConstant);
    RGBBackColor(&c);
}

void HiliteColor(const RGBColor* color) {
    if (gCurrentPort && color) {
        gCurrentPort->hiliteColor = *color;
    }
}

void GetHiliteColor(RGBColor* color) {
    if (color) {
        *color = gCurrentPort ? gCurrentPort->hiliteColor : RGBBlack;
    }
}

// --- Text state --------------------------------------------------------------------------------

void TextFont(SInt16 font) {
    if (gCurrentPort) {
        gCurrentPort->txFont = font;
    }
}

void TextFace(Style face) {
    if (gCurrentPort) {
        gCurrentPort->txFace = face;
    }
}

void TextMode(SInt16 mode) {
    if (gCurrentPort) {
        gCurrentPort->txMode = mode;
    }
}

void TextSize(SInt16 size) {
    if (gCurrentPort) {
        gCurrentPort->txSize = size;
    }
}

// --- Shapes ------------------------------------------------------------------------------------

void FrameRect(const Rect* r) {
    Draw(RectShape(ShapeKind::rect, *r), GrafVerb::frame);
}
void PaintRect(const Rect* r) {
    Draw(RectShape(ShapeKind::rect, *r), GrafVerb::paint);
}
void EraseRect(const Rect* r) {
    Draw(RectShape(ShapeKind::rect, *r), GrafVerb::erase);
}
void InvertRect(const Rect* r) {
    Draw(RectShape(ShapeKind::rect, *r), GrafVerb::invert);
}
void FillRect(const Rect* r, const Pattern* pat) {
    Draw(RectShape(ShapeKind::rect, *r), GrafVerb::fill, pat);
}

void FrameRoundRect(const Rect* r, SInt32 ow, SInt32 oh) {
    Draw(RRectShape(*r, ow, oh), GrafVerb::frame);
}
void PaintRoundRect(const Rect* r, SInt32 ow, SInt32 oh) {
    Draw(RRectShape(*r, ow, oh), GrafVerb::paint);
}
void EraseRoundRect(const Rect* r, SInt32 ow, SInt32 oh) {
    Draw(RRectShape(*r, ow, oh), GrafVerb::erase);
}
void InvertRoundRect(const Rect* r, SInt32 ow, SInt32 oh) {
    Draw(RRectShape(*r, ow, oh), GrafVerb::invert);
}
void FillRoundRect(const Rect* r, SInt32 ow, SInt32 oh, const Pattern* pat) {
    Draw(RRectShape(*r, ow, oh), GrafVerb::fill, pat);
}

void FrameOval(const Rect* r) {
    Draw(RectShape(ShapeKind::oval, *r), GrafVerb::frame);
}
void PaintOval(const Rect* r) {
    Draw(RectShape(ShapeKind::oval, *r), GrafVerb::paint);
}
void EraseOval(const Rect* r) {
    Draw(RectShape(ShapeKind::oval, *r), GrafVerb::erase);
}
void InvertOval(const Rect* r) {
    Draw(RectShape(ShapeKind::oval, *r), GrafVerb::invert);
}
void FillOval(const Rect* r, const Pattern* pat) {
    Draw(RectShape(ShapeKind::oval, *r), GrafVerb::fill, pat);
}

void FrameArc(const Rect* r, SInt32 s, SInt32 e) {
    Draw(ArcShape(*r, s, e), GrafVerb::frame);
}
void PaintArc(const Rect* r, SInt32 s, SInt32 e) {
    Draw(ArcShape(*r, s, e), GrafVerb::paint);
}
void EraseArc(const Rect* r, SInt32 s, SInt32 e) {
    Draw(ArcShape(*r, s, e), GrafVerb::erase);
}
void InvertArc(const Rect* r, SInt32 s, SInt32 e) {
    Draw(ArcShape(*r, s, e), GrafVerb::invert);
}
void FillArc(const Rect* r, SInt32 s, SInt32 e, const Pattern* pat) {
    Draw(ArcShape(*r, s, e), GrafVerb::fill, pat);
}

// --- Polygons ----------------------------------------------------------------------------------

PolyHandle OpenPoly() {
    auto* poly = new Polygon;
    // Room for the polygons signs draw (a band has five points): their points then go into one
    // block instead of one for each doubling.
    poly->points.reserve(8);
    if (gCurrentPort) {
        gCurrentPort->openPoly = poly;
        HidePen();
    }
    return poly;
}

// The bounding box is computed only now, when the points are complete. The port used for OpenPoly
// must be current again, because both the open polygon and the hide count live in it.
void ClosePoly() {
    if (!gCurrentPort || !gCurrentPort->openPoly) {
        return;
    }
    Polygon& poly = *gCurrentPort->openPoly;
    poly.polyBBox = QDScan::PolyBounds(poly);
    gCurrentPort->openPoly = nullptr;
    ShowPen();
}

void KillPoly(PolyHandle poly) {
    // Killing a polygon that is still open detaches it first; otherwise the next LineTo would
    // append to freed memory. ShowPen undoes the hide from OpenPoly.
    if (gCurrentPort && gCurrentPort->openPoly == poly) {
        gCurrentPort->openPoly = nullptr;
        ShowPen();
    }
    delete poly;
}

void OffsetPoly(PolyHandle poly, SInt32 dh, SInt32 dv) {
    if (!poly) {
        return;
    }
    for (Point& p : poly->points) {
        p.h += dh, p.v += dv;
    }
    // Moving the box by the same amounts keeps it valid without going through the points again.
    OffsetRect(poly->polyBBox, dh, dv);
}

// Unlike the rectangle calls, the polygon and region drawing calls accept null and draw nothing.
void FramePoly(PolyHandle poly) {
    if (poly) {
        Draw(PolyShape(poly), GrafVerb::frame);
    }
}
void PaintPoly(PolyHandle poly) {
    if (poly) {
        Draw(PolyShape(poly), GrafVerb::paint);
    }
}
void ErasePoly(PolyHandle poly) {
    if (poly) {
        Draw(PolyShape(poly), GrafVerb::erase);
    }
}
void InvertPoly(PolyHandle poly) {
    if (poly) {
        Draw(PolyShape(poly), GrafVerb::invert);
    }
}
void FillPoly(PolyHandle poly, const Pattern* pat) {
    if (poly) {
        Draw(PolyShape(poly), GrafVerb::fill, pat);
    }
}

// --- Regions -----------------------------------------------------------------------------------

RgnHandle NewRgn() {
    return new Region;
}
void DisposeRgn(RgnHandle rgn) {
    delete rgn;
}

// Starts collecting from two sources: framed shapes go straight into openRgn through Draw, while
// lines gather as contours until CloseRgn turns them into areas.
void OpenRgn() {
    if (!gCurrentPort) {
        return;
    }
    gCurrentPort->openRgn = std::make_unique<Region>();
    gCurrentPort->openRgnContours.clear();
    HidePen();
}

// Combines the framed shapes with the line contours by exclusive-or, so overlaps cancel: a square
// from 0 to 10 with another from 2 to 8 inside it gives a ring with a hole.
void CloseRgn(RgnHandle dst) {
    if (!gCurrentPort || !gCurrentPort->openRgn) {
        return;
    }
    GrafPort& port = *gCurrentPort;
    Region result = std::move(*port.openRgn);
    for (const auto& contour : port.openRgnContours) {
        Polygon poly;
        // Contours need no closing line, since filling a polygon joins its last point to its
        // first.
        poly.points = contour;
        result = Region::Xor(result, QDScan::ShapeArea(PolyShape(&poly), kWideOpenRect));
    }
    port.openRgn.reset();
    port.openRgnContours.clear();
    ShowPen();
    // A null dst discards the result, but the definition has already ended and the pen count is
    // restored.
    if (dst) {
        *dst = std::move(result);
    }
}

void SetEmptyRgn(RgnHandle rgn) {
    if (rgn) {
        rgn->SetEmpty();
    }
}

void RectRgn(RgnHandle rgn, const Rect* r) {
    if (rgn) {
        rgn->SetRect(*r);
    }
}

void SetRectRgn(RgnHandle rgn, SInt32 left, SInt32 top, SInt32 right, SInt32 bottom) {
    // Rect is ordered top, left, bottom, right, unlike the parameters.
    const Rect r{top, left, bottom, right};
    RectRgn(rgn, &r);
}

void CopyRgn(RgnHandle src, RgnHandle dst) {
    if (src && dst && src != dst) {
        *dst = *src;
    }
}

// All three handles must be non-null in the four set operations. dst may be one of the operands,
// because the result is complete before it is assigned.
void SectRgn(RgnHandle a, RgnHandle b, RgnHandle dst) {
    *dst = Region::Intersection(*a, *b);
}
void UnionRgn(RgnHandle a, RgnHandle b, RgnHandle dst) {
    *dst = Region::Union(*a, *b);
}
void DiffRgn(RgnHandle a, RgnHandle b, RgnHandle dst) {
    *dst = Region::Difference(*a, *b);
}
void XorRgn(RgnHandle a, RgnHandle b, RgnHandle dst) {
    *dst = Region::Xor(*a, *b);
}

void OffsetRgn(RgnHandle rgn, SInt32 dh, SInt32 dv) {
    if (rgn) {
        rgn->Offset(dh, dv);
    }
}

// Positive amounts shrink and negative ones grow, each axis on its own. An empty region stays
// empty even when asked to grow.
void InsetRgn(RgnHandle rgn, SInt32 dh, SInt32 dv) {
    if (!rgn || rgn->IsEmpty()) {
        return;
    }
    if (dh >= 0 && dv >= 0) {
        *rgn = rgn->Eroded(dh, dv);
        return;
    }
    // Growing is shrinking the outside.
    Rect grown = rgn->Bounds();
    // Only negative amounts count here: dh 3 with dv -2 enlarges the bounds by two at top and
    // bottom and leaves the sides alone.
    InsetRect(grown, std::min(dh, 0), std::min(dv, 0));
    Rect frame = grown;
    InsetRect(frame, -1, -1);
    const Region outside = Region::Difference(Region(frame), *rgn);
    *rgn = Region::Intersection(
        Region::Difference(Region(frame), outside.Eroded(-std::min(dh, 0), -std::min(dv, 0))), Region(grown));
    // With mixed signs the growing axis has been handled above and the shrinking one follows here;
    // in the example of 3 and -2, this erodes by 3 and 0.
    if (dh > 0 || dv > 0) {
        *rgn = rgn->Eroded(std::max(dh, 0), std::max(dv, 0));
    }
}

bool PtInRgn(Point pt, RgnHandle rgn) {
    return rgn && rgn->Contains(pt);
}
bool RectInRgn(const Rect* r, RgnHandle rgn) {
    return rgn && rgn->Intersects(*r);
}
// A null region counts as empty here and contains nothing in PtInRgn and RectInRgn, yet EqualRgn
// reports two nulls as unequal.
bool EmptyRgn(RgnHandle rgn) {
    return !rgn || rgn->IsEmpty();
}
bool EqualRgn(RgnHandle a, RgnHandle b) {
    return a && b && *a == *b;
}
Rect GetRegionBounds(RgnHandle rgn) {
    return rgn ? rgn->Bounds() : Rect{};
}

void FrameRgn(RgnHandle rgn) {
    if (rgn) {
        Draw(RgnShape(rgn), GrafVerb::frame);
    }
}
void PaintRgn(RgnHandle rgn) {
    if (rgn) {
        Draw(RgnShape(rgn), GrafVerb::paint);
    }
}
void EraseRgn(RgnHandle rgn) {
    if (rgn) {
        Draw(RgnShape(rgn), GrafVerb::erase);
    }
}
void InvertRgn(RgnHandle rgn) {
    if (rgn) {
        Draw(RgnShape(rgn), GrafVerb::invert);
    }
}
void FillRgn(RgnHandle rgn, const Pattern* pat) {
    if (rgn) {
        Draw(RgnShape(rgn), GrafVerb::fill, pat);
    }
}

// --- Misc --------------------------------------------------------------------------------------

void PtToAngle(const Rect* r, Point pt, SInt16* angle) {
    // Rounding can reach a full turn, which the remainder folds back: 359.6 rounds to 360 and
    // becomes 0, while 359.4 stays 359.
    const double a = QDScan::ProportionalAngle(*r, pt.h, pt.v);
    *angle = SInt16(SInt32(std::lround(a)) % 360);
}

void GetQDGlobalsBlack(Pattern* pat) {
    *pat = qd.black;
}
void GetQDGlobalsWhite(Pattern* pat) {
    *pat = qd.white;
}
void GetQDGlobalsGray(Pattern* pat) {
    *pat = qd.gray;
}
void GetQDGlobalsLightGray(Pattern* pat) {
    *pat = qd.ltGray;
}
void GetQDGlobalsDarkGray(Pattern* pat) {
    *pat = qd.dkGray;
}

// Draws nothing itself: kind and data go uninterpreted to the current port's device, and without a
// port the comment is dropped.
void PicComment(SInt16 kind, const ByteBlock& data) {
    if (gCurrentPort) {
        gCurrentPort->Device().Comment(*gCurrentPort, kind, data);
    }
}
