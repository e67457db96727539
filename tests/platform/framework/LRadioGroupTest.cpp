// Radio groups of controls across views, and bevel buttons that pop up a menu.

#include "LRadioGroup.h"
#include "LBevelButton.h"
#include "LListener.h"
#include "PopupMenuService.h"
#include "TestResources.h"
#include "UReanimator.h"
#include "URegistrar.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>

namespace {

struct MessageLog final : LListener {
    std::vector<std::pair<MessageT, SInt32>> heard;
    void ListenToMessage(MessageT message, void* ioParam) override {
        heard.emplace_back(message, ioParam != nullptr ? *static_cast<SInt32*>(ioParam) : -1);
    }
};

// Chooses the scripted item and remembers what it was shown.
struct ScriptedPopup final : PopupMenuService {
    SInt16 answer = 0;
    std::vector<Str255> shownItems;
    SInt16 shownCurrent = 0;
    ScriptedPopup() { Install(this); }
    ~ScriptedPopup() override { Install(nullptr); }
    SInt16 PopUpMenuSelect(const std::vector<Str255>& items, Point, SInt16 current) override {
        shownItems = items;
        shownCurrent = current;
        return answer;
    }
};

class ToolWindow : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterFrameworkClasses();
        window.reset(UReanimator::ReadWindow(9110, nullptr));
        for (PaneIDT id : {617, 618, 650, 628, 4202}) {
            Button(id)->AddListener(&log);
        }
    }
    LBevelButton* Button(PaneIDT id) { return dynamic_cast<LBevelButton*>(window->FindPaneByID(id)); }
    LRadioGroup* Group() { return dynamic_cast<LRadioGroup*>(window->GetAttachments()[1]); }

    StTestResources resources;
    std::unique_ptr<LWindow> window;
    MessageLog log;
};

using Heard = std::vector<std::pair<MessageT, SInt32>>;

TEST_F(ToolWindow, TurningOneMemberOnTurnsThePreviousOneOffWithItsOffMessage) {
    ASSERT_NE(Group(), nullptr);
    EXPECT_EQ(Group()->GetCurrentRadioID(), 650);

    Button(618)->SimulateHotSpotClick(); // in another view than the others
    EXPECT_EQ(Button(618)->GetValue(), 1);
    EXPECT_EQ(Button(650)->GetValue(), 0);
    EXPECT_EQ(Group()->GetCurrentRadioID(), 618);
    // The group heard 618 first (it listens since the window was built) and released 650.
    EXPECT_EQ(log.heard, (Heard{{650, 0}, {618, 1}}));

    log.heard.clear();
    Button(618)->SimulateHotSpotClick(); // already on: nothing changes, nothing is said
    EXPECT_TRUE(log.heard.empty());

    Button(617)->SetValue(1); // set from the program, as a mode change does
    EXPECT_EQ(log.heard, (Heard{{618, 0}, {617, 1}}));
    EXPECT_EQ(Button(618)->GetValue(), 0);
    EXPECT_EQ(Group()->GetCurrentRadioID(), 617);

    // Turning the current one off from outside leaves the group with none on.
    log.heard.clear();
    Button(617)->SetValue(0);
    EXPECT_EQ(log.heard, (Heard{{617, 0}}));
    EXPECT_EQ(Group()->GetCurrentRadio(), nullptr);
    Button(650)->SetValue(1);
    EXPECT_EQ(log.heard, (Heard{{617, 0}, {650, 1}}));
}

TEST_F(ToolWindow, AMemberDestroyedFirstIsForgotten) {
    delete Button(617);
    Button(618)->SimulateHotSpotClick();
    EXPECT_EQ(Button(650)->GetValue(), 0);
    EXPECT_EQ(Group()->GetCurrentRadioID(), 618);
}

TEST_F(ToolWindow, BevelButtonPopupBroadcastsTheChosenItem) {
    ScriptedPopup popup;
    LBevelButton* more = Button(628);
    ASSERT_TRUE(more->HasPopupMenu());
    EXPECT_EQ(more->GetCurrentMenuItem(), 1);

    popup.answer = 3;
    more->SimulateHotSpotClick();
    ASSERT_EQ(popup.shownItems.size(), 3u);
    EXPECT_EQ(popup.shownItems[2], Str255("LMA"));
    EXPECT_EQ(popup.shownCurrent, 1);
    EXPECT_EQ(more->GetCurrentMenuItem(), 3);
    EXPECT_EQ(more->GetValue(), 0);
    // Choosing the same item again opens the same palette again: it is said each time.
    more->SimulateHotSpotClick();
    EXPECT_EQ(log.heard, (Heard{{628, 3}, {628, 3}}));

    log.heard.clear();
    popup.answer = 0; // dismissed
    more->SimulateHotSpotClick();
    EXPECT_TRUE(log.heard.empty());
    EXPECT_EQ(more->GetCurrentMenuItem(), 3);

    // Items from a menu resource, the first current item from the description.
    LBevelButton* sex = Button(4202);
    EXPECT_EQ(sex->GetCurrentMenuItem(), 2);
    popup.answer = 1;
    sex->SimulateHotSpotClick();
    EXPECT_EQ(popup.shownItems.at(1), Str255("Female"));
    EXPECT_EQ(sex->GetCurrentMenuItem(), 1);
    EXPECT_EQ(log.heard, (Heard{{4202, 1}}));
}

TEST(RadioGroupDescriptions, BrokenOnesNameTheResource) {
    StTestResources resources;
    RegisterFrameworkClasses();
    const std::pair<ResIDT, std::string> cases[] = {
        {9111, "'PPob' 9111, \"radioGroups\"[0]: radio group member 2 is not a control"},
        {9112, "field \"menuItem\" is not an item of the menu"},
    };
    for (const auto& [id, text] : cases) {
        try {
            delete UReanimator::ReadWindow(id, nullptr);
            ADD_FAILURE() << id << " was read";
        } catch (const LException& e) {
            EXPECT_EQ(e.GetErrorCode(), badFormatErr);
            EXPECT_NE(std::string(e.what()).find(text), std::string::npos) << e.what();
        }
    }
}

} // namespace
