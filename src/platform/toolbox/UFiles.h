#pragma once
// Reading and writing whole files. Every file the program writes goes through ReplaceFile: the new
// contents are written to a temporary file in the same folder and renamed over the old file only
// once they are complete and on the disk, so an existing file is never lost to a failed save.

#include "FSSpec.h"
#include "LException.h"
#include "MacErrors.h"
#include "MacTypes.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

// The outcome of a file operation: noErr, or an error code with a text for the user.
struct FileResult {
    OSErr err = 0;
    std::string message; // UTF-8, empty on success
    explicit operator bool() const { return err == 0; }
};

namespace UFiles {

// What went wrong, for an alert (UTF-8): the error in words with its number in brackets, then on a
// line of its own (a carriage return) the particulars, when they say more than the words do.
std::string Explain(const FileResult& result);
// The failure an exception carries, with its message as the particulars when it has one.
FileResult FailureOf(const LException& e);

bool FileExists(const FSSpec& file);
// The file's size in bytes; nothing when it is not a readable file.
std::optional<std::uint64_t> FileSize(const FSSpec& file);

// Reads the whole file: fnfErr when it is missing, notAFileErr when it is a folder, permErr when it
// may not be read, ioErr else.
FileResult ReadWholeFile(const FSSpec& file, ByteBlock& outData);
// Reads at most maxBytes from the file's start (a shorter file gives all of it).
FileResult ReadFileStart(const FSSpec& file, std::size_t maxBytes, ByteBlock& outData);

// Replaces the file's contents (creating it when missing): a temporary file beside it gets every
// byte (each write checked, then fsync and close checked), is renamed over the file, and the
// folder is synced. Success means the complete new file has reached the disk. On failure the
// previous file is byte for byte as it was and the temporary file is removed; the error says why:
// dskFulErr, errFSQuotaExceeded, fsDataTooBigErr (a file size limit), wPrErr, permErr (the file is
// locked or the folder closed), fnfErr when the folder is missing, errFSNotAFolder when a file
// stands in its place, notAFileErr when a folder stands in the file's. An existing file's
// permissions are kept; a link is followed to the file it names.
//
// Before it writes, the writer removes what saves of the same file that never ended left beside
// it (RemoveLeftTemporaries).
FileResult ReplaceFile(const FSSpec& file, const void* data, std::size_t size);
FileResult ReplaceFile(const FSSpec& file, const ByteBlock& data);

// ReplaceFile in two steps, for a caller that takes a last look at the file after the new bytes
// are on the disk and before they replace it: Prepare writes the temporary file (everything up to
// the rename), Commit renames it over the file and syncs the folder, Discard removes it and leaves
// the file as it is. A prepared replace that ends without either is discarded. While prepared, the
// temporary file is locked, so that no other writer takes it for one left behind.
class PreparedReplace {
public:
    PreparedReplace() = default;
    ~PreparedReplace();
    PreparedReplace(const PreparedReplace&) = delete;
    PreparedReplace& operator=(const PreparedReplace&) = delete;

    // The new contents in a temporary file beside file (the file a link leads to); the errors
    // are ReplaceFile's. A replace prepared before is discarded first.
    FileResult Prepare(const FSSpec& file, const void* data, std::size_t size);
    // The temporary file renamed over the file, and the folder synced; the temporary file is
    // removed on failure.
    FileResult Commit();
    void Discard();

    bool IsPrepared() const { return !mTemporary.empty(); }
    // Where the new contents wait (the file system's bytes); empty when nothing is prepared.
    const std::string& TemporaryPath() const { return mTemporary; }

private:
    std::string mTemporary; // encoded paths
    std::string mTarget;
    std::string mShownPath; // for the words of a failure
    std::string mShownFolder;
    int mLock = -1;
};

// A temporary file of this program's writer for the file of the given name (the name alone):
// "." and the name, ".kinescriber-", eight hexadecimal digits, ".tmp".
bool IsTemporaryNameOf(const std::string& fileName, const std::string& candidate);
// How long a temporary file stays untouched before it counts as left by a save that never ended.
constexpr std::int64_t kLeftTemporaryAge = 5 * 60; // seconds
// Removes the temporary files that saves of file (the file a link leads to) left beside it when
// they never ended: only names of this program's writer for that file, untouched for
// kLeftTemporaryAge, that no running writer holds locked. The number removed.
int RemoveLeftTemporaries(const FSSpec& file);

// For tests: called at the end of every successful Prepare with the file to be replaced, while its
// new contents wait in the temporary file (another program may act there); nullptr for none.
void SetPreparedHook(std::function<void(const FSSpec& file)> hook);

// A picture file: 512 zero bytes, then the picture's bytes as they are.
FileResult WritePICTFile(const FSSpec& file, const ByteBlock& pictBytes);
// The picture inside a picture file (the bytes after the 512-byte header); paramErr when the file
// is too short to hold one.
FileResult ReadPICTFile(const FSSpec& file, ByteBlock& outPict);

FileResult DeleteFile(const FSSpec& file);

} // namespace UFiles
