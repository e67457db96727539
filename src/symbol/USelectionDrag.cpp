/*
 * Holds one installed drag handler and passes each mouse-down to it, if any.
 */
#include "USelectionDrag.h"

namespace {
USelectionDrag::Handler sHandler = nullptr;
}

void USelectionDrag::SetHandler(Handler handler) {
    sHandler = handler;
}

void USelectionDrag::Run(const EventRecord& mouseDown) {
    if (sHandler != nullptr) {
        sHandler(mouseDown);
    }
}
