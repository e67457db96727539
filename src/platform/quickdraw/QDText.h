#pragma once
// Drawing and measuring text in the current port's font, face, size and mode (TextFont,
// TextFace, TextSize, TextMode). Size 0 is 12; one point is one pixel whatever the screen's
// resolution, and text is drawn without smoothing. Text starts at the pen, on the baseline, and
// moves the pen right by its width. Bytes are the font's own codes: Mac Roman for roman fonts,
// notation codes for symbol fonts (see QDTextFont.h). Modes: srcOr draws the glyphs, srcCopy
// first fills the text's cell (ascent to descent over its width) with the background colour,
// srcXor inverts the glyphs' pixels, srcBic paints them in the background colour.

#include "QDTextFont.h"

// Drawing.
void DrawChar(SInt16 ch);
void DrawString(const unsigned char* s); // a counted string
void DrawText(const void* textBuf, SInt32 firstByte, SInt32 byteCount);

// Measuring. Without a current port these measure the system font at size 12.
SInt16 CharWidth(SInt16 ch);
SInt16 StringWidth(const unsigned char* s);
SInt32 TextWidth(const void* textBuf, SInt32 firstByte, SInt32 byteCount);
void GetFontInfo(FontInfo* info);

// True when the family exists and can be drawn at the size without scaling a bitmap; every
// outline family can.
bool RealFont(SInt16 fontNum, SInt16 size);

// Outline glyph metrics. Every font here is an outline font, so the preference is only kept.
void SetOutlinePreferred(bool preferOutline);
bool GetOutlinePreferred();
// Metrics of byteCount bytes in the port's font and size, scaled by numer/denom (h and v apart):
// yMax and yMin the highest and lowest ink over all glyphs (upwards positive); per byte the
// advance and left side bearing in 16.16 fixed point and the ink bounds relative to the glyph's
// origin on the baseline (v downwards; top = -height above the baseline). Any output may be null.
// A glyph without ink (or a notation code the font lacks) gives an empty rectangle.
OSErr OutlineMetrics(SInt16 byteCount, const void* textPtr, Point numer, Point denom, SInt16* yMax,
                     SInt16* yMin, SInt32* awArray, SInt32* lsbArray, Rect* boundsArray);
