/*
 * Checks the rounding that turns a block of memory, given as a start address and a size in bytes,
 * into the range of whole huge pages inside it. A table pins the boundary cases, among them blocks
 * near the top of the address space. A second test then holds 2000 pseudo-random blocks against
 * the definition itself.
 */
#include "UHugePages.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>

namespace {
constexpr std::uintptr_t kPage = UHugePages::kHugePageSize;
constexpr std::uintptr_t kBase = 0x7f0000000000; // on a huge page's start
} // namespace

TEST(UHugePages, TheWholePagesWithinABlockAreThoseItHoldsFromStartToEnd) {
    struct SCase {
        const char* what;
        std::uintptr_t start;
        std::size_t size;
        std::uintptr_t from, to; // from == to: none
    };
    const SCase cases[] = {
        {"one page exactly", kBase, kPage, kBase, kBase + kPage},
        {"a byte short of a page", kBase, kPage - 1, 0, 0},
        {"a byte past a page's start", kBase + 1, 2 * kPage, kBase + kPage, kBase + 2 * kPage},
        {"ending on a page's end", kBase + 1, 2 * kPage - 1, kBase + kPage, kBase + 2 * kPage},
        {"ending a byte before it", kBase + 1, 2 * kPage - 2, 0, 0},
        {"from a byte before a page", kBase - 1, kPage + 1, kBase, kBase + kPage},
        {"three pages and parts", kBase + 7, 4 * kPage, kBase + kPage, kBase + 4 * kPage},
        {"nothing", kBase, 0, 0, 0},
        {"at the top of the address space", UINTPTR_MAX - kPage, kPage, 0, 0},
        {"running past the top of the address space", UINTPTR_MAX - 999, 4 * kPage, 0, 0},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        const UHugePages::SRange r = UHugePages::WholePagesWithin(c.start, c.size);
        // For an empty result the table asks only that both ends are equal, since any such pair
        // means no pages.
        if (c.from == c.to) {
            EXPECT_EQ(r.from, r.to);
        } else {
            EXPECT_EQ(r.from, c.from);
            EXPECT_EQ(r.to, c.to);
        }
    }
}

// Any block: the pages lie within it, on page boundaries, and no whole page of it is left out.
TEST(UHugePages, ThePagesOfAnyBlockLieWithinItAndLeaveNoWholePageOut) {
    // The fixed seed gives the same blocks in every run, so a failure can be repeated.
    std::mt19937_64 random(77);
    for (int i = 0; i < 2000; ++i) {
        const std::uintptr_t start = kBase + random() % (8 * kPage);
        const std::size_t size = random() % (6 * kPage);
        const UHugePages::SRange r = UHugePages::WholePagesWithin(start, size);
        SCOPED_TRACE(testing::Message() << "start " << start << " size " << size);
        ASSERT_LE(r.from, r.to);
        if (r.from == r.to) {
            // No page boundary b with b + kPage inside the block.
            const std::uintptr_t first = (start + kPage - 1) / kPage * kPage;
            // first is start rounded up to a page boundary; an empty answer is right only if even
            // that page would end past the block.
            EXPECT_GT(first + kPage, start + size);
            continue;
        }
        EXPECT_EQ(r.from % kPage, 0u);
        EXPECT_EQ(r.to % kPage, 0u);
        EXPECT_GE(r.from, start);
        EXPECT_LE(r.to, start + size);
        // Less than a page may be left over at either end, because a larger gap would hold a whole
        // page that the range missed.
        EXPECT_LT(r.from - start, kPage);
        EXPECT_LT(start + size - r.to, kPage);
    }
}
