// Where the file dialogs start, whatever the folder the editor was started in: Save As and Export
// of a score that has a file in that score's folder, with its name; an untitled score's Save As
// and Export, and File > Open, in the folder of the last file opened or saved through a dialog,
// which the next run remembers (in the program's settings, not in the preferences file).

#include "EditorSession.h"
#include "FileDialogService.h"
#include "LDialogBox.h"
#include "ScriptedDialogAnswerer.h"
#include "UProgramSettings.h"

#include <QDir>

#include <filesystem>

namespace {

class DialogFolders : public EditorSession {
protected:
    void SetUp() override {
        mStartedIn = QDir::currentPath();
        EditorSession::SetUp();
        ASSERT_TRUE(QDir::setCurrent(QString::fromStdString(Folder("B"))));
    }
    void TearDown() override {
        QDir::setCurrent(mStartedIn);
        EditorSession::TearDown();
    }

    std::string Folder(const std::string& name) const {
        const std::string path = mDir.path().toStdString() + "/" + name;
        std::filesystem::create_directories(path);
        return path;
    }
    void SaveAsInto(const std::string& folder, const std::string& name) {
        ScriptedFileDialogs::SaveAnswer answer;
        answer.folder = folder;
        answer.typedName = name;
        dialogs.AnswerSave(answer);
        ASSERT_TRUE(Choose(cmd_SaveAs));
    }
    // The folder the next Save As of the front score starts in (the dialog is cancelled).
    std::string SaveAsStartsIn() {
        ScriptedFileDialogs::SaveAnswer cancel;
        cancel.cancel = true;
        dialogs.AnswerSave(cancel);
        Choose(cmd_SaveAs);
        return dialogs.startFolders.empty() ? "(no dialog)" : dialogs.startFolders.back();
    }
    std::string OpenStartsIn() {
        const size_t before = dialogs.startFolders.size();
        Choose(cmd_Open); // no answer: cancelled
        return dialogs.startFolders.size() > before ? dialogs.startFolders.back() : "(no dialog)";
    }
    // Export with the export dialog's choices as they come (the whole score as PNG).
    void Export(std::optional<ScriptedFileDialogs::SaveAnswer> answer) {
        ScriptedFileDialogs::SaveAnswer cancel;
        cancel.cancel = true;
        dialogs.AnswerSave(answer.value_or(cancel));
        ScriptedDialogAnswerer answerer;
        answerer.Press(900);
        ASSERT_TRUE(Choose(CKSDoc::cmd_Export));
        EXPECT_TRUE(answerer.Done());
    }
    // The editor quits and starts again with the same settings.
    void Restart() {
        doc = nullptr;
        app.reset();
        UDeferredDelete::Flush();
        app = std::make_unique<SessionApp>();
        app->MakeMenuBar();
        LCommander::SwitchTarget(app.get());
        ASSERT_TRUE(Choose(cmd_New));
        doc = Newest();
        ASSERT_NE(doc, nullptr);
    }

    static std::string Home() { return QDir::homePath().toStdString(); }

