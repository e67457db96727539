/*
 * Keeps one process-wide attacher function and passes windows to it; installing another replaces
 * it, and an empty one makes AttachTo do nothing.
 */
#include "UMenuBarDisplay.h"

namespace {
UMenuBarDisplay::Attacher& TheAttacher() {
    static UMenuBarDisplay::Attacher attacher;
    return attacher;
}
} // namespace

void UMenuBarDisplay::InstallAttacher(Attacher attacher) {
    TheAttacher() = std::move(attacher);
}

void UMenuBarDisplay::AttachTo(LWindow& window) {
    if (TheAttacher()) {
        TheAttacher()(window);
    }
}
