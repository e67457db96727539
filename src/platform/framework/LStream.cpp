/*
 * Provides marker and length bookkeeping, and builds the higher transfers on PutBytes and
 * GetBytes. The base versions of those two move nothing and return an error, so a stream that
 * really transfers bytes must override them. The Data calls drop the error and return the count,
 * the Block calls throw it, and the Handle calls put a length in front of a Block transfer.
 */
#include "LStream.h"

#include <algorithm>

void LStream::SetMarker(SInt32 offset, EStreamFrom from) {
    // 64 bits keep the sums from overflowing before the clamp. From the end, offset counts
    // backwards: length 100 and offset 30 give 70.
    SInt64 target = offset;
    switch (from) {
    case streamFrom_Start:
        break;
    case streamFrom_End:
        target = SInt64(GetLength()) - offset;
        break;
    case streamFrom_Marker:
        target = SInt64(GetMarker()) + offset;
        break;
    }
    mMarker = static_cast<SInt32>(std::clamp<SInt64>(target, 0, GetLength()));
}

void LStream::SetLength(SInt32 length) {
    mLength = std::max<SInt32>(length, 0);
    if (mMarker > mLength) {
        mMarker = mLength;
    }
}

ExceptionCode LStream::PutBytes(const void*, SInt32& ioByteCount) {
    ioByteCount = 0;
    return writErr;
}

ExceptionCode LStream::GetBytes(void*, SInt32& ioByteCount) {
    ioByteCount = 0;
    return readErr;
}

SInt32 LStream::PeekData(void* buffer, SInt32 count) {
    const SInt32 marker = GetMarker();
    SInt32 n = std::min(count, GetLength() - marker);
    if (n <= 0) {
        return 0;
    }
    GetBytes(buffer, n);
    SetMarker(marker, streamFrom_Start);
    return n;
}

SInt32 LStream::WriteData(const void* buffer, SInt32 count) {
    PutBytes(buffer, count);
    return count;
}

SInt32 LStream::ReadData(void* buffer, SInt32 count) {
    GetBytes(buffer, count);
    return count;
}

void LStream::WriteBlock(const void* buffer, SInt32 count) {
    const ExceptionCode err = PutBytes(buffer, count);
    ThrowIfOSErr_(err);
}

void LStream::ReadBlock(void* buffer, SInt32 count) {
    const ExceptionCode err = GetBytes(buffer, count);
    ThrowIfOSErr_(err);
}

void LStream::WriteHandle(const ByteBlock& block) {
    if (block.size() > 0x7FFFFFFF) {
        throw LException(memFullErr);
    }
    const auto n = static_cast<UInt32>(block.size());
    // The highest byte goes first: 258 bytes are announced as 0, 1 and 2 after another 0.
    const UInt8 length[4] = {UInt8(n >> 24), UInt8(n >> 16), UInt8(n >> 8), UInt8(n)};
    WriteBlock(length, 4);
    if (n > 0) {
        WriteBlock(block.data(), static_cast<SInt32>(n));
    }
}

void LStream::ReadHandle(ByteBlock& block) {
    UInt8 length[4];
    ReadBlock(length, 4);
    const UInt32 n =
        (UInt32(length[0]) << 24) | (UInt32(length[1]) << 16) | (UInt32(length[2]) << 8) | length[3];
    // Checked before the resize, so a refused length leaves block as it was. With 10 bytes left,
    // 10 is accepted and 11 throws.
    if (n > 0x7FFFFFFF || SInt64(n) > SInt64(GetLength()) - GetMarker()) {
        throw LException(readErr, "block length runs past the end of the data");
    }
    block.resize(n);
    if (n > 0) {
        ReadBlock(block.data(), static_cast<SInt32>(n));
    }
}
