// The preferences file: settings written and read back, the reading rules (values held or turned
// down by their ranges, grid square and page size never read back), a damaged file that changes
// nothing, the palettes' positions and open flags, and the application reading the file at start
// and writing the palettes at quit.

#include "CPreferencesFile.h"
#include "AlertRecorder.h"
#include "CKinescriberApp.h"
#include "CMainPalette.h"
#include "Geometry.h"
#include "LWindow.h"
#include "PreferencesStore.h"
#include "UDeferredDelete.h"
#include "UFiles.h"
#include "WideScreen.h"
#include "globals.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Every setting the file holds, copied and put back.
struct SPreferences {
    SInt32 sqSize = gSqSize, exterior = gDefaultExteriorColumns, handle = gResizeHandleWidth,
           bowHandle = gBowResizeHandleWidth, pageHeight = gDefaultPageHeight, pageWidth = gDefaultPageWidth,
           interval = gSaveInterval, topPad = gDefaultStaffTopPad, pinSex = gFloorPinSex,
           bottomPad = gDefaultStaffBottomPad;
    Boolean gridOn = gGridOn, clickToGrid = gClickToGrid, autoPlace = gAutoStaffPlacement,
            closePalettes = gClosePalettes, savePosition = gSavePalettePosition, autoSave = gAutoSave,
            verbose = gVerboseSave, metric = gMetricUnits, floorMarks = gPrintFloorplanMarks,
            saveOpen = gSavePaletteOpenStatus, overlapping = gAllOverlapingSymbolsAreOnStaff;
    TextStyle defaultStyle = gDefaultTextStyle, style = gTextStyle;
    std::array<Point, kPaletteSettingCount> positions{};
    std::array<Boolean, kPaletteSettingCount> open{};
    Point mainPalette = gMainToolPalettePosition;

    SPreferences() {
        for (int k = 0; k < kPaletteSettingCount; ++k) {
            positions[k] = *gPaletteSettings[k].position;
            open[k] = *gPaletteSettings[k].open;
        }
    }
    void Restore() const {
        gSqSize = sqSize, gDefaultExteriorColumns = exterior, gResizeHandleWidth = handle;
        gBowResizeHandleWidth = bowHandle, gDefaultPageHeight = pageHeight, gDefaultPageWidth = pageWidth;
        gSaveInterval = interval, gDefaultStaffTopPad = topPad, gFloorPinSex = pinSex;
        gDefaultStaffBottomPad = bottomPad, gGridOn = gridOn, gClickToGrid = clickToGrid;
        gAutoStaffPlacement = autoPlace, gClosePalettes = closePalettes, gSavePalettePosition = savePosition;
        gAutoSave = autoSave, gVerboseSave = verbose, gMetricUnits = metric,
        gPrintFloorplanMarks = floorMarks;
        gSavePaletteOpenStatus = saveOpen, gAllOverlapingSymbolsAreOnStaff = overlapping;
        gDefaultTextStyle = defaultStyle, gTextStyle = style, gMainToolPalettePosition = mainPalette;
        for (int k = 0; k < kPaletteSettingCount; ++k) {
            *gPaletteSettings[k].position = positions[k];
            *gPaletteSettings[k].open = open[k];
        }
    }
};

class PreferencesFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(mDir.isValid());
        PreferencesStore::SetFolder(mDir.path().toStdString() + "/prefs");
    }
    void TearDown() override {
        PreferencesStore::SetFolder("");
        mDefaults.Restore();
    }
    // Writes the lists as they are given into the preferences file.
    static void Store(std::map<ResIDT, std::vector<std::string>> lists) {
        PreferencesStore store(CPreferencesFile::kPrefFileName);
        for (auto& [id, items] : lists) {
            store.SetStringList(id, std::move(items));
        }
        ASSERT_TRUE(store.Write());
    }
    static PreferencesStore Stored() {
        PreferencesStore store(CPreferencesFile::kPrefFileName);
        store.Read();
        return store;
    }
    FSSpec File() const { return PreferencesStore(CPreferencesFile::kPrefFileName).GetFile(); }

    QTemporaryDir mDir;
    const SPreferences mDefaults;
};

