#pragma once
// The desktop's windows as a whole. A modal alert or dialog deactivates them while it is up and
// activates them again after: the front document window and every floating window that shows
// are made inactive, and the same windows active again when the last of nested deactivations
// ends. Hooks registered here run as well, for whoever needs to know.

#include <functional>
#include <vector>

class LWindow;

class UDesktop {
public:
    using Hook = std::function<void()>;

    static void Deactivate();
    static void Activate();
    // Whether a modal alert or dialog has the windows inactive now.
    static bool IsDeactivated();
    // A modal alert or dialog over the window begins and ends: it is about what the window shows.
    static void AddModalOver(const LWindow* window);
    static void RemoveModalOver(const LWindow* window);
    // Whether an alert or dialog over the window waits for its answer.
    static bool HasModalOver(const LWindow* window);

    // Registers hooks called by Deactivate and Activate (either may be empty); the number the
    // result gives removes them again.
    static int AddHooks(Hook onDeactivate, Hook onActivate);
    static void RemoveHooks(int id);

    // The frontmost floating window that shows (a palette); nullptr when none does.
    static LWindow* FetchTopFloater();
    // The frontmost window that shows and does not float; nullptr when none does.
    static LWindow* FetchTopRegular();
    // Brings the window to the front; a document window also becomes the active one.
    static void SelectDeskWindow(LWindow* window);

private:
    struct SHooks {
        int id;
        Hook onDeactivate;
        Hook onActivate;
    };
    static std::vector<SHooks>& Hooks();
};
