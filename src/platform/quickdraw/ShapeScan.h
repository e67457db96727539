#pragma once
// The pixel rules of the drawing library, as pixel sets: which pixels a line, frame or filled
// shape covers. Shared by the raster device (what it paints), regions built from shapes and
// the vector device's frames of regions.

#include "QDDevice.h"
#include "Region.h"

#include <vector>

namespace QDScan {

// Pixels covered by a w x h pen hanging below and right of every point of the line from a to b.
Region LinePixels(Point a, Point b, Point pen, const Rect& limit);
// The pixels of the lines from each point to the next, as LinePixels of each line together.
Region PolylinePixels(const std::vector<Point>& points, Point pen, const Rect& limit);
// Pixels inside a shape (rect, rrect, oval, arc as a wedge, poly even-odd, rgn).
Region ShapeArea(const QDShape& shape, const Rect& limit);
// Pixels of the shape's frame, inside the shape, with the given pen.
Region ShapeFrame(const QDShape& shape, Point pen, const Rect& limit);
// What a drawing call with this paint covers (lines and frames use the pen).
Region Pixels(const QDShape& shape, const QDPaint& paint, const Rect& limit);
// A rectangle that holds every pixel the call can touch.
Rect Bounds(const QDShape& shape, const QDPaint& paint);
// What Bounds gives for a line from a to b drawn with the pen.
Rect LineBounds(Point a, Point b, Point pen);

// The smallest rectangle holding a polygon's vertices.
Rect PolyBounds(const Polygon& poly);

// Angle of a point relative to a rectangle's proportions, in degrees (0 at 12 o'clock, clockwise),
// as a real number in [0, 360).
double ProportionalAngle(const Rect& r, double h, double v);
// Whether an angle lies on the arc from start over extent (negative: anticlockwise).
bool AngleOnArc(double angle, SInt32 start, SInt32 extent);

} // namespace QDScan
