#pragma once
// A task run by a system timer on the event loop's thread, independent of the run loop's passes
// (it also fires inside modal loops and drags). Removed when destroyed.

#include "MacTypes.h"

#include <memory>

class LTimerTask {
public:
    // interval and delay (before the first run) in seconds.
    explicit LTimerTask(double intervalSeconds, double delaySeconds = 0.0);
    LTimerTask(const LTimerTask&) = delete;
    LTimerTask& operator=(const LTimerTask&) = delete;
    virtual ~LTimerTask();

    void Install();
    void Remove();
    Boolean IsInstalled() const;

    void SetUserData(void* data) { mUserData = data; }
    void* GetUserData() const { return mUserData; }

    // Tests step timers with the tick clock instead of the system's timers: while on, installed
    // tasks run only from RunDueTasks, once for every interval (in ticks) that TickCount() passed.
    static void SetTickDriven(bool on);
    static void RunDueTasks();

protected:
    virtual void ExecuteTask() = 0;

private:
    class Timer;
    Timer& SystemTimer();
    void Fire();

    double mInterval;
    double mDelay;
    void* mUserData = nullptr;
    std::unique_ptr<Timer> mTimer; // none until first installed with the system's timers
    bool mTickInstalled = false;
    UInt32 mNextTick = 0;
};
