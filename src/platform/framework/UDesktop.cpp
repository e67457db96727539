/*
 * Keeps three process-wide records: the windows a deactivation made inactive with its nesting
 * depth, the registered hooks, and the windows that have a modal over them. Deactivate and
 * Activate have to be called in pairs, since only the outermost pair touches windows, while the
 * hooks run on every call. The modal list is independent of the depth and changes only through
 * AddModalOver and RemoveModalOver.
 */
#include "UDesktop.h"

#include "LWindow.h"
#include "TPaneRef.h"

#include <algorithm>
#include <utility>

namespace {

// The windows the outermost deactivation made inactive, and how deep deactivations nest.
struct SDeactivated {
    int depth = 0;
    std::vector<TPaneRef<LWindow>> windows;
};

SDeactivated& Deactivated() {
    static SDeactivated state;
    return state;
}

} // namespace

std::vector<UDesktop::SHooks>& UDesktop::Hooks() {
    static std::vector<SHooks> hooks;
    return hooks;
}

// Hooks are walked on a copy: one may register or remove hooks while it runs.
void UDesktop::Deactivate() {
    SDeactivated& state = Deactivated();
    // Windows are gathered only on the step from 0 to 1. A nested second call takes the depth from
    // 1 to 2 and leaves the remembered list as it is.
    if (state.depth++ == 0) {
        state.windows.clear();
        for (LWindow* window : LWindow::GetWindowList()) {
            if (window->IsVisible() && window->IsActive() &&
                (window->IsFloating() || window == FetchTopRegular())) {
                state.windows.emplace_back(window);
            }
        }
        // A separate loop, so that every window was chosen before any of them changed state. An
        // entry reads as nullptr if its window is destroyed by an earlier Deactivate.
        for (LWindow* window : state.windows) {
            if (window != nullptr) {
                window->Deactivate();
            }
        }
    }
    const std::vector<SHooks> hooks = Hooks();
    for (const SHooks& h : hooks) {
        if (h.onDeactivate) {
            h.onDeactivate();
        }
    }
}

void UDesktop::Activate() {
    SDeactivated& state = Deactivated();
    // From 2 the depth falls to 1 and no window changes; from 1 it falls to 0 and the windows come
    // back. An unpaired call finds 0 and runs only the hooks.
    if (state.depth > 0 && --state.depth == 0) {
        // A window closed while the alert was up is skipped.
        const std::vector<TPaneRef<LWindow>> windows = std::move(state.windows);
        // This call now owns the list, so a Deactivate started by a window's Activate can fill
        // state.windows again without disturbing the loop below.
        state.windows.clear();
        for (LWindow* window : windows) {
            if (window != nullptr) {
                window->Activate();
            }
        }
    }
    const std::vector<SHooks> hooks = Hooks();
    for (const SHooks& h : hooks) {
        if (h.onActivate) {
            h.onActivate();
        }
    }
}

bool UDesktop::IsDeactivated() {
    return Deactivated().depth > 0;
}

namespace {
std::vector<const LWindow*>& ModalOver() {
    static std::vector<const LWindow*> windows;
    return windows;
}
} // namespace

void UDesktop::AddModalOver(const LWindow* window) {
    if (window != nullptr) {
        ModalOver().push_back(window);
    }
}

void UDesktop::RemoveModalOver(const LWindow* window) {
    auto& windows = ModalOver();
    // Removes one entry only: a window added twice, for two nested modals, still counts as covered
    // after the first ends.
    if (const auto it = std::find(windows.begin(), windows.end(), window); it != windows.end()) {
        windows.erase(it);
    }
}

bool UDesktop::HasModalOver(const LWindow* window) {
    const auto& windows = ModalOver();
    return window != nullptr && std::find(windows.begin(), windows.end(), window) != windows.end();
}

int UDesktop::AddHooks(Hook onDeactivate, Hook onActivate) {
    static int nextId = 1;
    Hooks().push_back({nextId, std::move(onDeactivate), std::move(onActivate)});
    return nextId++;
}

void UDesktop::RemoveHooks(int id) {
    auto& hooks = Hooks();
    hooks.erase(std::remove_if(hooks.begin(), hooks.end(), [id](const SHooks& h) { return h.id == id; }),
                hooks.end());
}

LWindow* UDesktop::FetchTopFloater() {
    // The first match is the answer, so this relies on the window list running from front to back.
    for (LWindow* window : LWindow::GetWindowList()) {
        if (window->IsFloating() && window->IsVisible()) {
            return window;
        }
    }
    return nullptr;
}

LWindow* UDesktop::FetchTopRegular() {
    for (LWindow* window : LWindow::GetWindowList()) {
        if (!window->IsFloating() && window->IsVisible()) {
            return window;
        }
    }
    return nullptr;
}

void UDesktop::SelectDeskWindow(LWindow* window) {
    if (window != nullptr) {
        window->Select();
    }
}
