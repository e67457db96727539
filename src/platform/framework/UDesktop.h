#pragma once
// The desktop's windows as a whole. A modal alert deactivates them while it is up and activates
// them again after; whoever manages windows registers hooks to do the work.

#include <functional>
#include <vector>

class UDesktop {
public:
    using Hook = std::function<void()>;

    static void Deactivate();
    static void Activate();

    // Registers hooks called by Deactivate and Activate (either may be empty); the number the
    // result gives removes them again.
    static int AddHooks(Hook onDeactivate, Hook onActivate);
    static void RemoveHooks(int id);

private:
    struct SHooks {
        int id;
        Hook onDeactivate;
        Hook onActivate;
    };
    static std::vector<SHooks>& Hooks();
};
