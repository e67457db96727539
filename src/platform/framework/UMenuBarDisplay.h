#pragma once
// Shows the current menu bar in a window (document windows and the main tool palette carry one).
// The host installs the function that does it; without one nothing is shown.

#include <functional>

class LWindow;

class UMenuBarDisplay {
public:
    using Attacher = std::function<void(LWindow&)>;
    static void InstallAttacher(Attacher attacher);
    static void AttachTo(LWindow& window);
};
