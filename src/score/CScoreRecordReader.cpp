#include "CScoreRecordReader.h"

#include "CMeasure.h"
#include "CScore.h"
#include "CScoreArea.h"
#include "CStaff.h"
#include "LException.h"
#include "ScoreTypes.h"
#include "SignRegistry.h"
#include "SymbolRecord.h"
#include "globals.h"

#include <algorithm>
#include <limits>
#include <string>

CScoreRecordReader::CScoreRecordReader(CScoreArea& area, CScore* score, CHandleStream& stream, SInt16 version)
    : mArea(area), mScore(score), mStream(stream), mVersion(version) {}

void CScoreRecordReader::ReadRecords(SInt16 code) {
    mOpen = SOpen{&mArea};
    bool skippingContainer = false;      // inside a container whose class cannot be read
    SInt32 codeAt = mStream.GetMarker(); // where the record's type code begins, tag lines included
    std::string codeToken;               // a code that is no number (-1), as it stood
    // A text is fitted to its text once, when its style runs are read: at its end record, or
    // where its records stop without one.
    auto finishText = [this] {
        if (mOpen.text != nullptr) {
            mOpen.text->FinishReading();
        }
    };
    for (;;) {
        if (EndsRecords(code)) {
            finishText();
            return;
        }
        // The record's extent first: its fields are read within it.
        mStream.BeginRecord(code);
        // Style runs and the end record follow their text directly: any other record means the
        // text's end record was lost, and the text ends there.
        if (mOpen.text != nullptr || mOpen.rotatedText != nullptr) [[unlikely]] {
            if (code != kTextStyleRecord && code != kEndTextRecord && code != kEndRotatedTextRecord) {
                finishText();
                if (mOpen.text != nullptr) {
                    mOpen.text->Show();
                }
                mOpen.text = nullptr;
                mOpen.rotatedText = nullptr;
            }
        }
        LView*& container = mOpen.container;
        // What is still to be done with the record's end: it is looked at, passed over (the
        // fields of a record passed over are not this program's to judge), or nothing (a record
        // read with ReadRecovering was ended as it was read).
        enum class EEnd : UInt8 { judge, passOver, ended } left = EEnd::judge;
        if (skippingContainer) {
            skippingContainer = code != kEndFloorplanRecord;
            left = EEnd::passOver;
        } else if (code == kScoreRecord) {
            NoteRecordEnd(ReadRecovering([this] { ReadScoreRecord(); }, [] {}), false);
            left = EEnd::ended;
        } else if (code == kEndFloorplanRecord || code == kEndStaffRecord) {
            if (code == kEndStaffRecord && container != &mArea) {
                container->Refresh();
            }
            container = &mArea;
        } else if (code == kEndTextRecord) {
            finishText();
            if (mOpen.text != nullptr) {
                mOpen.text->Show();
            }
            mOpen.text = nullptr;
        } else if (code == kEndRotatedTextRecord) {
            mOpen.rotatedText = nullptr;
        } else if (code == kTextStyleRecord) {
            // A run's notes say where its text stands.
            mStream.PlaceRecord(mTextPlace.h, mTextPlace.v);
            ReadStyleRun(mOpen.text, mOpen.rotatedText, mStream, mVersion);
        } else if (code > kScoreRecord && code <= kLastScoreRecord && code != kSplineRecord) {
            const SElementReader reader = FindElementReader(code);
            if (reader.read == nullptr || !Takes(code)) {
                ++mSkipped[code];
                skippingContainer = code == kFloorplanRecord;
                left = EEnd::passOver;
            } else {
                // Staves and floor plans stand in the area only: a container left open means
                // damaged data, and a staff inside a staff would be lost to the score's lists.
                const bool outOfContainer =
                    (code == kStaffRecord || code == kFloorplanRecord) && container != &mArea;
                if (outOfContainer) {
                    container = &mArea;
                }
                left = EEnd::ended;
                CSymbol* element = nullptr;
                const CHandleStream::ERecordEnd end = ReadRecovering(
                    [&] {
                        element = reader.read(mStream, mVersion, ReadingContainer(code, container));
                        if (element == nullptr) {
                            throw LException(code, "no element made");
                        }
                    },
                    [&] {
                        delete element;
                        element = nullptr;
                    });
                if (outOfContainer) {
                    StScoreReadLog::Note(mStream.RecordNamed() +
                                         " inside another container read into the score");
                }
                if (end == CHandleStream::ERecordEnd::asWritten || KeptWhenDamaged(code, element, end)) {
                    Put(element, code, container);
                    Count(code, element);
                    if (mScore != nullptr && reader.placed != nullptr) {
                        reader.placed(*mScore, element);
                    }
                    if (code == kStaffRecord) {
                        StaffRead(element);
                        container = element;
                    } else if (code == kFloorplanRecord) {
                        FloorplanRead(element);
                        container = element;
                    } else if (code == kMeasureRecord) {
                        if (auto* staff = dynamic_cast<CStaff*>(container)) {
                            staff->AddToMeasureList(static_cast<CMeasure*>(element));
                        }
                    } else if (code == kTextRecord) {
                        finishText();
                        mOpen.text = element;
                    } else if (code == kRotatedTextRecord) {
                        mOpen.rotatedText = element;
                    }
                    if (code == kTextRecord || code == kRotatedTextRecord) {
                        mStream.PlaceOfRecord(mTextPlace.h, mTextPlace.v);
                    }
                }
            }
        } else if (code == kEndScoreRecord) {
            // An end of the score with records after it (an empty line reads as its code): the
            // records after it are read, each kept or named, and the next save keeps them.
            StScoreReadLog::Note("an end of the score with records after it passed over" +
                                 mStream.LineText(mStream.RecordFrom()));
            left = EEnd::passOver;
        } else {
            // A code cut short and run into the next record's reads as no known code: where that
            // record starts inside this one, it is read.
            if (const SInt32 at = RecordInside(codeAt, mStream.FieldsEnd()); at >= 0) {
                mStream.EndFieldsAt(at);
            }
            if (code != kSplineRecord) {
                // Only a code read the long way is -1 with its token.
                StScoreReadLog::Note("record of unknown type " +
                                     (code == -1 && !codeToken.empty() ? codeToken : std::to_string(code)) +
                                     " skipped" + mStream.LineText(mStream.RecordFrom()));
            }
            left = EEnd::passOver;
        }
        if (left == EEnd::judge) {
            NoteRecordEnd(EndOfRecord(), false);
        } else if (left == EEnd::passOver) {
            mStream.LeaveRecord();
        }
        // The next record starts where this one's extent ends, whatever its fields left.
        mStream.GoToNextRecord();
        codeAt = mStream.Marker();
        if (!mStream.ReadCodeAsWritten(code)) {
            if (!MoreRecords()) {
                finishText();
                return;
            }
            code = mStream.ReadRecordCode(codeToken);
        }
    }
}

