/*
 * Converts text between Mac Roman and Unicode, and line ends to carriage returns. Bytes below 0x80
 * are the same on both sides; the upper half goes through kHighHalf one way and a hash table built
 * from it the other way. The UTF-8 functions work one character at a time through these
 * single-character lookups, so both directions rest on the same table.
 */
#include "MacRoman.h"

#include <unordered_map>

namespace {

// Code points of the bytes 0x80-0xFF.
constexpr char16_t kHighHalf[128] = {
    0x00C4, 0x00C5, 0x00C7, 0x00C9, 0x00D1, 0x00D6, 0x00DC, 0x00E1, 0x00E0, 0x00E2, 0x00E4, 0x00E3, 0x00E5,
    0x00E7, 0x00E9, 0x00E8, 0x00EA, 0x00EB, 0x00ED, 0x00EC, 0x00EE, 0x00EF, 0x00F1, 0x00F3, 0x00F2, 0x00F4,
    0x00F6, 0x00F5, 0x00FA, 0x00F9, 0x00FB, 0x00FC, 0x2020, 0x00B0, 0x00A2, 0x00A3, 0x00A7, 0x2022, 0x00B6,
    0x00DF, 0x00AE, 0x00A9, 0x2122, 0x00B4, 0x00A8, 0x2260, 0x00C6, 0x00D8, 0x221E, 0x00B1, 0x2264, 0x2265,
    0x00A5, 0x00B5, 0x2202, 0x2211, 0x220F, 0x03C0, 0x222B, 0x00AA, 0x00BA, 0x03A9, 0x00E6, 0x00F8, 0x00BF,
    0x00A1, 0x00AC, 0x221A, 0x0192, 0x2248, 0x2206, 0x00AB, 0x00BB, 0x2026, 0x00A0, 0x00C0, 0x00C3, 0x00D5,
    0x0152, 0x0153, 0x2013, 0x2014, 0x201C, 0x201D, 0x2018, 0x2019, 0x00F7, 0x25CA, 0x00FF, 0x0178, 0x2044,
    0x20AC, 0x2039, 0x203A, 0xFB01, 0xFB02, 0x2021, 0x00B7, 0x201A, 0x201E, 0x2030, 0x00C2, 0x00CA, 0x00C1,
    0x00CB, 0x00C8, 0x00CD, 0x00CE, 0x00CF, 0x00CC, 0x00D3, 0x00D4, 0xF8FF, 0x00D2, 0x00DA, 0x00DB, 0x00D9,
    0x0131, 0x02C6, 0x02DC, 0x00AF, 0x02D8, 0x02D9, 0x02DA, 0x00B8, 0x02DD, 0x02DB, 0x02C7,
};

// Inverts kHighHalf on first use and keeps the result for the rest of the run. Index 0 holds
// 0x00C4, so that code point maps back to byte 0x80. The euro and the currency sign both map to
// 0xDB, which reads back as the euro.
const std::unordered_map<char32_t, unsigned char>& ReverseTable() {
    static const std::unordered_map<char32_t, unsigned char> table = [] {
        std::unordered_map<char32_t, unsigned char> t;
        for (int i = 0; i < 128; ++i) {
            t.emplace(kHighHalf[i], static_cast<unsigned char>(0x80 + i));
        }
        // The currency sign held 0xDB before the euro took its place.
        t.emplace(U'\u00A4', static_cast<unsigned char>(0xDB));
        return t;
    }();
    return table;
}

// Writes one to four bytes by the size of the code point, six bits to each continuation byte: 0xE9
// becomes C3 A9, and 0x20AC becomes E2 82 AC.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Decodes one UTF-8 sequence at text[i]; returns false (and consumes one byte) when malformed.
bool DecodeUtf8(std::string_view text, size_t& i, char32_t& c) {
    const auto b0 = static_cast<unsigned char>(text[i]);
    int extra = 0;
    // The smallest code point that needs this sequence length; a smaller result is an overlong
    // form and is refused below.
    char32_t min = 0;
    if (b0 < 0x80) {
        c = b0;
        ++i;
        return true;
    } else if ((b0 & 0xE0) == 0xC0) {
        extra = 1, c = b0 & 0x1F, min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        extra = 2, c = b0 & 0x0F, min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        extra = 3, c = b0 & 0x07, min = 0x10000;
    } else {
        ++i;
        return false;
    }
    // The last continuation byte is at i + extra, which must lie inside the text before the loop
    // reads it.
    if (i + extra >= text.size()) {
        ++i;
        return false;
    }
    for (int k = 1; k <= extra; ++k) {
        const auto b = static_cast<unsigned char>(text[i + k]);
        if ((b & 0xC0) != 0x80) {
            // Only the lead byte is consumed, so decoding resumes at the very next byte and a
            // valid character after a broken sequence is kept.
            ++i;
            return false;
        }
        c = (c << 6) | (b & 0x3F);
    }
    // Refuses overlong forms, values past the Unicode range and the surrogate halves, none of
    // which are valid in UTF-8.
    if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        ++i;
        return false;
    }
    i += extra + 1;
    return true;
}

} // namespace

char32_t MacRomanToUnicode(unsigned char byte) {
    return byte < 0x80 ? char32_t(byte) : char32_t(kHighHalf[byte - 0x80]);
}

bool UnicodeToMacRoman(char32_t code, unsigned char& byte) {
    if (code < 0x80) {
        byte = static_cast<unsigned char>(code);
        return true;
    }
    const auto& table = ReverseTable();
    const auto it = table.find(code);
    if (it == table.end()) {
        return false;
    }
    byte = it->second;
    return true;
}

std::string MacRomanToUtf8(std::string_view macRoman) {
    std::string out;
    out.reserve(macRoman.size());
    for (const char ch : macRoman) {
        AppendUtf8(out, MacRomanToUnicode(static_cast<unsigned char>(ch)));
    }
    return out;
}

std::string Utf8ToMacRoman(std::string_view utf8, char replacement) {
    std::string out;
    out.reserve(utf8.size());
    size_t i = 0;
    while (i < utf8.size()) {
        char32_t c = 0;
        unsigned char byte = 0;
        // DecodeUtf8 advances i even when it fails, which is what ends this loop. A valid
        // character without a Mac Roman byte costs one replacement, while a cut-off E2 82 at the
        // end costs two, one for each byte.
        if (DecodeUtf8(utf8, i, c) && UnicodeToMacRoman(c, byte)) {
            out += static_cast<char>(byte);
        } else {
            out += replacement;
        }
    }
    return out;
}

std::string ReturnsForLineEnds(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // Looks back at the input, not at the output: "a\r\nb\nc" becomes "a\rb\rc", while a line
        // feed followed by a return gives two returns.
        if (text[i] == '\n' && i > 0 && text[i - 1] == '\r') {
            continue; // the return before it ends the line
        }
        out += text[i] == '\n' ? '\r' : text[i];
    }
    return out;
}
