// A notation family chosen from the Font menu for part of a text, the way a user does it: the text
// tool, a click in the score, typing, a selection made with the keys and the family picked from
// the menu. The run keeps its family when the text's words are copied and pasted, when the sign
// is copied and pasted into another score, and when the score is saved and opened again.

#include "AlertRecorder.h"
#include "CKSDoc.h"
#include "CKSWASTEEdit.h"
#include "CKinescriberApp.h"
#include "CScore.h"
#include "CText.h"
#include "FrameworkMessages.h"
#include "LMenu.h"
#include "LMenuBar.h"
#include "LWindow.h"
#include "PreferencesStore.h"
#include "ScriptedEventSource.h"
#include "ScriptedFileDialogs.h"
#include "ScriptedQuestions.h"
#include "UDeferredDelete.h"
#include "UFontMenu.h"
#include "UFonts.h"
#include "UScrap.h"
#include "VirtualClock.h"
#include "globals.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

class TestApp : public CKinescriberApp {
public:
    using CKinescriberApp::CKinescriberApp;
    using CKinescriberApp::Initialize;
    using CKinescriberApp::MakeMenuBar;
};

constexpr UInt8 kLeftKey = 28;
constexpr UInt8 kEscapeKey = 27;

// A text's runs as (start, family) pairs.
using Runs = std::vector<std::pair<SInt32, SInt16>>;

Runs RunsOf(const CText& text) {
    Runs runs;
    CKSWASTEEdit& pane = text.GetEditPane();
    for (SInt32 p = 0; p < pane.GetTextLength();) {
        WERunInfo info;
        pane.GetRunInfo(p, info);
        runs.emplace_back(info.runStart, info.runStyle.tsFont);
        p = info.runEnd;
    }
    return runs;
}

std::vector<CText*> TextsOf(CScore& score) {
    std::vector<CText*> texts;
    for (LPane* pane : score.GetSubPanes()) {
        if (auto* text = dynamic_cast<CText*>(pane)) {
            texts.push_back(text);
        }
    }
    return texts;
}

class TextNotationFamily : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(mDir.isValid());
        PreferencesStore::SetFolder(mDir.path().toStdString() + "/prefs");
        mSavedStyle = gTextStyle;
        app = std::make_unique<TestApp>();
        app->MakeMenuBar();
        LCommander::SwitchTarget(app.get());
        app->Initialize();
        UScrap::ClearData();
    }
    void TearDown() override {
        CSymbol::MakeAllCold();
        ClearOwnedSignList(gClipboard);
        gDrawingMode = NormalTool;
        UDeferredDelete::Flush();
        app.reset();
        UDeferredDelete::Flush();
        PreferencesStore::SetFolder("");
        gTextStyle = gDefaultTextStyle = mSavedStyle;
    }

    static CKSDoc* Newest() {
        const auto& docs = LDocument::GetDocumentList();
        return docs.GetCount() > 0 ? dynamic_cast<CKSDoc*>(docs[docs.GetCount()]) : nullptr;
    }
    // Plays the scripted input as the run loop would.
    void Play() {
        for (int pass = 0; pass < 200 && events.StepsLeft() > 0; ++pass) {
            app->ProcessNextEvent();
        }
        app->ProcessNextEvent();
    }
    void Key(UInt8 character, UInt16 modifiers = 0) {
        events.KeyDown(character, modifiers);
        Play();
    }
    void Type(const std::string& words) {
        for (char c : words) {
            events.KeyDown(UInt8(c));
        }
        Play();
    }
    // A click at (h, v) of the score's frame in its window.
    void ClickInScore(CKSDoc& doc, SInt32 h, SInt32 v) {
        Rect frame;
        doc.GetScore()->CalcPortFrameRect(frame);
        Point at{frame.top + v, frame.left + h};
        doc.GetWindow()->PortToGlobalPoint(at);
        events.Press(at).Release();
        Play();
    }
    void ClickOn(CKSDoc& doc, const LPane& pane) {
        Rect frame;
        pane.CalcPortFrameRect(frame);
        Point at{(frame.top + frame.bottom) / 2, (frame.left + frame.right) / 2};
        doc.GetWindow()->PortToGlobalPoint(at);
        events.Press(at).Release();
        Play();
    }
    void Menu(CommandT command) {
        LCommander::ProcessUserCommand(command);
        Play();
    }
    // The Font menu's item for family.
    static CommandT FontItem(const char* family) {
        const SInt16 number = UFonts::GetFontNumberFromName(Str255(family).data);
        const SInt16 item = UFontMenu::GetFontItemNumber(number);
        EXPECT_GT(item, 0) << family << " is not in the Font menu";
        return UFontMenu::GetMenu()->CommandFromIndex(item);
    }

    QTemporaryDir mDir;
    VirtualClock clock;
    ScriptedEventSource events{&clock};
    AlertRecorder alerts;
    ScriptedQuestions questions;
    ScriptedFileDialogs dialogs;
    std::unique_ptr<TestApp> app;
    TextStyle mSavedStyle;
};

