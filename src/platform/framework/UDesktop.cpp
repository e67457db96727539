#include "UDesktop.h"

#include <algorithm>
#include <utility>

std::vector<UDesktop::SHooks>& UDesktop::Hooks() {
    static std::vector<SHooks> hooks;
    return hooks;
}

// Hooks are walked on a copy: one may register or remove hooks while it runs.
void UDesktop::Deactivate() {
    const std::vector<SHooks> hooks = Hooks();
    for (const SHooks& h : hooks) {
        if (h.onDeactivate) {
            h.onDeactivate();
        }
    }
}

void UDesktop::Activate() {
    const std::vector<SHooks> hooks = Hooks();
    for (const SHooks& h : hooks) {
        if (h.onActivate) {
            h.onActivate();
        }
    }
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
