#pragma once
// The timer that scrolls the score while a drag hovers near its top or bottom edge. Its user data
// is the score it steps.

#include "LTimerTask.h"

class CAutoScrollTimer : public LTimerTask {
public:
    static constexpr double kInterval = 0.25; // seconds, no delay before the first step

    CAutoScrollTimer() : LTimerTask(kInterval, 0.0) {}
    ~CAutoScrollTimer() override { Remove(); }

    virtual void DoTask();

protected:
    void ExecuteTask() override { DoTask(); }
};
