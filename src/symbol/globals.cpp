/*
 * Holds the program's shared state and can put it back to its start values within one process. A
 * macro list supplies type, name and value for the plain settings, and the palette table points
 * into those same variables, so writing through a table row changes the setting itself. The text
 * styles, the last mouse event, the sign lists and the clipboard's magnification stand outside
 * that list and are reset line by line. The selection borrows its signs, so it is merely emptied,
 * while the placement queue and clipboard go through ClearOwnedSignList, which leaves signs
 * awaiting deferred deletion to UDeferredDelete.
 */
#include "globals.h"

#include "CSymbol.h"
#include "UDeferredDelete.h"

#include <vector>

namespace {
// The shared start position of every palette in gPaletteSettings: 60 down and 100 across, so
// palettes that have not been moved lie on top of each other. The main tool palette has its own
// start value at the end of the list.
constexpr Point kPalettePosition{60, 100}; // v, h
using UInt8Char = unsigned char;
} // namespace

// Every setting with its value at start, listed once: the definitions below and ResetGlobals
// both read this list.
#define KS_SETTINGS(X)                                                                                       \
    X(SInt32, gSqSize, 7)                                                                                    \
    X(float, gMagFactor, 1.0f)                                                                               \
    X(SInt32, gResizeHandleWidth, 3)                                                                         \
    X(SInt32, gBowResizeHandleWidth, 4)                                                                      \
    X(SInt32, gDefaultExteriorColumns, 9)                                                                    \
    X(SInt32, gDefaultStaffTopPad, 4)                                                                        \
    X(SInt32, gDefaultStaffBottomPad, 4)                                                                     \
    X(Boolean, gGridOn, true)                                                                                \
    X(Boolean, gClickToGrid, true)                                                                           \
    X(SInt32, gStaffCount, 1)                                                                                \
    X(SInt32, gPaneCount, 2000)                                                                              \
    X(SInt32, gDefaultPageWidth, 612)                                                                        \
    X(SInt32, gDefaultPageHeight, 792)                                                                       \
    X(SInt32, gPageBorder, 36)                                                                               \
    X(UInt8Char, gDrawingMode, 0)                                                                            \
    X(Boolean, gInStaffMode, false)                                                                          \
    X(Boolean, gInMeasureMode, false)                                                                        \
    X(Boolean, gInFloorplanMode, false)                                                                      \
    X(Boolean, gDoingCmdMarqueeSelection, false)                                                             \
    X(SInt32, gVersionNumber, 4700)                                                                          \
    X(Boolean, gVerboseSave, false)                                                                          \
    X(OSType, gSaveFileType, FourCC("TEXT"))                                                                 \
    X(Boolean, gAutoSave, true)                                                                              \
    X(SInt32, gSaveInterval, 36000) /* ticks: ten minutes */                                                 \
    X(Boolean, gShowHeadersInPICT, false)                                                                    \
    X(Boolean, gOddFileNameTold, false) /* the note on a name that is not UTF-8: once a run */               \
    X(Boolean, gAutoStaffPlacement, true)                                                                    \
    X(Boolean, gAllOverlapingSymbolsAreOnStaff, false)                                                       \
    X(Boolean, gPrintFloorplanMarks, false)                                                                  \
    X(Boolean, gMetricUnits, false)                                                                          \
    X(Boolean, gShowRulers, false)                                                                           \
    X(SInt32, gFloorPinSex, 1)                                                                               \
    X(Boolean, gClosePalettes, false)                                                                        \
    X(Boolean, gSavePalettePosition, false)                                                                  \
    X(Boolean, gSavePaletteOpenStatus, false)                                                                \
    X(Boolean, gDirectionPaletteOpen, false)                                                                 \
    X(Point, gDirectionPalettePosition, kPalettePosition)                                                    \
    X(Boolean, gRevolutionsPaletteOpen, false)                                                               \
    X(Point, gRevolutionsPalettePosition, kPalettePosition)                                                  \
    X(Boolean, gBowsPaletteOpen, false)                                                                      \
    X(Point, gBowsPalettePosition, kPalettePosition)                                                         \
    X(Boolean, gPathsPaletteOpen, false)                                                                     \
    X(Point, gPathsPalettePosition, kPalettePosition)                                                        \
    X(Boolean, gPinsPaletteOpen, false)                                                                      \
    X(Point, gPinsPalettePosition, kPalettePosition)                                                         \
    X(Boolean, gManipulatePaletteOpen, false)                                                                \
    X(Point, gManipulatePalettePosition, kPalettePosition)                                                   \
    X(Boolean, gExtendContractPaletteOpen, false)                                                            \
    X(Point, gExtendContractPalettePosition, kPalettePosition)                                               \
    X(Boolean, gSurfacesPaletteOpen, false)                                                                  \
    X(Point, gSurfacesPalettePosition, kPalettePosition)                                                     \
    X(Boolean, gToeHookPaletteOpen, false)                                                                   \
    X(Point, gToeHookPalettePosition, kPalettePosition)                                                      \
    X(Boolean, gHoldAndKeyPaletteOpen, false)                                                                \
    X(Point, gHoldAndKeyPalettePosition, kPalettePosition)                                                   \
    X(Boolean, gRepeatPaletteOpen, false)                                                                    \
    X(Point, gRepeatPalettePosition, kPalettePosition)                                                       \
    X(Boolean, gStaplePaletteOpen, false)                                                                    \
    X(Point, gStaplePalettePosition, kPalettePosition)                                                       \
    X(Boolean, gAccentPaletteOpen, false)                                                                    \
    X(Point, gAccentPalettePosition, kPalettePosition)                                                       \
    X(Boolean, gAdLibPaletteOpen, false)                                                                     \
    X(Point, gAdLibPalettePosition, kPalettePosition)                                                        \
    X(Boolean, gHandFootPaletteOpen, false)                                                                  \
    X(Point, gHandFootPalettePosition, kPalettePosition)                                                     \
    X(Boolean, gEffortPaletteOpen, false)                                                                    \
    X(Point, gEffortPalettePosition, kPalettePosition)                                                       \
    X(Boolean, gMusicPaletteOpen, false)                                                                     \
    X(Point, gMusicPalettePosition, kPalettePosition)                                                        \
    X(Boolean, gMiscPaletteOpen, false)                                                                      \
    X(Point, gMiscPalettePosition, kPalettePosition)                                                         \
    X(Boolean, gLMAPaletteOpen, false)                                                                       \
    X(Point, gLMAPalettePosition, kPalettePosition)                                                          \
    X(Boolean, gSpiralPaletteOpen, false)                                                                    \
    X(Point, gSpiralPalettePosition, kPalettePosition)                                                       \
    X(Boolean, gAlignmentPaletteOpen, false)                                                                 \
    X(Point, gAlignmentPalettePosition, kPalettePosition)                                                    \
    X(Point, gMainToolPalettePosition, (Point{42, 5}))

