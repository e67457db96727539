// The directions palette's level panels: the level commands switch the panel shown, hidden or
// not, re-level the direction signs waiting in the queue and nothing else; the application hands
// them the commands no document took.

#include "SignPaletteTestSupport.h"

#include "CDirection.h"
#include "CTurn.h"
#include "OpenApp.h"

namespace signpalettes {
namespace {

// Shows a window for its lifetime, as it was before afterwards.
class StShown {
public:
    explicit StShown(LWindow& window) : mWindow(window), mWasVisible(window.IsVisible()) { mWindow.Show(); }
    ~StShown() {
        if (!mWasVisible) {
            mWindow.Hide();
        }
    }

private:
    LWindow& mWindow;
    bool mWasVisible;
};

class DirectionsPaletteTest : public SignPaletteFixture {
protected:
    // Which of the four panels show in the open window, low to no level.
    std::vector<bool> PanelsShown() const {
        StShown open(*Directions());
        std::vector<bool> shown;
        for (ResIDT panel : {5100, 5200, 5300, 5400}) {
            shown.push_back(Directions()->GetPanel(panel)->IsVisible());
        }
        return shown;
    }
};

TEST_F(DirectionsPaletteTest, ALevelCommandShowsItsPanelAndRelevelsTheQueuedDirections) {
    CDirectionsPalette* palette = Directions();
    ASSERT_NE(palette, nullptr);
    EXPECT_EQ(PanelsShown(), (std::vector<bool>{false, false, false, true}));
    EXPECT_EQ(palette->GetShownPanel(), palette->GetPanel(5400));

    struct Case {
        CommandT command;
        std::vector<bool> shown;
        UInt8 level;
    };
    const Case cases[] = {
        {13000, {false, false, true, false}, CDirection::HighLevel},
        {13010, {false, true, false, false}, CDirection::MiddleLevel},
        {13020, {true, false, false, false}, CDirection::LowLevel},
        {13020, {true, false, false, false}, CDirection::LowLevel},
        {13030, {false, false, false, true}, CDirection::NoLevel},
        {13030, {false, false, false, true}, CDirection::NoLevel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        // A direction whose middle part was shrunk, a second one and a turn wait in the queue.
        CDirection* direction =
            CDirection::MakeDirection(CDirection::MiddleLevel, CDirection::RightDirection);
        direction->SetMiddleSize(40);
        CDirection* second = CDirection::MakeDirection(CDirection::HighLevel, CDirection::PlaceDirection);
        CTurn* turn = CTurn::MakeTurn(CTurn::ClockwiseTurn);
        turn->SetBottomLevel(CDirection::LowLevel);
        for (CSymbol* sign : std::initializer_list<CSymbol*>{direction, second, turn}) {
            gPlacementList.InsertItemsAt(1, 1, sign);
        }

        palette->ChangeLevel(c.command);

        EXPECT_EQ(PanelsShown(), c.shown);
        EXPECT_FALSE(palette->IsVisible()); // the window stays as it was
        for (CDirection* d : {direction, second}) {
            EXPECT_EQ(d->GetMiddleLevel(), c.level);
            EXPECT_EQ(d->GetMiddleSize(), 100);
        }
        EXPECT_EQ(turn->GetBottomLevel(), CDirection::LowLevel);
        EXPECT_EQ(gPlacementList.GetCount(), 3);
        CSymbol::ClearPlacementList();
    }

    // Other commands change nothing; a button makes its own panel's level whatever panel shows.
    palette->ChangeLevel(13000);
    palette->ChangeLevel(13040);
    palette->ChangeLevel(12990);
    EXPECT_EQ(PanelsShown(), (std::vector<bool>{false, false, true, false}));
    palette->ListenToMessage(5204, nullptr);
    auto* made = dynamic_cast<CDirection*>(Queued());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetMiddleLevel(), CDirection::MiddleLevel);
}

TEST_F(DirectionsPaletteTest, OnlyTheShownPanelsButtonsShowInTheOpenWindow) {
    CDirectionsPalette* palette = Directions();
    palette->Show();
    palette->ChangeLevel(13010);
    for (const auto& [view, button] : Buttons(CDirectionsPalette::kWindowID)) {
        EXPECT_EQ(button->IsVisible(), view == palette->GetPanel(5200)) << button->GetPaneID();
    }
}

using TestApp = OpenApp;

TEST(DirectionsPaletteInTheApplication, TheApplicationPassesLevelCommandsToThePalette) {
    ResetPaletteState();
    UNotationFonts::Activate();
    {
        auto app = std::make_unique<TestApp>();
        app->MakeMenuBar();
        LCommander::SwitchTarget(app.get());
        auto* palette = dynamic_cast<CDirectionsPalette*>(
            app->GetMainPalette()->GetPalette(CDirectionsPalette::kWindowID));
        ASSERT_NE(palette, nullptr);
        for (CommandT command : {13000, 13010, 13020, 13030}) {
            Boolean enabled = false;
            Boolean usesMark = false;
            UInt16 mark = 0;
            Str255 name;
            LCommander::GetCommandStatus(command, enabled, usesMark, mark, name);
            EXPECT_TRUE(enabled) << command;
        }
        EXPECT_TRUE(LCommander::ProcessUserCommand(13020));
        EXPECT_EQ(palette->GetShownPanel(), palette->GetPanel(5100));
        EXPECT_TRUE(LCommander::ProcessUserCommand(13000));
        EXPECT_EQ(palette->GetShownPanel(), palette->GetPanel(5300));
        UDeferredDelete::Flush();
    }
    UDeferredDelete::Flush();
    ResetPaletteState();
}

} // namespace
} // namespace signpalettes
