// The palettes in the running program: the application makes the main palette and shows the
// alignment palette on command 30020; a document asks whether to save with the palettes hidden.

#include "PaletteTestSupport.h"

#include "CKSDoc.h"
#include "OpenApp.h"
#include "QuestionService.h"
#include "UDesktop.h"

namespace {

using TestApp = OpenApp;

// Answers the save-changes question, noting which palettes showed while it was asked.
class PaletteWatchingQuestions final : public QuestionService {
public:
    // The member takes the current service before the body installs this one; the other way round
    // it would point at itself.
    PaletteWatchingQuestions() : mPrevious(Current()) { Install(this); }
    // Puts the earlier service back, so nested instances must end in reverse order.
    ~PaletteWatchingQuestions() override { Install(mPrevious); }
    SaveChangesAnswer AskSaveChanges(std::string_view, bool) override {
        // Visibility is noted during the question because the main palette is showing again once
        // AttemptClose returns.
        mainShown.push_back(CMainPalette::GetMainPalette()->IsVisible());
        alignmentShown.push_back(CMainPalette::GetAlignmentPalette()->IsVisible());
        return SaveChangesAnswer::Cancel;
    }
    std::vector<bool> mainShown;
    std::vector<bool> alignmentShown;

private:
    QuestionService* mPrevious;
};

class PalettesInTheApplication : public ::testing::Test {
protected:
    void SetUp() override {
        ResetPaletteState();
        app = std::make_unique<TestApp>();
        app->MakeMenuBar();
        // Commands start at the target, so this is what lets command 30020 reach the application.
        LCommander::SwitchTarget(app.get());
    }
    void TearDown() override {
        // Flushed twice: first for deletions pending while the application lives, then for those
        // its own destruction queues.
        UDeferredDelete::Flush();
        app.reset();
        UDeferredDelete::Flush();
        ResetPaletteState();
    }
    std::unique_ptr<TestApp> app;
};

TEST_F(PalettesInTheApplication, TheApplicationMakesTheMainPaletteShownAndTheOthersHidden) {
    CMainPalette* palette = CMainPalette::GetMainPalette();
    ASSERT_NE(palette, nullptr);
    EXPECT_EQ(palette, app->GetMainPalette());
    EXPECT_EQ(palette->GetSuperCommander(), app.get());
    EXPECT_TRUE(palette->IsVisible());
    EXPECT_TRUE(palette->IsFloating());
    ASSERT_NE(CMainPalette::GetAlignmentPalette(), nullptr);
    EXPECT_FALSE(CMainPalette::GetAlignmentPalette()->IsVisible());

    // The controls of control list 600 reach the palette.
    dynamic_cast<LBevelButton*>(palette->FindPaneByID(CMainPalette::kCurveTool))->SimulateHotSpotClick();
    EXPECT_EQ(gDrawingMode, CurveTool);
}

TEST_F(PalettesInTheApplication, CommandThirtyThousandTwentyShowsTheAlignmentPaletteInFront) {
    // Starts false, so a true below has to come from the command's handler.
    Boolean enabled = false;
    Boolean usesMark = false;
    UInt16 mark = 0;
    Str255 name;
    LCommander::GetCommandStatus(CKinescriberApp::cmd_ShowAlignmentPalette, enabled, usesMark, mark, name);
    EXPECT_TRUE(enabled);

    LWindow* alignment = CMainPalette::GetAlignmentPalette();
    EXPECT_TRUE(LCommander::ProcessUserCommand(CKinescriberApp::cmd_ShowAlignmentPalette));
    EXPECT_TRUE(alignment->IsVisible());
    EXPECT_EQ(UDesktop::FetchTopFloater(), alignment);

    CMainPalette::GetMainPalette()->Select(); // visible and behind: brought to the front again
    EXPECT_TRUE(LCommander::ProcessUserCommand(CKinescriberApp::cmd_ShowAlignmentPalette));
    EXPECT_EQ(UDesktop::FetchTopFloater(), alignment);
}

TEST_F(PalettesInTheApplication, TheSaveChangesQuestionIsAskedWithThePalettesHidden) {
    LWindow* alignment = CMainPalette::GetAlignmentPalette();
    // Shown beforehand, since a palette already hidden could not reveal whether the question hides
    // it.
    alignment->Show();
    auto* doc = dynamic_cast<CKSDoc*>(app->MakeNewDocument());
    ASSERT_NE(doc, nullptr);
    // Without unsaved changes there would be nothing to ask on closing.
    doc->SetModified(true);

    // Lives until the test body ends, so the earlier service is back before TearDown destroys the
    // application.
    PaletteWatchingQuestions questions;
    EXPECT_FALSE(doc->AttemptClose(false)); // cancelled
    // One entry also proves a single question: asking twice would record two values and fail the
    // comparison.
    EXPECT_EQ(questions.mainShown, std::vector<bool>{false});
    EXPECT_EQ(questions.alignmentShown, std::vector<bool>{true}); // left alone
    EXPECT_TRUE(CMainPalette::GetMainPalette()->IsVisible());
    EXPECT_TRUE(alignment->IsVisible());
    // The cancelled document is still open; clearing the flag leaves no unsaved changes to ask
    // about during teardown.
    doc->SetModified(false);
}

} // namespace
