#pragma once
// A stream of bytes with a marker: the current read and write position.

#include "LException.h"
#include "MacTypes.h"

enum EStreamFrom { streamFrom_Start = 1, streamFrom_End = 2, streamFrom_Marker = 3 };

class LStream {
public:
    LStream() = default;
    LStream(const LStream&) = delete;
    LStream& operator=(const LStream&) = delete;
    virtual ~LStream() = default;

    // The marker stays within 0 .. length.
    virtual void SetMarker(SInt32 offset, EStreamFrom from);
    virtual SInt32 GetMarker() const { return mMarker; }
    virtual void SetLength(SInt32 length);
    virtual SInt32 GetLength() const { return mLength; }
    bool AtEnd() const { return GetMarker() >= GetLength(); }

    // Raw transfer at the marker. ioByteCount comes back as the count moved; the result is
    // noErr, or the error that stopped the transfer short.
    virtual ExceptionCode PutBytes(const void* buffer, SInt32& ioByteCount);
    virtual ExceptionCode GetBytes(void* buffer, SInt32& ioByteCount);
    // Copies up to count bytes without moving the marker; returns how many it copied and
    // leaves the buffer untouched past them.
    virtual SInt32 PeekData(void* buffer, SInt32 count);

    // Return the count actually moved, never throw.
    SInt32 WriteData(const void* buffer, SInt32 count);
    SInt32 ReadData(void* buffer, SInt32 count);
    // Throw LException with the transfer's error when fewer bytes moved than asked.
    void WriteBlock(const void* buffer, SInt32 count);
    void ReadBlock(void* buffer, SInt32 count);

    // A block of bytes as a 4-byte big-endian length followed by the bytes.
    void WriteHandle(const ByteBlock& block);
    // A length that is negative or runs past the data throws readErr, without allocating.
    void ReadHandle(ByteBlock& block);

protected:
    SInt32 MarkerValue() const { return mMarker; }
    SInt32 LengthValue() const { return mLength; }
    void SetMarkerValue(SInt32 marker) { mMarker = marker; }
    void SetLengthValue(SInt32 length) { mLength = length; }

private:
    SInt32 mMarker = 0;
    SInt32 mLength = 0;
};
