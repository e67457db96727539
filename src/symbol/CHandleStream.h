#pragma once
// The text token stream of score files, the private clipboard flavour and drag data.
//
// Every value is written as text followed by a NUL and a blank; reading splits the bytes into
// tokens at blanks and carriage returns, skips NULs and line feeds, and skips "#" comment lines.

#include "LHandleStream.h"
#include "LString.h"
#include "MacTypes.h"

#include <array>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>

class CHandleStream : public LHandleStream {
public:
    // The longest token the reader keeps; the rest of a longer token is consumed and dropped.
    static constexpr SInt32 kMaxTokenLength = 254;

    CHandleStream() = default;
    explicit CHandleStream(ByteBlock bytes) : LHandleStream(std::move(bytes)) {}
    ~CHandleStream() override = default;

    // Writing. Numbers are written where they are asked for: a score writes hundreds of thousands.
    CHandleStream& operator<<(SInt32 v) {
        WriteNumberField(v);
        return *this;
    }
    CHandleStream& operator<<(SInt16 v) {
        WriteNumberField(v);
        return *this;
    }
    CHandleStream& operator<<(SInt8 v) {
        WriteNumberField(v);
        return *this;
    }
    // The 32 bits are written as a signed value: from 2^31 up the number is negative.
    CHandleStream& operator<<(UInt32 v) {
        WriteNumberField(static_cast<SInt32>(v));
        return *this;
    }
    CHandleStream& operator<<(UInt16 v) {
        WriteNumberField(v);
        return *this;
    }
    CHandleStream& operator<<(UInt8 v) {
        WriteNumberField(v);
        return *this;
    }
    CHandleStream& operator<<(bool v) {
        WriteNumberField(v ? 1 : 0);
        return *this;
    }
    CHandleStream& operator<<(float v);
    CHandleStream& operator<<(char c);
    CHandleStream& operator<<(const Point& p);
    CHandleStream& operator<<(const Rect& r);
    CHandleStream& operator<<(const RGBColor& c);
    // The C string and its NUL, as WriteLString writes it; the record ends and tags of a score
    // are written this way, and a literal's length is known where it is written.
    CHandleStream& operator<<(const char* cString) {
        Put(cString, static_cast<SInt32>(std::strlen(cString)) + 1);
        return *this;
    }
    CHandleStream& operator<<(const Str255& s);
    CHandleStream& operator<<(const LStr255& s);
    CHandleStream& operator<<(const ByteBlock& block);
    // The numbers one after the other, each as operator<< writes it alone. A record's numbers take
    // one reservation of room together: a score writes hundreds of thousands of them.
    void WriteNumberFields(std::initializer_list<SInt32> values) {
        if (UInt8* room = AppendRoom(SInt32(values.size()) * kMostNumberField)) {
            char* const start = reinterpret_cast<char*>(room);
            char* at = start;
            for (const SInt32 v : values) {
                at = PutNumberField(at, v);
            }
            Commit(SInt32(at - start));
        } else {
            for (const SInt32 v : values) {
                WriteAnyNumberField(v);
            }
        }
    }
    // Number fields, then bytes with a NUL and a blank after them (as a Str255's characters are
    // written), then more number fields, in one reservation of room: every glyph sign's record
    // ends with its font name between fields.
    void WriteFieldsAroundBytes(std::initializer_list<SInt32> before, std::string_view bytes,
                                std::initializer_list<SInt32> after) {
        constexpr size_t kMostBytes = 255;
        const SInt32 fields = SInt32(before.size() + after.size());
        UInt8* room = bytes.size() <= kMostBytes
                          ? AppendRoom(fields * kMostNumberField + SInt32(bytes.size()) + 2)
                          : nullptr;
        if (room == nullptr) {
            WriteFieldsAroundBytesApart(before, bytes, after);
            return;
        }
        char* const start = reinterpret_cast<char*>(room);
        char* at = start;
        for (const SInt32 v : before) {
            at = PutNumberField(at, v);
        }
        if (!bytes.empty()) {
            std::memcpy(at, bytes.data(), bytes.size());
            at += bytes.size();
        }
        *at++ = '\0';
        *at++ = ' ';
        for (const SInt32 v : after) {
            at = PutNumberField(at, v);
        }
        Commit(SInt32(at - start));
    }
    // Fields are 32-bit: a 64-bit value or a double must be narrowed on purpose.
    CHandleStream& operator<<(long) = delete;
    CHandleStream& operator<<(unsigned long) = delete;
    CHandleStream& operator<<(long long) = delete;
    CHandleStream& operator<<(double) = delete;

