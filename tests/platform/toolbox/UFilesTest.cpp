// Whole-file reading, the atomic replace and file identity by contents.

#include "UFiles.h"
#include "FileSizeLimit.h"
#include "MacErrors.h"
#include "SyscallFaults.h"
#include "UFileIdentity.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <random>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

ByteBlock Bytes(std::string_view s) {
    return ByteBlock(s.begin(), s.end());
}

class FilesTest : public ::testing::Test {
protected:
    FSSpec File(const char* name) const { return FSSpec{mDir.filePath(name).toStdString()}; }
    QStringList Entries() const { return QDir(mDir.path()).entryList(QDir::Files | QDir::Hidden); }
    QTemporaryDir mDir;
};

TEST_F(FilesTest, ReplaceWritesAndReadsBack) {
    const FSSpec file = File("a.ks");
    ASSERT_TRUE(UFiles::ReplaceFile(file, Bytes("first")));
    ASSERT_TRUE(UFiles::ReplaceFile(file, Bytes("second, longer")));
    ByteBlock back;
    ASSERT_TRUE(UFiles::ReadWholeFile(file, back));
    EXPECT_EQ(back, Bytes("second, longer"));
    EXPECT_EQ(Entries(), QStringList{"a.ks"}); // no temporary file stays behind
}

// The kernel refuses the new contents at their first byte, in their middle, at their last bytes,
// and, with no file of that name yet, at the first byte: the replace says why with the file's
// name, the old file is byte for byte as it was (or there is still none), and no temporary file
// is left. A limit of exactly the new size lets the replace through: the boundary is the disk's,
// not ours.
TEST_F(FilesTest, WritesTheKernelRefusesLeaveTheOldFileWhole) {
    ByteBlock old(70000);
    for (std::size_t i = 0; i < old.size(); ++i) {
        old[i] = UInt8(i * 7);
    }
    const ByteBlock fresh(100000, 'x');
    struct SCase {
        const char* what;
        const char* name;
        bool existing;
        std::uint64_t limit;
    };
    const SCase cases[] = {
        {"first byte", "score.ks", true, 0},
        {"middle", "score.ks", true, 40000},
        {"last bytes", "score.ks", true, fresh.size() - 1},
        {"first byte of a new file", "new.ks", false, 0},
        {"last bytes of a new file", "new.ks", false, fresh.size() - 1},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        const FSSpec file = File(c.name);
        if (c.existing) {
            ASSERT_TRUE(UFiles::ReplaceFile(file, old));
        }
        const std::string before = FileSizeLimit::FolderEntries(mDir.path().toStdString());
        const FileSizeLimit::SChildOutcome outcome = FileSizeLimit::RunLimited(c.limit, [&] {
            const FileResult result = UFiles::ReplaceFile(file, fresh);
            return std::to_string(result.err) + "|" + result.message;
        });
        ASSERT_TRUE(outcome.exited);
        EXPECT_EQ(outcome.report, std::to_string(fsDataTooBigErr) +
                                      "|The file is too large for the disk: \u201C" + file.path +
                                      "\u201D could not be written.");
        ByteBlock back;
        if (c.existing) {
            ASSERT_TRUE(UFiles::ReadWholeFile(file, back));
            EXPECT_EQ(back, old);
        } else {
            EXPECT_FALSE(UFiles::FileExists(file));
        }
        EXPECT_EQ(FileSizeLimit::FolderEntries(mDir.path().toStdString()), before);
    }

    const FSSpec file = File("score.ks");
    const FileSizeLimit::SChildOutcome exact = FileSizeLimit::RunLimited(
        fresh.size(), [&] { return std::to_string(UFiles::ReplaceFile(file, fresh).err); });
    ASSERT_TRUE(exact.exited);
    EXPECT_EQ(exact.report, "0");
    ByteBlock back;
    ASSERT_TRUE(UFiles::ReadWholeFile(file, back));
    EXPECT_EQ(back, fresh);
    EXPECT_EQ(Entries(), QStringList{"score.ks"}); // no temporary file stays behind
}

