// Timer tasks run on Qt timers on the event loop's thread.

#include "LTimerTask.h"
#include "LException.h"
#include "VirtualClock.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <gtest/gtest.h>

namespace {

int gAllRuns = 0;

struct Counter : LTimerTask {
    Counter() : LTimerTask(0.01) {}
    int runs = 0;
    bool fail = false;
    void ExecuteTask() override {
        ++runs;
        ++gAllRuns;
        if (fail) {
            throw LException(-50);
        }
    }
};

void SpinFor(int milliseconds) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < milliseconds) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
}

TEST(TimerTask, RunsRepeatedlyWhileInstalledAndNotAfterRemoval) {
    Counter task;
    task.fail = true; // an exception must not leave the timer's dispatch
    task.Install();
    EXPECT_TRUE(task.IsInstalled());
    SpinFor(200);
    EXPECT_GE(task.runs, 2);
    task.Remove();
    EXPECT_FALSE(task.IsInstalled());
    const int runs = task.runs;
    SpinFor(60);
    EXPECT_EQ(task.runs, runs);
}

TEST(TimerTask, DestroyedTaskNeverRuns) {
    auto* task = new Counter;
    task->Install();
    const int before = gAllRuns;
    delete task;
    SpinFor(60);
    EXPECT_EQ(gAllRuns, before);
}

// A task's system timer is made only when it is first installed: until then it is not installed,
// removing it is harmless, and a delayed install waits for its delay before the first run.
TEST(TimerTask, ANeverInstalledTaskIsIdleAndADelayedOneWaitsItsDelay) {
    struct Delayed : LTimerTask {
        Delayed() : LTimerTask(0.01, 0.4) {}
        int runs = 0;
        void ExecuteTask() override { ++runs; }
    };
    Delayed task;
    EXPECT_FALSE(task.IsInstalled());
    task.Remove();
    EXPECT_FALSE(task.IsInstalled());
    SpinFor(30);
    EXPECT_EQ(task.runs, 0);

    task.Install();
    EXPECT_TRUE(task.IsInstalled());
    SpinFor(60);
    EXPECT_EQ(task.runs, 0); // well within the delay
    QElapsedTimer clock;
    clock.start();
    while (task.runs < 2 && clock.elapsed() < 5000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    EXPECT_GE(task.runs, 2); // the first run after the delay, then the interval's
    task.Remove();
    EXPECT_FALSE(task.IsInstalled());
    task.Install(); // the same timer again
    EXPECT_TRUE(task.IsInstalled());
    task.Remove();
}

} // namespace

// Stepped by the tick clock: a 0.25 s task runs every 15 ticks (the first after one interval, or
// after its delay), once for each interval passed, and never once removed.
TEST(TimerTask, TickDrivenTasksRunByTheClock) {
    struct Quarter : LTimerTask {
        explicit Quarter(double delay) : LTimerTask(0.25, delay) {}
        int runs = 0;
        void ExecuteTask() override { ++runs; }
    };
    LTimerTask::SetTickDriven(true);
    VirtualClock clock;
    Quarter plain(0.0), delayed(0.5);
    plain.Install();
    delayed.Install();
    EXPECT_TRUE(plain.IsInstalled());
    clock.Advance(14);
    LTimerTask::RunDueTasks();
    EXPECT_EQ(plain.runs, 0);
    clock.Advance(1);
    LTimerTask::RunDueTasks();
    EXPECT_EQ(plain.runs, 1);
    clock.Advance(30);
    LTimerTask::RunDueTasks();
    EXPECT_EQ(plain.runs, 3);
    EXPECT_EQ(delayed.runs, 2); // at 30 ticks, then every 15
    plain.Remove();
    EXPECT_FALSE(plain.IsInstalled());
    clock.Advance(60);
    LTimerTask::RunDueTasks();
    EXPECT_EQ(plain.runs, 3);
    EXPECT_EQ(delayed.runs, 6); // 30, 45, ... 105
    LTimerTask::SetTickDriven(false);
}