SInt32 CScoreRecordReader::RecordRunInto(SInt32 start) {
    const CHandleStream::SRecordState read = mStream.SaveRecord();
    mStream.SetMarker(start, streamFrom_Start);
    mStream.BeginRecord(read.recordCode);
    const SInt32 fieldsEnd = mStream.FieldsEnd();
    const SInt32 lineEnd = mStream.LineEndInside();
    const SInt32 at = lineEnd >= 0 && RecordStartsAt(lineEnd + 2) ? lineEnd : RecordInside(start, fieldsEnd);
    if (at < 0) {
        mStream.RestoreRecord(read);
    }
    return at;
}

CHandleStream::ERecordEnd CScoreRecordReader::EndOfDamagedRecord(CHandleStream::ERecordEnd end,
                                                                 bool endMarkLost) {
    if (end == CHandleStream::ERecordEnd::strayData) {
        const SInt32 stray = mStream.StrayAt();
        const UInt8* const bytes = mStream.GetDataHandle().data();
        if (bytes[stray] == ';') {
            // The end mark with its line's end damaged: the next record starts after them.
            SInt32 next = stray + 1;
            while (next < mStream.GetLength() && (bytes[next] == '\r' || bytes[next] == '\n' ||
                                                  bytes[next] == '\0' || bytes[next] == ' ')) {
                ++next;
            }
            if (RecordStartsAt(next)) {
                mStream.EndFieldsAt(stray, next);
                return CHandleStream::ERecordEnd::asWritten;
            }
        } else if (bytes[stray] == '#') {
            // The next record's tag line, run into this record's line with its end mark: the
            // record ended before it.
            const SInt32 fieldsEnd = mStream.FieldsEnd();
            const SInt32 cr = SInt32(std::find(bytes + stray, bytes + fieldsEnd, '\r') - bytes);
            if (cr == fieldsEnd && fieldsEnd < mStream.GetLength() && bytes[fieldsEnd] == '\r') {
                end = CHandleStream::ERecordEnd::asWritten;
            } else if (cr < fieldsEnd && cr + 1 < mStream.GetLength() && bytes[cr + 1] == '\0' &&
                       RecordStartsAt(cr + 2)) {
                mStream.EndFieldsAt(stray, cr + 2);
                endMarkLost = true;
                end = CHandleStream::ERecordEnd::asWritten;
            }
        } else if (RecordStartsAt(stray)) {
            // The end mark between this record and the next is gone: the next starts right after
            // this one's fields.
            mStream.EndFieldsAt(stray);
            endMarkLost = true;
            end = CHandleStream::ERecordEnd::asWritten;
        }
    }
    if (end == CHandleStream::ERecordEnd::asWritten && endMarkLost) {
        StScoreReadLog::Note(mStream.RecordNamed() + ": its end mark missing");
    }
    return end;
}

