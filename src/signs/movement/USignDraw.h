#pragma once
// Small drawing steps the movement signs share, on the current port with its pen.

#include "QDTypes.h"

#include <initializer_list>
#include <span>

namespace USignDraw {

// A point written (x, y), as the shapes are laid out.
inline Point Pt(SInt32 h, SInt32 v) {
    return Point{v, h};
}

Pattern White();
Pattern Black();

// The pen of a sign's drawing: thickness x thickness, the sign's colour in front of white.
void SetSignPen(SInt32 thickness, const RGBColor& color);
// Paints r white and takes the margin off its top and bottom; false when that leaves no room.
bool LeaveMargin(Rect& r, SInt32 margin);

// One connected line through the points.
void Polyline(std::span<const Point> points);
// The polygon through the points, filled with the pattern (white: the back colour, black: the
// fore colour).
void FillPolygon(std::span<const Point> points, const Pattern& pattern);

// The same for points written out in the call: a sign draws thousands of these a page, and a
// list on the stack spares each of them a block of its own.
inline void Polyline(std::initializer_list<Point> points) {
    Polyline(std::span<const Point>(points.begin(), points.size()));
}
inline void FillPolygon(std::initializer_list<Point> points, const Pattern& pattern) {
    FillPolygon(std::span<const Point>(points.begin(), points.size()), pattern);
}

} // namespace USignDraw
