#pragma once
// A complete text style: what a view or a text resource uses to draw text. The family is held both
// as a number (for drawing) and as a name (for storing, since numbers differ between machines).

#include "MacTypes.h"

struct TextTraitsRecord {
    SInt16 size = 12;
    SInt16 style = normal;    // face bits
    SInt16 justification = 0; // 0 left (system direction), 1 centre, -1 right
    SInt16 mode = 1;          // text transfer mode, srcOr
    RGBColor color = RGBBlack;
    SInt16 fontNumber = 0;
    Str255 fontName;
    friend bool operator==(const TextTraitsRecord&, const TextTraitsRecord&) = default;
};
