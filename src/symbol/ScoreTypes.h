#pragma once
// Records and constants of the score, its staves and measures, and the type codes of the score
// text format. The dialogs, the document's commands, the undo actions and the old-file import
// pass these records to the score, the staves and the measures.

#include "LString.h"
#include "MacTypes.h"
#include "TextTraitsRecord.h"

// A staff's attributes, as the staff dialogs and commands exchange them.
struct SStaffData {
    SInt32 groupNumber = 0;
    SInt32 staffNumber = 0;
    SInt32 measureCountBase = 0; // subtracted from measureCount; every producer sets 0
    SInt32 measureCount = 0;     // measures of a new staff; 0 when filled from a staff
    SInt32 interiorColumns = 0;
    SInt32 lExteriorColumns = 0;
    SInt32 rExteriorColumns = 0;
    SInt32 lineFlags = 0; // the staff keeps the low byte
    SInt16 topPad = 0;    // squares
    SInt16 bottomPad = 0;
    SInt32 reserved = 0;
    TextTraitsRecord textTraits;
    RGBColor color = RGBBlack;
    friend bool operator==(const SStaffData&, const SStaffData&) = default;
};

// Line flags of a staff's opening and closing lines.
inline constexpr UInt8 kNoTopLine = 2;
inline constexpr UInt8 kNoBottomLine = 4;
inline constexpr UInt8 kSingleTopLine = 8;
inline constexpr UInt8 kSingleBottomLine = 16;
inline constexpr UInt8 kDoubleTopLine = 32;
inline constexpr UInt8 kDoubleBottomLine = 64;

// A measure's attributes.
struct SMeasureInfo {
    SInt32 beats = 0;
    SInt32 squaresPerBeat = 0;
    SInt32 interiorColumns = 0;
    SInt32 lExteriorColumns = 0;
    SInt32 rExteriorColumns = 0;
    UInt8 topBarline = 0;
    UInt8 bottomBarline = 0;
    UInt8 visibleLRC = 0;
    float upbeat = 0.0f; // squares
    UInt8 startingPosition = 0;
    UInt8 tickMarks = 0;
    UInt8 counts = 0;
    UInt8 hidden = 0;
    friend bool operator==(const SMeasureInfo&, const SMeasureInfo&) = default;
};

// Bar-line types. Dotted carries the bit of Thick: code that tests bits sees both.
inline constexpr SInt32 NoBarline = 0;
inline constexpr SInt32 SingleBarline = 1;
inline constexpr SInt32 DoubleBarline = 2;
inline constexpr SInt32 ThickBarline = 4;
inline constexpr SInt32 RightRepeatBarline = 8;
inline constexpr SInt32 DottedBarline = 12;
inline constexpr SInt32 LeftRepeatBarline = 16;
inline constexpr SInt32 FirstMeasureSingleLine = 32;
inline constexpr SInt32 FirstMeasureDoubleLine = 64;
inline constexpr SInt32 LastMeasureDoubleLine = 128;

// Visible staff lines of a measure.
inline constexpr UInt8 CenterLine = 2;
inline constexpr UInt8 OutsideLines = 5; // either bit draws both lines

// Headers and page numbering of a score.
inline constexpr UInt8 alignPageNumberOutside = 1;
inline constexpr UInt8 alignPageNumberBottom = 2;

struct SHeaderInfo {
    LStr255 insideText;
    Point insideOffset{0, 0}; // tenths of a point: v down from the top margin, h inward
    LStr255 outsideText;
    Point outsideOffset{0, 0};
    LStr255 centerText;
    Point centerOffset{0, 0};
    TextTraitsRecord textTraits;
    SInt32 firstPageNumber = 0; // 0 or kNoPageNumbers: no page numbers
    UInt8 pageNumberAlignment = alignPageNumberOutside;
    UInt8 arabicNumerals = 1;
    friend bool operator==(const SHeaderInfo&, const SHeaderInfo&) = default;
};
inline constexpr SInt32 kNoPageNumbers = static_cast<SInt32>(0x80000000u);

// Type codes of the score text format.
enum EScoreRecord : SInt16 {
    kEndScoreRecord = 0,
    kScoreRecord = 1,
    kStaffRecord = 2,
    kFloorplanRecord = 3,
    kAdLibRecord = 4,
    kBodyAreaRecord = 5,
    kDirectionRecord = 6,
    kEffortRecord = 7,
    kHandFootRecord = 8,
    kJointRecord = 9,
    kJumpRecord = 10,
    kLimbRecord = 11,
    kLineRecord = 12,
    kMeasureRecord = 13,
    kPathRecord = 14,
    kPinRecord = 15,
    kRepeatRecord = 16,
    kShapeRecord = 17,
    kSpaceMeasureRecord = 18,
    kSplineRecord = 19, // reserved; nothing writes it
    kSuccessionRecord = 20,
    kTextRecord = 21,
    kTurnRecord = 22,
    kBowRecord = 23,
    kSupportBowRecord = 24,
    kNonStretchSymbolRecord = 25,
    kExclusionBowRecord = 26,
    kEndFloorplanRecord = 27,
    kEndStaffRecord = 28,
    kEndTextRecord = 29,
    kTextStyleRecord = 30,
    kRotatedTextRecord = 31,
    kPictureRecord = 32,
    kSpiralRecord = 33,
    kHalfSupportBowRecord = 34,
    kEndRotatedTextRecord = 35,
    kLastScoreRecord = 35
};

// The comment line written before a record when saving verbosely ("#Direction\r"); nullptr for
// the codes that have none (19, 29, 35 and codes outside the table).
const char* ScoreRecordTag(SInt16 code);
// A name for messages ("direction sign").
const char* ScoreRecordName(SInt16 code);

// Versions of the score text format.
inline constexpr SInt16 kFirstScoreVersion = 4000;
inline constexpr SInt16 kLastScoreVersion = 4700;
