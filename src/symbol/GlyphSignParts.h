#pragma once
// Parts that every glyph sign shares: the white margin around the glyph and the glyph part of
// its record (everything after the symbol part).

#include "CHandleStream.h"
#include "MacTypes.h"
#include "SFamilyName.h"

#include <string_view>

// The white margin. While the mask is on, the glyph's drawing origin lies at offset from the
// frame's bottom-left corner, and the frame is the glyph grown by offset.h pixels on the left and
// right and by -offset.v pixels above and below. The offset therefore is the margin itself, so
// the frame always equals the bare glyph plus the current margins and removing them restores the
// glyph's frame exactly.
struct SGlyphMask {
    // 0: no mask. 1: a white box behind the glyph, frame grown around it. 2: the box without
    // growing the frame (pins). Every value but 0 paints the box.
    SInt16 mask = 0;
    Point offset{0, 0};

    // How a mask operation changes the frame: hPad more pixels on the left and on the right,
    // vPad more above and below, the frame moving by (-hPad, -vPad) so the glyph stays put.
    struct SPadChange {
        SInt16 hPad = 0;
        SInt16 vPad = 0;
        bool Any() const { return hPad != 0 || vPad != 0; }
    };

    // The margins now in force (none without the mask).
    SInt16 HPad() const { return mask == 0 ? SInt16(0) : SInt16(offset.h); }
    SInt16 VPad() const { return mask == 0 ? SInt16(0) : SInt16(-offset.v); }

    // 1: the standard box (1 pixel left and right, 2 above and below); 0: no box; 2: the box
    // without growth; other values change nothing. The frame changes only when the mask goes on
    // or off: a sign that already has a box keeps it, a sign without one stays as it is.
    SPadChange Set(SInt16 m);
    // The same with the margins given; m 0 takes the current margins off.
    SPadChange Set(SInt16 m, SInt16 vPad, SInt16 hPad);
    // From no mask the standard box; then one pixel more on every side.
    SPadChange Increase();
    // One pixel less on every side (never below the glyph); from the smallest box, no mask.
    SPadChange Decrease();
};

// The glyph part of a record after the symbol part.
struct SGlyphPart {
    Point symbolOffset{0, 0};
    SInt16 mask = 0;
    Str255 fontName;
    SInt16 size = 0;
    SInt16 ch = 0;
    friend bool operator==(const SGlyphPart&, const SGlyphPart&) = default;
};

// The first version that stores the font name with its length (names may hold blanks).
inline constexpr SInt16 kFirstCountedGlyphFontVersion = 4500;
// Files up to this version were written with 1 pixel too narrow frames for characters 86, 87.
inline constexpr SInt16 kLastNarrowGlyphFrameVersion = 4399;

void WriteGlyphPart(CHandleStream& stream, const SGlyphPart& part);
void WriteGlyphPart(CHandleStream& stream, Point symbolOffset, SInt16 mask, std::string_view fontName,
                    SInt16 size, SInt16 ch);
// A stored name length outside 0..255 is a damaged record: paramErr is thrown.
SGlyphPart ReadGlyphPart(CHandleStream& stream, SInt16 version);
// The same read into the given places. The name's bytes past its length are left as they are.
void ReadGlyphPart(CHandleStream& stream, SInt16 version, Point& symbolOffset, SInt16& mask, Str255& fontName,
                   SInt16& size, SInt16& ch);
// The same with the name read into a glyph sign's kept name.
void ReadGlyphPart(CHandleStream& stream, SInt16 version, Point& symbolOffset, SInt16& mask,
                   SFamilyName& fontName, SInt16& size, SInt16& ch);

// The family name a glyph sign writes for font: the name it was given (read from a file or made
// by a palette) as long as that name still stands for font, so a family that is not installed
// here keeps its name in the file; otherwise the name of font.
Str255 GlyphFontNameForRecord(SInt16 font, std::string_view keptName);
inline Str255 GlyphFontNameForRecord(SInt16 font, const Str255& keptName) {
    return GlyphFontNameForRecord(font, keptName.View());
}
// True when the kept name still stands for font (GlyphFontNameForRecord gives it back).
bool GlyphKeepsFontName(SInt16 font, std::string_view keptName);
inline bool GlyphKeepsFontName(SInt16 font, const Str255& keptName) {
    return GlyphKeepsFontName(font, keptName.View());
}
// The number of the family a glyph sign's font name stands for, 0 for none.
SInt16 GlyphFontNumber(std::string_view name);
inline SInt16 GlyphFontNumber(const Str255& name) {
    return GlyphFontNumber(name.View());
}

// The glyph's measured size in the current port at font and size: the advance width of ch and the
// height of its ink. The font and size stay set in the port; the port stays current (with none
// current, a scratch port measures and none is current after). A failure of
// the font system is thrown with its code.
SDimension16 CalcGlyphSize(SInt16 font, SInt16 size, SInt16 ch);

// Draws ch in the current port in the sign's way: pen and text state normal, colour, font and size;
// the baseline origin at frame's bottom-left, or, while the mask is on, box filled white first and
// the origin at frame's bottom-left plus the mask's offset.
void DrawGlyph(const Rect& frame, const Rect& box, const SGlyphMask& mask, const RGBColor& color, SInt16 font,
               SInt16 size, SInt16 ch);
