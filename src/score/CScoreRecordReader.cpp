#include "CScoreRecordReader.h"

#include "CMeasure.h"
#include "CScore.h"
#include "CScoreArea.h"
#include "CStaff.h"
#include "LException.h"
#include "ScoreTypes.h"
#include "SignRegistry.h"
#include "SymbolRecord.h"

#include <string>

CScoreRecordReader::CScoreRecordReader(CScoreArea& area, CScore* score, CHandleStream& stream, SInt16 version)
    : mArea(area), mScore(score), mStream(stream), mVersion(version) {}

void CScoreRecordReader::ReadRecords(SInt16 code) {
    LView* container = &mArea;
    CSymbol* currentText = nullptr;
    CSymbol* currentRotatedText = nullptr;
    bool skippingContainer = false; // inside a container whose class cannot be read
    // A text is fitted to its text once, when its style runs are read: at its end record, or
    // where its records stop without one.
    auto finishText = [&currentText] {
        if (currentText != nullptr) {
            currentText->FinishReading();
        }
    };
    for (;;) {
        if (EndsRecords(code)) {
            finishText();
            return;
        }
        mStream.BeginRecord(code);
        // Whether the record's end is still to be looked at: the fields of a record passed over
        // are not this program's to judge, and an element's end is looked at as it is read.
        bool judged = true;
        if (skippingContainer) {
            skippingContainer = code != kEndFloorplanRecord;
            judged = false;
        } else if (code == kScoreRecord) {
            ReadScoreRecord();
        } else if (code == kEndFloorplanRecord || code == kEndStaffRecord) {
            if (code == kEndStaffRecord && container != &mArea) {
                container->Refresh();
            }
            container = &mArea;
        } else if (code == kEndTextRecord) {
            finishText();
            if (currentText != nullptr) {
                currentText->Show();
            }
            currentText = nullptr;
        } else if (code == kEndRotatedTextRecord) {
            currentRotatedText = nullptr;
        } else if (code == kTextStyleRecord) {
            ReadStyleRun(currentText, currentRotatedText, mStream, mVersion);
        } else if (code > kScoreRecord && code <= kLastScoreRecord && code != kSplineRecord) {
            const SElementReader reader = FindElementReader(code);
            if (reader.read == nullptr || !Takes(code)) {
                ++mSkipped[code];
                skippingContainer = code == kFloorplanRecord;
                judged = false;
            } else {
                if ((code == kStaffRecord || code == kFloorplanRecord) && container != &mArea) {
                    // Staves and floor plans stand in the area only: a container left open
                    // means damaged data, and a staff inside a staff would be lost to the
                    // score's lists.
                    StScoreReadLog::Note(std::string(ScoreRecordName(code)) +
                                         " inside another container read into the score");
                    container = &mArea;
                }
                CSymbol* element = reader.read(mStream, mVersion, ReadingContainer(code, container));
                if (element == nullptr) {
                    throw LException(code, "no element made");
                }
                judged = false;
                if (const CHandleStream::ERecordEnd end = mStream.EndRecord();
                    end == CHandleStream::ERecordEnd::asWritten || KeptWhenDamaged(code, element, end)) {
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
                        currentText = element;
                    } else if (code == kRotatedTextRecord) {
                        currentRotatedText = element;
                    }
                }
            }
        } else {
            if (code != kSplineRecord) {
                StScoreReadLog::Note("record of unknown type " + std::to_string(code) + " skipped");
            }
            judged = false;
        }
        if (judged) {
            NoteRecordEnd(mStream.EndRecord(), false);
        } else {
            mStream.LeaveRecord();
        }
        // Every reader's records end with ";": where the end and the next code stand as the
        // writer leaves them, they are taken at once, as the reader's own end and the code would be.
        // A record that lost its end mark ends with its line: what follows is the next record,
        // not the rest of this one.
        if (!mStream.ReadRecordEndAndCode(code)) {
            if (!mStream.TakeNextLineRecord() && !FinishRecord()) {
                finishText();
                return;
            }
            mStream >> code;
        }
    }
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
    const bool dropped = DroppedWhenDamaged(code);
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