SInt32 CScoreRecordReader::RecordInside(SInt32 from, SInt32 to) {
    // A record's type code is digits, then a NUL and a blank; where the damaged record's last
    // field ran into it, the code is the end of that field's digits.
    const UInt8* const bytes = mStream.GetDataHandle().data();
    // The last record that starts inside is the one this record ran into (one further back would
    // take it as fields); within a run of digits the longest code is the record's own, a shorter
    // one the end of it.
    const auto digit = [bytes](SInt32 at) { return UInt32(bytes[at]) - '0' < 10; };
    for (SInt32 at = to - 1; at > from;) {
        if (!digit(at)) {
            --at;
            continue;
        }
        SInt32 run = at;
        while (run - 1 > from && digit(run - 1)) {
            --run;
        }
        for (SInt32 start = run; start <= at; ++start) {
            // An end record has no fields that could tell it from the end of a field: it is taken
            // only at the start of a line.
            SInt32 code = at - start < 2 ? 0 : -1;
            for (SInt32 i = start; i <= at && code >= 0; ++i) {
                code = code * 10 + (bytes[i] - '0');
            }
            const bool endRecord =
                code == kEndStaffRecord || code == kEndFloorplanRecord || code == kEndTextRecord;
            const bool lineStart = start >= 2 && bytes[start - 1] == '\0' && bytes[start - 2] == '\r';
            if ((!endRecord || lineStart) && RecordStartsAt(start)) {
                return start;
            }
        }
        at = run - 1;
    }
    return -1;
}

bool CScoreRecordReader::RecordStartsAt(SInt32 at) {
    const CHandleStream::SRecordState state = mStream.SaveRecord();
    const size_t notes = StScoreReadLog::Count();
    const SInt32 paneCount = gPaneCount;
    const SInt32 staffCount = gStaffCount;
    bool reads = false;
    SInt16 code = 0;
    try {
        if (mStream.ReadCodeAt(at, code)) {
            mStream.BeginRecord(code);
            if (mStream.LineEndInside() >= 0) {
                mStream.EndFieldsAt(mStream.LineEndInside());
            }
            reads = RecordReads(code, state.recordCode) && StScoreReadLog::Count() == notes;
        }
    } catch (const LException&) {
        reads = false;
    }
    mStream.RestoreRecord(state);
    StScoreReadLog::Truncate(notes);
    gPaneCount = paneCount;
    gStaffCount = staffCount;
    return reads;
}

