#include "USelectionDrag.h"

namespace {
USelectionDrag::Handler sHandler = nullptr;
}

void USelectionDrag::SetHandler(Handler handler) {
    sHandler = handler;
}

bool USelectionDrag::Run(const EventRecord& mouseDown) {
    return sHandler != nullptr && sHandler(mouseDown);
}
