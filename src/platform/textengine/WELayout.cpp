#include "WELayout.h"

#include "FontRegistry.h"
#include "MacRoman.h"
#include "QDDevice.h"

#include <QFont>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

namespace {

QString ToQString(const UInt8* bytes, SInt32 length) {
    QString s(length, Qt::Uninitialized);
    for (SInt32 i = 0; i < length; ++i) {
        s[i] = QChar(char16_t(MacRomanToUnicode(bytes[i]))); // every Mac Roman character is one unit
    }
    return s;
}

QFont MakeFont(const WERunStyle& style) {
    static std::map<std::tuple<SInt16, Style, SInt16>, QFont> cache;
    const auto key = std::make_tuple(style.font, style.face, style.size);
    auto it = cache.find(key);
    if (it != cache.end()) {
        return it->second;
    }
    QFont font(QString::fromStdString(FontRegistry::Shared().DrawingFamily(style.font)));
    font.setPixelSize(style.size > 0 ? style.size : 12);
    font.setStyleStrategy(QFont::NoAntialias);
    font.setBold(style.face & bold);
    font.setItalic(style.face & italic);
    // Outline and shadow have no drawing of their own here; they show underlined, as rotated
    // texts show them, so the face is still visible.
    font.setUnderline(style.face & (underline | outline | shadow));
    if (style.face & condense) {
        font.setLetterSpacing(QFont::AbsoluteSpacing, -1);
    } else if (style.face & extend) {
        font.setLetterSpacing(QFont::AbsoluteSpacing, 1);
    }
    return cache.emplace(key, font).first->second;
}

SInt32 ShiftPixels(Fixed shift) { return SInt32(std::lround(shift / 65536.0)); }

QColor ToQColor(const RGBColor& c) { return QColor(c.red >> 8, c.green >> 8, c.blue >> 8); }

} // namespace

struct WELayout::Impl {
    struct Para {
        SInt32 start = 0;
        SInt32 end = 0; // without the carriage return
        std::unique_ptr<QTextLayout> layout;
        std::vector<std::pair<SInt32, WERunStyle>> runs; // absolute starts of runs meeting the paragraph
    };
    std::vector<Para> paras;
    std::vector<int> qtLine; // per line: index of the line in its paragraph's layout
};

WELayout::WELayout() : mImpl(std::make_unique<Impl>()) {}
WELayout::~WELayout() = default;

void WELayout::Metrics(const WERunStyle& style, SInt16& ascent, SInt16& descent, SInt16& leading) {
    const QFontMetrics m(MakeFont(style));
    ascent = SInt16(m.ascent());
    descent = SInt16(m.descent());
    leading = SInt16(std::max(0, m.leading()));
}

SInt32 WELayout::TextWidth(const WERunStyle& style, const UInt8* bytes, SInt32 length) {
    return QFontMetrics(MakeFont(style)).horizontalAdvance(ToQString(bytes, length));
}

void WELayout::Build(const ByteBlock& text, const WEStyleRuns& runs, const std::vector<WERuler>& rulers,
                     SInt32 width, const WERunStyle& emptyStyle) {
    mImpl->paras.clear();
    mImpl->qtLine.clear();
    mLines.clear();
    const SInt32 length = SInt32(text.size());
    const qreal lineWidth = std::max<SInt32>(width, 1);
    SInt32 top = 0;
    SInt32 ps = 0;
    for (SInt32 para = 0;; ++para) {
        SInt32 pe = ps;
        while (pe < length && text[size_t(pe)] != '\r') {
            ++pe;
        }
        const bool hasReturn = pe < length;
        Impl::Para p;
        p.start = ps;
        p.end = pe;
        p.layout = std::make_unique<QTextLayout>(ToQString(text.data() + ps, pe - ps));
        QList<QTextLayout::FormatRange> formats;
        const SInt32 runEnd = hasReturn ? pe + 1 : pe;
        for (SInt32 i = runs.IndexAt(ps); i < runs.Count(); ++i) {
            SInt32 rs, re;
            runs.Range(i, length, rs, re);
            if (rs >= runEnd) {
                break;
            }
            p.runs.emplace_back(std::max(rs, ps), runs.Runs()[size_t(i)].style);
            const SInt32 fs = std::max(rs, ps), fe = std::min(re, pe);
            if (fe > fs) {
                QTextLayout::FormatRange range;
                range.start = fs - ps;
                range.length = fe - fs;
                range.format.setFont(MakeFont(runs.Runs()[size_t(i)].style));
                formats.append(range);
            }
        }
        const WERunStyle& first = ps < length ? runs.StyleAt(ps) : emptyStyle;
        if (p.runs.empty()) {
            p.runs.emplace_back(ps, first);
        }
        p.layout->setFont(MakeFont(first));
        p.layout->setFormats(formats);
        QTextOption option;
        const SInt8 align = para < SInt32(rulers.size()) ? rulers[size_t(para)].alignment : SInt8(weFlushDefault);
        option.setAlignment(align == weFlushRight ? Qt::AlignRight
                            : align == weCenter   ? Qt::AlignHCenter
                            : align == weJustify  ? Qt::AlignJustify
                                                  : Qt::AlignLeft);
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        p.layout->setTextOption(option);
        p.layout->setCacheEnabled(true);
        p.layout->beginLayout();
        for (int qi = 0;; ++qi) {
            QTextLine ql = p.layout->createLine();
            if (!ql.isValid()) {
                break;
            }
            ql.setLineWidth(lineWidth);
            ql.setPosition(QPointF(0, 0));
            Line line;
            line.start = ps + ql.textStart();
            line.end = ps + ql.textStart() + ql.textLength();
            line.para = para;
            mImpl->qtLine.push_back(qi);
            mLines.push_back(line);
        }
        p.layout->endLayout();
        // A paragraph's last line takes its return; its metrics then include the return's style.
        if (hasReturn) {
            mLines.back().end = pe + 1;
        }
        mImpl->paras.push_back(std::move(p));
        if (!hasReturn) {
            break;
        }
        ps = pe + 1;
    }
    // Heights: the tallest ascent and descent of the runs on each line.
    for (Line& line : mLines) {
        SInt32 ascent = 0, descent = 0, leading = 0;
        auto measure = [&](const WERunStyle& style) {
            SInt16 a, d, l;
            Metrics(style, a, d, l);
            const SInt32 shift = ShiftPixels(style.shift);
            ascent = std::max(ascent, a + shift);
            descent = std::max(descent, d - shift);
            leading = std::max<SInt32>(leading, l);
        };
        if (line.start >= line.end) {
            measure(line.start < length ? runs.StyleAt(line.start) : emptyStyle);
        } else {
            for (SInt32 i = runs.IndexAt(line.start); i < runs.Count() && runs.Runs()[size_t(i)].start < line.end; ++i) {
                measure(runs.Runs()[size_t(i)].style);
            }
        }
        line.top = top;
        line.ascent = SInt16(ascent);
        line.height = SInt16(ascent + descent + leading);
        top += line.height;
    }
}

