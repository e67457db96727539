/*
 * Swaps in a counting beep handler, then puts the previous one back.
 */
#pragma once
// Counts system beeps while it lives.

#include "SysBeep.h"

#include <utility>

class BeepCounter {
public:
    BeepCounter() : mPrevious(SetBeepHandler([this](SInt16) { ++mCount; })) {}
    ~BeepCounter() { SetBeepHandler(std::move(mPrevious)); }
    // The handler captures this, and a copy's destructor would also restore mPrevious.
    BeepCounter(const BeepCounter&) = delete;
    BeepCounter& operator=(const BeepCounter&) = delete;

    int Count() const { return mCount; }

private:
    int mCount = 0;
    BeepHandler mPrevious;
};
