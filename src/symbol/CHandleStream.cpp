#include "CHandleStream.h"

#include "MacRoman.h"
#include "ScoreTypes.h"
#include "SymbolRecord.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>
#include <utility>

namespace {
constexpr char kBlank = ' ';
constexpr char kCR = '\r';
constexpr char kLF = '\n';
constexpr char kNUL = '\0';

// A number beyond 32 bits reads as the nearest 32-bit value.
SInt32 Clamped(SInt64 value) {
    return static_cast<SInt32>(
        std::clamp<SInt64>(value, std::numeric_limits<SInt32>::min(), std::numeric_limits<SInt32>::max()));
}
} // namespace

// ---------------------------------------------------------------- writing

void CHandleStream::WriteTerminated(const void* bytes, SInt32 n) {
    // One reservation for the bytes and their ending, where the block can take them.
    if (UInt8* room = n >= 0 && n <= std::numeric_limits<SInt32>::max() - 2 ? AppendRoom(n + 2) : nullptr) {
        if (n > 0) {
            std::memcpy(room, bytes, size_t(n));
        }
        room[n] = kNUL;
        room[n + 1] = kBlank;
        Commit(n + 2);
        return;
    }
    if (n > 0) {
        Put(bytes, n);
    }
    const char tail[2] = {kNUL, kBlank};
    Put(tail, 2);
}

void CHandleStream::WriteFieldsAroundBytesApart(std::initializer_list<SInt32> before, std::string_view bytes,
                                                std::initializer_list<SInt32> after) {
    if (bytes.size() > size_t(std::numeric_limits<SInt32>::max() - 2)) {
        throw LException(paramErr, "bytes too long for one field");
    }
    WriteNumberFields(before);
    WriteTerminated(bytes.data(), SInt32(bytes.size()));
    WriteNumberFields(after);
}

// "0\0 " .. "99\0 ", as std::to_chars writes them followed by the NUL and blank.
constinit const std::array<std::array<char, 4>, 100> CHandleStream::kSmallNumberFields = [] {
    std::array<std::array<char, 4>, 100> fields{};
    for (int v = 0; v < 100; ++v) {
        auto& f = fields[size_t(v)];
        if (v < 10) {
            f = {char('0' + v), kNUL, kBlank, kNUL};
        } else {
            f = {char('0' + v / 10), char('0' + v % 10), kNUL, kBlank};
        }
    }
    return fields;
}();

namespace {
// "00" .. "99": numbers are written two digits at a time from their end.
constexpr std::array<char, 200> kDigitPairs = [] {
    std::array<char, 200> pairs{};
    for (int v = 0; v < 100; ++v) {
        pairs[size_t(2 * v)] = char('0' + v / 10);
        pairs[size_t(2 * v + 1)] = char('0' + v % 10);
    }
    return pairs;
}();

int DigitCount(UInt32 v) {
    int digits = 1;
    for (;;) {
        if (v < 10) {
            return digits;
        }
        if (v < 100) {
            return digits + 1;
        }
        if (v < 1000) {
            return digits + 2;
        }
        if (v < 10000) {
            return digits + 3;
        }
        v /= 10000;
        digits += 4;
    }
}
} // namespace

char* CHandleStream::PutLargeNumberField(char* at, SInt32 value) {
    // The decimal digits as std::to_chars writes them, without its general machinery.
    UInt32 magnitude = static_cast<UInt32>(value);
    if (value < 0) {
        *at++ = '-';
        magnitude = 0u - magnitude;
    }
    char* const end = at + DigitCount(magnitude);
    char* p = end;
    while (magnitude >= 100) {
        p -= 2;
        std::memcpy(p, &kDigitPairs[2 * (magnitude % 100)], 2);
        magnitude /= 100;
    }
    if (magnitude >= 10) {
        std::memcpy(p - 2, &kDigitPairs[2 * magnitude], 2);
    } else {
        p[-1] = char('0' + magnitude);
    }
    end[0] = kNUL;
    end[1] = kBlank;
    return end + 2;
}

void CHandleStream::WriteAnyNumberField(SInt32 value) {
    // The digits and their NUL and blank go straight into the block when it can take them.
    char buffer[kMostNumberField];
    UInt8* room = AppendRoom(kMostNumberField);
    char* const start = room != nullptr ? reinterpret_cast<char*>(room) : buffer;
    const SInt32 n = SInt32(PutNumberField(start, value) - start);
    if (room != nullptr) {
        Commit(n);
    } else {
        WriteBlock(buffer, n);
    }
}

CHandleStream& CHandleStream::operator<<(float v) {
    // Fixed notation with one digit after the point, independent of the user's locale. A whole
    // number (most upbeats are) is its digits and ".0", as the general conversion writes it.
    constexpr float kWholeExactly = 16777216.0f; // 2^24: every whole float below it is exact
    if (v > -kWholeExactly && v < kWholeExactly && v == float(SInt32(v)) && !(v == 0.0f && std::signbit(v))) {
        char whole[kMostNumberField + 2];
        char* end = PutNumberField(whole, SInt32(v)) - 2; // without the field's NUL and blank
        *end++ = '.';
        *end++ = '0';
        WriteTerminated(whole, SInt32(end - whole));
        return *this;
    }
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed, 1);
    const SInt32 n = result.ec == std::errc() ? static_cast<SInt32>(result.ptr - buffer) : 0;
    WriteTerminated(buffer, n);
    return *this;
}
CHandleStream& CHandleStream::operator<<(char c) {
    WriteTerminated(&c, 1);
    return *this;
}
CHandleStream& CHandleStream::operator<<(const Point& p) {
    WriteNumberFields({p.v, p.h});
    return *this;
}
CHandleStream& CHandleStream::operator<<(const Rect& r) {
    WriteNumberFields({r.top, r.left, r.bottom, r.right});
    return *this;
}
CHandleStream& CHandleStream::operator<<(const RGBColor& c) {
    WriteNumberFields({c.red, c.green, c.blue});
    return *this;
}
CHandleStream& CHandleStream::operator<<(const Str255& s) {
    WriteTerminated(s.Chars(), s.Length());
    return *this;
}
CHandleStream& CHandleStream::operator<<(const LStr255& s) {
    if (s.Length() == 0) {
        // An empty string is the C string "0 " twice.
        WriteLString("0 ");
        WriteLString("0 ");
    } else {
        WriteNumberField(s.Length());
        WriteTerminated(s.Chars(), s.Length());
    }
    return *this;
}
CHandleStream& CHandleStream::operator<<(const ByteBlock& block) {
    WriteHandle(block);
    return *this;
}