// Turns an entry into a definition: X(SInt32, gSqSize, 7) becomes SInt32 gSqSize = 7; and must
// agree in type with the extern line in globals.h. A value with a comma inside braces needs
// parentheses around it, as (Point{42, 5}) has, or the preprocessor splits it into two arguments.
#define KS_DEFINE_SETTING(type, name, value) type name = value;
// The table below stores the addresses of these variables, and a reset assigns to them in place,
// so its pointers stay good. Its bound is kPaletteSettingCount: a row too many does not compile,
// but a missing row would compile and leave null pointers at the end.
KS_SETTINGS(KS_DEFINE_SETTING)
#undef KS_DEFINE_SETTING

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

// From here on the globals are not in KS_SETTINGS, so ResetGlobals names each one itself. A global
// added here needs its own line there, or its value carries over from one test to the next.
TextStyle gTextStyle;
TextStyle gDefaultTextStyle;
signed char gTextAlignment = 0;

SMouseDownEvent gLastMouseEvent;

// Constructed in this order before main and destroyed in the reverse order at exit.
// Destroying a list does not destroy the signs still in it.
TArray<CSymbol*> gSelectionList;
TArray<CSymbol*> gPlacementList;
TArray<CSymbol*> gClipboard;
// Belongs with gClipboard, but ClearOwnedSignList does not touch it: code that empties or refills
// the clipboard has to set it separately. The start value equals that of gMagFactor.
float gClipboardMagnification = 1.0f;

