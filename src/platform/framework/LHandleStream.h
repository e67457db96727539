#pragma once
// A stream over one growable block of bytes that it owns.

#include "LStream.h"

class LHandleStream : public LStream {
public:
    LHandleStream() = default;
    // Takes over the bytes; the marker starts at 0.
    explicit LHandleStream(ByteBlock bytes);
    ~LHandleStream() override = default;

    void SetLength(SInt32 length) override;
    ExceptionCode PutBytes(const void* buffer, SInt32& ioByteCount) override;
    ExceptionCode GetBytes(void* buffer, SInt32& ioByteCount) override;

    const ByteBlock& GetDataHandle() const { return mData; }
    // Gives the bytes away and leaves the stream empty.
    ByteBlock DetachDataHandle();
    // Replaces the bytes; the marker goes to 0.
    void SetDataHandle(ByteBlock bytes);

private:
    // Grows or shrinks the block; memFullErr when it cannot.
    ExceptionCode Resize(SInt64 length);

    ByteBlock mData;
};