    QString mStartedIn;
};

// The editor started in B with a score of A, the folder last used C: Export starts in A with the
// score's name for the picture; Save As proposes the score's own file, so Return saves it where it
// is (after the question to replace it) and nothing lands in B.
TEST_F(DialogFolders, SaveAsAndExportOfAScoreWithAFileStartInItsFolder) {
    const std::string a = Folder("A");
    const std::string c = Folder("C");
    SaveAsInto(a, "solo.ks");
    ASSERT_FALSE(CloseAsks());
    ASSERT_TRUE(Choose(cmd_New));
    doc = Newest();
    SaveAsInto(c, "other.ks");                                         // the folder last used is now C
    ASSERT_TRUE(app->OpenDocument(FSSpec{a + "/solo.ks"}) != nullptr); // as from the command line
    doc = Newest();
    ASSERT_EQ(doc->GetFile().path, a + "/solo.ks");
    ASSERT_TRUE(Choose(CKinescriberApp::cmd_AddPage));
    const std::string before = Bytes(FSSpec{a + "/solo.ks"});

    // Export, cancelled: the folder last used stays C.
    dialogs.shownNames.clear();
    Export(std::nullopt);
    EXPECT_EQ(dialogs.startFolders.back(), a);
    EXPECT_EQ(dialogs.shownNames, std::vector<std::string>{"solo.png"});

    dialogs.shownNames.clear();
    dialogs.AnswerSave({}); // Return: the folder and the name the dialog shows
    ASSERT_TRUE(Choose(cmd_SaveAs));
    EXPECT_EQ(dialogs.startFolders.back(), a);
    EXPECT_EQ(dialogs.shownNames, std::vector<std::string>{"solo.ks"});
    EXPECT_EQ(dialogs.replaceQuestions.back().path, a + "/solo.ks");
    EXPECT_EQ(doc->GetFile().path, a + "/solo.ks");
    EXPECT_FALSE(doc->IsModified());
    EXPECT_NE(Bytes(FSSpec{a + "/solo.ks"}), before) << "the score was saved in its own file";
    EXPECT_FALSE(std::filesystem::exists(Folder("B") + "/solo.ks"));

    Export(ScriptedFileDialogs::SaveAnswer{});
    EXPECT_TRUE(std::filesystem::exists(a + "/solo.png"));
    EXPECT_TRUE(std::filesystem::is_empty(Folder("B")));
}

// Before any file went through a dialog the dialogs start in the home folder, as elsewhere on the
// desktop; then in the folder of the last file saved or opened through one.
TEST_F(DialogFolders, AnUntitledScoreAndOpenStartInTheFolderLastUsed) {
    EXPECT_EQ(SaveAsStartsIn(), Home());
    EXPECT_EQ(OpenStartsIn(), Home());
    Export(std::nullopt);
    EXPECT_EQ(dialogs.startFolders.back(), Home());

    const std::string a = Folder("A");
    SaveAsInto(a, "first.ks");
    ASSERT_TRUE(Choose(cmd_New));
    EXPECT_EQ(SaveAsStartsIn(), a);
    EXPECT_EQ(OpenStartsIn(), a);

    const std::string c = Folder("C");
    std::filesystem::copy_file(a + "/first.ks", c + "/second.ks");
    dialogs.AnswerOpen({FSSpec{c + "/second.ks"}});
    ASSERT_TRUE(Choose(cmd_Open));
    ASSERT_EQ(Newest()->GetFile().path, c + "/second.ks");
    ASSERT_TRUE(Choose(cmd_New));
    EXPECT_EQ(SaveAsStartsIn(), c);
    Export(std::nullopt);
    EXPECT_EQ(dialogs.startFolders.back(), c);
    EXPECT_EQ(OpenStartsIn(), c);

    // An exported picture is a file saved through a dialog as well.
    const std::string d = Folder("D");
    ScriptedFileDialogs::SaveAnswer picture;
    picture.folder = d;
    Export(picture);
    EXPECT_EQ(OpenStartsIn(), d);
    // A cancelled dialog changes nothing.
    EXPECT_EQ(SaveAsStartsIn(), d);
}

// The folder last used outlives the run: it is in the program's settings file in the user's
// configuration folder, and the preferences file, whose contents are fixed, does not hold it.
TEST_F(DialogFolders, TheFolderLastUsedIsRememberedByTheNextRun) {
    const std::string a = Folder("A");
    SaveAsInto(a, "kept.ks");
    {
        ScriptedDialogAnswerer answerer; // the preferences file is written too
        answerer.Press(msg_OK);
        ASSERT_TRUE(Choose(CKinescriberApp::cmd_Preferences));
        EXPECT_TRUE(answerer.Done());
    }
    Restart();
    EXPECT_EQ(OpenStartsIn(), a);
    EXPECT_EQ(SaveAsStartsIn(), a);

    const std::string prefs = mDir.path().toStdString() + "/prefs";
    const std::string settings = UProgramSettings::FilePath();
    EXPECT_EQ(settings.rfind(prefs + "/", 0), 0u) << settings;
    EXPECT_NE(Bytes(FSSpec{settings}).find(a), std::string::npos);
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(prefs)) {
        ++files;
        if (entry.path() != settings) {
            EXPECT_EQ(Bytes(FSSpec{entry.path().string()}).find(a), std::string::npos) << entry.path();
        }
    }
    EXPECT_EQ(files, 2) << "the preferences file and the settings";

    // A folder that has gone since: the home folder again.
    std::filesystem::remove_all(a);
    Restart();
    EXPECT_EQ(OpenStartsIn(), Home());
}

} // namespace
