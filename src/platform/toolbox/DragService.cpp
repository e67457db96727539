/*
 * Hands a prepared drag to the one installed service, and reports it as cancelled when there is
 * none.
 */
#include "DragService.h"

#include "MacErrors.h"

namespace {
DragService* sCurrent = nullptr;
}

void DragService::Install(DragService* service) {
    sCurrent = service;
}

DragService* DragService::Current() {
    return sCurrent;
}

OSErr TrackDrag(DragRecord& drag, const EventRecord& mouseDown) {
    return sCurrent == nullptr ? OSErr(userCanceledErr) : sCurrent->TrackDrag(drag, mouseDown);
}