TEST_F(PreferencesFileTest, SettingsComeBackAsTheyWereWritten) {
    gSqSize = 10; // written, but every run starts with squares of 7
    gDefaultExteriorColumns = 5;
    gGridOn = false;
    gResizeHandleWidth = 6;
    gBowResizeHandleWidth = 8;
    gAutoStaffPlacement = false;
    gDefaultPageHeight = 842;
    gDefaultPageWidth = 595;
    gClosePalettes = true;
    gSavePalettePosition = true;
    gAutoSave = false;
    gSaveInterval = 7200;
    gVerboseSave = true;
    gDefaultStaffTopPad = 2;
    gFloorPinSex = 3;
    gMetricUnits = true;
    gSavePaletteOpenStatus = true;
    gDefaultStaffBottomPad = 6;
    gDefaultTextStyle = TextStyle{20, 3, 14, RGBColor{1, 2, 3}};
    gPinsPalettePosition = Point{300, 400};
    gPinsPaletteOpen = true;
    gMainToolPalettePosition = Point{50, 60};
    ASSERT_TRUE(CPreferencesFile::WritePreferences());
    ASSERT_TRUE(CPreferencesFile::WritePalettePreferences());
    EXPECT_EQ(Stored().GetStringList(CPreferencesFile::kGeneralList),
              (std::vector<std::string>{"10", "5",    "0", "1", "6", "8", "0", "842", "595", "1", "1",
                                        "0",  "7200", "1", "2", "3", "1", "0", "1",   "0",   "6"}));
    EXPECT_EQ(Stored().GetStringList(CPreferencesFile::kTextStyleList),
              (std::vector<std::string>{"20", "3", "14"}));
    const SPreferences written;

    mDefaults.Restore();
    gTextStyle.tsColor = RGBColor{9, 9, 9};
    CPreferencesFile::ReadPreferences();
    const SPreferences read;
    EXPECT_EQ(read.sqSize, 7);
    EXPECT_EQ(read.pageHeight, 792);
    EXPECT_EQ(read.pageWidth, 612);
    EXPECT_EQ(read.exterior, 5);
    EXPECT_EQ(read.handle, 6);
    EXPECT_EQ(read.bowHandle, 8);
    EXPECT_EQ(read.interval, 7200);
    EXPECT_EQ(read.topPad, 2);
    EXPECT_EQ(read.bottomPad, 6);
    EXPECT_EQ(read.pinSex, 3);
    EXPECT_FALSE(read.gridOn || read.autoPlace || read.autoSave);
    EXPECT_TRUE(read.clickToGrid && read.closePalettes && read.savePosition && read.verbose && read.metric &&
                read.saveOpen);
    // Font, face and size from the file; the colour is the program's own.
    EXPECT_EQ(read.defaultStyle, (TextStyle{20, 3, 14, mDefaults.defaultStyle.tsColor}));
    EXPECT_EQ(read.style, read.defaultStyle);
    EXPECT_EQ(read.positions, written.positions);
    EXPECT_EQ(read.open, written.open);
    EXPECT_EQ(read.mainPalette, (Point{50, 60}));
}

TEST_F(PreferencesFileTest, EachValueIsTakenOnlyWithinItsRange) {
    struct Case {
        int item;
        const char* text;
        std::function<SInt32()> setting;
        SInt32 expected;
    };
    const SPreferences d = mDefaults;
    const Case cases[] = {
        {1, "10", [] { return gSqSize; }, d.sqSize},
        {8, "800", [] { return gDefaultPageHeight; }, d.pageHeight},
        {9, "1", [] { return gDefaultPageWidth; }, d.pageWidth},
        {13, "100", [] { return gSaveInterval; }, 3600},
        {13, "400000", [] { return gSaveInterval; }, 360000},
        {13, "-5", [] { return gSaveInterval; }, 3600},
        {5, "0", [] { return gResizeHandleWidth; }, 1},
        {5, "15", [] { return gResizeHandleWidth; }, 10},
        {6, "-3", [] { return gBowResizeHandleWidth; }, 1},
        {2, "0", [] { return gDefaultExteriorColumns; }, 0},
        {2, "-1", [] { return gDefaultExteriorColumns; }, d.exterior},
        {2, "501", [] { return gDefaultExteriorColumns; }, d.exterior},
        {15, "-1", [] { return gDefaultStaffTopPad; }, d.topPad},
        {21, "101", [] { return gDefaultStaffBottomPad; }, d.bottomPad},
        {16, "2", [] { return gFloorPinSex; }, 2},
        {16, "0", [] { return gFloorPinSex; }, d.pinSex},
        {16, "4", [] { return gFloorPinSex; }, d.pinSex},
        {2, "7x", [] { return gDefaultExteriorColumns; }, d.exterior},
        {2, "", [] { return gDefaultExteriorColumns; }, d.exterior},
        {2, "99999999999", [] { return gDefaultExteriorColumns; }, d.exterior},
        {3, "5", [] { return SInt32(gGridOn); }, 1},
        {3, "0", [] { return SInt32(gGridOn); }, 0},
        {3, "yes", [] { return SInt32(gGridOn); }, SInt32(d.gridOn)},
    };
    for (const Case& c : cases) {
        mDefaults.Restore();
        std::vector<std::string> items(21);
        items[std::size_t(c.item - 1)] = c.text;
        Store({{CPreferencesFile::kGeneralList, items}});
        CPreferencesFile::ReadPreferences();
        EXPECT_EQ(c.setting(), c.expected) << "item " << c.item << " \"" << c.text << "\"";
    }
}

