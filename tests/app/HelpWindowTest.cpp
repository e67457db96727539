// The help window: its topics and their texts, clicks in the topic list, the close box, and the
// application's Help menu command that shows it.

#include "CHelpListBox.h"
#include "CHelpWindow.h"
#include "CKinescriberApp.h"
#include "ControlTestWindow.h"
#include "LScrollBar.h"
#include "LScroller.h"
#include "LTextEditView.h"
#include "ResourceStore.h"
#include "UDeferredDelete.h"
#include "UReanimator.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>

namespace {

// Checks that picking a row in a help window's topic list puts that row's text in the text view.
// Each fixture test gets a new window from SetUp and drives it through the list's
// NativeValueChanged, without real mouse events, then reads the view's text, scroll position or
// size. Row r goes with text resource 128 + r, which ties the literal numbers in the tests
// together. The HelpCommand tests build the whole application instead and reach the same panes
// through its commands.
class HelpWindow : public ::testing::Test {
protected:
    void SetUp() override {
        // Has to come first: CreateWindow can build the window's panes only from classes already
        // registered.
        CKinescriberApp::RegisterClasses();
        window.reset(UReanimator::CreateWindow<CHelpWindow>(CKinescriberApp::kHelpWindowID, nullptr));
        list = dynamic_cast<CHelpListBox*>(window->FindPaneByID(CHelpWindow::kTopicList));
        view = dynamic_cast<LTextEditView*>(window->FindPaneByID(CHelpWindow::kTextView));
        ASSERT_NE(list, nullptr);
        ASSERT_NE(view, nullptr);
    }
    // A missing resource becomes a readable mismatch in the test output instead of an exception
    // from an empty optional.
    static std::string Text(ResIDT id) { return ResourceStore::GetText(id).value_or("(missing)"); }
    SPoint32 ScrollPosition() const {
        SPoint32 position;
        view->GetScrollPosition(position);
        return position;
    }

