/*
 * Serves ticks from an installed clock, or from a steady one built when first needed, whose count
 * starts then.
 */
#include "TickClock.h"

#include <chrono>

namespace {

class SteadyTickClock final : public TickClock {
public:
    UInt32 Ticks() const override {
        using namespace std::chrono;
        const auto elapsed = steady_clock::now() - mStart;
        // Multiplying before dividing keeps the fraction: 50000 microseconds give 3000000 /
        // 1000000 = 3 ticks. The cast wraps at 32 bits.
        return static_cast<UInt32>(duration_cast<microseconds>(elapsed).count() * 60 / 1000000);
    }

private:
    std::chrono::steady_clock::time_point mStart = std::chrono::steady_clock::now();
};

SteadyTickClock& RealClock() {
    static SteadyTickClock clock;
    return clock;
}

TickClock* sInstalled = nullptr;

} // namespace

void TickClock::Install(TickClock* clock) {
    sInstalled = clock;
}

TickClock& TickClock::Current() {
    return sInstalled != nullptr ? *sInstalled : RealClock();
}

UInt32 TickCount() {
    return TickClock::Current().Ticks();
}
