/*
 * Stores a name either in the object's own bytes or in a heap block whose address overlays those
 * bytes. The length alone tells which form is in force, so bytes and length must change together.
 * Assigning copies the source before the old storage is released, while reserving releases first.
 */
#include "SFamilyName.h"

#include <cstring>

static_assert(sizeof(SFamilyName) == 16, "a glyph sign's name takes 16 bytes of its object");
static_assert(sizeof(char*) <= SFamilyName::kInline, "a long name's block address fits where short names go");

SFamilyName& SFamilyName::operator=(const SFamilyName& other) {
    if (this != &other) {
        Assign(other.View());
    }
    return *this;
}

char* SFamilyName::Block() const {
    char* block = nullptr;
    // Copied out bytewise, because the array holds chars and no pointer object.
    std::memcpy(&block, mBytes, sizeof block);
    return block;
}

void SFamilyName::ReleaseBlock() {
    delete[] Block();
}

void SFamilyName::Assign(std::string_view bytes) {
    const size_t n = bytes.size() > kMostLength ? kMostLength : bytes.size();
    // The new bytes are in place before the old ones go: bytes may be part of this name.
    if (n > kInline) {
        // If this allocation throws, the old name is still whole.
        char* block = new char[n];
        std::memcpy(block, bytes.data(), n);
        Release();
        std::memcpy(mBytes, &block, sizeof block);
    } else {
        char copy[kInline] = {};
        if (n > 0) {
            std::memcpy(copy, bytes.data(), n);
        }
        Release();
        std::memcpy(mBytes, copy, sizeof copy);
    }
    mLength = UInt8(n);
}

char* SFamilyName::ReserveApart(UInt8 length) {
    Release();
    if (length > kInline) {
        char* block = new char[length]();
        std::memcpy(mBytes, &block, sizeof block);
    }
    // Set before Bytes(), which picks block or inline storage by the length.
    mLength = length;
    return const_cast<char*>(Bytes());
}
