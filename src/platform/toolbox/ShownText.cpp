/*
 * Converts Mac Roman to UTF-8 once, on construction; FromUtf8 starts from an empty text and so
 * bypasses that conversion.
 */
#include "ShownText.h"

#include "MacRoman.h"

ShownText::ShownText(const char* macRoman) : mUtf8(MacRomanToUtf8(macRoman != nullptr ? macRoman : "")) {}

ShownText::ShownText(const std::string& macRoman) : mUtf8(MacRomanToUtf8(macRoman)) {}

ShownText ShownText::FromUtf8(std::string_view utf8) {
    ShownText text;
    text.mUtf8 = std::string(utf8);
    return text;
}
