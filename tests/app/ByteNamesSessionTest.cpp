// Scores whose names, or whose folders' names, are not UTF-8 (Latin-1 bytes, as old archives and
// shared folders leave them): opened from the command line and the Open dialog, saved, saved
// automatically, saved as and exported, each by the bytes the file system holds; every folder's
// bytes are listed after each step, so that nothing is written under another name. The title shows
// each odd byte marked, and the note on how to rename such a file comes once in a run.

#include "CFileDesignator.h"
#include "EditorSession.h"
#include "FileSizeLimit.h"
#include "ScoreBuilder.h"
#include "ScriptedDialogAnswerer.h"
#include "TickClock.h"

#include <algorithm>
#include <filesystem>

#include <sys/stat.h>
#include <unistd.h>

namespace {

class ByteNames : public EditorSession {
protected:
    void SetUp() override {
        EditorSession::SetUp();
        gSaveInterval = 60; // ticks: a second
        gAutoSave = true;
        mRoot = mDir.path().toStdString();
    }
    void TearDown() override {
        gSaveInterval = mSavedInterval;
        gAutoSave = mSavedAutoSave;
        EditorSession::TearDown();
        // The temporary folder's own removal passes over names that are not UTF-8.
        for (const std::string& folder : mMade) {
            std::error_code ignored;
            std::filesystem::remove_all(folder, ignored);
        }
    }

    // A folder of the test's by its bytes, holding a score under the name's bytes.
    std::string LayScore(const std::string& folderName, const std::string& name) {
        const std::string folder = mRoot + "/" + folderName;
        EXPECT_EQ(::mkdir(folder.c_str(), 0755), 0) << FSSpec::ShownFileName(folder);
        mMade.push_back(folder);
        std::filesystem::copy_file(std::string(KS_TEST_DATA_DIR) + "/scores/direction-sheet.kscore",
                                   folder + "/" + name);
        return folder;
    }
    // One more staff: the score is changed.
    void Change() {
        ScoreBuilder::AddStaff(Score(), 200 + 60 * mChanges++, 100, 2);
        Score().SetDirty(true);
    }
    void Export() {
        dialogs.AnswerSave({});
        ScriptedDialogAnswerer answerer;
        answerer.Press(900); // the export dialog's choices as they come: the whole score as PNG
        ASSERT_TRUE(Choose(CKSDoc::cmd_Export));
        EXPECT_TRUE(answerer.Done());
    }
    std::vector<SAlertRequest> AlertsTitled(const std::string& title) const {
        std::vector<SAlertRequest> found;
        std::copy_if(alerts.shown.begin(), alerts.shown.end(), std::back_inserter(found),
                     [&](const SAlertRequest& a) { return a.title == title; });
        return found;
    }

