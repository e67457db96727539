/*
 * Constructing the host builds the Qt application and the service objects in one Parts block, then
 * registers the services so that platform code reaches Qt through its own interfaces. Some
 * services live in Parts and are registered by address; others come from install functions that
 * take no arguments. The destructor withdraws the pointers into Parts while that block still
 * exists, and only then does the block go.
 */
#include "QtApplicationHost.h"

#include "ColorDialogService.h"
#include "ControlTheme.h"
#include "Cursors.h"
#include "DragService.h"
#include "EventSource.h"
#include "FileDialogService.h"
#include "NativeControl.h"
#include "PopupMenuService.h"
#include "PrintDialogService.h"
#include "QtAlertPresenter.h"
#include "QtBeep.h"
#include "QtColorDialogService.h"
#include "QtControlTheme.h"
#include "QtCursors.h"
#include "QtDragAndDrop.h"
#include "QtEventSource.h"
#include "QtFileDialogService.h"
#include "QtMenuBars.h"
#include "QtNativeControls.h"
#include "QtNoticePresenter.h"
#include "QtPlatformChoice.h"
#include "QtPopupMenus.h"
#include "QtPrintDialogService.h"
#include "QtQuestionService.h"
#include "QtSessionEnd.h"
#include "QtWindowHost.h"
#include "QuestionService.h"

#include <QApplication>

namespace {

// The arguments' count, once the platform is chosen: Qt takes the choice as the application is made.
int& WithPlatformChosen(int& argc, char** argv) {
    QtChoosePlatform(argc, argv);
    // The reference passes through to QApplication, which keeps it for its whole life; a reference
    // to a local copy of the count would dangle.
    return argc;
}

} // namespace

// Members are built top down and destroyed bottom up, so app exists before the first service and
// outlives the last one.
struct QtApplicationHost::Parts {
    Parts(int& argc, char** argv) : app(WithPlatformChosen(argc, argv), argv) {}
    QApplication app;
    QtEventSource events;
    QtQuestionService questions;
    QtFileDialogService fileDialogs;
    QtPrintDialogService printDialogs;
    QtColorDialogService colorDialogs;
    QtSessionEnd sessionEnd;
    QtNoticePresenter notices; // its boxes go before the application
};

QtApplicationHost::QtApplicationHost(int& argc, char** argv) : mParts(std::make_unique<Parts>(argc, argv)) {
    EventSource::Install(&mParts->events);
    InstallQtWindowHosts();
    InstallQtMenuBars();
    InstallQtControlTheme();
    InstallQtNativeControls();
    InstallQtPopupMenus();
    InstallQtCursors();
    InstallQtDragService();
    InstallQtBeep();
    QtAlertPresenter::Install();
    UNotices::SetPresenter(&mParts->notices);
    QuestionService::Install(&mParts->questions);
    FileDialogService::Install(&mParts->fileDialogs);
    PrintDialogService::Install(&mParts->printDialogs);
    ColorDialogService::Install(&mParts->colorDialogs);
}

// The body runs before mParts is destroyed, so none of these registries is left pointing at a
// destroyed member.
QtApplicationHost::~QtApplicationHost() {
    UNotices::SetPresenter(nullptr);
    ColorDialogService::Install(nullptr);
    PrintDialogService::Install(nullptr);
    FileDialogService::Install(nullptr);
    QuestionService::Install(nullptr);
    DragService::Install(nullptr);
    PopupMenuService::Install(nullptr);
    CursorDisplay::Install(nullptr);
    ControlTheme::Install(nullptr);
    NativeControl::InstallFactory(nullptr);
    EventSource::Install(nullptr);
}
