#pragma once
// The drawing calls, with their old names. They act on the current port; with no current port
// they do nothing. Coordinates are local to the port: (v, h) points, (top, left, bottom, right)
// rectangles, a pixel belonging to a rectangle when top <= v < bottom and left <= h < right.
//
// Pixel rules: the pen (w x h) hangs below and to the right of every point it passes, so LineTo
// covers the end point's pen square; frames of rectangles, ovals, arcs and regions lie inside
// the shape; arcs start at 12 o'clock and grow clockwise, angles being relative to the
// rectangle's proportions (45 degrees passes through the corner); polygons fill even-odd; 8 x 8
// patterns are aligned to the local coordinate (0, 0).

#include "GrafPort.h"
#include "QDText.h"
#include "QDTypes.h"
#include "Region.h"

// Ports.
void SetPort(GrafPtr port);
void GetPort(GrafPtr* port);
GrafPtr GetPort();
// Moves the local coordinate system so that the port's top-left pixel is (h, v).
void SetOrigin(SInt32 h, SInt32 v);
Point GetOrigin();
Rect GetPortBounds(GrafPtr port);
void ClipRect(const Rect& r);
void GetClip(RgnHandle rgn);
void SetClip(RgnHandle rgn);

// Pen.
void PenSize(SInt32 width, SInt32 height);
void PenPat(const Pattern* pat);
void PenMode(SInt16 mode);
void PenNormal();
void GetPenState(PenState* state);
void SetPenState(const PenState* state);
void HidePen();
void ShowPen();
void GetPen(Point* pt);
void MoveTo(SInt32 h, SInt32 v);
void Move(SInt32 dh, SInt32 dv);
void LineTo(SInt32 h, SInt32 v);
void Line(SInt32 dh, SInt32 dv);

// Colours.
void RGBForeColor(const RGBColor* color);
void RGBBackColor(const RGBColor* color);
void GetForeColor(RGBColor* color);
void GetBackColor(RGBColor* color);
void ForeColor(SInt32 colorConstant);
void BackColor(SInt32 colorConstant);
void HiliteColor(const RGBColor* color);
void GetHiliteColor(RGBColor* color);

// Text state; drawing and measuring text: QDText.h.
void TextFont(SInt16 font);
void TextFace(Style face);
void TextMode(SInt16 mode);
void TextSize(SInt16 size);

// Rectangles, rounded rectangles, ovals, arcs.
void FrameRect(const Rect* r);
void PaintRect(const Rect* r);
void EraseRect(const Rect* r);
void InvertRect(const Rect* r);
void FillRect(const Rect* r, const Pattern* pat);
void FrameRoundRect(const Rect* r, SInt32 ovalWidth, SInt32 ovalHeight);
void PaintRoundRect(const Rect* r, SInt32 ovalWidth, SInt32 ovalHeight);
void EraseRoundRect(const Rect* r, SInt32 ovalWidth, SInt32 ovalHeight);
void InvertRoundRect(const Rect* r, SInt32 ovalWidth, SInt32 ovalHeight);
void FillRoundRect(const Rect* r, SInt32 ovalWidth, SInt32 ovalHeight, const Pattern* pat);
void FrameOval(const Rect* r);
void PaintOval(const Rect* r);
void EraseOval(const Rect* r);
void InvertOval(const Rect* r);
void FillOval(const Rect* r, const Pattern* pat);
void FrameArc(const Rect* r, SInt32 startAngle, SInt32 arcAngle);
void PaintArc(const Rect* r, SInt32 startAngle, SInt32 arcAngle);
void EraseArc(const Rect* r, SInt32 startAngle, SInt32 arcAngle);
void InvertArc(const Rect* r, SInt32 startAngle, SInt32 arcAngle);
void FillArc(const Rect* r, SInt32 startAngle, SInt32 arcAngle, const Pattern* pat);

// Polygons: OpenPoly hides the pen; LineTo calls until ClosePoly add vertices.
PolyHandle OpenPoly();
void ClosePoly();
void KillPoly(PolyHandle poly);
void OffsetPoly(PolyHandle poly, SInt32 dh, SInt32 dv);
void FramePoly(PolyHandle poly);
void PaintPoly(PolyHandle poly);
void ErasePoly(PolyHandle poly);
void InvertPoly(PolyHandle poly);
void FillPoly(PolyHandle poly, const Pattern* pat);

// Regions. Between OpenRgn and CloseRgn the pen is hidden; framed shapes and closed outlines
// drawn with lines combine even-odd into the new region.
RgnHandle NewRgn();
void DisposeRgn(RgnHandle rgn);
void OpenRgn();
void CloseRgn(RgnHandle dst);
void SetEmptyRgn(RgnHandle rgn);
void RectRgn(RgnHandle rgn, const Rect* r);
void SetRectRgn(RgnHandle rgn, SInt32 left, SInt32 top, SInt32 right, SInt32 bottom);
void CopyRgn(RgnHandle src, RgnHandle dst);
void SectRgn(RgnHandle a, RgnHandle b, RgnHandle dst);
void UnionRgn(RgnHandle a, RgnHandle b, RgnHandle dst);
void DiffRgn(RgnHandle a, RgnHandle b, RgnHandle dst);
void XorRgn(RgnHandle a, RgnHandle b, RgnHandle dst);
void OffsetRgn(RgnHandle rgn, SInt32 dh, SInt32 dv);
void InsetRgn(RgnHandle rgn, SInt32 dh, SInt32 dv);
bool PtInRgn(Point pt, RgnHandle rgn);
bool RectInRgn(const Rect* r, RgnHandle rgn);
bool EmptyRgn(RgnHandle rgn);
bool EqualRgn(RgnHandle a, RgnHandle b);
Rect GetRegionBounds(RgnHandle rgn);
void FrameRgn(RgnHandle rgn);
void PaintRgn(RgnHandle rgn);
void EraseRgn(RgnHandle rgn);
void InvertRgn(RgnHandle rgn);
void FillRgn(RgnHandle rgn, const Pattern* pat);

// Angle of pt seen from the centre of r: 0-359, 0 up, clockwise, proportional to r.
void PtToAngle(const Rect* r, Point pt, SInt16* angle);

// The standard patterns.
void GetQDGlobalsBlack(Pattern* pat);
void GetQDGlobalsWhite(Pattern* pat);
void GetQDGlobalsGray(Pattern* pat);
void GetQDGlobalsLightGray(Pattern* pat);
void GetQDGlobalsDarkGray(Pattern* pat);

// A note to the device (pictures record it, printers may act on it).
void PicComment(SInt16 kind, const ByteBlock& data);

// The desktop: the union of all screens in global coordinates. The region belongs to the library.
RgnHandle GetGrayRgn();

// Conversions between global coordinates and the local coordinates of the current port. Only the
// window system knows where a port sits on the screen: it installs a placement that answers the
// global position of a port's top-left pixel, or false for a port shown nowhere (offscreen worlds,
// pictures), whose points are then left as they are.
using PortPlacement = bool (*)(GrafPtr port, Point& globalTopLeft);
void InstallPortPlacement(PortPlacement placement);
void GlobalToLocal(Point* ioPoint);
void LocalToGlobal(Point* ioPoint);
