/*
 * Keeps the installed popup service as a bare pointer and passes popup requests to it, guarding
 * both the call and its answer.
 */
#include "PopupMenuService.h"

namespace {
PopupMenuService* sCurrent = nullptr;
}

void PopupMenuService::Install(PopupMenuService* service) {
    sCurrent = service;
}

PopupMenuService* PopupMenuService::Current() {
    return sCurrent;
}

SInt16 PopUpMenuSelect(const std::vector<Str255>& items, Point globalTopLeft, SInt16 currentItem) {
    if (sCurrent == nullptr || items.empty()) {
        return 0;
    }
    const SInt16 chosen = sCurrent->PopUpMenuSelect(items, globalTopLeft, currentItem);
    // An answer outside 1 to items.size() becomes 0, so a caller may index with a nonzero answer
    // minus one.
    return chosen >= 1 && size_t(chosen) <= items.size() ? chosen : SInt16(0);
}
