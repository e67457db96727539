#include "WELayout.h"

#include "FontRegistry.h"
#include "MacRoman.h"
#include "QDTextFont.h"

#include <QString>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <array>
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

// A run's reach above and below the baseline, its vertical shift included, and its leading.
struct SRunMetrics {
    SInt32 ascent = 0;
    SInt32 descent = 0;
    SInt32 leading = 0;
};

// Line-break classes of the printable ASCII characters: letters and most symbols (AL), digits,
// space, opening and closing punctuation, quotes, exclamations, the slash, infix separators,
// prefixes and postfixes of numbers, the hyphen and the bar.
enum EBreakClass : UInt8 {
    kAL,
    kNU,
    kSP,
    kOP,
    kCL,
    kCP,
    kQU,
    kEX,
    kSY,
    kIS,
    kPR,
    kPO,
    kHY,
    kBA,
    kBreakClasses
};

constexpr EBreakClass BreakClassOf(UInt8 c) {
    switch (c) {
    case ' ':
        return kSP;
    case '!':
    case '?':
        return kEX;
    case '"':
    case '\'':
        return kQU;
    case '$':
    case '+':
    case '\\':
        return kPR;
    case '%':
        return kPO;
    case '(':
    case '[':
    case '{':
        return kOP;
    case ')':
    case ']':
        return kCP;
    case '}':
        return kCL;
    case ',':
    case '.':
    case ':':
    case ';':
        return kIS;
    case '-':
        return kHY;
    case '/':
        return kSY;
    case '|':
        return kBA;
    default:
        return c >= '0' && c <= '9' ? kNU : kAL;
    }
}

enum EBreakRule : UInt8 { kBreak, kBreakAfterSpaces, kNoBreak };

// Whether a line may end between a character of class before and one of class after, with spaces
// between them or without.
constexpr EBreakRule PairRule(EBreakClass before, EBreakClass after) {
    // Never before closing punctuation, an exclamation, a separator or a slash, nor after an
    // opening, nor between a quote and an opening.
    if (after == kCL || after == kCP || after == kEX || after == kIS || after == kSY || before == kOP ||
        (before == kQU && after == kOP)) {
        return kNoBreak;
    }
    // Quotes, hyphens and bars stay with what precedes them, quotes with what follows.
    if (after == kQU || before == kQU || after == kHY || after == kBA) {
        return kBreakAfterSpaces;
    }
    // Words, numbers and what belongs to them stay together.
    constexpr std::pair<EBreakClass, EBreakClass> kTogether[] = {
        {kAL, kAL}, {kAL, kNU}, {kNU, kAL}, {kNU, kNU}, {kAL, kOP}, {kNU, kOP},
        {kCP, kAL}, {kCP, kNU}, {kIS, kAL}, {kPR, kAL}, {kPO, kAL}, {kAL, kPR},
        {kAL, kPO}, {kNU, kPO}, {kNU, kPR}, {kPO, kNU}, {kPR, kNU}, {kHY, kNU}};
    for (const auto& [b, a] : kTogether) {
        if (b == before && a == after) {
            return kBreakAfterSpaces;
        }
    }
    return kBreak;
}

constexpr auto kPairRules = [] {
    std::array<std::array<EBreakRule, kBreakClasses>, kBreakClasses> rules{};
    for (UInt8 b = 0; b < kBreakClasses; ++b) {
        for (UInt8 a = 0; a < kBreakClasses; ++a) {
            rules[b][a] = PairRule(EBreakClass(b), EBreakClass(a));
        }
    }
    return rules;
}();

// A table of what f gives for each ASCII byte.
template <typename F> constexpr auto AsciiTable(F f) {
    std::array<decltype(f(UInt8(0))), 128> table{};
    for (size_t c = 0; c < table.size(); ++c) {
        table[c] = f(UInt8(c));
    }
    return table;
}

constexpr auto kBreakClassOf = AsciiTable(BreakClassOf);

// How characters take part in a number, and how a number goes on from one to the next.
enum ENumberClass : UInt8 { kOther, kPrefix, kOpening, kDigit, kSeparator, kClosing };
enum ENumberStep : UInt8 { kNone, kStart, kOn, kEnd };
constexpr ENumberStep kNumberSteps[6][6] = {
    // other, prefix, opening, digit, separator, closing
    {kNone, kStart, kStart, kStart, kNone, kNone}, // after other
    {kNone, kStart, kOn, kOn, kNone, kNone},       // after a prefix or postfix
    {kNone, kStart, kStart, kOn, kNone, kNone},    // after an opening or hyphen
    {kEnd, kEnd, kEnd, kOn, kOn, kOn},             // after a digit
    {kEnd, kEnd, kEnd, kOn, kOn, kOn},             // after a separator
    {kEnd, kOn, kEnd, kEnd, kEnd, kEnd},           // after a closing
};

