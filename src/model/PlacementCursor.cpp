/*
 * Turns the last 16 rows of a drawing into cursor bits by brightness and puts the hot spot at the
 * frame's bottom row.
 */
#include "PlacementCursor.h"

#include <algorithm>

SCursorImage MakePlacementCursor(const SCursorImage& base, const QDPixels& drawing, SInt32 frameHeight) {
    SCursorImage cursor = base;
    const SInt32 firstRow = std::max<SInt32>(drawing.height - 16, 0);
    for (SInt32 row = 0; row < 16; ++row) {
        UInt16 bits = 0;
        const SInt32 y = firstRow + row;
        for (SInt32 x = 0; x < 16 && y < drawing.height && x < drawing.width; ++x) {
            const UInt32 p = drawing.data[y * drawing.stride + x];
            const UInt32 r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
            // Weighted brightness from 0 to 255: pure red gives 255 * 30 / 100 = 76 and sets the
            // bit, pure green gives 150 and does not.
            if ((r * 30 + g * 59 + b * 11) / 100 < 128) {
                bits |= UInt16(0x8000u >> x);
            }
        }
        cursor.data[row] = bits;
    }
    cursor.hotSpot = Point{std::clamp<SInt32>(frameHeight - 1, 0, 15), 0};
    return cursor;
}
