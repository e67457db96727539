#include "CFieldWriter.h"

#include "LException.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace {
constexpr char kBlank = ' ';
constexpr char kNUL = '\0';
} // namespace

void CFieldWriter::WriteTerminated(const void* bytes, SInt32 n) {
    // One reservation for the bytes and their ending, where the block can take them.
    if (UInt8* room = n >= 0 && n <= std::numeric_limits<SInt32>::max() - 2 ? AppendRoom(n + 2) : nullptr) {
        if (n > 0) {
            std::memcpy(room, bytes, size_t(n));
        }
        room[n] = kNUL;
        room[n + 1] = kBlank;
        Commit(n + 2);
        return;
    }
    if (n > 0) {
        Put(bytes, n);
    }
    const char tail[2] = {kNUL, kBlank};
    Put(tail, 2);
}

void CFieldWriter::WriteFieldsAroundBytesApart(std::initializer_list<SInt32> before, std::string_view bytes,
                                               std::initializer_list<SInt32> after) {
    if (bytes.size() > size_t(std::numeric_limits<SInt32>::max() - 2)) {
        throw LException(paramErr, "bytes too long for one field");
    }
    WriteNumberFields(before);
    WriteTerminated(bytes.data(), SInt32(bytes.size()));
    WriteNumberFields(after);
}

// "0\0 " .. "99\0 ", as std::to_chars writes them followed by the NUL and blank.
constinit const std::array<std::array<char, 4>, 100> CFieldWriter::kSmallNumberFields = [] {
    std::array<std::array<char, 4>, 100> fields{};
    for (int v = 0; v < 100; ++v) {
        auto& f = fields[size_t(v)];
        if (v < 10) {
            f = {char('0' + v), kNUL, kBlank, kNUL};
        } else {
            f = {char('0' + v / 10), char('0' + v % 10), kNUL, kBlank};
        }
    }
    return fields;
}();

namespace {
// "00" .. "99": numbers are written two digits at a time from their end.
constexpr std::array<char, 200> kDigitPairs = [] {
    std::array<char, 200> pairs{};
    for (int v = 0; v < 100; ++v) {
        pairs[size_t(2 * v)] = char('0' + v / 10);
        pairs[size_t(2 * v + 1)] = char('0' + v % 10);
    }
    return pairs;
}();

int DigitCount(UInt32 v) {
    int digits = 1;
    for (;;) {
        if (v < 10) {
            return digits;
        }
        if (v < 100) {
            return digits + 1;
        }
        if (v < 1000) {
            return digits + 2;
        }
        if (v < 10000) {
            return digits + 3;
        }
        v /= 10000;
        digits += 4;
    }
}
} // namespace

char* CFieldWriter::PutLargeNumberField(char* at, SInt32 value) {
    // The decimal digits as std::to_chars writes them, without its general machinery.
    UInt32 magnitude = static_cast<UInt32>(value);
    if (value < 0) {
        *at++ = '-';
        magnitude = 0u - magnitude;
    }
    char* const end = at + DigitCount(magnitude);
    char* p = end;
    while (magnitude >= 100) {
        p -= 2;
        std::memcpy(p, &kDigitPairs[2 * (magnitude % 100)], 2);
        magnitude /= 100;
    }
    if (magnitude >= 10) {
        std::memcpy(p - 2, &kDigitPairs[2 * magnitude], 2);
    } else {
        p[-1] = char('0' + magnitude);
    }
    end[0] = kNUL;
    end[1] = kBlank;
    return end + 2;
}

void CFieldWriter::WriteAnyNumberField(SInt32 value) {
    // The digits and their NUL and blank go straight into the block when it can take them.
    char buffer[kMostNumberField];
    UInt8* room = AppendRoom(kMostNumberField);
    char* const start = room != nullptr ? reinterpret_cast<char*>(room) : buffer;
    const SInt32 n = SInt32(PutNumberField(start, value) - start);
    if (room != nullptr) {
        Commit(n);
    } else {
        WriteBlock(buffer, n);
    }
}

void CFieldWriter::WriteFloatField(float v) {
    // A whole number (most upbeats are) is its digits and ".0", as the general conversion
    // writes it.
    constexpr float kWholeExactly = 16777216.0f; // 2^24: every whole float below it is exact
    if (v > -kWholeExactly && v < kWholeExactly && v == float(SInt32(v)) && !(v == 0.0f && std::signbit(v))) {
        char whole[kMostNumberField + 2];
        char* end = PutNumberField(whole, SInt32(v)) - 2; // without the field's NUL and blank
        *end++ = '.';
        *end++ = '0';
        WriteTerminated(whole, SInt32(end - whole));
        return;
    }
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed, 1);
    const SInt32 n = result.ec == std::errc() ? static_cast<SInt32>(result.ptr - buffer) : 0;
    WriteTerminated(buffer, n);
}
