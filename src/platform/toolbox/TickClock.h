#pragma once
// The tick counter (sixtieths of a second) that animations, caret blinking and autosave compare
// against. It reads a replaceable clock so that tests can step time exactly.

#include "MacTypes.h"

class TickClock {
public:
    virtual ~TickClock() = default;
    virtual UInt32 Ticks() const = 0;

    // The clock TickCount() reads; nullptr puts the real clock back. The caller keeps ownership.
    static void Install(TickClock* clock);
    static TickClock& Current();
};

// Ticks since the program started (or whatever the installed clock says).
UInt32 TickCount();
