#include "UFileIdentity.h"

#include "MacErrors.h"
#include "UFiles.h"

#include <cstring>

namespace {

SInt32 BigEndian16(const UInt8* p) {
    return SInt16(UInt16((p[0] << 8) | p[1]));
}

SInt64 BigEndian32(const UInt8* p) {
    return SInt32((UInt32(p[0]) << 24) | (UInt32(p[1]) << 16) | (UInt32(p[2]) << 8) | UInt32(p[3]));
}

// The first line of a score text file is the program's name, ended by a carriage return (a blank
// would end the word too). Nothing may stand before it.
bool IsScoreText(const UInt8* data, std::size_t size) {
    static constexpr char kName[] = "Kinescriber";
    constexpr std::size_t n = sizeof(kName) - 1;
    if (size <= n || std::memcmp(data, kName, n) != 0) {
        return false;
    }
    const UInt8 end = data[n];
    return end == 13 || end == ' ' || end == '\t';
}

// An old binary score file: a 16-bit file version, a 1998-byte header whose second word is the
// header version, then the page list, whose first entry length is 0 (no pages) or the size of a
// page record. Only versions that carry the header are recognised, and the checks are kept tight
// so that no other file is taken for one.
bool IsOldScore(const UInt8* data, std::size_t size) {
    constexpr std::size_t kHeaderEnd = 2 + 1998;
    if (size < kHeaderEnd + 4) {
        return false;
    }
    const SInt32 fileVersion = BigEndian16(data);
    if (fileVersion < 102 || fileVersion > 999) {
        return false;
    }
    const SInt64 pageLength = BigEndian32(data + kHeaderEnd);
    if (fileVersion < 220) {
        return pageLength >= 0 && pageLength <= 10000;
    }
    const SInt32 headerVersion = BigEndian16(data + 4);
    if (headerVersion < 1 || headerVersion > 999) {
        return false;
    }
    // A page record is 258 bytes in version 220 files and 774 bytes later; a little slack
    // allows for padding.
    return pageLength == 0 || (pageLength >= 258 && pageLength <= 1024);
}

} // namespace

namespace UFileIdentity {

FInfo Identify(const UInt8* data, std::size_t size) {
    if (IsScoreText(data, size)) {
        return FInfo{kScoreFileType, kScoreFileCreator};
    }
    if (IsOldScore(data, size)) {
        return FInfo{kOldScoreFileType, FourCC("????")};
    }
    return FInfo{};
}

} // namespace UFileIdentity

OSErr FSpGetFInfo(const FSSpec& file, FInfo* outInfo) {
    ByteBlock start;
    const FileResult result = UFiles::ReadFileStart(file, UFileIdentity::kSniffBytes, start);
    if (!result) {
        return result.err;
    }
    *outInfo = UFileIdentity::Identify(start.data(), start.size());
    return noErr;
}
