#include "LTimerTask.h"

#include "EntryPointGuard.h"

#include <QTimer>

class LTimerTask::Timer {
public:
    QTimer single;   // the delay before the first run
    QTimer repeating;
};

namespace {
int Milliseconds(double seconds) { return seconds <= 0.0 ? 0 : static_cast<int>(seconds * 1000.0 + 0.5); }
} // namespace

LTimerTask::LTimerTask(double intervalSeconds, double delaySeconds)
    : mInterval(intervalSeconds), mDelay(delaySeconds), mTimer(std::make_unique<Timer>()) {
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

LTimerTask::~LTimerTask() { Remove(); }

void LTimerTask::Install() {
    Remove();
    if (mDelay > 0.0) {
        mTimer->single.start(Milliseconds(mDelay));
    } else {
        mTimer->repeating.start();
    }
}

void LTimerTask::Remove() {
    mTimer->single.stop();
    mTimer->repeating.stop();
}

Boolean LTimerTask::IsInstalled() const { return mTimer->single.isActive() || mTimer->repeating.isActive(); }

void LTimerTask::Fire() {
    CatchAtEntryPoint("timer task", [this] { ExecuteTask(); });
}
