#pragma once
// A remembered pointer to a pane that may be destroyed while it is remembered (by a periodical,
// a timer task, a document that outlives its window): it answers nullptr once the pane is gone.

#include "LPane.h"

#include <memory>

template <class T> class TPaneRef {
public:
    TPaneRef() = default;
    TPaneRef(T* pane) { *this = pane; } // NOLINT: stands in for a plain pointer
    TPaneRef& operator=(T* pane) {
        mPane = pane;
        mToken = pane != nullptr ? pane->GetLifeToken() : std::weak_ptr<void>();
        return *this;
    }

    T* Get() const { return mToken.expired() ? nullptr : mPane; }
    T* operator->() const { return Get(); }
    operator T*() const { return Get(); } // NOLINT: stands in for a plain pointer

private:
    T* mPane = nullptr;
    std::weak_ptr<void> mToken;
};
