/*
 * Holds the installed print dialog service and forwards both dialogs to it; with none installed
 * the answer is false and ioSpec is left untouched.
 */
#include "PrintDialogService.h"

namespace {
PrintDialogService* sCurrent = nullptr;
}

void PrintDialogService::Install(PrintDialogService* service) {
    sCurrent = service;
}

PrintDialogService* PrintDialogService::Current() {
    return sCurrent;
}

namespace UPrinting {

bool AskPageSetup(LPrintSpec& ioSpec) {
    return sCurrent != nullptr && sCurrent->AskPageSetup(ioSpec);
}

bool AskPrint(LPrintSpec& ioSpec) {
    return sCurrent != nullptr && sCurrent->AskPrint(ioSpec);
}

} // namespace UPrinting
