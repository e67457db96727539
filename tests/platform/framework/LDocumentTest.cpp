// Documents: owned by the application, asking to save changes before closing or quitting.

#include "LDocApplication.h"
#include "LException.h"
#include "LPeriodical.h"
#include "LSingleDoc.h"
#include "ScriptedEventSource.h"
#include "ScriptedQuestions.h"
#include "UDeferredDelete.h"

#include <gtest/gtest.h>

namespace {

// The tests put documents through closing, saving, quitting and running, with scripted answers in
// place of a save-changes dialog. Doc writes no file: it counts saves here and living objects in
// gLiving. Closing and destruction are separate steps: a closed document leaves the document list
// at once, but its object lives until the deferred deletes are flushed, directly or by an event
// pass. Checks on gLiving therefore come after that point, except where the delay itself is
// tested.
int gSaves = 0;
int gLiving = 0;

class Doc : public LSingleDoc {
public:
    Doc(LCommander* super, bool specified, bool saveAsSucceeds = false)
        : LSingleDoc(super), mSaveAsSucceeds(saveAsSucceeds) {
        // Decides the path of a Save answer: true goes straight to DoSave, false has to get a name
        // through AskSaveAs first.
        mIsSpecified = specified;
        SetTitle("Score 1");
        ++gLiving;
    }
    ~Doc() override { --gLiving; }

protected:
    void DoSave() override {
        ++gSaves;
        SetModified(false);
    }
    Boolean AskSaveAs(Boolean) override {
        // Success acts as if the user had picked a name: the document becomes specified and is
        // saved. Failure changes nothing and returns false, which must keep the document open.
        if (mSaveAsSucceeds) {
            mIsSpecified = true;
            DoSave();
        }
        return mSaveAsSucceeds;
    }

private:
    bool mSaveAsSucceeds;
};

class DocApp : public LDocApplication {
protected:
    // The new document is unspecified but also unchanged, so a quit closes it without asking.
    LDocument* MakeNewDocument() override { return new Doc(this, false); }
};

class DocumentTest : public ::testing::Test {
protected:
    void SetUp() override {
        gSaves = 0;
        gLiving = 0;
    }
    ScriptedQuestions questions;
};

TEST_F(DocumentTest, CloseOfAChangedDocumentFollowsTheAnswer) {
    struct Case {
        const char* name;
        SaveChangesAnswer answer;
        bool specified;
        bool saveAsSucceeds;
        bool closed;
        int saves;
    } cases[] = {
        {"save to its file", SaveChangesAnswer::Save, true, false, true, 1},
        {"save, name chosen", SaveChangesAnswer::Save, false, true, true, 1},
        {"save, naming cancelled", SaveChangesAnswer::Save, false, false, false, 0},
        {"don't save", SaveChangesAnswer::DontSave, true, false, true, 0},
        {"cancel", SaveChangesAnswer::Cancel, true, false, false, 0},
    };
    for (const Case& c : cases) {
        // SetUp runs once for the whole test, so the count is reset for each case.
        gSaves = 0;
        DocApp app;
        auto* doc = new Doc(&app, c.specified, c.saveAsSucceeds);
        doc->SetModified(true);
        questions.AnswerNext(c.answer);
        doc->ProcessCommand(cmd_Close);
        EXPECT_EQ(doc->IsClosed(), c.closed) << c.name;
        EXPECT_EQ(gSaves, c.saves) << c.name;
        EXPECT_EQ(LDocument::GetDocumentList().ContainsItem(doc), !c.closed) << c.name;
        // Destroys the document if this case closed it. One that stayed open goes with its
        // application at the end of the pass, which is why gLiving is 0 after the loop.
        UDeferredDelete::Flush();
    }
    EXPECT_EQ(gLiving, 0);
    // One question for each of the five cases: a cancelled naming does not ask again.
    ASSERT_EQ(questions.Questions().size(), 5u);
    EXPECT_EQ(questions.Questions()[0].documentName, "Score 1");
    EXPECT_FALSE(questions.Questions()[0].quitting);
}

TEST_F(DocumentTest, UnchangedDocumentClosesWithoutAQuestionAndIsDestroyedAfterThePass) {
    DocApp app;
    ScriptedEventSource source;
    auto* doc = new Doc(&app, true);
    LCommander::SwitchTarget(doc);
    doc->ProcessCommand(cmd_Close);
    EXPECT_TRUE(questions.Questions().empty());
    EXPECT_TRUE(app.IsTarget());
    EXPECT_EQ(gLiving, 1); // still alive while its own command may be on the stack
    // A single event pass is enough to carry out the deferred delete.
    app.ProcessNextEvent();
    EXPECT_EQ(gLiving, 0);
}

TEST_F(DocumentTest, QuitAsksEveryChangedDocumentAndCancelStopsIt) {
    DocApp app;
    auto* first = new Doc(&app, true);
    auto* second = new Doc(&app, true);
    new Doc(&app, true); // unchanged: closes silently
    first->SetModified(true);
    second->SetModified(true);

    // Answers are used in the order the documents were made: the first closes unsaved, the second
    // cancels and stays open with its changes.
    questions.AnswerNext(SaveChangesAnswer::DontSave);
    questions.AnswerNext(SaveChangesAnswer::Cancel);
    app.ProcessCommand(cmd_Quit);
    EXPECT_NE(app.GetState(), EProgramState::Quitting);
    EXPECT_TRUE(first->IsClosed());
    EXPECT_FALSE(second->IsClosed());

    questions.AnswerNext(SaveChangesAnswer::Save);
    app.ProcessCommand(cmd_Quit);
    EXPECT_EQ(app.GetState(), EProgramState::Quitting);
    EXPECT_EQ(gSaves, 1);
    EXPECT_EQ(LDocument::GetDocumentList().GetCount(), 0);
    // Two questions from the cancelled quit and one from the second: by then only the second
    // document is still changed, and the first is not asked about again.
    ASSERT_EQ(questions.Questions().size(), 3u);
    EXPECT_TRUE(questions.Questions()[2].quitting);
    UDeferredDelete::Flush();
    EXPECT_EQ(gLiving, 0);
}

TEST_F(DocumentTest, NoQuestionServiceMeansCancelSoNothingIsLost) {
    QuestionService::Install(nullptr);
    DocApp app;
    auto* doc = new Doc(&app, true);
    doc->SetModified(true);
    doc->ProcessCommand(cmd_Close);
    EXPECT_FALSE(doc->IsClosed());
    // The service is shared by the whole process, so the fixture's own is put back before the test
    // ends.
    QuestionService::Install(&questions);
}

TEST_F(DocumentTest, CommandStatusOfDocumentAndApplication) {
    DocApp app;
    auto* doc = new Doc(&app, true);
    LCommander::SwitchTarget(doc);
    auto enabled = [](CommandT command) {
        Boolean on = false;
        Boolean usesMark = false;
        UInt16 mark = 0;
        Str255 name;
        LCommander::GetCommandStatus(command, on, usesMark, mark, name);
        return on;
    };
    EXPECT_TRUE(enabled(cmd_Close));
    EXPECT_TRUE(enabled(cmd_SaveAs));
    EXPECT_TRUE(enabled(cmd_New));
    EXPECT_TRUE(enabled(cmd_Quit));
    // Save and Revert depend on the changed mark: both are off here and on after
    // SetModified(true), while Close and Save As need no change.
    EXPECT_FALSE(enabled(cmd_Save));
    EXPECT_FALSE(enabled(cmd_Revert));
    doc->SetModified(true);
    EXPECT_TRUE(enabled(cmd_Save));
    EXPECT_TRUE(enabled(cmd_Revert));
    EXPECT_FALSE(enabled(cmd_Cut));
}

TEST_F(DocumentTest, RunStartsWithANewDocumentAndEndsOnQuit) {
    DocApp app;
    ScriptedEventSource source;
    class Quitter : public LPeriodical {
    public:
        explicit Quitter(LApplication& a) : app(a) {}
        void SpendTime(const EventRecord&) override {
            // Tests for exactly 3, so the quit is asked for once; a count still at 3 after Run
            // shows that no further pass followed.
            if (++passes == 3) {
                app.DoQuit(kAENo);
            }
        }
        LApplication& app;
        int passes = 0;
    } quitter(app);
    quitter.StartRepeating();
    EXPECT_TRUE(app.Run());
    EXPECT_EQ(quitter.passes, 3);
    EXPECT_EQ(app.GetState(), EProgramState::Quitting);
    EXPECT_EQ(gLiving, 0); // the new document was made, then closed by the quit
    EXPECT_EQ(LCommander::GetTarget(), &app);
}

TEST_F(DocumentTest, ExceptionDuringStartUpEndsRun) {
    class Failing : public LDocApplication {
    protected:
        // Run must catch this itself, return false and leave the state at Quitting, rather than
        // let the exception reach its caller.
        void Initialize() override { throw LException(-192); }
    } app;
    EXPECT_FALSE(app.Run());
    EXPECT_EQ(app.GetState(), EProgramState::Quitting);
}

} // namespace
