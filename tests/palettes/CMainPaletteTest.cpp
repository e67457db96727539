// The main tool palette: its mode buttons and the globals and menus they switch, what empties the
// placement queue, switching modes from code, opening the other palettes, the magnification
// popup, where the palettes stand and which are open, and hiding them around an alert.

#include "PaletteTestSupport.h"

#include "Geometry.h"
#include "LException.h"
#include "LWindow.h"

#include <set>

namespace {

class MainPaletteTest : public MainPaletteFixture {};

// The four mode globals taken together. Comparing them as one value catches a button that sets its
// own mode but leaves the flag of the mode before it on.
struct SModes {
    unsigned char drawing;
    bool staff, measure, floorplan;
    bool operator==(const SModes&) const = default;
};

SModes CurrentModes() {
    // The casts reduce each flag to on or off, so any nonzero value counts as true in the
    // comparison.
    return {gDrawingMode, bool(gInStaffMode), bool(gInMeasureMode), bool(gInFloorplanMode)};
}

// Keeps the messages a control broadcasts, with their values.
class MessageLog : public LListener {
public:
    void ListenToMessage(MessageT message, void* ioParam) override {
        // Copies the value at once, because the pointer is the broadcaster's and need not outlive
        // the call. It has to point to an SInt32, so the log may only listen to controls that send
        // one.
        heard.emplace_back(message, *static_cast<SInt32*>(ioParam));
    }
    std::vector<std::pair<MessageT, SInt32>> heard;
};

TEST_F(MainPaletteTest, EachModeButtonSetsItsModeAndOnlyTheModesWithMenusInstallThem) {
    struct Case {
        PaneIDT button;
        SModes modes;
        std::set<ResIDT> menus; // of 135, 136, 137
    };
    // Clicked one after the other: each click releases the button before it.
    const Case cases[] = {
        {619, {LineTool, false, false, false}, {}},      {624, {NormalTool, true, false, false}, {135}},
        {625, {NormalTool, false, true, false}, {136}},  {627, {NormalTool, false, false, true}, {137}},
        {618, {TextTool, false, false, false}, {}},      {620, {CurveTool, false, false, false}, {}},
        {622, {RectangleTool, false, false, false}, {}}, {624, {NormalTool, true, false, false}, {135}},
        {623, {OvalTool, false, false, false}, {}},      {625, {NormalTool, false, true, false}, {136}},
        {650, {NormalTool, false, false, false}, {}},    {622, {RectangleTool, false, false, false}, {}},
        {617, {NormalTool, false, false, false}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        Button(c.button)->SimulateHotSpotClick();
        EXPECT_EQ(Button(c.button)->GetValue(), 1);
        EXPECT_EQ(CurrentModes(), c.modes);
        std::set<ResIDT> installed;
        for (ResIDT id : {135, 136, 137}) {
            if (MenuInstalled(id)) {
                installed.insert(id);
            }
        }
        EXPECT_EQ(installed, c.menus);
    }
}

TEST_F(MainPaletteTest, AModeMenuGoesOnceToTheEndOfTheMenuBar) {
    // The test compares with the number of menus found here, so it does not depend on what else
    // the bar holds.
    const size_t before = menuBar->GetMenus().size();
    CMainPalette::SetCurrentMode(CMainPalette::kStaffMode);
    CMainPalette::SetCurrentMode(CMainPalette::kStaffMode);
    Send(CMainPalette::kStaffMode, 1); // the on message again, as a repeated broadcast would bring
    ASSERT_EQ(menuBar->GetMenus().size(), before + 1);
    EXPECT_EQ(menuBar->GetMenus().back()->GetMenuID(), CMainPalette::kStaffMenuID);

    // An off message without the menu installed only clears the flag.
    Send(CMainPalette::kMeasureMode, 0);
    EXPECT_EQ(menuBar->GetMenus().size(), before + 1);
    EXPECT_FALSE(gInMeasureMode);
}

TEST_F(MainPaletteTest, EveryMessageButPlacingManipulationAndRadioEmptiesTheQueueAndSelection) {
    struct Case {
        MessageT message;
        SInt32 value;
        bool empties;
    };
    // Rows with value 0 empty the queue as well as rows with value 1, so an off message counts
    // too. The last four rows are the exceptions.
    const Case cases[] = {
        {619, 1, true},  {619, 0, true},  {624, 0, true},  {601, 0, true}, {621, 0, true},
        {626, 0, true},  {640, 1, true},  {629, 1, true},  {628, 2, true}, {650, 1, false},
        {650, 0, false}, {616, 0, false}, {203, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        ResetPaletteState();
        // Zeroed after the reset, so that signs the reset itself deletes are not counted.
        CountedSign::destroyed = 0;
        Queue();
        Queue();
        CountedSign selected;
        selected.MakeHot();
        Send(c.message, c.value);
        EXPECT_EQ(gPlacementList.IsEmpty(), c.empties);
        // Emptying the queue deletes its signs and does not merely unlink them: both queued signs
        // are gone, or neither.
        EXPECT_EQ(CountedSign::destroyed, c.empties ? 2 : 0);
        EXPECT_EQ(selected.IsHot(), !c.empties);
        // The selected sign is a local of this round. It leaves the selection here, before it is
        // destroyed, so that the list keeps no pointer to it.
        CSymbol::MakeAllCold();
    }
}

TEST_F(MainPaletteTest, SettingAModeBroadcastsAsAClickWouldWithTheReleasedButtonsOffMessage) {
    MessageLog log;
    for (PaneIDT id : {617, 618, 619, 650, 624}) {
        Button(id)->AddListener(&log);
    }
    CMainPalette::SetCurrentMode(CMainPalette::kLineTool);
    // 617 is the button that was down at the start. Its off message comes before the on message of
    // 619, so the old mode is cleaned up before the new one is set.
    EXPECT_EQ(log.heard, (std::vector<std::pair<MessageT, SInt32>>{{617, 0}, {619, 1}}));
    EXPECT_EQ(gDrawingMode, LineTool);

    log.heard.clear();
    CMainPalette::SetCurrentMode(CMainPalette::kLineTool); // already on: nothing is said
    EXPECT_TRUE(log.heard.empty());

    // The staff mode left for placing signs: its menu and flag go with the off message.
    CMainPalette::SetCurrentMode(CMainPalette::kStaffMode);
    // Queued only after the staff mode is on, because that button's own message would have emptied
    // the queue.
    Queue();
    CMainPalette::SetCurrentMode(CMainPalette::kPlaceSigns);
    EXPECT_FALSE(gInStaffMode);
    EXPECT_FALSE(MenuInstalled(CMainPalette::kStaffMenuID));
    EXPECT_TRUE(gPlacementList.IsEmpty()); // the released staff button's off message empties it

    // 0 turns every button from 600 to 649 off (placing, 650, is not among them).
    CMainPalette::SetCurrentMode(CMainPalette::kLineTool);
    log.heard.clear();
    CMainPalette::SetCurrentMode(0);
    EXPECT_EQ(log.heard, (std::vector<std::pair<MessageT, SInt32>>{{619, 0}}));
    for (PaneIDT id = 600; id <= 649; ++id) {
        // Not every number in the range has a button; Button gives null for those and they are
        // passed over.
        if (LBevelButton* button = Button(id)) {
            EXPECT_EQ(button->GetValue(), 0) << id;
        }
    }
}

TEST_F(MainPaletteTest, OtherPalettesAreMadeHiddenAndOpenedByTheirButtons) {
    TestPalette* directions = Palette(CMainPalette::kDirectionsPaletteID);
    TestPalette* manipulation = Palette(CMainPalette::kManipulationWindowID);
    TestPalette* music = Palette(7300);
    ASSERT_NE(directions, nullptr);
    ASSERT_NE(manipulation, nullptr);
    ASSERT_NE(music, nullptr);
    ASSERT_NE(CMainPalette::GetAlignmentPalette(), nullptr);
    EXPECT_EQ(palette->GetPalette(7999), nullptr); // no such palette
    // The casts give the elements one common type, which the braced list needs to be iterated.
    for (LWindow* window : {static_cast<LWindow*>(directions), static_cast<LWindow*>(manipulation),
                            static_cast<LWindow*>(music), CMainPalette::GetAlignmentPalette()}) {
        EXPECT_FALSE(window->IsVisible());
        EXPECT_EQ(window->GetSuperCommander(), palette.get());
    }

    // Opening a sign palette switches to placing signs.
    CMainPalette::SetCurrentMode(CMainPalette::kLineTool);
    Button(601)->SimulateHotSpotClick();
    EXPECT_TRUE(directions->IsVisible());
    EXPECT_EQ(Button(CMainPalette::kPlaceSigns)->GetValue(), 1);
    EXPECT_EQ(gDrawingMode, NormalTool);
    EXPECT_EQ(Button(601)->GetValue(), 0); // an opening button does not stay down

    // The manipulation window leaves the mode, the queue and the selection alone.
    CMainPalette::SetCurrentMode(CMainPalette::kOvalTool);
    // The sign is queued and the other one selected after the oval tool is set, since the tool's
    // message empties both lists.
    CountedSign* queued = Queue();
    CountedSign selected;
    selected.MakeHot();
    Button(CMainPalette::kOpenManipulation)->SimulateHotSpotClick();
    EXPECT_TRUE(manipulation->IsVisible());
    EXPECT_EQ(gDrawingMode, OvalTool);
    EXPECT_EQ(gPlacementList.GetCount(), 1);
    EXPECT_EQ(gPlacementList[1], queued);
    EXPECT_TRUE(selected.IsHot());

    // The popup's first item opens the music palette.
    Send(CMainPalette::kMorePalettes, 1);
    EXPECT_TRUE(music->IsVisible());
    EXPECT_EQ(gDrawingMode, NormalTool);

    // A palette closed by its close box opens again.
    directions->ClickInGoAway();
    EXPECT_FALSE(directions->IsVisible());
    CMainPalette::SetCurrentMode(601);
    EXPECT_TRUE(directions->IsVisible());
}

TEST_F(MainPaletteTest, PushButtonsActEachTimeTheyAreSetFromCode) {
    // The directions button stands in for any opening button (the spiral palette's 621 alike).
    TestPalette* directions = Palette(CMainPalette::kDirectionsPaletteID);
    MessageLog log;
    Button(601)->AddListener(&log);
    CMainPalette::SetCurrentMode(601);
    directions->Hide();
    CMainPalette::SetCurrentMode(601);
    // The button does not stay down, so the second call is not passed over as a mode already on.
    // The palette is hidden between the two calls, so its being visible at the end comes from the
    // second.
    EXPECT_EQ(log.heard.size(), 2u);
    EXPECT_TRUE(directions->IsVisible());
}

TEST_F(MainPaletteTest, TheMagnificationPopupSendsItsItemToTheTarget) {
    RecordingTarget target;
    LCommander::SwitchTarget(&target);
    for (SInt16 item : {3, 1, 2}) {
        Button(CMainPalette::kMagnification)->SetCurrentMenuItem(item);
        Send(CMainPalette::kMagnification, item);
    }
    // The item travels as the parameter of command 24000. The list is compared whole, so setting
    // the popup's item must not bring a further command beside the one from Send.
    EXPECT_EQ(target.obeyed, (std::vector<std::pair<CommandT, SInt32>>{{24000, 3}, {24000, 1}, {24000, 2}}));
    LCommander::SwitchTarget(nullptr);
    Send(CMainPalette::kMagnification, 1); // nobody to tell
    EXPECT_EQ(target.obeyed.size(), 3u);
}

TEST_F(MainPaletteTest, WithoutItsPlacingButtonEveryMessageIsAbandoned) {
    delete palette->FindPaneByID(CMainPalette::kPlaceSigns);
    Queue();
    // Caught by hand because the error code is checked as well as the type.
    try {
        Send(CMainPalette::kLineTool, 1);
        FAIL() << "no error";
    } catch (const LException& e) {
        EXPECT_EQ(e.GetErrorCode(), FourCC("nilP"));
    }
    // The error comes before anything has been changed: the line tool is not set and the queued
    // sign is still there.
    EXPECT_EQ(gDrawingMode, NormalTool);
    EXPECT_EQ(gPlacementList.GetCount(), 1);
}

TEST_F(MainPaletteTest, PalettesGoToTheirStoredPlacesAndTheMainPaletteOnlyWhenAsked) {
    const Rect mainBefore = palette->GetGlobalBounds();
    // A Point takes the vertical coordinate first, so this one means top 150 and left 300.
    gDirectionPalettePosition = Point{150, 300};
    gMusicPalettePosition = Point{5000, 5000}; // beyond any screen
    gMainToolPalettePosition = Point{200, 250};
    palette->SetPalettePositions();
    const Rect directions = Palette(CMainPalette::kDirectionsPaletteID)->GetGlobalBounds();
    EXPECT_EQ(directions.top, 150);
    EXPECT_EQ(directions.left, 300);
    // The width is unchanged, so the palette has been moved and not resized.
    EXPECT_EQ(directions.Width(), 100);
    const Rect music = Palette(7300)->GetGlobalBounds();
    const Rect screen = LWindow::GetAvailableScreenBounds();
    EXPECT_TRUE(music.left >= screen.left && music.right <= screen.right && music.top >= screen.top &&
                music.bottom <= screen.bottom);
    EXPECT_EQ(palette->GetGlobalBounds(), mainBefore);

    gSavePalettePosition = true;
    palette->SetPalettePositions();
    EXPECT_EQ(palette->GetGlobalBounds().top, 200);
    EXPECT_EQ(palette->GetGlobalBounds().left, 250);
}

TEST_F(MainPaletteTest, PositionsAndOpenStatesAreRecordedForThePreferences) {
    TestPalette* directions = Palette(CMainPalette::kDirectionsPaletteID);
    // MakeRect takes left, top, right, bottom, while the stored position is a Point with the
    // vertical first: left 310 and top 120 are recorded as Point{120, 310}.
    directions->DoSetBounds(MakeRect(310, 120, 410, 160));
    directions->Show();
    CMainPalette::GetAlignmentPalette()->Show();
    palette->DoSetBounds(MakeRect(30, 70, 188, 292));
    // A palette whose window is gone leaves its settings as they are.
    delete palette->GetPalette(7600);
    ASSERT_EQ(palette->GetPalette(7600), nullptr);
    gSpiralPalettePosition = Point{11, 22};
    gSpiralPaletteOpen = true;

    palette->UpdatePalettePositions();
    EXPECT_EQ(gDirectionPalettePosition, (Point{120, 310}));
    EXPECT_TRUE(gDirectionPaletteOpen);
    EXPECT_TRUE(gAlignmentPaletteOpen);
    EXPECT_FALSE(gMusicPaletteOpen);
    // A hidden palette's position is recorded too; only its open state is false.
    EXPECT_EQ(gMusicPalettePosition, (Point{60, 100}));
    EXPECT_EQ(gMainToolPalettePosition, (Point{70, 30}));
    EXPECT_EQ(gSpiralPalettePosition, (Point{11, 22}));
    EXPECT_TRUE(gSpiralPaletteOpen);
}

TEST_F(MainPaletteTest, PalettesOpenAtStartOnlyWhenTheirOpenStatesAreKept) {
    gDirectionPaletteOpen = true;
    gMusicPaletteOpen = true;
    palette->OpenPalettesOnStartup();
    EXPECT_FALSE(Palette(CMainPalette::kDirectionsPaletteID)->IsVisible());

    gSavePaletteOpenStatus = true;
    palette->OpenPalettesOnStartup();
    EXPECT_TRUE(Palette(CMainPalette::kDirectionsPaletteID)->IsVisible());
    EXPECT_TRUE(Palette(7300)->IsVisible());
    EXPECT_FALSE(Palette(CMainPalette::kManipulationWindowID)->IsVisible());
    EXPECT_FALSE(CMainPalette::GetAlignmentPalette()->IsVisible());
}

TEST_F(MainPaletteTest, HidingForAnAlertRestoresExactlyTheVisiblePalettesAndNests) {
    LWindow* alignment = CMainPalette::GetAlignmentPalette();
    palette->Show();
    Palette(CMainPalette::kDirectionsPaletteID)->Show();
    alignment->Show();
    auto visible = [&] {
        return std::vector<bool>{palette->IsVisible(),
                                 Palette(CMainPalette::kDirectionsPaletteID)->IsVisible(),
                                 Palette(7300)->IsVisible(), alignment->IsVisible()};
    };
    const std::vector<bool> before{true, true, false, true};
    ASSERT_EQ(visible(), before);

    CMainPalette::ShowHidePalettes(true);
    // The alignment palette stays visible through the hiding, while the main and directions
    // palettes go.
    EXPECT_EQ(visible(), (std::vector<bool>{false, false, false, true}));
    CMainPalette::ShowHidePalettes(true); // an alert within an alert
    CMainPalette::ShowHidePalettes(false);
    // Two hides need two shows. The first show only ends the inner alert, and the palettes come
    // back with the second.
    EXPECT_EQ(visible(), (std::vector<bool>{false, false, false, true}));
    CMainPalette::ShowHidePalettes(false);
    EXPECT_EQ(visible(), before);

    CMainPalette::ShowHidePalettes(false); // a show without its hide changes nothing
    EXPECT_EQ(visible(), before);
}

TEST(MainPaletteAbsent, ClassFunctionsDoNothingWithoutAMainPalette) {
    RegisterPaletteClasses();
    ResetPaletteState();
    {
        // Declared before the palette, so it is destroyed after it and the menu bar is there for
        // the palette's whole life.
        LMenuBar bar(128);
        std::unique_ptr<CMainPalette> palette(CMainPalette::Create(nullptr));
        EXPECT_EQ(CMainPalette::GetMainPalette(), palette.get());
    }
    // Carries out deletions still waiting, so that the checks below see the state after the
    // palettes are really gone.
    UDeferredDelete::Flush();
    EXPECT_EQ(CMainPalette::GetMainPalette(), nullptr);
    EXPECT_EQ(CMainPalette::GetAlignmentPalette(), nullptr);
    CMainPalette::SetCurrentMode(CMainPalette::kLineTool);
    CMainPalette::ShowHidePalettes(true);
    EXPECT_EQ(gDrawingMode, NormalTool);
}

} // namespace
