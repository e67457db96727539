// The preferences file: string lists by number survive a write and a read; a missing or damaged
// file reads as empty lists.

#include "PreferencesStore.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Points the store at a folder inside a fresh temporary directory for each test. The folder is
// static state of PreferencesStore, so TearDown resets it before the next test runs.
class PreferencesStoreTest : public ::testing::Test {
protected:
    // Two levels that do not exist yet, so a write has to create the whole path.
    void SetUp() override { PreferencesStore::SetFolder(mDir.filePath("config/kinescriber").toStdString()); }
    void TearDown() override { PreferencesStore::SetFolder({}); }
    void WriteRaw(const QByteArray& bytes) {
        // Bypasses Write, which would create the folder, so it is made here before the raw bytes
        // go to the path the store itself will read.
        QDir().mkpath(QString::fromStdString(PreferencesStore::Folder()));
        ASSERT_TRUE(UFiles::ReplaceFile(PreferencesStore("Kinescriber4").GetFile(), bytes.constData(),
                                        std::size_t(bytes.size())));
    }
    QTemporaryDir mDir;
};

TEST_F(PreferencesStoreTest, ListsSurviveAWriteAndARead) {
    EXPECT_FALSE(PreferencesStore::FolderExists());
    PreferencesStore store("Kinescriber4");
    EXPECT_FALSE(store.Read()); // no file yet
    store.SetStringList(243, {"7", "9", "1", "-3"});
    store.SetStringList(251, {"3", std::string("\x8E", 1), ""}); // Mac Roman e-acute
    ASSERT_TRUE(store.Write());                                  // creates the folder
    EXPECT_TRUE(PreferencesStore::FolderExists());

    PreferencesStore back("Kinescriber4");
    ASSERT_TRUE(back.Read());
    EXPECT_EQ(back.GetStringList(243), (std::vector<std::string>{"7", "9", "1", "-3"}));
    // Items count from 1: number 2 of list 251 is the accented byte, and number 0 gives an empty
    // text just as one past the end does.
    EXPECT_EQ(back.GetIndString(251, 2), std::string("\x8E", 1));
    EXPECT_EQ(back.GetIndString(251, 3), "");
    EXPECT_EQ(back.GetIndString(243, 5), ""); // past the end
    EXPECT_EQ(back.GetIndString(243, 0), "");
    EXPECT_FALSE(back.HasStringList(250));

    // Removal has to reach the file through Write; a third store then reads it to show that list
    // 251 was kept.
    back.RemoveStringList(243);
    ASSERT_TRUE(back.Write());
    PreferencesStore again("Kinescriber4");
    ASSERT_TRUE(again.Read());
    EXPECT_FALSE(again.HasStringList(243));
    EXPECT_TRUE(again.HasStringList(251));
}

TEST_F(PreferencesStoreTest, DamagedFilesReadAsEmpty) {
    // From an empty file through wrong shapes to a cut-off one: no object at the top, lists that
    // are no object, a key that is no number, items that are numbers, the refused list number
    // 99999.
    const QByteArray damaged[] = {
        "",
        "not json",
        "[1, 2]",
        "{\"lists\": 5}",
        "{\"lists\": {\"x\": [\"1\"]}}",
        "{\"lists\": {\"243\": [1, 2]}}",
        "{\"lists\": {\"99999\": [\"1\"]}}",
        "{\"lists\": {\"243\": [\"7\"",
    };
    for (const QByteArray& bytes : damaged) {
        WriteRaw(bytes);
        PreferencesStore store("Kinescriber4");
        // Put in before the read to show that a failed Read also drops what the store already
        // held.
        store.SetStringList(1, {"left over"});
        EXPECT_FALSE(store.Read()) << bytes.constData();
        EXPECT_FALSE(store.HasStringList(243)) << bytes.constData();
        EXPECT_FALSE(store.HasStringList(1)) << bytes.constData();
    }
}

TEST_F(PreferencesStoreTest, DefaultFolderIsTheUsersConfiguration) {
    PreferencesStore::SetFolder({});
    EXPECT_NE(PreferencesStore::Folder().find("kinescriber"), std::string::npos);
    EXPECT_EQ(PreferencesStore("Kinescriber4").GetFile().Name(), "Kinescriber4");
}

} // namespace
