/*
 * Builds the desktop region from the screens Qt reports, and converts points between global and
 * port coordinates through an installed callback that tells where a port's top-left lies; without
 * one, points stay unchanged.
 */
#include "QuickDraw.h"

#include <QGuiApplication>
#include <QScreen>

// The region is static and rebuilt at each call, so an earlier result changes with the next one.
RgnHandle GetGrayRgn() {
    static Region desktop;
    desktop.SetEmpty();
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect g = screen->geometry();
        desktop = Region::Union(desktop,
                                Region(Rect{g.top(), g.left(), g.top() + g.height(), g.left() + g.width()}));
    }
    return &desktop;
}

namespace {
PortPlacement sPlacement = nullptr;
} // namespace

void InstallPortPlacement(PortPlacement placement) {
    sPlacement = placement;
}

void GlobalToLocal(Point* ioPoint) {
    GrafPtr port = GetPort();
    Point topLeft;
    if (ioPoint != nullptr && port != nullptr && sPlacement != nullptr && sPlacement(port, topLeft)) {
        // With origin.h 10 and topLeft.h 100, global 130 becomes local 40.
        ioPoint->h += port->origin.h - topLeft.h;
        ioPoint->v += port->origin.v - topLeft.v;
    }
}

void LocalToGlobal(Point* ioPoint) {
    GrafPtr port = GetPort();
    Point topLeft;
    if (ioPoint != nullptr && port != nullptr && sPlacement != nullptr && sPlacement(port, topLeft)) {
        ioPoint->h += topLeft.h - port->origin.h;
        ioPoint->v += topLeft.v - port->origin.v;
    }
}
