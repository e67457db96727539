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
FileResult ReplaceFile(const FSSpec& file, const void* data, std::size_t size);
FileResult ReplaceFile(const FSSpec& file, const ByteBlock& data);

// A picture file: 512 zero bytes, then the picture's bytes as they are.
FileResult WritePICTFile(const FSSpec& file, const ByteBlock& pictBytes);
// The picture inside a picture file (the bytes after the 512-byte header); paramErr when the file
// is too short to hold one.
FileResult ReadPICTFile(const FSSpec& file, ByteBlock& outPict);

FileResult DeleteFile(const FSSpec& file);

} // namespace UFiles