constexpr ENumberClass NumberClassOf(UInt8 c) {
    switch (BreakClassOf(c)) {
    case kPR:
    case kPO:
        return kPrefix;
    case kOP:
    case kHY:
        return kOpening;
    case kNU:
        return kDigit;
    case kSY:
    case kIS:
        return kSeparator;
    case kCL:
    case kCP:
        return kClosing;
    case kAL:
        // Mathematical signs among the letters count as separators in a number.
        return c == '<' || c == '=' || c == '>' || c == '~' ? kSeparator : kOther;
    default:
        return kOther;
    }
}

constexpr auto kNumberClassOf = AsciiTable(NumberClassOf);

// What one layout needs only while it is built, kept from one layout to the next so that laying
// out many small texts (a score being read) does not allocate it each time.
struct SScratch {
    std::vector<QDTextFont> fonts;
    std::vector<SInt32> widths;
    std::vector<char> breakBefore;
    std::vector<std::optional<SRunMetrics>> infos; // each run's, asked for once
};

} // namespace

void WELayout::Metrics(const WERunStyle& style, SInt16& ascent, SInt16& descent, SInt16& leading) {
    const FontInfo info = FontOf(style).Info();
    ascent = info.ascent;
    descent = info.descent;
    leading = info.leading;
}

SInt32 WELayout::TextWidth(const WERunStyle& style, const UInt8* bytes, SInt32 length) {
    return FontOf(style).TextWidth(std::string_view(reinterpret_cast<const char*>(bytes), size_t(length)));
}