// Bytes with no repeating pattern, so that any byte written in the wrong place shows.
ByteBlock Scrambled(std::size_t size) {
    std::minstd_rand random(size);
    ByteBlock bytes(size);
    for (UInt8& b : bytes) {
        b = UInt8(random() >> 7);
    }
    return bytes;
}

// Each refusal the writer names, made by the kernel's answer to the system call where it arises (a
// full disk and a used-up quota at a write, or only at the flush or the close, as network file
// systems and file systems that allocate late report them; a read-only disk and a closed folder
// when the temporary file is made; a failing disk at the flush): told in its own words with the
// file's name (a closed folder with the folder's), the old file byte for byte as it was and no
// temporary file left.
TEST_F(FilesTest, EveryRefusalTheKernelGivesIsToldInItsOwnWords) {
    const std::string folder = mDir.path().toStdString();
    const std::string path = folder + "/score.ks";
    const std::string quoted = "\u201C" + path + "\u201D";
    const ByteBlock old = Scrambled(30000);
    const ByteBlock fresh = Scrambled(50000);
    const std::string full =
        "the disk is full (error -34)\rThe disk is full: " + quoted + " could not be written.";
    const std::string quota =
        "your disk quota is used up (error -1425)\rYour disk quota is used up: " + quoted +
        " could not be written.";
    const std::string failed =
        "reading or writing failed (error -36)\r" + quoted + " could not be written. Input/output error.";
    struct SCase {
        const char* call;
        int error;
        int succeedFirst;
        OSErr err;
        std::string told;
    };
    const SCase cases[] = {
        {"write", ENOSPC, 0, dskFulErr, full},
        {"write", ENOSPC, 1, dskFulErr, full},
        {"fsync", ENOSPC, 0, dskFulErr, full},
        {"write", EDQUOT, 0, errFSQuotaExceeded, quota},
        {"close", EDQUOT, 0, errFSQuotaExceeded, quota},
        {"write", EFBIG, 0, fsDataTooBigErr,
         "the file is too large for the disk (error -1310)\rThe file is too large for the disk: " + quoted +
             " could not be written."},
        {"open", EROFS, 0, wPrErr,
         "the disk is write-protected (error -44)\rThe disk holding \u201C" + folder +
             "\u201D may only be read: " + quoted + " could not be written."},
        {"open", EACCES, 0, permErr,
         "permission was denied (error -54)\rYou may not write in the folder \u201C" + folder + "\u201D."},
        {"fsync", EIO, 0, ioErr, failed},
        {"rename", EIO, 0, ioErr, failed},
    };
    ASSERT_TRUE(UFiles::ReplaceFile(FSSpec{path}, old));
    for (const SCase& c : cases) {
        SCOPED_TRACE(std::string(c.call) + " " + std::strerror(c.error) + " after " +
                     std::to_string(c.succeedFirst));
        SyscallFaults::SAnswers answers;
        answers.failing = c.call;
        answers.error = c.error;
        answers.succeedFirst = c.succeedFirst;
        answers.writeAtMost = SyscallFaults::kHalf; // a refusal after part of the file was taken
        const SyscallFaults::SOutcome outcome = SyscallFaults::ReplaceFileAnswered(path, fresh, answers);
        ASSERT_TRUE(outcome.exited);
        EXPECT_EQ(outcome.err, c.err);
        EXPECT_EQ(outcome.told, c.told);
        ByteBlock back;
        ASSERT_TRUE(UFiles::ReadWholeFile(FSSpec{path}, back));
        EXPECT_TRUE(back == old) << "the old file changed";
        EXPECT_EQ(FileSizeLimit::FolderEntries(folder), "score.ks");
    }
}

