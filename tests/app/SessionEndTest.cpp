// The program ended from outside. At a shutdown or a logout the system's signal (what the host
// turns into SessionEnd::Save) saves every score that autosave would save now, the same way, and
// writes nothing else; the desktop's question before a logout is answered as Quit answers. The
// editor runs headless with its scripted dialogs and questions; files live in a folder of the test.

#include "SessionEnd.h"
#include "EditorSession.h"
#include "ScoreBuilder.h"

#include <QDir>

#include <map>

namespace {

class SessionEndTest : public EditorSession {
protected:
    void TearDown() override {
        gAutoSave = mSavedAutoSave;
        EditorSession::TearDown();
    }

    // A new score saved as name, then changed.
    CKSDoc* NamedAndChanged(const std::string& name) {
        EXPECT_TRUE(Choose(cmd_New));
        doc = Newest();
        ScoreBuilder::AddStaff(Score(), 40, 100, 3);
        Score().SetDirty(true);
        SaveAs(name);
        EXPECT_FALSE(doc->IsModified()) << name;
        Change(*doc);
        return doc;
    }
    void Change(CKSDoc& score) {
        ScoreBuilder::AddStaff(*score.GetScore(), 200 + 60 * mChanges++, 100, 2);
        score.GetScore()->SetDirty(true);
    }
    // Every file of the folder with its bytes.
    std::map<std::string, std::string> Folder() const {
        std::map<std::string, std::string> files;
        for (const QString& name : QDir(mDir.path()).entryList(QDir::Files | QDir::Hidden)) {
            files[name.toStdString()] = Bytes(File(name.toStdString()));
        }
        return files;
    }
    static void Write(const FSSpec& file, const std::string& bytes) {
        std::ofstream out(file.path, std::ios::binary | std::ios::trunc);
        out << bytes;
    }

    // What each kind of score holds at the end, set up in one session: two changed named scores,
    // a changed untitled one, a copy of a file read in part (which has no file), a score whose
    // file another program changed, and a named score left unchanged.
    struct SScores {
        CKSDoc* a;
        CKSDoc* b;
        CKSDoc* untitled;
        CKSDoc* copy;
        CKSDoc* theirs;
    };
    SScores EveryKind() {
        SScores s{};
        s.a = NamedAndChanged("a.ks");
        s.b = NamedAndChanged("b.ks");
        NamedAndChanged("same.ks");
        SaveAs("same.ks"); // unchanged since
        s.theirs = NamedAndChanged("theirs.ks");
        Write(File("theirs.ks"), "Kinescriber\r\n4700\r\n# a colleague's version\r\n");
        const std::string whole =
            Bytes(FSSpec{std::string(KS_TEST_DATA_DIR) + "/scores/direction-sheet.kscore"});
        Write(File("short.ks"), whole.substr(0, whole.size() * 2 / 3));
        dialogs.AnswerOpen({File("short.ks")});
        EXPECT_TRUE(Choose(cmd_Open));
        s.copy = Newest();
        EXPECT_TRUE(s.copy->IsPartlyRead());
        EXPECT_TRUE(s.copy->IsModified());
        EXPECT_TRUE(Choose(cmd_New));
        s.untitled = Newest();
        Change(*s.untitled);
        return s;
    }

    // The system's signal: with autosave on, the two changed named scores are written, with the
    // bytes Save writes, and marked saved; the untitled score, the copy without a file, the file
    // another program changed and the unchanged score are left as they are, and nobody is told
    // anything (no one is there to answer). With autosave off nothing at all is written.
    void EndWithAutosave(bool autosave) {
        gAutoSave = autosave;
        const SScores s = EveryKind();
        const auto before = Folder();
        const SInt32 documents = LDocument::GetDocumentList().GetCount();
        const size_t alertsBefore = alerts.alerts.size();

        SessionEnd::Save();

        EXPECT_EQ(alerts.alerts.size(), alertsBefore) << alerts.alerts.back().title;
        EXPECT_EQ(LDocument::GetDocumentList().GetCount(), documents) << "no score is closed";
        for (CKSDoc* unsaved : {s.untitled, s.copy, s.theirs}) {
            EXPECT_TRUE(unsaved->IsModified());
        }
        auto after = Folder();
        if (!autosave) {
            EXPECT_TRUE(after == before);
            EXPECT_TRUE(s.a->IsModified());
            EXPECT_TRUE(s.b->IsModified());
            return;
        }
        for (CKSDoc* saved : {s.a, s.b}) {
            EXPECT_FALSE(saved->IsModified());
        }
        for (const char* name : {"a.ks", "b.ks"}) {
            EXPECT_NE(after[name], before.at(name)) << name << ": the change is on the disk";
            after.erase(name);
        }
        auto unsaved = before;
        unsaved.erase("a.ks");
        unsaved.erase("b.ks");
        EXPECT_TRUE(after == unsaved) << "nothing else is written, and no file is made";
        // What Save itself writes, to the byte.
        const std::string atEnd = Bytes(File("a.ks"));
        doc = s.a;
        Window().Select();
        SaveAs("a-by-save.ks");
        EXPECT_EQ(atEnd, Bytes(File("a-by-save.ks")));
    }

