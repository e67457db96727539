#include "WELayout.h"

#include "FontRegistry.h"
#include "MacRoman.h"
#include "QDTextFont.h"

#include <QString>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// Tabs advance to the next multiple of this many pixels from the line's left edge.
constexpr SInt32 kTabInterval = 32;

SInt32 ShiftPixels(Fixed shift) {
    return SInt32(std::lround(shift / 65536.0));
}

QDTextFont FontOf(const WERunStyle& style) {
    return QDTextFont(style.font, style.size, style.face);
}

} // namespace

// Widths come from the text layer's fonts, character by character, so that what the layout
// measures is exactly what the port draws; Qt's line-break rules say where a line may end.
struct WELayout::Impl {
    struct LineGeometry {
        SInt32 indent = 0;     // alignment offset of the line
        std::vector<SInt32> x; // caret position of each offset from the line start, end included
        std::vector<std::pair<SInt32, const WERunStyle*>> runs; // runs drawn on the line
    };
    std::vector<LineGeometry> geometry;
    std::vector<WERunStyle> styles; // copies the lines point into
};

WELayout::WELayout() : mImpl(std::make_unique<Impl>()) {}
WELayout::~WELayout() = default;

void WELayout::Metrics(const WERunStyle& style, SInt16& ascent, SInt16& descent, SInt16& leading) {
    const FontInfo info = FontOf(style).Info();
    ascent = info.ascent;
    descent = info.descent;
    leading = info.leading;
}

SInt32 WELayout::TextWidth(const WERunStyle& style, const UInt8* bytes, SInt32 length) {
    return FontOf(style).TextWidth(std::string_view(reinterpret_cast<const char*>(bytes), size_t(length)));
}

void WELayout::Build(const ByteBlock& text, const WEStyleRuns& runs, const std::vector<WERuler>& rulers,
                     SInt32 width, const WERunStyle& emptyStyle) {
    mImpl->geometry.clear();
    mLines.clear();
    const SInt32 length = SInt32(text.size());
    width = std::max<SInt32>(width, 1);

    // Fonts and widths of every byte.
    mImpl->styles.clear();
    mImpl->styles.reserve(size_t(runs.Count()) + 1);
    std::vector<QDTextFont> fonts;
    for (const auto& run : runs.Runs()) {
        mImpl->styles.push_back(run.style);
        fonts.push_back(FontOf(run.style));
    }
    mImpl->styles.push_back(emptyStyle);
    std::vector<SInt32> runOf(static_cast<size_t>(length), 0);
    for (SInt32 i = 0; i < runs.Count(); ++i) {
        SInt32 s, e;
        runs.Range(i, length, s, e);
        std::fill(runOf.begin() + s, runOf.begin() + std::max(s, e), i);
    }
    auto advance = [&](SInt32 i, SInt32 x) -> SInt32 {
        const UInt8 b = text[size_t(i)];
        if (b == '\t') {
            return (x / kTabInterval + 1) * kTabInterval - x;
        }
        if (b == '\r') {
            return 0;
        }
        return fonts[size_t(runOf[size_t(i)])].CharWidth(b);
    };

    SInt32 ps = 0;
    for (SInt32 para = 0;; ++para) {
        SInt32 pe = ps;
        while (pe < length && text[size_t(pe)] != '\r') {
            ++pe;
        }
        const bool hasReturn = pe < length;
        QString qs(pe - ps, Qt::Uninitialized);
        for (SInt32 i = ps; i < pe; ++i) {
            qs[i - ps] = QChar(char16_t(MacRomanToUnicode(text[size_t(i)])));
        }
        std::vector<bool> breakBefore(size_t(pe - ps) + 1, false);
        QTextBoundaryFinder finder(QTextBoundaryFinder::Line, qs);
        for (qsizetype b = finder.toNextBoundary(); b > 0; b = finder.toNextBoundary()) {
            breakBefore[size_t(b)] = true;
        }
        const SInt8 align =
            para < SInt32(rulers.size()) ? rulers[size_t(para)].alignment : SInt8(weFlushDefault);

        SInt32 ls = ps;
        do {
            // Greedy: take characters while they fit; spaces hang past the edge; end at the last
            // break opportunity, or inside a word too long for a line of its own.
            SInt32 x = 0, lastBreak = -1, le = pe;
            for (SInt32 i = ls; i < pe; ++i) {
                if (i > ls && breakBefore[size_t(i - ps)]) {
                    lastBreak = i;
                }
                const SInt32 w = advance(i, x);
                if (text[size_t(i)] != ' ' && x + w > width && i > ls) {
                    le = lastBreak > ls ? lastBreak : i;
                    break;
                }
                x += w;
            }
            Line line;
            line.start = ls;
            line.end = le == pe && hasReturn ? pe + 1 : le;
            line.para = para;
            Impl::LineGeometry g;
            g.x.push_back(0);
            for (SInt32 i = ls, cx = 0; i < le; ++i) {
                cx += advance(i, cx);
                g.x.push_back(cx);
            }
            SInt32 visible = le;
            while (visible > ls && text[size_t(visible) - 1] == ' ') {
                --visible;
            }
            const SInt32 used = g.x[size_t(visible - ls)];
            g.indent = align == weFlushRight ? width - used : align == weCenter ? (width - used) / 2 : 0;
            for (SInt32 i = runs.IndexAt(ls); i < runs.Count(); ++i) {
                SInt32 s, e;
                runs.Range(i, length, s, e);
                if (s >= le && !(s == ls && ls == le)) {
                    break;
                }
                g.runs.emplace_back(std::max(s, ls), &mImpl->styles[size_t(i)]);
            }
            mLines.push_back(line);
            mImpl->geometry.push_back(std::move(g));
            ls = le;
        } while (ls < pe);
        if (!hasReturn) {
            break;
        }
        ps = pe + 1;
    }

    // Heights: the tallest ascent and descent of the runs on each line, shifts included. Each
    // run's metrics come from the font it was measured in, asked for once.
    std::vector<std::optional<FontInfo>> infos(fonts.size() + 1);
    auto infoOf = [&](SInt32 run) -> const FontInfo& {
        std::optional<FontInfo>& info = infos[size_t(run)];
        if (!info) {
            info = size_t(run) < fonts.size() ? fonts[size_t(run)].Info() : FontOf(emptyStyle).Info();
        }
        return *info;
    };
    SInt32 top = 0;
    for (Line& line : mLines) {
        SInt32 ascent = 0, descent = 0, leading = 0;
        auto measure = [&](SInt32 run) {
            const FontInfo& info = infoOf(run);
            const WERunStyle& style = mImpl->styles[size_t(run)];
            const SInt32 shift = ShiftPixels(style.shift);
            ascent = std::max(ascent, info.ascent + shift);
            descent = std::max(descent, info.descent - shift);
            leading = std::max<SInt32>(leading, info.leading);
        };
        if (line.start >= line.end) {
            measure(line.start < length ? runs.IndexAt(line.start) : SInt32(fonts.size()));
        } else {
            for (SInt32 i = runs.IndexAt(line.start);
                 i < runs.Count() && runs.Runs()[size_t(i)].start < line.end; ++i) {
                measure(i);
            }
        }
        line.top = top;
        line.ascent = SInt16(ascent);
        line.height = SInt16(ascent + descent + leading);
        top += line.height;
    }
}

