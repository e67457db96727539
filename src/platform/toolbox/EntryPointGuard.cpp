/*
 * Logs and counts abandoned events; the count only grows, and a null text is logged as empty.
 */
#include "EntryPointGuard.h"

#include <QtGlobal>

namespace {
unsigned long sDropped = 0;
}

void NoteDroppedException(const char* where, ExceptionCode code, const char* what) noexcept {
    ++sDropped;
    qDebug("event abandoned in %s: error %d %s", where, int(code), what != nullptr ? what : "");
}

unsigned long DroppedExceptionCount() noexcept {
    return sDropped;
}
