#pragma once
// The page-setup and print dialogs. The host shows Qt's; tests install scripted answers.

#include "LPrintSpec.h"

class PrintDialogService {
public:
    virtual ~PrintDialogService() = default;
    // Each edits the printSpec; false (and the printSpec unchanged) when the user cancelled.
    virtual bool AskPageSetup(LPrintSpec& ioSpec) = 0;
    virtual bool AskPrint(LPrintSpec& ioSpec) = 0;

    // The service in use; nullptr means none, and every dialog is cancelled. The caller keeps
    // ownership.
    static void Install(PrintDialogService* service);
    static PrintDialogService* Current();
};

namespace UPrinting {

// Through the installed service; false when none is installed or the user cancelled.
bool AskPageSetup(LPrintSpec& ioSpec);
bool AskPrint(LPrintSpec& ioSpec);

} // namespace UPrinting
