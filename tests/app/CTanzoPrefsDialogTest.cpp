// The preferences dialog with a scripted user: what it shows, what OK writes, what Cancel keeps.

#include "TanzoDialogTestSupport.h"

#include "LMultiPanelView.h"

namespace {

// Every setting the dialog edits, saved and put back around each test.
struct SSettings {
    // The initialisers read the globals at the moment an SSettings is made, so creating one is
    // what saves the settings. It has to exist before a test changes any of them.
    Boolean gridOn = gGridOn, clickToGrid = gClickToGrid, savePositions = gSavePalettePosition,
            closePalettes = gClosePalettes, autoPlacement = gAutoStaffPlacement, verbose = gVerboseSave,
            autoSave = gAutoSave, floorMarks = gPrintFloorplanMarks, saveOpen = gSavePaletteOpenStatus,
            overlapping = gAllOverlapingSymbolsAreOnStaff, metric = gMetricUnits;
    SInt32 exterior = gDefaultExteriorColumns, topPad = gDefaultStaffTopPad,
           bottomPad = gDefaultStaffBottomPad, handle = gResizeHandleWidth, interval = gSaveInterval,
           pinSex = gFloorPinSex;
    TextStyle textStyle = gTextStyle;

    // Each member is written back to the global it was read from; a setting added above needs its
    // line here too, or it leaks into later tests.
    void Restore() const {
        gGridOn = gridOn;
        gClickToGrid = clickToGrid;
        gSavePalettePosition = savePositions;
        gClosePalettes = closePalettes;
        gAutoStaffPlacement = autoPlacement;
        gVerboseSave = verbose;
        gAutoSave = autoSave;
        gPrintFloorplanMarks = floorMarks;
        gSavePaletteOpenStatus = saveOpen;
        gAllOverlapingSymbolsAreOnStaff = overlapping;
        gMetricUnits = metric;
        gDefaultExteriorColumns = exterior;
        gDefaultStaffTopPad = topPad;
        gDefaultStaffBottomPad = bottomPad;
        gResizeHandleWidth = handle;
        gSaveInterval = interval;
        gFloorPinSex = pinSex;
        gTextStyle = textStyle;
    }
};

class PrefsDialog : public TanzoDialogTest {
protected:
    // Fixed starting values, so that the numbers expected in the tests do not depend on what ran
    // before. The interval counts 3600 to the minute: 36000 shows as 10 in the dialog.
    void SetUp() override {
        TanzoDialogTest::SetUp();
        gSqSize = 7;
        gMagFactor = 1.0f;
        gDefaultPageHeight = 792;
        gDefaultPageWidth = 612;
        gSaveInterval = 36000;
        gAutoSave = true;
        gGridOn = true;
        gFloorPinSex = 1;
        gMetricUnits = false;
    }
    void TearDown() override {
        mSaved.Restore();
        TanzoDialogTest::TearDown();
    }
    bool Run() { return CTanzoDialog::ChangePrefrences(nullptr, 8200); }

private:
    // As a member it is made together with the fixture, before SetUp runs, so it holds the
    // settings from before SetUp's own changes.
    SSettings mSaved;
};

TEST_F(PrefsDialog, ShowsTheSettings) {
    gDefaultExteriorColumns = 9;
    gDefaultStaffTopPad = 4;
    gResizeHandleWidth = 3;
    answerer
        .Do([](LWindow& d) {
            EXPECT_EQ(ValueOf(d, 8201), 1);
            EXPECT_EQ(ValueOf(d, 8213), 1);
            EXPECT_EQ(ValueOf(d, 8214), 10);
            EXPECT_EQ(ValueOf(d, 8205), 9);
            EXPECT_EQ(ValueOf(d, 8215), 4);
            EXPECT_EQ(ValueOf(d, 8207), 7);
            EXPECT_EQ(ValueOf(d, 8210), 3);
            // The page is stored in 72nds of an inch and shown in inches: 792 / 72 = 11.0 and 612
            // / 72 = 8.5.
            EXPECT_EQ(TextOf(d, 8208), "11.0");
            EXPECT_EQ(TextOf(d, 8209), "8.5");
            EXPECT_EQ(ValueOf(d, 8216), 1);
            EXPECT_EQ(ValueOf(d, 8217), 1);
            EXPECT_EQ(ValueOf(d, 8222), 1);
            EXPECT_EQ(PaneOf<LMultiPanelView>(d, 8230).GetCurrentIndex(), 1);
        })
        .Press(901);
    EXPECT_FALSE(Run());
}

TEST_F(PrefsDialog, OKWritesTheSettings) {
    // The entries are grouped by panel, each group after the press on its tab (8223, 8224, 8225).
    // One OK at the end must write the fields of all panels, not just those of the one in front.
    answerer.Press(8201)
        .Press(8211)
        .Type(8214, "0") // below a minute: one minute
        .Press(8223)
        .Type(8205, "5")
        .Type(8215, "2")
        .Type(8231, "3")
        .Type(8207, "9")
        .Type(8210, "4")
        .Press(8224)
        .Type(8208, "11.69")
        .Type(8209, "8.27")
        .SetValue(8217, 2)
        .Press(8225)
        .SetValue(8216, 3)
        .Press(8203)
        .Press(900);
    ASSERT_TRUE(Run());
    EXPECT_FALSE(gGridOn);
    EXPECT_TRUE(gVerboseSave);
    EXPECT_TRUE(gSavePalettePosition);
    // The typed 0 is raised to one minute, which is 3600.
    EXPECT_EQ(gSaveInterval, 3600);
    EXPECT_EQ(gDefaultExteriorColumns, 5);
    EXPECT_EQ(gDefaultStaffTopPad, 2);
    EXPECT_EQ(gDefaultStaffBottomPad, 3);
    EXPECT_EQ(gSqSize, 9);
    EXPECT_EQ(gDefaultPageHeight, 841); // 11.69 x 72 = 841.68
    EXPECT_EQ(gDefaultPageWidth, 595);  // 8.27 x 72 = 595.44
    EXPECT_EQ(gResizeHandleWidth, 4);
    EXPECT_EQ(gFloorPinSex, 3);
    // The page size was still read as inches, although the same OK switches the units to metric.
    EXPECT_TRUE(gMetricUnits);
}

TEST_F(PrefsDialog, CancelChangesNothing) {
    // SetUp gives these two no fixed value, so they are noted here to compare with after Cancel.
    const SInt32 exterior = gDefaultExteriorColumns;
    const TextStyle style = gDefaultTextStyle;
    // The text options are accepted with 30, yet the outer Cancel must still drop them: pressing
    // 8212 may only change a working copy until OK.
    CTanzoDialog::SetTextOptionsRunner([](LCommander*, TextTraitsRecord& t) -> Boolean {
        t.size = 30;
        return true;
    });
    answerer.Press(8201)
        .Press(8223)
        .Type(8205, "1")
        .Press(8212)
        .Type(8207, "12")
        .Press(8225)
        .SetValue(8216, 2)
        .Press(8224)
        .SetValue(8217, 2)
        .Press(901);
    EXPECT_FALSE(Run());
    EXPECT_TRUE(gGridOn);
    EXPECT_EQ(gDefaultExteriorColumns, exterior);
    EXPECT_EQ(gFloorPinSex, 1);
    EXPECT_FALSE(gMetricUnits);
    EXPECT_EQ(gSqSize, 7);
    EXPECT_EQ(gDefaultTextStyle, style);
}

TEST_F(PrefsDialog, TheTextStyleButtonSetsBothTextStylesOnOK) {
    // Size and face start out different from what the runner returns, so the checks cannot pass
    // without the change.
    gDefaultTextStyle.tsSize = 12;
    gDefaultTextStyle.tsFace = normal;
    CTanzoDialog::SetTextOptionsRunner([](LCommander*, TextTraitsRecord& t) -> Boolean {
        t.size = 14;
        t.style = italic;
        t.color = RGBColor{0, 0, 0xFFFF};
        return true;
    });
    answerer.Press(8223).Press(8212).Press(900);
    ASSERT_TRUE(Run());
    EXPECT_EQ(gDefaultTextStyle.tsSize, 14);
    EXPECT_EQ(gDefaultTextStyle.tsFace, italic);
    EXPECT_EQ(gDefaultTextStyle.tsColor, (RGBColor{0, 0, 0xFFFF}));
    EXPECT_EQ(gTextStyle, gDefaultTextStyle);
}

TEST_F(PrefsDialog, TheAutosaveFieldFollowsItsBox) {
    gAutoSave = false;
    // Starts with autosave off and presses the box twice, so the field is seen following it in
    // both directions while the dialog is open, without an OK.
    answerer.Do([](LWindow& d) { EXPECT_FALSE(d.FindPaneByID(8214)->IsEnabled()); })
        .Press(8213)
        .Do([](LWindow& d) { EXPECT_TRUE(d.FindPaneByID(8214)->IsEnabled()); })
        .Press(8213)
        .Do([](LWindow& d) { EXPECT_FALSE(d.FindPaneByID(8214)->IsEnabled()); })
        .Press(901);
    EXPECT_FALSE(Run());
}

TEST_F(PrefsDialog, TabsSwitchPanelsOneAtATime) {
    // The dialog opens on panel 1, so its tab comes last; that way every press has to change the
    // panel.
    const std::pair<PaneIDT, SInt32> tabs[] = {{8224, 3}, {8223, 2}, {8225, 4}, {8222, 1}};
    for (const auto& [tab, panel] : tabs) {
        // The whole script is queued before Run plays it, when the loop is long over, so tab and
        // panel are copied into the step and not held by reference.
        answerer.Press(tab).Do([tab = tab, panel = panel](LWindow& d) {
            EXPECT_EQ(PaneOf<LMultiPanelView>(d, 8230).GetCurrentIndex(), panel);
            for (PaneIDT other = 8222; other <= 8225; ++other) {
                EXPECT_EQ(ValueOf(d, other), other == tab ? 1 : 0) << tab << " " << other;
            }
        });
    }
    answerer.Press(901);
    EXPECT_FALSE(Run());
}

TEST_F(PrefsDialog, RefusesNumbersTheProgramCannotWorkWith) {
    // Both kinds of bad entry are here: text that is no number (an empty field, a word) and
    // numbers out of range. 0.5 is a valid number but too small for a page height, and the square
    // and the handle may not be 0.
    const std::pair<PaneIDT, const char*> cases[] = {
        {8207, "0"},  {8208, "0.5"}, {8209, "wide"}, {8208, ""},
        {8215, "-1"}, {8231, "-1"},  {8205, "-2"},   {8210, "0"},
    };
    for (const auto& [field, typed] : cases) {
        // The two page size fields are on the panel of tab 8224, the other fields in the list on
        // that of 8223.
        answerer.Press(field == 8208 || field == 8209 ? 8224 : 8223)
            .Type(field, typed)
            .Press(900)
            .Do([&](LWindow&) {
                EXPECT_EQ(TakeAlerts(),
                          std::vector<std::string>{"Preferences Error: Data in the edit fields of the "
                                                   "Preferences dialog are invalid. Please check "
                                                   "your numbers"})
                    << field << " " << typed;
            })
            .Press(901);
        EXPECT_FALSE(Run());
        EXPECT_EQ(gSqSize, 7);
        EXPECT_EQ(gDefaultPageHeight, 792);
    }
}

TEST_F(PrefsDialog, TheGridSquareIsSetAsAtMagnificationOne) {
    gMagFactor = 2.0f;
    gSqSize = 14;
    // gSqSize holds the magnified square, and the dialog shows it divided by the magnification: 14
    // / 2 = 7.
    answerer.Do([](LWindow& d) { EXPECT_EQ(ValueOf(d, 8207), 7); }).Press(900);
    ASSERT_TRUE(Run());
    EXPECT_EQ(gSqSize, 14); // left as it was
    answerer.Press(8223).Type(8207, "8").Press(900);
    ASSERT_TRUE(Run());
    // The typed 8 is multiplied by the magnification again, 8 x 2 = 16.
    EXPECT_EQ(gSqSize, 16);
}

} // namespace