bool CScoreRecordReader::RecordReads(SInt16 code, SInt16 reading) {
    using End = CHandleStream::ERecordEnd;
    const bool opensContainer = reading == kStaffRecord || reading == kFloorplanRecord;
    const bool opensText = reading == kTextRecord || reading == kRotatedTextRecord;
    switch (code) {
    case kEndScoreRecord:
        // The end of the score is the last record: nothing but blanks after it.
        return mStream.EndRecord() == End::asWritten && mStream.OnlyBlanksAfterRecord();
    case kEndStaffRecord:
    case kEndFloorplanRecord:
        return (mOpen.container != &mArea || opensContainer) && mStream.EndRecord() == End::asWritten;
    case kEndTextRecord:
        // A rotated text's style runs end with a text's end record too.
        return (mOpen.text != nullptr || mOpen.rotatedText != nullptr || opensText) &&
               mStream.EndRecord() == End::asWritten;
    case kTextStyleRecord:
        if (mOpen.text == nullptr && mOpen.rotatedText == nullptr && !opensText) {
            return false;
        }
        ReadStyleRunFields(mStream, mVersion, std::numeric_limits<SInt32>::max());
        return mStream.EndRecord() == End::asWritten;
    case kScoreRecord:
    case kSplineRecord:
    case kEndRotatedTextRecord:
        return false;
    default:
        break;
    }
    const SElementReader reader =
        code > kScoreRecord && code <= kLastScoreRecord ? FindElementReader(code) : SElementReader{};
    if (reader.read == nullptr || !Takes(code)) {
        return false;
    }
    CSymbol* element = reader.read(mStream, mVersion, ReadingContainer(code, mOpen.container));
    // A record read on trial is taken for one only where it stands as a sign can: on the score's
    // pages, with a frame of some size.
    SInt32 h = 0;
    SInt32 v = 0;
    SDimension16 frame;
    element->GetFrameSize(frame);
    const bool onPages = !mStream.PlaceOfRecord(h, v) || mScore == nullptr ||
                         (h >= 0 && v >= 0 && h < mScore->GetPageWidth() &&
                          v < mScore->GetPageHeight() * mScore->GetPageCount());
    const bool asWritten =
        mStream.EndRecord() == End::asWritten && onPages && (frame.width > 0 || frame.height > 0);
    delete element;
    return asWritten;
}

namespace {

// What opens a container or a text stays, however damaged: the records after it belong to it.
bool DroppedWhenDamaged(SInt16 code) {
    return code != kStaffRecord && code != kFloorplanRecord && code != kTextRecord &&
           code != kRotatedTextRecord;
}

} // namespace

bool CScoreRecordReader::KeptWhenDamaged(SInt16 code, CSymbol* element, CHandleStream::ERecordEnd end) {
    // Fields that do not end at the record's end mark are shifted: what was read from them is not
    // the sign that was written.
    const bool dropped =
        DroppedWhenDamaged(code) && !(end == CHandleStream::ERecordEnd::strayData && mFieldsWhole);
    NoteRecordEnd(end, dropped);
    if (dropped) {
        delete element;
    }
    return !dropped;
}

void CScoreRecordReader::NoteRecordEnd(CHandleStream::ERecordEnd end, bool dropped) {
    if (end == CHandleStream::ERecordEnd::asWritten) {
        return;
    }
    std::string note = mStream.RecordNamed();
    note += dropped ? " dropped: " : ": ";
    if (end == CHandleStream::ERecordEnd::early) {
        note += "its record ends before its " + mStream.EarlyEndField();
        if (!dropped) {
            note += "; the fields from there read as 0";
        }
    } else {
        note += "stray data inside its record";
        if (!dropped) {
            note += " passed over";
        }
    }
    StScoreReadLog::Note(std::move(note));
}
