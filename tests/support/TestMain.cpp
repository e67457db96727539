// Entry point of every test program: a headless application object, then the tests, each of them
// starting from the program's state at start.

#include "Cursors.h"
#include "globals.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

class StartEachTestAfresh : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        ResetGlobals();
        InitCursor();
    }
};

} // namespace

int main(int argc, char** argv) {
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new StartEachTestAfresh);
    return RUN_ALL_TESTS();
}
