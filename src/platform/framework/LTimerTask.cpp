#include "LTimerTask.h"

#include "EntryPointGuard.h"
#include "TArray.h"
#include "TickClock.h"

#include <QTimer>

#include <algorithm>

class LTimerTask::Timer {
public:
    QTimer single; // the delay before the first run
    QTimer repeating;
};

namespace {
int Milliseconds(double seconds) {
    return seconds <= 0.0 ? 0 : static_cast<int>(seconds * 1000.0 + 0.5);
}
UInt32 Ticks(double seconds) {
    return seconds <= 0.0 ? 0 : static_cast<UInt32>(seconds * 60.0 + 0.5);
}

bool sTickDriven = false;
TArray<LTimerTask*>& TickTasks() {
    static TArray<LTimerTask*> tasks;
    return tasks;
}
} // namespace

void LTimerTask::SetTickDriven(bool on) {
    sTickDriven = on;
}

void LTimerTask::RunDueTasks() {
    // Walk a copy: a task may remove itself or others.
    const TArray<LTimerTask*> tasks = TickTasks();
    for (LTimerTask* task : tasks) {
        const UInt32 interval = std::max<UInt32>(1, Ticks(task->mInterval));
        while (TickTasks().ContainsItem(task) && task->mTickInstalled &&
               static_cast<SInt32>(TickCount() - task->mNextTick) >= 0) {
            task->mNextTick += interval;
            task->Fire();
        }
    }
}

LTimerTask::LTimerTask(double intervalSeconds, double delaySeconds)
    : mInterval(intervalSeconds), mDelay(delaySeconds) {}

LTimerTask::~LTimerTask() {
    Remove();
}

LTimerTask::Timer& LTimerTask::SystemTimer() {
    // Made when first installed: most tasks (a score's drag scrolling, one a document) never run,
    // and a timer with its connections is a dozen blocks for each of them.
    if (!mTimer) {
        mTimer = std::make_unique<Timer>();
        mTimer->single.setSingleShot(true);
        mTimer->single.setTimerType(Qt::PreciseTimer);
        mTimer->repeating.setTimerType(Qt::PreciseTimer);
        mTimer->repeating.setInterval(Milliseconds(mInterval));
        QObject::connect(&mTimer->single, &QTimer::timeout, [this] {
            mTimer->repeating.start();
            Fire();
        });
        QObject::connect(&mTimer->repeating, &QTimer::timeout, [this] { Fire(); });
    }
    return *mTimer;
}

void LTimerTask::Install() {
    Remove();
    if (sTickDriven) {
        // As with the system timer: after the delay, or without one after the first interval.
        mTickInstalled = true;
        mNextTick = TickCount() + (mDelay > 0.0 ? Ticks(mDelay) : std::max<UInt32>(1, Ticks(mInterval)));
        TickTasks().AddItem(this);
        return;
    }
    Timer& timer = SystemTimer();
    if (mDelay > 0.0) {
        timer.single.start(Milliseconds(mDelay));
    } else {
        timer.repeating.start();
    }
}

void LTimerTask::Remove() {
    mTickInstalled = false;
    TickTasks().Remove(this);
    if (mTimer) {
        mTimer->single.stop();
        mTimer->repeating.stop();
    }
}

Boolean LTimerTask::IsInstalled() const {
    return mTickInstalled || (mTimer && (mTimer->single.isActive() || mTimer->repeating.isActive()));
}

void LTimerTask::Fire() {
    CatchAtEntryPoint("timer task", [this] { ExecuteTask(); });
}
