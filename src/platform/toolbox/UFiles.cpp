#include "UFiles.h"

#include "MacErrors.h"

#include <QString>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <random>
#include <string_view>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

FileResult Failure(OSErr err, const QString& message) {
    return FileResult{err, message.toStdString()};
}

// A path as the particulars name it, in typographic quotes: the file system's bytes, each one that
// is no part of a UTF-8 character marked.
QString Quoted(const std::string& path) {
    return QChar(0x201C) + QString::fromStdString(FSSpec::ShownFileName(path)) + QChar(0x201D);
}

// The letters and digits of a text, in lower case: two texts that differ only in case, spaces and
// punctuation say the same.
std::string Gist(const std::string& text) {
    std::string gist;
    for (const char c : text) {
        if (std::isalnum(static_cast<unsigned char>(c))) {
            gist += char(std::tolower(static_cast<unsigned char>(c)));
        }
    }
    return gist;
}

// What a path holds, followed through links: nothing when there is nothing (or it cannot be looked at).
std::optional<struct stat> StatOf(const std::string& path) {
    struct stat st {};
    if (path.empty() || ::stat(path.c_str(), &st) != 0) {
        return std::nullopt;
    }
    return st;
}

bool IsFolder(const std::string& path) {
    const auto st = StatOf(path);
    return st && S_ISDIR(st->st_mode);
}

// The folder that holds the file a path names, as an absolute path (the file system's bytes).
std::string FolderOf(const std::string& path) {
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    return (error ? std::filesystem::path(path) : absolute).parent_path().string();
}

// The links a path is followed through before it counts as a circle (the kernel's own limit).
constexpr int kMostLinksFollowed = 40;

// A system call again while a signal interrupts it.
template <typename Call> int RetryOnInterrupt(Call call) {
    int result = 0;
    do {
        result = call();
    } while (result != 0 && errno == EINTR);
    return result;
}

// A temporary file's name is the target's, cut to stay within the 255 bytes a folder entry takes.
constexpr std::size_t kLongestNameKept = 200;
constexpr std::string_view kTemporaryMark = ".kinescriber-";
constexpr std::string_view kTemporaryEnd = ".tmp";
constexpr std::size_t kTemporaryDigits = 8;

std::string TemporaryPrefix(const std::string& fileName) {
    return "." + fileName.substr(0, kLongestNameKept) + std::string(kTemporaryMark);
}

// A new file of a name nobody uses, beside the target (the writer's temporary name with a random
// part): its descriptor, or -1 with errno set.
int CreateTemporaryBeside(const std::string& target, std::string& outPath) {
    static std::atomic<unsigned> counter{0};
    static const unsigned seed = std::random_device{}();
    const std::size_t slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
    const std::string prefix = TemporaryPrefix(target.substr(slash == std::string::npos ? 0 : slash + 1));
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::minstd_rand random(seed ^ unsigned(::getpid()) ^ (counter++ * 2654435761u));
        char part[16];
        std::snprintf(part, sizeof part, "%08x", unsigned(random()));
        outPath = folder + prefix + part + std::string(kTemporaryEnd);
        const int fd = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    errno = EEXIST;
    return -1;
}

// A lock on the temporary file for as long as its writer runs: the descriptor that holds it, or -1
// where the file system keeps no locks (where nobody can lock it, nobody removes it either).
int LockTemporary(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

std::function<void(const FSSpec&)>& PreparedHook() {
    static std::function<void(const FSSpec&)> hook;
    return hook;
}

// Why writing the file at path (in folder) failed, in words and with the file's name.
FileResult WriteFailure(int error, const std::string& folder, const std::string& path) {
    const QString notWritten = Quoted(path) + QStringLiteral(" could not be written.");
    switch (error) {
    case ENOSPC:
        return Failure(dskFulErr, QStringLiteral("The disk is full: ") + notWritten);
    case EDQUOT:
        return Failure(errFSQuotaExceeded, QStringLiteral("Your disk quota is used up: ") + notWritten);
    case EFBIG:
        return Failure(fsDataTooBigErr, QStringLiteral("The file is too large for the disk: ") + notWritten);
    case EROFS:
        return Failure(wPrErr, QStringLiteral("The disk holding ") + Quoted(folder) +
                                   QStringLiteral(" may only be read: ") + notWritten);
    case EACCES:
    case EPERM:
        return Failure(permErr, QStringLiteral("You may not write in the folder ") + Quoted(folder) + '.');
    case ENOENT:
        return Failure(fnfErr, QStringLiteral("There is no folder ") + Quoted(folder) + '.');
    case EISDIR:
        return Failure(notAFileErr, Quoted(path) + QStringLiteral(" is a folder, not a file."));
    case ENOMEM:
        return Failure(memFullErr, notWritten);
    default:
        return Failure(ioErr, notWritten + ' ' + QString::fromLocal8Bit(std::strerror(error)) + '.');
    }
}

} // namespace