    // Reading.
    // Integers are read where they are used: a score holds hundreds of thousands of them.
    CHandleStream& operator>>(SInt32& v) { return Take(v); }
    CHandleStream& operator>>(SInt16& v) { return Take(v); }
    CHandleStream& operator>>(SInt8& v) { return Take(v); }
    CHandleStream& operator>>(UInt32& v) { return Take(v); }
    CHandleStream& operator>>(UInt16& v) { return Take(v); }
    CHandleStream& operator>>(UInt8& v) { return Take(v); }
    CHandleStream& operator>>(bool& v) { return Take(v); }
    // Integer fields one after the other, each as operator>> reads it alone. A sign's record
    // starts with a dozen of them: where they all stand in the writer's short form, they are
    // read with the marker kept in hand, and the first that does not goes the long way with
    // the rest.
    template <class... T> void ReadNumberFields(T&... fields) {
        const UInt8* const bytes = StreamBytes();
        const SInt32 at = MarkerValue();
        // Each short field takes at most kRoom bytes: with this room at the start, every one of
        // them has kRoom ahead of it, as ReadNumber asks.
        bool inHand = LengthValue() - at >= SInt32(sizeof...(T)) * kRoom;
        const UInt8* p = bytes + at;
        SInt32 index = mFieldIndex;
        auto one = [&](auto& field) {
            using Field = std::remove_reference_t<decltype(field)>;
            if (inHand) {
                SInt32 value = 0;
                SInt32 taken = ShortFieldAt(p, value);
                if (taken == 0) {
                    taken = NegativeFieldAt(p, value);
                }
                if (taken != 0) {
                    p += taken;
                    Store(Within<Field>(value, index), field);
                    ++index;
                    return;
                }
                inHand = false;
                SetMarkerValue(SInt32(p - bytes));
                mFieldIndex = index;
            }
            Take(field);
        };
        (one(fields), ...);
        if (inHand) {
            SetMarkerValue(SInt32(p - bytes));
            mFieldIndex = index;
        }
    }
    CHandleStream& operator>>(float& v);
    CHandleStream& operator>>(char& c);
    // Every sign's record holds a colour, and many a point: read where they are used, like the
    // numbers they are made of.
    CHandleStream& operator>>(Point& p) { return *this >> p.v >> p.h; }
    CHandleStream& operator>>(Rect& r) { return *this >> r.top >> r.left >> r.bottom >> r.right; }
    CHandleStream& operator>>(RGBColor& c) { return *this >> c.red >> c.green >> c.blue; }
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
    // Passes over what a number read passes over before its digits (NULs, blanks, line feeds),
    // as a string's NUL and blank: the fields after it can then be read together.
    void SkipSeparators() {
        SInt32 at = MarkerValue();
        while (at < LengthValue() && IsSeparator(StreamBytes()[at])) {
            ++at;
        }
        SetMarkerValue(at);
    }
    // Throws readErr where fewer than n bytes are left: a count of bytes that reaches past the
    // end of the data means the data ends early, as reading them would find.
    void NeedBytes(SInt32 n) const {
        if (n > LengthValue() - MarkerValue()) {
            throw LException(readErr);
        }
    }
    // Reads exactly n bytes as they stand into p and ends them with a NUL (p holds n + 1).
    virtual SInt32 ReadLString(char* p, SInt32 n);
    // The same without the NUL (p holds n): a counted string's characters, read in place. Where
    // fewer than n bytes are left, they are read and readErr is thrown.
    void ReadExactBytes(char* p, SInt32 n);
    // Reads one token into p (255 bytes) and ends it with a NUL; returns its length.
    virtual SInt32 ReadLString(char* p);
    // Reads one token as a counted string; returns length + 1.
    virtual SInt32 ReadLString(unsigned char (&s)[256]);
    // Discards bytes up to and including the first CR or ";", then any NULs and CRs after it:
    // a comment line, or the end of a record.
    virtual void EatComment();
    // Passes over tokens up to and including the first that starts with ";", as reading
    // characters until a ";" comes does: the rest of a record that its reader left. Returns how
    // many tokens came before the ";".
    SInt32 SkipPastRecordEnd();
    virtual bool IsLineFeed(char& c);
    // Skips comment lines, CRs and blanks up to the next other byte.
    virtual void MoveToStartOfHandle();