    std::string mRoot;
    std::vector<std::string> mMade;
    int mChanges = 0;
    const SInt32 mSavedInterval = gSaveInterval;
    const Boolean mSavedAutoSave = gAutoSave;
};

TEST_F(ByteNames, ScoresAreOpenedSavedAndExportedByTheBytesOfTheirNames) {
    struct SCase {
        std::string folder;
        std::string name;
        std::string stem;  // the name without ".ks"
        std::string title; // as the window shows it
    };
    const SCase cases[] = {
        {"scores", "K\xF6ln Tanz.ks", "K\xF6ln Tanz", "K\\xF6ln Tanz.ks"},
        {"M\xFCnchen", "Solo.ks", "Solo", "Solo.ks"},
        {"Archiv \xE9t\xE9", "K\xF6ln Tanz.ks", "K\xF6ln Tanz", "K\\xF6ln Tanz.ks"},
        {"\u0141\u00F3d\u017A", "Tanz in \u0141\u00F3d\u017A.ks", "Tanz in \u0141\u00F3d\u017A",
         "Tanz in \u0141\u00F3d\u017A.ks"}, // UTF-8 throughout: shown as written
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.title);
        const std::string folder = LayScore(c.folder, c.name);
        const std::string path = folder + "/" + c.name;
        const std::string original = Bytes(FSSpec{path});

        // The command line, in the score's folder: "kinescriber NAME".
        ASSERT_EQ(::chdir(folder.c_str()), 0);
        const char* argv[] = {"kinescriber", c.name.c_str()};
        const std::vector<FSSpec> files = CKinescriberApp::StartFilesOf(2, argv);
        ASSERT_EQ(::chdir(mRoot.c_str()), 0);
        ASSERT_EQ(files, std::vector<FSSpec>{FSSpec{path}});
        ASSERT_NE(app->OpenDocument(files.front()), nullptr);
        doc = Newest();
        ASSERT_EQ(doc->GetFile().path, path);
        EXPECT_EQ(doc->GetTitle(), c.title);
        EXPECT_FALSE(doc->IsModified());

        // Save, and the timer's save.
        Change();
        ASSERT_TRUE(Choose(cmd_Save));
        EXPECT_FALSE(doc->IsModified());
        const std::string saved = Bytes(FSSpec{path});
        EXPECT_NE(saved, original);
        EXPECT_EQ(FileSizeLimit::FolderEntries(folder), c.name);
        Change();
        doc->SetNextSaveTime(TickCount());
        clock.Advance(1);
        doc->SpendTime(EventRecord{});
        EXPECT_FALSE(doc->IsModified());
        EXPECT_NE(Bytes(FSSpec{path}), saved);
        EXPECT_EQ(FileSizeLimit::FolderEntries(folder), c.name);

        // Save As, Return: the dialog starts in the score's folder with its own name, which is its
        // own file.
        Change();
        dialogs.shownNames.clear();
        dialogs.AnswerSave({});
        ASSERT_TRUE(Choose(cmd_SaveAs));
        EXPECT_EQ(dialogs.startFolders.back(), folder);
        EXPECT_EQ(dialogs.shownNames, std::vector<std::string>{c.name});
        ASSERT_FALSE(dialogs.replaceQuestions.empty()) << "Save As proposed another name";
        EXPECT_EQ(dialogs.replaceQuestions.back().path, path);
        EXPECT_EQ(doc->GetFile().path, path);
        EXPECT_FALSE(doc->IsModified());
        EXPECT_EQ(FileSizeLimit::FolderEntries(folder), c.name);

        // Save As a PNG picture, and Export: the picture's name is the score's, its bytes kept.
        ScriptedFileDialogs::SaveAnswer picture;
        picture.formatChoices = {kPNGFileType};
        dialogs.AnswerSave(picture);
        ASSERT_TRUE(Choose(cmd_SaveAs));
        const std::string png = c.stem + ".png";
        EXPECT_EQ(FileSizeLimit::FolderEntries(folder), std::min(c.name, png) + " " + std::max(c.name, png));
        ASSERT_TRUE(std::filesystem::remove(folder + "/" + png));
        Export();
        EXPECT_EQ(FileSizeLimit::FolderEntries(folder), std::min(c.name, png) + " " + std::max(c.name, png));
        EXPECT_EQ(doc->GetFile().path, path);
        EXPECT_EQ(doc->GetTitle(), c.title);

        // The Open dialog lists the score and opens it.
        ASSERT_FALSE(CloseAsks());
        dialogs.AnswerOpen({FSSpec{path}});
        ASSERT_TRUE(Choose(cmd_Open));
        EXPECT_EQ(dialogs.listed, std::vector<FSSpec>{FSSpec{path}});
        doc = Newest();
        ASSERT_NE(doc, nullptr);
        EXPECT_EQ(doc->GetFile().path, path);
        EXPECT_EQ(doc->GetTitle(), c.title);
        ASSERT_FALSE(CloseAsks());
        EXPECT_EQ(FileSizeLimit::FolderEntries(folder), std::min(c.name, png) + " " + std::max(c.name, png));
    }
    // Nothing was said to be missing or refused; how such names are shown and renamed was said
    // once, of the first.
    for (const SAlertRequest& alert : alerts.shown) {
        EXPECT_EQ(alert.title, "File Name") << alert.message;
    }
    const std::vector<SAlertRequest> notes = AlertsTitled("File Name");
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0].message,
              "The name \u201CK\\xF6ln Tanz.ks\u201D is not UTF-8 text: each byte shown as \\x and two "
              "hexadecimal digits is no part of a UTF-8 character. The file is read and written under "
              "its name as it is.\rTo rename it, give it a new name in your file manager, or save it "
              "under a new name with Save As.");
}

// A new score saved into a folder whose name is not UTF-8, under a name typed with a Latin-1 byte:
// the file has exactly those bytes, the title marks the byte, and the note comes with the first save.
TEST_F(ByteNames, SaveAsIntoAFolderOfSuchANameWritesThatName) {
    const std::string folder = mRoot + "/M\xFCnchen";
    ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
    mMade.push_back(folder);
    Change();
    ScriptedFileDialogs::SaveAnswer answer;
    answer.folder = folder;
    answer.typedName = "Gr\xFC\xDF Gott.ks";
    dialogs.AnswerSave(answer);
    ASSERT_TRUE(Choose(cmd_SaveAs));
    EXPECT_EQ(FileSizeLimit::FolderEntries(folder), "Gr\xFC\xDF Gott.ks");
    EXPECT_EQ(doc->GetFile().path, folder + "/Gr\xFC\xDF Gott.ks");
    EXPECT_EQ(doc->GetTitle(), "Gr\\xFC\\xDF Gott.ks");
    EXPECT_FALSE(doc->IsModified());
    const std::vector<SAlertRequest> notes = AlertsTitled("File Name");
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0].message.rfind("The name \u201CM\\xFCnchen\u201D is not UTF-8 text", 0), 0u)
        << notes[0].message;
    // The dialogs start there next time by the nearest folder the settings can keep.
    EXPECT_EQ(UFileDialogs::LastFolder(), mRoot);
}

} // namespace