namespace UFiles {

std::string Explain(const FileResult& result) {
    std::string text = ErrorInWordsWithCode(result.err);
    if (!result.message.empty() && Gist(result.message) != Gist(ErrorInWords(result.err))) {
        text += "\r" + result.message;
    }
    return text;
}

FileResult FailureOf(const LException& e) {
    // An exception thrown with its code alone has a text that only repeats the code.
    const bool ownMessage = std::string_view(e.what()) != LException(e.GetErrorCode()).what();
    return FileResult{OSErr(e.GetErrorCode()), ownMessage ? e.what() : std::string()};
}

bool FileExists(const FSSpec& file) {
    const auto st = StatOf(file.path);
    return st && S_ISREG(st->st_mode);
}

std::optional<std::uint64_t> FileSize(const FSSpec& file) {
    const auto st = StatOf(file.path);
    if (!st || !S_ISREG(st->st_mode) || ::access(file.path.c_str(), R_OK) != 0) {
        return std::nullopt;
    }
    return static_cast<std::uint64_t>(st->st_size);
}

FileResult ReadFileStart(const FSSpec& file, std::size_t maxBytes, ByteBlock& outData) {
    outData.clear();
    const std::string& path = file.path;
    if (const auto st = StatOf(path); !st || !S_ISREG(st->st_mode)) {
        if (st && S_ISDIR(st->st_mode)) {
            return Failure(notAFileErr, Quoted(path) + QStringLiteral(" is a folder, not a file."));
        }
        return Failure(fnfErr, QStringLiteral("There is no file ") + Quoted(path) + '.');
    }
    int fd = -1;
    do {
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        const int error = errno;
        if (error == EACCES || error == EPERM) {
            return Failure(permErr, QStringLiteral("You may not read the file ") + Quoted(path) + '.');
        }
        return Failure(ioErr, Quoted(path) + QStringLiteral(" could not be opened. ") +
                                  QString::fromLocal8Bit(std::strerror(error)) + '.');
    }
    struct stat st {};
    const std::size_t size = ::fstat(fd, &st) == 0 && st.st_size > 0 ? std::size_t(st.st_size) : 0;
    const std::size_t want = std::min(size, maxBytes);
    outData.resize(want);
    std::size_t got = 0;
    while (got < want) {
        const ssize_t n = ::read(fd, outData.data() + got, want - got);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            const int error = errno;
            ::close(fd);
            outData.clear();
            return Failure(ioErr, Quoted(path) + QStringLiteral(" could not be read. ") +
                                      QString::fromLocal8Bit(std::strerror(error)) + '.');
        }
        if (n == 0) {
            break; // the file shrank while we read it
        }
        got += std::size_t(n);
    }
    ::close(fd);
    outData.resize(got);
    return {};
}

FileResult ReadWholeFile(const FSSpec& file, ByteBlock& outData) {
    return ReadFileStart(file, std::size_t(-1), outData);
}

} // namespace UFiles

