#pragma once
// The one loop that reads score records into an area, for a score file and for records dropped
// or pasted onto a score alike: the framing, nesting into staves and floor plans, texts and their
// style runs, kinds that cannot be read, and joining the score's lists. What differs between the
// two (where the records end, which kinds are taken, where an element goes) is the subclass's.
//
// Each record is read in two steps: its extent first (the stream finds its end mark), then its
// fields within it. Damage stays inside its record: where a record lost its end mark, or was cut
// short, and the next record stands inside its extent, that record is found and read as the next
// one; every record that is not read back is named in the read log.

#include "CHandleStream.h"
#include "MacTypes.h"
#include "ScoreTypes.h"
#include "SymbolRecord.h"

#include <map>

class CScore;
class CScoreArea;
class CSymbol;
class LView;
struct SElementReader;

class CScoreRecordReader {
public:
    CScoreRecordReader(CScoreArea& area, CScore* score, CHandleStream& stream, SInt16 version);
    virtual ~CScoreRecordReader() = default;
    CScoreRecordReader(const CScoreRecordReader&) = delete;
    CScoreRecordReader& operator=(const CScoreRecordReader&) = delete;

    // Reads records, the first of type code, until the end; a damaged record throws LException
    // with what was read before it kept in place.
    void ReadRecords(SInt16 code);
    // Records of kinds this program cannot read, by type code.
    const std::map<SInt16, SInt32>& Skipped() const { return mSkipped; }
    // The elements read and kept so far, and the last of them (none before the first).
    struct SCounts {
        SInt32 staves = 0;
        SInt32 measures = 0;
        SInt32 floorplans = 0;
        SInt32 signs = 0;
    };
    const SCounts& Read() const { return mRead; }
    CSymbol* LastElement() const { return mLastElement; }

protected:
    // Whether code ends the records (and the loop stops before reading it).
    virtual bool EndsRecords(SInt16 code) = 0;
    // Whether elements of code are taken at all; others are skipped.
    virtual bool Takes(SInt16) const { return true; }
    virtual void ReadScoreRecord() {}
    // The container an element is made for (texts need it).
    virtual LView* ReadingContainer(SInt16, LView* container) { return container; }
    // Puts a new element into container.
    virtual void Put(CSymbol* element, SInt16 code, LView* container) = 0;
    // A staff or floor plan was put in place; it is the container of what follows.
    virtual void StaffRead(CSymbol* staff) = 0;
    virtual void FloorplanRead(CSymbol*) {}
    // Whether another record follows the one just read (the marker is where it would start).
    virtual bool MoreRecords() = 0;

    CScoreArea& mArea;
    CScore* mScore;
    CHandleStream& mStream;
    SInt16 mVersion;

private:
    // What the records read so far leave open, which decides what may follow: the container, the
    // current text and rotated text, and the kind of the record being read.
    struct SOpen {
        LView* container = nullptr;
        CSymbol* text = nullptr;
        CSymbol* rotatedText = nullptr;
        SInt16 reading = 0;
    };
    // Reads an element's record, within its extent or, where another record starts inside it,
    // up to that record; how its fields ended is given in end.
    CSymbol* ReadElement(SInt16 code, const SElementReader& reader, LView* container, const SOpen& open,
                         CHandleStream::ERecordEnd& end);
    // Reads a record's fields with read and how they ended; where they did not end as written and
    // a record starts inside this one's extent, what read made is undone and the fields are read
    // again up to that record.
    template <class Read, class Undo>
    CHandleStream::ERecordEnd ReadRecovering(const SOpen& open, Read read, Undo undo) {
        const SInt32 start = mStream.Marker();
        const size_t notes = StScoreReadLog::Count();
        read();
        CHandleStream::ERecordEnd end = EndOfRecord(open);
        if (end != CHandleStream::ERecordEnd::asWritten || mStream.CountRepaired() ||
            StScoreReadLog::Count() != notes) [[unlikely]] {
            // A record whose fields did not end at its end, or read damaged, may hold the start
            // of the next: its end mark lost at a line end, or cut short and run into it. Then it
            // ends there and is read again.
            const CHandleStream::SRecordState read1 = mStream.SaveRecord();
            mStream.SetMarker(start, streamFrom_Start);
            mStream.BeginRecord(open.reading);
            const SInt32 fieldsEnd = mStream.FieldsEnd();
            const SInt32 lineEnd = mStream.LineEndInside();
            const bool atLineEnd = lineEnd >= 0 && RecordStartsAt(lineEnd + 2, open);
            if (const SInt32 at = atLineEnd ? lineEnd : RecordInside(start, fieldsEnd, open); at >= 0) {
                undo();
                StScoreReadLog::Truncate(notes);
                mStream.SetMarker(start, streamFrom_Start);
                mStream.BeginRecord(open.reading);
                mStream.EndFieldsAt(at);
                mEndMarkLost = true;
                read();
                end = EndOfRecord(open);
            } else {
                mStream.RestoreRecord(read1);
            }
        }
        return end;
    }
    // How the fields of the record just read ended. Stray data that is the start of the next
    // record (the end mark between them lost) ends the record where it starts.
    CHandleStream::ERecordEnd EndOfRecord(const SOpen& open) {
        const CHandleStream::ERecordEnd end = mStream.EndRecord();
        if (end == CHandleStream::ERecordEnd::asWritten && !mEndMarkLost) [[likely]] {
            return end;
        }
        return EndOfDamagedRecord(open, end);
    }
    CHandleStream::ERecordEnd EndOfDamagedRecord(const SOpen& open, CHandleStream::ERecordEnd end);
    // Whether a record that reads as the writer wrote it starts at `at` (after any tag lines),
    // with open the state it would be read in. Nothing is kept of the trial.
    bool RecordStartsAt(SInt32 at, const SOpen& open);
    bool RecordReads(SInt16 code, const SOpen& open);
    // Where a record that reads as written starts inside the current record, from `from` on
    // (not at it); -1 where none does.
    SInt32 RecordInside(SInt32 from, SInt32 to, const SOpen& open);
    // An element whose fields did not end at its record's end mark: noted, and kept (true) when
    // what follows belongs to it, else deleted.
    bool KeptWhenDamaged(SInt16 code, CSymbol* element, CHandleStream::ERecordEnd end);
    // Notes the record just read when its fields did not end at its end mark, kept or dropped,
    // by its kind and place.
    void NoteRecordEnd(CHandleStream::ERecordEnd end, bool dropped);
    void Count(SInt16 code, CSymbol* element) {
        mLastElement = element;
        SInt32& count = code == kStaffRecord       ? mRead.staves
                        : code == kMeasureRecord   ? mRead.measures
                        : code == kFloorplanRecord ? mRead.floorplans
                                                   : mRead.signs;
        ++count;
    }

    std::map<SInt16, SInt32> mSkipped;
    SCounts mRead;
    CSymbol* mLastElement = nullptr;
    bool mEndMarkLost = false; // the record being read ends where the next one starts
    SPoint32 mTextPlace;       // where the text whose style runs are read stands, as its record gives it
};
