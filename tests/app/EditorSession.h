#pragma once
// A headless editor with one new score in its window, driven as the window system drives the real
// one: presses, drags and keys go through the application's event dispatch to the score window,
// menu commands through the target chain with their enabling, file dialogs and the save question
// are scripted, and the clock stands still (two presses at one place make a double-click).

#include "AlertRecorder.h"
#include "CHandleStream.h"
#include "CKSDoc.h"
#include "CKinescriberApp.h"
#include "CScore.h"
#include "CTanzoDialog.h"
#include "CText.h"
#include "LDialogBox.h"
#include "LWindow.h"
#include "PreferencesStore.h"
#include "ScoreFileFormat.h"
#include "ScriptedDialogAnswerer.h"
#include "ScriptedEventSource.h"
#include "ScriptedFileDialogs.h"
#include "ScriptedQuestions.h"
#include "UDeferredDelete.h"
#include "VirtualClock.h"
#include "globals.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

class EditorSession : public ::testing::Test {
public:
    class SessionApp : public CKinescriberApp {
    public:
        using CKinescriberApp::CKinescriberApp;
        using CKinescriberApp::MakeMenuBar;
    };

    void SetUp() override {
        ASSERT_TRUE(mDir.isValid());
        PreferencesStore::SetFolder(mDir.path().toStdString() + "/prefs");
        app = std::make_unique<SessionApp>();
        app->MakeMenuBar();
        LCommander::SwitchTarget(app.get());
        ASSERT_TRUE(LCommander::ProcessUserCommand(cmd_New));
        doc = Newest();
        ASSERT_NE(doc, nullptr);
    }
    void TearDown() override {
        events.reset();
        UDeferredDelete::Flush();
        app.reset();
        UDeferredDelete::Flush();
        // Quitting would have emptied them.
        CKSDoc::ClearClipboard();
        CKSDoc::ClearPlacementList();
        PreferencesStore::SetFolder("");
        // The dialogs remember their entries for the program's run.
        CTanzoDialog::ResetRememberedEntries();
        gDrawingMode = NormalTool;
        gInStaffMode = gInMeasureMode = gInFloorplanMode = false;
    }

    static CKSDoc* Newest() {
        const auto& docs = LDocument::GetDocumentList();
        return docs.GetCount() == 0 ? nullptr : dynamic_cast<CKSDoc*>(docs[docs.GetCount()]);
    }
    CScore& Score() const { return *doc->GetScore(); }
    LWindow& Window() const { return *doc->GetWindow(); }
    FSSpec File(const std::string& name) const { return FSSpec{mDir.path().toStdString() + "/" + name}; }

    // A point of the score's visible area, h and v from the top left of its frame (port points).
    Point InScore(SInt32 h, SInt32 v) const {
        Rect frame;
        Score().CalcPortFrameRect(frame);
        return Point{frame.top + v, frame.left + h};
    }
    Point Global(Point port) const {
        Window().PortToGlobalPoint(port);
        return port;
    }

