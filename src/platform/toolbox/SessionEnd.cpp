#include "SessionEnd.h"

#include "EntryPointGuard.h"

namespace {
SessionEnd::Saver& TheSaver() {
    static SessionEnd::Saver saver;
    return saver;
}
SessionEnd::LogoutQuestion& TheQuestion() {
    static SessionEnd::LogoutQuestion question;
    return question;
}
} // namespace

void SessionEnd::SetSaver(Saver saver) {
    TheSaver() = std::move(saver);
}

void SessionEnd::SetLogoutQuestion(LogoutQuestion question) {
    TheQuestion() = std::move(question);
}

void SessionEnd::Save() {
    // Called from a signal's wake-up inside whatever event loop runs: nothing thrown may reach Qt.
    if (const Saver saver = TheSaver()) {
        CatchAtEntryPoint("saving as the program ends", saver);
    }
}

bool SessionEnd::AskLogout(bool mayAsk) {
    const LogoutQuestion question = TheQuestion();
    if (!question) {
        return true;
    }
    // A question that failed half-way keeps the program, and the user's scores, where they are.
    bool goOn = false;
    CatchAtEntryPoint("the logout question", [&] { goOn = question(mayAsk); });
    return goOn;
}