    // Owns the window; list and view point at panes inside it and are valid only while it lives.
    std::unique_ptr<CHelpWindow> window;
    CHelpListBox* list = nullptr;
    LTextEditView* view = nullptr;
};

TEST_F(HelpWindow, StartsHiddenAtTheFirstTopicAndShowsEachTopicsTextScrolledToItsTop) {
    EXPECT_FALSE(window->IsVisible());
    EXPECT_EQ(list->GetValue(), 0);
    EXPECT_EQ(view->GetText(), Text(128));
    ASSERT_GE(list->GetItems().size(), 3u);
    // Goes from the last row down because row 0 is already showing: each step then really changes
    // the topic, row 0 included.
    for (SInt32 row = SInt32(list->GetItems().size()) - 1; row >= 0; --row) {
        // Scrolls away from the top first, so that finding (0, 0) afterwards proves the topic
        // change reset it.
        view->ScrollImageTo(0, 40, false);
        list->NativeValueChanged(row);
        EXPECT_EQ(view->GetText(), Text(ResIDT(128 + row))) << row;
        EXPECT_NE(view->GetText(), "(missing)") << "topic " << row << " has no text";
        EXPECT_EQ(ScrollPosition(), (SPoint32{0, 0})) << row;
    }
}

TEST_F(HelpWindow, EveryClickBroadcastsOnceWithTheListAndAClickOnNoRowChangesNothing) {
    MessageLog log;
    list->AddListener(&log);
    list->NativeValueChanged(2);
    // Repeats the same row on purpose: an unchanged value must still broadcast, giving two entries
    // in the log.
    list->NativeValueChanged(2);
    ASSERT_EQ(log.heard.size(), 2u);
    EXPECT_EQ(log.heard[1].first, 8702);
    EXPECT_EQ(log.heard[1].second, static_cast<void*>(list));

    // Row -1 stands for no row, so the text of row 2 (128 + 2 = 130) must remain.
    list->NativeValueChanged(-1);
    EXPECT_EQ(view->GetText(), Text(130));
}

TEST_F(HelpWindow, AMissingTopicTextThrowsAndTheShownTextStays) {
    // Forty rows outnumber the texts: row 39 asks for resource 167, which the assertion below
    // confirms is absent.
    std::vector<Str255> items(40, Str255("Topic"));
    list->SetItems(items);
    list->NativeValueChanged(1);
    ASSERT_FALSE(ResourceStore::GetText(128 + 39).has_value());
    // Catching by hand rather than with EXPECT_THROW lets the error code be checked too.
    try {
        list->NativeValueChanged(39);
        ADD_FAILURE() << "no exception";
    } catch (const LException& e) {
        EXPECT_EQ(e.GetErrorCode(), resNotFound);
    }
    EXPECT_EQ(view->GetText(), Text(129));
}

TEST_F(HelpWindow, TheCloseBoxHidesTheWindowWhichKeepsItsTopic) {
    window->Show();
    list->NativeValueChanged(3);
    window->ClickInGoAway();
    // Runs any pending deletion now, so a window that closed itself for good would be gone from
    // the window list below.
    UDeferredDelete::Flush();
    EXPECT_FALSE(window->IsVisible());
    EXPECT_NE(LWindow::GetWindowList().FetchIndexOf(window.get()), index_Bad);
    EXPECT_EQ(view->GetText(), Text(131));
}

TEST_F(HelpWindow, ALongTextMakesTheImageTallAndTheScrollBarReachesItsEnd) {
    std::string text;
    for (int i = 0; i < 100; ++i) {
        text += "A line of help about placing pins on floor plans.\n";
    }
    list->NativeValueChanged(0);
    view->SetTextPtr(text.data(), SInt32(text.size()));
    SDimension32 image;
    view->GetImageSize(image);
    SDimension32 frame;
    view->GetFrameSize(frame);
    // A hundred lines at more than 12 pixels each must exceed 1200 pixels.
    EXPECT_GT(image.height, 100 * 12);
    EXPECT_EQ(image.width, frame.width);
    auto* scroller = dynamic_cast<LScroller*>(window->FindPaneByID(CHelpWindow::kScroller));
    ASSERT_NE(scroller, nullptr);
    scroller->AdjustScrollBars();
    ASSERT_NE(scroller->GetVertScrollBar(), nullptr);
    // The maximum is the distance left to scroll: an image of 1300 in a frame of 300 would give
    // 1000.
    EXPECT_EQ(scroller->GetVertScrollBar()->GetMaxValue(), image.height - frame.height);

    const std::string shortText = "Short.";
    view->SetTextPtr(shortText.data(), SInt32(shortText.size()));
    view->GetImageSize(image);
    // The image shrinks again, but no further than the frame's height.
    EXPECT_EQ(image.height, frame.height);
}

// The licence topic shows the LICENSE file of the sources; the License Agreement item opens the
// window at it, and the help item then leaves the window at the topic it shows.
TEST(HelpCommand, TheLicenseAgreementItemShowsTheLicenceTopic) {
    // Binary mode keeps the line endings as they are, since the text is compared byte for byte.
    std::ifstream file(std::string(KS_TEST_DATA_DIR) + "/../../LICENSE", std::ios::binary);
    ASSERT_TRUE(file.good());
    const std::string license((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // With position 0, rfind tests only the start of the text.
    EXPECT_EQ(license.rfind("MIT License", 0), 0u);
    EXPECT_NE(license.find("Copyright (c) 2026 The Kinescriber authors"), std::string::npos);
    EXPECT_EQ(ResourceStore::GetText(CHelpWindow::kLicenseText), license);
    {
        CKinescriberApp app;
        auto* help = dynamic_cast<CHelpWindow*>(app.GetHelpWindow());
        ASSERT_NE(help, nullptr);
        auto* list = dynamic_cast<CHelpListBox*>(help->FindPaneByID(CHelpWindow::kTopicList));
        auto* view = dynamic_cast<LTextEditView*>(help->FindPaneByID(CHelpWindow::kTextView));
        ASSERT_NE(list, nullptr);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(list->GetItems().back().View(), "License Agreement");
        // Leaves the licence row and scrolls down, so the command has both a topic and a position
        // to change.
        list->NativeValueChanged(2);
        view->ScrollImageTo(0, 40, false);

        EXPECT_TRUE(app.ObeyCommand(CKinescriberApp::cmd_LicenseAgreement, nullptr));
        EXPECT_TRUE(help->IsVisible());
        EXPECT_EQ(list->GetValue(), SInt32(list->GetItems().size()) - 1);
        EXPECT_EQ(view->GetText(), license);
        SPoint32 position;
        view->GetScrollPosition(position);
        EXPECT_EQ(position, (SPoint32{0, 0}));

        // Row 1 is neither the first topic nor the licence, so a help command that jumped to
        // either would show.
        list->NativeValueChanged(1);
        EXPECT_TRUE(app.ObeyCommand(CKinescriberApp::cmd_ShowHelp, nullptr));
        EXPECT_EQ(view->GetText(), ResourceStore::GetText(129));
    }
    // Comes after the block so that the application is already destroyed and anything its teardown
    // queued is deleted here.
    UDeferredDelete::Flush();
}

TEST(HelpCommand, TheApplicationBuildsTheHelpWindowHiddenAndItsHelpCommandShowsIt) {
    {
        CKinescriberApp app;
        LWindow* help = app.GetHelpWindow();
        ASSERT_NE(help, nullptr);
        EXPECT_EQ(help->GetClassID(), CHelpWindow::class_ID);
        EXPECT_FALSE(help->IsVisible());
        // Starts false, so a true result must come from FindCommandStatus; the other three are
        // just outputs the call requires.
        Boolean enabled = false;
        Boolean usesMark = false;
        UInt16 mark = 0;
        Str255 name;
        app.FindCommandStatus(CKinescriberApp::cmd_ShowHelp, enabled, usesMark, mark, name);
        EXPECT_TRUE(enabled);
        EXPECT_TRUE(app.ObeyCommand(CKinescriberApp::cmd_ShowHelp, nullptr));
        EXPECT_TRUE(help->IsVisible());
    }
    UDeferredDelete::Flush();
}

} // namespace
