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
    // Asked only where no type code as the writer writes it follows, with room after it: then
    // another record plainly does.
    virtual bool MoreRecords() = 0;

    CScoreArea& mArea;
    CScore* mScore;
    CHandleStream& mStream;
    SInt16 mVersion;

private:
    // Reads a record's fields with read and tells how they ended. A record read as written costs
    // no more than its reading: a score has tens of thousands of records.
    template <class Read, class Undo> CHandleStream::ERecordEnd ReadRecovering(Read read, Undo undo) {
        const size_t made = StScoreReadLog::Made();
        read();
        const CHandleStream::ERecordEnd end = mStream.EndRecord();
        if (end == CHandleStream::ERecordEnd::asWritten && !mStream.CountRepaired() &&
            StScoreReadLog::Made() == made) [[likely]] {
            return end;
        }
        // The notes the reading made are the log's last.
        return ReadDamaged(StScoreReadLog::Count() - (StScoreReadLog::Made() - made), end, read, undo);
    }
    // The same for a record whose fields did not end at its end, or read damaged (notes from
    // `notes` on): it may hold the start of the next, its end mark lost at a line end, or cut
    // short and run into it. Then what read made is undone and the fields are read again up to
    // that record.
    template <class Read, class Undo>
    [[gnu::cold]] CHandleStream::ERecordEnd ReadDamaged(size_t notes, CHandleStream::ERecordEnd end,
                                                        Read& read, Undo& undo) {
        const SInt16 code = mStream.RecordCode();
        const SInt32 start = mStream.RecordFrom();
        mFieldsWhole = StScoreReadLog::Count() == notes && !mStream.CountRepaired();
        end = EndOfDamagedRecord(end, false);
        if (end == CHandleStream::ERecordEnd::asWritten && !mStream.CountRepaired() &&
            StScoreReadLog::Count() == notes) {
            return end;
        }
        const SInt32 at = RecordRunInto(start);
        if (at < 0) {
            return end;
        }
        undo();
        StScoreReadLog::Truncate(notes);
        mStream.SetMarker(start, streamFrom_Start);
        mStream.BeginRecord(code);
        mStream.EndFieldsAt(at);
        const size_t made = StScoreReadLog::Made();
        read();
        mFieldsWhole = StScoreReadLog::Made() == made && !mStream.CountRepaired();
        return EndOfDamagedRecord(mStream.EndRecord(), true);
    }
    // Where the record read from `start` ends when another record starts inside its extent: at
    // a line end inside it with a record on the next line, or where the last record inside it
    // starts; -1, with the stream as the reading left it, where none does.
    SInt32 RecordRunInto(SInt32 start);
    // How the fields of the record just read ended.
    CHandleStream::ERecordEnd EndOfRecord() {
        const CHandleStream::ERecordEnd end = mStream.EndRecord();
        if (end == CHandleStream::ERecordEnd::asWritten) [[likely]] {
            return end;
        }
        return EndOfDamagedRecord(end, false);
    }
    // The same where EndRecord told end, not as written, or endMarkLost: the record was found to
    // end where the next one starts, which its note says. Stray data that is the start of the
    // next record (the end mark between them lost) ends the record where it starts.
    CHandleStream::ERecordEnd EndOfDamagedRecord(CHandleStream::ERecordEnd end, bool endMarkLost);
    // Whether a record that reads as the writer wrote it starts at `at` (after any tag lines),
    // read in the state the records read so far leave open. Nothing is kept of the trial.
    bool RecordStartsAt(SInt32 at);
    // Whether the record of code, read on trial after one of reading, reads as the writer wrote it.
    bool RecordReads(SInt16 code, SInt16 reading);
    // Where a record that reads as written starts inside the current record, from `from` on
    // (not at it); -1 where none does.
    SInt32 RecordInside(SInt32 from, SInt32 to);
    // An element whose fields did not end at its record's end mark: noted, and kept (true) when
    // what follows belongs to it or its fields were read whole before stray data, else deleted.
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

    // What the records read so far leave open, which decides what may follow: the container, the
    // current text and rotated text.
    struct SOpen {
        LView* container = nullptr;
        CSymbol* text = nullptr;
        CSymbol* rotatedText = nullptr;
    };
    SOpen mOpen;
    std::map<SInt16, SInt32> mSkipped;
    SCounts mRead;
    CSymbol* mLastElement = nullptr;
    // Whether the fields of the record read last were read whole (nothing noted of them): what
    // stands after them before its end mark, as a newer writer's added field does, takes nothing
    // from them.
    bool mFieldsWhole = true;
    SPoint32 mTextPlace; // where the text whose style runs are read stands, as its record gives it
};