SInt32 CHandleStream::WriteLString(const unsigned char* counted) {
    const SInt32 n = counted[0];
    if (n > 0) {
        Put(counted + 1, n);
    }
    const char nul = kNUL;
    Put(&nul, 1);
    return n + 1;
}

SInt32 CHandleStream::WriteLString(unsigned char* counted) {
    return WriteLString(static_cast<const unsigned char*>(counted));
}

SInt32 CHandleStream::WriteLString(const char* cString) {
    const auto n = static_cast<SInt32>(std::strlen(cString));
    Put(cString, n + 1);
    return n;
}

SInt32 CHandleStream::WriteLString(const char* bytes, SInt32 n) {
    if (n < 0) {
        throw LException(paramErr, "negative string length");
    }
    WriteTerminated(bytes, n);
    return n;
}

void CHandleStream::WriteSpace() {
    const char blank = kBlank;
    Put(&blank, 1);
}

// ---------------------------------------------------------------- reading

constinit const std::array<bool, 256> CHandleStream::kTokenBytes = [] {
    std::array<bool, 256> kept{};
    kept.fill(true);
    for (const char c : {kBlank, kCR, kLF, kNUL, '#'}) {
        kept[static_cast<UInt8>(c)] = false;
    }
    return kept;
}();

UInt8 CHandleStream::ReadByte() {
    UInt8 byte = 0;
    ReadBlock(&byte, 1);
    return byte;
}

SInt32 CHandleStream::ReadLString(char* p) {
    // Tokens are read straight from the bytes: a score has hundreds of thousands of them, and a
    // read through the stream's transfer for each byte cost more than the rest of the split. A
    // token's own characters are taken a run at a time; only the bytes between runs are looked
    // at one by one. Inside a record a token ends at the record's end at the latest.
    const UInt8* const bytes = StreamBytes();
    const SInt32 end = FieldsLimit();
    SInt32 at = MarkerValue();
    SInt32 length = 0;
    for (;;) {
        const SInt32 run = at;
        while (at < end && IsTokenByte(bytes[at])) {
            ++at;
        }
        // Characters past the longest token are consumed and dropped.
        if (const SInt32 kept = std::min(at - run, kMaxTokenLength - length); kept > 0) {
            std::memcpy(p + length, bytes + run, size_t(kept));
            length += kept;
        }
        if (at >= end) {
            if (EndsTokenAt(end)) {
                at = end;
                break;
            }
            SetMarkerValue(end);
            throw LException(readErr);
        }
        const char c = static_cast<char>(bytes[at++]);
        if (c == '#') {
            if (AtLineStart(at - 1) || (length == 0 && mInRecord && CommentLineInRecord(at - 1))) {
                SetMarkerValue(at);
                EatCommentLine(true);
                at = MarkerValue();
            } else if (length < kMaxTokenLength) {
                p[length++] = c; // damage inside a line: kept in its token, where it is seen
            }
        } else if (c == kBlank) {
            if (length > 0) {
                break;
            }
        } else if (c == kCR) {
            if (length == 0 && mInRecord && CommentLineInRecord(at)) {
                continue; // a line end before a comment line between two fields
            }
            if (!mInRecord || length == 0 || CommentLineInRecord(at)) {
                break; // a line end, or one before a comment line between two fields
            }
            // Inside a record no line ends before the record does: a CR after a token's first
            // character is damage inside its field, kept in its token, so that the fields after
            // it stay in their places.
            if (length < kMaxTokenLength) {
                p[length++] = c;
            }
        }
        // A line feed or a NUL is passed over.
    }
    SetMarkerValue(at);
    p[length] = kNUL;
    return length;
}

bool CHandleStream::CommentLineInRecord(SInt32 at) {
    // After the line end, its NUL and line feed.
    const UInt8* const bytes = StreamBytes();
    const SInt32 end = FieldsLimit();
    while (at < end && (bytes[at] == kNUL || bytes[at] == kLF)) {
        ++at;
    }
    if (at >= end || bytes[at] != '#') {
        return false;
    }
    return std::memchr(bytes + at, kCR, size_t(end - at)) != nullptr;
}

SInt32 CHandleStream::SkipPastRecordEnd() {
    return PassRecordRest();
}

SInt32 CHandleStream::PassRecordRest() {
    // As reading characters up to a ";" would, without keeping the tokens: a damaged record's
    // rest can be long.
    const UInt8* const bytes = StreamBytes();
    const SInt32 end = LengthValue();
    SInt32 at = MarkerValue();
    char first = kNUL; // the current token's first character, NUL while it has none
    SInt32 passed = 0;
    for (;;) {
        if (at >= end) {
            SetMarkerValue(end);
            throw LException(readErr);
        }
        const char c = static_cast<char>(bytes[at++]);
        if (IsTokenByte(UInt8(c)) || (c == '#' && !AtLineStart(at - 1))) {
            if (first == kNUL) {
                first = c;
            }
        } else if (c == '#') {
            SetMarkerValue(at);
            EatCommentLine(true);
            at = MarkerValue();
        } else if (c == kCR || (c == kBlank && first != kNUL)) {
            if (first == ';') {
                break;
            }
            passed += first != kNUL;
            first = kNUL;
        }
    }
    SetMarkerValue(at);
    return passed;
}

namespace {
bool IsNumberToken(const char* token, SInt64& value);
std::string ShownToken(std::string_view token);
// The line that closes a picture's data: a CR and NUL end the data's line, then the comment.
constexpr std::string_view kPictureDataEnd("\r\0#End Picture Data\r\0", 21);
} // namespace

void CHandleStream::FindRecordEnd(SInt16 code) {
    const UInt8* const bytes = StreamBytes();
    const SInt32 end = LengthValue();
    const SInt32 from = mRecordFrom;
    mLineEndInside = -1;
    mRawEnd = std::numeric_limits<SInt32>::max();
    if (code == kPictureRecord && FindPictureEnd(from)) {
        return;
    }
    // The first line end as the writer ends its lines: a CR and a NUL, with no blank after them
    // (that is a string's end). Where a ";" stands before it, the record's end mark.
    for (SInt32 at = from; at < end;) {
        const void* found = std::memchr(bytes + at, kCR, size_t(end - at));
        if (found == nullptr) {
            break;
        }
        const SInt32 cr = SInt32(static_cast<const UInt8*>(found) - bytes);
        const bool lastByte = cr + 1 >= end;
        if (lastByte || (bytes[cr + 1] == kNUL && (cr + 2 >= end || bytes[cr + 2] != kBlank))) {
            if (cr > from && bytes[cr - 1] == ';') {
                mFieldsEnd = cr - 1;
                mRecordNext = lastByte ? end : cr + 2;
                return;
            }
            if (mLineEndInside < 0 && !lastByte) {
                mLineEndInside = cr;
            }
        }
        at = cr + 1;
    }
    if (end > from && bytes[end - 1] == ';') {
        // The data ends right after the mark, cut off before its line's end.
        mFieldsEnd = end - 1;
        mRecordNext = end;
        return;
    }
    // No end mark before the data ends: the data ends inside this record.
    mFieldsEnd = end;
    mRecordNext = end;
}

