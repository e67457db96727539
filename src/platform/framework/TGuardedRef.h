#pragma once
// A remembered pointer to an object that may be destroyed while it is remembered: it answers
// nullptr once the object is gone. Life says how the object tells its end: Life::Of(object)
// gives a token that expires when the object is destroyed.

#include <memory>

template <class T, class Life> class TGuardedRef {
public:
    TGuardedRef() = default;
    TGuardedRef(T* object) { *this = object; } // NOLINT: stands in for a plain pointer
    TGuardedRef& operator=(T* object) {
        mObject = object;
        mToken = object != nullptr ? Life::Of(*object) : std::weak_ptr<void>();
        return *this;
    }

    T* Get() const { return mToken.expired() ? nullptr : mObject; }
    T* operator->() const { return Get(); }
    operator T*() const { return Get(); } // NOLINT: stands in for a plain pointer

private:
    T* mObject = nullptr;
    std::weak_ptr<void> mToken;
};