// Writes that take only a part of what they are asked (as network file systems may): the writer
// hands on the rest until everything is taken, and the file is whole and right byte for byte.
TEST_F(FilesTest, WritesThatTakeOnlyAPartStillWriteTheWholeFile) {
    struct SCase {
        const char* what;
        long writeAtMost;
        std::size_t size;
    };
    const SCase cases[] = {
        {"half of what is asked", SyscallFaults::kHalf, 100000},
        {"one byte at a time", 1, 3000},
    };
    const std::string path = mDir.path().toStdString() + "/score.ks";
    ASSERT_TRUE(UFiles::ReplaceFile(FSSpec{path}, Bytes("old")));
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        const ByteBlock fresh = Scrambled(c.size);
        SyscallFaults::SAnswers answers;
        answers.writeAtMost = c.writeAtMost;
        const SyscallFaults::SOutcome outcome = SyscallFaults::ReplaceFileAnswered(path, fresh, answers);
        ASSERT_TRUE(outcome.exited);
        EXPECT_EQ(outcome.err, noErr) << outcome.told;
        ByteBlock back;
        ASSERT_TRUE(UFiles::ReadWholeFile(FSSpec{path}, back));
        ASSERT_EQ(back.size(), fresh.size());
        const auto first = std::mismatch(back.begin(), back.end(), fresh.begin());
        EXPECT_TRUE(first.first == back.end()) << "wrong from byte " << (first.first - back.begin());
        EXPECT_EQ(Entries(), QStringList{"score.ks"});
    }
}