bool CHandleStream::FindPictureEnd(SInt32 from) {
    const UInt8* const bytes = StreamBytes();
    const std::string_view data(reinterpret_cast<const char*>(bytes), size_t(LengthValue()));
    const size_t found = data.find(kPictureDataEnd, size_t(from));
    if (found == std::string_view::npos) {
        return false;
    }
    return PictureDataEndsAt(SInt32(found));
}

bool CHandleStream::PictureDataEndsAt(SInt32 at) {
    const SInt32 end = LengthValue();
    if (at < 0 || size_t(end - std::min(at, end)) < kPictureDataEnd.size() ||
        std::memcmp(StreamBytes() + at, kPictureDataEnd.data(), kPictureDataEnd.size()) != 0) {
        return false;
    }
    const UInt8* const bytes = StreamBytes();
    const SInt32 line = at + SInt32(kPictureDataEnd.size()); // after the comment line
    mRawEnd = at;
    mLineEndInside = -1;
    mFastRoom = kRoom;
    mFieldsEnd = line;
    if (line < end && bytes[line] == ';') {
        mRecordNext = line + 1 < end && bytes[line + 1] == kCR ? std::min(line + 3, end) : line + 1;
    } else {
        // The end mark is gone: the comment line ends the record.
        mRecordNext = line;
    }
    return true;
}

CHandleStream::ERecordEnd CHandleStream::EndRecordAfterFields() {
    KnowExtent();
    mInRecord = false;
    if (mEndMet) {
        return ERecordEnd::early;
    }
    // Looked at without taking: separators, line ends and comment lines may stand between the
    // fields and the record's end.
    const UInt8* const bytes = StreamBytes();
    SInt32 at = MarkerValue();
    while (at < mFieldsEnd) {
        const UInt8 c = bytes[at];
        if (IsSeparator(c) || c == kCR) {
            ++at;
        } else if (c == '#' && AtLineStart(at)) {
            while (at < mFieldsEnd && bytes[at] != kCR) {
                ++at;
            }
        } else {
            break;
        }
    }
    if (at >= mFieldsEnd) {
        return ERecordEnd::asWritten;
    }
    mStrayAt = at;
    return ERecordEnd::strayData;
}

bool CHandleStream::MetRecordEnd() {
    if (!mEndMet) {
        mEndMet = true;
        mEarlyEndField = FieldName(mFieldIndex);
    }
    SetMarkerValue(mFieldsEnd);
    return true;
}

SInt32 CHandleStream::BytesEndAt(SInt32 at, SInt32 length, bool text) const {
    // The first NUL that ends a field: a text's has the field's blank after it, or the line's or
    // the record's end where those were lost with the blank.
    const UInt8* const bytes = StreamBytes();
    for (SInt32 from = 0; from < length;) {
        const void* nul = std::memchr(bytes + at + from, kNUL, size_t(length - from));
        if (nul == nullptr) {
            return -1;
        }
        const SInt32 i = SInt32(static_cast<const UInt8*>(nul) - bytes) - at;
        const SInt32 next = at + i + 1;
        if (!text || next >= at + length ||
            (next < LengthValue() && (bytes[next] == kBlank || bytes[next] == kCR || bytes[next] == ';'))) {
            return i;
        }
        from = i + 1;
    }
    return -1;
}

namespace {
// Whether a field ends at e in bytes whose NULs are in the given form, read up to limit (the
// record's end mark, or where its fields end) and length: counted bytes that end there end as
// a field does in any form the reader takes. A field's NUL ends it (a text's too: a NUL never
// stands inside one whose end was lost), as does its blank where NULs were made blanks or
// removed; where the NUL was lost with what came after it, the record's end mark, a blank
// before it, or a line end as the writer writes one (its NUL after it), or a comment line.
bool FieldEndsIn(const UInt8* p, SInt32 e, SInt32 limit, SInt32 length, bool text, UTransitForm::ENul nul) {
    if (e >= limit) {
        return e == limit;
    }
    const UInt8 lineNul = nul == UTransitForm::ENul::blanks ? UInt8(' ') : UInt8('\0');
    const auto lineEndAt = [&](SInt32 i) {
        if (i >= length || p[i] != '\r') {
            return false;
        }
        if (i + 1 >= length || p[i + 1] == '#' || nul == UTransitForm::ENul::removed) {
            return true;
        }
        return p[i + 1] == lineNul && (i + 2 >= length || p[i + 2] != ' ');
    };
    const UInt8 c = p[e];
    if (lineEndAt(e) || (c == ' ' && (e + 1 == limit || lineEndAt(e + 1)))) {
        return true;
    }
    switch (nul) {
    case UTransitForm::ENul::kept:
    case UTransitForm::ENul::alone:
        return c == '\0';
    case UTransitForm::ENul::blanks:
        // A NUL made a blank, and a text's field blank (or what its loss left) after it.
        return c == ' ' &&
               (!text || e + 1 >= limit || p[e + 1] == ' ' || p[e + 1] == '\r' || p[e + 1] == ';');
    case UTransitForm::ENul::removed:
        return !text || c == ' ';
    }
    return false;
}

// The code point of the UTF-8 sequence at p (n bytes there) and its length; 0 where it is none.
SInt32 Utf8At(const UInt8* p, SInt32 n, char32_t& code) {
    const UInt8 b0 = p[0];
    SInt32 length = 0;
    if (b0 < 0x80) {
        code = b0;
        return 1;
    }
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        length = 2;
        code = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        length = 3;
        code = b0 & 0x0F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        length = 4;
        code = b0 & 0x07;
    } else {
        return 0;
    }
    if (length > n) {
        return 0;
    }
    for (SInt32 i = 1; i < length; ++i) {
        if ((p[i] & 0xC0) != 0x80) {
            return 0;
        }
        code = (code << 6) | (p[i] & 0x3F);
    }
    // Overlong forms, surrogates and what lies past Unicode are not UTF-8.
    constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < kLeast[length] || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) {
        return 0;
    }
    return length;
}