SInt32 WELayout::Height() const { return mLines.empty() ? 0 : mLines.back().top + mLines.back().height; }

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
    const Line& l = mLines[size_t(line)];
    const Impl::Para& p = mImpl->paras[size_t(l.para)];
    const int pos = std::clamp(offset, p.start, p.end) - p.start;
    QTextLine ql = p.layout->lineAt(mImpl->qtLine[size_t(line)]);
    return SInt32(std::lround(ql.cursorToX(pos)));
}

SInt32 WELayout::OffsetAt(SInt32 line, SInt32 x, SInt8& edge) const {
    edge = kLeadingEdge;
    if (mLines.empty()) {
        return 0;
    }
    line = std::clamp(line, SInt32(0), SInt32(mLines.size()) - 1);
    const Line& l = mLines[size_t(line)];
    const Impl::Para& p = mImpl->paras[size_t(l.para)];
    QTextLine ql = p.layout->lineAt(mImpl->qtLine[size_t(line)]);
    SInt32 offset = p.start + ql.xToCursor(x, QTextLine::CursorBetweenCharacters);
    const SInt32 last = l.end > p.end ? p.end : l.end;
    offset = std::clamp(offset, l.start, std::max(l.start, last));
    edge = x < XOf(line, offset) ? kTrailingEdge : kLeadingEdge;
    return offset;
}

SInt32 WELayout::Width(SInt32 line, SInt32 start, SInt32 end) const {
    return std::abs(XOf(line, end) - XOf(line, start));
}

void WELayout::Draw(GrafPort& port, Point origin, const Rect& area) const {
    for (size_t li = 0; li < mLines.size(); ++li) {
        const Line& l = mLines[li];
        Rect box{origin.v + l.top, area.left, origin.v + l.top + l.height, area.right};
        box.top = std::max(box.top, area.top);
        box.bottom = std::min(box.bottom, area.bottom);
        if (box.top >= box.bottom || box.left >= box.right) {
            continue;
        }
        const Impl::Para& p = mImpl->paras[size_t(l.para)];
        QTextLine ql = p.layout->lineAt(mImpl->qtLine[li]);
        const SInt32 drawEnd = std::min(l.end, p.end);
        if (drawEnd <= l.start) {
            continue;
        }
        // The line is set into an image of the background colour and copied to the port in
        // transparent mode, so only the glyphs reach the surface and its clip is respected.
        QImage image(box.right - box.left, box.bottom - box.top, QImage::Format_ARGB32);
        image.fill(ToQColor(port.rgbBkColor));
        {
            QPainter painter(&image);
            painter.setRenderHint(QPainter::TextAntialiasing, false);
            painter.translate(origin.h - box.left, origin.v - box.top);
            for (size_t ri = 0; ri < p.runs.size(); ++ri) {
                const SInt32 rs = std::max(p.runs[ri].first, l.start);
                const SInt32 re = std::min(ri + 1 < p.runs.size() ? p.runs[ri + 1].first : drawEnd, drawEnd);
                if (re <= rs) {
                    continue;
                }
                const WERunStyle& style = p.runs[ri].second;
                const qreal dy = l.top + l.ascent - ShiftPixels(style.shift) - (ql.y() + ql.ascent());
                painter.setPen(ToQColor(style.color));
                for (const QGlyphRun& run : ql.glyphRuns(rs - p.start, re - rs)) {
                    painter.drawGlyphRun(QPointF(0, dy), run);
                }
                if (style.face & (underline | outline | shadow)) {
                    // Glyph runs carry no decoration: the underline is drawn below the baseline.
                    const QFontMetrics metrics(MakeFont(style));
                    const int y = l.top + l.ascent - ShiftPixels(style.shift) + std::max(1, metrics.underlinePos());
                    const int x0 = int(std::lround(ql.cursorToX(rs - p.start)));
                    const int x1 = int(std::lround(ql.cursorToX(re - p.start)));
                    painter.fillRect(QRect(std::min(x0, x1), y, std::abs(x1 - x0), std::max(1, metrics.lineWidth())),
                                     ToQColor(style.color));
                }
            }
        }
        QDPixels pixels;
        pixels.data = reinterpret_cast<const UInt32*>(image.constBits());
        pixels.width = image.width();
        pixels.height = image.height();
        pixels.stride = SInt32(image.bytesPerLine() / 4);
        port.Device().DrawPixels(port, pixels, Rect{0, 0, pixels.height, pixels.width}, box, transparent);
    }
}