SInt32 WELayout::Height() const {
    return mLines.empty() ? 0 : mLines.back().top + mLines.back().height;
}

SInt32 WELayout::LineOf(SInt32 offset) const {
    auto it = std::upper_bound(mLines.begin(), mLines.end(), offset,
                               [](SInt32 o, const Line& l) { return o < l.start; });
    return it == mLines.begin() ? 0 : SInt32(it - mLines.begin()) - 1;
}

SInt32 WELayout::XOf(SInt32 line, SInt32 offset) const {
    if (mLines.empty()) {
        return 0;
    }
    line = std::clamp(line, SInt32(0), SInt32(mLines.size()) - 1);
    const Impl::LineGeometry& g = mImpl->geometry[size_t(line)];
    const SInt32 i = std::clamp(offset - mLines[size_t(line)].start, SInt32(0), SInt32(g.x.size()) - 1);
    return g.indent + g.x[size_t(i)];
}

SInt32 WELayout::OffsetAt(SInt32 line, SInt32 x, SInt8& edge) const {
    edge = kLeadingEdge;
    if (mLines.empty()) {
        return 0;
    }
    line = std::clamp(line, SInt32(0), SInt32(mLines.size()) - 1);
    const Impl::LineGeometry& g = mImpl->geometry[size_t(line)];
    const SInt32 rel = x - g.indent;
    SInt32 i = 0;
    // The nearest caret position: past a character's middle counts as after it.
    while (i + 1 < SInt32(g.x.size()) && rel >= (g.x[size_t(i)] + g.x[size_t(i) + 1] + 1) / 2) {
        ++i;
    }
    const SInt32 offset = mLines[size_t(line)].start + i;
    edge = rel < g.x[size_t(i)] ? kTrailingEdge : kLeadingEdge;
    return offset;
}

void WELayout::Draw(GrafPort& port, Point origin, const Rect& area, const ByteBlock& text) const {
    for (size_t li = 0; li < mLines.size(); ++li) {
        const Line& l = mLines[li];
        if (origin.v + l.top >= area.bottom || origin.v + l.top + l.height <= area.top) {
            continue;
        }
        const Impl::LineGeometry& g = mImpl->geometry[li];
        const SInt32 drawEnd = l.start + SInt32(g.x.size()) - 1; // without the return
        // Each stretch of one run between tabs goes to the port's device as a text run, at the
        // place the layout gave it, so screen, pictures and printing draw the same text.
        for (size_t ri = 0; ri < g.runs.size(); ++ri) {
            const SInt32 rs = g.runs[ri].first;
            const SInt32 re = std::min(ri + 1 < g.runs.size() ? g.runs[ri + 1].first : drawEnd, drawEnd);
            const WERunStyle& style = *g.runs[ri].second;
            QDTextRun run;
            run.fontNumber = style.font;
            run.fontName = FontRegistry::Shared().DrawingFamily(style.font);
            run.size = style.size > 0 ? style.size : 12;
            run.face = style.face;
            run.mode = srcOr;
            run.fore = style.color;
            run.back = port.rgbBkColor;
            run.pen.v = origin.v + l.top + l.ascent - ShiftPixels(style.shift);
            for (SInt32 s = rs; s < re;) {
                SInt32 e = s;
                while (e < re && text[size_t(e)] != '\t') {
                    ++e;
                }
                if (e > s) {
                    run.bytes.assign(text.begin() + s, text.begin() + e);
                    run.pen.h = origin.h + XOf(SInt32(li), s);
                    port.Device().DrawTextRun(port, run);
                }
                s = e + 1;
            }
        }
    }
}