// The letter of the UTF-8 sequence at p (n bytes there) added to letters in the score's encoding:
// one that encoding lacks as "?", named by its code point in lacking. The bytes it took; 0 where
// no letter stands there (a NUL, or bytes that are not UTF-8).
SInt32 TakeUtf8Letter(const UInt8* p, SInt32 n, std::string& letters, std::string& lacking) {
    char32_t code = 0;
    const SInt32 taken = Utf8At(p, n, code);
    if (taken == 0 || code == 0) {
        return 0;
    }
    unsigned char byte = UInt8(code);
    if (!UnicodeToMacRoman(code, byte)) {
        // Named by its code point: the notes are in the score's encoding too.
        byte = '?';
        char named[16];
        std::snprintf(named, sizeof named, "U+%04X ", unsigned(code));
        lacking += named;
    }
    letters += char(byte);
    return taken;
}

// Whether the n bytes at p are UTF-8 letters, one of them beyond ASCII, as an editor that
// re-encoded a score leaves a text: then letters holds them in the score's encoding, and lacking
// names those it lacks.
bool Utf8Letters(const UInt8* p, SInt32 n, std::string& letters, std::string& lacking) {
    std::string read;
    std::string named;
    bool beyondAscii = false;
    for (SInt32 at = 0; at < n;) {
        const SInt32 taken = TakeUtf8Letter(p + at, n - at, read, named);
        if (taken == 0) {
            return false;
        }
        beyondAscii = beyondAscii || taken > 1;
        at += taken;
    }
    if (!beyondAscii) {
        return false;
    }
    letters = std::move(read);
    lacking = std::move(named);
    return true;
}
} // namespace

SInt32 CHandleStream::CountedEnd(const UInt8* p, SInt32 from, SInt32 limit, SInt32 length, SInt32 count,
                                 SInt32 most, bool text, UTransitForm::ENul nul, bool lineEndRuns) {
    mUtf8Letters.clear();
    mCountedUtf8 = false;
    mUtf8LengthChanged = false;
    if (count < 0 || count > most || from > limit) {
        return -1;
    }
    // The bytes as counted, where they stand: not past a field's end. A text may hold a NUL of
    // its own, which the writer writes as it is; a NUL with the field's blank after it ends a
    // field whose count was damaged.
    const auto passesFieldEnd = [&] {
        for (SInt32 i = from; i < from + count; ++i) {
            if (p[i] == kNUL && (nul == UTransitForm::ENul::removed || nul == UTransitForm::ENul::blanks ||
                                 (i + 1 < length && p[i + 1] == kBlank))) {
                return true;
            }
        }
        return false;
    };
    if (count <= limit - from && !passesFieldEnd() &&
        FieldEndsIn(p, from + count, limit, length, text, nul)) {
        // In a file whose texts were re-encoded as UTF-8, a text of UTF-8 letters whose count
        // tells its bytes was changed there: its count told its letters before, and its length
        // now tells its bytes only by chance.
        if (text && mTransitForm.utf8Texts && Utf8Letters(p + from, count, mPendingBytes, mUtf8Letters)) {
            mCountedUtf8 = true;
            mUtf8LengthChanged = true;
            return from + count;
        }
        mPendingBytes.assign(reinterpret_cast<const char*>(p + from), size_t(count));
        return from + count;
    }
    // Then the count's letters walked: without the runs of blanks and tabs that a transit put
    // before the line ends inside a text, and as UTF-8, as an editor that re-encoded the file
    // left them, read into the score's encoding.
    for (const bool utf8 : {false, true}) {
        for (const bool runsOut : {false, true}) {
            if ((!utf8 && !runsOut) || (runsOut && !lineEndRuns)) {
                continue;
            }
            std::string letters;
            std::string lacking;
            bool beyondAscii = false;
            SInt32 e = from;
            bool walked = true;
            for (SInt32 n = 0; n < count && walked;) {
                if (e >= limit) {
                    walked = false;
                    break;
                }
                if (runsOut && (p[e] == kBlank || p[e] == '\t')) {
                    SInt32 r = e;
                    while (r < limit && (p[r] == kBlank || p[r] == '\t')) {
                        ++r;
                    }
                    if (r < length && p[r] == kCR) {
                        e = r; // a run a transit put there: not the text's
                        continue;
                    }
                }
                SInt32 taken = 1;
                if (utf8) {
                    taken = TakeUtf8Letter(p + e, limit - e, letters, lacking);
                    beyondAscii = beyondAscii || taken > 1;
                } else if (p[e] != kNUL) {
                    letters += char(p[e]);
                } else {
                    taken = 0;
                }
                if (taken == 0) {
                    walked = false;
                    break;
                }
                e += taken;
                ++n;
            }
            if (walked && (!utf8 || beyondAscii) && FieldEndsIn(p, e, limit, length, text, nul)) {
                mCountedUtf8 = utf8;
                mUtf8Letters = std::move(lacking);
                mPendingBytes = std::move(letters);
                return e;
            }
        }
    }
    return -1;
}

SInt32 CHandleStream::CountAtFieldEnd(SInt32 count, SInt32 most, bool text) {
    const SInt32 at = MarkerValue();
    const SInt32 limit = FieldsLimit();
    SInt32 end = -1;
    if (mOriginalAt.empty()) {
        end = CountedEnd(StreamBytes(), at, limit, LengthValue(), count, most, text, UTransitForm::ENul::kept,
                         false);
        if (end < 0) {
            return -1;
        }
        if (!mCountedUtf8) {
            return count; // read where they stand
        }
    } else {
        // In a file read in a form of transit, the bytes as the file holds them.
        end = CountedEnd(mTransitOriginal.data(), mOriginalAt[size_t(at)], mOriginalAt[size_t(limit)],
                         SInt32(mTransitOriginal.size()), count, most, text, mTransitForm.nul,
                         mTransitForm.blanksAtLineEnds || mTransitForm.tabsAtLineEnds);
        if (end < 0 || mRestoredAt[size_t(end)] > limit) {
            return -1;
        }
        end = mRestoredAt[size_t(end)];
    }
    if (mCountedUtf8) {
        NoteUtf8Text();
    }
    // The bytes are read by ReadAnyBytes, from mPendingBytes.
    mPendingEnd = end;
    mBytesCutOff = 1;
    return SInt32(mPendingBytes.size());
}

