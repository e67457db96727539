#pragma once
// The record frame of the score stream (CHandleStream): where the record being read ends. A
// record starts with its type code; its fields end at its end mark, ";" CR NUL, the end of the
// line the writer ends every record with. A CR NUL with a blank after it is a string's end
// inside the line (strings never hold a NUL, and the writer puts a NUL and a blank after every
// string), so no count, length or text inside the record can move its end. A picture's data is
// binary: its record ends with the comment line that closes the data. Where its end mark was
// lost, the record's reader puts its end where the next record starts (EndFieldsAt).
//
// The extent is found where the fields first need it, not before: a record read as written ends
// at the end mark where its fields stop, and its bytes are looked at once.

#include "MacTypes.h"
#include "UFieldReader.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <string>

class CRecordFrame {
public:
    enum class EEnd : UInt8 {
        asWritten, // the fields end at the record's end
        early,     // the record's end came where a field was still to be read
        strayData  // something other than the record's end follows the fields
    };
    // Room no data has ahead of a record's field (a type code stands before it): numbers are then
    // read the careful way.
    static constexpr SInt32 kNoFastRoom = std::numeric_limits<SInt32>::max();

    // A record of kind `code` whose fields begin at `from`. The fields stand side by side, so
    // that a few stores set them: a score has tens of thousands of records.
    void Begin(SInt16 code, SInt32 from) {
        mInRecord = true;
        mEndMet = false;
        mCountRepaired = false;
        mCode = code;
        mFastRoom = UFieldReader::kRoom;
        mFieldsEnd = -1;
        mLineEndInside = -1;
        mFrom = from;
    }
    bool InRecord() const { return mInRecord; }
    void Leave() { mInRecord = false; }
    SInt16 Code() const { return mCode; }
    SInt32 From() const { return mFrom; }
    // The room ahead that a number in the writer's form asks to be taken straight from the bytes.
    SInt32 FastRoom() const { return mFastRoom; }
    // Where the fields end, once known (Known); -1 before.
    bool Known() const { return mFieldsEnd >= 0; }
    SInt32 FieldsEnd() const { return mFieldsEnd; }
    SInt32 LineEndInside() const { return mLineEndInside; }
    SInt32 Next() const { return mRecordNext; }
    SInt32 RawEnd() const { return std::min(mRawEnd, mFieldsEnd); }
    SInt32 StrayAt() const { return mStrayAt; }
    bool EndMet() const { return mEndMet; }
    bool CountRepaired() const { return mCountRepaired; }
    void CountWasRepaired() { mCountRepaired = true; }
    const std::string& EarlyEndField() const { return mEarlyEndField; }
    // The record's end came where the field named `field` was still to be read.
    void MeetEnd(std::string field) {
        if (!mEndMet) {
            mEndMet = true;
            mEarlyEndField = std::move(field);
        }
    }

    // Finds the record's end in the data's `length` bytes.
    void FindEnd(const UInt8* bytes, SInt32 length);
    // Whether the fields, read up to `at`, end as written at the record's end: the first end mark
    // after the code, where the extent is not known yet. Then the record ends.
    bool EndsAsWrittenAt(const UInt8* bytes, SInt32 length, SInt32 at) {
        // An end met early was met at the extent's end: found then.
        if (mFieldsEnd < 0 ? AtEndMark(bytes, length, at) : !mEndMet && at == mFieldsEnd) [[likely]] {
            if (mFieldsEnd < 0) {
                mFieldsEnd = at;
                mRecordNext = at + kEndMarkLength;
            }
            mInRecord = false;
            return true;
        }
        return false;
    }
    // How the fields read up to `at` end where they do not end as written (the extent known):
    // comment lines after the fields are passed over. Ends the record.
    EEnd EndAfterFields(const UInt8* bytes, SInt32 at);
    // The fields end at `at`, before the end mark; the next record starts at `next`.
    void EndFieldsAt(const UInt8* bytes, SInt32 length, SInt32 at, SInt32 next);
    // Whether a picture's data ends at `at` where a comment line that closes picture data begins;
    // if so the record ends after that line.
    bool PictureDataEndsAt(const UInt8* bytes, SInt32 length, SInt32 at);
    // Whether nothing but blanks, line ends and NULs follows the record.
    bool OnlyBlanksAfter(const UInt8* bytes, SInt32 length) const;
    // Whether an end mark as the writer writes it stands at `at` (not a string's end: that has a
    // blank after it).
    static bool AtEndMark(const UInt8* bytes, SInt32 length, SInt32 at) {
        const UInt8* const p = bytes + at;
        const SInt32 left = length - at;
        if (left > kEndMarkLength) [[likely]] {
            return std::memcmp(p, kEndMark, kEndMarkLength) == 0 && p[kEndMarkLength] != ' ';
        }
        return left == kEndMarkLength && std::memcmp(p, kEndMark, kEndMarkLength) == 0;
    }

    // What a record's reading sets, to read from inside it and come back.
    struct SSaved {
        bool inRecord = false;
        SInt16 code = 0;
        bool endMet = false;
        SInt32 fieldsEnd = -1;
        SInt32 recordNext = -1;
        SInt32 lineEndInside = -1;
        SInt32 rawEnd = -1;
        SInt32 strayAt = -1;
        SInt32 fastRoom = UFieldReader::kRoom;
        SInt32 from = 0;
        std::string earlyEndField;
    };
    SSaved Saved() const {
        return {mInRecord, mCode,    mEndMet,   mFieldsEnd, mRecordNext,   mLineEndInside,
                mRawEnd,   mStrayAt, mFastRoom, mFrom,      mEarlyEndField};
    }
    void Restore(const SSaved& s) {
        mInRecord = s.inRecord;
        mCode = s.code;
        mEndMet = s.endMet;
        mFieldsEnd = s.fieldsEnd;
        mRecordNext = s.recordNext;
        mLineEndInside = s.lineEndInside;
        mRawEnd = s.rawEnd;
        mStrayAt = s.strayAt;
        mFastRoom = s.fastRoom;
        mFrom = s.from;
        mEarlyEndField = s.earlyEndField;
    }

private:
    // ";", CR and NUL: the end of a record as the writer leaves it, the end of its line.
    static constexpr char kEndMark[] = ";\r";
    static constexpr SInt32 kEndMarkLength = 3;
    // A picture's record ends after the comment line that closes its data, found from `from`;
    // false where there is none.
    bool FindPictureEnd(const UInt8* bytes, SInt32 length, SInt32 from);

    bool mInRecord = false;      // whether there is one
    bool mEndMet = false;        // whether its end came where a field was still to be read
    bool mCountRepaired = false; // whether a count of it did not fit its bytes or fields
    SInt16 mCode = 0;
    // kRoom, or more than any data has where the fields end at a record that starts inside
    // their line, whose code such a number could run into.
    SInt32 mFastRoom = UFieldReader::kRoom;
    // Where its fields end: at its end mark, or where EndFieldsAt put it; -1 until its extent is
    // found. And the first line end inside it, found with it.
    SInt32 mFieldsEnd = -1;
    SInt32 mLineEndInside = -1;
    SInt32 mFrom = 0; // where its fields begin
    // The rest of its extent, found with where its fields end: where the record after it starts
    // (never past the data's end), where a picture's data ends; and where stray data after its
    // fields begins.
    SInt32 mRecordNext = -1;
    SInt32 mRawEnd = std::numeric_limits<SInt32>::max();
    SInt32 mStrayAt = -1;
    std::string mEarlyEndField;
};
