#pragma once
// A tick clock that moves only when told; installed for its lifetime.

#include "TickClock.h"

class VirtualClock final : public TickClock {
public:
    explicit VirtualClock(UInt32 start = 1000);
    ~VirtualClock() override;
    VirtualClock(const VirtualClock&) = delete;
    VirtualClock& operator=(const VirtualClock&) = delete;

    UInt32 Ticks() const override { return mTicks; }
    void Advance(UInt32 ticks) { mTicks += ticks; }
    void Set(UInt32 ticks) { mTicks = ticks; }

private:
    UInt32 mTicks;
    TickClock* mPrevious;
};
