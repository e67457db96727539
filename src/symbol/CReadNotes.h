#pragma once
// The notes the score stream (CHandleStream) makes of a damaged file in the current read log
// (StScoreReadLog): each says in words what was read and what was used, and names the record
// it stands in by its kind, the field by its name, and the element by its place in inches on
// its page ("direction sign (page 2, 1.5 in from the left, 3.0 in from the top) width"), or
// by its line in the file where it has no place. A record's place is known only once its
// element's position is read: notes made before are told it then.

#include "MacTypes.h"

#include <string>
#include <string_view>

class CReadNotes {
public:
    // A new record: its place unknown, its fields not named.
    void BeginRecord() {
        mPlaced = false;
        mNotedFrom = -1;
        mFieldNames = nullptr;
    }
    // The pages of the score being read (at magnification 1).
    void SetPages(SInt32 pageHeight, SInt32 pageCount) {
        mPageHeight = pageHeight;
        mPageCount = pageCount;
    }
    bool HasPages() const { return mPageHeight > 0; }
    // Where the element of the record of kind `code` stands; notes made of the record before are
    // told it too.
    void Place(SInt16 code, SInt32 h, SInt32 v) {
        mPlaceH = h;
        mPlaceV = v;
        mPlaced = true;
        if (mNotedFrom >= 0) [[unlikely]] {
            PlaceEarlierNotes(code);
        }
    }
    bool PlaceOf(SInt32& h, SInt32& v) const {
        h = mPlaceH;
        v = mPlaceV;
        return mPlaced;
    }
    // Names the fields from the one at index `from` on, in the order they are read.
    template <size_t N> void NameFields(const char* const (&names)[N], SInt32 from) {
        mFieldNames = names;
        mNamedFields = SInt32(N);
        mNamesFrom = from;
    }
    // The field's name, or "field <place in the record>" for a field without one; and the same
    // after the record's kind (null between records: "record").
    std::string FieldName(SInt32 index) const;
    std::string FieldWhat(const char* kind, SInt32 index) const;
    // " (page 2, 1.5 in from the left, 3.0 in from the top)": where the record's element stands.
    std::string PlaceText() const;
    // The kind of the record of `code` and, where it is known, its place.
    std::string RecordNamed(SInt16 code) const;
    // " (line 57)": the line of the `length` bytes that `at` stands on, counted from 1.
    static std::string LineText(const UInt8* bytes, SInt32 length, SInt32 at);
    // A token as a note shows it: damaged data can hold anything, and the note is one line.
    static std::string ShownToken(std::string_view token);

    // "<kind><place> <field> <given><why><used> used": a field read with a repair.
    void NoteRepair(const char* kind, SInt32 index, std::string_view given, std::string_view why,
                    std::string_view used);
    // A text or name read as UTF-8 in the record of `code`: where its length changed after the
    // re-encoding, named by its count's field at countIndex; the letters the score's encoding
    // lacks ("U+0142 U+0411 ") named.
    void NoteUtf8Text(SInt16 code, SInt32 countIndex, bool lengthChanged, std::string lacking);
    // A picture's data read as a file in transit brought it.
    void NoteDataInTransit(SInt16 code);

    // What a record's reading sets, to read from inside it and come back.
    struct SSaved {
        SInt32 placeH = 0;
        SInt32 placeV = 0;
        bool placed = false;
        SInt32 notedFrom = -1;
        const char* const* fieldNames = nullptr;
        SInt32 namedFields = 0;
        SInt32 namesFrom = 0;
    };
    SSaved Saved() const {
        return {mPlaceH, mPlaceV, mPlaced, mNotedFrom, mFieldNames, mNamedFields, mNamesFrom};
    }
    void Restore(const SSaved& s) {
        mPlaceH = s.placeH;
        mPlaceV = s.placeV;
        mPlaced = s.placed;
        mNotedFrom = s.notedFrom;
        mFieldNames = s.fieldNames;
        mNamedFields = s.namedFields;
        mNamesFrom = s.namesFrom;
    }

private:
    // Before a note of the record: where its notes begin in the log, while its place is unknown.
    void NoteComing();
    [[gnu::cold]] void PlaceEarlierNotes(SInt16 code);

    bool mPlaced = false; // whether the record's element's place is known
    // Where the record's notes begin in the log when some were made before its place was known.
    SInt32 mNotedFrom = -1;
    SInt32 mPageHeight = 0;
    SInt32 mPageCount = 0;
    SInt32 mPlaceH = 0;
    SInt32 mPlaceV = 0;
    // The names of the record's fields from mNamesFrom on.
    const char* const* mFieldNames = nullptr;
    SInt32 mNamedFields = 0;
    SInt32 mNamesFrom = 0;
};
