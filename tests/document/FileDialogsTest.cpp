// The open and save dialogs of scores: which files the open dialog lists, the picture
// extensions cut from a name, and the Save As popup that switches format and extension, with the
// save type left as it was when the dialog is cancelled.

#include "CFileChooser.h"
#include "CFileDesignator.h"
#include "ScoreWindowFixture.h"
#include "UFileIdentity.h"
#include "UFiles.h"

#include <QTemporaryDir>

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
        {"Solo.PNG", "Solo.PNG"},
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

} // namespace
