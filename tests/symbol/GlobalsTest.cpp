/*
 * Checks the default values of the global settings and palette table, and who owns the signs in
 * the global lists. The first two tests only read, so they need globals that nothing has changed
 * yet. The others fill the lists with signs that count their own destruction in a local int, which
 * tells operations that destroy a sign from those that merely take it out or refer to it.
 */
#include "globals.h"
#include "CSymbol.h"

#include <gtest/gtest.h>

#include <string>

// Each test runs in a fresh process, so these are the values in place before any code runs.
TEST(Globals, InitialValuesWithoutPreferences) {
    EXPECT_EQ(gSqSize, 7);
    EXPECT_EQ(gMagFactor, 1.0f);
    EXPECT_EQ(gResizeHandleWidth, 3);
    EXPECT_EQ(gBowResizeHandleWidth, 4);
    EXPECT_EQ(gDefaultExteriorColumns, 9);
    EXPECT_EQ(gDefaultStaffTopPad, 4);
    EXPECT_EQ(gDefaultStaffBottomPad, 4);
    EXPECT_TRUE(gGridOn);
    EXPECT_TRUE(gClickToGrid);
    EXPECT_EQ(gStaffCount, 1);
    EXPECT_EQ(gPaneCount, 2000);
    EXPECT_EQ(gDefaultPageWidth, 612);
    EXPECT_EQ(gDefaultPageHeight, 792);
    EXPECT_EQ(gPageBorder, 36);
    EXPECT_EQ(gDrawingMode, 0);
    EXPECT_FALSE(gInStaffMode || gInMeasureMode || gInFloorplanMode || gDoingCmdMarqueeSelection);
    EXPECT_EQ(gVersionNumber, 4700);
    EXPECT_FALSE(gVerboseSave);
    EXPECT_EQ(FourCCToString(gSaveFileType), "TEXT");
    EXPECT_TRUE(gAutoSave);
    EXPECT_EQ(gSaveInterval, 36000);
    EXPECT_FALSE(gShowHeadersInPICT);
    EXPECT_TRUE(gAutoStaffPlacement);
    EXPECT_FALSE(gAllOverlapingSymbolsAreOnStaff || gPrintFloorplanMarks || gMetricUnits || gShowRulers);
    EXPECT_EQ(gFloorPinSex, 1);
    EXPECT_FALSE(gClosePalettes || gSavePalettePosition || gSavePaletteOpenStatus);
    EXPECT_EQ(gTextAlignment, 0);
    EXPECT_EQ(gTextStyle, TextStyle{});
    EXPECT_TRUE(gSelectionList.IsEmpty() && gPlacementList.IsEmpty() && gClipboard.IsEmpty());
}

TEST(Globals, PalettesStartClosedAtTheirDefaultPositions) {
    // Expected order of gPaletteSettings. The loop indexes this array up to kPaletteSettingCount,
    // so a palette added to the table needs its name here at the same place.
    const char* order[] = {
        "Direction", "Revolutions", "Bows",       "Paths",  "Pins",   "Manipulate", "ExtendContract",
        "Surfaces",  "ToeHook",     "HoldAndKey", "Repeat", "Staple", "Accent",     "AdLib",
        "HandFoot",  "Effort",      "Music",      "Misc",   "LMA",    "Spiral",     "Alignment"};
    for (int i = 0; i < kPaletteSettingCount; ++i) {
        EXPECT_EQ(std::string(gPaletteSettings[i].name), order[i]);
        EXPECT_FALSE(*gPaletteSettings[i].open);
        EXPECT_EQ(*gPaletteSettings[i].position, (Point{60, 100})) << order[i];
    }
    EXPECT_EQ(gMainToolPalettePosition, (Point{42, 5}));
    // Entry 4, counted from 0, is Pins. Comparing the pointer shows which variable the entry is
    // tied to; the equal default positions above cannot.
    EXPECT_EQ(gPaletteSettings[4].position, &gPinsPalettePosition);
}

namespace {
// The counter is held by reference, so it must outlive every sign that counts in it.
struct CountedSign : CSymbol {
    explicit CountedSign(int& deaths) : mDeaths(deaths) {}
    ~CountedSign() override { ++mDeaths; }
    int& mDeaths;
};
} // namespace

TEST(Globals, PaletteInsertsAtTheFrontSoTheLastMadeIsFirst) {
    int deaths = 0;
    CSymbol* made[3];
    // Taken by reference so that made keeps the pointers for the checks below.
    for (auto& sign : made) {
        sign = new CountedSign(deaths);
        gPlacementList.InsertItemsAt(1, index_First, sign);
    }
    // List positions start at 1. Three insertions at the front leave made[2], made[1], made[0].
    EXPECT_EQ(gPlacementList[1], made[2]);
    EXPECT_EQ(gPlacementList[3], made[0]);
    ClearOwnedSignList(gPlacementList);
}

TEST(Globals, ClearingOwnedListsDestroysButPlacingDoesNot) {
    int deaths = 0;
    auto* placed = new CountedSign(deaths);
    gPlacementList.AddItem(placed);
    gPlacementList.AddItem(new CountedSign(deaths));
    gClipboard.AddItem(new CountedSign(deaths));

    gPlacementList.Remove(placed); // placing takes the sign out without destroying it
    EXPECT_EQ(deaths, 0);
    ClearOwnedSignList(gPlacementList);
    // Only the second sign dies here, since the placed one had already left the list.
    EXPECT_EQ(deaths, 1);
    ClearOwnedSignList(gClipboard);
    EXPECT_EQ(deaths, 2);
    EXPECT_TRUE(gPlacementList.IsEmpty() && gClipboard.IsEmpty());
    // Once removed, the sign belongs to the test, which has to delete it itself.
    delete placed;
}

TEST(Globals, SelectionOnlyRefers) {
    int deaths = 0;
    // These signs live on the stack, so the list must never delete them and must drop them before
    // the test returns.
    CountedSign a(deaths), b(deaths);
    gSelectionList.InsertItemsAt(1, index_First, &a); // plain click: front
    gSelectionList.InsertItemsAt(1, index_Last, &b);  // shift-click: end
    EXPECT_EQ(gSelectionList.FetchIndexOf(&a), 1);
    EXPECT_EQ(gSelectionList.FetchIndexOf(&b), 2);
    // Everything after position 0 means the whole list.
    gSelectionList.RemoveAllItemsAfter(0);
    EXPECT_EQ(deaths, 0);
}
