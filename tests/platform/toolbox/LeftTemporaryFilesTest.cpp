// The writer's temporary files: named as this program's and their file's, held locked while their
// writer runs, and removed by a later save of the same file when a save that never ended left them.

#include "FileSizeLimit.h"
#include "SyscallFaults.h"
#include "UFiles.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ctime>
#include <fstream>
#include <iterator>

#include <fcntl.h>
#include <sys/stat.h>

namespace {

ByteBlock Bytes(std::string_view s) {
    return ByteBlock(s.begin(), s.end());
}

class LeftTemporaryFiles : public ::testing::Test {
protected:
    std::string Path(const std::string& name) const { return mDir.path().toStdString() + "/" + name; }
    FSSpec File(const std::string& name) const { return FSSpec{Path(name)}; }
    std::string Contents(const std::string& name) const {
        std::ifstream in(Path(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    QStringList Entries() const {
        return QDir(mDir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }
    // The temporary files of the writer for score.ks in the folder.
    QStringList TemporariesOfScore() const {
        QStringList found;
        for (const QString& entry : Entries()) {
            if (UFiles::IsTemporaryNameOf("score.ks", entry.toStdString())) {
                found << entry;
            }
        }
        return found;
    }
    // Last changed that many seconds ago.
    void Age(const std::string& name, std::int64_t seconds) const {
        const timespec then{std::time(nullptr) - seconds, 0};
        const timespec times[2] = {then, then};
        ASSERT_EQ(::utimensat(AT_FDCWD, Path(name).c_str(), times, 0), 0) << name;
    }
    void Put(const std::string& name, const std::string& contents) const {
        std::ofstream(Path(name), std::ios::binary) << contents;
    }
    QTemporaryDir mDir;
};

// A save killed between its write and its rename leaves its temporary file beside the score,
// named as this program's and the score's, and the score whole. The next save removes it once it
// has lain untouched for a few minutes, and nothing else: not a fresh one, not one a running
// writer holds, not another file's, not a name that only looks like ours.
TEST_F(LeftTemporaryFiles, TheNextSaveRemovesWhatAKilledSaveLeftAndNothingElse) {
    ASSERT_TRUE(UFiles::ReplaceFile(File("score.ks"), Bytes("old")));
    SyscallFaults::SAnswers killed;
    killed.killedAtRename = true;
    const ByteBlock fresh(200000, 'n');
    for (int i = 0; i < 2; ++i) {
        const SyscallFaults::SOutcome outcome =
            SyscallFaults::ReplaceFileAnswered(Path("score.ks"), fresh, killed);
        ASSERT_TRUE(outcome.killed);
        EXPECT_FALSE(outcome.exited);
    }
    EXPECT_EQ(Contents("score.ks"), "old");
    const QStringList left = TemporariesOfScore();
    ASSERT_EQ(left.size(), 2) << Entries().join(' ').toStdString();
    for (const QString& name : left) {
        EXPECT_TRUE(name.startsWith(".score.ks.kinescriber-")) << name.toStdString();
        EXPECT_EQ(Contents(name.toStdString()), std::string(fresh.begin(), fresh.end()));
    }
    const std::string leftLongAgo = left[0].toStdString();
    const std::string leftJustNow = left[1].toStdString();

    // A writer at work on the score in this very moment, slow enough for its file to look old.
    UFiles::PreparedReplace running;
    ASSERT_TRUE(running.Prepare(File("score.ks"), "running", 7));
    const std::string held = running.TemporaryPath().substr(running.TemporaryPath().rfind('/') + 1);
    ASSERT_TRUE(UFiles::IsTemporaryNameOf("score.ks", held));

    const std::int64_t old = UFiles::kLeftTemporaryAge + 60;
    const std::int64_t recent = UFiles::kLeftTemporaryAge - 60;
    Age(leftLongAgo, old);
    Age(leftJustNow, recent);
    Age(held, old);
    const char* const kept[] = {
        ".other.ks.kinescriber-0123abcd.tmp", // another score's
        ".score.ks.0123abcd.tmp",             // not this program's
        ".score.ks.kinescriber-0123abcz.tmp", // not a number the writer gives
        ".score.ks.kinescriber-0123abcd.tmp~",
        "score.ks.kinescriber-0123abcd.tmp",
    };
    for (const char* name : kept) {
        Put(name, "someone's");
        Age(name, old);
    }

    ASSERT_TRUE(UFiles::ReplaceFile(File("score.ks"), Bytes("new")));
    EXPECT_EQ(Contents("score.ks"), "new");
    QStringList expected{"score.ks", QString::fromStdString(leftJustNow), QString::fromStdString(held)};
    for (const char* name : kept) {
        expected << name;
    }
    expected.sort();
    EXPECT_EQ(Entries().join(' ').toStdString(), expected.join(' ').toStdString());

    // The running writer ends without replacing: its file goes with it.
    running.Discard();
    EXPECT_FALSE(QFile::exists(QString::fromStdString(Path(held))));
    EXPECT_EQ(Contents("score.ks"), "new");
}

// A prepared replace keeps the old file until it is committed, and its new bytes until it is
// committed or discarded; discarded, or ended without either, it leaves only the old file.
TEST_F(LeftTemporaryFiles, APreparedReplaceHoldsItsBytesUntilCommittedOrDiscarded) {
    ASSERT_TRUE(UFiles::ReplaceFile(File("score.ks"), Bytes("old")));
    for (const int ending : {0, 1, 2}) {
        SCOPED_TRACE(ending == 0 ? "committed" : ending == 1 ? "discarded" : "ended");
        std::string temporary;
        {
            UFiles::PreparedReplace replace;
            ASSERT_TRUE(replace.Prepare(File("score.ks"), "new", 3));
            temporary = replace.TemporaryPath();
            std::ifstream in(temporary, std::ios::binary);
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()),
                      "new");
            EXPECT_EQ(Contents("score.ks"), "old");
            if (ending == 0) {
                ASSERT_TRUE(replace.Commit());
            } else if (ending == 1) {
                replace.Discard();
            }
        }
        EXPECT_FALSE(QFile::exists(QString::fromStdString(temporary)));
        EXPECT_EQ(Contents("score.ks"), ending == 0 ? "new" : "old");
        EXPECT_EQ(Entries(), QStringList{"score.ks"});
        ASSERT_TRUE(UFiles::ReplaceFile(File("score.ks"), Bytes("old")));
    }
}

} // namespace
