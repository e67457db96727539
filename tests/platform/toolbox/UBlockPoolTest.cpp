#include "UBlockPool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>
#include <thread>
#include <utility>
#include <vector>

namespace {

std::uintptr_t Address(const void* block) {
    return reinterpret_cast<std::uintptr_t>(block);
}

// The bytes a block of the pool takes for an object of size bytes.
std::size_t BlockBytes(std::size_t size) {
    return (size + UBlockPool::kStep - 1) / UBlockPool::kStep * UBlockPool::kStep;
}

// Fills a block with a pattern of its own, so that a block handed out twice at once, or two
// blocks that overlap, show as a pattern overwritten.
void Fill(void* block, std::size_t size, std::uint8_t tag) {
    std::memset(block, tag, size);
}
bool Holds(const void* block, std::size_t size, std::uint8_t tag) {
    const auto* bytes = static_cast<const std::uint8_t*>(block);
    return std::all_of(bytes, bytes + size, [tag](std::uint8_t b) { return b == tag; });
}

} // namespace

TEST(UBlockPool, BlocksOfEachSizeFollowOneAnotherOnLinesOfTheirOwn) {
    struct SCase {
        std::size_t size;
        std::size_t blockBytes; // what a block of that size takes
    };
    // Both sides of each class's edge, the smallest and the largest.
    const SCase cases[] = {{1, 64},    {63, 64},   {64, 64},   {65, 128},    {127, 128},  {128, 128},
                           {296, 320}, {320, 320}, {321, 384}, {1023, 1024}, {1024, 1024}};
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.size);
        ASSERT_EQ(BlockBytes(c.size), c.blockBytes);
        UBlockPool pool;
        std::vector<void*> blocks;
        for (int i = 0; i < 5; ++i) {
            blocks.push_back(pool.Allocate(c.size));
            Fill(blocks.back(), c.size, std::uint8_t(i + 1));
        }
        for (std::size_t i = 0; i < blocks.size(); ++i) {
            EXPECT_EQ(Address(blocks[i]) % UBlockPool::kStep, 0u);
            EXPECT_EQ(Address(blocks[i]) % alignof(std::max_align_t), 0u);
            EXPECT_TRUE(pool.Holds(blocks[i]));
            EXPECT_TRUE(Holds(blocks[i], c.size, std::uint8_t(i + 1)));
            // In the order asked for, back to back: the pool's whole point.
            if (i > 0) {
                EXPECT_EQ(Address(blocks[i]), Address(blocks[i - 1]) + c.blockBytes);
            }
        }
        for (void* block : blocks) {
            pool.Free(block, c.size);
        }
    }
}

TEST(UBlockPool, AFreedBlockServesTheNextOfItsSizeOnlyAndAFreedRunComesBackInItsOrder) {
    UBlockPool pool;
    void* const a = pool.Allocate(300);
    void* const b = pool.Allocate(300);
    void* const small = pool.Allocate(40);
    pool.Free(a, 300);
    // Another size takes new room; a size of the same class takes the freed block.
    void* const other = pool.Allocate(200);
    EXPECT_NE(other, a);
    EXPECT_EQ(pool.Allocate(257), a);
    EXPECT_NE(pool.Allocate(300), a);

    // Elements are deleted from the back of their list: made again, they lie in the old order.
    std::vector<void*> run;
    for (int i = 0; i < 6; ++i) {
        run.push_back(pool.Allocate(500));
    }
    for (auto it = run.rbegin(); it != run.rend(); ++it) {
        pool.Free(*it, 500);
    }
    for (void* expected : run) {
        EXPECT_EQ(pool.Allocate(500), expected);
    }
    EXPECT_EQ(pool.ChunkCount(), 1u);
    for (void* block : run) {
        pool.Free(block, 500);
    }
    pool.Free(b, 300);
    pool.Free(small, 40);
}

TEST(UBlockPool, BlocksPastAChunksEndComeFromANewChunkAndNoneCrossesItsEnd) {
    // 960 does not divide the chunk: the last block that fits leaves a tail too short for
    // another, which must not be handed out.
    for (const std::size_t size : {std::size_t(960), std::size_t(1024), std::size_t(64)}) {
        SCOPED_TRACE(size);
        UBlockPool pool;
        const std::size_t perChunk = UBlockPool::kChunkSize / BlockBytes(size);
        std::vector<void*> blocks;
        for (std::size_t i = 0; i < perChunk; ++i) {
            blocks.push_back(pool.Allocate(size));
        }
        EXPECT_EQ(pool.ChunkCount(), 1u);
        const std::uintptr_t first = Address(blocks.front());
        EXPECT_LE(Address(blocks.back()) + size, first + UBlockPool::kChunkSize);
        blocks.push_back(pool.Allocate(size));
        blocks.push_back(pool.Allocate(size));
        EXPECT_EQ(pool.ChunkCount(), 2u);
        const std::uintptr_t next = Address(blocks[perChunk]);
        EXPECT_TRUE(next + size <= first || next >= first + UBlockPool::kChunkSize);
        EXPECT_EQ(Address(blocks[perChunk + 1]), next + BlockBytes(size));
        for (std::size_t i = 0; i < blocks.size(); ++i) {
            Fill(blocks[i], size, std::uint8_t(i % 251 + 1));
        }
        for (std::size_t i = 0; i < blocks.size(); ++i) {
            ASSERT_TRUE(pool.Holds(blocks[i]));
            ASSERT_TRUE(Holds(blocks[i], size, std::uint8_t(i % 251 + 1))) << i;
        }
        const int onTheStack = 0;
        EXPECT_FALSE(pool.Holds(&onTheStack));
        for (void* block : blocks) {
            pool.Free(block, size);
        }
    }
}

TEST(UBlockPool, ThreadsAllocatingAndFreedAtOnceNeverShareABlock) {
    UBlockPool pool;
    constexpr int kThreads = 8;
    constexpr int kRounds = 20000;
    std::vector<int> failures(kThreads, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&pool, &failures, t] {
            std::mt19937 random(unsigned(t) * 7919u + 1u);
            std::vector<std::pair<void*, std::size_t>> kept;
            const auto tag = std::uint8_t(t + 1);
            for (int round = 0; round < kRounds; ++round) {
                if (!kept.empty() && random() % 2 == 0) {
                    const std::size_t at = random() % kept.size();
                    const auto [block, size] = kept[at];
                    failures[std::size_t(t)] += Holds(block, size, tag) ? 0 : 1;
                    pool.Free(block, size);
                    kept[at] = kept.back();
                    kept.pop_back();
                } else {
                    const std::size_t size = 1 + random() % UBlockPool::kLargest;
                    void* const block = pool.Allocate(size);
                    Fill(block, size, tag);
                    kept.emplace_back(block, size);
                }
            }
            for (const auto& [block, size] : kept) {
                failures[std::size_t(t)] += Holds(block, size, tag) ? 0 : 1;
                pool.Free(block, size);
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    for (int t = 0; t < kThreads; ++t) {
        EXPECT_EQ(failures[std::size_t(t)], 0) << "thread " << t;
    }
}