// A replaced file keeps its permissions; a new one gets what the file mask allows.
TEST_F(FilesTest, ReplacedFilesKeepTheirPermissions) {
    const FSSpec kept = File("kept.ks");
    ASSERT_TRUE(UFiles::ReplaceFile(kept, Bytes("old")));
    const QByteArray path = QFile::encodeName(QString::fromStdString(kept.path));
    ASSERT_EQ(::chmod(path.constData(), 0640), 0);
    ASSERT_TRUE(UFiles::ReplaceFile(kept, Bytes("new")));
    struct stat info {};
    ASSERT_EQ(::stat(path.constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);

    const mode_t mask = ::umask(022);
    const FSSpec fresh = File("fresh.ks");
    ASSERT_TRUE(UFiles::ReplaceFile(fresh, Bytes("new")));
    ::umask(mask);
    ASSERT_EQ(::stat(QFile::encodeName(QString::fromStdString(fresh.path)).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0644u);
}

TEST_F(FilesTest, ErrorsCarryCodes) {
    ByteBlock data;
    EXPECT_EQ(UFiles::ReadWholeFile(File("missing"), data).err, fnfErr);
    EXPECT_EQ(UFiles::ReplaceFile(FSSpec{mDir.filePath("no/such/folder/x").toStdString()}, Bytes("x")).err,
              fnfErr);
    EXPECT_EQ(UFiles::DeleteFile(File("missing")).err, fnfErr);
    // A file where the folder should be, and a folder read as a file: said as what they are.
    ASSERT_TRUE(UFiles::ReplaceFile(File("plain"), Bytes("x")));
    EXPECT_EQ(UFiles::ReplaceFile(FSSpec{mDir.filePath("plain/x").toStdString()}, Bytes("x")).err,
              errFSNotAFolder);
    ASSERT_TRUE(QDir(mDir.path()).mkdir("folder"));
    EXPECT_EQ(UFiles::ReadWholeFile(File("folder"), data).err, notAFileErr);

    // A folder in the file's place cannot be replaced; it stays as it was.
    ASSERT_TRUE(QDir(mDir.path()).mkdir("taken"));
    const FSSpec folder = File("taken");
    ASSERT_TRUE(UFiles::ReplaceFile(folder.Sibling("taken/inside"), Bytes("old")));
    const FileResult result = UFiles::ReplaceFile(folder, Bytes("new"));
    EXPECT_NE(result.err, noErr);
    EXPECT_FALSE(result.message.empty());
    ASSERT_TRUE(UFiles::ReadWholeFile(folder.Sibling("taken/inside"), data));
    EXPECT_EQ(data, Bytes("old"));
}

// Every error code an alert can show, in the words a user reads, the number in brackets and the
// particulars on a line of their own unless they only say the words again.
TEST(ErrorWords, EveryCodeIsToldInWordsWithItsNumberAndParticulars) {
    struct SCase {
        OSErr code;
        const char* particulars;
        const char* told;
    };
    const SCase cases[] = {
        {fnfErr, "There is no file \u201C/d/a.ks\u201D.",
         "the file or folder could not be found (error -43)\rThere is no file \u201C/d/a.ks\u201D."},
        {eofErr, "", "the data ended before everything expected was read (error -39)"},
        {readErr, "", "the data ended before everything expected was read (error -19)"},
        {dskFulErr, "The disk is full.", "the disk is full (error -34)"},
        {dskFulErr, "The disk is full: \u201C/d/a.ks\u201D could not be written.",
         "the disk is full (error -34)\rThe disk is full: \u201C/d/a.ks\u201D could not be written."},
        {errFSQuotaExceeded, "Your disk quota is used up: \u201C/d/a.ks\u201D could not be written.",
         "your disk quota is used up (error -1425)\rYour disk quota is used up: \u201C/d/a.ks\u201D could "
         "not "
         "be written."},
        {fsDataTooBigErr, "The file is too large for the disk: \u201C/d/a.ks\u201D could not be written.",
         "the file is too large for the disk (error -1310)\rThe file is too large for the disk: "
         "\u201C/d/a.ks\u201D "
         "could not be written."},
        {permErr, "The file \u201C/d/a.ks\u201D is locked.",
         "permission was denied (error -54)\rThe file \u201C/d/a.ks\u201D is locked."},
        {permErr, "You may not write in the folder \u201C/d\u201D.",
         "permission was denied (error -54)\rYou may not write in the folder \u201C/d\u201D."},
        {wPrErr, "", "the disk is write-protected (error -44)"},
        {writErr, "", "the data could not be written (error -20)"},
        {ioErr, "The printer cannot be opened.",
         "reading or writing failed (error -36)\rThe printer cannot be opened."},
        {dupFNErr, "", "a file of that name is in the way (error -48)"},
        {paramErr, "The file holds no picture.",
         "the data holds a value that is out of range or malformed (error -50)\rThe file holds no picture."},
        {memFullErr, "", "there is not enough memory (error -108)"},
        {nilHandleErr, "", "there is not enough memory (error -109)"},
        {userCanceledErr, "", "it was cancelled (error -128)"},
        {resNotFound, "", "a resource the program needs is missing (error -192)"},
        {badFormatErr, "", "the data is not in the expected format (error -206)"},
        {notAFileErr, "\u201C/d\u201D is a folder, not a file.",
         "a folder stands where a file was expected (error -1302)\r\u201C/d\u201D is a folder, not a file."},
        {errFSNotAFolder, "\u201C/d\u201D is a file, not a folder.",
         "a file stands where a folder was expected (error -1407)\r\u201C/d\u201D is a file, not a folder."},
        {-12345, "", "an unexpected fault occurred (error -12345)"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(UFiles::Explain(FileResult{c.code, c.particulars}), c.told);
    }
}

// A folder that refuses new files (the safe save's temporary file) while the file itself could
// be written in place: the save fails, says so, and leaves the file exactly as it was. Folder
// permissions do not bind root, so as root the save runs in a child that becomes an ordinary
// user.
TEST_F(FilesTest, SaveIntoAFolderThatRefusesNewFilesLeavesTheFileAsItWas) {
    ASSERT_TRUE(QDir(mDir.path()).mkdir("locked"));
    const QString folder = mDir.filePath("locked");
    const FSSpec file{(folder + "/score.ks").toStdString()};
    ASSERT_TRUE(UFiles::ReplaceFile(file, Bytes("old contents")));

    const bool root = ::geteuid() == 0;
    const uid_t user = root ? 65534 : ::geteuid(); // nobody
    const gid_t group = root ? 65534 : ::getegid();
    const QByteArray dir = QFile::encodeName(folder), path = QFile::encodeName(folder + "/score.ks");
    ASSERT_EQ(::chmod(QFile::encodeName(mDir.path()).constData(), 0755), 0);
    ASSERT_EQ(::chown(dir.constData(), user, group), 0);
    ASSERT_EQ(::chown(path.constData(), user, group), 0);
    ASSERT_EQ(::chmod(path.constData(), 0644), 0);
    ASSERT_EQ(::chmod(dir.constData(), 0555), 0);

    // 0: refused and unchanged; 1: reported as saved; 2: the file changed; 3: no message; 9: cannot
    // become the ordinary user.
    const auto attempt = [&file] {
        const FileResult result = UFiles::ReplaceFile(file, Bytes("new contents, longer"));
        ByteBlock back;
        UFiles::ReadWholeFile(file, back);
        if (result.err == noErr) {
            return 1;
        }
        if (back != Bytes("old contents")) {
            return 2;
        }
        return result.message.empty() ? 3 : 0;
    };
    int outcome = 0;
    if (root) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            if (::setgid(group) != 0 || ::setuid(user) != 0) {
                ::_exit(9);
            }
            ::_exit(attempt());
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        outcome = WEXITSTATUS(status);
        if (outcome == 9) {
            ::chmod(dir.constData(), 0755);
            GTEST_SKIP() << "cannot run the save as an ordinary user here";
        }
    } else {
        outcome = attempt();
    }
    ::chmod(dir.constData(), 0755);
    EXPECT_EQ(outcome, 0) << "1: reported as saved, 2: the file changed, 3: no message";
    ByteBlock back;
    ASSERT_TRUE(UFiles::ReadWholeFile(file, back));
    EXPECT_EQ(back, Bytes("old contents"));
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"score.ks"});
}

