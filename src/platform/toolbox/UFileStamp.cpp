/*
 * Remembers a file's bytes as a size and a hash, together with what stat reported, and later
 * judges whether the file still holds them. ReadFile and OfWritten both build their stamp through
 * Of, which decides whether the stat data may stand in for the bytes. Compare goes from cheap to
 * costly: stat data, then size, then a full read and hash through ReadFile. When the bytes prove
 * equal, it takes over the fresh stamp.
 */
#include "UFileStamp.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <sys/stat.h>

namespace {

std::int64_t Nanoseconds(const timespec& t) {
    return std::int64_t(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

std::int64_t Now() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return Nanoseconds(now);
}

} // namespace

bool UFileStamp::LookAt(const FSSpec& file, SLook& outLook, bool& outRemoved) {
    outRemoved = false;
    struct stat st {};
    if (::stat(file.path.c_str(), &st) != 0) {
        // Only these two errors mean that nothing is there. After any other, such as a folder that
        // may not be searched, outRemoved stays false and Compare answers changed.
        outRemoved = errno == ENOENT || errno == ENOTDIR;
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        return false;
    }
    outLook.device = std::uint64_t(st.st_dev);
    outLook.inode = std::uint64_t(st.st_ino);
    outLook.size = std::int64_t(st.st_size);
    outLook.modified = Nanoseconds(st.st_mtim);
    outLook.changed = Nanoseconds(st.st_ctim);
    return true;
}

// A 64-bit hash of the bytes (the multiply-and-shift mix of MurmurHash64A), fast enough to take
// at every save of a large score; it only has to tell another file's bytes from ours.
std::uint64_t UFileStamp::Hash(const UInt8* data, std::size_t size) {
    constexpr std::uint64_t m = 0xC6A4A7935BD1E995ULL;
    constexpr int r = 47;
    std::uint64_t h = 0x4B696E6573637269ULL ^ (std::uint64_t(size) * m);
    // The part made of full 8-byte words: for 20 bytes this is 16, and the last 4 are mixed in
    // separately below.
    const std::size_t whole = size - size % 8;
    for (std::size_t i = 0; i < whole; i += 8) {
        std::uint64_t k = 0;
        // Copied rather than read through a cast pointer, since data need not be aligned for a
        // 64-bit load.
        std::memcpy(&k, data + i, 8);
        k *= m;
        k ^= k >> r;
        k *= m;
        h ^= k;
        h *= m;
    }
    if (const std::size_t rest = size % 8; rest != 0) {
        for (std::size_t i = 0; i < rest; ++i) {
            h ^= std::uint64_t(data[whole + i]) << (8 * i);
        }
        h *= m;
    }
    h ^= h >> r;
    h *= m;
    h ^= h >> r;
    return h;
}

UFileStamp UFileStamp::Of(const ByteBlock& data, const SLook* look) {
    UFileStamp stamp;
    stamp.mKnown = true;
    stamp.mSize = data.size();
    stamp.mHash = Hash(data.data(), data.size());
    // A look of another size belongs to other bytes; without it mLookVouches stays false, so
    // Compare cannot answer from the look alone.
    if (look != nullptr && look->size == std::int64_t(data.size())) {
        stamp.mLook = *look;
        // A write within the step of the file's time would leave that time as it is.
        stamp.mLookVouches = Now() - look->modified >= kTimeStep;
    }
    return stamp;
}

FileResult UFileStamp::ReadFile(const FSSpec& file, ByteBlock& outData, UFileStamp& outStamp) {
    SLook before;
    SLook after;
    bool removed = false;
    const bool lookedBefore = LookAt(file, before, removed);
    const FileResult result = UFiles::ReadWholeFile(file, outData);
    if (!result) {
        outStamp = UFileStamp();
        return result;
    }
    // A file written while it was read has bytes its look does not vouch for.
    const bool steady = lookedBefore && LookAt(file, after, removed) && after == before;
    outStamp = Of(outData, steady ? &after : nullptr);
    return result;
}

// Right after a write the file's time is normally younger than kTimeStep, so the look does not
// vouch yet and the next Compare reads the bytes.
UFileStamp UFileStamp::OfWritten(const FSSpec& file, const ByteBlock& data) {
    SLook look;
    bool removed = false;
    return Of(data, LookAt(file, look, removed) ? &look : nullptr);
}

UFileStamp::EChange UFileStamp::Compare(const FSSpec& file) {
    if (!mKnown) {
        return EChange::unchanged;
    }
    SLook now;
    bool removed = false;
    if (!LookAt(file, now, removed)) {
        return removed ? EChange::removed : EChange::changed;
    }
    if (mLookVouches && now == mLook) {
        return EChange::unchanged;
    }
    if (std::uint64_t(now.size) != mSize) {
        return EChange::changed;
    }
    ByteBlock bytes;
    UFileStamp found;
    if (const FileResult read = ReadFile(file, bytes, found); !read) {
        return read.err == fnfErr ? EChange::removed : EChange::changed;
    }
    if (found.mSize != mSize || found.mHash != mHash) {
        return EChange::changed;
    }
    *this = found;
    return EChange::unchanged;
}
