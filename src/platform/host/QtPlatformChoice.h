#pragma once
// Which of Qt's window systems the program runs on. The palettes' places and the window order the
// program keeps need X: a Wayland client can neither place its windows nor learn where they are,
// and with the Qt this system ships its dialogs, menus and keys do not hold up there (a dialog's
// title bar offers to minimise it out of reach, keys typed as one dialog follows another reach the
// score). So wherever an X server answers (also Xwayland in a Wayland session) the program runs on
// X, even when Wayland was asked for; it runs on Wayland itself only where no X server is there.
// Any other choice of the user's (X, or a platform without a screen) stands.

#include <string>
#include <vector>

// The environment and arguments the choice is made from.
struct SPlatformSituation {
    std::vector<std::string> arguments; // argv, the program's name first
    std::string qpaPlatform;            // QT_QPA_PLATFORM
    std::string display;                // DISPLAY
    std::string waylandDisplay;         // WAYLAND_DISPLAY
    bool xServerAnswers = false;        // an X server listens where DISPLAY names one
};

struct SPlatformChoice {
    // The platform to ask Qt for; empty where the user's choice stands or there is neither an X
    // nor a Wayland display and Qt's own choice (and its message) stands.
    std::string platform;
    // The argument naming the platform asked for ("-platform NAME"), which Qt would take over the
    // environment: 0 for none, else its index in the arguments, to be replaced by platform.
    size_t argumentToReplace = 0;
    // Said once on standard error: why Wayland, asked for, is not used. Empty otherwise.
    std::string notice;
};

SPlatformChoice QtPlatformToAskFor(const SPlatformSituation& situation);

// Whether an X server answers at the display DISPLAY names: its local socket takes a connection,
// or the display is on another host (reached over the network, as a forwarded display is).
bool QtXServerAnswers(const std::string& display);

// Before the application is made: asks Qt for the platform QtPlatformToAskFor gives, from this
// process's environment and argv, and says its notice on standard error.
void QtChoosePlatform(int argc, char** argv);