// A score kept as a link (into a synced or shared folder) is saved into the file the link names:
// the link stays the same link and the file it names gets the new contents, whether the link
// names it relative to the link's own folder, by its whole path, or through a further link.
TEST_F(FilesTest, ReplaceThroughALinkWritesTheFileItNamesAndKeepsTheLink) {
    const std::string root = mDir.path().toStdString();
    ASSERT_TRUE(QDir(mDir.path()).mkpath("shared/scores"));
    ASSERT_TRUE(QDir(mDir.path()).mkdir("desk"));
    const std::string named = root + "/shared/scores/solo.ks";
    struct SCase {
        const char* what;
        const char* link;   // in desk
        std::string target; // the link's own words
    };
    const SCase cases[] = {
        {"relative", "relative.ks", "../shared/scores/solo.ks"},
        {"whole path", "whole.ks", named},
        {"link to a link", "further.ks", "relative.ks"},
    };
    for (const SCase& c : cases) {
        const std::string link = root + "/desk/" + c.link;
        ASSERT_EQ(::symlink(c.target.c_str(), link.c_str()), 0) << c.link;
    }
    int turn = 0;
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        const ByteBlock old = Bytes("old score " + std::to_string(turn));
        const ByteBlock fresh = Bytes("new score, longer than the old " + std::to_string(turn++));
        ASSERT_TRUE(UFiles::ReplaceFile(FSSpec{named}, old));

        const FileResult result = UFiles::ReplaceFile(FSSpec{root + "/desk/" + c.link}, fresh);
        EXPECT_TRUE(result) << result.message;
        // Every link is still the link it was.
        for (const SCase& each : cases) {
            const std::string link = root + "/desk/" + each.link;
            struct stat info {};
            ASSERT_EQ(::lstat(link.c_str(), &info), 0);
            EXPECT_TRUE(S_ISLNK(info.st_mode)) << each.link << " is no longer a link";
            char words[4096] = {};
            const ssize_t n = ::readlink(link.c_str(), words, sizeof words - 1);
            EXPECT_EQ(std::string(words, n < 0 ? 0 : std::size_t(n)), each.target) << each.link;
        }
        ByteBlock back;
        ASSERT_TRUE(UFiles::ReadWholeFile(FSSpec{named}, back));
        EXPECT_EQ(back, fresh);
        EXPECT_EQ(FileSizeLimit::FolderEntries(root + "/shared/scores"), "solo.ks");
        EXPECT_EQ(FileSizeLimit::FolderEntries(root + "/desk"), "further.ks relative.ks whole.ks");
    }

    // Links that lead round in a circle name no file: nothing is written, and both stay links.
    const std::string roundLink = root + "/desk/round.ks", aboutLink = root + "/desk/about.ks";
    ASSERT_EQ(::symlink("about.ks", roundLink.c_str()), 0);
    ASSERT_EQ(::symlink("round.ks", aboutLink.c_str()), 0);
    const FileResult circle = UFiles::ReplaceFile(FSSpec{roundLink}, Bytes("new"));
    EXPECT_EQ(circle.err, ioErr);
    EXPECT_EQ(circle.message.rfind("\u201C" + roundLink + "\u201D could not be written.", 0), 0u)
        << circle.message;
    for (const std::string& link : {roundLink, aboutLink}) {
        struct stat info {};
        ASSERT_EQ(::lstat(link.c_str(), &info), 0);
        EXPECT_TRUE(S_ISLNK(info.st_mode)) << link << " is no longer a link";
    }
    EXPECT_EQ(FileSizeLimit::FolderEntries(root + "/desk"),
              "about.ks further.ks relative.ks round.ks whole.ks");
}