// Widths come from the text layer's fonts, character by character, so that what the layout
// measures is exactly what the port draws; Qt's line-break rules say where a line may end.
void WELayout::Build(const ByteBlock& text, const WEStyleRuns& runs, const std::vector<WERuler>& rulers,
                     SInt32 width, const WERunStyle& emptyStyle) {
    mLines.clear();
    mXs.clear();
    const SInt32 length = SInt32(text.size());
    width = std::max<SInt32>(width, 1);
    const std::vector<WEStyleRuns::Run>& runList = runs.Runs();
    mRuns.assign(runList.begin(), runList.end());
    const SInt32 runCount = SInt32(mRuns.size());
    auto runEnd = [&](SInt32 run) { return run + 1 < runCount ? mRuns[size_t(run) + 1].start : length; };

    // Fonts, and the width of every byte, each measured once. Tabs and returns take their width
    // from where they stand on their line.
    thread_local SScratch scratch;
    std::vector<QDTextFont>& fonts = scratch.fonts;
    fonts.clear();
    // The fonts are not kept past the layout, however it ends: they hold the font system's faces.
    struct StForget {
        std::vector<QDTextFont>& fonts;
        ~StForget() { fonts.clear(); }
    } forget{fonts};
    fonts.reserve(size_t(runCount));
    std::vector<SInt32>& widths = scratch.widths;
    widths.assign(static_cast<size_t>(length), 0);
    for (SInt32 r = 0; r < runCount; ++r) {
        fonts.push_back(FontOf(mRuns[size_t(r)].style));
        for (SInt32 i = mRuns[size_t(r)].start, e = runEnd(r); i < e; ++i) {
            const UInt8 b = text[size_t(i)];
            widths[size_t(i)] = b == '\t' || b == '\r' ? 0 : fonts.back().CharWidth(b);
        }
    }
    // Room for about as many lines as the text's paragraphs and width make, so that the tables
    // seldom grow while lines are added; never more than one a character and the one after a
    // final return, however large the text is set in however narrow a width.
    SInt64 totalWidth = 0;
    SInt32 returns = 0;
    mWidestChar = 0;
    for (SInt32 i = 0; i < length; ++i) {
        totalWidth += widths[size_t(i)];
        returns += text[size_t(i)] == '\r';
        mWidestChar = std::max(mWidestChar, widths[size_t(i)]);
    }
    const size_t expectedLines =
        std::min(size_t(returns) + 1 + size_t(totalWidth / width), size_t(length) + 1);
    mLines.reserve(expectedLines);
    mXs.reserve(size_t(length) + expectedLines);
    auto advance = [&](SInt32 i, SInt32 x) -> SInt32 {
        return text[size_t(i)] == '\t' ? (x / kTabInterval + 1) * kTabInterval - x : widths[size_t(i)];
    };

    // Each run's reach above and below the baseline, from the font it was measured in, asked for
    // once; the run past the last stands for the empty style.
    std::vector<std::optional<SRunMetrics>>& infos = scratch.infos;
    infos.assign(size_t(runCount) + 1, std::nullopt);
    auto metricsOf = [&](SInt32 run) -> const SRunMetrics& {
        std::optional<SRunMetrics>& metrics = infos[size_t(run)];
        if (!metrics) {
            const bool empty = run == runCount;
            const FontInfo info = empty ? FontOf(emptyStyle).Info() : fonts[size_t(run)].Info();
            const SInt32 shift = ShiftPixels(empty ? emptyStyle.shift : mRuns[size_t(run)].style.shift);
            metrics = SRunMetrics{info.ascent + shift, info.descent - shift, info.leading};
        }
        return *metrics;
    };

    // Where a line may end is asked of the paragraph only when one of its lines is too long.
    std::vector<char>& breakBefore = scratch.breakBefore;
    // Lines start further on one after another: the run at each start is found by walking on.
    SInt32 atRun = 0;
    auto runAt = [&](SInt32 offset) {
        while (atRun + 1 < runCount && mRuns[size_t(atRun) + 1].start <= offset) {
            ++atRun;
        }
        return atRun;
    };
    SInt32 top = 0;
    SInt32 ps = 0;
    for (SInt32 para = 0;; ++para) {
        SInt32 pe = ps;
        while (pe < length && text[size_t(pe)] != '\r') {
            ++pe;
        }
        const bool hasReturn = pe < length;
        bool breaksKnown = false;
        const SInt8 align =
            para < SInt32(rulers.size()) ? rulers[size_t(para)].alignment : SInt8(weFlushDefault);

        SInt32 ls = ps;
        do {
            // Greedy: take characters while they fit; spaces hang past the edge; end at the last
            // break opportunity, or inside a word too long for a line of its own. The caret
            // positions are kept as the characters are taken.
            const size_t firstX = mXs.size();
            mXs.push_back(0);
            SInt32 x = 0, le = pe;
            for (SInt32 i = ls; i < pe; ++i) {
                const SInt32 w = advance(i, x);
                if (text[size_t(i)] != ' ' && x + w > width && i > ls) {
                    if (!breaksKnown) {
                        LineBreaks(text.data() + ps, pe - ps, breakBefore);
                        breaksKnown = true;
                    }
                    le = i;
                    for (SInt32 b = i; b > ls; --b) {
                        if (breakBefore[size_t(b - ps)]) {
                            le = b;
                            break;
                        }
                    }
                    break;
                }
                x += w;
                mXs.push_back(x);
            }
            mXs.resize(firstX + size_t(le - ls) + 1);
            Line line;
            line.start = ls;
            line.end = le == pe && hasReturn ? pe + 1 : le;
            line.para = para;
            line.firstX = SInt32(firstX);
            line.xCount = le - ls + 1;
            SInt32 visible = le;
            while (visible > ls && text[size_t(visible) - 1] == ' ') {
                --visible;
            }
            const SInt32 used = mXs[firstX + size_t(visible - ls)];
            line.indent = align == weFlushRight ? width - used : align == weCenter ? (width - used) / 2 : 0;
            // The line's height: the tallest ascent and descent of the runs on it, shifts
            // included; an empty line takes its run's, or the empty style's past the text.
            line.firstRun = runAt(ls);
            SInt32 ascent = 0, descent = 0, leading = 0;
            auto measure = [&](SInt32 run) {
                const SRunMetrics& metrics = metricsOf(run);
                ascent = std::max(ascent, metrics.ascent);
                descent = std::max(descent, metrics.descent);
                leading = std::max(leading, metrics.leading);
            };
            if (line.start >= line.end) {
                measure(line.start < length ? line.firstRun : runCount);
            } else {
                for (SInt32 i = line.firstRun; i < runCount && mRuns[size_t(i)].start < line.end; ++i) {
                    measure(i);
                }
            }
            line.top = top;
            line.ascent = SInt16(ascent);
            line.height = SInt16(ascent + descent + leading);
            top += line.height;
            mLines.push_back(line);
            ls = le;
        } while (ls < pe);
        if (!hasReturn) {
            break;
        }
        ps = pe + 1;
    }
}

void WELayout::LineBreaks(const UInt8* text, SInt32 n, std::vector<char>& breakBefore) {
    if (!PlainLineBreaks(text, n, breakBefore)) {
        GeneralLineBreaks(text, n, breakBefore);
    }
}

void WELayout::GeneralLineBreaks(const UInt8* text, SInt32 n, std::vector<char>& breakBefore) {
    thread_local std::vector<char16_t> chars;
    thread_local std::vector<unsigned char> attributes;
    chars.resize(size_t(n));
    for (SInt32 i = 0; i < n; ++i) {
        chars[size_t(i)] = char16_t(MacRomanToUnicode(text[i]));
    }
    breakBefore.assign(size_t(n) + 1, 0);
    attributes.resize(chars.size() + 1);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Line, QStringView(chars.data(), qsizetype(chars.size())),
                               attributes.data(), qsizetype(attributes.size()));
    for (qsizetype b = finder.toNextBoundary(); b > 0; b = finder.toNextBoundary()) {
        breakBefore[size_t(b)] = 1;
    }
}

