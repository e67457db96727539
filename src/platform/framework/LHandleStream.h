#pragma once
// A stream over one growable block of bytes that it owns. Writing at the end grows the block
// ahead of the stream's length, so that a writer of many small pieces copies each piece once.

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

    // The stream's bytes (length bytes; the room grown ahead is let go).
    const ByteBlock& GetDataHandle() const;
    // Gives the bytes away and leaves the stream empty.
    ByteBlock DetachDataHandle();
    // Replaces the bytes; the marker goes to 0.
    void SetDataHandle(ByteBlock bytes);
    // Makes room for count more bytes after the end at once, for a writer that knows about how
    // much it will write: the block is then not grown and copied on the way. Only a hint: when
    // the memory is not there, writing grows the block as it goes.
    void ReserveRoom(SInt32 count);

protected:
    // The stream's bytes, for readers that scan them in place (LengthValue() of them).
    const UInt8* StreamBytes() const { return mData.data(); }
    // Room for up to most bytes at the end when the marker stands there, else nullptr (and
    // nullptr when the block may not grow that far: WriteBlock then tells why). Commit(n) takes
    // the first n bytes written there into the stream.
    UInt8* AppendRoom(SInt32 most) {
        const SInt32 length = LengthValue();
        if (MarkerValue() != length) {
            return nullptr;
        }
        if (SInt64(mData.size()) - length < most) {
            return GrowRoom(most);
        }
        return mData.data() + length;
    }
    void Commit(SInt32 n) {
        SInt32 end = LengthValue() + n;
        SetLengthValue(end);
        // The two are stored apart. Left to itself the compiler stores them as one through a
        // vector register, and the next field's AppendRoom reads them back at once as two
        // halves, which the processor cannot forward from that store: it waits for the store to
        // finish, about a quarter of the time of writing a field. The empty statement hides
        // that the two values are the same.
        asm("" : "+r"(end));
        SetMarkerValue(end);
    }

private:
    // Grows or shrinks the block; memFullErr when it cannot.
    ExceptionCode Resize(SInt64 length);
    UInt8* GrowRoom(SInt32 most);

    // Bytes past the stream's length are room for appending; they are not the stream's.
    mutable ByteBlock mData;
};
