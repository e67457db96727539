/*
 * Rounds a block inward to whole 2 MB pages and hands that inner range to madvise where the
 * platform defines the flag.
 */
#include "UHugePages.h"

#include <sys/mman.h>

namespace UHugePages {

SRange WholePagesWithin(std::uintptr_t start, std::size_t size) {
    constexpr std::uintptr_t kMask = kHugePageSize - 1;
    // Neither sum below may wrap. Start 0x100000 with size 0x400000 yields 0x200000 to 0x400000.
    if (start > UINTPTR_MAX - size || start > UINTPTR_MAX - kMask) {
        return {};
    }
    const std::uintptr_t from = (start + kMask) & ~kMask;
    const std::uintptr_t to = (start + size) & ~kMask;
    return from < to ? SRange{from, to} : SRange{};
}

void Advise(const void* start, std::size_t size) {
#ifdef MADV_HUGEPAGE
    const SRange pages = WholePagesWithin(reinterpret_cast<std::uintptr_t>(start), size);
    if (pages.from < pages.to) {
        (void)madvise(reinterpret_cast<void*>(pages.from), pages.to - pages.from, MADV_HUGEPAGE);
    }
#else
    (void)start;
    (void)size;
#endif
}

} // namespace UHugePages