// Takes a snapshot in the list's own order: with A, B and C selected and B scheduled for deletion,
// the result is A, C. An empty selection gives an empty vector. The pointers are borrowed, and the
// snapshot does not follow later changes, so a sign destroyed after the call leaves a dangling
// pointer in it.
std::vector<CSymbol*> LiveSelection() {
    std::vector<CSymbol*> signs;
    for (CSymbol* sign : gSelectionList.Items()) {
        // Skipping a sign here does not deselect it: it stays in gSelectionList, so the result can
        // be shorter than the list.
        if (!UDeferredDelete::IsScheduled(sign)) {
            signs.push_back(sign);
        }
    }
    return signs;
}

// Use it only on a list that owns its signs: given gSelectionList, it would destroy signs that the
// score still holds. Each sign may stand in the list once, since a second entry would be deleted
// twice. With A, B and C in the list and B scheduled, A and C are destroyed here and B is left to
// its deferred deletion.
void ClearOwnedSignList(TArray<CSymbol*>& list) {
    // This has to be a copy and not a reference, because the next line empties the list and the
    // loop would then find nothing to delete.
    const std::vector<CSymbol*> signs = list.Items();
    // Indexes start at 1, so everything after 0 means the whole list.
    list.RemoveAllItemsAfter(0);
    // The check is made just before each delete and not for all signs beforehand, so a sign that
    // gets scheduled while an earlier one is being destroyed is still passed over.
    for (CSymbol* sign : signs) {
        // An empty text going cold takes itself away and waits in the deferred deletions.
        if (!UDeferredDelete::IsScheduled(sign)) {
            // Deleting a scheduled sign here would destroy it a second time when its deferred
            // deletion comes. The delete needs the full class from CSymbol.h, as globals.h only
            // forward-declares CSymbol and the destructor would not be known.
            delete sign;
        }
    }
}

// The order matters to sign destructors: they run when the settings are already back at their
// start values and the selection is empty, but before the text styles and the last mouse event are
// reset. Pointers to queued or copied signs kept elsewhere are no longer valid afterwards, apart
// from signs still waiting for deferred deletion.
void ResetGlobals() {
// The type is left out on purpose: with it, each entry would declare a local variable that hides
// the global, and the global would keep its old value.
#define KS_RESET_SETTING(type, name, value) name = value;
    // Each expansion brings its own semicolon, so none follows here. Run-time flags in the list go
    // back too: with gOddFileNameTold false again, the note on odd file names counts as not yet
    // told.
    KS_SETTINGS(KS_RESET_SETTING)
#undef KS_RESET_SETTING
    gSelectionList.RemoveAllItemsAfter(0);
    // The selection was emptied first, so it holds no pointer to a sign destroyed here. The
    // clipboard is still full while the queued signs go.
    ClearOwnedSignList(gPlacementList);
    ClearOwnedSignList(gClipboard);
    gClipboardMagnification = 1.0f;
    // A freshly made TextStyle replaces the whole structure, so a field added to it later is reset
    // without a change here.
    gTextStyle = TextStyle{};
    gDefaultTextStyle = TextStyle{};
    gTextAlignment = 0;
    gLastMouseEvent = SMouseDownEvent{};
}
