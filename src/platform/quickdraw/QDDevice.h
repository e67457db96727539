#pragma once
// What a port draws into. The port resolves its state (pen, pattern, mode, colours) into one
// QDPaint per call and hands the device the shape in local coordinates; the device turns it into
// pixels (raster), painter paths (vector) or a display-list entry (recording). A new kind of
// drawing, such as text, is one more virtual function here with a no-op default.

#include "QDTypes.h"
#include "Region.h"

#include <string>

class GrafPort;

enum class GrafVerb : UInt8 { frame, paint, erase, invert, fill };
enum class ShapeKind : UInt8 { line, rect, rrect, oval, arc, poly, rgn };

struct QDShape {
    ShapeKind kind = ShapeKind::rect;
    Rect r;               // rect, rrect, oval, arc
    Point a, b;           // line from a to b
    SInt32 ovalWidth = 0; // rrect corners
    SInt32 ovalHeight = 0;
    SInt32 startAngle = 0; // arc: degrees from 12 o'clock, clockwise
    SInt32 arcAngle = 0;
    const Polygon* poly = nullptr;
    const Region* rgn = nullptr;
};

struct QDPaint {
    GrafVerb verb = GrafVerb::paint;
    Pattern pat;           // the bits: 1 = foreground
    SInt16 mode = patCopy; // a pattern mode 8-15
    RGBColor fore;
    RGBColor back;
    Point penSize{1, 1}; // frames and lines only
};

// A run of text in one font, size, face and mode: what the text calls hand a device. The bytes
// are the font's 8-bit codes (Mac Roman for roman fonts, U+F000 + byte for symbol fonts); the pen
// is the baseline start in local coordinates. A turned run is the upright run turned about its pen
// by quarterTurns quarters counter-clockwise (1: the line reads upwards, the characters' tops face
// left), so that turned text reaches every device as glyph outlines.
struct QDTextRun {
    std::string bytes;
    // Text that the 8-bit codes cannot hold (a turned text keeps any Unicode characters), as code
    // points: when not empty these are drawn instead of the bytes. A character that has a code
    // draws as that code does; one without is looked up in the font by its code point.
    std::u32string chars;
    Point pen;
    SInt16 fontNumber = 0;
    std::string fontName; // the UTF-8 family the number is drawn with
    SInt16 size = 12;     // pixels; never 0 here
    Style face = normal;
    SInt16 mode = srcOr;
    RGBColor fore = RGBBlack;
    RGBColor back = RGBWhite;
    SInt16 quarterTurns = 0; // 0 to 3
};

// The 0xffRRGGBB pixel of a colour.
inline UInt32 PixelOf(const RGBColor& c) {
    return 0xFF000000u | (UInt32(c.red >> 8) << 16) | (UInt32(c.green >> 8) << 8) | UInt32(c.blue >> 8);
}

// A block of 32-bit 0xffRRGGBB pixels, row after row.
struct QDPixels {
    const UInt32* data = nullptr;
    SInt32 width = 0;
    SInt32 height = 0;
    SInt32 stride = 0; // in pixels
};

class QDDevice {
public:
    virtual ~QDDevice() = default;

    // Pixel size of the drawing surface; local coordinates = device coordinates + origin.
    virtual Rect DeviceBounds() const = 0;
    virtual SInt16 PixelDepth() const { return 32; }

    virtual void DrawShape(GrafPort& port, const QDShape& shape, const QDPaint& paint) = 0;
    // Whether drawing anything that lies within reach (local coordinates) certainly leaves the
    // device as it is, so that a caller may skip making the call. Devices that record or print
    // what they are given answer no.
    virtual bool Misses(GrafPort&, const Rect& /*reach*/) const { return false; }

    // Copies srcRect (pixel coordinates of src) to dstRect (local coordinates of the port),
    // scaled without smoothing, in srcCopy, srcOr, transparent, addMax or adMin.
    virtual void DrawPixels(GrafPort& port, const QDPixels& src, const Rect& srcRect, const Rect& dstRect,
                            SInt16 mode) = 0;

    // Draws a run of text; devices that cannot show text ignore it.
    virtual void DrawTextRun(GrafPort&, const QDTextRun&) {}

    // A note for devices that understand it (pictures, printers); others ignore it.
    virtual void Comment(GrafPort&, SInt16 /*kind*/, const ByteBlock& /*data*/) {}

    // The device's own pixels, when it has any (raster devices).
    virtual bool Pixels(QDPixels&) const { return false; }
};
