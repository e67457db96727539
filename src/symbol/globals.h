#pragma once
// Process-wide settings that every part of the program reads and writes directly. The
// preferences overwrite the stored ones at start; the values below are the defaults.

#include "MacTypes.h"
#include "SMouseDownEvent.h"
#include "TArray.h"

#include <vector>

class CSymbol;

// Grid, sizes and counters.
extern SInt32 gSqSize;
extern float gMagFactor;
extern SInt32 gResizeHandleWidth;
extern SInt32 gBowResizeHandleWidth;
extern SInt32 gDefaultExteriorColumns;
extern SInt32 gDefaultStaffTopPad;
extern SInt32 gDefaultStaffBottomPad;
extern Boolean gGridOn;
extern Boolean gClickToGrid;
extern SInt32 gStaffCount;
extern SInt32 gPaneCount;

// Page.
extern SInt32 gDefaultPageWidth;
extern SInt32 gDefaultPageHeight;
extern SInt32 gPageBorder;
inline constexpr SInt32 USLetterWidth = 612;
inline constexpr SInt32 USLetterHeight = 792;

// Editing modes, set only by the main tool palette.
// The tool of a click in the score (gDrawingMode).
enum EDrawingMode : unsigned char {
    NormalTool = 0, // placing and selecting signs
    TextTool = 1,
    LineTool = 2,
    CurveTool = 3,
    RectangleTool = 5,
    OvalTool = 6
};
extern unsigned char gDrawingMode;
extern Boolean gInStaffMode;
extern Boolean gInMeasureMode;
extern Boolean gInFloorplanMode;
extern Boolean gDoingCmdMarqueeSelection;

// Saving and versions.
extern SInt32 gVersionNumber;
extern Boolean gVerboseSave;
extern OSType gSaveFileType;
extern Boolean gAutoSave;
extern SInt32 gSaveInterval;
extern Boolean gShowHeadersInPICT;
// The user has been told, in this run, how a file name that is not UTF-8 is shown and renamed.
extern Boolean gOddFileNameTold;

// Preference flags.
extern Boolean gAutoStaffPlacement;
extern Boolean gAllOverlapingSymbolsAreOnStaff;
extern Boolean gPrintFloorplanMarks;
extern Boolean gMetricUnits;
extern Boolean gShowRulers;
extern SInt32 gFloorPinSex;
extern Boolean gClosePalettes;
extern Boolean gSavePalettePosition;
extern Boolean gSavePaletteOpenStatus;

// Palette open flags and positions (top-left corners in global coordinates), in the order
// the preferences store them.
extern Boolean gDirectionPaletteOpen;
extern Point gDirectionPalettePosition;
extern Boolean gRevolutionsPaletteOpen;
extern Point gRevolutionsPalettePosition;
extern Boolean gBowsPaletteOpen;
extern Point gBowsPalettePosition;
extern Boolean gPathsPaletteOpen;
extern Point gPathsPalettePosition;
extern Boolean gPinsPaletteOpen;
extern Point gPinsPalettePosition;
extern Boolean gManipulatePaletteOpen;
extern Point gManipulatePalettePosition;
extern Boolean gExtendContractPaletteOpen;
extern Point gExtendContractPalettePosition;
extern Boolean gSurfacesPaletteOpen;
extern Point gSurfacesPalettePosition;
extern Boolean gToeHookPaletteOpen;
extern Point gToeHookPalettePosition;
extern Boolean gHoldAndKeyPaletteOpen;
extern Point gHoldAndKeyPalettePosition;
extern Boolean gRepeatPaletteOpen;
extern Point gRepeatPalettePosition;
extern Boolean gStaplePaletteOpen;
extern Point gStaplePalettePosition;
extern Boolean gAccentPaletteOpen;
extern Point gAccentPalettePosition;
extern Boolean gAdLibPaletteOpen;
extern Point gAdLibPalettePosition;
extern Boolean gHandFootPaletteOpen;
extern Point gHandFootPalettePosition;
extern Boolean gEffortPaletteOpen;
extern Point gEffortPalettePosition;
extern Boolean gMusicPaletteOpen;
extern Point gMusicPalettePosition;
extern Boolean gMiscPaletteOpen;
extern Point gMiscPalettePosition;
extern Boolean gLMAPaletteOpen;
extern Point gLMAPalettePosition;
extern Boolean gSpiralPaletteOpen;
extern Point gSpiralPalettePosition;
extern Boolean gAlignmentPaletteOpen;
extern Point gAlignmentPalettePosition;
extern Point gMainToolPalettePosition;

// One palette's stored state, for code that walks all 21 in their stored order.
struct SPaletteSetting {
    const char* name;
    Boolean* open;
    Point* position;
};
inline constexpr int kPaletteSettingCount = 21;
extern const SPaletteSetting gPaletteSettings[kPaletteSettingCount];

// Text style and alignment.
extern TextStyle gTextStyle;
extern TextStyle gDefaultTextStyle;
extern signed char gTextAlignment;

// The last mouse-down on a custom palette button.
extern SMouseDownEvent gLastMouseEvent;

// The three sign lists. Index 1 is the front; a sign stands at most once in each.
// The selection only refers to signs of the score; the placement queue and the internal
// clipboard own theirs (see ClearOwnedSignList).
extern TArray<CSymbol*> gSelectionList;
extern TArray<CSymbol*> gPlacementList;
extern TArray<CSymbol*> gClipboard;
// The magnification of the score the clipboard's signs were copied from: their sizes and
// positions are as that score showed them. 0 for signs that belong to no magnification (a picture
// from another program), which are pasted as they are.
extern float gClipboardMagnification;

// The selected signs as they are now, leaving out those already on their way out. Commands that
// replace or copy signs as they go walk this copy, never the list itself.
std::vector<CSymbol*> LiveSelection();

// Empties a list that owns its signs and destroys them, but for those already scheduled for
// deferred deletion. The list is empty before the first sign is destroyed, so a destructor that
// looks at the list finds nothing half-cleared.
void ClearOwnedSignList(TArray<CSymbol*>& list);

// Puts every setting back to its value at start and empties the three lists (the queued and
// copied signs are destroyed). Tests run it before each test, so that they can share a process.
void ResetGlobals();
