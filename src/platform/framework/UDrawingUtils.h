#pragma once
// Text drawn into a rectangle: broken into lines at word boundaries, each line aligned within the
// rectangle's width.

#include "QDTypes.h"
#include "TextTraitsRecord.h"

#include <string_view>

class UDrawingUtils {
public:
    // Draws Mac Roman text in the current port's font, face, size and foreground colour within
    // rect (local coordinates), the first line's top at rect's top; carriage returns and line
    // feeds end paragraphs. justification: teFlushLeft or teFlushDefault (left), teCenter,
    // teFlushRight. Lines that start below the rectangle are not drawn; the caller clips.
    static void DrawWithJustification(std::string_view text, const Rect& rect, SInt16 justification);
    // The height the text takes in a rectangle width pixels wide, in the style of traits.
    static SInt32 TextHeight(std::string_view text, SInt32 width, const TextTraitsRecord& traits);
};
