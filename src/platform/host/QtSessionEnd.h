#pragma once
// The program's end from outside, for as long as this object lives: SIGTERM and SIGHUP (what a
// shutdown or a logout sends to a program no session manager asked first, and what a closed
// terminal sends) and the desktop session manager's question before a logout.
//
// A signal handler may do almost nothing safely, so it only wakes the event loop through a pipe;
// the program's saver (SessionEnd) then runs on the program's own thread from whatever event loop
// runs, a modal dialog's included, and the program ends with the signal that ended it. The wait is
// bounded: a second signal, or a save still running after boundSeconds (a hung network disk), ends
// the program at once, saved or not. The session manager's question goes to the program's logout
// question; its answer No cancels the logout where the session manager allows that.

#include <memory>

class QtSessionEnd {
public:
    explicit QtSessionEnd(unsigned boundSeconds = kBoundSeconds);
    ~QtSessionEnd();
    QtSessionEnd(const QtSessionEnd&) = delete;
    QtSessionEnd& operator=(const QtSessionEnd&) = delete;

    // Long enough for a large score on a slow disk, short of the time a desktop gives a program
    // before it kills it.
    static constexpr unsigned kBoundSeconds = 10;

private:
    struct Parts;
    std::unique_ptr<Parts> mParts;
};
