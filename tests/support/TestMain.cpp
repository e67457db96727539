// Entry point of every test program: a headless application object, then the tests, each of them
// starting from the program's state at start, with an empty clipboard.

#include "Cursors.h"
#include "UScrap.h"
#include "globals.h"

#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string_view>

namespace {

class StartEachTestAfresh : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        ResetGlobals();
        InitCursor();
        // The clipboard outlives a test in its process: what one test copied, the next would
        // paste or be offered to drop.
        UScrap::ClearData();
    }
};

} // namespace

// The address sanitizer's runtime of our compiler (GCC 12) follows __tls_get_addr to learn where
// each thread's dynamic TLS blocks lie, and guesses a block's start and length from a header that
// older C libraries put before it. Ours puts none: a small block that happens to lie 16 bytes into
// a page takes its neighbour's bytes for that header, and the leak check at exit then reads from a
// wild address and dies ("Tracer caught signal 11"), depending only on how earlier allocations
// fell. Our C library takes those blocks from malloc, so the leak check sees them as heap blocks
// reached from the thread's own data without that bookkeeping. Options in ASAN_OPTIONS still come
// after these.
extern "C" __attribute__((used, visibility("default"))) const char* __asan_default_options() {
    return "intercept_tls_get_addr=0";
}

int main(int argc, char** argv) {
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    // What the program keeps between runs (preferences, the folder the file dialogs last showed)
    // goes to the user's configuration folder: a test that does not choose a folder of its own
    // writes into one of this run, never into the developer's.
    // A death test's child is this program started again, and it ends without running destructors:
    // it keeps the folder of the run that started it rather than leave one of its own behind.
    const bool deathTestChild = std::any_of(argv + 1, argv + argc, [](const char* arg) {
        return std::string_view(arg).starts_with("--gtest_internal_run_death_test");
    });
    std::optional<QTemporaryDir> configuration;
    if (!deathTestChild) {
        configuration.emplace();
        if (configuration->isValid()) {
            setenv("XDG_CONFIG_HOME", configuration->path().toLocal8Bit().constData(), 1);
        }
    }
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new StartEachTestAfresh);
    return RUN_ALL_TESTS();
}
