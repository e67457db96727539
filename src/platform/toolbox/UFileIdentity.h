#pragma once
// File types without a type code in the file system: the type and creator of a file are read
// from its contents. A score text file is recognised by its first line, an old binary score file
// by the layout of its first records; anything else is of unknown type ('????').

#include "FSSpec.h"
#include "MacTypes.h"

#include <cstddef>

struct FInfo {
    OSType fdType = FourCC("????");
    OSType fdCreator = FourCC("????");
    friend bool operator==(const FInfo&, const FInfo&) = default;
};

inline constexpr OSType kScoreFileType = FourCC("TEXT");
inline constexpr OSType kScoreFileCreator = FourCC("KSR4");
inline constexpr OSType kOldScoreFileType = FourCC("KSSC");

namespace UFileIdentity {

// How many bytes from a file's start the identification looks at.
inline constexpr std::size_t kSniffBytes = 2004;

// The type and creator that the first bytes of a file show.
FInfo Identify(const UInt8* data, std::size_t size);

} // namespace UFileIdentity

// The file's type and creator from its contents; fnfErr when the file is missing.
OSErr FSpGetFInfo(const FSSpec& file, FInfo* outInfo);
