#pragma once
// Basic value types of the drawing and toolbox layer. Coordinates are 32-bit: every value that
// fits 16 bits keeps its meaning, and long scores no longer overflow past a few dozen pages.

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

using SInt8 = std::int8_t;
using UInt8 = std::uint8_t;
using SInt16 = std::int16_t;
using UInt16 = std::uint16_t;
using SInt32 = std::int32_t;
using UInt32 = std::uint32_t;
using SInt64 = std::int64_t;
using UInt64 = std::uint64_t;
using Boolean = bool;
using OSErr = SInt16;
using OSStatus = SInt32;
using ExceptionCode = SInt32;
using Style = UInt8;     // text face bits
using ResIDT = SInt16;   // resource number
using PaneIDT = SInt32;  // view identifier
using MessageT = SInt32; // broadcast message / command number
using CommandT = SInt32;

// A four-character code held big-end first, so that 'TEXT' reads as it is written.
using OSType = UInt32;
using FourCharCode = UInt32;
using ClassIDT = UInt32;

constexpr OSType FourCC(const char (&s)[5]) {
    return (UInt32(UInt8(s[0])) << 24) | (UInt32(UInt8(s[1])) << 16) | (UInt32(UInt8(s[2])) << 8) |
           UInt32(UInt8(s[3]));
}
std::string FourCCToString(OSType code);

struct Point {
    SInt32 v = 0;
    SInt32 h = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

// A point lies inside when top <= v < bottom and left <= h < right.
struct Rect {
    SInt32 top = 0;
    SInt32 left = 0;
    SInt32 bottom = 0;
    SInt32 right = 0;
    SInt32 Width() const { return right - left; }
    SInt32 Height() const { return bottom - top; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

// A point in a view's 32-bit image coordinates.
struct SPoint32 {
    SInt32 h = 0;
    SInt32 v = 0;
    friend bool operator==(const SPoint32&, const SPoint32&) = default;
};

struct SDimension16 {
    SInt16 width = 0;
    SInt16 height = 0;
};

struct SDimension32 {
    SInt32 width = 0;
    SInt32 height = 0;
    friend bool operator==(const SDimension32&, const SDimension32&) = default;
};

struct RGBColor {
    UInt16 red = 0;
    UInt16 green = 0;
    UInt16 blue = 0;
    friend bool operator==(const RGBColor&, const RGBColor&) = default;
};

// An 8 x 8 one-bit pattern, one byte a row, most significant bit leftmost.
struct Pattern {
    UInt8 pat[8] = {};
    friend bool operator==(const Pattern&, const Pattern&) = default;
};

// A counted string of at most 255 Mac Roman bytes: data[0] is the length.
struct Str255 {
    unsigned char data[256] = {};

    Str255() = default;
    explicit Str255(std::string_view bytes) { Assign(bytes); }

    UInt8 Length() const { return data[0]; }
    const unsigned char* Chars() const { return data + 1; }
    unsigned char* Chars() { return data + 1; }
    std::string_view View() const { return {reinterpret_cast<const char*>(data + 1), data[0]}; }
    std::string ToString() const { return std::string(View()); }
    // Longer input is cut at 255 bytes.
    void Assign(std::string_view bytes) {
        const size_t n = bytes.size() > 255 ? 255 : bytes.size();
        data[0] = static_cast<unsigned char>(n);
        if (n > 0) {
            std::memcpy(data + 1, bytes.data(), n);
        }
    }
    friend bool operator==(const Str255& a, const Str255& b) { return a.View() == b.View(); }
};

struct TextStyle {
    SInt16 tsFont = 0;
    Style tsFace = 0;
    SInt16 tsSize = 0;
    RGBColor tsColor;
    friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

// Text face bits.
enum : Style {
    normal = 0,
    bold = 1,
    italic = 2,
    underline = 4,
    outline = 8,
    shadow = 16,
    condense = 32,
    extend = 64,
};

// Named colours the program uses.
inline constexpr RGBColor RGBBlack{0, 0, 0};
inline constexpr RGBColor RGBWhite{0xFFFF, 0xFFFF, 0xFFFF};
inline constexpr RGBColor RGBRed{0xFFFF, 0, 0};
inline constexpr RGBColor RGBGreen{0, 0xFFFF, 0};
inline constexpr RGBColor RGBBlue{0, 0, 0xFFFF};
inline constexpr RGBColor RGBYellow{0xFFFF, 0xFFFF, 0};
inline constexpr RGBColor RGBMagenta{0xFFFF, 0, 0xFFFF};
inline constexpr RGBColor RGBCyan{0, 0xFFFF, 0xFFFF};

// A block of bytes owned by value: the contents of streams, clipboard flavours and pictures.
#include <vector>
using ByteBlock = std::vector<UInt8>;