namespace {

// The file a path names once links are followed, and its folder; a failure when the folder is
// missing or is not one, or the links lead round in a circle.
FileResult ResolveTarget(const FSSpec& file, std::string& outPath, std::string& outFolder) {
    outPath = file.path;
    outFolder = FolderOf(outPath);
    if (!IsFolder(outFolder)) {
        if (StatOf(outFolder)) {
            return Failure(errFSNotAFolder, Quoted(outFolder) + QStringLiteral(" is a file, not a folder."));
        }
        return Failure(fnfErr, QStringLiteral("There is no folder ") + Quoted(outFolder) + '.');
    }
    // A link is followed, through every further link it leads to: the file at the end is replaced,
    // and the links stay. Links that lead round in a circle name no file, as the kernel has it.
    for (int hops = 0;; ++hops) {
        std::error_code error;
        if (!std::filesystem::is_symlink(std::filesystem::symlink_status(outPath, error))) {
            break;
        }
        const std::filesystem::path target = std::filesystem::read_symlink(outPath, error);
        if (error || target.empty()) {
            break;
        }
        if (hops == kMostLinksFollowed) {
            return WriteFailure(ELOOP, outFolder, file.path);
        }
        outPath = (target.is_absolute() ? target : std::filesystem::path(outFolder) / target)
                      .lexically_normal()
                      .string();
        outFolder = FolderOf(outPath);
    }
    return {};
}

int RemoveLeftTemporariesOf(const std::string& target) {
    const std::size_t slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string(".") : target.substr(0, slash);
    const std::string name = target.substr(slash == std::string::npos ? 0 : slash + 1);
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) {
        return 0;
    }
    std::vector<std::string> candidates;
    while (const dirent* entry = ::readdir(dir)) {
        if (UFiles::IsTemporaryNameOf(name, entry->d_name)) {
            candidates.push_back(folder + "/" + entry->d_name);
        }
    }
    ::closedir(dir);
    const std::time_t now = std::time(nullptr);
    int removed = 0;
    for (const std::string& path : candidates) {
        struct stat seen {};
        if (::lstat(path.c_str(), &seen) != 0 || !S_ISREG(seen.st_mode) ||
            now - seen.st_mtime < UFiles::kLeftTemporaryAge) {
            continue;
        }
        // A writer that still runs holds its temporary file locked until it is renamed or removed.
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
        if (fd < 0) {
            continue;
        }
        struct stat held {};
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &held) == 0 && held.st_ino == seen.st_ino &&
            held.st_dev == seen.st_dev && ::unlink(path.c_str()) == 0) {
            ++removed;
        }
        ::close(fd);
    }
    return removed;
}

} // namespace

namespace UFiles {

PreparedReplace::~PreparedReplace() {
    Discard();
}

FileResult PreparedReplace::Prepare(const FSSpec& file, const void* data, std::size_t size) {
    Discard();
    std::string path;
    std::string folder;
    if (FileResult resolved = ResolveTarget(file, path, folder); !resolved) {
        return resolved;
    }
    const std::string& target = path;
    struct stat old {};
    const bool exists = ::stat(target.c_str(), &old) == 0;
    if (exists && S_ISDIR(old.st_mode)) {
        return Failure(notAFileErr, Quoted(path) + QStringLiteral(" is a folder, not a file."));
    }
    if (exists && ::access(target.c_str(), W_OK) != 0 && errno == EACCES) {
        return Failure(permErr, QStringLiteral("The file ") + Quoted(path) + QStringLiteral(" is locked."));
    }
    RemoveLeftTemporariesOf(target);

    std::string temporary;
    const int fd = CreateTemporaryBeside(target, temporary);
    if (fd < 0) {
        const int error = errno;
        if (error == EACCES || error == EPERM) {
            return Failure(permErr,
                           QStringLiteral("You may not write in the folder ") + Quoted(folder) + '.');
        }
        return WriteFailure(error, folder, path);
    }
    // Taken before the permissions change: a file its owner may not read can still be locked.
    const int lock = LockTemporary(temporary);
    // The new file keeps the old one's permissions and, where we may give it, its owner; a new
    // file gets what the user's file mask allows.
    if (exists) {
        ::fchmod(fd, old.st_mode & 07777);
        if (old.st_uid != ::geteuid() || old.st_gid != ::getegid()) {
            [[maybe_unused]] const int ignored = ::fchown(fd, old.st_uid, old.st_gid);
        }
    }
    const auto abandon = [&](int error, bool closed) {
        if (!closed) {
            ::close(fd);
        }
        ::unlink(temporary.c_str());
        if (lock >= 0) {
            ::close(lock);
        }
        return WriteFailure(error, folder, path);
    };
    // Unbuffered: every byte is handed to the kernel here, so every refusal is seen here.
    const char* bytes = static_cast<const char*>(data);
    std::size_t written = 0;
    while (written < size) {
        const ssize_t n = ::write(fd, bytes + written, size - written);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return abandon(errno, false);
        }
        if (n == 0) {
            return abandon(EIO, false);
        }
        written += std::size_t(n);
    }
    // Some file systems (network ones, those that allocate late) refuse the data only now.
    if (RetryOnInterrupt([&] { return ::fsync(fd); }) != 0) {
        return abandon(errno, false);
    }
    if (::close(fd) != 0) {
        return abandon(errno, true);
    }
    mTemporary = temporary;
    mTarget = target;
    mShownPath = file.path;
    mShownFolder = folder;
    mLock = lock;
    if (const auto& hook = PreparedHook()) {
        hook(file);
    }
    return {};
}

