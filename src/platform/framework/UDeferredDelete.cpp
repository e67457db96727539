/*
 * Keeps the scheduled deleters in one process-wide queue and runs them in batches, in the order
 * they were added, from Flush or from the queue's destructor at exit.
 */
#include "UDeferredDelete.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

struct Pending {
    const void* object;
    std::function<void()> deleter;
};

void FlushItems(std::vector<Pending>& items) {
    while (!items.empty()) {
        std::vector<Pending> batch;
        // The swap empties the queue before any deleter runs, so an object scheduled by a
        // destructor goes into items, not into the batch being walked, and the outer loop takes it
        // next.
        batch.swap(items);
        for (auto& pending : batch) {
            pending.deleter();
        }
    }
}

struct Queue {
    std::vector<Pending> items;
    ~Queue() { FlushItems(items); }
};

Queue& TheQueue() {
    static Queue queue;
    return queue;
}

} // namespace

void UDeferredDelete::Add(const void* object, std::function<void()> deleter) {
    if (!IsScheduled(object)) {
        TheQueue().items.push_back({object, std::move(deleter)});
    }
}

bool UDeferredDelete::IsScheduled(const void* object) {
    const auto& items = TheQueue().items;
    return std::any_of(items.begin(), items.end(), [object](const Pending& p) { return p.object == object; });
}

void UDeferredDelete::Flush() {
    FlushItems(TheQueue().items);
}
