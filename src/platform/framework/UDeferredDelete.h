#pragma once
// Objects that must not be destroyed while their own code may still be on the stack (a document
// closing itself from inside one of its commands) are handed here and destroyed at the end of the
// run loop's pass, or at program exit.

#include <functional>

class UDeferredDelete {
public:
    // Takes ownership; scheduling the same object twice destroys it once.
    template <class T> static void Schedule(T* object) {
        if (object != nullptr) {
            Add(object, [object] { delete object; });
        }
    }
    static bool IsScheduled(const void* object);
    // Destroys everything scheduled, including what those destructors schedule.
    static void Flush();

private:
    static void Add(const void* object, std::function<void()> deleter);
};
