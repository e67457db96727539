#pragma once
// The staff, measure and floor-plan commands of a score document: adding and changing staves,
// numbering their measures and aligning them; changing, inserting, hiding, showing and counting
// measures; adding, changing, flipping floor plans and pinning the ends of their paths.
//
// The dialogs live in the application, which installs them here. A command whose change the
// undoer cannot take back clears the undoer, so that no older action is ever undone against a
// score it no longer matches; a cancelled dialog leaves the score and the undoer alone.

#include "MacTypes.h"
#include "ScoreTypes.h"

#include <functional>

class CScore;
class CMeasure;
class CStaff;
class LCommander;
struct SFloorplanInfo;
struct SStaffData;
struct TextTraitsRecord;

struct SScoreCommandDialogs {
    std::function<bool(LCommander*, SStaffData&, SMeasureInfo&, SInt32& count)> staffAdd;
    std::function<bool(LCommander*, SStaffData&, SMeasureInfo&)> staffChange;
    std::function<bool(LCommander*, SInt16& first, TextTraitsRecord&)> staffNumbering;
    // The mask: 1 a line at the bottom, 2 at the top.
    std::function<bool(LCommander*, UInt8& mask)> staffConnect;
    std::function<bool(LCommander*, SMeasureInfo&, SInt32& rangeEnd)> measureAttributes;
    // The type in and out; the scope 0 top, 1 bottom, 2 both.
    std::function<bool(LCommander*, UInt8& type, UInt8& scope)> measureBarline;
    std::function<bool(LCommander*, SMeasureInfo&, SInt16& count)> measureInsert;
    std::function<bool(LCommander*, SInt16& first, TextTraitsRecord&)> measureCounts;
    std::function<bool(LCommander*, SFloorplanInfo&, SInt16& count)> floorAdd;
    std::function<bool(LCommander*, SFloorplanInfo&)> floorChange;
    // The page the new page becomes (it goes after page - 1), of pageCount pages.
    std::function<bool(LCommander*, SInt32& page, SInt32 pageCount)> pageInsert;
    std::function<bool(LCommander*, SInt32& first, SInt32& last, SInt32 pageCount)> pageDelete;
    std::function<bool(LCommander*, SHeaderInfo&)> headers;
};

namespace UScoreCommands {

void SetDialogs(const SScoreCommandDialogs& dialogs);

// Runs command when it is one of these commands on score, posting to commander; outDone is the
// command's result (false on Cancel or when nothing could be done). False for other commands.
bool Obey(CommandT command, LCommander& commander, CScore& score, Boolean& outDone);

// Moves the second and later selected staves so that their first measures start level with the
// first selected staff's.
void AlignSelectedStaves(CScore& score);
// Where a staff's first full measure starts, in the score's image coordinates.
SInt32 StaffStartLine(CScore& score, const CStaff& staff);

// For the lines that connect the selected staves (ordered left to right): how far below the first
// staff's top the top line runs, and where the bottom line runs in the score's image.
SInt32 TopConnectionOffset(CScore& score);
SInt32 BottomConnectionPosition(CScore& score);

// Sorts the selected measures by their places in their staves; other signs keep their places.
void ReorderMeasureSelections();
// Next to each other in their staves' lists (the staves are not compared).
bool AreAdjacentMeasures(const CMeasure* a, const CMeasure* b);

} // namespace UScoreCommands
