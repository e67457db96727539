#include "UFieldReader.h"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace {
constexpr char kBlank = ' ';
constexpr char kCR = '\r';
constexpr char kLF = '\n';
constexpr char kNUL = '\0';

// A number beyond 32 bits reads as the nearest 32-bit value.
SInt32 Clamped(SInt64 value) {
    return static_cast<SInt32>(
        std::clamp<SInt64>(value, std::numeric_limits<SInt32>::min(), std::numeric_limits<SInt32>::max()));
}
} // namespace

constinit const std::array<bool, 256> UFieldReader::kTokenBytes = [] {
    std::array<bool, 256> kept{};
    kept.fill(true);
    for (const char c : {kBlank, kCR, kLF, kNUL, '#'}) {
        kept[static_cast<UInt8>(c)] = false;
    }
    return kept;
}();

bool UFieldReader::CommentLineAt(const UInt8* bytes, SInt32 at, SInt32 end) {
    // After the line end, its NUL and line feed.
    while (at < end && (bytes[at] == kNUL || bytes[at] == kLF)) {
        ++at;
    }
    if (at >= end || bytes[at] != '#') {
        return false;
    }
    return std::memchr(bytes + at, kCR, size_t(end - at)) != nullptr;
}

SInt32 UFieldReader::BytesEndAt(const UInt8* bytes, SInt32 dataLength, SInt32 at, SInt32 length, bool text) {
    // The first NUL that ends a field: a text's has the field's blank after it, or the line's or
    // the record's end where those were lost with the blank.
    for (SInt32 from = 0; from < length;) {
        const void* nul = std::memchr(bytes + at + from, kNUL, size_t(length - from));
        if (nul == nullptr) {
            return -1;
        }
        const SInt32 i = SInt32(static_cast<const UInt8*>(nul) - bytes) - at;
        const SInt32 next = at + i + 1;
        if (!text || next >= at + length ||
            (next < dataLength && (bytes[next] == kBlank || bytes[next] == kCR || bytes[next] == ';'))) {
            return i;
        }
        from = i + 1;
    }
    return -1;
}

// A field's NUL ends it (a text's too: a NUL never stands inside one whose end was lost), as does
// its blank where NULs were made blanks or removed; where the NUL was lost with what came after
// it, the record's end mark, a blank before it, or a line end as the writer writes one (its NUL
// after it), or a comment line.
bool UFieldReader::FieldEndsIn(const UInt8* p, SInt32 e, SInt32 limit, SInt32 length, bool text,
                               UTransitForm::ENul nul) {
    if (e >= limit) {
        return e == limit;
    }
    const UInt8 lineNul = nul == UTransitForm::ENul::blanks ? UInt8(' ') : UInt8('\0');
    const auto lineEndAt = [&](SInt32 i) {
        if (i >= length || p[i] != '\r') {
            return false;
        }
        if (i + 1 >= length || p[i + 1] == '#' || nul == UTransitForm::ENul::removed) {
            return true;
        }
        return p[i + 1] == lineNul && (i + 2 >= length || p[i + 2] != ' ');
    };
    const UInt8 c = p[e];
    if (lineEndAt(e) || (c == ' ' && (e + 1 == limit || lineEndAt(e + 1)))) {
        return true;
    }
    switch (nul) {
    case UTransitForm::ENul::kept:
    case UTransitForm::ENul::alone:
        return c == '\0';
    case UTransitForm::ENul::blanks:
        // A NUL made a blank, and a text's field blank (or what its loss left) after it.
        return c == ' ' &&
               (!text || e + 1 >= limit || p[e + 1] == ' ' || p[e + 1] == '\r' || p[e + 1] == ';');
    case UTransitForm::ENul::removed:
        return !text || c == ' ';
    }
    return false;
}

bool UFieldReader::IsFloatToken(const char* token) {
    const char* p = token;
    if (*p == '+') {
        ++p;
    }
    double value = 0.0;
    const char* const end = p + std::strlen(p);
    const auto result = std::from_chars(p, end, value, std::chars_format::general);
    return p != end && result.ptr == end && result.ec != std::errc::invalid_argument;
}

SInt32 UFieldReader::TokenToLong(const char* token) {
    const char* p = token;
    bool negative = false;
    if (*p == '-' || *p == '+') {
        negative = *p == '-';
        ++p;
    }
    SInt64 value = 0;
    bool saturated = false;
    for (; *p >= '0' && *p <= '9'; ++p) {
        if (!saturated) {
            value = value * 10 + (*p - '0');
            if (value > SInt64(std::numeric_limits<SInt32>::max()) + 1) {
                saturated = true;
            }
        }
    }
    return Clamped(negative ? -value : value);
}

float UFieldReader::TokenToFloat(const char* token) {
    const char* p = token;
    if (*p == '+') {
        ++p;
    }
    // Parsed wide, so that a value beyond a float's range becomes infinity or zero as a
    // scan would give it, and independent of the user's locale.
    double value = 0.0;
    const auto result = std::from_chars(p, p + std::strlen(p), value, std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range) {
        return 0.0f;
    }
    if (result.ec != std::errc()) {
        return 0.0f;
    }
    if (value > std::numeric_limits<float>::max()) {
        return std::numeric_limits<float>::infinity();
    }
    if (value < -std::numeric_limits<float>::max()) {
        return -std::numeric_limits<float>::infinity();
    }
    return static_cast<float>(value);
}

bool UFieldReader::IsNumberToken(const char* token, SInt64& value) {
    const char* p = token;
    const bool negative = *p == '-';
    p += *p == '-' || *p == '+';
    if (*p < '0' || *p > '9') {
        return false;
    }
    constexpr SInt64 kBeyond = SInt64(1) << 33;
    SInt64 magnitude = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        magnitude = std::min(magnitude * 10 + (*p - '0'), kBeyond);
    }
    value = negative ? -magnitude : magnitude;
    return *p == kNUL;
}
