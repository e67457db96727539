#pragma once
// A font as the text calls see it: a family number, a size in pixels and a face, resolved to the
// font system's outlines. One point is one pixel whatever the screen's resolution; widths are
// whole pixels (each glyph's advance rounded, plus what the face adds), so a string's width is the
// sum of its characters' widths and text lands on whole pixels.
//
// Roman fonts take Mac Roman bytes. Symbol fonts (the notation families and any family the font
// system lists only as a symbol font) take byte b as code point U+F000 + b, from that font alone:
// a code the font lacks has no glyph, no width and draws nothing. A run may instead hold Unicode
// characters (QDTextRun::chars): those that a byte stands for draw as that byte, the others by
// their code point from the same font (a roman font lacking one draws its missing-glyph shape).
//
// Faces: bold and italic use the family's own bold and italic when it has them, and are made
// from the plain outlines otherwise (bold: smeared one pixel to the right, one pixel wider;
// italic: slanted). Underline draws a line under the run; outline draws the glyphs hollow and
// shadow hollow with a shadow to the lower right (each one or two pixels wider); condense and
// extend make every character a pixel narrower or wider.

#include "QDDevice.h"
#include "QDTypes.h"
#include "Region.h"

#include <memory>
#include <string>
#include <string_view>

class QPainterPath;

struct FontInfo {
    SInt16 ascent = 0;
    SInt16 descent = 0;
    SInt16 widMax = 0;
    SInt16 leading = 0;
};

class QDTextFont {
public:
    // size 0 is the default size, 12.
    QDTextFont(SInt16 fontNumber, SInt16 size, Style face);
    // The font of a text run (its name is used when it has one).
    explicit QDTextFont(const QDTextRun& run);
    ~QDTextFont();
    QDTextFont(const QDTextFont&);
    QDTextFont& operator=(const QDTextFont&);

    static constexpr SInt16 kDefaultSize = 12;

    const std::string& Family() const; // UTF-8
    SInt16 PixelSize() const;
    bool IsSymbol() const;
    // True when the family is drawn at this size from outlines or from a bitmap made for it.
    bool IsRealSize() const;

    FontInfo Info() const;
    bool HasGlyph(UInt8 byte) const;
    SInt32 CharWidth(UInt8 byte) const;
    SInt32 TextWidth(std::string_view bytes) const;
    // The width of a run's text, its bytes or its characters.
    SInt32 RunWidth(const QDTextRun& run) const;
    // The ink bounds of a byte's glyph relative to its origin on the baseline (v grows downwards,
    // so top is minus the height above the baseline), without the face; false and an empty
    // rectangle when the font has no glyph or the glyph has no ink.
    bool GlyphBounds(UInt8 byte, Rect& bounds) const;

    // The run's glyph outlines with the face applied, at the run's pen. A symbol code the font
    // lacks is skipped and reported to the debugging output.
    void Outline(const QDTextRun& run, QPainterPath& path) const;
    // The pixels of the run's glyphs drawn without smoothing: roman fonts' upright glyphs as the
    // font system renders them for one-bit output with the font's hinting (which keeps every stem
    // and bar of small text), the others' outlines filled; with a limit, only those
    // within it (so that huge text costs no more than the part that can be seen).
    Region Pixels(const QDTextRun& run, const Rect* limit = nullptr) const;
    // True when Pixels draws the face's upright glyphs from the font system's hinted one-bit
    // glyphs; false when it fills their outlines (a font without a hinting program, a symbol
    // font, the hollow and slanted faces).
    bool DrawsHintedPixels() const;
    // The run's cell: from ascent above to descent below the baseline over its width.
    Rect Box(const QDTextRun& run) const;
    // False when none of the run's ink can fall within limit (true may still draw nothing).
    bool MayReach(const QDTextRun& run, const Rect& limit) const;

    // How a device paints a run: in srcCopy the cell is first filled with the background colour
    // (CellPaint); the glyphs are painted with GlyphPaint (or, xor or bic of the foreground).
    static bool FillsCell(const QDTextRun& run) { return run.mode == srcCopy || run.mode == notSrcCopy; }
    static QDPaint CellPaint(const QDTextRun& run);
    static QDPaint GlyphPaint(const QDTextRun& run);

    struct Face;

private:
    std::shared_ptr<const Face> mFace;
};
