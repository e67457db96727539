#pragma once
// Everything a program needs on screen, for as long as this object lives: the Qt application,
// the Qt event source, Qt windows with their menu bars, the alerts, questions and file dialogs
// shown with Qt, and the watch for the system or the desktop ending the program. Programs make
// one at the top of main.

#include <memory>

class QtApplicationHost {
public:
    QtApplicationHost(int& argc, char** argv);
    ~QtApplicationHost();
    QtApplicationHost(const QtApplicationHost&) = delete;
    QtApplicationHost& operator=(const QtApplicationHost&) = delete;

private:
    struct Parts;
    std::unique_ptr<Parts> mParts;
};
