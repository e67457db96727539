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
            if ((r * 30 + g * 59 + b * 11) / 100 < 128) {
                bits |= UInt16(0x8000u >> x);
            }
        }
        cursor.data[row] = bits;
    }
    cursor.hotSpot = Point{std::clamp<SInt32>(frameHeight - 1, 0, 15), 0};
    return cursor;
}

namespace {
ECursorShape sShape = ECursorShape::Arrow;
SCursorImage sImage;
SInt32 sHideLevel = 0;
USymbolCursor::Handler sHandler = nullptr;

void Notify() {
    if (sHandler != nullptr) {
        sHandler(sShape, sImage, sHideLevel);
    }
}
} // namespace

void USymbolCursor::SetArrow() {
    sShape = ECursorShape::Arrow;
    Notify();
}
void USymbolCursor::SetCrosshair() {
    sShape = ECursorShape::Crosshair;
    Notify();
}
void USymbolCursor::SetImage(const SCursorImage& image) {
    sShape = ECursorShape::Image;
    sImage = image;
    Notify();
}
void USymbolCursor::Hide() {
    ++sHideLevel;
    Notify();
}
void USymbolCursor::Show() {
    if (sHideLevel > 0) {
        --sHideLevel;
    }
    Notify();
}
ECursorShape USymbolCursor::GetShape() {
    return sShape;
}
const SCursorImage& USymbolCursor::GetImage() {
    return sImage;
}
SInt32 USymbolCursor::GetHideLevel() {
    return sHideLevel;
}
void USymbolCursor::SetHandler(Handler handler) {
    sHandler = handler;
}

const SCursorImage& USymbolCursor::PlacementCursorBase() {
    static const SCursorImage base = [] {
        SCursorImage c;
        for (auto& row : c.mask) {
            row = 0xFFFF;
        }
        return c;
    }();
    return base;
}
