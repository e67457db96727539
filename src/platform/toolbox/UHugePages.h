#pragma once
// Huge pages for large blocks of memory. A block walked from end to end once in a while (a save's
// output of several megabytes) is out of the caches by the next walk, and so are the page-table
// entries of its 4 KB pages: each 4 KB of it then costs a walk of the page tables out of memory
// besides its own lines. Backed by 2 MB pages, the whole block needs a handful of entries.

#include <cstddef>
#include <cstdint>

namespace UHugePages {

// The size of a huge page where the block is used (x86-64).
inline constexpr std::size_t kHugePageSize = 2 * 1024 * 1024;

struct SRange {
    std::uintptr_t from = 0;
    std::uintptr_t to = 0; // from == to: none
};

// The huge pages that lie wholly within [start, start + size): the rest of the block shares its
// pages with other memory, which the advice must not reach.
SRange WholePagesWithin(std::uintptr_t start, std::size_t size);

// Asks the system to back the whole huge pages within the block with huge pages where it can.
// Only a hint: nothing changes in the block's bytes, and a system without them ignores it.
void Advise(const void* start, std::size_t size);

} // namespace UHugePages
