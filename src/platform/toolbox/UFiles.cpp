#include "UFiles.h"

#include "MacErrors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>
#include <string_view>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString ToQt(const FSSpec& file) {
    return QString::fromStdString(file.path);
}

FileResult Failure(OSErr err, const QString& message) {
    return FileResult{err, message.toStdString()};
}

// A path as the particulars name it, in typographic quotes.
QString Quoted(const QString& path) {
    return QChar(0x201C) + QDir::toNativeSeparators(path) + QChar(0x201D);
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

// Why an existing file could not be opened for reading.
OSErr OpenErrorCode(const QFileDevice& device, const QString& path) {
    return device.error() == QFileDevice::PermissionsError || !QFileInfo(path).isReadable() ? permErr : ioErr;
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

// A new file of a name nobody uses, beside the target ("." and the target's name, then a random
// part): its descriptor, or -1 with errno set.
int CreateTemporaryBeside(const std::string& target, std::string& outPath) {
    static std::atomic<unsigned> counter{0};
    static const unsigned seed = std::random_device{}();
    const std::size_t slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
    // A name stays within the 255 bytes a folder entry takes.
    const std::string name = target.substr(slash == std::string::npos ? 0 : slash + 1).substr(0, 200);
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::minstd_rand random(seed ^ unsigned(::getpid()) ^ (counter++ * 2654435761u));
        char part[16];
        std::snprintf(part, sizeof part, "%08x", unsigned(random()));
        outPath = folder + "." + name + "." + part + ".tmp";
        const int fd = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    errno = EEXIST;
    return -1;
}

// Why writing the file at path (in folder) failed, in words and with the file's name.
FileResult WriteFailure(int error, const QString& folder, const QString& path) {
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
    return QFileInfo(ToQt(file)).isFile();
}

std::optional<std::uint64_t> FileSize(const FSSpec& file) {
    const QFileInfo info(ToQt(file));
    if (!info.isFile() || !info.isReadable()) {
        return std::nullopt;
    }
    return static_cast<std::uint64_t>(info.size());
}

FileResult ReadFileStart(const FSSpec& file, std::size_t maxBytes, ByteBlock& outData) {
    outData.clear();
    const QString path = ToQt(file);
    QFile in(path);
    if (const QFileInfo info(path); !info.isFile()) {
        if (info.isDir()) {
            return Failure(notAFileErr, Quoted(path) + QStringLiteral(" is a folder, not a file."));
        }
        return Failure(fnfErr, QStringLiteral("There is no file ") + Quoted(path) + '.');
    }
    if (!in.open(QIODevice::ReadOnly)) {
        const OSErr err = OpenErrorCode(in, path);
        return Failure(err, err == permErr ? QStringLiteral("You may not read the file ") + Quoted(path) + '.'
                                           : in.errorString());
    }
    const qint64 size = in.size();
    const std::size_t want = size < 0 ? 0 : std::min<std::size_t>(std::size_t(size), maxBytes);
    outData.resize(want);
    std::size_t got = 0;
    while (got < want) {
        const qint64 n = in.read(reinterpret_cast<char*>(outData.data() + got), qint64(want - got));
        if (n < 0) {
            outData.clear();
            return Failure(ioErr, in.errorString());
        }
        if (n == 0) {
            break; // the file shrank while we read it
        }
        got += std::size_t(n);
    }
    outData.resize(got);
    return {};
}

FileResult ReadWholeFile(const FSSpec& file, ByteBlock& outData) {
    return ReadFileStart(file, std::size_t(-1), outData);
}

FileResult ReplaceFile(const FSSpec& file, const void* data, std::size_t size) {
    QString path = ToQt(file);
    QString folder = QFileInfo(path).absolutePath();
    if (const QFileInfo info(folder); !info.isDir()) {
        if (info.exists()) {
            return Failure(errFSNotAFolder, Quoted(folder) + QStringLiteral(" is a file, not a folder."));
        }
        return Failure(fnfErr, QStringLiteral("There is no folder ") + Quoted(folder) + '.');
    }
    // A link is followed, through every further link it leads to: the file at the end is replaced,
    // and the links stay. Links that lead round in a circle name no file, as the kernel has it.
    for (int hops = 0;; ++hops) {
        const QFileInfo info(path);
        if (!info.isSymLink() || info.symLinkTarget().isEmpty()) {
            break;
        }
        if (hops == kMostLinksFollowed) {
            return WriteFailure(ELOOP, folder, ToQt(file));
        }
        path = info.symLinkTarget();
        folder = QFileInfo(path).absolutePath();
    }
    const QByteArray target = QFile::encodeName(path);
    struct stat old {};
    const bool exists = ::stat(target.constData(), &old) == 0;
    if (exists && S_ISDIR(old.st_mode)) {
        return Failure(notAFileErr, Quoted(path) + QStringLiteral(" is a folder, not a file."));
    }
    if (exists && ::access(target.constData(), W_OK) != 0 && errno == EACCES) {
        return Failure(permErr, QStringLiteral("The file ") + Quoted(path) + QStringLiteral(" is locked."));
    }

    std::string temporary;
    const int fd = CreateTemporaryBeside(target.toStdString(), temporary);
    if (fd < 0) {
        const int error = errno;
        if (error == EACCES || error == EPERM) {
            return Failure(permErr,
                           QStringLiteral("You may not write in the folder ") + Quoted(folder) + '.');
        }
        return WriteFailure(error, folder, path);
    }
    // The new file keeps the old one's permissions and, where we may give it, its owner; a new
    // file gets what the user's file mask allows.
    if (exists) {
        ::fchmod(fd, old.st_mode & 07777);
        if (old.st_uid != ::geteuid() || old.st_gid != ::getegid()) {
            [[maybe_unused]] const int ignored = ::fchown(fd, old.st_uid, old.st_gid);
        }
    }
    const auto abandon = [&](int error) {
        ::close(fd);
        ::unlink(temporary.c_str());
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
            return abandon(errno);
        }
        if (n == 0) {
            return abandon(EIO);
        }
        written += std::size_t(n);
    }
    // Some file systems (network ones, those that allocate late) refuse the data only now.
    if (RetryOnInterrupt([&] { return ::fsync(fd); }) != 0) {
        return abandon(errno);
    }
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        return WriteFailure(error, folder, path);
    }
    if (::rename(temporary.c_str(), target.constData()) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        return WriteFailure(error, folder, path);
    }
    // The rename itself reaches the disk with the folder.
    if (const int dir = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        dir >= 0) {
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
    const QString path = ToQt(file);
    if (!QFileInfo(path).exists()) {
        return Failure(fnfErr, QStringLiteral("There is no file ") + Quoted(path) + '.');
    }
    QFile f(path);
    if (!f.remove()) {
        return Failure(f.error() == QFileDevice::PermissionsError ? permErr : ioErr, f.errorString());
    }
    return {};
}

} // namespace UFiles
