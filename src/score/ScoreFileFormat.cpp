#include "ScoreFileFormat.h"

#include "ScoreTypes.h"
#include "UTransitForm.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {
constexpr const char* kProgramName = "Kinescriber";
}

void WriteScoreFileHeader(CHandleStream& stream, SInt32 version) {
    stream.WriteLString((std::string(kProgramName) + "\r").c_str());
    stream.WriteLString((std::to_string(version) + "\r").c_str());
    stream.WriteLString("###############\r");
}

EScoreFileCheck ReadScoreFileHeader(CHandleStream& stream, SInt32 newestVersion, SInt16& outVersion) {
    if (stream.GetLength() == 0) {
        return EScoreFileCheck::empty;
    }
    if (UTransitForm::Utf16At(stream.GetDataHandle(), stream.GetMarker(), kProgramName)) {
        return EScoreFileCheck::utf16;
    }
    // A file whose line ends or NULs were changed on its way is read as the writer wrote it.
    stream.TakeTransitForm(kProgramName);
    char name[256] = {};
    SInt32 version = 0;
    try {
        stream.ReadLString(name);
        if (std::strcmp(name, kProgramName) != 0) {
            return EScoreFileCheck::notScoreFile;
        }
        // The whole number decides: a version past 16 bits is a newer file, not one of ours wrapped.
        stream >> version;
    } catch (const LException&) {
        return EScoreFileCheck::notScoreFile; // too short to hold the lines
    }
    if (version < kFirstScoreVersion) {
        return EScoreFileCheck::tooOld;
    }
    if (version > newestVersion) {
        return EScoreFileCheck::tooNew;
    }
    outVersion = static_cast<SInt16>(version);
    return EScoreFileCheck::ok;
}

const char* ScoreFileCheckText(EScoreFileCheck check) {
    switch (check) {
    case EScoreFileCheck::ok:
        return "a score file";
    case EScoreFileCheck::notScoreFile:
        return "not a score file";
    case EScoreFileCheck::tooOld:
        return "a score file of a version too old to read";
    case EScoreFileCheck::tooNew:
        return "a score file of a newer version";
    case EScoreFileCheck::empty:
        return "empty";
    case EScoreFileCheck::utf16:
        return "UTF-16 text";
    case EScoreFileCheck::noRecords:
        return "a score file without a record";
    }
    return "";
}

namespace {
// How a file that is not a score begins: its first line as text where it is text, "“<html>”",
// else its first bytes in hexadecimal, "the bytes 89 50 4E 47 0D 0A 1A 0A".
std::string BeginningOf(const ByteBlock& bytes) {
    constexpr size_t kMostShown = 40;
    constexpr size_t kBytesShown = 8;
    size_t line = 0;
    bool text = true;
    while (line < bytes.size() && line < kMostShown && bytes[line] != '\r' && bytes[line] != '\n') {
        const UInt8 c = bytes[line++];
        text = text && (c >= 0x20 || c == '\t') && c != 0x7F;
    }
    // A binary file may have a text-like first line: a control byte in its first bytes tells it.
    for (size_t i = line; i < std::min(bytes.size(), kBytesShown); ++i) {
        text = text && (bytes[i] >= 0x20 || bytes[i] == '\r' || bytes[i] == '\n' || bytes[i] == '\t');
    }
    if (text && line > 0) {
        const bool cut =
            line == kMostShown && line < bytes.size() && bytes[line] != '\r' && bytes[line] != '\n';
        return "\xD2" + std::string(reinterpret_cast<const char*>(bytes.data()), line) + (cut ? "\xC9" : "") +
               "\xD3";
    }
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string shown = "the bytes";
    for (size_t i = 0; i < std::min(bytes.size(), kBytesShown); ++i) {
        shown += ' ';
        shown += kHex[bytes[i] >> 4];
        shown += kHex[bytes[i] & 0xF];
    }
    return shown;
}
} // namespace

std::string ScoreFileRefusalCause(EScoreFileCheck check, const ByteBlock& bytes) {
    switch (check) {
    case EScoreFileCheck::ok:
        return {};
    case EScoreFileCheck::empty:
        return " is empty.";
    case EScoreFileCheck::notScoreFile:
        return " is not a Kinescriber score (it begins with " + BeginningOf(bytes) + ").";
    case EScoreFileCheck::tooOld:
        return " was written by a version of Kinescriber too old to be read.";
    case EScoreFileCheck::tooNew:
        return " was written by a newer version of Kinescriber and cannot be read.";
    case EScoreFileCheck::utf16:
        return " is UTF-16 text, a form a score is not read in; save it as the editor wrote it, as Western "
               "(Mac OS Roman) or UTF-8 text, and open it again.";
    case EScoreFileCheck::noRecords:
        return " holds no score: it ends after its header lines, before the score's first record.";
    }
    return {};
}
