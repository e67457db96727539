#pragma once
// The field reader of the score stream (CHandleStream): where a field ends, in every form the
// reader takes a score in. The writer ends every field with a NUL and a blank and every line
// with a CR and a NUL; a token is read up to a blank or a CR, passing over NULs and line feeds
// and "#" comment lines; a number in the writer's short form is taken straight from its bytes;
// counted bytes (a text's, a name's) end where a field ends in any form a file takes in transit
// (FieldEndsIn, BytesEndAt). The stream's token reading and its counted bytes both ask here.

#include "MacTypes.h"
#include "UTransitForm.h"

#include <array>
#include <limits>

class UFieldReader {
public:
    // The longest token the reader keeps; the rest of a longer token is consumed and dropped.
    static constexpr SInt32 kMaxTokenLength = 254;
    // Nearly every number of a score is as the writer wrote it: at most nine digits, perhaps
    // after a minus, then a NUL and a blank. With room for the longest of them ahead, such a
    // number is read without a check of the end at each byte; anything else goes the long way.
    static constexpr SInt32 kRoom = 12; // minus, nine digits, NUL, blank

    // Whether the two bytes at p are a field's NUL and blank.
    static bool IsFieldEnd(const UInt8* p) { return p[0] == '\0' && p[1] == ' '; }
    // Whether c is kept in a token: anything but a blank, CR, line feed, NUL or comment mark.
    static bool IsTokenByte(UInt8 c) { return kTokenBytes[c]; }
    // What a number read passes over before its digits: a NUL, a blank, a line feed.
    static bool IsSeparator(UInt8 c) { return c == '\0' || c == ' ' || c == '\n'; }
    // Most numbers of a score are short and stand right where the last field's blank left the
    // marker: one to nine digits at p, then the NUL and blank, with kRoom bytes at p. Gives the
    // bytes the field takes and its value, or 0 when the bytes are not in that form.
    static SInt32 ShortFieldAt(const UInt8* p, SInt32& value) {
        UInt32 number = UInt32(p[0]) - '0';
        if (number < 10) {
            for (SInt32 n = 1; n <= 9; ++n) {
                if (IsFieldEnd(p + n)) {
                    value = SInt32(number);
                    return n + 2;
                }
                const UInt32 digit = UInt32(p[n]) - '0';
                if (digit >= 10) {
                    break;
                }
                number = number * 10 + digit;
            }
        }
        return 0; // a minus, separators first, ten digits or more: the long way
    }
    // The same after a minus (kRoom bytes at p hold the longest). Asked only where the digits
    // failed, and kept out of line, so that the far more common fields pay nothing for it.
    static SInt32 NegativeFieldAt(const UInt8* p, SInt32& value) {
        if (p[0] == '-') {
            if (const SInt32 taken = ShortFieldAt(p + 1, value)) {
                value = -value;
                return taken + 1;
            }
        }
        return 0;
    }
    // Whether `at` is where a line starts: after a CR and any NULs and line feeds, or at the start
    // of the data. The program writes comments only as whole lines (tag lines before records, the
    // line after a picture's data), so a "#" there begins a comment. Elsewhere a "#" is damage
    // inside a line, read as part of its token: taken for a comment, it would take the rest of
    // its record, the record's end mark and the next record with it.
    static bool AtLineStart(const UInt8* bytes, SInt32 at) {
        while (at > 0) {
            const UInt8 c = bytes[--at];
            if (c == '\r') {
                return true;
            }
            if (c != '\0' && c != '\n') {
                return false;
            }
        }
        return true;
    }
    // Whether a comment line starts at `at`, after a line end's NUL and line feed, that ends
    // before `end`: one a record holds between two fields.
    static bool CommentLineAt(const UInt8* bytes, SInt32 at, SInt32 end);
    // Whether a field ends at e in p, whose NULs are in the given form, read up to limit (the
    // record's end mark, or where its fields end) and length: counted bytes that end there end as
    // a field does in any form the reader takes.
    static bool FieldEndsIn(const UInt8* p, SInt32 e, SInt32 limit, SInt32 length, bool text,
                            UTransitForm::ENul nul);
    // Where the first end of counted bytes stands within the `length` bytes from `at` of the
    // data's `dataLength` (their NUL, for a text with its blank, a line end or the record's end
    // mark after it), relative to `at`; -1 where none does.
    static SInt32 BytesEndAt(const UInt8* bytes, SInt32 dataLength, SInt32 at, SInt32 length, bool text);

    // Conversions of a token. Text that is not a number gives 0; digits after a leading number
    // are ignored ("12ab" is 12); integers beyond 32 bits are held at the nearest 32-bit limit.
    static SInt32 TokenToLong(const char* token);
    static float TokenToFloat(const char* token);
    // Whether the token is a floating-point number and nothing else.
    static bool IsFloatToken(const char* token);
    // Whether the token is a decimal number (a sign, then digits, nothing else); value is its
    // value, held beyond 32 bits at a 33-bit bound so that it still shows which side it lies on.
    static bool IsNumberToken(const char* token, SInt64& value);
    static bool Beyond32Bits(SInt64 value) {
        return value < std::numeric_limits<SInt32>::min() || value > std::numeric_limits<SInt32>::max();
    }
    // A type code beyond 16 bits is held at the nearest 16-bit limit, as reading it as a field
    // between records holds it: any code above 35 is unknown alike.
    static SInt16 Held16(SInt32 v) {
        return static_cast<SInt16>(v > std::numeric_limits<SInt16>::max() ? std::numeric_limits<SInt16>::max()
                                   : v < std::numeric_limits<SInt16>::min()
                                       ? std::numeric_limits<SInt16>::min()
                                       : v);
    }

private:
    static const std::array<bool, 256> kTokenBytes;
};
