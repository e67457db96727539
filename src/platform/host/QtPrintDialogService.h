#pragma once
// The page-setup and print dialogs as Qt's.

#include "PrintDialogService.h"

class QtPrintDialogService final : public PrintDialogService {
public:
    bool AskPageSetup(LPrintSpec& ioSpec) override;
    bool AskPrint(LPrintSpec& ioSpec) override;
};
