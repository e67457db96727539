#pragma once
// A font family's name as a glyph sign keeps it: up to 255 Mac Roman bytes.
//
// A long score holds tens of thousands of glyph signs, and a save reads each one's name. A name of
// up to kInline bytes (every notation family's is) stays in the sign's object, 16 bytes in all
// instead of the 256 of a Str255, so the name lies on a cache line that the sign's other fields
// share. A longer name is kept in a block of its own.

#include "MacTypes.h"

#include <cstring>
#include <string_view>

class SFamilyName {
public:
    static constexpr size_t kMostLength = 255;
    static constexpr size_t kInline = 15;

    SFamilyName() = default;
    // Longer input is cut at kMostLength bytes.
    explicit SFamilyName(std::string_view bytes) { Assign(bytes); }
    SFamilyName(const SFamilyName& other) { Assign(other.View()); }
    SFamilyName& operator=(const SFamilyName& other);
    ~SFamilyName() {
        if (IsLong()) {
            ReleaseBlock();
        }
    }

    UInt8 Length() const { return mLength; }
    std::string_view View() const { return {Bytes(), mLength}; }
    // Longer input is cut at kMostLength bytes; bytes may lie within this name.
    void Assign(std::string_view bytes);
    // The name becomes length NULs; returns where its bytes go, to be read into in place.
    char* Reserve(UInt8 length) {
        // A glyph sign read from a file takes its name this way: a short name stays short.
        if (IsLong() || length > kInline) {
            return ReserveApart(length);
        }
        std::memset(mBytes, 0, sizeof mBytes);
        mLength = length;
        return mBytes;
    }
    // The empty name.
    void Clear() { Release(); }

    friend bool operator==(const SFamilyName& a, const SFamilyName& b) { return a.View() == b.View(); }

private:
    bool IsLong() const { return mLength > kInline; }
    // A long name's block; its address is kept in the first bytes of mBytes.
    char* Block() const;
    const char* Bytes() const { return IsLong() ? Block() : mBytes; }
    // Frees a long name's block; the name is then empty.
    void Release() {
        if (IsLong()) {
            ReleaseBlock();
        }
        std::memset(mBytes, 0, sizeof mBytes);
        mLength = 0;
    }
    void ReleaseBlock();
    char* ReserveApart(UInt8 length);

    alignas(char*) char mBytes[kInline] = {};
    UInt8 mLength = 0;
};
