#pragma once
// PackBits run-length coding of pixel rows, in bytes or in 16-bit words, as PICT stores them.

#include "MacTypes.h"

#include <cstddef>

namespace PackBits {

// Appends the packed form of n units (unitSize 1 or 2 bytes) to out.
void Pack(const UInt8* in, size_t n, size_t unitSize, ByteBlock& out);

// Unpacks in[0, inSize) into out[0, outSize). Output beyond outSize is dropped and a missing tail
// stays as it was; returns false when the packed data ends inside a run.
bool Unpack(const UInt8* in, size_t inSize, size_t unitSize, UInt8* out, size_t outSize);

} // namespace PackBits
