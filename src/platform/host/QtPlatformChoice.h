#pragma once
// Which of Qt's window systems the program runs on. The palettes' places and the window order the
// program keeps need X: a Wayland client can neither place its windows nor learn where they are.
// So where an X display is there (also Xwayland in a Wayland session) the program asks Qt for X,
// unless the user chose a platform; with no X display it asks for Wayland, which shows the windows
// without the places.

#include <string>
#include <vector>

// The environment and arguments the choice is made from.
struct SPlatformSituation {
    std::vector<std::string> arguments; // argv, the program's name first
    std::string qpaPlatform;            // QT_QPA_PLATFORM
    std::string display;                // DISPLAY
    std::string waylandDisplay;         // WAYLAND_DISPLAY
};

// The platform to ask Qt for, or empty where the user chose one (QT_QPA_PLATFORM, -platform NAME)
// or there is neither an X nor a Wayland display and Qt's own choice (and its message) stands.
std::string QtPlatformToAskFor(const SPlatformSituation& situation);

// Before the application is made: asks Qt for the platform QtPlatformToAskFor gives, from this
// process's environment and argv.
void QtChoosePlatform(int argc, char** argv);
