/*
 * Wraps QuickDraw's pen, pattern and polygon calls into short steps on the current port;
 * SetSignPen leaves its pen and colours set for the drawing that follows.
 */
#include "USignDraw.h"

#include "QuickDraw.h"
#include "StColorPenState.h"
#include "UQDraw.h"

namespace USignDraw {

Pattern White() {
    Pattern p;
    GetQDGlobalsWhite(&p);
    return p;
}

Pattern Black() {
    Pattern p;
    GetQDGlobalsBlack(&p);
    return p;
}

void SetSignPen(SInt32 thickness, const RGBColor& color) {
    StColorPenState::Normalize();
    UQDraw::SetPenSize(static_cast<SInt16>(thickness));
    RGBForeColor(&color);
    RGBBackColor(&RGBWhite);
}

bool LeaveMargin(Rect& r, SInt32 margin) {
    const Pattern white = White();
    // Painted before r is narrowed, so the strips taken off stay white; a height of 10 with a
    // margin of 5 leaves nothing and gives false.
    FillRect(&r, &white);
    r.top += margin;
    r.bottom -= margin;
    return r.bottom > r.top;
}

void Polyline(std::span<const Point> points) {
    if (points.empty()) {
        return;
    }
    MoveTo(points.front().h, points.front().v);
    for (size_t i = 1; i < points.size(); ++i) {
        LineTo(points[i].h, points[i].v);
    }
}

void FillPolygon(std::span<const Point> points, const Pattern& pattern) {
    PolyHandle poly = OpenPoly();
    poly->points.reserve(points.size()); // the first point and the end of every step
    // While the polygon is open, these line calls are recorded into it, not drawn.
    Polyline(points);
    ClosePoly();
    FillPoly(poly, &pattern);
    KillPoly(poly);
}

} // namespace USignDraw
