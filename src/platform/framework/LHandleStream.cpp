#include "LHandleStream.h"

#include "UHugePages.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <stdexcept>

namespace {
constexpr SInt64 kMaxLength = 0x7FFFFFFF;
// How much room past the end a growing block gives at a time: well inside the cache.
constexpr SInt64 kRoomStep = 64 * 1024;
// From this size on a block is asked to lie in huge pages: a save's output of a long score is out
// of the caches, page-table entries and all, by the time the next save writes it.
constexpr SInt64 kHugePagesFrom = 4 * 1024 * 1024;

void AdviseHugePagesWhenLarge(const ByteBlock& block) {
    if (SInt64(block.capacity()) >= kHugePagesFrom) {
        UHugePages::Advise(block.data(), block.capacity());
    }
}
} // namespace

LHandleStream::LHandleStream(ByteBlock bytes) {
    SetDataHandle(std::move(bytes));
}

void LHandleStream::SetDataHandle(ByteBlock bytes) {
    if (SInt64(bytes.size()) > kMaxLength) {
        throw LException(memFullErr);
    }
    mData = std::move(bytes);
    SetLengthValue(static_cast<SInt32>(mData.size()));
    SetMarkerValue(0);
}

const ByteBlock& LHandleStream::GetDataHandle() const {
    if (mData.size() != size_t(GetLength())) {
        mData.resize(size_t(GetLength()));
    }
    return mData;
}

UInt8* LHandleStream::GrowRoom(SInt32 most) {
    const SInt64 needed = SInt64(GetLength()) + std::max<SInt32>(most, 0);
    if (needed > kMaxLength) {
        return nullptr;
    }
    // The block doubles, which keeps the copies of a growing block to about its final size. Only
    // a step of it ahead becomes room at a time: growing the vector sets its new bytes, and a step
    // that the writer fills while it is still in the cache costs little, where setting the whole
    // doubled block at once took an extra pass over memory (on a large score, out of the cache)
    // and touched pages that nothing was ever written to.
    try {
        if (SInt64(mData.capacity()) < needed) {
            mData.resize(size_t(LengthValue())); // the room past the end is not worth copying
            mData.reserve(
                size_t(std::min(kMaxLength, std::max<SInt64>({needed, SInt64(mData.capacity()) * 2, 256}))));
            AdviseHugePagesWhenLarge(mData);
        }
        mData.resize(size_t(std::min(SInt64(mData.capacity()), std::max(needed, LengthValue() + kRoomStep))));
    } catch (const std::bad_alloc&) {
        throw LException(memFullErr);
    } catch (const std::length_error&) {
        throw LException(memFullErr);
    }
    return mData.data() + GetLength();
}

void LHandleStream::ReserveRoom(SInt32 count) {
    const SInt64 wanted = SInt64(GetLength()) + std::max<SInt32>(count, 0);
    if (wanted > kMaxLength || SInt64(mData.capacity()) >= wanted) {
        return;
    }
    try {
        mData.reserve(size_t(wanted));
        AdviseHugePagesWhenLarge(mData);
    } catch (const std::bad_alloc&) {
    } catch (const std::length_error&) {
    }
}

ByteBlock LHandleStream::DetachDataHandle() {
    GetDataHandle();
    ByteBlock out = std::move(mData);
    mData.clear();
    SetLengthValue(0);
    SetMarkerValue(0);
    return out;
}

ExceptionCode LHandleStream::Resize(SInt64 length) {
    if (length < 0 || length > kMaxLength) {
        return memFullErr;
    }
    try {
        mData.resize(static_cast<size_t>(length));
    } catch (const std::bad_alloc&) {
        return memFullErr;
    } catch (const std::length_error&) {
        return memFullErr;
    }
    LStream::SetLength(static_cast<SInt32>(length));
    return noErr;
}

void LHandleStream::SetLength(SInt32 length) {
    ThrowIfOSErr_(Resize(std::max<SInt32>(length, 0)));
}

ExceptionCode LHandleStream::PutBytes(const void* buffer, SInt32& ioByteCount) {
    if (ioByteCount <= 0) {
        ioByteCount = 0;
        return noErr;
    }
    const SInt32 marker = GetMarker();
    ExceptionCode err = noErr;
    SInt64 count = ioByteCount;
    if (SInt64(marker) + count > GetLength()) {
        if (SInt64(marker) + count <= SInt64(mData.size())) {
            // Into the room past the end: cutting the block back to the stream's length here
            // would have the next append zero the room again.
            LStream::SetLength(static_cast<SInt32>(marker + count));
        } else {
            err = Resize(SInt64(marker) + count);
            if (err != noErr) {
                count = std::max<SInt64>(0, SInt64(GetLength()) - marker); // copy what fits
            }
        }
    }
    if (count > 0) {
        std::memcpy(mData.data() + marker, buffer, static_cast<size_t>(count));
    }
    ioByteCount = static_cast<SInt32>(count);
    SetMarkerValue(static_cast<SInt32>(marker + count));
    return err;
}

ExceptionCode LHandleStream::GetBytes(void* buffer, SInt32& ioByteCount) {
    if (ioByteCount <= 0) {
        ioByteCount = 0;
        return noErr;
    }
    const SInt32 marker = GetMarker();
    ExceptionCode err = noErr;
    SInt32 count = ioByteCount;
    if (count > GetLength() - marker) {
        count = GetLength() - marker;
        err = readErr;
    }
    if (count > 0) {
        std::memcpy(buffer, mData.data() + marker, static_cast<size_t>(count));
    }
    ioByteCount = count;
    SetMarkerValue(marker + count);
    return err;
}
