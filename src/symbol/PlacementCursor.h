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

// The cursor the score asks for. Until the platform shows cursors from resources, the last
// request is kept here and handed to an installed handler (the host, or a test).
enum class ECursorShape { Arrow, Crosshair, Image };

class USymbolCursor {
public:
    static void SetArrow();
    static void SetCrosshair();
    static void SetImage(const SCursorImage& image);
    // Hide and show nest: the cursor shows again when every hide has its show.
    static void Hide();
    static void Show();

    static ECursorShape GetShape();
    static const SCursorImage& GetImage();
    static SInt32 GetHideLevel();

    // The placement cursor's resource: a full mask, so that the whole 16 x 16 image shows.
    static const SCursorImage& PlacementCursorBase();

    using Handler = void (*)(ECursorShape shape, const SCursorImage& image, SInt32 hideLevel);
    static void SetHandler(Handler handler);
};
