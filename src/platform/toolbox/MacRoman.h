#pragma once
// Mac Roman <-> Unicode. Text that belongs to scores stays in Mac Roman bytes; these convert
// at the edges (files of other programs, the system clipboard, the window system).

#include <string>
#include <string_view>

// The Unicode code point of a Mac Roman byte (bytes below 0x80 are ASCII).
char32_t MacRomanToUnicode(unsigned char byte);
// The Mac Roman byte of a code point; false when Mac Roman has none.
bool UnicodeToMacRoman(char32_t code, unsigned char& byte);

std::string MacRomanToUtf8(std::string_view macRoman);
// Characters Mac Roman lacks become the replacement byte; malformed UTF-8 bytes too.
std::string Utf8ToMacRoman(std::string_view utf8, char replacement = '?');

// Text with its lines ended as this program ends them, by a carriage return: a return and line feed
// pair and a lone line feed, as other programs end lines, each become one return. The bytes may be
// Mac Roman or UTF-8.
std::string ReturnsForLineEnds(std::string_view text);
