// The format popup's name change and the scripted dialogs that stand in for the Qt ones.

#include "FileDialogService.h"
#include "ScriptedFileDialogs.h"
#include "UFiles.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const std::vector<SaveFormat> kFormats = {
    {FourCC("TEXT"), "Score", "", ""},
    {FourCC("PICT"), "PICT", ".pict", ""},
    {FourCC("JPEG"), "JPEG", ".jpg", ""},
    {FourCC("PNGf"), "PNG", ".png", ""},
};

TEST(FileDialogs, FormatChoiceSwapsTheExtension) {
    struct Case {
        const char* name;
        const char* format;
        const char* expected;
    };
    const Case cases[] = {
        {"Solo.ks", "JPEG", "Solo.ks.jpg"},
        {"Solo.ks.jpg", "PNGf", "Solo.ks.png"},
        {"Solo.ks.png", "TEXT", "Solo.ks"},
        {"Solo.ks.pict", "PICT", "Solo.ks.pict"},
        {"Solo", "PICT", "Solo.pict"},
        {"a.png.jpg", "TEXT", "a.png"}, // only one extension goes
        {"Solo.PNG", "JPEG", "Solo.jpg"},
        {"Solo.ks", "????", "Solo.ks"},
        // The extension in any case, and with blanks after it, is the extension.
        {"Solo.Jpg  ", "PNGf", "Solo.png"},
        {"Solo.jpg x", "PNGf", "Solo.jpg x.png"},
        {"Solojpg", "PNGf", "Solojpg.png"},
    };
    for (const Case& c : cases) {
        const OSType type = FourCC(reinterpret_cast<const char(&)[5]>(*c.format));
        EXPECT_EQ(UFileDialogs::SwapExtension(c.name, kFormats, type), c.expected)
            << c.name << " " << c.format;
    }
}

// Back on the format the dialog started with, the proposed name comes back as it was written, as
// long as the rest of the name is still the proposed one's.
TEST(FileDialogs, TheStartingFormatGivesBackTheProposedName) {
    const std::vector<SaveFormat> formats = {{FourCC("TEXT"), "Score", ".ks", ""}, kFormats[3]};
    struct Case {
        const char* proposed;
        const char* shown; // what the name is when the user goes back to the score's entry
        const char* back;
    };
    const Case cases[] = {
        {"PROBE.KS", "PROBE.png", "PROBE.KS"},
        {"name.ks ", "name.png", "name.ks "},
        {"Tanz", "Tanz.png", "Tanz"},
        {"PROBE.KS", "Other.png", "Other.ks"}, // a name the user changed takes the format's extension
    };
    for (const Case& c : cases) {
        SaveFileRequest request;
        request.proposedName = c.proposed;
        request.formats = formats;
        request.initialFormat = FourCC("TEXT");
        EXPECT_EQ(UFileDialogs::NameForFormat(c.shown, request, FourCC("TEXT")), c.back) << c.proposed;
        EXPECT_EQ(UFileDialogs::NameForFormat(c.proposed, request, FourCC("PNGf")),
                  UFileDialogs::SwapExtension(c.proposed, formats, FourCC("PNGf")));
    }
}

TEST(FileDialogs, WithoutAServiceEveryDialogIsCancelled) {
    FileDialogService* saved = FileDialogService::Current();
    FileDialogService::Install(nullptr);
    std::vector<FSSpec> files{FSSpec{"/x"}};
    SaveFileReply reply;
    EXPECT_FALSE(UFileDialogs::AskOpenFiles({}, files));
    EXPECT_TRUE(files.empty());
    EXPECT_FALSE(UFileDialogs::AskSaveFile({}, reply));
    FileDialogService::Install(saved);
}

TEST(FileDialogs, ScriptedSaveFollowsThePopupAndTheReplaceAnswer) {
    QTemporaryDir dir;
    const std::string folder = dir.path().toStdString();
    ASSERT_TRUE(UFiles::ReplaceFile(FSSpec{folder + "/Solo.ks.png"}, ByteBlock{1}));

    ScriptedFileDialogs dialogs;
    dialogs.AnswerSave({{FourCC("JPEG"), FourCC("PNGf")}, folder, std::nullopt, false, false});
    dialogs.AnswerSave({{}, folder, std::string("Other.png"), true, false});
    std::vector<OSType> told;
    SaveFileRequest request{"Save Kinescriber Score",
                            "Solo.ks",
                            kFormats,
                            FourCC("TEXT"),
                            [&](OSType t) { told.push_back(t); },
                            ""};
    SaveFileReply reply;
    ASSERT_TRUE(UFileDialogs::AskSaveFile(request, reply));
    EXPECT_EQ(dialogs.shownNames, (std::vector<std::string>{"Solo.ks", "Solo.ks.jpg", "Solo.ks.png"}));
    EXPECT_EQ(told, (std::vector<OSType>{FourCC("JPEG"), FourCC("PNGf")}));
    ASSERT_EQ(dialogs.replaceQuestions.size(), 1u); // "no" to replacing Solo.ks.png
    EXPECT_EQ(reply.file.Name(), "Other.png");
    EXPECT_FALSE(reply.replacing);
    EXPECT_EQ(reply.format, FourCC("PNGf"));

    EXPECT_FALSE(UFileDialogs::AskSaveFile(request, reply)); // no answer left: cancelled
}

TEST(FileDialogs, ScriptedOpenListsWhatTheFilterAccepts) {
    ScriptedFileDialogs dialogs;
    dialogs.AnswerOpen({FSSpec{"/d/a.ks"}, FSSpec{"/d/b.txt"}, FSSpec{"/d/c.oldks"}});
    OpenFileRequest request{
        "Open Score", [](const FSSpec& f) { return f.Name().ends_with("ks"); }, true, "", "", ""};
    std::vector<FSSpec> files;
    ASSERT_TRUE(UFileDialogs::AskOpenFiles(request, files));
    EXPECT_EQ(files, (std::vector<FSSpec>{FSSpec{"/d/a.ks"}, FSSpec{"/d/c.oldks"}}));
    EXPECT_EQ(dialogs.openTitles, std::vector<std::string>{"Open Score"});
}

} // namespace
