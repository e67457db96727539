#pragma once
// Blocks handed out in the order they are asked for, from chunks of their own, each block
// starting on a cache line.
//
// A score's elements are made one after another as a file is read and are later walked in that
// same order (saving, drawing). From the general heap they lie among everything else made on the
// way (a text's edit pane, engine and runs, lists, strings), each with the heap's header before
// it and at any offset within a line. From a pool of their own they lie back to back in the
// order they were read, and each starts a line: the few fields of an element that writing it
// reads (its first bytes, and its record fields further in) then take the fewest lines, and a
// walk over a long score reads fewer lines from memory.
//
// A block given back is kept on a list of its size and handed out again before new room is
// taken, so that a closed score's room serves the next one. The chunks stay with the process.

#include <cstddef>
#include <mutex>
#include <vector>

class UBlockPool {
public:
    // Blocks come in sizes of whole lines, each aligned to its line (and so to anything that
    // is not over-aligned).
    static constexpr std::size_t kStep = 64;
    // Larger blocks are for the general heap: they are few, and would waste a chunk's tail.
    static constexpr std::size_t kLargest = 1024;
    static constexpr std::size_t kChunkSize = std::size_t(2) * 1024 * 1024;

    UBlockPool() = default;
    // Gives the chunks back to the system: every block handed out must have been given back.
    ~UBlockPool();
    UBlockPool(const UBlockPool&) = delete;
    UBlockPool& operator=(const UBlockPool&) = delete;

    // A block of at least size bytes; size is 1 to kLargest. Throws std::bad_alloc when the
    // system has no memory for a new chunk.
    void* Allocate(std::size_t size);
    // Gives back a block from Allocate with the same size.
    void Free(void* block, std::size_t size) noexcept;

    // The chunks taken from the system so far.
    std::size_t ChunkCount() const;
    // Whether the block lies in one of this pool's chunks.
    bool Holds(const void* block) const;

    // Memory for a score element, as the class-level operator new and sized delete of the
    // elements give it: from one pool for the whole program when it is small, else from the
    // general heap. A sanitised build takes all of it from the general heap, which watches every
    // use after delete and every leak.
    static void* NewElement(std::size_t size);
    static void DeleteElement(void* block, std::size_t size) noexcept;
    // Whether elements come from the pool in this build (not in a sanitised one).
    static bool ElementsArePooled();
    // The pool NewElement takes from; never destroyed, since elements may be deleted during the
    // program's exit, after any static object.
    static UBlockPool& Elements();

private:
    static constexpr std::size_t kClasses = kLargest / kStep;
    struct SFreeBlock {
        SFreeBlock* next;
    };
    static std::size_t ClassOf(std::size_t size) { return (size + kStep - 1) / kStep - 1; }

    mutable std::mutex mLock;
    SFreeBlock* mFree[kClasses] = {};
    char* mNext = nullptr;
    char* mEnd = nullptr;
    std::vector<char*> mChunks;
};
