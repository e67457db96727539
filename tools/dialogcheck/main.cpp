// Manual check of dialogs on a real display (see README.md next to this file): shows the dialog of
// a window description (default 8900, every control kind) from a resources folder, reports every
// message its controls broadcast, and on OK prints the values read back.
//
//   dialog_check <resources folder> [description number] [seconds before it gives up]

#include "LCheckBox.h"
#include "LEditText.h"
#include "LListBox.h"
#include "LMenuBar.h"
#include "LPopupButton.h"
#include "LWindow.h"
#include "QtControlTheme.h"
#include "QtEventSource.h"
#include "QtMenuBars.h"
#include "QtNativeControls.h"
#include "QtPopupMenus.h"
#include "QtWindowHost.h"
#include "ResourceStore.h"
#include "StDialogHandler.h"
#include "TickClock.h"
#include "UMenuBarDisplay.h"
#include "URegistrar.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <memory>

int main(int argc, char** argv) {
    QApplication qtApp(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: dialog_check <resources folder> [number] [seconds]\n");
        return 2;
    }
    ResourceStore::AddSearchFolder(argv[1]);
    const ResIDT id = ResIDT(argc > 2 ? std::atoi(argv[2]) : 8900);
    const UInt32 seconds = UInt32(argc > 3 ? std::atoi(argv[3]) : 60);
    QtEventSource source;
    EventSource::Install(&source);
    InstallQtWindowHosts();
    InstallQtControlTheme();
    InstallQtNativeControls();
    InstallQtPopupMenus();
    RegisterFrameworkClasses();
    InstallQtMenuBars();
    try {
        // With a menu bar 128 in the folder, a document window shows it beside the dialog.
        std::unique_ptr<LMenuBar> menuBar;
        std::unique_ptr<LWindow> document;
        if (ResourceStore::Exists(FourCC("MBAR"), 128)) {
            menuBar = std::make_unique<LMenuBar>(128);
            SWindowInfo info;
            info.title = Str255("Document");
            info.bounds = Rect{80, 660, 380, 960};
            document = std::make_unique<LWindow>(info);
            UMenuBarDisplay::AttachTo(*document);
            document->Show();
        }
        if (id == 0) {
            // Number 0: no dialog, only the document window and its menus.
            const UInt32 start = TickCount();
            while (TickCount() - start < seconds * 60) {
                source.NextEvent(*std::make_unique<EventRecord>());
            }
            return 0;
        }
        StDialogHandler handler(id, nullptr);
        LWindow* dialog = handler.GetDialog();
        dialog->Show();
        const UInt32 start = TickCount();
        while (TickCount() - start < seconds * 60) {
            const MessageT message = handler.DoDialog();
            if (message == 0) {
                continue;
            }
            std::printf("message %d\n", int(message));
            std::fflush(stdout);
            if (message == 900) {
                for (PaneIDT field : {101, 102}) {
                    if (auto* edit = dynamic_cast<LEditText*>(dialog->FindPaneByID(field))) {
                        Str255 text;
                        edit->GetDescriptor(text);
                        std::printf("field %d: \"%s\" value %d\n", int(field), text.ToString().c_str(),
                                    int(edit->GetValue()));
                    }
                }
                for (PaneIDT control : {111, 113, 114, 115, 116, 120, 123, 124, 125, 130, 133, 140}) {
                    if (auto* c = dynamic_cast<LControl*>(dialog->FindPaneByID(control))) {
                        std::printf("control %d: %d\n", int(control), int(c->GetValue()));
                    }
                }
                return 0;
            }
            if (message == 901) {
                std::printf("cancelled\n");
                return 1;
            }
        }
        std::printf("gave up\n");
    } catch (const LException& e) {
        std::fprintf(stderr, "error %d: %s\n", int(e.GetErrorCode()), e.what());
        return 3;
    }
    return 4;
}