void CHandleStream::NoteUtf8Text() {
    mTransitForm.utf8Texts = true;
    const bool lengthChanged = std::exchange(mUtf8LengthChanged, false);
    if (!mInRecord) {
        return;
    }
    if (lengthChanged) {
        // Named by its count's field ("inside header text", "font name length" of a font name), but
        // a text's or rotated text's own ("text length"): the record names it.
        std::string field = FieldName(std::max(mFieldIndex - 1, 0));
        if (constexpr std::string_view kLength = " length"; field.ends_with(kLength)) {
            field.resize(field.size() - kLength.size());
        }
        NoteComing();
        StScoreReadLog::Note(std::string(ScoreRecordName(mRecordCode)) + PlaceText() +
                             (field == "text" ? "" : " " + field) +
                             ": its length had changed; read as UTF-8");
    }
    if (mUtf8Letters.empty()) {
        return;
    }
    // A letter the score's encoding lacks cannot be kept: it is named.
    mUtf8Letters.pop_back();
    const bool several = mUtf8Letters.find(' ') != std::string::npos;
    NoteComing();
    StScoreReadLog::Note(std::string(ScoreRecordName(mRecordCode)) + PlaceText() + ": its letter" +
                         (several ? "s " : " ") + mUtf8Letters + ", read as UTF-8, " +
                         (several ? "are" : "is") + " not in the score's encoding; \xD2?\xD3 used");
}

SInt32 CHandleStream::RepairedCount(SInt32 count, SInt32 most, bool text) {
    if (const SInt32 n = CountAtFieldEnd(count, most, text); n >= 0) {
        return n;
    }
    // The bytes run to their end, within the record.
    const SInt32 at = MarkerValue();
    const SInt32 limit = FieldsLimit();
    const SInt32 found = BytesEndAt(at, std::max(limit - at, 0), text);
    const SInt32 there = found >= 0 ? found : std::max(limit - at, 0);
    if (!EndsTokenAt(limit) && count > SInt64(limit) - at) {
        // No end mark before the data ends: the data ends inside this record.
        SetMarkerValue(limit);
        throw LException(readErr);
    }
    // Where an editor re-encoded the file's texts as UTF-8 and then a text's length changed
    // (letters typed in or taken out, one made two), its count tells neither its letters nor
    // its bytes: its bytes up to the field's end are its letters as UTF-8.
    if (std::string letters, lacking;
        Utf8Letters(StreamBytes() + at, there, letters, lacking) && SInt64(letters.size()) <= most) {
        mPendingBytes = std::move(letters);
        mUtf8Letters = std::move(lacking);
        mUtf8LengthChanged = true;
        NoteUtf8Text();
        mPendingEnd = at + there;
        mBytesCutOff = 1;
        return SInt32(mPendingBytes.size());
    }
    const SInt32 used = std::clamp(there, 0, most);
    // Bytes past the most kept are the field's all the same: the read of the kept ones passes
    // over them.
    mBytesCutOff = there - used;
    if (count >= 0 && count <= most && count == used) {
        return count; // the bytes end at the data's end, as counted: the reading's end, not theirs
    }
    NoteCountRepair(std::max(mFieldIndex - 1, 0), count, SInt64(limit) - at, used);
    return used;
}

void CHandleStream::NoteCountRepair(SInt32 index, SInt64 count, SInt64 available, SInt32 used) {
    if (!mInRecord) {
        return;
    }
    mCountRepaired = true;
    NoteComing();
    const char* why = count < 0           ? " out of range; "
                      : count > available ? " past its record's end; "
                                          : " does not match its bytes; ";
    NoteReadRepair(FieldWhat(index), std::to_string(count), why,
                   std::to_string(used) + (used == 1 ? " byte" : " bytes"));
}

void CHandleStream::TakeTransitForm(const char* programName) {
    const SInt32 at = MarkerValue();
    const ByteBlock& bytes = GetDataHandle();
    const UTransitForm::SForm form = UTransitForm::FormAt(bytes, at, programName);
    if (form.Written()) {
        return;
    }
    UTransitForm::SRestored restored = UTransitForm::Restore(bytes, at, form);
    mTransitForm = form;
    mOriginalAt = std::move(restored.originalAt);
    mRestoredAt = std::move(restored.restoredAt);
    mTransitOriginal = std::move(restored.original);
    SetDataHandle(std::move(restored.bytes));
    SetMarkerValue(at);
}

void CHandleStream::NoteDataInTransit() {
    if (mTransitForm.Written() || !mInRecord) {
        return;
    }
    StScoreReadLog::Note(RecordNamed() +
                         ": its data read as it came; the change of the file's line ends or NULs on its way "
                         "may have changed it");
}

SInt32 CHandleStream::FieldsOfCount(SInt64 count) {
    // Each field takes at least a digit and a separator: count the fields that stand there.
    const UInt8* const bytes = StreamBytes();
    const SInt32 limit = FieldsLimit();
    SInt64 there = 0;
    bool inToken = false;
    for (SInt32 at = MarkerValue(); at < limit && there <= count; ++at) {
        const bool tokenByte = IsTokenByte(bytes[at]) || bytes[at] == '#';
        there += tokenByte && !inToken;
        inToken = tokenByte;
    }
    if (count >= 0 && count <= there) {
        return SInt32(count);
    }
    const SInt32 used = SInt32(std::min<SInt64>(there, std::numeric_limits<SInt32>::max()));
    if (mInRecord) {
        mCountRepaired = true;
        NoteComing();
        NoteReadRepair(FieldWhat(std::max(mFieldIndex - 1, 0)), std::to_string(count),
                       count < 0 ? " out of range; " : " past its record's end; ", std::to_string(used));
    }
    return count < 0 ? 0 : used;
}

bool CHandleStream::OnlyBlanksAfterRecord() const {
    const UInt8* const bytes = StreamBytes();
    for (SInt32 at = std::max(mRecordNext, 0); at < LengthValue(); ++at) {
        if (!IsSeparator(bytes[at]) && bytes[at] != kCR && bytes[at] != '\t') {
            return false;
        }
    }
    return true;
}

CHandleStream::SRecordState CHandleStream::SaveRecord() const {
    SRecordState s;
    s.marker = MarkerValue();
    s.inRecord = mInRecord;
    s.recordCode = mRecordCode;
    s.fieldIndex = mFieldIndex;
    s.fieldNames = mFieldNames;
    s.namedFields = mNamedFields;
    s.namesFrom = mNamesFrom;
    s.endMet = mEndMet;
    s.fieldsEnd = mFieldsEnd;
    s.recordNext = mRecordNext;
    s.lineEndInside = mLineEndInside;
    s.rawEnd = mRawEnd;
    s.strayAt = mStrayAt;
    s.fastRoom = mFastRoom;
    s.recordFrom = mRecordFrom;
    s.placeH = mPlaceH;
    s.placeV = mPlaceV;
    s.placed = mPlaced;
    s.notedFrom = mNotedFrom;
    s.lastPeeked = mLastPeeked;
    s.earlyEndField = mEarlyEndField;
    return s;
}

