#include "QtSessionEnd.h"

#include "SessionEnd.h"

#include <QApplication>
#include <QSessionManager>
#include <QSocketNotifier>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <iterator>
#include <pthread.h>
#include <unistd.h>

namespace {

constexpr int kEndSignals[] = {SIGTERM, SIGHUP};

// What the signal handlers share with the event loop: only what a handler may touch safely.
int sWakeFd = -1;
unsigned sBoundSeconds = QtSessionEnd::kBoundSeconds;
std::atomic<int> sFirstSignal{0};
static_assert(std::atomic<int>::is_always_lock_free);

// Ends the process as sig ends it by default, so that whoever sent it sees it did: the default
// action taken back, the signal let through on this thread and raised. Safe in a signal handler.
[[noreturn]] void EndWith(int sig) noexcept {
    struct sigaction action = {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    sigaction(sig, &action, nullptr);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, sig);
    pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
    raise(sig);
    _exit(128 + sig);
}

void OnBoundReached(int) {
    const int first = sFirstSignal.load();
    EndWith(first != 0 ? first : SIGTERM);
}

void OnEndSignal(int sig) {
    int first = 0;
    if (!sFirstSignal.compare_exchange_strong(first, sig)) {
        EndWith(first); // asked twice: the saving may not be waited for
    }
    // The save runs on the program's thread; however it hangs, the program ends in time.
    struct sigaction bound = {};
    bound.sa_handler = OnBoundReached;
    sigemptyset(&bound.sa_mask);
    sigaction(SIGALRM, &bound, nullptr);
    alarm(sBoundSeconds);
    const int savedErrno = errno;
    const char byte = 1;
    if (write(sWakeFd, &byte, 1) < 0) {
        // Full: a wake-up is waiting already.
    }
    errno = savedErrno;
}

} // namespace

struct QtSessionEnd::Parts {
    int pipe[2] = {-1, -1};
    QSocketNotifier* notifier = nullptr;
    QMetaObject::Connection logout;
    struct sigaction previous[std::size(kEndSignals)] = {};
    bool installed[std::size(kEndSignals)] = {};
};

QtSessionEnd::QtSessionEnd(unsigned boundSeconds) : mParts(std::make_unique<Parts>()) {
    sBoundSeconds = boundSeconds;
    sFirstSignal = 0;
    if (pipe2(mParts->pipe, O_CLOEXEC | O_NONBLOCK) == 0) {
        sWakeFd = mParts->pipe[1];
        mParts->notifier = new QSocketNotifier(mParts->pipe[0], QSocketNotifier::Read);
        const int readFd = mParts->pipe[0];
        QObject::connect(mParts->notifier, &QSocketNotifier::activated, mParts->notifier, [this, readFd] {
            char bytes[16];
            while (read(readFd, bytes, sizeof bytes) > 0) {
            }
            const int sig = sFirstSignal.load();
            if (sig == 0) {
                return;
            }
            mParts->notifier->setEnabled(false);
            SessionEnd::Save();
            EndWith(sig);
        });
        for (size_t i = 0; i < std::size(kEndSignals); ++i) {
            struct sigaction action = {};
            action.sa_handler = OnEndSignal;
            sigemptyset(&action.sa_mask);
            for (const int other : kEndSignals) {
                sigaddset(&action.sa_mask, other);
            }
            action.sa_flags = SA_RESTART;
            struct sigaction& previous = mParts->previous[i];
            // A program started to ignore hang-ups (nohup) keeps ignoring them.
            if (sigaction(kEndSignals[i], nullptr, &previous) == 0 && previous.sa_handler != SIG_IGN) {
                mParts->installed[i] = sigaction(kEndSignals[i], &action, nullptr) == 0;
            }
        }
    }
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        mParts->logout =
            QObject::connect(app, &QGuiApplication::commitDataRequest, [](QSessionManager& manager) {
                // Without leave to interact nothing may wait for the user; the program keeps what it
                // can without asking and leaves the logout alone. Nor is it asked while a dialog of
                // its own waits for an answer: the code that opened that dialog still runs beneath it.
                const bool mayAsk =
                    QApplication::activeModalWidget() == nullptr && manager.allowsInteraction();
                if (!SessionEnd::AskLogout(mayAsk) && mayAsk) {
                    manager.cancel();
                }
            });
    }
}

QtSessionEnd::~QtSessionEnd() {
    QObject::disconnect(mParts->logout);
    for (size_t i = 0; i < std::size(kEndSignals); ++i) {
        if (mParts->installed[i]) {
            sigaction(kEndSignals[i], &mParts->previous[i], nullptr);
        }
    }
    // A signal that came as the program was ending on its own still ends it as the signal does.
    if (const int sig = sFirstSignal.load(); sig != 0) {
        EndWith(sig);
    }
    sWakeFd = -1;
    delete mParts->notifier;
    for (const int fd : mParts->pipe) {
        if (fd >= 0) {
            close(fd);
        }
    }
}