TEST_F(FilesTest, PictFilesHaveA512ByteZeroHeader) {
    const FSSpec file = File("p.pict");
    const ByteBlock pict = {0, 12, 0, 0, 0, 0, 0, 10, 0, 20, 0xFF, 0};
    ASSERT_TRUE(UFiles::WritePICTFile(file, pict));
    ByteBlock raw;
    ASSERT_TRUE(UFiles::ReadWholeFile(file, raw));
    ASSERT_EQ(raw.size(), 512 + pict.size());
    EXPECT_EQ(ByteBlock(raw.begin(), raw.begin() + 512), ByteBlock(512, 0));
    ByteBlock back;
    ASSERT_TRUE(UFiles::ReadPICTFile(file, back));
    EXPECT_EQ(back, pict);

    ASSERT_TRUE(UFiles::ReplaceFile(file, ByteBlock(100, 0)));
    EXPECT_EQ(UFiles::ReadPICTFile(file, back).err, paramErr);
}

// An old binary score's start: file version, header (whose second word is the header version),
// then the first page entry's length.
ByteBlock OldScoreStart(SInt16 fileVersion, SInt16 headerVersion, SInt32 pageLength) {
    ByteBlock b(2004, 0);
    b[0] = UInt8(fileVersion >> 8);
    b[1] = UInt8(fileVersion);
    b[4] = UInt8(headerVersion >> 8);
    b[5] = UInt8(headerVersion);
    for (int i = 0; i < 4; ++i) {
        b[2000 + i] = UInt8(UInt32(pageLength) >> (24 - 8 * i));
    }
    return b;
}

ByteBlock Truncated(ByteBlock b, std::size_t size) {
    b.resize(size);
    return b;
}

