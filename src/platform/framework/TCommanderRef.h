#pragma once
// A remembered pointer to a commander that may be destroyed while it is remembered (the target a
// text sign gives the keyboard back to): it answers nullptr once the commander is gone.

#include "LCommander.h"
#include "TGuardedRef.h"

struct SCommanderLife {
    static std::weak_ptr<void> Of(const LCommander& commander) { return commander.GetCommanderLife(); }
};

template <class T> using TCommanderRef = TGuardedRef<T, SCommanderLife>;