    // The end of a record as the writer leaves it (";", a CR and the NUL of the C string it is
    // written as) and the next record's type code in the writer's form, read in one step: a score
    // has tens of thousands of records. Takes them to the same place and code as reading tokens
    // up to the ";" and then the code would; false, with the marker unmoved, for any other bytes.
    bool ReadRecordEndAndCode(SInt16& code) {
        const SInt32 at = MarkerValue();
        if (LengthValue() - at < kRecordEndLength + kRoom) {
            return false;
        }
        const UInt8* const p = StreamBytes() + at;
        if (p[0] != ';' || p[1] != '\r' || p[2] != '\0') {
            return false;
        }
        SInt32 value = 0;
        const SInt32 taken = ShortFieldAt(p + kRecordEndLength, value);
        if (taken == 0) {
            return false;
        }
        SetMarkerValue(at + kRecordEndLength + taken);
        code = Held16(value);
        return true;
    }

    // ---- Damaged records.
    // A record's fields are read between BeginRecord and EndRecord. A field read there that is
    // not a number, or whose number its type cannot hold, is noted in the current read log
    // (StScoreReadLog) under the record's kind and the field's name, and the nearest value the
    // type holds is used: no value is cut to its low bits. A number read that meets the record's
    // end mark (";") takes 0 and leaves the mark where it stands. Outside a record the same values
    // are read without a note.
    // The record's kind is named from its type code only where something is noted: a score
    // holds tens of thousands of records.
    void BeginRecord(SInt16 code) {
        mInRecord = true;
        mRecordCode = code;
        mFieldIndex = 0;
        mFieldNames = nullptr;
        mNamedFields = 0;
        mNamesFrom = 0;
        mEndMet = false;
        mNextRecordAt = -1;
        mPlaced = false;
        mNotedFrom = -1;
    }
    // The pages of the score being read (at magnification 1): with them, a note of a sign's
    // record says where the sign stands, so that the user can find it.
    void SetPages(SInt32 pageHeight, SInt32 pageCount) {
        mPageHeight = pageHeight;
        mPageCount = pageCount;
    }
    // Where the record's element stands in the score's image, as its record gives it; notes
    // made of the record before (its size, say) are told it too.
    void PlaceRecord(SInt32 h, SInt32 v) {
        if (mInRecord && mPageHeight > 0) {
            mPlaceH = h;
            mPlaceV = v;
            mPlaced = true;
            if (mNotedFrom >= 0) [[unlikely]] {
                PlaceEarlierNotes();
            }
        }
    }
    // Names the fields read from here on, in the order they are read: every integer, float and
    // counted string (LStr255) is a field; the characters of a string are not. A field past the
    // names is called by its place in the record.
    template <size_t N> void NameFields(const char* const (&names)[N]) {
        mFieldNames = names;
        mNamedFields = SInt32(N);
        mNamesFrom = mFieldIndex;
    }
    enum class ERecordEnd : UInt8 {
        asWritten, // the fields end at the record's end mark
        early,     // the end mark came where a field was still to be read
        strayData  // something other than the end mark follows the fields
    };
    // How the record's fields ended; the marker does not move. Ends the record.
    ERecordEnd EndRecord() {
        mInRecord = false;
        if (mEndMet) {
            return ERecordEnd::early;
        }
        const SInt32 at = MarkerValue();
        if (at < LengthValue() && StreamBytes()[at] == ';') {
            return ERecordEnd::asWritten;
        }
        return EndAfterFields();
    }
    // Ends a record without looking at its end: one passed over unread.
    void LeaveRecord() { mInRecord = false; }
    // Every record stands on a line of its own. Where the record just ended lost its end mark
    // (damaged, or taken into one of its fields), its line's end is its end: the marker goes to
    // the next line, where the next record starts, and true is returned. False, with the marker
    // unmoved, where the record's end is its end mark, to be passed over as always.
    bool TakeNextLineRecord() {
        if (mNextRecordAt < 0) {
            return false;
        }
        SetMarkerValue(mNextRecordAt);
        mNextRecordAt = -1;
        return true;
    }
    // The kind of the record being read, or null between records.
    const char* RecordKind() const;
    // The kind of the record read last and, where it is known, its place: "direction sign (page
    // 2, 1.5 in from the left, 3.0 in from the top)".
    std::string RecordNamed() const;
    // The field at which the record's end mark came early ("its width").
    const std::string& EarlyEndField() const { return mEarlyEndField; }

