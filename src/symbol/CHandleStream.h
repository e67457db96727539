#pragma once
// The text token stream of score files, the private clipboard flavour and drag data.
//
// Every value is written as text followed by a NUL and a blank; reading splits the bytes into
// tokens at blanks and carriage returns, skips NULs and line feeds, and skips "#" comments.

#include "LHandleStream.h"
#include "LString.h"
#include "MacTypes.h"

class CHandleStream : public LHandleStream {
public:
    // The longest token the reader keeps; the rest of a longer token is consumed and dropped.
    static constexpr SInt32 kMaxTokenLength = 254;

    CHandleStream() = default;
    explicit CHandleStream(ByteBlock bytes) : LHandleStream(std::move(bytes)) {}
    ~CHandleStream() override = default;

    // Writing.
    CHandleStream& operator<<(SInt32 v);
    CHandleStream& operator<<(SInt16 v);
    CHandleStream& operator<<(SInt8 v);
    CHandleStream& operator<<(UInt32 v);
    CHandleStream& operator<<(UInt16 v);
    CHandleStream& operator<<(UInt8 v);
    CHandleStream& operator<<(bool v);
    CHandleStream& operator<<(float v);
    CHandleStream& operator<<(char c);
    CHandleStream& operator<<(const Point& p);
    CHandleStream& operator<<(const Rect& r);
    CHandleStream& operator<<(const RGBColor& c);
    CHandleStream& operator<<(const char* cString);
    CHandleStream& operator<<(const Str255& s);
    CHandleStream& operator<<(const LStr255& s);
    CHandleStream& operator<<(const ByteBlock& block);
    // Fields are 32-bit: a 64-bit value or a double must be narrowed on purpose.
    CHandleStream& operator<<(long) = delete;
    CHandleStream& operator<<(unsigned long) = delete;
    CHandleStream& operator<<(long long) = delete;
    CHandleStream& operator<<(double) = delete;

    // Reading.
    CHandleStream& operator>>(SInt32& v);
    CHandleStream& operator>>(SInt16& v);
    CHandleStream& operator>>(SInt8& v);
    CHandleStream& operator>>(UInt32& v);
    CHandleStream& operator>>(UInt16& v);
    CHandleStream& operator>>(UInt8& v);
    CHandleStream& operator>>(bool& v);
    CHandleStream& operator>>(float& v);
    CHandleStream& operator>>(char& c);
    CHandleStream& operator>>(Point& p);
    CHandleStream& operator>>(Rect& r);
    CHandleStream& operator>>(RGBColor& c);
    // One token into a buffer of at least 255 bytes.
    CHandleStream& operator>>(char* buffer);
    CHandleStream& operator>>(Str255& s);
    CHandleStream& operator>>(LStr255& s);
    CHandleStream& operator>>(ByteBlock& block);
    CHandleStream& operator>>(long&) = delete;
    CHandleStream& operator>>(unsigned long&) = delete;
    CHandleStream& operator>>(double&) = delete;

    // Writes the counted string's characters and a NUL; returns length + 1.
    virtual SInt32 WriteLString(const unsigned char* counted);
    // Writes the C string and its NUL; returns the length without the NUL.
    virtual SInt32 WriteLString(const char* cString);
    virtual SInt32 WriteLString(unsigned char* counted);
    // Writes n bytes, a NUL and a blank; returns n.
    virtual SInt32 WriteLString(const char* bytes, SInt32 n);
    virtual void WriteSpace();
    // Reads exactly n bytes as they stand into p and ends them with a NUL (p holds n + 1).
    virtual SInt32 ReadLString(char* p, SInt32 n);
    // Reads one token into p (255 bytes) and ends it with a NUL; returns its length.
    virtual SInt32 ReadLString(char* p);
    // Reads one token as a counted string; returns length + 1.
    virtual SInt32 ReadLString(unsigned char (&s)[256]);
    // Discards bytes up to and including the first CR or ";", then any NULs and CRs after it.
    virtual void EatComment();
    virtual bool IsLineFeed(char& c);
    // Skips comments, CRs and blanks up to the next other byte.
    virtual void MoveToStartOfHandle();

    // Conversions of a token, exposed for readers that tokenise themselves. Text that is not
    // a number gives 0; digits after a leading number are ignored ("12ab" is 12); integers
    // beyond 32 bits are held at the nearest 32-bit limit.
    static SInt32 TokenToLong(const char* token);
    static float TokenToFloat(const char* token);

private:
    // Writes at the marker: appended straight to the block when the marker is at its end.
    void Put(const void* bytes, SInt32 n);
    void WriteNumberField(SInt32 value);
    void WriteTerminated(const void* bytes, SInt32 n); // bytes, NUL, blank
    SInt32 ReadNumber();
    UInt8 ReadByte();
    char mLastPeeked = 0; // what a peek at the end of the data still sees
};
