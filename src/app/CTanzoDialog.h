#pragma once
// Every modal dialog of the program, as a function of its own: the caller passes its commander,
// the number of the window description and the records to edit; the function runs the dialog
// until OK or Cancel and returns true on OK, with the records filled. Callers apply the records
// only then (some dialogs touch them on Cancel too).
//
// The numbers the user types are checked before OK is taken: a number the score cannot hold
// (squares per beat of 0, a pick-up fraction over 0, an odd column count) is told in a stop alert
// and the dialog stays open.
//
// No instances: the only state is the entries the add-staves dialog remembers for the next time,
// kept for the run of the program.

#include "MacTypes.h"
#include "ScoreTypes.h"
#include "TextTraitsRecord.h"

#include <string>

class LCommander;

class CTanzoDialog {
public:
    CTanzoDialog() = delete;

    // ---- Staves (window descriptions 800, 1400, 1800, 2400, 8600)

    // The text options dialog on the record; true on OK.
    static Boolean HandleTextOptions(LCommander* super, TextTraitsRecord& ioTraits);
    // outStaves staves of the staff record's kind, their first measure as the measure record.
    static Boolean HandleStaffAdd(LCommander* super, ResIDT dialogID, SStaffData& outStaff,
                                  SMeasureInfo& outMeasure, SInt32& outStaves);
    // A pick-up measure in whole beats and a fraction of a beat; outSquares its length.
    static Boolean HandlePickupMeasure(LCommander* super, float& outSquares, SInt32 squaresPerBeat,
                                       ResIDT dialogID);
    // True, after a caution alert, when such a staff is taller than the magnified page.
    static Boolean CheckStaffHeight(SInt32 measures, SInt32 beats, SInt32 squaresPerBeat);
    // Greatest common divisor (Euclid); gcd(a, 0) is a.
    static SInt32 gcd(SInt32 a, SInt32 b);
    // The staff and its first measure, in and out.
    static Boolean HandleStaffChange(LCommander* super, ResIDT dialogID, SStaffData& ioStaff,
                                     SMeasureInfo& ioMeasure);
    // outMask: 1 connect at the bottom, 2 at the top.
    static Boolean HandleConnectStaves(LCommander* super, ResIDT dialogID, UInt8& outMask);
    static Boolean HandleStaffNumbering(LCommander* super, ResIDT dialogID, SInt16& outFirst,
                                        TextTraitsRecord& outTraits);

    // ---- Measures (window descriptions 9300, 1900, 900, 1500)

    static Boolean HandleMeasureCounts(LCommander* super, ResIDT dialogID, SInt16& outFirst,
                                       TextTraitsRecord& outTraits);
    // Beats, squares per beat and tick marks of the record; outRangeEnd 0 for the selected
    // measures only, kToEndOfStaff for the rest of the staff.
    static Boolean HandleMeasureChangeAttributes(LCommander* super, ResIDT dialogID, SMeasureInfo& ioInfo,
                                                 SInt32& outRangeEnd);
    static constexpr SInt32 kToEndOfStaff = 2147483647;
    // ioType: the bar-line type (the buttons change it at once, Cancel too); outScope 0 top,
    // 1 bottom, 2 both (left as it is when no scope button is on).
    static Boolean HandleMeasureChangeBarline(LCommander* super, ResIDT dialogID, UInt8& ioType,
                                              UInt8& ioScope);
    // A new measure's record (column counts left as they are) and how many to insert.
    static Boolean HandleMeasureInsert(LCommander* super, ResIDT dialogID, SMeasureInfo& outInfo,
                                       SInt16& outCount);

    // ---- Remembered entries of the add-staves dialog
    static SInt32 sNumStaves;
    static SInt32 sNumMeasures;
    static SInt32 sBeatsPerMeasure;
    static SInt32 sSquaresPerBeat;
    static SInt32 sColPerStaff;
    static UInt8 sStartPos;
    static float sUpbeat;
    static UInt8 sDoubleLineTop;
    static UInt8 sDoubleLineBottom;
    static UInt8 sOutsideLines;
    static UInt8 sCenterLine;
    static UInt8 sMeasureLines;
    static UInt8 sTickMarks;
    static UInt8 sTopLine;
    static UInt8 sBottomLine;
    // Back to the entries of a fresh start.
    static void ResetRememberedEntries();

    // Until the text options dialog is part of the program, HandleTextOptions runs the one
    // installed here (nullptr: none, and it returns false).
    using TextOptionsRunner = Boolean (*)(LCommander* super, TextTraitsRecord& ioTraits);
    static void SetTextOptionsRunner(TextOptionsRunner runner);

    static constexpr ResIDT kStaffTextStyle = 135;
    static constexpr ResIDT kPickupDialog = 1400;

private:
    // A style record of gDefaultTextStyle: its font, face, size and colour, the font's name,
    // justification and transfer mode 0.
    static TextTraitsRecord DefaultTextTraits();
    // "Data in the edit fields of the <dialog> dialog are invalid. Please check your numbers"
    static void InvalidNumbersAlert(const std::string& title, const std::string& dialog);
    // A dialog asking for one first number (field fieldID, with the keyboard) in the default text
    // style; textOptions, unless 0, is the message of its text options button.
    static Boolean RunFirstNumberDialog(LCommander* super, ResIDT dialogID, PaneIDT fieldID,
                                        MessageT textOptions, SInt16& outFirst, TextTraitsRecord& outTraits);

    static TextOptionsRunner sTextOptionsRunner;
};
