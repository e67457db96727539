#include "LivePointerSet.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <unordered_set>
#include <vector>

namespace {

const void* Address(std::uintptr_t a) {
    return reinterpret_cast<const void*>(a);
}

} // namespace

// Objects come and go in any order: whatever the spacing of their addresses (packed like one
// size of object, or a page apart, which hash to neighbouring slots), the set answers for each
// address exactly as a plain set holding the same addresses does, through growth and through
// erasures in the middle of a run of neighbours. A few addresses coming and going in a small table
// often make runs that wrap past its end.
TEST(LivePointerSet, AnswersAsAPlainSetThroughInsertsAndErasesInAnyOrder) {
    for (const int kinds : {3000, 30}) { // far more than the first table holds; half of it
        for (const std::uintptr_t spacing :
             {std::uintptr_t(8), std::uintptr_t(48), std::uintptr_t(4096), std::uintptr_t(1) << 20}) {
            std::mt19937 random{unsigned(spacing) + unsigned(kinds)};
            const std::uintptr_t base = std::uintptr_t(0x7f0000000000);
            LivePointerSet set;
            std::unordered_set<const void*> plain;
            for (int step = 0; step < 60000; ++step) {
                const void* p = Address(base + spacing * std::uintptr_t(random() % kinds));
                // Fill up at first, then as many go as come, then mostly go.
                const int phase = step * 3 / 60000;
                const bool insert = phase == 0   ? random() % 4 != 0
                                    : phase == 1 ? random() % 2 == 0
                                                 : random() % 4 == 0;
                if (insert) {
                    set.Insert(p);
                    plain.insert(p);
                } else {
                    set.Erase(p);
                    plain.erase(p);
                }
                ASSERT_EQ(set.Size(), plain.size())
                    << kinds << " kinds, spacing " << spacing << ", step " << step;
                if (step % 211 == 0 || kinds < 100) {
                    for (int k = 0; k < kinds; ++k) {
                        const void* q = Address(base + spacing * std::uintptr_t(k));
                        ASSERT_EQ(set.Contains(q), plain.count(q) != 0)
                            << kinds << " kinds, spacing " << spacing << ", step " << step;
                    }
                }
            }
        }
    }
}

TEST(LivePointerSet, NullIsNeverLiveAndAnAddressIsHeldOnce) {
    LivePointerSet set;
    EXPECT_FALSE(set.Contains(nullptr));
    set.Erase(Address(64)); // an empty set has nothing to take out
    set.Insert(nullptr);
    EXPECT_EQ(set.Size(), 0u);
    EXPECT_FALSE(set.Contains(nullptr));
    set.Insert(Address(64));
    set.Insert(Address(64));
    EXPECT_EQ(set.Size(), 1u);
    set.Erase(Address(64));
    EXPECT_FALSE(set.Contains(Address(64)));
    EXPECT_EQ(set.Size(), 0u);
    set.Erase(Address(64));
    EXPECT_EQ(set.Size(), 0u);
}