    int mChanges = 0;
    Boolean mSavedAutoSave = gAutoSave;
};

TEST_F(SessionEndTest, TheSystemsEndWithAutosaveOnSavesWhatAutosaveWouldSaveAndNothingElse) {
    EndWithAutosave(true);
}

TEST_F(SessionEndTest, TheSystemsEndWithAutosaveOffWritesNothing) {
    EndWithAutosave(false);
}

// A score that cannot be written at the end (its folder is gone) keeps the others from nothing,
// and is told to nobody.
TEST_F(SessionEndTest, AScoreThatCannotBeWrittenKeepsTheOthersFromNothing) {
    gAutoSave = true;
    ASSERT_TRUE(QDir(mDir.path()).mkdir("gone"));
    CKSDoc* lost = NamedAndChanged("gone/lost.ks");
    CKSDoc* kept = NamedAndChanged("kept.ks");
    const std::string keptBefore = Bytes(File("kept.ks"));
    ASSERT_TRUE(QDir(mDir.path() + "/gone").removeRecursively());
    const size_t alertsBefore = alerts.alerts.size();

    SessionEnd::Save();

    EXPECT_EQ(alerts.alerts.size(), alertsBefore);
    EXPECT_TRUE(lost->IsModified());
    EXPECT_FALSE(kept->IsModified());
    EXPECT_NE(Bytes(File("kept.ks")), keptBefore);
}

// The desktop's question before a logout, as Quit asks: each changed score's save question; Cancel
// keeps the program and the scores not yet answered, and stops the logout; answered, the program
// quits with the scores saved as answered. Without leave to ask, the scores are saved as at the system's
// end, none is closed, and the logout goes on.
TEST_F(SessionEndTest, TheLogoutQuestionIsAnsweredAsQuitAnswersIt) {
    gAutoSave = true;
    CKSDoc* a = NamedAndChanged("a.ks");
    CKSDoc* b = NamedAndChanged("b.ks");
    const auto before = Folder();
    const auto open = [](CKSDoc* score) { return LDocument::GetDocumentList().ContainsItem(score); };

    questions.AnswerNext(SaveChangesAnswer::Cancel);
    EXPECT_FALSE(SessionEnd::AskLogout(true));
    questions.ForgetAnswers();
    EXPECT_NE(app->GetState(), EProgramState::Quitting);
    EXPECT_EQ(questions.Questions().size(), 1u);
    EXPECT_TRUE(questions.Questions()[0].quitting);
    EXPECT_TRUE(open(a) && open(b)) << "the program stays with every changed score";
    EXPECT_TRUE(Folder() == before);

    // Without leave to ask: saved, nothing asked, nothing closed.
    Change(*a);
    Change(*b);
    const size_t asked = questions.Questions().size();
    EXPECT_TRUE(SessionEnd::AskLogout(false));
    EXPECT_EQ(questions.Questions().size(), asked);
    EXPECT_FALSE(a->IsModified());
    EXPECT_FALSE(b->IsModified());
    EXPECT_NE(app->GetState(), EProgramState::Quitting);
    EXPECT_TRUE(open(a) && open(b));

    Change(*a);
    Change(*b);
    const auto saved = Folder();
    questions.AnswerNext(SaveChangesAnswer::Save);
    questions.AnswerNext(SaveChangesAnswer::DontSave);
    EXPECT_TRUE(SessionEnd::AskLogout(true));
    UDeferredDelete::Flush();
    EXPECT_EQ(app->GetState(), EProgramState::Quitting);
    EXPECT_EQ(LDocument::GetDocumentList().GetCount(), 0);
    ASSERT_EQ(questions.Questions().size(), asked + 2);
    const std::string answeredSave = questions.Questions()[asked].documentName;
    const std::string answeredDontSave = questions.Questions()[asked + 1].documentName;
    EXPECT_NE(Bytes(File(answeredSave)), saved.at(answeredSave));
    EXPECT_EQ(Bytes(File(answeredDontSave)), saved.at(answeredDontSave));
}

} // namespace
