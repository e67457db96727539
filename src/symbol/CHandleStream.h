#pragma once
// The text token stream of score files, the private clipboard flavour and drag data.
//
// Every value is written as text followed by a NUL and a blank; reading splits the bytes into
// tokens at blanks and carriage returns, skips NULs and line feeds, and skips "#" comment lines.

#include "LHandleStream.h"
#include "LString.h"
#include "MacTypes.h"
#include "UTransitForm.h"

#include <array>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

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
    // A size of which its sign holds only the numbers from Lo to Hi (a frame's side or a glyph's
    // size is never negative), as Held<Lo, Hi>(field) gives it to be read: it is read as a field
    // of its type is, and a number outside is noted and held at a size that shows the sign
    // (HeldSize).
    template <SInt32 Lo, SInt32 Hi, class T> struct SHeldField { T& field; };
    template <SInt32 Lo, SInt32 Hi, class T> static SHeldField<Lo, Hi, T> Held(T& field) {
        static_assert(Lo <= Hi && Lo >= SLimits<T>::lo && Hi <= SLimits<T>::hi);
        return {field};
    }
    template <SInt32 Lo, SInt32 Hi, class T> CHandleStream& operator>>(SHeldField<Lo, Hi, T> held) {
        return Take(held);
    }
    // Integer fields one after the other, each as operator>> reads it alone. A sign's record
    // starts with a dozen of them: where they all stand in the writer's short form, they are
    // read with the marker kept in hand, and the first that does not goes the long way with
    // the rest.
    template <class... T> void ReadNumberFields(T&&... fields) {
        const UInt8* const bytes = StreamBytes();
        const SInt32 at = MarkerValue();
        // Each short field takes at most kRoom bytes: with this room at the start, every one of
        // them has the room ahead of it that ReadNumber asks.
        bool inHand = LengthValue() - at - SInt32(sizeof...(T) - 1) * kRoom >= mFastRoom;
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
    // The bytes a counted field's count stands for, at the marker: the count as written where it
    // holds, else (a count past the record's end, negative, or that ends elsewhere than its bytes
    // do) the bytes up to their end within the record, at most `most`, noted as damage of the
    // count, the field read last. The writer ends the bytes with a NUL: a name never holds one,
    // so it ends at the first; a text's bytes end where that NUL has the field's blank after it.
    // So their end is known whatever the count says.
    SInt32 BytesOfName(SInt32 count, SInt32 most) { return CountedBytes(count, most, false); }
    SInt32 BytesOfText(SInt32 count, SInt32 most = std::numeric_limits<SInt32>::max() - 1) {
        return CountedBytes(count, most, true);
    }
    // Reads exactly n bytes as they stand into p and ends them with a NUL (p holds n + 1).
    virtual SInt32 ReadLString(char* p, SInt32 n);
    // The same without the NUL (p holds n): a counted string's characters, read in place. Where
    // fewer than n bytes are left, they are read and readErr is thrown.
    void ReadExactBytes(char* p, SInt32 n) {
        // A font name or a text's bytes, nearly always all there: copied straight from the data.
        const SInt32 at = MarkerValue();
        if (n > 0 && n <= LengthValue() - at && mBytesCutOff == 0) [[likely]] {
            std::memcpy(p, StreamBytes() + at, size_t(n));
            SetMarkerValue(at + n);
            return;
        }
        ReadAnyBytes(p, n);
    }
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

    // A score file in a form files take in transit (UTransitForm): where the bytes from the
    // marker on, which start with the program's name, are not in the writer's form, they are
    // given back in it and read from there; the marker stays. The counted bytes of texts and
    // names are then read from the file as it came.
    void TakeTransitForm(const char* programName);
    // Binary data of the record being read (a picture's) from a file that came in a form of
    // transit is read as it came, which is noted: a change of line ends or NULs on the way may
    // have changed its bytes too, and nothing tells which.
    void NoteDataInTransit();
    // The form the bytes came in: the writer's, unless TakeTransitForm found another.
    const UTransitForm::SForm& TransitForm() const { return mTransitForm; }

    // ---- Records.
    // A record is read in two steps. BeginRecord starts it with the marker just after its type
    // code; where the record ends is found without reading its fields: at its end mark, ";" CR
    // NUL, the end of the line the writer ends every record with. A CR NUL with a blank after it is a
    // string's end inside the line (strings never hold a NUL, and the writer puts a NUL and a
    // blank after every string), so no count, length or text inside the record can move its end.
    // A picture's data is binary: its record ends with the comment line that closes the data.
    // Then the fields are read within the record: no read passes its end (a token ends there, a
    // count of bytes is held there), and what one damaged field does stays in its record.
    //
    // A field read there that is not a number, or whose number its type cannot hold, is noted in
    // the current read log (StScoreReadLog) under the record's kind and the field's name, and the
    // nearest value the type holds is used: no value is cut to its low bits. A number read at the
    // record's end takes 0 and leaves the end where it stands. Inside a record a CR is damage
    // within a line, kept in its token. Outside a record the same values are read without a note.
    // The record's kind is named from its type code only where something is noted: a score holds
    // tens of thousands of records.
    //
    // The extent is found where the fields first need it, not before: numbers in the writer's
    // form never pass a record's end mark or a line end, and counted bytes as written never pass
    // their own end, so a record read as written ends at the end mark where its fields stop
    // (EndRecord), and its bytes are looked at once: a score has tens of thousands of records.
    void BeginRecord(SInt16 code) {
        mInRecord = true;
        mEndMet = false;
        mPlaced = false;
        mCountRepaired = false;
        mRecordCode = code;
        mFieldIndex = 0;
        mBytesCutOff = 0;
        mNotedFrom = -1;
        mFieldNames = nullptr;
        mFastRoom = kRoom;
        mFieldsEnd = -1;
        mLineEndInside = -1;
        mRecordFrom = MarkerValue();
    }
    // The first line end inside the record before its end mark, or -1. The writer puts none
    // there: the record lost its end mark and another record follows on the next line, or the
    // line end is damage inside a field. The record's reader tells which (EndFieldsAt).
    SInt32 LineEndInside() {
        KnowExtent();
        return mLineEndInside;
    }
    // The marker, without a call: a record's reader asks for it at every record.
    SInt32 Marker() const { return MarkerValue(); }
    // The record's type code and where its fields begin, as BeginRecord was told.
    SInt16 RecordCode() const { return mRecordCode; }
    SInt32 RecordFrom() const { return mRecordFrom; }
    // Where the record's fields end: at its end mark, or where EndFieldsAt put it.
    SInt32 FieldsEnd() {
        KnowExtent();
        return mFieldsEnd;
    }
    // The record's fields end at `at`, before its end mark: at a line end inside it (the next
    // record starts on the next line) or where another record starts on its own line.
    void EndFieldsAt(SInt32 at) {
        const UInt8* const bytes = StreamBytes();
        EndFieldsAt(at, at + 1 < LengthValue() && bytes[at] == '\r' && bytes[at + 1] == '\0' ? at + 2 : at);
    }
    // The same with where the next record starts given.
    void EndFieldsAt(SInt32 at, SInt32 next) {
        const UInt8* const bytes = StreamBytes();
        mFieldsEnd = at;
        mRecordNext = std::min(next, LengthValue());
        mLineEndInside = -1;
        mRawEnd = std::min(mRawEnd, at);
        // Where the next record's code follows the fields on their line, a number in the writer's
        // form could run into it: numbers near the end are read the careful way.
        const bool endsAtMark = at >= LengthValue() || bytes[at] == '\r' || bytes[at] == ';';
        mFastRoom = endsAtMark ? kRoom : kNoFastRoom;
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
    // The place in the record of the next field read.
    SInt32 FieldIndex() const { return mFieldIndex; }
    // A value read from the field at index that its sign cannot hold: noted with the record's
    // kind, place and the field's name, and the nearest value within [lo, hi] is used.
    SInt32 HoldField(SInt32 value, SInt32 lo, SInt32 hi, SInt32 index) {
        return value < lo || value > hi ? HeldField(value, lo, hi, index) : value;
    }
    // A count of fields the record holds further (a list's length): where fewer fields are left
    // before the record's end, the count is damage of the field read last, noted, and the fields
    // there are is used.
    SInt32 FieldsOfCount(SInt64 count);
    enum class ERecordEnd : UInt8 {
        asWritten, // the fields end at the record's end
        early,     // the record's end came where a field was still to be read
        strayData  // something other than the record's end follows the fields
    };
    // How the record's fields ended; the marker does not move. Comment lines after the fields
    // are passed over. Ends the record.
    ERecordEnd EndRecord() {
        const SInt32 at = MarkerValue();
        // An end met early was met at the extent's end: found then.
        if (mFieldsEnd < 0 ? AtEndMark(at) : !mEndMet && at == mFieldsEnd) [[likely]] {
            if (mFieldsEnd < 0) {
                // The fields stop at the first end mark after the code: the record's, as the
                // extent would be found.
                mFieldsEnd = at;
                mRecordNext = at + kEndMarkLength;
            }
            mInRecord = false;
            return ERecordEnd::asWritten;
        }
        return EndRecordAfterFields();
    }
    // Where stray data begins, after EndRecord found some.
    SInt32 StrayAt() const { return mStrayAt; }
    // Ends a record without looking at its end: one passed over unread. Its extent is found.
    void LeaveRecord() {
        KnowExtent();
        mInRecord = false;
    }
    // Moves to where the record after the one just ended (EndRecord, LeaveRecord) starts.
    void GoToNextRecord() { SetMarkerValue(mRecordNext); }
    // Where a picture's data ends: where the comment line after it begins (or the record's end).
    SInt32 RawDataEnd() {
        KnowExtent();
        return std::min(mRawEnd, mFieldsEnd);
    }
    // Whether a picture's data, as its length gives it, ends at `at` where a comment line that
    // closes picture data begins; if so the record ends after that line.
    bool PictureDataEndsAt(SInt32 at);
    // Whether nothing but blanks, line ends and NULs follows the record just read.
    bool OnlyBlanksAfterRecord() const;
    // Whether a count of the record did not fit its bytes or fields (noted as repaired).
    bool CountRepaired() const { return mCountRepaired; }
    // Whether a record is being read (between BeginRecord and its end).
    bool InRecord() const { return mInRecord; }
    // Whether the record has an end before the data's: a count that runs past the data's end
    // without one means the data ends early, as reading the bytes would find.
    bool RecordHasEnd() {
        KnowExtent();
        return EndsTokenAt(mFieldsEnd);
    }
    // A count of bytes, the field at index, that does not fit its record (past its end when more
    // than `available`, negative, or not where its bytes end): noted with the bytes used.
    void NoteCountRepair(SInt32 index, SInt64 count, SInt64 available, SInt32 used);
    // Passes to the record's end: what a picture's reader leaves after its data is the comment
    // line the writer closes it with.
    void PassToFieldsEnd() {
        KnowExtent();
        SetMarkerValue(std::max(MarkerValue(), mFieldsEnd));
    }
    // The state of the record being read, to read what follows from inside it (whether another
    // record starts there) and come back.
    struct SRecordState {
        SInt32 marker = 0;
        bool inRecord = false;
        SInt16 recordCode = 0;
        SInt32 fieldIndex = 0;
        const char* const* fieldNames = nullptr;
        SInt32 namedFields = 0;
        SInt32 namesFrom = 0;
        bool endMet = false;
        SInt32 fieldsEnd = -1;
        SInt32 recordNext = -1;
        SInt32 lineEndInside = -1;
        SInt32 rawEnd = -1;
        SInt32 strayAt = -1;
        SInt32 fastRoom = kRoom;
        SInt32 recordFrom = 0;
        SInt32 placeH = 0;
        SInt32 placeV = 0;
        bool placed = false;
        SInt32 notedFrom = -1;
        char lastPeeked = 0;
        std::string earlyEndField;
    };
    SRecordState SaveRecord() const;
    void RestoreRecord(const SRecordState& state);
    // Reads a record's type code in the writer's form at `at` (digits, NUL, blank), after any
    // comment lines there: true with the code and the marker after it, else false with the
    // marker unmoved.
    bool ReadCodeAt(SInt32 at, SInt16& code);
    // Reads the next record's type code where it stands as the writer writes it, with room for
    // the longest number after it: true with the code, else false with the marker unmoved.
    bool ReadCodeAsWritten(SInt16& code) {
        const SInt32 at = MarkerValue();
        SInt32 value = 0;
        if (LengthValue() - at >= kRoom) [[likely]] {
            if (const SInt32 taken = ShortFieldAt(StreamBytes() + at, value)) {
                SetMarkerValue(at + taken);
                code = Held16(value);
                return true;
            }
        }
        return false;
    }
    // Reads the next record's type code in any form: its token, read within the record it starts,
    // so that damage inside it stays there. A token that is no number gives the code -1, and token
    // says what stood there (else it is empty). Throws readErr at the data's end.
    SInt16 ReadRecordCode(std::string& token);
    // Where the record read last stands, as PlaceRecord was told: false where it was not.
    bool PlaceOfRecord(SInt32& h, SInt32& v) const {
        h = mPlaceH;
        v = mPlaceV;
        return mPlaced;
    }
    // " (line 57)": the line of the data that `at` stands on, counted from 1 (a file's header
    // lines are its first), for a note of what has no page and place.
    std::string LineText(SInt32 at) const;
    // The kind of the record being read, or null between records.
    const char* RecordKind() const;
    // The kind of the record read last and, where it is known, its place: "direction sign (page
    // 2, 1.5 in from the left, 3.0 in from the top)".
    std::string RecordNamed() const;
    // The field at which the record's end came early ("its width").
    const std::string& EarlyEndField() const { return mEarlyEndField; }

    // Conversions of a token, exposed for readers that tokenise themselves. Text that is not
    // a number gives 0; digits after a leading number are ignored ("12ab" is 12); integers
    // beyond 32 bits are held at the nearest 32-bit limit.
    static SInt32 TokenToLong(const char* token);
    static float TokenToFloat(const char* token);
    // Whether the token is a floating-point number and nothing else.
    static bool IsFloatToken(const char* token);

private:
    // Whether a comment line starts at `at` (after a line end's NUL or line feed) that ends before
    // the record's end mark: one a record holds between two fields, passed over wherever it
    // stands. A "#" whose line is the record's end mark's is damage of the token it starts.
    bool CommentLineInRecord(SInt32 at);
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
    template <SInt32 Lo, SInt32 Hi, class T> struct SLimits<SHeldField<Lo, Hi, T>> {
        static constexpr SInt32 lo = Lo;
        static constexpr SInt32 hi = Hi;
        static constexpr bool kSize = true;
    };
    template <class T> static constexpr bool IsSize() {
        if constexpr (requires { SLimits<T>::kSize; }) {
            return SLimits<T>::kSize;
        } else {
            return false;
        }
    }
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
                return IsSize<T>() ? HeldSize(value, lo, hi, index) : HeldField(value, lo, hi, index);
            }
            return value;
        }
    }
    template <class T> static void Store(SInt32 n, T& v) { v = static_cast<T>(n); }
    static void Store(SInt32 n, bool& v) { v = n != 0; }
    template <SInt32 Lo, SInt32 Hi, class T> static void Store(SInt32 n, SHeldField<Lo, Hi, T>& v) {
        Store(n, v.field);
    }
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
    // The same for a size (a frame's side, a glyph's size, a line's thickness): one its sign
    // cannot hold is held at a size that shows the sign, its magnitude where the sign can hold
    // that, else the nearest limit; never 0 where 0 hides it.
    [[gnu::cold]] SInt32 HeldSize(SInt64 value, SInt32 lo, SInt32 hi, SInt32 index);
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
    // Whether a number read at `at` meets the record's end; then it is noted as met.
    bool MeetsRecordEnd(SInt32 at) {
        if (!mInRecord || at < mFieldsEnd || !EndsTokenAt(mFieldsEnd)) [[likely]] {
            return false;
        }
        return MetRecordEnd();
    }
    [[gnu::cold]] bool MetRecordEnd();
    // Where the reading of the record's fields stops: its end inside a record, else the data's.
    SInt32 FieldsLimit() {
        if (!mInRecord) {
            return LengthValue();
        }
        KnowExtent();
        return mFieldsEnd;
    }
    void KnowExtent() {
        if (mFieldsEnd < 0) [[unlikely]] {
            FindRecordEnd(mRecordCode);
        }
    }
    // ";", CR and NUL: the end of a record as the writer leaves it, the end of its line.
    static constexpr char kEndMark[] = ";\r";
    static constexpr SInt32 kEndMarkLength = 3;
    // Whether an end mark as the writer writes it stands at `at` (not a string's end: that has a
    // blank after it).
    bool AtEndMark(SInt32 at) const {
        const UInt8* const p = StreamBytes() + at;
        const SInt32 left = LengthValue() - at;
        if (left > kEndMarkLength) [[likely]] {
            return std::memcmp(p, kEndMark, kEndMarkLength) == 0 && p[kEndMarkLength] != ' ';
        }
        return left == kEndMarkLength && std::memcmp(p, kEndMark, kEndMarkLength) == 0;
    }
    // Whether a token that reaches `limit` ends there: at a record's end, not the data's. A record
    // whose end is the data's has no end mark; every other ends before the data does.
    bool EndsTokenAt(SInt32 limit) const { return limit < LengthValue(); }
    // Finds the record's end from the marker (BeginRecord).
    void FindRecordEnd(SInt16 code);
    // A picture's record ends after the comment line that closes its data, found from `from`;
    // false where there is none.
    bool FindPictureEnd(SInt32 from);
    SInt32 CountedBytes(SInt32 count, SInt32 most, bool text) {
        // Bytes as counted that end with a NUL and hold none before it cannot pass the record's
        // end mark, which holds a NUL: the record's extent is not needed to take them. (A text's
        // NUL without a blank after it is its own byte: such a text goes the careful way.)
        const SInt32 at = MarkerValue();
        const SInt32 limit = LengthValue();
        const UInt8* const bytes = StreamBytes() + at;
        // In a file whose texts were re-encoded as UTF-8, a text whose count tells its bytes may
        // have been changed there (CountedEnd).
        if (count >= 0 && count <= most && count < limit - at - SInt32(text) && bytes[count] == '\0' &&
            (!text || bytes[count + 1] == ' ') && !HoldsNul(bytes, count) &&
            !(text && mTransitForm.utf8Texts)) [[likely]] {
            return count;
        }
        return RepairedCount(count, most, text);
    }
    // Whether a NUL stands among the n bytes at p. Most font names are 8 to 16 bytes: they are
    // looked at as their first eight bytes and their last eight.
    static bool HoldsNul(const UInt8* p, SInt32 n) {
        if (UInt32(n) - 8 <= 8) {
            return (ZeroByteIn(p) | ZeroByteIn(p + n - 8)) != 0;
        }
        return std::memchr(p, '\0', size_t(n)) != nullptr;
    }
    // Nonzero where one of the eight bytes at p is zero.
    static UInt64 ZeroByteIn(const UInt8* p) {
        constexpr UInt64 kOnes = 0x0101010101010101ULL;
        constexpr UInt64 kHighs = 0x8080808080808080ULL;
        UInt64 word = 0;
        std::memcpy(&word, p, sizeof word);
        return (word - kOnes) & ~word & kHighs;
    }
    // Where the first end of counted bytes stands within the `length` bytes from `at` (their
    // NUL, for a text with its blank, a line end or the record's end mark after it), relative
    // to `at`; -1 where none does.
    SInt32 BytesEndAt(SInt32 at, SInt32 length, bool text) const;
    // RepairedCount's first try: the count as written, where its bytes end at a field's end in
    // any form (FieldEndsIn), read from the file as it came where it came in a form of transit;
    // or the count's characters as UTF-8 ending there, read into the score's encoding and told
    // in the file's note. -1 where neither; else how many letters are read.
    SInt32 CountAtFieldEnd(SInt32 count, SInt32 most, bool text);
    // Where the counted bytes from `from` in p end at a field's end there, as counted or as
    // UTF-8 (mCountedUtf8 says which; the letters read are in mPendingBytes); -1 where neither.
    // lineEndRuns: runs of blanks and tabs before line ends may have been put there in transit.
    SInt32 CountedEnd(const UInt8* p, SInt32 from, SInt32 limit, SInt32 length, SInt32 count, SInt32 most,
                      bool text, UTransitForm::ENul nul, bool lineEndRuns);
    // Tells the file's note that its texts were re-encoded as UTF-8, and notes the text read
    // whose length changed after that, and letters the score's encoding lacks.
    [[gnu::cold]] void NoteUtf8Text();
    // The bytes a count that does not fit them stands for: as CountAtFieldEnd finds them, else
    // the bytes up to their field's end (UTF-8 letters where they are that, else noted as a
    // repair of the count).
    [[gnu::cold]] SInt32 RepairedCount(SInt32 count, SInt32 most, bool text);
    ERecordEnd EndRecordAfterFields();
    // SkipPastRecordEnd, outside a record.
    SInt32 PassRecordRest();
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
    // Nearly every number of a score is as the writer wrote it: at most nine digits, perhaps
    // after a minus, then a NUL and a blank. With room for the longest of them ahead, such a
    // number is read without a check of the end at each byte; anything else goes the long way.
    static constexpr SInt32 kRoom = 12; // minus, nine digits, NUL, blank
    // Room no data has ahead of a record's field (a type code stands before it): numbers are then
    // read the careful way.
    static constexpr SInt32 kNoFastRoom = std::numeric_limits<SInt32>::max();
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
        if (LengthValue() - at >= mFastRoom) {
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
        if (end - p >= mFastRoom) {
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
    // ReadExactBytes where the bytes are not all there, or some past them are to be passed over.
    void ReadAnyBytes(char* p, SInt32 n);
    UInt8 ReadByte();
    char mLastPeeked = 0; // what a peek at the end of the data still sees
    // The record being read, set at its start (BeginRecord). They stand side by side, so that a
    // few stores set them: a score has tens of thousands of records.
    bool mInRecord = false;      // whether there is one
    bool mEndMet = false;        // whether its end came where a field was still to be read
    bool mPlaced = false;        // whether its element's place is known (PlaceRecord)
    bool mCountRepaired = false; // whether a count of it did not fit its bytes or fields
    SInt16 mRecordCode = 0;
    SInt32 mFieldIndex = 0; // the place of the next field in it
    // The bytes of a counted field past the most its reader keeps, passed over with the rest.
    SInt32 mBytesCutOff = 0;
    // Where its notes begin in the log when some were made before its place was known.
    SInt32 mNotedFrom = -1;
    // The room ahead that a number in the writer's form asks to be taken straight from the
    // bytes: kRoom, or more than any data has where the fields end at a record that starts
    // inside their line, whose code such a number could run into.
    SInt32 mFastRoom = kRoom;
    // Where its fields end: at its end mark, or where EndFieldsAt put it; -1 until its extent is
    // found. And the first line end inside it (LineEndInside), found with it.
    SInt32 mFieldsEnd = -1;
    SInt32 mLineEndInside = -1;
    SInt32 mRecordFrom = 0; // where its fields begin
    // The names of its fields from mNamesFrom on.
    const char* const* mFieldNames = nullptr;
    SInt32 mNamedFields = 0;
    SInt32 mNamesFrom = 0;
    // The rest of its extent, found with where its fields end: where the record after it starts
    // (never past the data's end), where a picture's data ends; and where stray data after its
    // fields begins.
    SInt32 mRecordNext = -1;
    SInt32 mRawEnd = std::numeric_limits<SInt32>::max();
    SInt32 mStrayAt = -1;
    // The pages of the score and the place of the record's element once it is read.
    SInt32 mPageHeight = 0;
    SInt32 mPageCount = 0;
    SInt32 mPlaceH = 0;
    SInt32 mPlaceV = 0;
    std::string mEarlyEndField;
    // A file read in a form of transit (TakeTransitForm): its form, its bytes as they came (with
    // their line ends given back) and where each byte of either stands in the other.
    UTransitForm::SForm mTransitForm;
    ByteBlock mTransitOriginal;
    std::vector<SInt32> mOriginalAt;
    std::vector<SInt32> mRestoredAt;
    // Counted bytes read elsewhere than where they stand (CountAtFieldEnd), to be read next, and
    // where the marker goes after them (-1: none); whether they were read as UTF-8, and the
    // letters of it the score's encoding lacks.
    std::string mPendingBytes;
    SInt32 mPendingEnd = -1;
    bool mCountedUtf8 = false;
    std::string mUtf8Letters;
    // Whether those UTF-8 letters are a text whose length changed after the re-encoding (its
    // count fits neither its letters nor, but by chance, its bytes): noted as such.
    bool mUtf8LengthChanged = false;
};
