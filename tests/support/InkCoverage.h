#pragma once
// Ink in drawn images, for comparing what two ways of drawing the same thing put down (the screen
// and a printer's outlines, two resolutions of a sheet), which differ by a pixel here and there.

#include "MacTypes.h"

#include <QImage>

// Anything darker than light grey, in any colour.
inline bool Ink(const QImage& image, int x, int y) {
    return x >= 0 && y >= 0 && x < image.width() && y < image.height() && qGray(image.pixel(x, y)) < 200;
}

// How much of a's ink within area has ink of b within a pixel; 0 when a has none there.
inline double Covered(const QImage& a, const QImage& b, const Rect& area) {
    int ink = 0;
    int near = 0;
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            if (!Ink(a, x, y)) {
                continue;
            }
            ++ink;
            bool found = false;
            for (int dy = -1; dy <= 1 && !found; ++dy) {
                for (int dx = -1; dx <= 1 && !found; ++dx) {
                    found = Ink(b, x + dx, y + dy);
                }
            }
            near += found;
        }
    }
    return ink == 0 ? 0.0 : double(near) / ink;
}
