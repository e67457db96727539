#pragma once
// What this program last read from or wrote to a file, so that it can tell later whether another
// program has changed the file since: the file's size, times, device and inode, and a hash of its
// bytes. A cheap look at the file first; its bytes are read and hashed only when that look
// differs, so that a file merely touched, or written again with the same bytes, is still the
// file it was.
//
// A file system keeps times in steps (a few milliseconds here, two seconds on some disks and
// shares): a file written again within the step of its last time can look the same. A look
// vouches for the bytes only once the file's time is a whole step older than the moment it was
// taken; until then the bytes are compared.

#include "FSSpec.h"
#include "MacTypes.h"
#include "UFiles.h"

#include <cstdint>

class UFileStamp {
public:
    // Nothing read or written yet: every file is taken to be the one it was.
    UFileStamp() = default;

    // Reads the whole file (as UFiles::ReadWholeFile) and stamps what was read.
    static FileResult ReadFile(const FSSpec& file, ByteBlock& outData, UFileStamp& outStamp);
    // The file as it stands just after data was written to it.
    static UFileStamp OfWritten(const FSSpec& file, const ByteBlock& data);

    enum class EChange {
        unchanged, // the same bytes (or nothing stamped)
        changed,   // other bytes, another kind of thing, or a file whose bytes cannot be read
        removed    // no file there any more
    };
    // Whether the file is still what was stamped. A file found to hold the same bytes under
    // another look (touched, copied back) is stamped anew, so that the next look is cheap.
    EChange Compare(const FSSpec& file);

    bool IsKnown() const { return mKnown; }

    // The largest step in which file systems keep a file's times, in nanoseconds.
    static constexpr std::int64_t kTimeStep = 2'000'000'000;

private:
    struct SLook {
        std::uint64_t device = 0;
        std::uint64_t inode = 0;
        std::int64_t size = -1;
        std::int64_t modified = 0; // nanoseconds
        // The inode's change time: a tool that sets the modification time back still moves it.
        std::int64_t changed = 0;
        friend bool operator==(const SLook&, const SLook&) = default;
    };
    // The look of the file; false when there is none, with outRemoved telling whether that is
    // because nothing is there.
    static bool LookAt(const FSSpec& file, SLook& outLook, bool& outRemoved);
    static std::uint64_t Hash(const UInt8* data, std::size_t size);
    // The stamp of bytes, with the look the file had both before and after they were read or
    // written (none: a look that cannot vouch).
    static UFileStamp Of(const ByteBlock& data, const SLook* look);

    bool mKnown = false;
    bool mLookVouches = false;
    SLook mLook;
    std::uint64_t mSize = 0;
    std::uint64_t mHash = 0;
};