TEST_F(TextNotationFamily, ARunInAFamilyChosenFromTheFontMenuKeepsItThroughCopyPasteSaveAndOpen) {
    const SInt16 misc = UFonts::GetFontNumberFromName(Str255("TanzoMisc").data);
    ASSERT_NE(misc, 0);
    Menu(cmd_New);
    CKSDoc* doc = Newest();
    ASSERT_NE(doc, nullptr);
    CScore& score = *doc->GetScore();

    // "Solo turn", its last word put in TanzoMisc.
    Key('t');
    ClickInScore(*doc, 120, 200);
    Type("Solo turn");
    ASSERT_EQ(TextsOf(score).size(), 1u);
    CText& text = *TextsOf(score)[0];
    const SInt16 plain = RunsOf(text)[0].second;
    ASSERT_NE(plain, misc);
    for (int i = 0; i < 4; ++i) {
        Key(kLeftKey, shiftKey);
    }
    Menu(FontItem("TanzoMisc"));
    EXPECT_EQ(RunsOf(text), (Runs{{0, plain}, {5, misc}}));

    // The word copied and pasted at the start of the text.
    Menu(cmd_Copy);
    for (int i = 0; i < 9; ++i) {
        Key(kLeftKey);
    }
    Menu(cmd_Paste);
    EXPECT_EQ(text.GetTextBytes(), "turnSolo turn");
    EXPECT_EQ(RunsOf(text), (Runs{{0, misc}, {4, plain}, {9, misc}}));
    Key(kEscapeKey);

    // The sign copied and pasted into another score.
    Key('a');
    ClickOn(*doc, text);
    ASSERT_TRUE(text.IsHot());
    Menu(cmd_Copy);
    Menu(cmd_New);
    CKSDoc* other = Newest();
    ASSERT_NE(other, doc);
    Menu(cmd_Paste);
    ASSERT_EQ(TextsOf(*other->GetScore()).size(), 1u);
    EXPECT_EQ(RunsOf(*TextsOf(*other->GetScore())[0]), (Runs{{0, misc}, {4, plain}, {9, misc}}));

    // Saved, closed and opened again: the file names the family.
    const std::string folder = mDir.path().toStdString();
    ScriptedFileDialogs::SaveAnswer answer;
    answer.folder = folder;
    answer.typedName = "solo.ks";
    dialogs.AnswerSave(answer);
    LCommander::SwitchTarget(doc);
    Menu(cmd_SaveAs);
    ASSERT_FALSE(doc->IsModified());
    std::ifstream in(folder + "/solo.ks", std::ios::binary);
    const std::string saved{std::istreambuf_iterator<char>(in), {}};
    EXPECT_NE(saved.find(std::string("9\0 TanzoMisc\0", 13)), std::string::npos);
    doc->Close();
    UDeferredDelete::Flush();
    dialogs.AnswerOpen({FSSpec{folder + "/solo.ks"}});
    Menu(cmd_Open);
    CKSDoc* reopened = Newest();
    ASSERT_NE(reopened, nullptr);
    ASSERT_EQ(TextsOf(*reopened->GetScore()).size(), 1u);
    const Runs read = RunsOf(*TextsOf(*reopened->GetScore())[0]);
    ASSERT_EQ(read.size(), 3u);
    EXPECT_EQ(read, (Runs{{0, misc}, {4, read[1].second}, {9, misc}}));
    EXPECT_NE(read[1].second, misc);

    // Chosen as a sign in the opened score and given a colour from the menu: every run takes it,
    // not only the last one read.
    CText& opened = *TextsOf(*reopened->GetScore())[0];
    LCommander::SwitchTarget(reopened);
    Key('a');
    ClickOn(*reopened, opened);
    ASSERT_TRUE(opened.IsHot());
    Menu(25010); // Red
    const RGBColor red{65535, 0, 0};
    EXPECT_EQ(opened.GetColor(), red);
    CKSWASTEEdit& pane = opened.GetEditPane();
    for (SInt32 p = 0; p < pane.GetTextLength();) {
        WERunInfo info;
        pane.GetRunInfo(p, info);
        EXPECT_EQ(info.runStyle.tsColor, red) << "the run from " << info.runStart;
        p = info.runEnd;
    }
    EXPECT_TRUE(alerts.alerts.empty());
}

} // namespace
