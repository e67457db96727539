#pragma once
// No C++ exception may cross Qt's event dispatch. Every place where Qt calls into the program
// (widget events, timers, actions, the run loop's dispatch) goes through CatchAtEntryPoint: an
// exception that reaches it abandons the event, as the old event loop did, and the program goes on.
// Failures the user must hear of are caught and reported where they happen, never here.

#include "LException.h"

#include <exception>
#include <utility>

// Notes an abandoned event in the debugging output and counts it.
void NoteDroppedException(const char* where, ExceptionCode code, const char* what) noexcept;
// How many events were abandoned so far (for tests and diagnostics).
unsigned long DroppedExceptionCount() noexcept;

// Runs f; returns false when an exception abandoned it.
template <class F> bool CatchAtEntryPoint(const char* where, F&& f) noexcept {
    try {
        std::forward<F>(f)();
        return true;
    } catch (const LException& e) {
        NoteDroppedException(where, e.GetErrorCode(), e.what());
    } catch (const std::exception& e) {
        NoteDroppedException(where, 0, e.what());
    } catch (...) {
        NoteDroppedException(where, 0, "unknown exception");
    }
    return false;
}
