// The alignment palette: each button sends its alignment command to the current target when the
// target chain enables it; the close box hides the palette and has the menus updated.

#include "PaletteTestSupport.h"

#include "LCmdBevelButton.h"
#include "MenuPath.h"

namespace {

class AlignmentPaletteTest : public MainPaletteFixture {
protected:
    LWindow& Alignment() const { return *CMainPalette::GetAlignmentPalette(); }
    // The alignment buttons, left to right and top to bottom.
    std::vector<LCmdBevelButton*> Buttons() const {
        std::vector<LCmdBevelButton*> buttons;
        for (LPane* pane : Alignment().GetSubPanes()) {
            if (auto* button = dynamic_cast<LCmdBevelButton*>(pane)) {
                buttons.push_back(button);
            }
        }
        return buttons;
    }
};

TEST_F(AlignmentPaletteTest, EachButtonSendsItsAlignmentCommandToTheTarget) {
    RecordingTarget target;
    target.enabledFrom = 12000;
    target.enabledTo = 12090;
    LCommander::SwitchTarget(&target);

    const std::vector<LCmdBevelButton*> buttons = Buttons();
    ASSERT_EQ(buttons.size(), 10u);
    for (LCmdBevelButton* button : buttons) {
        button->SimulateHotSpotClick();
    }
    std::vector<std::pair<CommandT, SInt32>> expected;
    for (CommandT command = 12000; command <= 12090; command += 10) {
        expected.emplace_back(command, -1);
    }
    EXPECT_EQ(target.obeyed, expected);
    // Each button is named after the item of the Arrange menu that gives the same command.
    ASSERT_EQ(target.obeyed.size(), buttons.size());
    for (size_t k = 0; k < buttons.size(); ++k) {
        EXPECT_EQ(MenuPathCommand({"Arrange", buttons[k]->GetToolTip()}), target.obeyed[k].first)
            << buttons[k]->GetToolTip();
    }

    // A command the chain disables is not sent.
    target.enabledTo = 12040;
    target.obeyed.clear();
    buttons.back()->SimulateHotSpotClick();
    buttons.front()->SimulateHotSpotClick();
    EXPECT_EQ(target.obeyed, (std::vector<std::pair<CommandT, SInt32>>{{12000, -1}}));
    LCommander::SwitchTarget(nullptr);
}

TEST_F(AlignmentPaletteTest, TheCloseBoxHidesItAndAsksForTheMenusToBeUpdated) {
    Alignment().Show();
    LCommander::SetUpdateCommandStatus(false);
    Alignment().ClickInGoAway();
    EXPECT_FALSE(Alignment().IsVisible());
    EXPECT_TRUE(LCommander::GetUpdateCommandStatus());
    EXPECT_EQ(CMainPalette::GetAlignmentPalette(), &Alignment()); // hidden, never closed
}

} // namespace
