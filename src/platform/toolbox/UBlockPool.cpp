#include "UBlockPool.h"

#include <sys/mman.h>

#include <cstdint>
#include <new>

static_assert(UBlockPool::kStep % alignof(std::max_align_t) == 0);
static_assert(UBlockPool::kLargest % UBlockPool::kStep == 0 &&
              UBlockPool::kChunkSize % UBlockPool::kStep == 0);

UBlockPool::~UBlockPool() {
    for (char* chunk : mChunks) {
        (void)munmap(chunk, kChunkSize);
    }
}

void* UBlockPool::Allocate(std::size_t size) {
    const std::size_t sizeClass = ClassOf(size);
    const std::lock_guard<std::mutex> hold(mLock);
    if (SFreeBlock* const block = mFree[sizeClass]) {
        mFree[sizeClass] = block->next;
        return block;
    }
    const std::size_t bytes = (sizeClass + 1) * kStep;
    if (std::size_t(mEnd - mNext) < bytes) {
        // The rest of the chunk (less than the largest block) is left unused. The list grows
        // first, so that a chunk is never mapped without being kept.
        mChunks.reserve(mChunks.size() + 1);
        void* const chunk =
            mmap(nullptr, kChunkSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (chunk == MAP_FAILED) {
            throw std::bad_alloc();
        }
        mChunks.push_back(static_cast<char*>(chunk));
        mNext = static_cast<char*>(chunk);
        mEnd = mNext + kChunkSize;
    }
    void* const block = mNext;
    mNext += bytes;
    return block;
}

void UBlockPool::Free(void* block, std::size_t size) noexcept {
    const std::size_t sizeClass = ClassOf(size);
    const std::lock_guard<std::mutex> hold(mLock);
    mFree[sizeClass] = new (block) SFreeBlock{mFree[sizeClass]};
}

std::size_t UBlockPool::ChunkCount() const {
    const std::lock_guard<std::mutex> hold(mLock);
    return mChunks.size();
}

bool UBlockPool::Holds(const void* block) const {
    const auto address = reinterpret_cast<std::uintptr_t>(block);
    const std::lock_guard<std::mutex> hold(mLock);
    for (const char* chunk : mChunks) {
        const auto start = reinterpret_cast<std::uintptr_t>(chunk);
        if (address >= start && address - start < kChunkSize) {
            return true;
        }
    }
    return false;
}

// The sanitisers cannot see into the pool's blocks: a use of a deleted element there would read
// a block that is free or already another element's.
#if defined(__SANITIZE_ADDRESS__)
#define KS_ELEMENTS_FROM_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KS_ELEMENTS_FROM_HEAP 1
#endif
#endif

bool UBlockPool::ElementsArePooled() {
#ifdef KS_ELEMENTS_FROM_HEAP
    return false;
#else
    return true;
#endif
}

UBlockPool& UBlockPool::Elements() {
    static UBlockPool* const pool = new UBlockPool;
    return *pool;
}

void* UBlockPool::NewElement(std::size_t size) {
    if (ElementsArePooled() && size <= kLargest) {
        return Elements().Allocate(size);
    }
    return ::operator new(size);
}

void UBlockPool::DeleteElement(void* block, std::size_t size) noexcept {
    if (ElementsArePooled() && size <= kLargest) {
        if (block != nullptr) {
            Elements().Free(block, size);
        }
        return;
    }
    // The unsized form: clang before 19 declares the sized ones only with -fsized-deallocation.
    ::operator delete(block);
}