    // Plays what was scripted, one run-loop pass at a time, as the window's host delivers it.
    void Run() {
        LWindow::StEventWindow toTheScore(&Window());
        while (events->StepsLeft() > 0) {
            app->ProcessNextEvent();
        }
        app->ProcessNextEvent(); // the idle pass after the input
    }
    // Each gesture comes a second after the last one: two gestures never make a double-click.
    void Click(Point port, UInt16 modifiers = 0) {
        events->AdvanceTicks(60).Press(Global(port), modifiers).Release();
        Run();
    }
    void DoubleClick(Point port) {
        events->AdvanceTicks(60).Press(Global(port)).Release().Press(Global(port)).Release();
        Run();
    }
    void Drag(Point from, Point to) {
        events->AdvanceTicks(60);
        events->Press(Global(from)).MoveTo(Global(Point{(from.v + to.v) / 2, (from.h + to.h) / 2}));
        events->MoveTo(Global(to)).Release();
        Run();
    }
    void Key(UInt8 character, UInt16 modifiers = 0) {
        events->KeyDown(character, modifiers);
        Run();
    }
    void Type(const std::string& text) {
        for (const char c : text) {
            events->KeyDown(UInt8(c));
        }
        Run();
    }
    // A menu command as the menu bar or its key equivalent sends it: only when it is enabled.
    static bool Choose(CommandT command, void* param = nullptr) {
        return LCommander::ProcessUserCommand(command, param);
    }
    // A mode by its key (s, m or f), then a command of its menu whose dialog is answered OK as it
    // comes up: Staff > Add Staves adds one staff of the dialog's defaults, Floor Plan > Add
    // Floor Plans one plan.
    void InModeChooseAnsweringOK(UInt8 mode, CommandT command) {
        Key(mode);
        ASSERT_TRUE(gInStaffMode || gInMeasureMode || gInFloorplanMode) << mode;
        ScriptedDialogAnswerer answerer;
        answerer.Press(msg_OK);
        ASSERT_TRUE(Choose(command)) << command;
        ASSERT_TRUE(answerer.Done()) << command;
    }
    void SaveAs(const std::string& name) {
        ScriptedFileDialogs::SaveAnswer answer;
        answer.folder = mDir.path().toStdString();
        answer.typedName = name;
        dialogs.AnswerSave(answer);
        ASSERT_TRUE(Choose(cmd_SaveAs));
    }
    // The window closes unless the save question is answered Cancel; each answer is used once.
    bool CloseAsks(SaveChangesAnswer answer = SaveChangesAnswer::Cancel) {
        const size_t before = questions.Questions().size();
        questions.AnswerNext(answer);
        Choose(cmd_Close);
        UDeferredDelete::Flush();
        const bool asked = questions.Questions().size() > before;
        questions.ForgetAnswers();
        return asked;
    }

    // The texts of a score, in drawing order, at any depth.
    static void CollectTexts(const LView& view, std::vector<CText*>& out) {
        for (LPane* sub : view.GetSubPanes()) {
            if (auto* text = dynamic_cast<CText*>(sub)) {
                out.push_back(text);
            } else if (auto* inner = dynamic_cast<LView*>(sub)) {
                CollectTexts(*inner, out);
            }
        }
    }
    static std::vector<std::string> Texts(const CScore& score) {
        std::vector<CText*> texts;
        CollectTexts(score, texts);
        std::vector<std::string> out;
        for (CText* text : texts) {
            out.push_back(text->GetTextBytes());
        }
        return out;
    }
    // A saved score file read back into a score of its own that no document shows (a document
    // would change the selection and the keyboard of the session), for look to look at.
    void WithSavedScore(const FSSpec& file, const std::function<void(CScore&)>& look) {
        const std::string bytes = Bytes(file);
        CHandleStream stream(ByteBlock(bytes.begin(), bytes.end()));
        SInt16 version = 0;
        EXPECT_EQ(ReadScoreFileHeader(stream, gVersionNumber, version), EScoreFileCheck::ok) << file.path;
        SWindowInfo info;
        info.bounds = Rect{0, 0, 792, 612};
        LWindow window(info);
        SPaneInfo pane;
        pane.width = 612;
        pane.height = 792;
        pane.visible = pane.enabled = true;
        pane.superView = &window;
        SViewInfo image;
        image.imageSize = {612, 792};
        CScore score(&window, pane, image);
        score.OpenFile(stream, version);
        look(score);
        window.RemoveSubPane(&score);
    }
    // The texts a saved score file holds.
    std::vector<std::string> TextsInFile(const FSSpec& file) {
        std::vector<std::string> texts;
        WithSavedScore(file, [&texts](CScore& score) { texts = Texts(score); });
        return texts;
    }
    static std::string Bytes(const FSSpec& file) {
        std::ifstream in(file.path, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    QTemporaryDir mDir;
    VirtualClock clock;
    AlertRecorder alerts;
    ScriptedQuestions questions;
    ScriptedFileDialogs dialogs;
    std::unique_ptr<SessionApp> app;
    std::unique_ptr<ScriptedEventSource> events = std::make_unique<ScriptedEventSource>(&clock);
    CKSDoc* doc = nullptr;
};
