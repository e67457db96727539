#pragma once
// The placement cursor: a 16 x 16 one-bit picture of the sign that the next click will place,
// with its hot spot on the sign's bottom-left pixel, where the sign will land.

#include "QDDevice.h"

struct SCursorImage {
    UInt16 data[16] = {}; // one row a word, most significant bit leftmost; 1 = black
    UInt16 mask[16] = {};
    Point hotSpot;
    friend bool operator==(const SCursorImage&, const SCursorImage&) = default;
};

// The drawing is 16 pixels wide and at least 16 high, with the sign's frame at its top-left;
// the bottom 16 rows become the image, a pixel nearer black than white becoming a black bit.
// The mask of base is kept.
SCursorImage MakePlacementCursor(const SCursorImage& base, const QDPixels& drawing, SInt32 frameHeight);