void CHandleStream::RestoreRecord(const SRecordState& s) {
    SetMarkerValue(s.marker);
    mInRecord = s.inRecord;
    mRecordCode = s.recordCode;
    mFieldIndex = s.fieldIndex;
    mFieldNames = s.fieldNames;
    mNamedFields = s.namedFields;
    mNamesFrom = s.namesFrom;
    mEndMet = s.endMet;
    mFieldsEnd = s.fieldsEnd;
    mRecordNext = s.recordNext;
    mLineEndInside = s.lineEndInside;
    mRawEnd = s.rawEnd;
    mStrayAt = s.strayAt;
    mFastRoom = s.fastRoom;
    mRecordFrom = s.recordFrom;
    mPlaceH = s.placeH;
    mPlaceV = s.placeV;
    mPlaced = s.placed;
    mNotedFrom = s.notedFrom;
    mLastPeeked = s.lastPeeked;
    mEarlyEndField = s.earlyEndField;
}

SInt16 CHandleStream::ReadRecordCode(std::string& token) {
    const UInt8* const bytes = StreamBytes();
    const SInt32 end = LengthValue();
    SInt32 at = MarkerValue();
    // What may stand before a code: line ends, NULs, blanks, line feeds.
    while (at < end && (IsSeparator(bytes[at]) || bytes[at] == kCR)) {
        ++at;
    }
    SInt16 code = 0;
    if (ReadCodeAt(at, code)) [[likely]] {
        token.clear();
        return code;
    }
    // Not in the writer's form: the token, within the record it starts.
    SetMarkerValue(at);
    BeginRecord(-1);
    char read[256];
    try {
        ReadLString(read);
    } catch (const LException&) {
        LeaveRecord(); // between records: the data ends before another starts
        throw;
    }
    LeaveRecord();
    SInt64 number = 0;
    if (IsNumberToken(read, number)) {
        token.clear();
        return Held16(SInt32(std::clamp<SInt64>(number, std::numeric_limits<SInt32>::min(),
                                                std::numeric_limits<SInt32>::max())));
    }
    token = ShownToken(read);
    return -1;
}

bool CHandleStream::ReadCodeAt(SInt32 at, SInt16& code) {
    const UInt8* const bytes = StreamBytes();
    const SInt32 end = LengthValue();
    // Comment lines (tag lines) before the code, where a line starts; a ";" ends a comment line
    // met among records and stays, as the end mark of the record before (EatCommentLine).
    while (at < end && (bytes[at] == '#' || bytes[at] == kNUL || bytes[at] == kLF) && AtLineStart(at)) {
        if (bytes[at] == '#') {
            while (at < end && bytes[at] != kCR && bytes[at] != ';') {
                ++at;
            }
            if (at < end && bytes[at] == ';') {
                return false;
            }
        }
        ++at;
    }
    if (end - at < 3) {
        return false;
    }
    SInt32 value = 0;
    SInt32 n = 0;
    while (n < 5 && at + n < end && UInt32(bytes[at + n]) - '0' < 10) {
        value = value * 10 + (bytes[at + n] - '0');
        ++n;
    }
    if (n == 0 || at + n + 1 >= end || !IsFieldEnd(bytes + at + n)) {
        return false;
    }
    code = Held16(value);
    SetMarkerValue(at + n + 2);
    return true;
}

SInt32 CHandleStream::ReadLString(char* p, SInt32 n) {
    ReadExactBytes(p, n);
    p[n] = kNUL;
    return n;
}

void CHandleStream::ReadAnyBytes(char* p, SInt32 n) {
    if (n < 0) {
        throw LException(paramErr, "negative string length");
    }
    if (mPendingEnd >= 0) {
        // Counted bytes read elsewhere (CountAtFieldEnd): as a file in a form of transit holds
        // them, or read as UTF-8; the marker goes past them.
        mBytesCutOff = 0;
        const SInt32 taken = std::min(n, SInt32(mPendingBytes.size()));
        if (taken > 0) {
            std::memcpy(p, mPendingBytes.data(), size_t(taken));
        }
        SetMarkerValue(std::exchange(mPendingEnd, -1));
        return;
    }
    const SInt32 rest = std::exchange(mBytesCutOff, 0);
    if (n > 0) {
        ReadBlock(p, n); // what is there, and the error where that is fewer than n
    }
    SetMarkerValue(std::min(MarkerValue() + rest, LengthValue()));
}

SInt32 CHandleStream::ReadLString(unsigned char (&s)[256]) {
    char token[256] = {};
    ReadLString(token);
    const auto n = static_cast<SInt32>(std::strlen(token));
    s[0] = static_cast<unsigned char>(n);
    std::memcpy(s + 1, token, static_cast<size_t>(n));
    return n + 1;
}

void CHandleStream::EatComment() {
    EatCommentLine(false);
}

void CHandleStream::EatCommentLine(bool leaveEndMark) {
    // Taken from the bytes, as reading them one by one takes them: up to the first CR or ";",
    // then the NULs and CRs after it. Where a comment line is met among records, a ";" ends it
    // but stays, for the record whose end mark it is: a comment line the program writes ends
    // with its CR, and one that is damage must not take the record's end and the next record
    // with it. At the end of the data the peek sees the last byte read again; if that is one to
    // take, reading it fails.
    // Inside a record the comment ends with the record at the latest.
    const UInt8* const bytes = StreamBytes();
    const SInt32 end = FieldsLimit();
    SInt32 at = MarkerValue();
    while (at < end && bytes[at] != kCR && bytes[at] != ';') {
        ++at;
    }
    if (at >= end) {
        SetMarkerValue(end);
        if (EndsTokenAt(end)) {
            return;
        }
        throw LException(readErr);
    }
    if (bytes[at] == ';' && leaveEndMark) {
        mLastPeeked = ';';
        SetMarkerValue(at);
        return;
    }
    char last = static_cast<char>(bytes[at++]);
    while (at < end && (bytes[at] == kNUL || bytes[at] == kCR)) {
        last = static_cast<char>(bytes[at++]);
    }
    mLastPeeked = at < end ? static_cast<char>(bytes[at]) : last;
    if (at >= end && (last == kNUL || last == kCR)) {
        SetMarkerValue(end);
        throw LException(readErr);
    }
    SetMarkerValue(at);
}

bool CHandleStream::IsLineFeed(char& c) {
    return c == kCR || c == kLF;
}

