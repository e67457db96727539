#include "QtPlatformChoice.h"

#include <cstdlib>

std::string QtPlatformToAskFor(const SPlatformSituation& situation) {
    if (!situation.qpaPlatform.empty()) {
        return {}; // the user's (Qt takes an empty one for none)
    }
    // Qt reads "-platform NAME" and "--platform NAME" from the arguments.
    const std::vector<std::string>& args = situation.arguments;
    for (size_t i = 1; i < args.size(); ++i) {
        if ((args[i] == "-platform" || args[i] == "--platform") && i + 1 < args.size()) {
            return {};
        }
    }
    if (!situation.display.empty()) {
        return "xcb";
    }
    if (!situation.waylandDisplay.empty()) {
        return "wayland";
    }
    return {};
}

namespace {

std::string Variable(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

} // namespace

void QtChoosePlatform(int argc, char** argv) {
    SPlatformSituation situation;
    situation.arguments.assign(argv, argv + argc);
    situation.qpaPlatform = Variable("QT_QPA_PLATFORM");
    situation.display = Variable("DISPLAY");
    situation.waylandDisplay = Variable("WAYLAND_DISPLAY");
    const std::string platform = QtPlatformToAskFor(situation);
    if (!platform.empty()) {
        // The environment is how Qt is asked before the application exists.
        setenv("QT_QPA_PLATFORM", platform.c_str(), 1);
    }
}
