#pragma once
// The text token stream of score files, the private clipboard flavour and drag data.
//
// Every value is written as text followed by a NUL and a blank; reading splits the bytes into
// tokens at blanks and carriage returns, skips NULs and line feeds, and skips "#" comment lines.
// The stream is the face its readers and writers use; each rule has a part of its own:
//   CFieldWriter   the fields written (numbers, floats, counted texts)
//   UFieldReader   where a field ends in every form the reader takes
//   CCountedBytes  a text's or a name's count against its bytes, the UTF-8 reading
//   CRecordFrame   where a record ends (end marks, a picture's data)
//   CReadNotes     the notes of a damaged file, in words, with the place of what they name

#include "CCountedBytes.h"
#include "CFieldWriter.h"
#include "CReadNotes.h"
#include "CRecordFrame.h"
#include "LString.h"
#include "MacTypes.h"
#include "UFieldReader.h"
#include "UTransitForm.h"

#include <array>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

class CHandleStream : public CFieldWriter {
public:
    // The longest token the reader keeps; the rest of a longer token is consumed and dropped.
    static constexpr SInt32 kMaxTokenLength = UFieldReader::kMaxTokenLength;

    CHandleStream() = default;
    explicit CHandleStream(ByteBlock bytes) : CFieldWriter(std::move(bytes)) {}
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
    // The numbers one after the other (WriteNumberFields), and numbers around bytes
    // (WriteFieldsAroundBytes), as the field writer writes them.
    using CFieldWriter::WriteFieldsAroundBytes;
    using CFieldWriter::WriteNumberFields;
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
        bool inHand =
            LengthValue() - at - SInt32(sizeof...(T) - 1) * UFieldReader::kRoom >= mFrame.FastRoom();
        const UInt8* p = bytes + at;
        SInt32 index = mFieldIndex;
        auto one = [&](auto& field) {
            using Field = std::remove_reference_t<decltype(field)>;
            if (inHand) {
                SInt32 value = 0;
                SInt32 taken = UFieldReader::ShortFieldAt(p, value);
                if (taken == 0) {
                    taken = UFieldReader::NegativeFieldAt(p, value);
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
        while (at < LengthValue() && UFieldReader::IsSeparator(StreamBytes()[at])) {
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
        if (n > 0 && n <= LengthValue() - at && mCounted.NothingPending()) [[likely]] {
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
    const UTransitForm::SForm& TransitForm() const { return mCounted.Form(); }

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
        mFrame.Begin(code, MarkerValue());
        mFieldIndex = 0;
        mCounted.BeginRecord();
        mNotes.BeginRecord();
    }
    // The first line end inside the record before its end mark, or -1. The writer puts none
    // there: the record lost its end mark and another record follows on the next line, or the
    // line end is damage inside a field. The record's reader tells which (EndFieldsAt).
    SInt32 LineEndInside() {
        KnowExtent();
        return mFrame.LineEndInside();
    }
    // The marker, without a call: a record's reader asks for it at every record.
    SInt32 Marker() const { return MarkerValue(); }
    // The record's type code and where its fields begin, as BeginRecord was told.
    SInt16 RecordCode() const { return mFrame.Code(); }
    SInt32 RecordFrom() const { return mFrame.From(); }
    // Where the record's fields end: at its end mark, or where EndFieldsAt put it.
    SInt32 FieldsEnd() {
        KnowExtent();
        return mFrame.FieldsEnd();
    }
    // The record's fields end at `at`, before its end mark: at a line end inside it (the next
    // record starts on the next line) or where another record starts on its own line.
    void EndFieldsAt(SInt32 at) {
        const UInt8* const bytes = StreamBytes();
        EndFieldsAt(at, at + 1 < LengthValue() && bytes[at] == '\r' && bytes[at + 1] == '\0' ? at + 2 : at);
    }
    // The same with where the next record starts given.
    void EndFieldsAt(SInt32 at, SInt32 next) { mFrame.EndFieldsAt(StreamBytes(), LengthValue(), at, next); }
    // The pages of the score being read (at magnification 1): with them, a note of a sign's
    // record says where the sign stands, so that the user can find it.
    void SetPages(SInt32 pageHeight, SInt32 pageCount) { mNotes.SetPages(pageHeight, pageCount); }
    // Where the record's element stands in the score's image, as its record gives it; notes
    // made of the record before (its size, say) are told it too.
    void PlaceRecord(SInt32 h, SInt32 v) {
        if (mFrame.InRecord() && mNotes.HasPages()) {
            mNotes.Place(mFrame.Code(), h, v);
        }
    }
    // Names the fields read from here on, in the order they are read: every integer, float and
    // counted string (LStr255) is a field; the characters of a string are not. A field past the
    // names is called by its place in the record.
    template <size_t N> void NameFields(const char* const (&names)[N]) {
        mNotes.NameFields(names, mFieldIndex);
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
    // asWritten: the fields end at the record's end; early: the record's end came where a field
    // was still to be read; strayData: something other than the record's end follows the fields.
    using ERecordEnd = CRecordFrame::EEnd;
    // How the record's fields ended; the marker does not move. Comment lines after the fields
    // are passed over. Ends the record.
    ERecordEnd EndRecord() {
        // The fields stop at the first end mark after the code: the record's, as the extent
        // would be found.
        if (mFrame.EndsAsWrittenAt(StreamBytes(), LengthValue(), MarkerValue())) [[likely]] {
            return ERecordEnd::asWritten;
        }
        return EndRecordAfterFields();
    }
    // Where stray data begins, after EndRecord found some.
    SInt32 StrayAt() const { return mFrame.StrayAt(); }
    // Ends a record without looking at its end: one passed over unread. Its extent is found.
    void LeaveRecord() {
        KnowExtent();
        mFrame.Leave();
    }
    // Moves to where the record after the one just ended (EndRecord, LeaveRecord) starts.
    void GoToNextRecord() { SetMarkerValue(mFrame.Next()); }
    // Where a picture's data ends: where the comment line after it begins (or the record's end).
    SInt32 RawDataEnd() {
        KnowExtent();
        return mFrame.RawEnd();
    }
    // Whether a picture's data, as its length gives it, ends at `at` where a comment line that
    // closes picture data begins; if so the record ends after that line.
    bool PictureDataEndsAt(SInt32 at) { return mFrame.PictureDataEndsAt(StreamBytes(), LengthValue(), at); }
    // Whether nothing but blanks, line ends and NULs follows the record just read.
    bool OnlyBlanksAfterRecord() const { return mFrame.OnlyBlanksAfter(StreamBytes(), LengthValue()); }
    // Whether a count of the record did not fit its bytes or fields (noted as repaired).
    bool CountRepaired() const { return mFrame.CountRepaired(); }
    // Whether a record is being read (between BeginRecord and its end).
    bool InRecord() const { return mFrame.InRecord(); }
    // Whether the record has an end before the data's: a count that runs past the data's end
    // without one means the data ends early, as reading the bytes would find.
    bool RecordHasEnd() {
        KnowExtent();
        return EndsTokenAt(mFrame.FieldsEnd());
    }
    // A count of bytes, the field at index, that does not fit its record (past its end when more
    // than `available`, negative, or not where its bytes end): noted with the bytes used.
    void NoteCountRepair(SInt32 index, SInt64 count, SInt64 available, SInt32 used);
    // Passes to the record's end: what a picture's reader leaves after its data is the comment
    // line the writer closes it with.
    void PassToFieldsEnd() {
        KnowExtent();
        SetMarkerValue(std::max(MarkerValue(), mFrame.FieldsEnd()));
    }
    // The state of the record being read, to read what follows from inside it (whether another
    // record starts there) and come back.
    struct SRecordState {
        SInt32 marker = 0;
        SInt16 recordCode = 0;
        SInt32 fieldIndex = 0;
        char lastPeeked = 0;
        CRecordFrame::SSaved frame;
        CReadNotes::SSaved notes;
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
        if (LengthValue() - at >= UFieldReader::kRoom) [[likely]] {
            if (const SInt32 taken = UFieldReader::ShortFieldAt(StreamBytes() + at, value)) {
                SetMarkerValue(at + taken);
                code = UFieldReader::Held16(value);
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
    bool PlaceOfRecord(SInt32& h, SInt32& v) const { return mNotes.PlaceOf(h, v); }
    // " (line 57)": the line of the data that `at` stands on, counted from 1 (a file's header
    // lines are its first), for a note of what has no page and place.
    std::string LineText(SInt32 at) const { return CReadNotes::LineText(StreamBytes(), LengthValue(), at); }
    // The kind of the record being read, or null between records.
    const char* RecordKind() const;
    // The kind of the record read last and, where it is known, its place: "direction sign (page
    // 2, 1.5 in from the left, 3.0 in from the top)".
    std::string RecordNamed() const { return mNotes.RecordNamed(mFrame.Code()); }
    // The field at which the record's end came early ("its width").
    const std::string& EarlyEndField() const { return mFrame.EarlyEndField(); }

    // Conversions of a token, exposed for readers that tokenise themselves. Text that is not
    // a number gives 0; digits after a leading number are ignored ("12ab" is 12); integers
    // beyond 32 bits are held at the nearest 32-bit limit.
    static SInt32 TokenToLong(const char* token) { return UFieldReader::TokenToLong(token); }
    static float TokenToFloat(const char* token) { return UFieldReader::TokenToFloat(token); }
    // Whether the token is a floating-point number and nothing else.
    static bool IsFloatToken(const char* token) { return UFieldReader::IsFloatToken(token); }

private:
    // Whether a comment line starts at `at` (after a line end's NUL or line feed) that ends before
    // the record's end mark: one a record holds between two fields, passed over wherever it
    // stands. A "#" whose line is the record's end mark's is damage of the token it starts.
    bool CommentLineInRecord(SInt32 at);
    // A comment line met while reading: as EatComment, but with leaveEndMark a ";" before the
    // line's CR ends the comment and is left to be read.
    void EatCommentLine(bool leaveEndMark);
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
    // Whether a number read at `at` meets the record's end; then it is noted as met.
    bool MeetsRecordEnd(SInt32 at) {
        if (!mFrame.InRecord() || at < mFrame.FieldsEnd() || !EndsTokenAt(mFrame.FieldsEnd())) [[likely]] {
            return false;
        }
        return MetRecordEnd();
    }
    [[gnu::cold]] bool MetRecordEnd();
    // Where the reading of the record's fields stops: its end inside a record, else the data's.
    SInt32 FieldsLimit() {
        if (!mFrame.InRecord()) {
            return LengthValue();
        }
        KnowExtent();
        return mFrame.FieldsEnd();
    }
    void KnowExtent() {
        if (!mFrame.Known()) [[unlikely]] {
            mFrame.FindEnd(StreamBytes(), LengthValue());
        }
    }
    // Whether a token that reaches `limit` ends there: at a record's end, not the data's. A record
    // whose end is the data's has no end mark; every other ends before the data does.
    bool EndsTokenAt(SInt32 limit) const { return limit < LengthValue(); }
    // The bytes a counted field's count stands for (BytesOfName, BytesOfText).
    SInt32 CountedBytes(SInt32 count, SInt32 most, bool text) {
        // Bytes as counted that end with a NUL and hold none before it cannot pass the record's
        // end mark, which holds a NUL: the record's extent is not needed to take them. (A text's
        // NUL without a blank after it is its own byte: such a text goes the careful way.)
        const SInt32 at = MarkerValue();
        if (mCounted.AsWritten(StreamBytes() + at, LengthValue() - at, count, most, text)) [[likely]] {
            return count;
        }
        return RepairedCount(count, most, text);
    }
    // The name of the kind of the record being read, or null between records.
    const char* KindNamed() const;
    // Tells the file's note that its texts were re-encoded as UTF-8, and notes the text read
    // whose length changed after that, and letters the score's encoding lacks.
    [[gnu::cold]] void NoteUtf8Text();
    // The bytes a count that does not fit them stands for: where they end at a field's end in any
    // form, else the bytes up to their field's end (UTF-8 letters where they are that, else noted
    // as a repair of the count).
    [[gnu::cold]] SInt32 RepairedCount(SInt32 count, SInt32 most, bool text);
    ERecordEnd EndRecordAfterFields();
    // SkipPastRecordEnd, outside a record.
    SInt32 PassRecordRest();
    // Whether `at` is where a line starts (UFieldReader::AtLineStart).
    bool AtLineStart(SInt32 at) const { return UFieldReader::AtLineStart(StreamBytes(), at); }
    // A field's number, within [lo, hi] where it is not in the writer's short form (the caller
    // holds a short form's number within its type).
    SInt32 ReadNumber(SInt32 lo, SInt32 hi) {
        const UInt8* const bytes = StreamBytes();
        const SInt32 at = MarkerValue();
        const SInt32 fastRoom = mFrame.FastRoom();
        if (LengthValue() - at >= fastRoom) {
            SInt32 value = 0;
            if (const SInt32 taken = UFieldReader::ShortFieldAt(bytes + at, value)) {
                SetMarkerValue(at + taken);
                return value;
            }
        }
        const UInt8* const end = bytes + LengthValue();
        const UInt8* p = bytes + at;
        // What a record's end or a string leaves before the number.
        while (p < end && UFieldReader::IsSeparator(*p)) {
            ++p;
        }
        if (end - p >= fastRoom) {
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
                if (UFieldReader::IsFieldEnd(p + 1)) {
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
    // The place in the record being read of the next field read.
    SInt32 mFieldIndex = 0;
    CRecordFrame mFrame;
    CCountedBytes mCounted;
    CReadNotes mNotes;
};