TEST_F(PreferencesFileTest, ADamagedFileChangesNothing) {
    // Every item of every list out of range or not a number.
    std::vector<std::string> general(21, "-2147483648");
    general[12] = "2147483648";
    Store({{CPreferencesFile::kGeneralList, general},
           {CPreferencesFile::kTextStyleList, {"-1", "300", "0"}},
           {CPreferencesFile::kPaletteList, std::vector<std::string>(65, "x")}});
    gSavePalettePosition = true; // not read from the file: the damaged item leaves it
    gSavePaletteOpenStatus = true;
    CPreferencesFile::ReadPreferences();
    const SPreferences read;
    EXPECT_EQ(read.exterior, mDefaults.exterior);
    EXPECT_EQ(read.handle, 1);                    // held at the smallest handle
    EXPECT_EQ(read.interval, mDefaults.interval); // beyond 32 bits: no number
    EXPECT_EQ(read.pinSex, mDefaults.pinSex);
    EXPECT_EQ(read.topPad, mDefaults.topPad);
    EXPECT_EQ(read.defaultStyle, mDefaults.defaultStyle);
    EXPECT_EQ(read.positions, mDefaults.positions);
    EXPECT_EQ(read.open, mDefaults.open);

    // A file that is not ours at all, and none.
    for (const char* bytes : {"\x01\xFF{ not json", "{\"lists\": {\"243\": [1, 2]}}", ""}) {
        mDefaults.Restore();
        std::ofstream(File().path, std::ios::binary | std::ios::trunc) << bytes;
        CPreferencesFile::ReadPreferences();
        EXPECT_EQ(SPreferences().exterior, mDefaults.exterior);
        EXPECT_EQ(SPreferences().interval, mDefaults.interval);
    }
    UFiles::DeleteFile(File());
    CPreferencesFile::ReadPreferences();
    EXPECT_EQ(SPreferences().handle, mDefaults.handle);
}

TEST_F(PreferencesFileTest, PalettesAreWrittenOnTheScreenAndReadOnlyWhenKept) {
    CPreferencesFile::WritePalettePreferences(); // both options off: no file
    EXPECT_FALSE(UFiles::FileExists(File()));

    gSavePaletteOpenStatus = true; // either option writes positions and flags
    gDirectionPalettePosition = Point{5, 5};
    gAlignmentPalettePosition = Point{-40, 300};
    gMainToolPalettePosition = Point{5, 5};
    gSpiralPaletteOpen = true;
    ASSERT_TRUE(CPreferencesFile::WritePalettePreferences());
    const std::vector<std::string> items = Stored().GetStringList(CPreferencesFile::kPaletteList);
    ASSERT_EQ(items.size(), 65u);
    EXPECT_EQ(std::vector<std::string>(items.begin(), items.begin() + 2),
              (std::vector<std::string>{"20", "20"}));
    EXPECT_EQ(std::vector<std::string>(items.begin() + 40, items.begin() + 44),
              (std::vector<std::string>{"300", "20", "5", "5"})); // the main palette stays
    EXPECT_EQ(gDirectionPalettePosition, (Point{20, 20}));
    EXPECT_EQ(items[44 + 19], "1"); // Spiral, the 20th palette
    EXPECT_EQ(items[44], "0");

    // Positions are read only when they are kept, and then onto the screen.
    const Rect screen = LWindow::GetAvailableScreenBounds();
    std::vector<std::string> stored = items;
    stored[0] = "-5000";
    stored[1] = "100000";
    stored[2] = "";
    stored[3] = "150";
    Store({{CPreferencesFile::kPaletteList, stored}});
    mDefaults.Restore();
    CPreferencesFile::ReadPreferences();
    EXPECT_EQ(gDirectionPalettePosition, mDefaults.positions[0]);
    gSavePalettePosition = true;
    Store({{CPreferencesFile::kGeneralList, std::vector<std::string>(21)},
           {CPreferencesFile::kPaletteList, stored}});
    CPreferencesFile::ReadPreferences();
    EXPECT_EQ(gDirectionPalettePosition.h, screen.left);
    EXPECT_EQ(gDirectionPalettePosition.v, screen.bottom - CPreferencesFile::kVisiblePart);
    EXPECT_EQ(gRevolutionsPalettePosition, mDefaults.positions[1]); // one item empty: left alone
    EXPECT_EQ(gMainToolPalettePosition, (Point{std::max(5, screen.top), std::max(5, screen.left)}));
}

