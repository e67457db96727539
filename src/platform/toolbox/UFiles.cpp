#include "UFiles.h"

#include "MacErrors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <cctype>
#include <string_view>

namespace {

std::optional<std::size_t> sFailAfter;
OSErr sFailure = dskFulErr;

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
    const std::optional<std::size_t> failAfter = sFailAfter;
    sFailAfter.reset();
    const OSErr failure = sFailure;

    const QString path = ToQt(file);
    const QString folder = QFileInfo(path).absolutePath();
    if (const QFileInfo info(folder); !info.isDir()) {
        if (info.exists()) {
            return Failure(errFSNotAFolder, Quoted(folder) + QStringLiteral(" is a file, not a folder."));
        }
        return Failure(fnfErr, QStringLiteral("There is no folder ") + Quoted(folder) + '.');
    }
    const auto closedFolder = [&] {
        return Failure(permErr, QStringLiteral("You may not write in the folder ") + Quoted(folder) + '.');
    };
    if (failAfter && failure == permErr) {
        return closedFolder();
    }
    QSaveFile out(path);
    out.setDirectWriteFallback(false); // never write into the old file itself
    if (!out.open(QIODevice::WriteOnly)) {
        const bool exists = QFileInfo(path).exists();
        if (out.error() != QFileDevice::PermissionsError && !exists) {
            return Failure(ioErr, out.errorString());
        }
        // The temporary file goes beside the file: a folder closed to writing stops even a file
        // that may itself be written.
        if (!QFileInfo(folder).isWritable()) {
            return closedFolder();
        }
        return Failure(permErr,
                       exists && !QFileInfo(path).isWritable()
                           ? QStringLiteral("The file ") + Quoted(path) + QStringLiteral(" is locked.")
                           : out.errorString());
    }
    const char* bytes = static_cast<const char*>(data);
    const std::size_t toWrite = failAfter ? std::min(*failAfter, size) : size;
    std::size_t written = 0;
    while (written < toWrite) {
        const qint64 n = out.write(bytes + written, qint64(toWrite - written));
        if (n <= 0) {
            const QString why = out.errorString();
            out.cancelWriting();
            return Failure(ioErr, why);
        }
        written += std::size_t(n);
    }
    if (failAfter) {
        // The temporary file now holds part of the new contents, as after a full disk.
        out.flush();
        out.cancelWriting();
        return Failure(dskFulErr, QStringLiteral("The disk is full."));
    }
    if (!out.commit()) {
        return Failure(ioErr, out.errorString());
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

void SimulateWriteFailure(std::optional<std::size_t> afterBytes, OSErr err) {
    sFailAfter = afterBytes;
    sFailure = err;
}

} // namespace UFiles