TEST(FileIdentity, RecognisesScoresByContents) {
    const FInfo score{kScoreFileType, kScoreFileCreator};
    const FInfo old{kOldScoreFileType, FourCC("????")};
    const FInfo unknown{};
    struct Case {
        const char* what;
        ByteBlock bytes;
        FInfo expected;
    };
    const Case cases[] = {
        {"score text",
         Bytes(std::string("Kinescriber\r\0"
                           "4700\r\0",
                           13 + 6)),
         score},
        {"name then blank", Bytes("Kinescriber 4700"), score},
        {"name run on", Bytes("Kinescriber4\r"), unknown},
        {"name with line feed", Bytes("Kinescriber\n4700"), unknown},
        {"name alone", Bytes("Kinescriber"), unknown},
        {"leading blank", Bytes(" Kinescriber\r"), unknown},
        {"other text", Bytes("Hello\r"), unknown},
        {"empty", ByteBlock{}, unknown},
        {"old, version 311", OldScoreStart(311, 311, 774), old},
        {"old, version 220", OldScoreStart(220, 220, 258), old},
        {"old, no pages", OldScoreStart(330, 330, 0), old},
        {"old, header-less version 150", OldScoreStart(150, 0, 500), old},
        {"old, version too low", OldScoreStart(101, 0, 774), unknown},
        {"old, version too high", OldScoreStart(4700, 300, 774), unknown},
        {"old, bad header version", OldScoreStart(311, 0, 774), unknown},
        {"old, bad page length", OldScoreStart(311, 311, 70000), unknown},
        {"old, negative page length", OldScoreStart(311, 311, -774), unknown},
        {"old, truncated", Truncated(OldScoreStart(311, 311, 774), 2003), unknown},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UFileIdentity::Identify(c.bytes.data(), c.bytes.size()), c.expected) << c.what;
    }
}

TEST_F(FilesTest, GetFInfoReadsTheFile) {
    const FSSpec file = File("no-extension");
    ASSERT_TRUE(UFiles::ReplaceFile(file, Bytes("Kinescriber\r\0004700\r\0")));
    FInfo info;
    ASSERT_EQ(FSpGetFInfo(file, &info), noErr);
    EXPECT_EQ(info.fdType, kScoreFileType);
    EXPECT_EQ(info.fdCreator, kScoreFileCreator);
    EXPECT_EQ(FSpGetFInfo(File("missing"), &info), fnfErr);
}

} // namespace

// A name is shown as UTF-8 where it is, and each byte that is no part of a UTF-8 character (the
// strict form: no overlong forms, no surrogates, nothing past U+10FFFF, no character cut short) as
// "\x" and its two hexadecimal digits.
TEST(FileNames, EachByteThatIsNotUtf8IsShownMarked) {
    struct SCase {
        std::string bytes;
        std::string shown;
    };
    const SCase cases[] = {
        {"Solo.ks", "Solo.ks"},
        {"Tanz in \u0141\u00F3d\u017A.ks", "Tanz in \u0141\u00F3d\u017A.ks"}, // Łódź
        {"K\xF6ln Tanz.ks", "K\\xF6ln Tanz.ks"},                              // Latin-1
        {"\xC3", "\\xC3"},                                                    // cut short
        {"\xE2\x82", "\\xE2\\x82"},
        {"\xC0\xAF", "\\xC0\\xAF"},                   // an overlong "/"
        {"\xED\xA0\x80", "\\xED\\xA0\\x80"},          // a surrogate
        {"\xF4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"}, // past U+10FFFF
        {"\xF4\x8F\xBF\xBF", "\xF4\x8F\xBF\xBF"},     // U+10FFFF itself
        {"a\xFF"
         "b\xE2\x82\xAC"
         "c",
         "a\\xFFb\xE2\x82\xAC"
         "c"}, // one odd byte among characters
    };
    for (const SCase& c : cases) {
        EXPECT_EQ(FSSpec::ShownFileName(c.bytes), c.shown) << c.shown;
        EXPECT_EQ(FSSpec::IsUtf8(c.bytes), c.bytes == c.shown) << c.shown;
    }
    const FSSpec file{"/home/ada/K\xF6ln/Tanz \xE4.ks"};
    EXPECT_EQ(file.ShownName(), "Tanz \\xE4.ks");
    EXPECT_EQ(file.ShownPath(), "/home/ada/K\\xF6ln/Tanz \\xE4.ks");
    EXPECT_EQ(FSSpec::FirstOddName(file.path), "K\xF6ln");
    EXPECT_EQ(FSSpec::FirstOddName("/home/ada/Tanz in \u0141\u00F3d\u017A.ks"), "");
}

