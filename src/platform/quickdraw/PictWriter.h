#pragma once
// Writes a picture as PICT version 2 data: the 2-byte size field (the low 16 bits of the length),
// the frame, the version and header opcodes, then one opcode or a few per op of the display list
// (clip, colours, pen size, mode and pattern, lines, the five verbs on rectangles, rounded
// rectangles, ovals, arcs, polygons and regions, font name, number, face, size and mode with text,
// 1-bit and 32-bit pixel maps, comments) and the end
// of the picture. A PICT file is 512 zero bytes followed by these bytes.

#include "Picture.h"

class PictWriter {
public:
    // Throws LException(paramErr) when the frame does not fit 16-bit coordinates or a polygon,
    // region or comment is too big for its 16-bit size field. Coordinates of shapes beyond 16 bits
    // are clamped.
    static ByteBlock Write(const Picture& pic);
};
