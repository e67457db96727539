#pragma once
// The placement cursor: a 16 x 16 one-bit picture of the sign that the next click will place,
// with its hot spot on the sign's bottom-left pixel, where the sign will land.

#include "Cursors.h"
#include "QDDevice.h"

// The drawing is 16 pixels wide and at least 16 high, with the sign's frame at its top-left;
// the bottom 16 rows become the image, a pixel nearer black than white becoming a black bit.
// The mask of base is kept.
Cursor MakePlacementCursor(const Cursor& base, const QDPixels& drawing, SInt32 frameHeight);

// The placement cursor's resource: a full mask, so that the whole 16 x 16 image shows.
const Cursor& PlacementCursorBase();

// Shows image as the cursor; it is kept until the next call.
void ShowPlacementCursor(const Cursor& image);
// The arrow, and the cross of the drawing tools.
void ShowArrowCursor();
void ShowCrossCursor();