void CHandleStream::MoveToStartOfHandle() {
    for (;;) {
        PeekData(&mLastPeeked, 1);
        if (mLastPeeked == '#' && AtLineStart(MarkerValue())) {
            EatCommentLine(true);
        } else if (mLastPeeked == kCR || mLastPeeked == kBlank) {
            mLastPeeked = static_cast<char>(ReadByte());
        } else {
            break;
        }
    }
}

bool CHandleStream::IsFloatToken(const char* token) {
    const char* p = token;
    if (*p == '+') {
        ++p;
    }
    double value = 0.0;
    const char* const end = p + std::strlen(p);
    const auto result = std::from_chars(p, end, value, std::chars_format::general);
    return p != end && result.ptr == end && result.ec != std::errc::invalid_argument;
}

SInt32 CHandleStream::TokenToLong(const char* token) {
    const char* p = token;
    bool negative = false;
    if (*p == '-' || *p == '+') {
        negative = *p == '-';
        ++p;
    }
    SInt64 value = 0;
    bool saturated = false;
    for (; *p >= '0' && *p <= '9'; ++p) {
        if (!saturated) {
            value = value * 10 + (*p - '0');
            if (value > SInt64(std::numeric_limits<SInt32>::max()) + 1) {
                saturated = true;
            }
        }
    }
    return Clamped(negative ? -value : value);
}

float CHandleStream::TokenToFloat(const char* token) {
    const char* p = token;
    if (*p == '+') {
        ++p;
    }
    // Parsed wide, so that a value beyond a float's range becomes infinity or zero as a
    // scan would give it, and independent of the user's locale.
    double value = 0.0;
    const auto result = std::from_chars(p, p + std::strlen(p), value, std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range) {
        return 0.0f;
    }
    if (result.ec != std::errc()) {
        return 0.0f;
    }
    if (value > std::numeric_limits<float>::max()) {
        return std::numeric_limits<float>::infinity();
    }
    if (value < -std::numeric_limits<float>::max()) {
        return -std::numeric_limits<float>::infinity();
    }
    return static_cast<float>(value);
}

namespace {
// Whether the token is a decimal number (a sign, then digits, nothing else); value is its value,
// held beyond 32 bits at a 33-bit bound so that it still shows which side it lies on.
bool IsNumberToken(const char* token, SInt64& value) {
    const char* p = token;
    const bool negative = *p == '-';
    p += *p == '-' || *p == '+';
    if (*p < '0' || *p > '9') {
        return false;
    }
    constexpr SInt64 kBeyond = SInt64(1) << 33;
    SInt64 magnitude = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        magnitude = std::min(magnitude * 10 + (*p - '0'), kBeyond);
    }
    value = negative ? -magnitude : magnitude;
    return *p == kNUL;
}

bool Beyond32Bits(SInt64 value) {
    return value < std::numeric_limits<SInt32>::min() || value > std::numeric_limits<SInt32>::max();
}

// A token as a note shows it: damaged data can hold anything, and the note is one line of text.
std::string ShownToken(std::string_view token) {
    if (token.empty()) {
        return "(nothing)";
    }
    constexpr size_t kMostShown = 16;
    std::string shown;
    for (const char c : token.substr(0, kMostShown)) {
        shown += c > ' ' && c < 0x7F ? c : '?';
    }
    if (token.size() > kMostShown) {
        shown += "...";
    }
    return shown;
}
} // namespace

std::string CHandleStream::FieldName(SInt32 index) const {
    const SInt32 named = index - mNamesFrom;
    if (mFieldNames != nullptr && named >= 0 && named < mNamedFields) {
        return mFieldNames[named];
    }
    return "field " + std::to_string(index + 1);
}

const char* CHandleStream::RecordKind() const {
    return mInRecord ? ScoreRecordName(mRecordCode) : nullptr;
}

size_t CHandleStream::StScoreReadLogCount() {
    return StScoreReadLog::Count();
}

namespace {
// A length in pixels at magnification 1 as inches to a tenth ("1.5 in").
std::string Inches(SInt32 pixels) {
    const SInt64 tenths = std::llround(double(pixels) * 10.0 / 72.0);
    const SInt64 magnitude = tenths < 0 ? -tenths : tenths;
    return std::string(tenths < 0 ? "-" : "") + std::to_string(magnitude / 10) + "." +
           std::to_string(magnitude % 10) + " in";
}
} // namespace

std::string CHandleStream::PlaceText() const {
    if (!mPlaced) {
        return {};
    }
    // Page 1 is the bottom page of the image; a place beyond the pages is told on the nearest.
    const SInt32 fromTop = mPlaceV >= 0 ? mPlaceV / mPageHeight : -1;
    const SInt32 page = std::clamp(mPageCount - fromTop, 1, std::max(mPageCount, 1));
    const SInt32 top = mPlaceV - (mPageCount - page) * mPageHeight;
    return " (page " + std::to_string(page) + ", " + Inches(mPlaceH) + " from the left, " + Inches(top) +
           " from the top)";
}

std::string CHandleStream::LineText(SInt32 at) const {
    const UInt8* const bytes = StreamBytes();
    const SInt32 end = std::clamp(at, 0, LengthValue());
    return " (line " + std::to_string(std::count(bytes, bytes + end, UInt8(kCR)) + 1) + ")";
}

std::string CHandleStream::RecordNamed() const {
    return ScoreRecordName(mRecordCode) + PlaceText();
}

void CHandleStream::PlaceEarlierNotes() {
    StScoreReadLog::AmendFrom(size_t(mNotedFrom), ScoreRecordName(mRecordCode), PlaceText());
    mNotedFrom = -1;
}

std::string CHandleStream::FieldWhat(SInt32 index) const {
    return std::string(mInRecord ? ScoreRecordName(mRecordCode) : "record") + PlaceText() + " " +
           FieldName(index);
}

SInt32 CHandleStream::HeldField(SInt64 value, SInt32 lo, SInt32 hi, SInt32 index, std::string_view shown) {
    const SInt32 held = value < lo ? lo : hi;
    if (mInRecord) {
        NoteComing();
        NoteReadRepair(FieldWhat(index), shown.empty() ? std::to_string(value) : ShownToken(shown),
                       " out of range; ", std::to_string(held));
    }
    return held;
}

SInt32 CHandleStream::HeldSize(SInt64 value, SInt32 lo, SInt32 hi, SInt32 index) {
    const SInt64 magnitude = value < 0 ? -value : value;
    const SInt32 held = SInt32(std::clamp<SInt64>(magnitude, std::max(lo, 1), hi));
    if (mInRecord) {
        NoteComing();
        NoteReadRepair(FieldWhat(index), std::to_string(value), " out of range; ", std::to_string(held));
    }
    return held;
}

