#include "UQDraw.h"

#include "QuickDraw.h"
#include "StColorPenState.h"
#include "globals.h"

#include <algorithm>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <utility>

namespace UQDraw {

namespace {

// Dash pens. 128 has stripes running down to the right, so strokes heading up-right (the
// upper-left and lower-right quarters of an oval) cross them; 129 the mirror image for the other
// two quarters. 130 has upright stripes for lines at most 45 degrees steep, 131 level stripes for
// steeper lines.
constexpr Pattern kPat128{{0xF0, 0x78, 0x3C, 0x1E, 0x0F, 0x87, 0xC3, 0xE1}};
constexpr Pattern kPat129{{0xF0, 0xE1, 0xC3, 0x87, 0x0F, 0x1E, 0x3C, 0x78}};
constexpr Pattern kPat130{{0xF8, 0xF8, 0xF8, 0xF8, 0xF8, 0xF8, 0xF8, 0xF8}};
constexpr Pattern kPat131{{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00}};

SInt32 PenWidth() {
    GrafPtr port = GetPort();
    return port ? port->pnSize.h : 1;
}

// Quarter arcs of 90 degrees, each with its own pen pattern; the pen is restored afterwards.
void DrawQuarters(const Rect& r, std::initializer_list<std::pair<SInt16, SInt16>> quarters) {
    StColorPenState savePen;
    for (auto [start, patID] : quarters) {
        const Pattern pat = GetDashPattern(patID);
        PenPat(&pat);
        FrameArc(&r, start, 90);
    }
}

// Draws the counted string a format and its arguments give, cut at 255 bytes.
void DrawFormatted(void (*draw)(SInt32, SInt32, const unsigned char*), SInt32 h, SInt32 v, const char* format,
                   va_list args) {
    char buffer[256];
    const int n = std::vsnprintf(buffer, sizeof buffer, format, args);
    const Str255 s(std::string_view(buffer, n < 0 ? 0 : std::min<size_t>(size_t(n), sizeof buffer - 1)));
    draw(h, v, s.data);
}

} // namespace

void SetPenSize(SInt16 size) {
    PenSize(size, size);
}
void SetPenSize(SInt16 h, SInt16 v) {
    PenSize(h, v);
}

void StrokePolyline(const std::vector<Point>& points) {
    if (points.empty()) {
        return;
    }
    PenState state;
    GetPenState(&state);
    MoveTo(points.front().h, points.front().v);
    // Only where pixels are painted: pictures and printers keep the lines as they were drawn.
    QDPixels pixels;
    GrafPtr port = GetPort();
    const bool paintOnce = (state.pnMode == patCopy || state.pnMode == patOr) && port != nullptr &&
                           port->Device().Pixels(pixels);
    PolyHandle poly = paintOnce ? OpenPoly() : nullptr;
    bool stepped = false;
    for (std::size_t i = 1; i < points.size(); ++i) {
        // Painted once, a step to where the pen already is adds nothing once a step has ended
        // there: its square is that step's last. A small sign's traced curve repeats each point
        // many times over (thousands of steps, a few dozen pixels).
        if (poly != nullptr && stepped && points[i] == points[i - 1]) {
            continue;
        }
        LineTo(points[i].h, points[i].v);
        stepped = true;
    }
    if (poly != nullptr) {
        ClosePoly();
        FramePoly(poly);
        KillPoly(poly);
    }
}
void SetForeColor(const RGBColor& color) {
    RGBForeColor(&color);
}
void SetBackColor(const RGBColor& color) {
    RGBBackColor(&color);
}
void SetPen() {
    PenNormal();
}

void SetPen(const Pattern* pat, SInt16 mode) {
    PenNormal();
    PenPat(pat);
    PenMode(mode);
}

void SetText(SInt16 font, SInt16 face, SInt16 size, SInt16 mode) {
    TextMode(mode);
    TextFont(font);
    TextFace(Style(face));
    TextSize(size);
}

void SetTransparentMode(const RGBColor& hilite) {
    HiliteColor(&hilite);
    PenMode(48);
}

void SetTransparentMode() {
    SetTransparentMode(GetPortHiliteColor(GetPort()));
}

Pattern GetBlackPat() {
    return qd.black;
}
Pattern GetGrayPat() {
    return qd.gray;
}

Pattern GetDashPattern(SInt16 id) {
    switch (id) {
    case 128:
        return kPat128;
    case 129:
        return kPat129;
    case 130:
        return kPat130;
    case 131:
        return kPat131;
    default:
        return qd.black;
    }
}

// A pen narrower than one pixel (a damaged sign's thickness) still dashes forwards; the steps are
// worked out wide, as a line may reach the ends of the coordinate range.
int64_t DashStep(SInt32 extra) {
    return std::max<int64_t>(1, PenWidth()) + extra;
}

// Dashes along one axis from the lower coordinate to the higher; stroke(from, to) draws each.
template <class Stroke> void DashAlong(SInt32 from, SInt32 to, Stroke stroke) {
    const int64_t dash = DashStep(5), gap = DashStep(3);
    if (from > to) {
        std::swap(from, to);
    }
    int64_t at = from;
    while (at < to) {
        const int64_t end = std::min<int64_t>(at + dash, to);
        stroke(SInt32(at), SInt32(end));
        at = std::min<int64_t>(end + gap, to);
    }
}

// The dashes stand on the line through the end that comes first.
void DrawVerticalDashedLine(Point a, Point b) {
    const SInt32 h = a.v > b.v ? b.h : a.h;
    DashAlong(a.v, b.v, [h](SInt32 y, SInt32 y2) {
        MoveTo(h, y);
        LineTo(h, y2);
    });
}

void DrawHorizontalDashedLine(Point a, Point b) {
    const SInt32 v = a.h > b.h ? b.v : a.v;
    DashAlong(a.h, b.h, [v](SInt32 x, SInt32 x2) {
        MoveTo(x, v);
        LineTo(x2, v);
    });
}

void DrawDashedLine(Point a, Point b) {
    StColorPenState savePen;
    if (a.h == b.h) {
        DrawVerticalDashedLine(a, b);
    } else if (a.v == b.v) {
        DrawHorizontalDashedLine(a, b);
    } else {
        const Pattern pat = GetDashPattern(std::abs(b.v - a.v) > std::abs(b.h - a.h) ? 131 : 130);
        PenPat(&pat);
        MoveTo(a.h, a.v);
        LineTo(b.h, b.v);
    }
}

void DrawTopDashedArc(Rect r) {
    DrawQuarters(r, {{-90, 128}, {0, 129}});
}
void DrawBottomDashedArc(Rect r) {
    DrawQuarters(r, {{90, 128}, {180, 129}});
}
void DrawDashedOval(Rect r) {
    DrawQuarters(r, {{-90, 128}, {0, 129}, {90, 128}, {180, 129}});
}

void FrameDashedArc(Rect r, SInt16 startAngle, SInt16 arcAngle) {
    const SInt32 s = (r.bottom - r.top) + (r.right - r.left);
    SInt32 dash = 3, gap = 2;
    if (s < 15 * gSqSize) {
        dash = 15, gap = 5;
    } else if (s < 30 * gSqSize) {
        dash = 7, gap = 3;
    }
    if (arcAngle < 0) {
        dash = -dash, gap = -gap;
    }
    SInt32 a = startAngle;
    const SInt32 end = startAngle + arcAngle;
    if (startAngle < end) {
        for (; a < end; a += dash + gap) {
            FrameArc(&r, a, dash);
        }
    } else {
        for (; a > end; a += dash + gap) {
            FrameArc(&r, a, dash);
        }
    }
}

void SetCurrentPort(GrafPtr port) {
    SetPort(port);
}
GrafPtr GetCurrentPort() {
    return GetPort();
}

void SetPortOrigin(Point origin, GrafPtr port) {
    SetPortOrigin(origin.h, origin.v, port);
}

void SetPortOrigin(SInt32 h, SInt32 v, GrafPtr port) {
    if (!port) {
        SetOrigin(h, v);
        return;
    }
    GrafPtr saved = GetPort();
    SetPort(port);
    SetOrigin(h, v);
    SetPort(saved);
}

Point GetPortOrigin(GrafPtr port) {
    if (!port) {
        return Point{};
    }
    const Rect r = port->PortRect();
    return Point{r.top, r.left};
}

Rect GetPortFrame(GrafPtr port) {
    return port ? port->PortRect() : Rect{};
}
bool GetPortIsColor(GrafPtr port) {
    return port && port->IsColor();
}
SInt16 GetPortPixelDepth(GrafPtr port) {
    return port ? port->PixelDepth() : 0;
}
RGBColor GetPortHiliteColor(GrafPtr) {
    return RGBBlack;
}

Rect GetDesktopFrame() {
    return GetRegionBounds(GetGrayRgn());
}
SInt32 GetDesktopWidth() {
    return GetDesktopFrame().Width();
}
SInt32 GetDesktopHeight() {
    return GetDesktopFrame().Height();
}

// --- Colour icons -------------------------------------------------------------------------------

Rect GetCicnFrame(CIconHandle icon) {
    return icon != nullptr && *icon != nullptr ? (*icon)->iconPMap.bounds : Rect{};
}
SInt32 GetCicnWidth(CIconHandle icon) {
    return GetCicnFrame(icon).Width();
}
SInt32 GetCicnHeight(CIconHandle icon) {
    return GetCicnFrame(icon).Height();
}

SInt16 DrawCicn(const Rect& r, CIconHandle icon, Boolean erase) {
    if (icon == nullptr || *icon == nullptr) {
        return -1;
    }
    if (erase) {
        EraseRect(&r);
    }
    PlotCIcon(&r, icon);
    return 0;
}

SInt16 DrawCicn(const Rect& r, ResIDT id, Boolean erase) {
    const std::unique_ptr<CIconPtr, void (*)(CIconHandle)> icon(GetCIcon(id), &DisposeCIcon);
    return icon ? DrawCicn(r, icon.get(), erase) : SInt16(-1);
}

SInt16 DrawCicn(SInt32 h, SInt32 v, CIconHandle icon, Boolean erase) {
    return DrawCicn(Rect{v, h, v + GetCicnHeight(icon), h + GetCicnWidth(icon)}, icon, erase);
}

SInt16 DrawCicn(SInt32 h, SInt32 v, ResIDT id, Boolean erase) {
    const std::unique_ptr<CIconPtr, void (*)(CIconHandle)> icon(GetCIcon(id), &DisposeCIcon);
    return icon ? DrawCicn(h, v, icon.get(), erase) : SInt16(-1);
}

// --- Strings -----------------------------------------------------------------------------------

void DrawStr(SInt32 h, SInt32 v, const unsigned char* s) {
    MoveTo(h, v);
    DrawString(s);
}

void DrawStrCentered(SInt32 h, SInt32 v, const unsigned char* s) {
    const double half = StringWidth(s) / 2.0;
    DrawStr(SInt32(h - half), v, s);
}

void DrawStrRight(SInt32 h, SInt32 v, const unsigned char* s) {
    DrawStr(h - StringWidth(s), v, s);
}

void DrawStr(SInt32 h, SInt32 v, const char* format, ...) {
    va_list args;
    va_start(args, format);
    DrawFormatted(DrawStr, h, v, format, args);
    va_end(args);
}

void DrawStrCentered(SInt32 h, SInt32 v, const char* format, ...) {
    va_list args;
    va_start(args, format);
    DrawFormatted(DrawStrCentered, h, v, format, args);
    va_end(args);
}

void DrawStrRight(SInt32 h, SInt32 v, const char* format, ...) {
    va_list args;
    va_start(args, format);
    DrawFormatted(DrawStrRight, h, v, format, args);
    va_end(args);
}

} // namespace UQDraw