    // Conversions of a token, exposed for readers that tokenise themselves. Text that is not
    // a number gives 0; digits after a leading number are ignored ("12ab" is 12); integers
    // beyond 32 bits are held at the nearest 32-bit limit.
    static SInt32 TokenToLong(const char* token);
    static float TokenToFloat(const char* token);
    // Whether the token is a floating-point number and nothing else.
    static bool IsFloatToken(const char* token);

private:
    // A comment line met while reading: as EatComment, but with leaveEndMark a ";" before the
    // line's CR ends the comment and is left to be read.
    void EatCommentLine(bool leaveEndMark);
    // Writes at the marker: appended straight to the block when the marker is at its end.
    void Put(const void* bytes, SInt32 n) {
        if (UInt8* room = AppendRoom(n)) {
            std::memcpy(room, bytes, size_t(n));
            Commit(n);
        } else {
            WriteBlock(bytes, n);
        }
    }
    // The digits of 0 to 99 with their NUL and blank, four bytes each ("7\0 " and a byte to
    // spare, "42\0 "): most numbers of a score are that small.
    static const std::array<std::array<char, 4>, 100> kSmallNumberFields;
    static constexpr SInt32 kMostNumberField = 13; // "-2147483648", NUL, blank
    // Writes value's field at `at`, which has room for kMostNumberField bytes (a small number
    // writes a spare byte past its field); returns the end of the field.
    static char* PutNumberField(char* at, SInt32 value) {
        if (static_cast<UInt32>(value) < 100) {
            std::memcpy(at, kSmallNumberFields[size_t(value)].data(), 4);
            return at + (value < 10 ? 3 : 4);
        }
        return PutLargeNumberField(at, value);
    }
    static char* PutLargeNumberField(char* at, SInt32 value);
    void WriteNumberField(SInt32 value) {
        if (UInt8* room = AppendRoom(kMostNumberField)) {
            char* const start = reinterpret_cast<char*>(room);
            Commit(SInt32(PutNumberField(start, value) - start));
            return;
        }
        WriteAnyNumberField(value);
    }
    void WriteAnyNumberField(SInt32 value);
    // WriteFieldsAroundBytes where the room is not at hand: each part where it goes.
    void WriteFieldsAroundBytesApart(std::initializer_list<SInt32> before, std::string_view bytes,
                                     std::initializer_list<SInt32> after);
    void WriteTerminated(const void* bytes, SInt32 n); // bytes, NUL, blank
    // A type code beyond 16 bits is held at the nearest 16-bit limit, as reading it as a field
    // between records holds it: any code above 35 is unknown alike.
    static SInt16 Held16(SInt32 v) {
        return static_cast<SInt16>(v > std::numeric_limits<SInt16>::max() ? std::numeric_limits<SInt16>::max()
                                   : v < std::numeric_limits<SInt16>::min()
                                       ? std::numeric_limits<SInt16>::min()
                                       : v);
    }
    // The numbers each field type holds. Unsigned 32-bit fields are written as signed numbers; a
    // flag is 0 or 1.
    template <class T> struct SLimits {
        static constexpr bool kWhole = std::is_same_v<T, UInt32> || std::is_same_v<T, SInt32>;
        static constexpr SInt32 lo =
            kWhole ? std::numeric_limits<SInt32>::min() : SInt32(std::numeric_limits<T>::min());
        static constexpr SInt32 hi =
            kWhole ? std::numeric_limits<SInt32>::max() : SInt32(std::numeric_limits<T>::max());
    };
    // A number its field's type holds as it is; any other is noted and held at the nearest limit.
    template <class T> SInt32 Within(SInt32 value, SInt32 index) {
        constexpr SInt32 lo = SLimits<T>::lo;
        constexpr SInt32 hi = SLimits<T>::hi;
        if constexpr (lo == std::numeric_limits<SInt32>::min() && hi == std::numeric_limits<SInt32>::max()) {
            (void)index;
            return value;
        } else {
            // One unsigned comparison for both limits: a record holds dozens of narrow fields.
            if (UInt32(value) - UInt32(lo) > UInt32(hi) - UInt32(lo)) [[unlikely]] {
                return HeldField(value, lo, hi, index);
            }
            return value;
        }
    }
    template <class T> static void Store(SInt32 n, T& v) { v = static_cast<T>(n); }
    static void Store(SInt32 n, bool& v) { v = n != 0; }
    template <class T> CHandleStream& Take(T& v) {
        constexpr SInt32 lo = SLimits<T>::lo;
        constexpr SInt32 hi = SLimits<T>::hi;
        Store(Within<T>(ReadNumber(lo, hi), mFieldIndex), v);
        ++mFieldIndex;
        return *this;
    }
    // The cold ends of a field's reading: the note of a number held at a limit of its type
    // (shown is its text where it is beyond 32 bits), and of a field that is not a number.
    [[gnu::cold]] SInt32 HeldField(SInt64 value, SInt32 lo, SInt32 hi, SInt32 index,
                                   std::string_view shown = {});
    [[gnu::cold]] SInt32 NotANumber(std::string_view token, SInt32 value, SInt32 lo, SInt32 hi, SInt32 index);
    // The field's name, or "field <place in the record>" for a field without one; and the same
    // after the record's kind.
    std::string FieldName(SInt32 index) const;
    std::string FieldWhat(SInt32 index) const;
    // " (page 2, 1.5 in from the left, 3.0 in from the top)": where the record's element stands.
    std::string PlaceText() const;
    [[gnu::cold]] void PlaceEarlierNotes();
    // Before a note of the record: where its notes begin in the log, while its place is unknown.
    void NoteComing() {
        if (!mPlaced && mNotedFrom < 0) {
            mNotedFrom = SInt32(StScoreReadLogCount());
        }
    }
    static size_t StScoreReadLogCount();
    // Whether the number read at the marker meets the record's end mark, or the end of its line
    // with the next record after it; then it is noted as met.
    bool MeetsRecordEnd(SInt32 at);
    ERecordEnd EndAfterFields();
    // SkipPastRecordEnd; with stopAtLineEnd, a line end with another record after it ends the
    // passing too (the marker is then on the next line).
    SInt32 PassRecordRest(bool stopAtLineEnd);
    // Whether `at` is where a line starts: after a CR and any NULs and line feeds, or at the start
    // of the data. The program writes comments only as whole lines (tag lines before records, the
    // line after a picture's data), so a "#" there begins a comment. Elsewhere a "#" is damage
    // inside a line, read as part of its token: taken for a comment, it would take the rest of
    // its record, the record's end mark and the next record with it.
    bool AtLineStart(SInt32 at) const {
        const UInt8* const bytes = StreamBytes();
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
    // Whether a line the writer ended stands right before `at`: a CR and the NUL of the C string
    // it is written as, perhaps taken already. A CR alone is damage inside a line, not its end.
    bool AfterLineEnd(SInt32 at) const {
        const UInt8* const bytes = StreamBytes();
        SInt32 cr = at - 1;
        while (cr >= 0 && bytes[cr] == '\0') {
            --cr;
        }
        return cr >= 0 && bytes[cr] == '\r' && cr + 1 < LengthValue() && bytes[cr + 1] == '\0';
    }
    // Where the next line starts when the CR at `at` ends a line as the writer ends it and what
    // follows (past NULs, line feeds, blanks, CRs and comment lines) is another record, not an
    // end mark; else -1.
    SInt32 RecordAfterLineEnd(SInt32 at) const;
    // The same for what follows from: from itself when another record comes there, else -1.
    SInt32 RecordFrom(SInt32 from) const;
    // Nearly every number of a score is as the writer wrote it: at most nine digits, perhaps
    // after a minus, then a NUL and a blank. With room for the longest of them ahead, such a
    // number is read without a check of the end at each byte; anything else goes the long way.
    static constexpr SInt32 kRoom = 12;           // minus, nine digits, NUL, blank
    static constexpr SInt32 kRecordEndLength = 3; // ";", CR, NUL
    // Whether the two bytes at p are a field's NUL and blank.
    static bool IsFieldEnd(const UInt8* p) { return p[0] == '\0' && p[1] == ' '; }
    // Whether c is kept in a token: anything but a blank, CR, line feed, NUL or comment mark.
    static bool IsTokenByte(UInt8 c) { return kTokenBytes[c]; }
    static const std::array<bool, 256> kTokenBytes;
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
    // A field's number, within [lo, hi] where it is not in the writer's short form (the caller
    // holds a short form's number within its type).
    SInt32 ReadNumber(SInt32 lo, SInt32 hi) {
        const UInt8* const bytes = StreamBytes();
        const SInt32 at = MarkerValue();
        if (LengthValue() - at >= kRoom) {
            SInt32 value = 0;
            if (const SInt32 taken = ShortFieldAt(bytes + at, value)) {
                SetMarkerValue(at + taken);
                return value;
            }
        }
        const UInt8* const end = bytes + LengthValue();
        const UInt8* p = bytes + at;
        // What a record's end or a string leaves before the number.
        while (p < end && IsSeparator(*p)) {
            ++p;
        }
        if (end - p >= kRoom) {
            const bool negative = *p == '-';
            p += negative;
            UInt32 value = UInt32(*p) - '0';
            if (value < 10) {
                const UInt8* const last = p + 8;
                UInt32 digit = 0;
                while (p < last && (digit = UInt32(p[1]) - '0') < 10) {
                    value = value * 10 + digit;
                    ++p;
                }
                if (IsFieldEnd(p + 1)) {
                    SetMarkerValue(SInt32(p + 3 - bytes));
                    return negative ? -SInt32(value) : SInt32(value);
                }
            }
        }
        return ReadAnyNumber(lo, hi);
    }
    SInt32 ReadAnyNumber(SInt32 lo, SInt32 hi);
    UInt8 ReadByte();
    char mLastPeeked = 0; // what a peek at the end of the data still sees
    // The record being read: whether there is one and its type code, the place of the next field in
    // it, the names of its fields from mNamesFrom on, and whether its end mark came early.
    bool mInRecord = false;
    SInt16 mRecordCode = 0;
    SInt32 mFieldIndex = 0;
    const char* const* mFieldNames = nullptr;
    SInt32 mNamedFields = 0;
    SInt32 mNamesFrom = 0;
    bool mEndMet = false;
    SInt32 mNextRecordAt = -1; // where the next record starts when this one ended with its line
    // The pages of the score, the place of the record's element once it is read, and where the
    // record's notes begin in the log when some were made before the place was known.
    SInt32 mPageHeight = 0;
    SInt32 mPageCount = 0;
    SInt32 mPlaceH = 0;
    SInt32 mPlaceV = 0;
    bool mPlaced = false;
    SInt32 mNotedFrom = -1;
    std::string mEarlyEndField;
};