// The note on such a name, in the words the user reads: the name as shown, how it is shown, that
// the file is reached all the same, and how to rename it.
TEST(FileNames, TheNoteOnANameThatIsNotUtf8SaysHowToRenameIt) {
    EXPECT_EQ(FSSpec::OddNameNote("/home/ada/scores/K\xF6ln Tanz.ks"),
              "The name \u201CK\\xF6ln Tanz.ks\u201D is not UTF-8 text: each byte shown as \\x and two "
              "hexadecimal digits is no part of a UTF-8 character. The file is read and written under "
              "its name as it is.\rTo rename it, give it a new name in your file manager, or save it "
              "under a new name with Save As.");
    // A folder of such a name is named, the file in it being UTF-8.
    const std::string folderNote = FSSpec::OddNameNote("/home/ada/M\xFCnchen/Solo.ks");
    EXPECT_EQ(folderNote.rfind("The name \u201CM\\xFCnchen\u201D is not UTF-8 text", 0), 0u) << folderNote;
    EXPECT_EQ(FSSpec::OddNameNote("/home/ada/Tanz in \u0141\u00F3d\u017A.ks"), "");
}

// Names in Latin-1 bytes, of the file and of its folder: the writer, the reader and the other file
// services reach the file by its bytes, nothing is written under another name, and a failure names
// the file readably.
TEST_F(FilesTest, AFileIsReachedByTheBytesOfItsNameAndItsFolders) {
    const std::string root = mDir.path().toStdString();
    struct SCase {
        std::string folder; // under the test's folder
        std::string name;
    };
    const SCase cases[] = {
        {"plain", "K\xF6ln Tanz.ks"},
        {"M\xFCnchen", "Solo.ks"},
        {"M\xFCnchen \xE9t\xE9", "K\xF6ln Tanz.ks"},
    };
    for (const SCase& c : cases) {
        const std::string folder = root + "/" + c.folder;
        SCOPED_TRACE(FSSpec::ShownFileName(folder));
        ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
        const FSSpec file{folder + "/" + c.name};
        EXPECT_FALSE(UFiles::FileExists(file));
        ASSERT_TRUE(UFiles::ReplaceFile(file, Bytes("first")));
        EXPECT_EQ(FileSizeLimit::FolderEntries(folder), c.name);
        EXPECT_TRUE(UFiles::FileExists(file));
        EXPECT_EQ(UFiles::FileSize(file), std::optional<std::uint64_t>(5));
        ASSERT_TRUE(UFiles::ReplaceFile(file, Bytes("second, longer")));
        ByteBlock back;
        const FileResult read = UFiles::ReadWholeFile(file, back);
        EXPECT_TRUE(read) << read.message;
        EXPECT_EQ(back, Bytes("second, longer"));
        EXPECT_EQ(FileSizeLimit::FolderEntries(folder), c.name);
        FInfo info;
        EXPECT_EQ(FSpGetFInfo(file, &info), noErr);

        // What is not there is said to be missing, by its name as the user reads it.
        const FSSpec missing = file.Sibling("gone \xF6.ks");
        const FileResult none = UFiles::ReadWholeFile(missing, back);
        EXPECT_EQ(none.err, fnfErr);
        EXPECT_EQ(none.message, "There is no file \u201C" + missing.ShownPath() + "\u201D.");
        EXPECT_NE(none.message.find("gone \\xF6.ks"), std::string::npos);

        EXPECT_TRUE(UFiles::DeleteFile(file));
        EXPECT_EQ(FileSizeLimit::FolderEntries(folder), "");
        ::rmdir(folder.c_str()); // the temporary folder's own removal passes over such names
    }
}
