#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The addresses of the objects of one kind that are alive, asked at every call that is handed one
// of them. A score holds thousands of texts; a node-based hash set spreads its buckets and nodes
// over memory, so that on a large score each question costs a cache miss or two. This set keeps
// the addresses in one table, probed along from where an address hashes, at most half full: a
// question reads one or two neighbouring slots.
class LivePointerSet {
public:
    bool Contains(const void* p) const {
        if (p == nullptr || mSlots.empty()) {
            return false;
        }
        const std::uintptr_t key = Key(p);
        for (std::size_t i = Home(key);; i = (i + 1) & mMask) {
            if (mSlots[i] == key) {
                return true;
            }
            if (mSlots[i] == 0) {
                return false;
            }
        }
    }

    // Adds p (never null); adding an address the set holds changes nothing.
    void Insert(const void* p) {
        if (p == nullptr || Contains(p)) {
            return;
        }
        if ((mCount + 1) * 2 > mSlots.size()) {
            Rehash(mSlots.empty() ? 64 : mSlots.size() * 2);
        }
        Place(Key(p));
        ++mCount;
    }

    // Takes p out; the addresses that were probed past its slot are moved back so that each stays
    // reachable from where it hashes without marks left behind.
    void Erase(const void* p) {
        if (p == nullptr || mSlots.empty()) {
            return;
        }
        const std::uintptr_t key = Key(p);
        std::size_t hole = Home(key);
        while (mSlots[hole] != key) {
            if (mSlots[hole] == 0) {
                return;
            }
            hole = (hole + 1) & mMask;
        }
        for (std::size_t j = (hole + 1) & mMask; mSlots[j] != 0; j = (j + 1) & mMask) {
            const std::size_t home = Home(mSlots[j]);
            // The address at j stays where it is when its home lies cyclically in (hole, j].
            const bool stays = hole <= j ? (hole < home && home <= j) : (hole < home || home <= j);
            if (!stays) {
                mSlots[hole] = mSlots[j];
                hole = j;
            }
        }
        mSlots[hole] = 0;
        --mCount;
    }

    std::size_t Size() const { return mCount; }

    // Asks the processor for the slot where a question about p starts, for a question a little
    // later.
    void Fetch(const void* p) const {
        if (!mSlots.empty()) {
            __builtin_prefetch(&mSlots[Home(Key(p))]);
        }
    }

private:
    static std::uintptr_t Key(const void* p) { return reinterpret_cast<std::uintptr_t>(p); }

    // The address's slot were there no others: a multiplicative hash of it, whose high bits spread
    // the low bits that objects of one size share.
    std::size_t Home(std::uintptr_t key) const {
        return std::size_t((std::uint64_t(key) * 0x9E3779B97F4A7C15ull) >> mShift) & mMask;
    }

    void Place(std::uintptr_t key) {
        std::size_t i = Home(key);
        while (mSlots[i] != 0) {
            i = (i + 1) & mMask;
        }
        mSlots[i] = key;
    }

    void Rehash(std::size_t slots) {
        std::vector<std::uintptr_t> old(slots, 0);
        old.swap(mSlots);
        mMask = slots - 1;
        mShift = 64;
        for (std::size_t s = slots; s > 1; s >>= 1) {
            --mShift;
        }
        for (const std::uintptr_t key : old) {
            if (key != 0) {
                Place(key);
            }
        }
    }

    std::vector<std::uintptr_t> mSlots; // 0: empty
    std::size_t mMask = 0;
    unsigned mShift = 64;
    std::size_t mCount = 0;
};
