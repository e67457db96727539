#pragma once
// Tests named *OnAWideScreen* run under ctest on an offscreen screen of 1600 x 1200
// (tests/data/screens/wide.json), where a height taken for a width, or a width for a height, shows;
// the platform's own offscreen screen is square. Run by hand, give the platform the same screen:
//   KS_WIDE_SCREEN_TESTS=1 QT_QPA_PLATFORM=offscreen:configfile=tests/data/screens/wide.json
// On any other screen such a test is skipped, unless KS_WIDE_SCREEN_TESTS says it must not be.

#include <QGuiApplication>
#include <QScreen>
#include <gtest/gtest.h>

#include <cstdlib>

inline constexpr int kWideScreenWidth = 1600;
inline constexpr int kWideScreenHeight = 1200;

// Whether the window system's main screen is the wide one (asked of the window system itself,
// not of the program's code under test).
inline bool OnTheWideScreen() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr && screen->geometry() == QRect(0, 0, kWideScreenWidth, kWideScreenHeight);
}

#define REQUIRE_WIDE_SCREEN()                                                                                \
    do {                                                                                                     \
        if (!OnTheWideScreen()) {                                                                            \
            if (std::getenv("KS_WIDE_SCREEN_TESTS") != nullptr) {                                            \
                FAIL() << "the screen is not the wide one of tests/data/screens/wide.json";                  \
            }                                                                                                \
            GTEST_SKIP() << "needs the wide screen of tests/data/screens/wide.json";                         \
        }                                                                                                    \
    } while (false)
