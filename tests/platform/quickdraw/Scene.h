#pragma once
// A small drawing that uses every primitive, for comparing the devices with each other and with
// the reference image.

#include "QuickDraw.h"

#include <string>

// The reference images live next to this header.
inline std::string QuickDrawImages() {
    const std::string here = __FILE__;
    return here.substr(0, here.find_last_of('/')) + "/images";
}

// Draws into the current port, scaled to the given width (the height is 3/4 of it).
inline void DrawScene(int width) {
    const int u = width / 12;
    PenNormal();
    Rect frame{u, u, 8 * u, 11 * u};
    FrameRect(&frame);
    Rect grey{2 * u, 2 * u, 4 * u, 5 * u};
    FillRect(&grey, &qd.gray);
    Rect oval{2 * u, 6 * u, 5 * u, 10 * u};
    PaintOval(&oval);
    PenSize(2, 2);
    Rect arc{4 * u, 2 * u, 7 * u, 6 * u};
    FrameArc(&arc, 45, 225);
    PenSize(3, 3);
    MoveTo(u + 2, 8 * u - 6);
    LineTo(11 * u - 6, 5 * u);
    PenNormal();
    PolyHandle poly = OpenPoly();
    MoveTo(7 * u, 5 * u);
    LineTo(10 * u, 5 * u + u / 2);
    LineTo(7 * u, 7 * u);
    LineTo(7 * u, 5 * u);
    ClosePoly();
    FillPoly(poly, &qd.dkGray);
    FramePoly(poly);
    KillPoly(poly);
    Rect inv{3 * u, 3 * u, 6 * u, 4 * u};
    InvertRect(&inv);
}
