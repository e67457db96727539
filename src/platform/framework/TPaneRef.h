#pragma once
// A remembered pointer to a pane that may be destroyed while it is remembered (by a periodical,
// a timer task, a document that outlives its window): it answers nullptr once the pane is gone.

#include "LPane.h"
#include "TGuardedRef.h"

struct SPaneLife {
    static std::weak_ptr<void> Of(const LPane& pane) { return pane.GetLifeToken(); }
};

template <class T> using TPaneRef = TGuardedRef<T, SPaneLife>;