FileResult PreparedReplace::Commit() {
    if (!IsPrepared()) {
        return Failure(paramErr, QStringLiteral("Nothing was written to replace the file with."));
    }
    const std::string path = mShownPath;
    const std::string folder = mShownFolder;
    if (::rename(mTemporary.c_str(), mTarget.c_str()) != 0) {
        const int error = errno;
        Discard();
        return WriteFailure(error, folder, path);
    }
    mTemporary.clear();
    if (mLock >= 0) {
        ::close(mLock);
        mLock = -1;
    }
    // The rename itself reaches the disk with the folder.
    if (const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        const int synced = RetryOnInterrupt([&] { return ::fsync(dir); });
        const int error = errno;
        ::close(dir);
        // A folder that cannot be synced at all (EINVAL) is one whose file system has nothing to sync.
        if (synced != 0 && error != EINVAL) {
            return WriteFailure(error, folder, path);
        }
    }
    return {};
}

void PreparedReplace::Discard() {
    if (!mTemporary.empty()) {
        ::unlink(mTemporary.c_str());
        mTemporary.clear();
    }
    if (mLock >= 0) {
        ::close(mLock);
        mLock = -1;
    }
}

bool IsTemporaryNameOf(const std::string& fileName, const std::string& candidate) {
    const std::string prefix = TemporaryPrefix(fileName);
    if (candidate.size() != prefix.size() + kTemporaryDigits + kTemporaryEnd.size() ||
        candidate.compare(0, prefix.size(), prefix) != 0 ||
        candidate.compare(candidate.size() - kTemporaryEnd.size(), kTemporaryEnd.size(), kTemporaryEnd) !=
            0) {
        return false;
    }
    return std::all_of(candidate.begin() + std::ptrdiff_t(prefix.size()),
                       candidate.begin() + std::ptrdiff_t(prefix.size() + kTemporaryDigits),
                       [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

int RemoveLeftTemporaries(const FSSpec& file) {
    std::string path;
    std::string folder;
    if (!ResolveTarget(file, path, folder)) {
        return 0;
    }
    return RemoveLeftTemporariesOf(path);
}

void SetPreparedHook(std::function<void(const FSSpec& file)> hook) {
    PreparedHook() = std::move(hook);
}

FileResult ReplaceFile(const FSSpec& file, const void* data, std::size_t size) {
    PreparedReplace replace;
    if (FileResult prepared = replace.Prepare(file, data, size); !prepared) {
        return prepared;
    }
    return replace.Commit();
}

FileResult ReplaceFile(const FSSpec& file, const ByteBlock& data) {
    return ReplaceFile(file, data.data(), data.size());
}

FileResult WritePICTFile(const FSSpec& file, const ByteBlock& pictBytes) {
    // A PICT file starts with a 512-byte header that readers skip.
    constexpr std::size_t kHeaderSize = 512;
    ByteBlock contents(kHeaderSize + pictBytes.size(), 0);
    std::copy(pictBytes.begin(), pictBytes.end(), contents.begin() + kHeaderSize);
    return ReplaceFile(file, contents);
}

FileResult ReadPICTFile(const FSSpec& file, ByteBlock& outPict) {
    outPict.clear();
    ByteBlock contents;
    FileResult result = ReadWholeFile(file, contents);
    if (!result) {
        return result;
    }
    // A picture has at least its size word and its frame.
    if (contents.size() < 512 + 10) {
        return Failure(paramErr, QStringLiteral("The file holds no picture."));
    }
    outPict.assign(contents.begin() + 512, contents.end());
    return {};
}

FileResult DeleteFile(const FSSpec& file) {
    const std::string& path = file.path;
    struct stat st {};
    if (path.empty() || ::lstat(path.c_str(), &st) != 0) {
        return Failure(fnfErr, QStringLiteral("There is no file ") + Quoted(path) + '.');
    }
    if (::unlink(path.c_str()) != 0) {
        const int error = errno;
        if (error == EACCES || error == EPERM || error == EROFS) {
            return Failure(permErr, QStringLiteral("You may not remove the file ") + Quoted(path) + '.');
        }
        return Failure(error == EISDIR ? notAFileErr : ioErr,
                       Quoted(path) + QStringLiteral(" could not be removed. ") +
                           QString::fromLocal8Bit(std::strerror(error)) + '.');
    }
    return {};
}

} // namespace UFiles
