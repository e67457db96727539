#include "ScoreFileFormat.h"

#include "ScoreTypes.h"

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
    // A file whose line ends or NULs were changed on its way is read as the writer wrote it.
    stream.TakeTransitForm(kProgramName);
    char name[256] = {};
    stream.ReadLString(name);
    if (std::strcmp(name, kProgramName) != 0) {
        return EScoreFileCheck::notScoreFile;
    }
    // The whole number decides: a version past 16 bits is a newer file, not one of ours wrapped.
    SInt32 version = 0;
    stream >> version;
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
    }
    return "";
}
