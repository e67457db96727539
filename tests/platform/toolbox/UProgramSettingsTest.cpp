// The program's own settings file, written through the file writer and read by QSettings: every
// text comes back as it was, other settings in the file stay, and a file that cannot be written is
// left whole.

#include "UProgramSettings.h"
#include "FileSizeLimit.h"
#include "PreferencesStore.h"

#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace {

class ProgramSettingsTest : public ::testing::Test {
protected:
    void SetUp() override { PreferencesStore::SetFolder(mDir.path().toStdString() + "/config"); }
    void TearDown() override { PreferencesStore::SetFolder(""); }
    static std::string FileBytes() {
        std::ifstream in(UProgramSettings::FilePath(), std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    QTemporaryDir mDir;
};

TEST_F(ProgramSettingsTest, EveryTextReadsBackAsItWasAndOtherSettingsStay) {
    const std::string texts[] = {
        "/home/anna/Scores",
        "/with spaces/ and a; semicolon, comma = equals",
        "  leading and trailing blanks  ",
        "\"quoted\" and back\\slash\\",
        "/Tänze/Übung — “Solo”",
        std::string("a tab\tand a line\nend, a control \x01") + "77 before digits, \x02" + "8",
        // The bottom of the octal digits and the digit past their top, each after a control.
        std::string("/Scores/\x1f") + "0 Solo, \x1e" + "9 Duet",
        "",
    };
    // Another program's or an older version's setting, in the form QSettings writes it.
    ASSERT_TRUE(UProgramSettings::Set("other/kept", "first"));
    {
        QSettings settings(QString::fromStdString(UProgramSettings::FilePath()), QSettings::IniFormat);
        settings.setValue("written/byQt", "its own form; with \"quotes\"");
    }
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        ASSERT_TRUE(UProgramSettings::Set("fileDialogs/lastFolder", text));
        EXPECT_EQ(UProgramSettings::Get("fileDialogs/lastFolder"), text);
        EXPECT_EQ(UProgramSettings::Get("other/kept"), "first");
        EXPECT_EQ(UProgramSettings::Get("written/byQt"), "its own form; with \"quotes\"");
    }
    EXPECT_EQ(UProgramSettings::Get("never/set"), "");
}

TEST_F(ProgramSettingsTest, AFileThatCannotBeWrittenIsLeftWhole) {
    ASSERT_TRUE(UProgramSettings::Set("fileDialogs/lastFolder", "/before"));
    const std::string before = FileBytes();
    const FileSizeLimit::SChildOutcome outcome = FileSizeLimit::RunLimited(before.size() / 2, [] {
        return UProgramSettings::Set("fileDialogs/lastFolder", "/after, a longer folder name").message;
    });
    ASSERT_TRUE(outcome.exited);
    EXPECT_EQ(outcome.report, "The file is too large for the disk: \u201C" + UProgramSettings::FilePath() +
                                  "\u201D could not be written.");
    EXPECT_EQ(FileBytes(), before);
    EXPECT_EQ(UProgramSettings::Get("fileDialogs/lastFolder"), "/before");
}

} // namespace
