#include "CHandleStream.h"

#include "ScoreTypes.h"
#include "SymbolRecord.h"

#include <algorithm>
#include <array>
#include <charconv>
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
} // namespace

// ---------------------------------------------------------------- writing

CHandleStream& CHandleStream::operator<<(float v) {
    WriteFloatField(v);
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
        while (at < end && UFieldReader::IsTokenByte(bytes[at])) {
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
            if (AtLineStart(at - 1) || (length == 0 && mFrame.InRecord() && CommentLineInRecord(at - 1))) {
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
            if (length == 0 && mFrame.InRecord() && CommentLineInRecord(at)) {
                continue; // a line end before a comment line between two fields
            }
            if (!mFrame.InRecord() || length == 0 || CommentLineInRecord(at)) {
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
    return UFieldReader::CommentLineAt(StreamBytes(), at, FieldsLimit());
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
        if (UFieldReader::IsTokenByte(UInt8(c)) || (c == '#' && !AtLineStart(at - 1))) {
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

CHandleStream::ERecordEnd CHandleStream::EndRecordAfterFields() {
    KnowExtent();
    return mFrame.EndAfterFields(StreamBytes(), MarkerValue());
}

bool CHandleStream::MetRecordEnd() {
    if (!mFrame.EndMet()) {
        mFrame.MeetEnd(mNotes.FieldName(mFieldIndex));
    }
    SetMarkerValue(mFrame.FieldsEnd());
    return true;
}

void CHandleStream::NoteUtf8Text() {
    mCounted.TellUtf8Texts();
    const bool lengthChanged = mCounted.TakeLengthChanged();
    if (!mFrame.InRecord()) {
        return;
    }
    mNotes.NoteUtf8Text(mFrame.Code(), std::max(mFieldIndex - 1, 0), lengthChanged, mCounted.Lacking());
}

SInt32 CHandleStream::RepairedCount(SInt32 count, SInt32 most, bool text) {
    const SInt32 at = MarkerValue();
    const SInt32 limit = FieldsLimit();
    if (const SInt32 n = mCounted.AtFieldEnd(StreamBytes(), LengthValue(), at, limit, count, most, text);
        n >= 0) {
        if (mCounted.ReadAsUtf8()) {
            NoteUtf8Text();
        }
        return n;
    }
    // The bytes run to their end, within the record.
    const SInt32 found =
        UFieldReader::BytesEndAt(StreamBytes(), LengthValue(), at, std::max(limit - at, 0), text);
    const SInt32 there = found >= 0 ? found : std::max(limit - at, 0);
    if (!EndsTokenAt(limit) && count > SInt64(limit) - at) {
        // No end mark before the data ends: the data ends inside this record.
        SetMarkerValue(limit);
        throw LException(readErr);
    }
    // Where an editor re-encoded the file's texts as UTF-8 and then a text's length changed
    // (letters typed in or taken out, one made two), its count tells neither its letters nor
    // its bytes: its bytes up to the field's end are its letters as UTF-8.
    if (const SInt32 n = mCounted.Utf8ToFieldEnd(StreamBytes(), at, there, most); n >= 0) {
        NoteUtf8Text();
        return n;
    }
    const SInt32 used = std::clamp(there, 0, most);
    // Bytes past the most kept are the field's all the same: the read of the kept ones passes
    // over them.
    mCounted.CutOff(there - used);
    if (count >= 0 && count <= most && count == used) {
        return count; // the bytes end at the data's end, as counted: the reading's end, not theirs
    }
    NoteCountRepair(std::max(mFieldIndex - 1, 0), count, SInt64(limit) - at, used);
    return used;
}

void CHandleStream::NoteCountRepair(SInt32 index, SInt64 count, SInt64 available, SInt32 used) {
    if (!mFrame.InRecord()) {
        return;
    }
    mFrame.CountWasRepaired();
    const char* why = count < 0           ? " out of range; "
                      : count > available ? " past its record's end; "
                                          : " does not match its bytes; ";
    mNotes.NoteRepair(KindNamed(), index, std::to_string(count), why,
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
    ByteBlock given = std::move(restored.bytes);
    mCounted.TakeTransit(form, std::move(restored));
    SetDataHandle(std::move(given));
    SetMarkerValue(at);
}

void CHandleStream::NoteDataInTransit() {
    if (mCounted.Form().Written() || !mFrame.InRecord()) {
        return;
    }
    mNotes.NoteDataInTransit(mFrame.Code());
}

SInt32 CHandleStream::FieldsOfCount(SInt64 count) {
    // Each field takes at least a digit and a separator: count the fields that stand there.
    const UInt8* const bytes = StreamBytes();
    const SInt32 limit = FieldsLimit();
    SInt64 there = 0;
    bool inToken = false;
    for (SInt32 at = MarkerValue(); at < limit && there <= count; ++at) {
        const bool tokenByte = UFieldReader::IsTokenByte(bytes[at]) || bytes[at] == '#';
        there += tokenByte && !inToken;
        inToken = tokenByte;
    }
    if (count >= 0 && count <= there) {
        return SInt32(count);
    }
    const SInt32 used = SInt32(std::min<SInt64>(there, std::numeric_limits<SInt32>::max()));
    if (mFrame.InRecord()) {
        mFrame.CountWasRepaired();
        mNotes.NoteRepair(KindNamed(), std::max(mFieldIndex - 1, 0), std::to_string(count),
                          count < 0 ? " out of range; " : " past its record's end; ", std::to_string(used));
    }
    return count < 0 ? 0 : used;
}

CHandleStream::SRecordState CHandleStream::SaveRecord() const {
    return {MarkerValue(), mFrame.Code(), mFieldIndex, mLastPeeked, mFrame.Saved(), mNotes.Saved()};
}

void CHandleStream::RestoreRecord(const SRecordState& s) {
    SetMarkerValue(s.marker);
    mFieldIndex = s.fieldIndex;
    mLastPeeked = s.lastPeeked;
    mFrame.Restore(s.frame);
    mNotes.Restore(s.notes);
}

SInt16 CHandleStream::ReadRecordCode(std::string& token) {
    const UInt8* const bytes = StreamBytes();
    const SInt32 end = LengthValue();
    SInt32 at = MarkerValue();
    // What may stand before a code: line ends, NULs, blanks, line feeds.
    while (at < end && (UFieldReader::IsSeparator(bytes[at]) || bytes[at] == kCR)) {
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
    if (UFieldReader::IsNumberToken(read, number)) {
        token.clear();
        return UFieldReader::Held16(SInt32(std::clamp<SInt64>(number, std::numeric_limits<SInt32>::min(),
                                                              std::numeric_limits<SInt32>::max())));
    }
    token = CReadNotes::ShownToken(read);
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
    if (n == 0 || at + n + 1 >= end || !UFieldReader::IsFieldEnd(bytes + at + n)) {
        return false;
    }
    code = UFieldReader::Held16(value);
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
    // Counted bytes read elsewhere (RepairedCount): as a file in a form of transit holds them, or
    // read as UTF-8; the marker goes past them.
    if (const SInt32 end = mCounted.TakePending(p, n); end >= 0) {
        SetMarkerValue(end);
        return;
    }
    const SInt32 rest = mCounted.TakeCutOff();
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

const char* CHandleStream::RecordKind() const {
    return KindNamed();
}

const char* CHandleStream::KindNamed() const {
    return mFrame.InRecord() ? ScoreRecordName(mFrame.Code()) : nullptr;
}

SInt32 CHandleStream::HeldField(SInt64 value, SInt32 lo, SInt32 hi, SInt32 index, std::string_view shown) {
    const SInt32 held = value < lo ? lo : hi;
    if (mFrame.InRecord()) {
        mNotes.NoteRepair(KindNamed(), index,
                          shown.empty() ? std::to_string(value) : CReadNotes::ShownToken(shown),
                          " out of range; ", std::to_string(held));
    }
    return held;
}

SInt32 CHandleStream::HeldSize(SInt64 value, SInt32 lo, SInt32 hi, SInt32 index) {
    const SInt64 magnitude = value < 0 ? -value : value;
    const SInt32 held = SInt32(std::clamp<SInt64>(magnitude, std::max(lo, 1), hi));
    if (mFrame.InRecord()) {
        mNotes.NoteRepair(KindNamed(), index, std::to_string(value), " out of range; ", std::to_string(held));
    }
    return held;
}

SInt32 CHandleStream::NotANumber(std::string_view token, SInt32 value, SInt32 lo, SInt32 hi, SInt32 index) {
    const SInt32 used = std::clamp(value, lo, hi);
    if (mFrame.InRecord()) {
        mNotes.NoteRepair(KindNamed(), index, CReadNotes::ShownToken(token), " not a number; ",
                          std::to_string(used));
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
    while (at < end && UFieldReader::IsSeparator(bytes[at])) {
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
        if (at < end && (bytes[at] == kBlank ||
                         (bytes[at] == kCR && (!mFrame.InRecord() || CommentLineInRecord(at + 1))))) {
            SetMarkerValue(at + 1);
            value = negative ? -value : value;
            if (UFieldReader::Beyond32Bits(value)) {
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
    if (!UFieldReader::IsNumberToken(token, number)) {
        return NotANumber(token, TokenToLong(token), lo, hi, mFieldIndex);
    }
    if (UFieldReader::Beyond32Bits(number)) {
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
    if (LengthValue() - at - 2 >= mFrame.FastRoom()) {
        const UInt8* const p = bytes + at;
        UInt64 tenths = 0;
        SInt32 n = 0;
        while (n < 9 && UInt32(p[n]) - '0' < 10) {
            tenths = tenths * 10 + (p[n++] - '0');
        }
        if (n > 0 && p[n] == '.' && UInt32(p[n + 1]) - '0' < 10 && UFieldReader::IsFieldEnd(p + n + 2)) {
            tenths = tenths * 10 + (p[n + 1] - '0');
            v = static_cast<float>(double(tenths) / 10.0);
            SetMarkerValue(at + n + 4);
            ++mFieldIndex;
            return *this;
        }
    }
    const SInt32 index = mFieldIndex++;
    SInt32 start = at;
    while (start < FieldsLimit() && UFieldReader::IsSeparator(bytes[start])) {
        ++start;
    }
    if (MeetsRecordEnd(start)) {
        v = 0.0f;
        return *this;
    }
    char token[256];
    ReadLString(token);
    v = TokenToFloat(token);
    if (!IsFloatToken(token) && mFrame.InRecord()) {
        char used[32];
        const auto written = std::to_chars(used, used + sizeof used, v);
        mNotes.NoteRepair(KindNamed(), index, CReadNotes::ShownToken(token), " not a number; ",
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
    if (mFrame.EndMet()) {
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
