/*
 * Remembers the current clock and reinstates it afterwards.
 */
#include "VirtualClock.h"

VirtualClock::VirtualClock(UInt32 start) : mTicks(start), mPrevious(&TickClock::Current()) {
    TickClock::Install(this);
}

VirtualClock::~VirtualClock() {
    // Nested clocks must end newest first.
    TickClock::Install(mPrevious);
}
