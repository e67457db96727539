#pragma once
// The records of the score text format that the score, its staves and its measures write, as
// plain values: the score record (code 1), the staff record
// (code 2) and the measure record (code 13). The views fill and apply these; reading checks
// every count and size it takes from the data.

#include "CHandleStream.h"
#include "ScoreTypes.h"
#include "SymbolRecord.h"

#include <string>
#include <vector>

// The score record's fields.
struct SScoreRecord {
    SInt32 pageHeight = 0;
    SInt32 pageWidth = 0;
    SInt32 pageCount = 1;
    SHeaderInfo header;
    friend bool operator==(const SScoreRecord&, const SScoreRecord&) = default;
};
// Writes the fields after the type code and before " ;\r".
void WriteScoreFields(CHandleStream& stream, const SScoreRecord& record);
// Reads them; a page size outside the limits falls back to the default page size, a page count
// outside them is held at the nearest limit (both noted).
SScoreRecord ReadScoreFields(CHandleStream& stream, SInt16 version);

// The staff record's own fields, after the symbol part.
struct SStaffRecord {
    SInt32 groupNumber = 0;
    SInt32 staffNumber = 0;
    SInt32 interiorColumns = 0;
    SInt32 lExteriorColumns = 0;
    SInt32 rExteriorColumns = 0;
    UInt8 topBottomLines = 0;
    SInt16 vertOffset = 0;
    SInt16 topPad = 0;
    SInt16 bottomPad = 0;
    TextTraitsRecord textTraits;
    friend bool operator==(const SStaffRecord&, const SStaffRecord&) = default;
};
// The right exterior columns are stored from this version on (before: as many as on the left).
inline constexpr SInt16 kFirstRightColumnsStaffVersion = 4201;
// The bottom pad is stored from this version on (before: as the top pad).
inline constexpr SInt16 kFirstBottomPadVersion = 4521;
void WriteStaffFields(CHandleStream& stream, const SStaffRecord& record);
SStaffRecord ReadStaffFields(CHandleStream& stream, SInt16 version);

// The measure record's own fields, after the symbol part.
struct SMeasureRecord {
    SInt32 beats = 0;
    SInt32 squaresPerBeat = 0;
    SInt32 interiorColumns = 0;
    SInt32 lExteriorColumns = 0;
    SInt32 rExteriorColumns = 0;
    SInt32 topBarline = NoBarline;
    SInt32 bottomBarline = NoBarline;
    UInt8 visibleLRC = 0;
    SInt32 measureNumber = 0;
    float upbeat = 0.0f;
    UInt8 startingPosition = 0;
    UInt8 tickMarks = 0;
    UInt8 counts = 0;
    UInt8 hidden = 0;
    friend bool operator==(const SMeasureRecord&, const SMeasureRecord&) = default;
};
inline constexpr SInt16 kFirstRightColumnsMeasureVersion = 4201;
inline constexpr SInt16 kFirstMeasureNumberVersion = 4403;
void WriteMeasureFields(CHandleStream& stream, const SMeasureRecord& record);
SMeasureRecord ReadMeasureFields(CHandleStream& stream, SInt16 version);
