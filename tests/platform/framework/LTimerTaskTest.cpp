// Timer tasks run on Qt timers on the event loop's thread.

#include "LException.h"
#include "LTimerTask.h"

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

} // namespace
