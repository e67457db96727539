/*
 * Maps a record's type code to its tag line and its readable name through one constant table. Both
 * lookups check the range first and then use the code as the index, so the table's order is what
 * ties a code to its texts.
 */
#include "ScoreTypes.h"

#include <array>

namespace {

struct SRecordKind {
    const char* tag;
    const char* name;
};

// Row n belongs to code n of EScoreRecord, so a new code needs its row at the same position. A row
// too many does not compile, but a missing one leaves null texts at the end.
constexpr std::array<SRecordKind, kLastScoreRecord + 1> kRecordKinds = {{
    {"#End Score\r", "end of score"},
    {"#Score\r", "score"},
    {"#Staff\r", "staff"},
    {"#Floorplan\r", "floor plan"},
    {"#AdLib\r", "ad-lib sign"},
    {"#BodyArea\r", "body-area sign"},
    {"#Direction\r", "direction sign"},
    {"#Effort\r", "effort graph"},
    {"#HandFoot\r", "hand or foot sign"},
    {"#Joint\r", "joint sign"},
    {"#Jump\r", "jump sign"},
    {"#Limb\r", "limb sign"},
    {"#Line\r", "line"},
    {"#Measure\r", "measure"},
    {"#Path\r", "path sign"},
    {"#Pin\r", "pin"},
    {"#Repeat\r", "repeat sign"},
    {"#Shape\r", "shape"},
    {"#SpaceMeasure\r", "space-measurement sign"},
    {nullptr, "spline"},
    {"#Succession\r", "succession sign"},
    {"#Text\r", "text"},
    {"#Turn\r", "turn sign"},
    {"#Bow\r", "bow"},
    {"#SupportBow\r", "support bow"},
    {"#NonStretchSymbol\r", "glyph sign"},
    {"#ExclusionBow\r", "exclusion bow"},
    {"#End Floorplan\r", "end of floor plan"},
    {"#End Staff\r", "end of staff"},
    {nullptr, "end of text"},
    {"#TextStyle\r", "style run"},
    {"#Rotated Text\r", "rotated text"},
    {"#Picture\r", "picture"},
    {"#Spiral\r", "spiral"},
    {"#HalfSupportBow\r", "half support bow"},
    {nullptr, "end of rotated text"},
}};

} // namespace

const char* ScoreRecordTag(SInt16 code) {
    // The range is checked on the signed code, since a negative one would become a huge index
    // after the cast.
    return code >= 0 && code <= kLastScoreRecord ? kRecordKinds[static_cast<size_t>(code)].tag : nullptr;
}

const char* ScoreRecordName(SInt16 code) {
    // Codes without a tag still have a name here.
    return code >= 0 && code <= kLastScoreRecord ? kRecordKinds[static_cast<size_t>(code)].name
                                                 : "unknown record";
}
