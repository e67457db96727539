/*
 * Draws and measures 8-bit text with the current port's settings. The drawing calls reduce their
 * input to a view of bytes and pass it to one routine, which copies the port's state into a run,
 * hands that to the port's device and moves the pen. The measuring calls build their font afresh
 * from the same port fields, so a change of font, size or face counts from the next call.
 */
#include "QDText.h"

#include "FontRegistry.h"
#include "MacErrors.h"
#include "QuickDraw.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace {

bool gOutlinePreferred = false;

QDTextFont PortFont() {
    const GrafPtr port = GetPort();
    return port ? QDTextFont(port->txFont, port->txSize, port->txFace) : QDTextFont(systemFont, 0, normal);
}

// The view borrows the caller's buffer, and a null buffer, negative offset or count below one
// gives an empty view, which draws nothing.
std::string_view Bytes(const void* textBuf, SInt32 firstByte, SInt32 byteCount) {
    if (textBuf == nullptr || byteCount <= 0 || firstByte < 0) {
        return {};
    }
    return std::string_view(static_cast<const char*>(textBuf) + firstByte, size_t(byteCount));
}

// The first byte holds the length, so at most 255 characters follow it.
std::string_view Counted(const unsigned char* s) {
    return s ? std::string_view(reinterpret_cast<const char*>(s + 1), s[0]) : std::string_view();
}

void Draw(std::string_view bytes) {
    const GrafPtr port = GetPort();
    if (port == nullptr || bytes.empty()) {
        return;
    }
    QDTextRun run;
    run.bytes.assign(bytes);
    run.pen = port->pnLoc;
    run.fontNumber = port->txFont;
    run.fontName = FontRegistry::Shared().DrawingFamily(port->txFont);
    run.size = port->txSize > 0 ? port->txSize : QDTextFont::kDefaultSize;
    run.face = port->txFace;
    run.mode = port->txMode;
    run.fore = port->rgbFgColor;
    run.back = port->rgbBkColor;
    port->Device().DrawTextRun(*port, run);
    // The width comes from a font built from the run itself, so the pen advances by the font, size
    // and face just drawn; its v stays put.
    port->pnLoc.h += QDTextFont(run).TextWidth(bytes);
}

// 16.16 fixed point, rounded to nearest: 7.5 becomes 491520.
SInt32 ToFixed(double x) {
    return SInt32(std::lround(x * 65536.0));
}

} // namespace

void DrawChar(SInt16 ch) {
    // Only the low byte counts: 0x0141 draws code 0x41.
    const char byte = char(UInt8(ch));
    Draw(std::string_view(&byte, 1));
}

void DrawString(const unsigned char* s) {
    Draw(Counted(s));
}

void DrawText(const void* textBuf, SInt32 firstByte, SInt32 byteCount) {
    Draw(Bytes(textBuf, firstByte, byteCount));
}

SInt16 CharWidth(SInt16 ch) {
    return SInt16(PortFont().CharWidth(UInt8(ch)));
}

SInt16 StringWidth(const unsigned char* s) {
    return SInt16(PortFont().TextWidth(Counted(s)));
}

SInt32 TextWidth(const void* textBuf, SInt32 firstByte, SInt32 byteCount) {
    return PortFont().TextWidth(Bytes(textBuf, firstByte, byteCount));
}

void GetFontInfo(FontInfo* info) {
    if (info) {
        *info = PortFont().Info();
    }
}

bool RealFont(SInt16 fontNum, SInt16 size) {
    // Only numbers above applFont must have a registered name; those up to it go straight to the
    // size check.
    if (size < 0 || (fontNum > applFont && FontRegistry::Shared().GetFontName(fontNum).empty())) {
        return false;
    }
    return QDTextFont(fontNum, size, normal).IsRealSize();
}

void SetOutlinePreferred(bool preferOutline) {
    gOutlinePreferred = preferOutline;
}
bool GetOutlinePreferred() {
    return gOutlinePreferred;
}

OSErr OutlineMetrics(SInt16 byteCount, const void* textPtr, Point numer, Point denom, SInt16* yMax,
                     SInt16* yMin, SInt32* awArray, SInt32* lsbArray, Rect* boundsArray) {
    // A zero denominator is refused here because both parts divide the scale below.
    if (byteCount < 0 || (byteCount > 0 && textPtr == nullptr) || denom.h == 0 || denom.v == 0) {
        return paramErr;
    }
    const QDTextFont font = PortFont();
    const double sh = double(numer.h) / denom.h, sv = double(numer.v) / denom.v;
    const auto* bytes = static_cast<const UInt8*>(textPtr);
    SInt32 top = 0, bottom = 0;
    bool any = false;
    for (SInt16 i = 0; i < byteCount; ++i) {
        Rect r;
        const bool ink = font.GlyphBounds(bytes[i], r);
        if (ink) {
            // Edges round outwards so that the scaled ink stays inside: at 3/2, a top of -7
            // becomes -11 and a bottom of 3 becomes 5.
            r = Rect{SInt32(std::floor(r.top * sv)), SInt32(std::floor(r.left * sh)),
                     SInt32(std::ceil(r.bottom * sv)), SInt32(std::ceil(r.right * sh))};
            // The first glyph with ink sets both extremes instead of being compared with the
            // initial 0, so ink wholly above the baseline, say with bottom -3, yields a yMin of 3.
            top = any ? std::min(top, r.top) : r.top;
            bottom = any ? std::max(bottom, r.bottom) : r.bottom;
            any = true;
        }
        if (boundsArray) {
            boundsArray[i] = r;
        }
        if (awArray) {
            awArray[i] = ToFixed(font.CharWidth(bytes[i]) * sh);
        }
        if (lsbArray) {
            // The left edge is already scaled and rounded down, so it is not multiplied by sh
            // again.
            lsbArray[i] = ToFixed(ink ? r.left : 0);
        }
    }
    if (yMax) {
        *yMax = SInt16(-top);
    }
    if (yMin) {
        *yMin = SInt16(-bottom);
    }
    return noErr;
}
