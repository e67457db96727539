#pragma once
// Stateless drawing routines on the current port: pen and colour shorthands, the dashed lines,
// arcs and ovals of the signs, and thin wrappers around ports and origins.

#include "GrafPort.h"
#include "Icons.h"
#include "MacTypes.h"

#include <vector>

namespace UQDraw {

// Pen and colours.
void SetPenSize(SInt16 size);
void SetPenSize(SInt16 h, SInt16 v);
// Lines through the points in turn, as MoveTo the first and LineTo each next one would, leaving
// the pen at the last. Painting pixels in the copy and or modes, where painting twice is painting
// once, the whole line is painted at once: a traced curve's thousands of short lines each painted
// the pen's square again, which with a thick pen took many seconds. Not for use while a region or
// polygon is being recorded.
void StrokePolyline(const std::vector<Point>& points);
void SetForeColor(const RGBColor& color);
void SetBackColor(const RGBColor& color);
void SetPen();
void SetPen(const Pattern* pat, SInt16 mode);
void SetText(SInt16 font, SInt16 face, SInt16 size, SInt16 mode);
void SetTransparentMode(const RGBColor& hilite);
void SetTransparentMode();
Pattern GetBlackPat();
Pattern GetGrayPat();
// The dash pen patterns 128-131; black for other numbers.
Pattern GetDashPattern(SInt16 id);

// Dashed strokes with the current pen. Dashes are p + 5 long with gaps of p + 3, p being the
// pen's width.
void DrawVerticalDashedLine(Point a, Point b);
void DrawHorizontalDashedLine(Point a, Point b);
void DrawDashedLine(Point a, Point b);
void DrawTopDashedArc(Rect r);
void DrawBottomDashedArc(Rect r);
void DrawDashedOval(Rect r);
void FrameDashedArc(Rect r, SInt16 startAngle, SInt16 arcAngle);

// Ports.
void SetCurrentPort(GrafPtr port);
GrafPtr GetCurrentPort();
void SetPortOrigin(Point origin, GrafPtr port = nullptr);
void SetPortOrigin(SInt32 h, SInt32 v, GrafPtr port = nullptr);
Point GetPortOrigin(GrafPtr port);
Rect GetPortFrame(GrafPtr port);
bool GetPortIsColor(GrafPtr port);
SInt16 GetPortPixelDepth(GrafPtr port);
RGBColor GetPortHiliteColor(GrafPtr port);

// Colour icons: the bounds of the icon's pixel map and its width and height; an empty rectangle
// and 0 for a null icon.
Rect GetCicnFrame(CIconHandle icon);
SInt32 GetCicnWidth(CIconHandle icon);
SInt32 GetCicnHeight(CIconHandle icon);
// Draws the icon into r, after erasing r with the background when erase is set; 0, or -1 (and
// nothing drawn) for a null icon. The forms taking an id read colour icon id from the resources
// and free it afterwards; -1 when it cannot be read. The forms taking h and v draw the icon at
// its own size with its top-left corner there.
SInt16 DrawCicn(const Rect& r, CIconHandle icon, Boolean erase);
SInt16 DrawCicn(const Rect& r, ResIDT id, Boolean erase);
SInt16 DrawCicn(SInt32 h, SInt32 v, CIconHandle icon, Boolean erase);
SInt16 DrawCicn(SInt32 h, SInt32 v, ResIDT id, Boolean erase);

// Counted strings in the current port's text state, on the baseline v: starting at h, centred
// on h, or ending at h. The format forms print their arguments (printf style) into a counted
// string of at most 255 bytes first.
void DrawStr(SInt32 h, SInt32 v, const unsigned char* s);
void DrawStrCentered(SInt32 h, SInt32 v, const unsigned char* s);
void DrawStrRight(SInt32 h, SInt32 v, const unsigned char* s);
void DrawStr(SInt32 h, SInt32 v, const char* format, ...) __attribute__((format(printf, 3, 4)));
void DrawStrCentered(SInt32 h, SInt32 v, const char* format, ...) __attribute__((format(printf, 3, 4)));
void DrawStrRight(SInt32 h, SInt32 v, const char* format, ...) __attribute__((format(printf, 3, 4)));

// The desktop (all screens).
Rect GetDesktopFrame();
SInt32 GetDesktopWidth();
SInt32 GetDesktopHeight();

} // namespace UQDraw