SInt32 CHandleStream::NotANumber(std::string_view token, SInt32 value, SInt32 lo, SInt32 hi, SInt32 index) {
    const SInt32 used = std::clamp(value, lo, hi);
    if (mInRecord) {
        NoteComing();
        NoteReadRepair(FieldWhat(index), ShownToken(token), " not a number; ", std::to_string(used));
    }
    return used;
}

SInt32 CHandleStream::ReadAnyNumber(SInt32 lo, SInt32 hi) {
    // A number in the writer's form near the end of the data, or after separators, is still
    // taken straight from the bytes; anything else (a comment, a plus, letters, a token running
    // to the end of the data) is split and read as any token is, from where it began. Nothing is
    // read past the record's end.
    const UInt8* const bytes = StreamBytes();
    const SInt32 end = FieldsLimit();
    SInt32 at = MarkerValue();
    while (at < end && IsSeparator(bytes[at])) {
        ++at;
    }
    if (MeetsRecordEnd(at)) {
        return 0;
    }
    const SInt32 start = at;
    const bool negative = at < end && bytes[at] == '-';
    at += negative;
    const SInt32 first = at;
    SInt64 value = 0;
    // Ten digits cannot overflow 64 bits; a longer number goes the long way.
    while (at < end && at - first < 10 && bytes[at] >= '0' && bytes[at] <= '9') {
        value = value * 10 + (bytes[at++] - '0');
    }
    if (at > first) {
        const SInt32 digitsEnd = at;
        while (at < end && (bytes[at] == kNUL || bytes[at] == kLF)) {
            ++at;
        }
        // Inside a record a CR is damage within the field, not its end, but where a comment line
        // follows it: the field ends at its line end.
        if (at < end &&
            (bytes[at] == kBlank || (bytes[at] == kCR && (!mInRecord || CommentLineInRecord(at + 1))))) {
            SetMarkerValue(at + 1);
            value = negative ? -value : value;
            if (Beyond32Bits(value)) {
                return HeldField(value, lo, hi, mFieldIndex,
                                 std::string_view(reinterpret_cast<const char*>(bytes) + start,
                                                  size_t(digitsEnd - start)));
            }
            return SInt32(value);
        }
    }
    char token[256];
    ReadLString(token);
    SInt64 number = 0;
    if (!IsNumberToken(token, number)) {
        return NotANumber(token, TokenToLong(token), lo, hi, mFieldIndex);
    }
    if (Beyond32Bits(number)) {
        return HeldField(number, lo, hi, mFieldIndex, token);
    }
    return SInt32(number);
}

CHandleStream& CHandleStream::operator>>(float& v) {
    // The writer's form (one to nine digits, a point, one digit, NUL and blank) is taken from the
    // bytes: the tenths as a whole number divided by ten are the nearest double to the decimal,
    // as the token's conversion finds it, and so the same float.
    const UInt8* const bytes = StreamBytes();
    const SInt32 at = MarkerValue();
    if (LengthValue() - at - 2 >= mFastRoom) {
        const UInt8* const p = bytes + at;
        UInt64 tenths = 0;
        SInt32 n = 0;
        while (n < 9 && UInt32(p[n]) - '0' < 10) {
            tenths = tenths * 10 + (p[n++] - '0');
        }
        if (n > 0 && p[n] == '.' && UInt32(p[n + 1]) - '0' < 10 && IsFieldEnd(p + n + 2)) {
            tenths = tenths * 10 + (p[n + 1] - '0');
            v = static_cast<float>(double(tenths) / 10.0);
            SetMarkerValue(at + n + 4);
            ++mFieldIndex;
            return *this;
        }
    }
    const SInt32 index = mFieldIndex++;
    SInt32 start = at;
    while (start < FieldsLimit() && IsSeparator(bytes[start])) {
        ++start;
    }
    if (MeetsRecordEnd(start)) {
        v = 0.0f;
        return *this;
    }
    char token[256];
    ReadLString(token);
    v = TokenToFloat(token);
    if (!IsFloatToken(token) && mInRecord) {
        NoteComing();
        char used[32];
        const auto written = std::to_chars(used, used + sizeof used, v);
        NoteReadRepair(FieldWhat(index), ShownToken(token), " not a number; ",
                       std::string_view(used, size_t(written.ptr - used)));
    }
    return *this;
}
CHandleStream& CHandleStream::operator>>(char& c) {
    // A token of one character before its blank or CR, as a record's end is, is taken straight
    // from the bytes.
    const UInt8* const bytes = StreamBytes();
    const SInt32 at = MarkerValue();
    if (LengthValue() - at >= 2) {
        const char first = static_cast<char>(bytes[at]);
        const char next = static_cast<char>(bytes[at + 1]);
        if (first != '#' && first != kBlank && first != kCR && first != kLF && first != kNUL &&
            (next == kBlank || next == kCR)) {
            c = first;
            SetMarkerValue(at + 2);
            return *this;
        }
    }
    char token[256];
    ReadLString(token);
    c = token[0];
    return *this;
}
CHandleStream& CHandleStream::operator>>(char* buffer) {
    ReadLString(buffer);
    return *this;
}
CHandleStream& CHandleStream::operator>>(Str255& s) {
    ReadLString(s.data);
    return *this;
}
CHandleStream& CHandleStream::operator>>(LStr255& s) {
    const SInt32 n = ReadNumber(std::numeric_limits<SInt32>::min(), std::numeric_limits<SInt32>::max());
    ++mFieldIndex;
    if (mEndMet) {
        s = LStr255(); // the record's end stands where the string would
        return *this;
    }
    if (n == 0) {
        // An empty string is "0 " twice; a 0 with other bytes after it is a damaged count.
        const UInt8* const bytes = StreamBytes();
        SInt32 at = MarkerValue();
        while (at < FieldsLimit() && bytes[at] == kNUL) {
            ++at;
        }
        if (at + 1 < FieldsLimit() && bytes[at] == '0' &&
            (bytes[at + 1] == kBlank || bytes[at + 1] == kNUL)) {
            char discarded[256];
            ReadLString(discarded); // the second "0 " of an empty string
            s = LStr255();
            return *this;
        }
    }
    // The bytes stand as they are, blanks and CRs included; the NUL and blank after them
    // are skipped by the next token read.
    const SInt32 used = BytesOfText(n, 255);
    char bytes[256];
    ReadLString(bytes, used);
    s.Assign(bytes, static_cast<UInt8>(used));
    return *this;
}
CHandleStream& CHandleStream::operator>>(ByteBlock& block) {
    ReadHandle(block);
    return *this;
}
