/*
 * Lays text out with WELayout in one style, either to draw it in the current port or to measure
 * it. Both ways go through SLaidOutText, so the same text, width and style break into the same
 * lines.
 */
#include "UDrawingUtils.h"

#include "GrafPort.h"
#include "MacRoman.h"
#include "QuickDraw.h"
#include "ResourceTypes.h"
#include "UTextTraits.h"
#include "WELayout.h"

#include <algorithm>

namespace {

// The port's text style as one run, and the text with paragraphs ended by carriage returns.
struct SLaidOutText {
    ByteBlock bytes;
    WELayout layout;

    SLaidOutText(std::string_view text, SInt32 width, SInt16 justification, const WERunStyle& style) {
        const std::string lines = ReturnsForLineEnds(text);
        bytes.assign(lines.begin(), lines.end());
        // The layout gets one ruler per paragraph, and carriage returns separate paragraphs:
        // "a\rb" makes 2, an empty text still 1.
        const size_t paragraphs = 1 + size_t(std::count(bytes.begin(), bytes.end(), UInt8('\r')));
        WERuler ruler;
        // Only teFlushLeft is translated; the other justifications are passed on as the same
        // number.
        ruler.alignment = justification == teFlushLeft ? SInt8(weFlushLeft) : SInt8(justification);
        layout.Build(bytes, WEStyleRuns(style), std::vector<WERuler>(paragraphs, ruler), width, style);
    }
};

} // namespace

void UDrawingUtils::DrawWithJustification(std::string_view text, const Rect& rect, SInt16 justification) {
    GrafPtr port = GetPort();
    if (port == nullptr || rect.Width() <= 0 || rect.Height() <= 0) {
        return;
    }
    WERunStyle style;
    style.font = port->txFont;
    style.face = port->txFace;
    // A size of 0 stands for the default, taken as 12 here and in TextHeight.
    style.size = port->txSize > 0 ? port->txSize : 12;
    style.color = port->rgbFgColor;
    const SLaidOutText laid(text, rect.Width(), justification, style);
    laid.layout.Draw(*port, Point{rect.top, rect.left}, rect, laid.bytes);
}

SInt32 UDrawingUtils::TextHeight(std::string_view text, SInt32 width, const TextTraitsRecord& traits) {
    WERunStyle style;
    style.font = UTextTraits::FontNumber(traits);
    style.face = Style(traits.style);
    style.size = traits.size > 0 ? traits.size : 12;
    // A zero or negative width is laid out as 1 pixel wide.
    const SLaidOutText laid(text, std::max<SInt32>(width, 1), teFlushLeft, style);
    return laid.layout.Height();
}