bool WELayout::PlainLineBreaks(const UInt8* text, SInt32 n, std::vector<char>& breakBefore) {
    for (SInt32 i = 0; i < n; ++i) {
        if (text[i] < 0x20 || text[i] > 0x7E) {
            return false;
        }
    }
    breakBefore.assign(size_t(n) + 1, 0);
    // Pairs of characters, spaces between them looked through.
    EBreakClass last = kSP; // the last character's class that is not a space; before any, a space
    bool spaces = false;    // spaces since it
    bool digits = false;    // a digit past the first character
    for (SInt32 i = 0; i < n; ++i) {
        const EBreakClass c = kBreakClassOf[text[i]];
        if (c == kSP) {
            spaces = true;
            continue;
        }
        if (i > 0) {
            const EBreakRule rule = kPairRules[last][c];
            breakBefore[size_t(i)] = rule == kBreak || (rule == kBreakAfterSpaces && spaces);
            digits = digits || c == kNU;
        }
        last = c;
        spaces = false;
    }
    // Numbers with their prefixes, openings, separators, closings and postfixes are not broken:
    // (PR|PO)? (OP|HY)? NU (NU|SY|IS)* (CL|CP)? (PR|PO)?, spaces looked through, as the font
    // system's finder reads them: from the second character on, a sequence's breaks cleared once
    // a character ends it. Only a sequence that has reached a digit is ever cleared.
    if (digits) {
        auto keepTogether = [&](SInt32 from, SInt32 to) {
            for (SInt32 j = from + 1; j < to; ++j) {
                breakBefore[size_t(j)] = 0;
            }
        };
        ENumberClass after = kOther;
        SInt32 start = 0;
        for (SInt32 i = 1; i < n; ++i) {
            if (text[i] == ' ') {
                continue;
            }
            const ENumberClass c = kNumberClassOf[text[i]];
            switch (kNumberSteps[after][c]) {
            case kEnd:
                keepTogether(start, i);
                after = kOther;
                break;
            case kNone:
                after = kOther;
                break;
            case kStart:
                start = i;
                after = c;
                break;
            case kOn:
                after = c;
                break;
            }
        }
        if (kNumberSteps[after][kOther] == kEnd) {
            keepTogether(start, n);
        }
    }
    if (n > 0) {
        breakBefore[size_t(n)] = 1;
    }
    return true;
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
    const Line& l = mLines[size_t(line)];
    const SInt32 i = std::clamp(offset - l.start, SInt32(0), l.xCount - 1);
    return l.indent + mXs[size_t(l.firstX + i)];
}

SInt32 WELayout::OffsetAt(SInt32 line, SInt32 x, SInt8& edge) const {
    edge = kLeadingEdge;
    if (mLines.empty()) {
        return 0;
    }
    line = std::clamp(line, SInt32(0), SInt32(mLines.size()) - 1);
    const Line& l = mLines[size_t(line)];
    const SInt32* gx = mXs.data() + l.firstX;
    const SInt32 rel = x - l.indent;
    SInt32 i = 0;
    // The nearest caret position: past a character's middle counts as after it.
    while (i + 1 < l.xCount && rel >= (gx[i] + gx[i + 1] + 1) / 2) {
        ++i;
    }
    const SInt32 offset = l.start + i;
    edge = rel < gx[i] ? kTrailingEdge : kLeadingEdge;
    return offset;
}

void WELayout::Draw(GrafPort& port, Point origin, const Rect& area, const ByteBlock& text) const {
    for (size_t li = 0; li < mLines.size(); ++li) {
        const Line& l = mLines[li];
        if (origin.v + l.top >= area.bottom || origin.v + l.top + l.height <= area.top) {
            continue;
        }
        const SInt32 drawEnd = l.start + l.xCount - 1; // without the return
        // Each stretch of one run between tabs goes to the port's device as a text run, at the
        // place the layout gave it, so screen, pictures and printing draw the same text.
        for (size_t ri = size_t(l.firstRun); ri < mRuns.size() && mRuns[ri].start < drawEnd; ++ri) {
            const SInt32 rs = std::max(mRuns[ri].start, l.start);
            const SInt32 re = ri + 1 < mRuns.size() ? std::min(mRuns[ri + 1].start, drawEnd) : drawEnd;
            const WERunStyle& style = mRuns[ri].style;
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