TEST_F(PreferencesFileTest, OpenFlagsAreOnlyEverSet) {
    std::vector<std::string> items(65, "0");
    items[44] = "1"; // Direction
    items[45] = "2"; // Revolutions: not 1
    Store({{CPreferencesFile::kGeneralList,
            {"", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "1"}},
           {CPreferencesFile::kPaletteList, items}});
    gBowsPaletteOpen = true; // open by default here: a 0 in the file does not close it
    CPreferencesFile::ReadPreferences();
    EXPECT_TRUE(gSavePaletteOpenStatus);
    EXPECT_TRUE(gDirectionPaletteOpen);
    EXPECT_FALSE(gRevolutionsPaletteOpen);
    EXPECT_TRUE(gBowsPaletteOpen);
}

class StartApp : public CKinescriberApp {
public:
    using CKinescriberApp::Initialize;
    using CKinescriberApp::MakeMenuBar;
};

TEST_F(PreferencesFileTest, TheProgramReadsThemAtStartAndKeepsThePalettesAtQuit) {
    std::vector<std::string> general(21);
    general[1] = "12"; // exterior columns
    general[10] = "1"; // keep palette positions
    Store({{CPreferencesFile::kGeneralList, general}, {CPreferencesFile::kTextStyleList, {"0", "1", "18"}}});
    AlertRecorder alerts; // a missing notation font may be told
    {
        StartApp app;
        app.MakeMenuBar();
        app.Initialize();
        EXPECT_EQ(gDefaultExteriorColumns, 12);
        EXPECT_EQ(gTextStyle.tsSize, 18);
        // Where the misc palette stands at quit is what the file keeps.
        LWindow* misc = app.GetMainPalette()->GetPalette(7400);
        ASSERT_NE(misc, nullptr);
        const Rect bounds = misc->GetGlobalBounds();
        misc->DoSetBounds(MakeRect(250, 200, 250 + bounds.Width(), 200 + bounds.Height()));
        EXPECT_TRUE(app.AttemptQuit(kAENo));
        UDeferredDelete::Flush();
    }
    const std::vector<std::string> palettes = Stored().GetStringList(CPreferencesFile::kPaletteList);
    ASSERT_EQ(palettes.size(), 65u);
    EXPECT_EQ(palettes[34], "250"); // Misc, the 18th palette: items 35 and 36
    EXPECT_EQ(palettes[35], "200");
    EXPECT_EQ(Stored().GetStringList(CPreferencesFile::kGeneralList), general); // left as it was
}

// A palette kept far below the screen comes back within the screen's height at the next start,
// and one kept right of where the screen's height would end keeps its place across: on a screen
// wider than it is high, a height taken for a width shows in both.
TEST_F(PreferencesFileTest, APaletteKeptBelowTheScreenComesBackOnItOnAWideScreen) {
    REQUIRE_WIDE_SCREEN();
    std::vector<std::string> general(21);
    general[10] = "1"; // keep palette positions
    std::vector<std::string> palettes(CPreferencesFile::kPaletteItems);
    palettes[34] = "1300"; // Misc, the 18th palette: items 35 and 36
    palettes[35] = "100000";
    Store({{CPreferencesFile::kGeneralList, general}, {CPreferencesFile::kPaletteList, palettes}});
    AlertRecorder alerts; // a missing notation font may be told
    StartApp app;
    app.MakeMenuBar();
    app.Initialize();
    EXPECT_EQ(gMiscPalettePosition, (Point{kWideScreenHeight - CPreferencesFile::kVisiblePart, 1300}));
    LWindow* misc = app.GetMainPalette()->GetPalette(7400);
    ASSERT_NE(misc, nullptr);
    const Rect bounds = misc->GetGlobalBounds();
    EXPECT_EQ(bounds.left, 1300);
    EXPECT_EQ(bounds.bottom, kWideScreenHeight);
    EXPECT_TRUE(app.AttemptQuit(kAENo));
    UDeferredDelete::Flush();
}

} // namespace
