#pragma once
// The framework's counted string of up to 255 Mac Roman bytes.

#include "MacTypes.h"

#include <string>
#include <string_view>

class LStr255 : public Str255 {
public:
    LStr255() = default;
    LStr255(const Str255& s) : Str255(s) {}
    LStr255(const char* cString) : Str255(std::string_view(cString ? cString : "")) {}
    LStr255(std::string_view bytes) : Str255(bytes) {}
    // The number in decimal.
    explicit LStr255(SInt32 number) : Str255(std::to_string(number)) {}

    const unsigned char* ConstTextPtr() const { return Chars(); }
    unsigned char* TextPtr() { return Chars(); }
    void Assign(const void* bytes, UInt8 length) {
        Str255::Assign(std::string_view(static_cast<const char*>(bytes), length));
    }
    using Str255::Assign;

    // Appends as much as fits in 255 bytes.
    LStr255& operator+=(std::string_view more) {
        std::string joined = ToString();
        joined.append(more);
        Str255::Assign(joined);
        return *this;
    }
    LStr255& operator+=(const Str255& more) { return *this += more.View(); }

    // The decimal number at the start of the string (0 when there is none).
    explicit operator SInt32() const;
};
