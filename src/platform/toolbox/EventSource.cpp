/*
 * Holds the process-wide pointer to the input source, without owning it.
 */
#include "EventSource.h"

namespace {
EventSource* sCurrent = nullptr;
}

void EventSource::Install(EventSource* source) {
    sCurrent = source;
}

EventSource* EventSource::Current() {
    return sCurrent;
}
