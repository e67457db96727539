/*
 * Holds the one factory in a function-local static, made on first use; while it is empty, Make
 * returns nullptr.
 */
#include "NativeControl.h"

namespace {
NativeControl::Factory& TheFactory() {
    static NativeControl::Factory factory;
    return factory;
}
} // namespace

void NativeControl::InstallFactory(Factory factory) {
    TheFactory() = std::move(factory);
}

std::unique_ptr<NativeControl> NativeControl::Make(LPane& pane, EKind kind, Client& client) {
    return TheFactory() ? TheFactory()(pane, kind, client) : nullptr;
}
