#pragma once
// What the program does when it is ended from outside rather than by its own Quit: the system
// ending it (SIGTERM at a shutdown or a logout, SIGHUP when its terminal or session goes) and a
// desktop session manager asking before a logout. The host watches for both and calls what the
// program installed here, on the program's one thread, between events.

#include <functional>

class SessionEnd {
public:
    // The system is ending the program: keep what can be kept without asking anyone. The program
    // ends as soon as it returns, whatever it returns or throws.
    using Saver = std::function<void()>;
    // The desktop asks whether its logout may go on. mayAsk: the session manager lets the program
    // show questions now; without it nothing may wait for the user. True lets the logout go on.
    using LogoutQuestion = std::function<bool(bool mayAsk)>;

    // Installed by the program; an empty function removes it. Without a saver the program ends
    // at once; without a question every logout goes on.
    static void SetSaver(Saver saver);
    static void SetLogoutQuestion(LogoutQuestion question);

    // Called by the host.
    static void Save();
    static bool AskLogout(bool mayAsk);
};
