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

#include <functional>
#include <string>

class LCommander;
struct SFloorplanInfo;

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

    // ---- Floor plans and pages (window descriptions 1100, 2100, 2000, 2700, 2500, 8100)

    // outCount floor plans of the record's size and marks; the record's sizes and flags are
    // cleared on Cancel too.
    static Boolean HandleFloorAdd(LCommander* super, ResIDT dialogID, SFloorplanInfo& outInfo,
                                  SInt16& outCount);
    // The floor plan's size and marks, in and out; its place and the rest are kept.
    static Boolean HandleFloorChange(LCommander* super, ResIDT dialogID, SFloorplanInfo& ioInfo);
    // The pages to delete, first to last (1 to pageCount).
    static Boolean HandlePageDelete(LCommander* super, ResIDT dialogID, SInt32& outFirst, SInt32& outLast,
                                    SInt32 pageCount);
    // The page the new page takes (1 to pageCount + 1): it goes after page outPage - 1.
    static Boolean HandleInsertPage(LCommander* super, ResIDT dialogID, SInt32& outPage, SInt32 pageCount);
    // The page headers and numbering, in and out (read back on Cancel too; the caller ignores it).
    static Boolean HandleHeaders(LCommander* super, ResIDT dialogID, SHeaderInfo& ioInfo);
    // Every page of the score document super as a thumbnail, side by side.
    static Boolean ShowPageLayout(LCommander* super, ResIDT dialogID, SInt16 pageCount);

    // ---- Preferences (window description 8200)

    // The settings on four panels; OK writes them into the globals, Cancel changes nothing.
    static Boolean ChangePrefrences(LCommander* super, ResIDT dialogID);

    // ---- Export, enlarge/reduce, translation and alerts (8000, 8300, 8400, 8500, 8800, 9100)

    // Headers, one file per page, the pages (0 and 0 for all; else within 1 and pageCount) and
    // the file type ('PICT', 'JPEG' or 'PNGf').
    static Boolean HandleExport(LCommander* super, ResIDT dialogID, bool& outHeaders, bool& outSeparate,
                                SInt16& outFirst, SInt16& outLast, OSType& outFileType, SInt32 pageCount);
    // A factor of at least a tenth and at most 10, typed as a percentage.
    static Boolean HandleEnlargeReduce(LCommander* super, ResIDT dialogID, float& outFactor);
    // How to bring in an old score: 0 translate its symbols into signs, 1 keep them as pictures.
    static Boolean HandleTranslation(LCommander* super, ResIDT dialogID, UInt8& outChoice);
    static Boolean HandleGenericError(LCommander* super, ResIDT dialogID, const Str255& message);
    static Boolean HandleGenericDialog(LCommander* super, ResIDT dialogID);
    // False at once when the window has no caption 8001 for the counted text.
    static Boolean DoDebugAlert(LCommander* super, ResIDT dialogID, const unsigned char* text);
    // Lists the notation families isInstalled does not find (by default: not installed).
    static Boolean DoFontAlert(LCommander* super, ResIDT dialogID);
    static Boolean DoFontAlert(LCommander* super, ResIDT dialogID,
                               const std::function<bool(const std::string&)>& isInstalled);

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
    // ---- Remembered entries of the add-floor-plans dialog
    static SInt32 sNumFloorplans;
    static SInt32 sFloorWidth;
    static SInt32 sFloorDepth;
    static SInt32 sHorizDivisions;
    static SInt32 sVertDivisions;
    static SInt32 sSquaresForCaption;
    static SInt32 sColumnsForWings;
    static UInt8 sAtBottom;
    static UInt8 sShowGrid;
    static UInt8 sShowCenterMark;

    // The enlarge/reduce percentage last accepted.
    static SInt32 sFactor;

    // Back to the entries of a fresh start (all dialogs).
    static void ResetRememberedEntries();

    // HandleTextOptions runs the text options dialog, or the runner installed here instead (tests
    // answer with one; nullptr puts the dialog back).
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
