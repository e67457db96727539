#include "globals.h"

#include "CSymbol.h"

#include <vector>

SInt32 gSqSize = 7;
float gMagFactor = 1.0f;
SInt32 gResizeHandleWidth = 3;
SInt32 gBowResizeHandleWidth = 4;
SInt32 gDefaultExteriorColumns = 9;
SInt32 gDefaultStaffTopPad = 4;
SInt32 gDefaultStaffBottomPad = 4;
Boolean gGridOn = true;
Boolean gClickToGrid = true;
SInt32 gStaffCount = 1;
SInt32 gPaneCount = 2000;

SInt32 gDefaultPageWidth = 612;
SInt32 gDefaultPageHeight = 792;
SInt32 gPageBorder = 36;

unsigned char gDrawingMode = 0;
Boolean gInStaffMode = false;
Boolean gInMeasureMode = false;
Boolean gInFloorplanMode = false;
Boolean gDoingCmdMarqueeSelection = false;

SInt32 gVersionNumber = 4700;
Boolean gVerboseSave = false;
OSType gSaveFileType = FourCC("TEXT");
Boolean gAutoSave = true;
SInt32 gSaveInterval = 36000; // ticks: ten minutes
Boolean gShowHeadersInPICT = false;

Boolean gAutoStaffPlacement = true;
Boolean gAllOverlapingSymbolsAreOnStaff = false;
Boolean gPrintFloorplanMarks = false;
Boolean gMetricUnits = false;
Boolean gShowRulers = false;
SInt32 gFloorPinSex = 1;
Boolean gClosePalettes = false;
Boolean gSavePalettePosition = false;
Boolean gSavePaletteOpenStatus = false;

namespace {
constexpr Point kPalettePosition{60, 100}; // v, h
}

Boolean gDirectionPaletteOpen = false;
Point gDirectionPalettePosition = kPalettePosition;
Boolean gRevolutionsPaletteOpen = false;
Point gRevolutionsPalettePosition = kPalettePosition;
Boolean gBowsPaletteOpen = false;
Point gBowsPalettePosition = kPalettePosition;
Boolean gPathsPaletteOpen = false;
Point gPathsPalettePosition = kPalettePosition;
Boolean gPinsPaletteOpen = false;
Point gPinsPalettePosition = kPalettePosition;
Boolean gManipulatePaletteOpen = false;
Point gManipulatePalettePosition = kPalettePosition;
Boolean gExtendContractPaletteOpen = false;
Point gExtendContractPalettePosition = kPalettePosition;
Boolean gSurfacesPaletteOpen = false;
Point gSurfacesPalettePosition = kPalettePosition;
Boolean gToeHookPaletteOpen = false;
Point gToeHookPalettePosition = kPalettePosition;
Boolean gHoldAndKeyPaletteOpen = false;
Point gHoldAndKeyPalettePosition = kPalettePosition;
Boolean gRepeatPaletteOpen = false;
Point gRepeatPalettePosition = kPalettePosition;
Boolean gStaplePaletteOpen = false;
Point gStaplePalettePosition = kPalettePosition;
Boolean gAccentPaletteOpen = false;
Point gAccentPalettePosition = kPalettePosition;
Boolean gAdLibPaletteOpen = false;
Point gAdLibPalettePosition = kPalettePosition;
Boolean gHandFootPaletteOpen = false;
Point gHandFootPalettePosition = kPalettePosition;
Boolean gEffortPaletteOpen = false;
Point gEffortPalettePosition = kPalettePosition;
Boolean gMusicPaletteOpen = false;
Point gMusicPalettePosition = kPalettePosition;
Boolean gMiscPaletteOpen = false;
Point gMiscPalettePosition = kPalettePosition;
Boolean gLMAPaletteOpen = false;
Point gLMAPalettePosition = kPalettePosition;
Boolean gSpiralPaletteOpen = false;
Point gSpiralPalettePosition = kPalettePosition;
Boolean gAlignmentPaletteOpen = false;
Point gAlignmentPalettePosition = kPalettePosition;
Point gMainToolPalettePosition{42, 5};

const SPaletteSetting gPaletteSettings[kPaletteSettingCount] = {
    {"Direction", &gDirectionPaletteOpen, &gDirectionPalettePosition},
    {"Revolutions", &gRevolutionsPaletteOpen, &gRevolutionsPalettePosition},
    {"Bows", &gBowsPaletteOpen, &gBowsPalettePosition},
    {"Paths", &gPathsPaletteOpen, &gPathsPalettePosition},
    {"Pins", &gPinsPaletteOpen, &gPinsPalettePosition},
    {"Manipulate", &gManipulatePaletteOpen, &gManipulatePalettePosition},
    {"ExtendContract", &gExtendContractPaletteOpen, &gExtendContractPalettePosition},
    {"Surfaces", &gSurfacesPaletteOpen, &gSurfacesPalettePosition},
    {"ToeHook", &gToeHookPaletteOpen, &gToeHookPalettePosition},
    {"HoldAndKey", &gHoldAndKeyPaletteOpen, &gHoldAndKeyPalettePosition},
    {"Repeat", &gRepeatPaletteOpen, &gRepeatPalettePosition},
    {"Staple", &gStaplePaletteOpen, &gStaplePalettePosition},
    {"Accent", &gAccentPaletteOpen, &gAccentPalettePosition},
    {"AdLib", &gAdLibPaletteOpen, &gAdLibPalettePosition},
    {"HandFoot", &gHandFootPaletteOpen, &gHandFootPalettePosition},
    {"Effort", &gEffortPaletteOpen, &gEffortPalettePosition},
    {"Music", &gMusicPaletteOpen, &gMusicPalettePosition},
    {"Misc", &gMiscPaletteOpen, &gMiscPalettePosition},
    {"LMA", &gLMAPaletteOpen, &gLMAPalettePosition},
    {"Spiral", &gSpiralPaletteOpen, &gSpiralPalettePosition},
    {"Alignment", &gAlignmentPaletteOpen, &gAlignmentPalettePosition},
};

TextStyle gTextStyle;
TextStyle gDefaultTextStyle;
signed char gTextAlignment = 0;

SMouseDownEvent gLastMouseEvent;

// Constructed in this order before main and destroyed in the reverse order at exit.
// Destroying a list does not destroy the signs still in it.
TArray<CSymbol*> gSelectionList;
TArray<CSymbol*> gPlacementList;
TArray<CSymbol*> gClipboard;

void ClearOwnedSignList(TArray<CSymbol*>& list) {
    const std::vector<CSymbol*> signs = list.Items();
    list.RemoveAllItemsAfter(0);
    for (CSymbol* sign : signs) {
        delete sign;
    }
}
