#include "QuickDraw.h"

#include <QGuiApplication>
#include <QScreen>

RgnHandle GetGrayRgn() {
    static Region desktop;
    desktop.SetEmpty();
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect g = screen->geometry();
        desktop = Region::Union(desktop, Region(Rect{g.top(), g.left(), g.top() + g.height(), g.left() + g.width()}));
    }
    return &desktop;
}
