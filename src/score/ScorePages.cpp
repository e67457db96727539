/*
 * Computes page positions, page numerals and header placement from plain numbers, without touching
 * a view. LayoutHeader brings these together: it settles the page's parity and number first,
 * because the outside text may have to make room for that number, and then places the three texts.
 * Text widths come from the caller's function, so the result fits whatever style and size that
 * function measures.
 */
#include "ScorePages.h"

#include <array>
#include <string>

// The cast truncates: 36 points at 1.3 are 46.8 and give 46 pixels.
SInt32 PageDistance(SInt32 points, float magnification) {
    return static_cast<SInt32>(static_cast<float>(points) * magnification);
}

SInt32 PageMargin(float magnification) {
    return PageDistance(36, magnification);
}

SInt32 PageTopRow(SInt32 page, SInt32 pageCount, SInt32 pageHeight) {
    // With 3 pages of height 700, page 3 starts at row 0 and page 1 at row 1400.
    return (pageCount - page) * pageHeight;
}

EPageDeletion PageDeletionOf(SInt32 v, SInt32 pageTop, SInt32 pageHeight) {
    if (v < pageTop) {
        return EPageDeletion::keep;
    }
    // The page's rows are half open. For a page at 700 of height 700, 699 is kept, 700 to 1399 are
    // destroyed and 1400 moves up.
    return v < pageTop + pageHeight ? EPageDeletion::destroy : EPageDeletion::moveUp;
}

LStr255 CalcRomanNumeral(SInt64 k) {
    if (k < 0 || k > 9999) {
        return LStr255(std::to_string(k));
    }
    static constexpr std::array<const char*, 10> thousands{"",      "m",      "mm",      "mmm",      "mmmm",
                                                           "mmmmm", "mmmmmm", "mmmmmmm", "mmmmmmmm", ""};
    static constexpr std::array<const char*, 10> hundreds{"",  "c",  "cc",  "ccc",  "cd",
                                                          "d", "dc", "dcc", "dccc", "cm"};
    static constexpr std::array<const char*, 10> tens{"",  "x",  "xx",  "xxx",  "xl",
                                                      "l", "lx", "lxx", "lxxx", "xc"};
    static constexpr std::array<const char*, 10> units{"",  "i",  "ii",  "iii",  "iv",
                                                       "v", "vi", "vii", "viii", "ix"};
    // One table entry for each decimal digit: 1994 gives m, cm, xc and iv, so "mcmxciv".
    std::string s = thousands[static_cast<size_t>(k / 1000)];
    s += hundreds[static_cast<size_t>(k % 1000 / 100)];
    s += tens[static_cast<size_t>(k % 100 / 10)];
    s += units[static_cast<size_t>(k % 10)];
    return LStr255(s);
}

std::vector<SHeaderText> LayoutHeader(const SHeaderInfo& header, const SHeaderPage& page,
                                      const std::function<SInt32(const LStr255&)>& width) {
    const SInt32 W = page.pageWidth;
    const SInt32 H = page.pageHeight;
    const SInt32 m = page.margin;
    const SInt32 L = page.lineHeight;
    const auto scaled = [&page](SInt32 points) {
        // At scale 1 the value bypasses float, which cannot hold every large SInt32 exactly.
        return page.scale == 1.0f ? points : static_cast<SInt32>(static_cast<float>(points) * page.scale);
    };
    // The division by ten comes before scaling and drops the remainder: 125 tenths at scale 2 give
    // 24, not 25.
    const auto tenths = [&scaled](Point p) { return Point{scaled(p.v / 10), scaled(p.h / 10)}; };
    const Point inside = tenths(header.insideOffset);
    const Point outside = tenths(header.outsideOffset);
    const Point center = tenths(header.centerOffset);
    // 64-bit: a first page number near the limits of a long must not overflow.
    const SInt64 first = header.firstPageNumber;
    const SInt64 n = page.page;
    const bool numbered = first != 0 && first != kNoPageNumbers;
    // Parity follows the printed number where there is one: with a first number of 2, the bottom
    // page is even.
    const bool odd =
        (numbered ? (first + n - 1) % 2 : n % 2) != 0; // odd pages have their outer side on the right
    const bool outsideNumbers = header.pageNumberAlignment == alignPageNumberOutside;
    // The gap grows by one unit per hundred: 20 while n + first is below 100, 21 from 100 on.
    const SInt32 gap = numbered && outsideNumbers ? scaled(static_cast<SInt32>((n + first) / 100 + 20)) : 0;

    std::vector<SHeaderText> texts;
    texts.reserve(4); // the number and three texts: a header is laid out at every draw of a page
    SInt32 wp = 0;
    if (numbered) {
        const SInt64 k = n + first - 1;
        SHeaderText number;
        number.text = header.arabicNumerals != 0 ? LStr255(std::to_string(k)) : CalcRomanNumeral(k);
        wp = width(number.text);
        if (outsideNumbers) {
            // On a page 600 wide with margin 36, a number 12 wide starts at 551 on an odd page and
            // at 37 on an even one.
            number.x = odd ? W - m - wp - 1 : m + 1;
            number.y = m + L + outside.v;
        } else {
            number.x = W / 2 - wp / 2;
            number.y = H - m - 1;
            wp = 0; // a centred number takes no room from the outside text
        }
        texts.push_back(number);
    }
    const SInt32 wi = width(header.insideText);
    texts.push_back({header.insideText, odd ? m + inside.h : W - m - inside.h - wi, m + inside.v + L});
    const SInt32 wo = width(header.outsideText);
    SInt32 xo = odd ? W - m - outside.h - wo : m + outside.h;
    // Only a text without an offset across makes room for the number: a gap of 20 and a number 12
    // wide push it 32 inward, left on odd pages and right on even ones.
    if (outside.h == 0) {
        xo += odd ? -(gap + wp) : gap + wp;
    }
    texts.push_back({header.outsideText, xo, m + outside.v + L});
    const SInt32 wc = width(header.centerText);
    texts.push_back({header.centerText, W / 2 - wc / 2 + center.h, m + center.v + L});
    return texts;
}
