#include "QtPlatformChoice.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Whether a platform named as Qt takes it ("wayland", "wayland-egl", "wayland:options", a list
// "wayland;xcb" tried in order) asks for Wayland first.
bool AsksForWayland(const std::string& platform) {
    return platform.compare(0, 7, "wayland") == 0;
}

} // namespace

SPlatformChoice QtPlatformToAskFor(const SPlatformSituation& situation) {
    SPlatformChoice choice;
    // Qt reads "-platform NAME" and "--platform NAME" from the arguments, over the environment.
    std::string chosen = situation.qpaPlatform;
    const std::vector<std::string>& args = situation.arguments;
    for (size_t i = 1; i < args.size(); ++i) {
        if ((args[i] == "-platform" || args[i] == "--platform") && i + 1 < args.size()) {
            chosen = args[i + 1];
            choice.argumentToReplace = i + 1;
            break;
        }
    }
    if (!chosen.empty()) {
        if (AsksForWayland(chosen) && situation.xServerAnswers) {
            choice.platform = "xcb";
            choice.notice = "kinescriber: runs on the X server at DISPLAY " + situation.display +
                            " rather than on Wayland itself, which was asked for: there its palettes "
                            "could not keep their places and its dialogs, menus and keys do not hold "
                            "up. It runs on Wayland itself only where no X server is there.";
        } else {
            choice.argumentToReplace = 0; // the user's choice stands
        }
        return choice;
    }
    if (!situation.display.empty()) {
        choice.platform = "xcb";
    } else if (!situation.waylandDisplay.empty()) {
        choice.platform = "wayland";
    }
    return choice;
}

bool QtXServerAnswers(const std::string& display) {
    // [protocol/][host]:number[.screen]
    const size_t colon = display.rfind(':');
    if (colon == std::string::npos || colon + 1 >= display.size()) {
        return false;
    }
    std::string host = display.substr(0, colon);
    const size_t slash = host.find('/');
    const std::string protocol = slash == std::string::npos ? "" : host.substr(0, slash);
    if (slash != std::string::npos) {
        host = host.substr(slash + 1);
    }
    if (!(host.empty() || host == "unix" || protocol == "unix")) {
        return true; // over the network: not looked for here
    }
    const std::string number = display.substr(colon + 1, display.find('.', colon) - colon - 1);
    if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos) {
        return false;
    }
    const std::string path = "/tmp/.X11-unix/X" + number;
    // The server listens on the socket in the file system, and on Linux mostly also on one of the
    // same name in the abstract space (which a sandbox may leave reachable without the other).
    for (const bool abstract : {false, true}) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const size_t offset = abstract ? 1 : 0;
        if (path.size() + offset >= sizeof(address.sun_path)) {
            return false;
        }
        std::memcpy(address.sun_path + offset, path.data(), path.size());
        const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0) {
            return false;
        }
        const socklen_t length = socklen_t(offsetof(sockaddr_un, sun_path) + offset + path.size());
        const bool answered = connect(fd, reinterpret_cast<const sockaddr*>(&address), length) == 0;
        close(fd);
        if (answered) {
            return true;
        }
    }
    return false;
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
    situation.xServerAnswers = !situation.display.empty() && QtXServerAnswers(situation.display);
    const SPlatformChoice choice = QtPlatformToAskFor(situation);
    if (choice.platform.empty()) {
        return;
    }
    // The environment is how Qt is asked before the application exists; an argument naming the
    // platform would override it, so it names the same.
    setenv("QT_QPA_PLATFORM", choice.platform.c_str(), 1);
    if (choice.argumentToReplace > 0 && int(choice.argumentToReplace) < argc) {
        static std::string replaced;
        replaced = choice.platform;
        argv[choice.argumentToReplace] = replaced.data();
    }
    if (!choice.notice.empty()) {
        std::fprintf(stderr, "%s\n", choice.notice.c_str());
    }
}
