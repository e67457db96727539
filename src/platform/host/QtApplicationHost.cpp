#include "QtApplicationHost.h"

#include "ControlTheme.h"
#include "Cursors.h"
#include "EventSource.h"
#include "NativeControl.h"
#include "FileDialogService.h"
#include "QtAlertPresenter.h"
#include "QtControlTheme.h"
#include "QtCursors.h"
#include "QtEventSource.h"
#include "QtFileDialogService.h"
#include "QtMenuBars.h"
#include "QtNativeControls.h"
#include "QtQuestionService.h"
#include "QtWindowHost.h"
#include "QuestionService.h"

#include <QApplication>

struct QtApplicationHost::Parts {
    Parts(int& argc, char** argv) : app(argc, argv) {}
    QApplication app;
    QtEventSource events;
    QtQuestionService questions;
    QtFileDialogService fileDialogs;
};

QtApplicationHost::QtApplicationHost(int& argc, char** argv) : mParts(std::make_unique<Parts>(argc, argv)) {
    EventSource::Install(&mParts->events);
    InstallQtWindowHosts();
    InstallQtMenuBars();
    InstallQtNativeControls();
    InstallQtControlTheme();
    InstallQtCursors();
    QtAlertPresenter::Install();
    QuestionService::Install(&mParts->questions);
    FileDialogService::Install(&mParts->fileDialogs);
}

QtApplicationHost::~QtApplicationHost() {
    FileDialogService::Install(nullptr);
    QuestionService::Install(nullptr);
    CursorDisplay::Install(nullptr);
    ControlTheme::Install(nullptr);
    NativeControl::InstallFactory(nullptr);
    EventSource::Install(nullptr);
}
