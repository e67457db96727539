/*
 * Thresholds a sign's 32-bit pixels into the 16 row words of a cursor and switches the pointer
 * between that image, the arrow and the cross.
 */
#include "PlacementCursor.h"

#include <algorithm>

Cursor MakePlacementCursor(const Cursor& base, const QDPixels& drawing, SInt32 frameHeight) {
    Cursor cursor = base;
    // A drawing under 16 rows starts at row 0, and the rows past its end stay white.
    const SInt32 firstRow = std::max<SInt32>(drawing.height - 16, 0);
    for (SInt32 row = 0; row < 16; ++row) {
        UInt16 bits = 0;
        const SInt32 y = firstRow + row;
        for (SInt32 x = 0; x < 16 && y < drawing.height && x < drawing.width; ++x) {
            const UInt32 p = drawing.data[y * drawing.stride + x];
            const UInt32 r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
            // The weights add up to 100, so brightness stays within 0..255: pure red gives 76 and
            // turns black, pure green gives 150 and stays white.
            if ((r * 30 + g * 59 + b * 11) / 100 < 128) {
                bits |= UInt16(0x8000u >> x);
            }
        }
        cursor.data[row] = bits;
    }
    // Point takes v first: a frame 9 high puts the hot spot on row 8, and one over 16 high on row
    // 15.
    cursor.hotSpot = Point{std::clamp<SInt32>(frameHeight - 1, 0, 15), 0};
    return cursor;
}

const Cursor& PlacementCursorBase() {
    static const Cursor base = [] {
        Cursor c;
        for (auto& row : c.mask) {
            row = 0xFFFF;
        }
        return c;
    }();
    return base;
}

void ShowPlacementCursor(const Cursor& image) {
    // The cursor service keeps a pointer: the image must outlive the call.
    static Cursor shown;
    shown = image;
    SetCursor(&shown);
}

void ShowArrowCursor() {
    SetCursor(nullptr);
}

void ShowCrossCursor() {
    SetCursor(GetCursor(crossCursor));
}
