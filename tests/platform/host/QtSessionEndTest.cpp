// The system ending the program (SIGTERM at a shutdown or a logout, SIGHUP): the saver runs on the
// program's own thread from whatever event loop runs, a modal dialog's included, and then the
// program ends as the signal ends it; a second signal, or a save that hangs past the bound, ends it
// at once. Each case runs in a child process of its own (a death test that starts the test program
// afresh), which another process signals as a shutdown does; the child leaves marks in a folder
// named after the test process, so that they outlive it.

#include "QtSessionEnd.h"
#include "SessionEnd.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

// The folder of the marks: the test process's own, which its death-test children find through
// their parent.
std::string MarkFolder(pid_t testProcess) {
    return ::testing::TempDir() + "ks-session-end-" + std::to_string(testProcess);
}

void Mark(const std::string& folder, const char* name) {
    const int fd = ::open((folder + "/" + name).c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644);
    if (fd >= 0) {
        ::close(fd);
    }
}

class QtSessionEndTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        // A death test's child runs this too, and dies before its TearDown: its marks go into its
        // parent's folder, and a folder of its own would stay behind for good.
        if (!GTEST_FLAG_GET(internal_run_death_test).empty()) {
            return;
        }
        mFolder = MarkFolder(getpid());
        QDir(QString::fromStdString(mFolder)).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(QString::fromStdString(mFolder)));
    }
    void TearDown() override {
        if (!mFolder.empty()) {
            QDir(QString::fromStdString(mFolder)).removeRecursively();
        }
    }

    bool Marked(const char* name) const {
        return QFile::exists(QString::fromStdString(mFolder + "/" + name));
    }

    // In the child: the signal sent to the whole process, as another program sends it, once the
    // dialog's own event loop runs.
    static void SignalFromTheDialogsLoop(int sig) {
        QTimer::singleShot(0, [sig] { ::kill(getpid(), sig); });
    }
    static void RunAModalDialog() {
        QDialog dialog;
        dialog.setModal(true);
        dialog.exec();
    }

    // A save that would take six seconds, ended by the signal it began with: by a second signal
    // sent as it starts, or by the bound.
    void EndsWhileSaving(unsigned boundSeconds, bool secondSignal) {
        const int sig = GetParam();
        EXPECT_EXIT(
            {
                const std::string folder = MarkFolder(getppid());
                QtSessionEnd end(boundSeconds);
                SessionEnd::SetSaver([&] {
                    Mark(folder, "saving");
                    if (secondSignal) {
                        ::kill(getpid(), SIGTERM);
                    }
                    std::this_thread::sleep_for(std::chrono::seconds(6));
                    Mark(folder, "waited");
                });
                SignalFromTheDialogsLoop(sig);
                RunAModalDialog();
                std::_Exit(0);
            },
            ::testing::KilledBySignal(sig), "");
        EXPECT_TRUE(Marked("saving"));
        EXPECT_FALSE(Marked("waited"));
    }

    std::string mFolder;
};

// The saver runs on the program's thread while a modal dialog stands, once, and the program ends
// as the signal ends it, the dialog never answered.
TEST_P(QtSessionEndTest, TheSaveRunsOnTheProgramsThreadUnderAModalDialogAndTheProgramEnds) {
    const int sig = GetParam();
    EXPECT_EXIT(
        {
            const std::string folder = MarkFolder(getppid());
            QtSessionEnd end(30);
            QThread* const programThread = QThread::currentThread();
            SessionEnd::SetSaver([&] {
                Mark(folder, QThread::currentThread() == programThread ? "saved" : "saved-elsewhere");
                Mark(folder, QApplication::activeModalWidget() != nullptr ? "under-the-dialog" : "no-dialog");
            });
            SignalFromTheDialogsLoop(sig);
            RunAModalDialog();
            Mark(folder, "dialog-answered");
            std::_Exit(0);
        },
        ::testing::KilledBySignal(sig), "");
    EXPECT_TRUE(Marked("saved"));
    EXPECT_FALSE(Marked("saved-elsewhere"));
    EXPECT_TRUE(Marked("under-the-dialog"));
    EXPECT_FALSE(Marked("dialog-answered"));
}

// A second signal while the save runs ends the program there and then.
TEST_P(QtSessionEndTest, ASecondSignalEndsTheProgramAtOnce) {
    EndsWhileSaving(30, true);
}

// A save that hangs (a network disk gone away) ends with the program when the bound runs out.
TEST_P(QtSessionEndTest, ASaveThatHangsEndsWithTheProgramWhenTheBoundRunsOut) {
    EndsWhileSaving(1, false);
}

INSTANTIATE_TEST_SUITE_P(Signals, QtSessionEndTest, ::testing::Values(SIGTERM, SIGHUP),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(info.param == SIGTERM ? "SIGTERM" : "SIGHUP");
                         });

// A program started to ignore hang-ups (nohup) keeps ignoring them: nothing is saved, nothing ends.
TEST(QtSessionEndNohup, AProgramStartedToIgnoreHangUpsKeepsIgnoringThem) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            std::signal(SIGHUP, SIG_IGN);
            QtSessionEnd end(30);
            bool saved = false;
            SessionEnd::SetSaver([&] { saved = true; });
            ::kill(getpid(), SIGHUP);
            QTimer::singleShot(200, [] { QApplication::exit(0); });
            QApplication::exec();
            std::_Exit(saved ? 1 : 7);
        },
        ::testing::ExitedWithCode(7), "");
}

} // namespace
