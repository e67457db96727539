// The open and save dialogs of scores: which files the open dialog lists, the picture
// extensions cut from a name, and the Save As popup that switches format and extension, with the
// save type left as it was when the dialog is cancelled.

#include "CFileChooser.h"
#include "CFileDesignator.h"
#include "ScoreBuilder.h"
#include "ScoreWindowFixture.h"
#include "UFileIdentity.h"
#include "UFiles.h"

#include <QTemporaryDir>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

std::string Contents(const FSSpec& file) {
    std::ifstream in(file.path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(FileDialogs, CutExtensionTakesOneScoreOrPictureExtension) {
    const std::pair<std::string, std::string> cases[] = {
        {"Solo.ks.pict", "Solo.ks"},
        {"Solo.jpg", "Solo"},
        {"Solo.png", "Solo"},
        {"Solo", "Solo"},
        {"Solo.ks", "Solo"},
        {"Solo.pict.png", "Solo.pict"},
        {"png", "png"},
        {".jpg", ""},
        {"Solo.PNG", "Solo"}, // an extension in any case
        {"PROBE.KS", "PROBE"},
        {"name.ks ", "name"}, // a blank after it
        {"Solo.png.ks", "Solo.png"},
        {"Tracks", "Tracks"},
        {"Solo.kscore", "Solo.kscore"},
    };
    for (const auto& [name, cut] : cases) {
        std::string s = name;
        CutExtension(s);
        EXPECT_EQ(s, cut) << name;
    }
}

TEST(FileDialogs, TheOpenDialogListsScoresByContentsOrName) {
    QTemporaryDir dir;
    const auto file = [&](const std::string& name, const std::string& bytes) {
        const FSSpec spec{dir.filePath(QString::fromStdString(name)).toStdString()};
        std::ofstream(spec.path, std::ios::binary) << bytes;
        return spec;
    };
    const std::string score("Kinescriber\r\0004700\r\0", 19);
    const struct {
        FSSpec file;
        bool listed;
    } cases[] = {
        {file("solo.txt", score), true},  // a score by its first line, whatever its name
        {file("notes.ks", "text"), true}, // the name's extension ends in "ks"
        {file("music.tracks", "text"), true},
        {file("notes.txt", "text"), false},
        {file("ks", "text"), false},
        {file("notes.k", "text"), false},
        // Names from a Windows share and a slip: any case, blanks after the extension.
        {file("PROBE.KS", "text"), true},
        {file("Probe.Ks", "text"), true},
        {file("name.ks ", "text"), true},
        {file("name.ks x", "text"), false},
        {file("Kinescriber.txt", "Kinescribers"), false},
        {FSSpec{dir.filePath("missing.txt").toStdString()}, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(bool(MyFileFilterProc(c.file)), c.listed) << c.file.Name();
    }
}

class SaveDialogTest : public ScoreWindowTest {};

TEST_F(SaveDialogTest, ThePopupSwitchesFormatAndExtensionAndCancelChangesNothing) {
    CKSDoc* doc = NewDoc();
    ScriptedFileDialogs::SaveAnswer answer;
    answer.formatChoices = {kJPEGFileType, kPNGFileType, FourCC("TEXT"), kPICTFileType};
    answer.cancel = true;
    dialogs.AnswerSave(answer);
    doc->ProcessCommand(cmd_SaveAs);
    EXPECT_FALSE(doc->IsSpecified());
    EXPECT_EQ(dialogs.shownNames,
              (std::vector<std::string>{"Untitled 1.ks", "Untitled 1.jpg", "Untitled 1.png", "Untitled 1.ks",
                                        "Untitled 1.pict"}));
    // The program's own names for its kinds of file (the desktop's file types take ".ks" for
    // another program's).
    EXPECT_EQ(dialogs.kindsShown,
              (std::vector<std::string>{"Kinescriber score (*.ks)", "PICT picture (*.pict)",
                                        "JPEG picture (*.jpg)", "PNG picture (*.png)"}));
    EXPECT_EQ(gSaveFileType, FourCC("TEXT"));
    EXPECT_EQ(doc->GetFileType(), FourCC("TEXT"));

    // Each choice sets the save type.
    for (OSType type : {kPICTFileType, kJPEGFileType, kPNGFileType, FourCC("TEXT"), FourCC("GIFf")}) {
        MyNavEventProc(type);
        EXPECT_EQ(gSaveFileType, type == FourCC("GIFf") ? FourCC("TEXT") : type);
    }
}

// A saved score's name ends with the score's extension; a picture of it is named as Export names
// one, without it.
TEST_F(SaveDialogTest, SaveAsAPictureOfASavedScoreTakesOffTheScoresExtension) {
    QTemporaryDir dir;
    const std::string folder = dir.path().toStdString();
    CKSDoc* doc = NewDoc();
    ScriptedFileDialogs::SaveAnswer save;
    save.folder = folder;
    save.typedName = "t10.ks";
    dialogs.AnswerSave(save);
    doc->ProcessCommand(cmd_SaveAs);
    ASSERT_TRUE(doc->IsSpecified());
    const FSSpec score = doc->GetFile();
    ASSERT_EQ(score.Name(), "t10.ks");
    const std::string scoreBytes = Contents(score);

    ScriptedFileDialogs::SaveAnswer picture;
    picture.folder = folder;
    picture.formatChoices = {kPNGFileType};
    dialogs.AnswerSave(picture);
    dialogs.shownNames.clear();
    doc->ProcessCommand(cmd_SaveAs);
    EXPECT_EQ(dialogs.shownNames, (std::vector<std::string>{"t10.ks", "t10.png"}));
    EXPECT_TRUE(alerts.alerts.empty());
    const FSSpec png{folder + "/t10.png"};
    EXPECT_EQ(Contents(png).substr(0, 8), "\x89PNG\r\n\x1A\n");
    EXPECT_FALSE(UFiles::FileExists(FSSpec{folder + "/t10.ks.png"}));
    // The score and its file stay as they were.
    EXPECT_EQ(doc->GetFile(), score);
    EXPECT_EQ(Contents(score), scoreBytes);

    // Back to the score's entry, the name is the score's again.
    picture.formatChoices = {kJPEGFileType, kScoreFileType};
    picture.cancel = true;
    dialogs.AnswerSave(picture);
    dialogs.shownNames.clear();
    doc->ProcessCommand(cmd_SaveAs);
    EXPECT_EQ(dialogs.shownNames, (std::vector<std::string>{"t10.ks", "t10.jpg", "t10.ks"}));
}

TEST_F(SaveDialogTest, TheOpenCommandListsScoresOnly) {
    QTemporaryDir dir;
    const FSSpec score{DataFile("scores/three-pages.kscore")};
    const FSSpec other{dir.filePath("picture.png").toStdString()};
    std::ofstream(other.path, std::ios::binary) << "\x89PNG";
    dialogs.AnswerOpen({score, other});
    mApp->ProcessCommand(cmd_Open);
    EXPECT_EQ(dialogs.openTitles, std::vector<std::string>{"Open Score"});
    EXPECT_EQ(dialogs.kindsShown, std::vector<std::string>{"Kinescriber score (*.ks)"});
    EXPECT_EQ(dialogs.listed, std::vector<FSSpec>{score});
    EXPECT_EQ(LDocument::GetDocumentList().GetCount(), 1);
}

// The names in a folder, sorted.
std::vector<std::string> Names(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// A score whose file's name does not end exactly in ".ks" is saved under that name by a Save As
// that takes what the dialog proposes: no second file beside it, and its file stays listed.
TEST_F(SaveDialogTest, SaveAsProposesTheFilesOwnNameHoweverItEnds) {
    for (const std::string name : {"PROBE.KS", "Probe.Ks", "name.ks ", "Tanz", "Solo.ks"}) {
        SCOPED_TRACE("\"" + name + "\"");
        QTemporaryDir dir;
        const std::string folder = dir.path().toStdString();
        const FSSpec file{folder + "/" + name};
        std::filesystem::copy_file(DataFile("scores/three-pages.kscore"), file.path);
        const std::string before = Contents(file);
        CKSDoc* doc = dynamic_cast<CKSDoc*>(mApp->OpenDocument(file));
        ASSERT_NE(doc, nullptr);
        ScoreBuilder::AddStaff(*doc->GetScore(), 40, 100, 2);
        doc->SetModified(true);

        dialogs.shownNames.clear();
        dialogs.replaceQuestions.clear();
        dialogs.AnswerSave({}); // Save on what the dialog shows, replacing
        doc->ProcessCommand(cmd_SaveAs);
        EXPECT_EQ(dialogs.shownNames, std::vector<std::string>{name});
        EXPECT_EQ(dialogs.startFolders.back(), folder);
        EXPECT_EQ(dialogs.replaceQuestions, std::vector<FSSpec>{file});
        EXPECT_TRUE(alerts.alerts.empty());
        EXPECT_EQ(Names(folder), std::vector<std::string>{name});
        EXPECT_EQ(doc->GetFile(), file);
        EXPECT_FALSE(doc->IsModified());
        EXPECT_NE(Contents(file), before); // the new staff went into the file itself
        EXPECT_TRUE(MyFileFilterProc(file) || name == "Tanz");
        doc->Close();
    }
}

// A name typed in Save As gains the score's extension only where it has none in any case and no
// file of that name is there; a file that gained it over another file already there is asked about.
TEST_F(SaveDialogTest, ATypedNameGainsTheScoresExtensionOnlyWhereItLacksIt) {
    const struct {
        const char* typed;
        const char* there; // a file already in the folder, or nullptr
        SInt16 answer;     // to the question about replacing it, 0 for none asked
        const char* saved; // the file the score is in afterwards; nullptr: none (declined)
        std::vector<std::string> folder;
    } cases[] = {
        {"Probe.Ks", nullptr, 0, "Probe.Ks", {"Probe.Ks"}},
        {"new", nullptr, 0, "new.ks", {"new.ks"}},
        {"name.ks ", nullptr, 0, "name.ks ", {"name.ks "}},
        {"Tanz.v2", nullptr, 0, "Tanz.v2.ks", {"Tanz.v2.ks"}},
        // The chosen file is there, and the dialog asked about replacing it.
        {"Tanz", "Tanz", 0, "Tanz", {"Tanz"}},
        // "new" is not there but "new.ks" is: the dialog did not ask about that one.
        {"new", "new.ks", kAlertStdAlertOKButton, "new.ks", {"new.ks"}},
        {"new", "new.ks", kAlertStdAlertCancelButton, nullptr, {"new.ks"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("typed \"") + c.typed + "\"" +
                     (c.there ? std::string(", ") + c.there + " there" : ""));
        QTemporaryDir dir;
        const std::string folder = dir.path().toStdString();
        if (c.there != nullptr) {
            ASSERT_TRUE(UFiles::ReplaceFile(FSSpec{folder + "/" + c.there}, ByteBlock{'x'}));
        }
        alerts.alerts.clear();
        alerts.answer = c.answer;
        CKSDoc* doc = NewDoc();
        ScriptedFileDialogs::SaveAnswer save;
        save.folder = folder;
        save.typedName = c.typed;
        dialogs.AnswerSave(save);
        doc->ProcessCommand(cmd_SaveAs);
        alerts.answer = 0;
        if (c.answer != 0) {
            ASSERT_EQ(alerts.alerts.size(), 1u);
            EXPECT_EQ(alerts.alerts[0].title, "Replace \xD2new.ks\xD3?");
            EXPECT_EQ(alerts.alerts[0].message,
                      "A score is written under a name ending in .ks, and a file of that name already "
                      "exists in the folder. Replacing overwrites its contents.");
            EXPECT_EQ(alerts.alerts[0].defaultText, "Replace");
        } else {
            EXPECT_TRUE(alerts.alerts.empty());
        }
        EXPECT_EQ(Names(folder), c.folder);
        if (c.saved != nullptr) {
            EXPECT_TRUE(doc->IsSpecified());
            EXPECT_EQ(doc->GetFile(), (FSSpec{folder + "/" + c.saved}));
            EXPECT_EQ(Contents(doc->GetFile()).substr(0, 11), "Kinescriber");
        } else {
            EXPECT_FALSE(doc->IsSpecified());
            EXPECT_EQ(Contents(FSSpec{folder + "/new.ks"}), "x");
        }
        doc->SetModified(false);
        doc->Close();
    }
}

// The popup's score entry gives back the file's own name, however the name writes its extension.
TEST_F(SaveDialogTest, ThePopupGivesBackTheFilesOwnName) {
    QTemporaryDir dir;
    const std::string folder = dir.path().toStdString();
    std::filesystem::copy_file(DataFile("scores/three-pages.kscore"), folder + "/PROBE.KS");
    CKSDoc* doc = dynamic_cast<CKSDoc*>(mApp->OpenDocument(FSSpec{folder + "/PROBE.KS"}));
    ASSERT_NE(doc, nullptr);
    ScriptedFileDialogs::SaveAnswer choices;
    choices.formatChoices = {kPNGFileType, kScoreFileType, kJPEGFileType};
    choices.cancel = true;
    dialogs.AnswerSave(choices);
    dialogs.shownNames.clear();
    doc->ProcessCommand(cmd_SaveAs);
    EXPECT_EQ(dialogs.shownNames,
              (std::vector<std::string>{"PROBE.KS", "PROBE.png", "PROBE.KS", "PROBE.jpg"}));
}

} // namespace
