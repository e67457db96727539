#include "QtPrintDialogService.h"

#include "PrinterHost.h"
#include "StQtModalDialog.h"

#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>

bool QtPrintDialogService::AskPageSetup(LPrintSpec& ioSpec) {
    StQtModalDialog modal;
    QPrinter printer(QPrinter::HighResolution);
    ApplyPrintSpec(ioSpec, printer);
    QPageSetupDialog dialog(&printer);
    modal.Adopt(dialog);
    if (dialog.exec() != QDialog::Accepted) {
        return false;
    }
    // Page setup changes the paper only.
    LPrintSpec chosen = ioSpec;
    ReadPrintSpec(printer, chosen);
    ioSpec.paperRect = chosen.paperRect;
    ioSpec.pageRect = chosen.pageRect;
    return true;
}

bool QtPrintDialogService::AskPrint(LPrintSpec& ioSpec) {
    StQtModalDialog modal;
    QPrinter printer(QPrinter::HighResolution);
    ApplyPrintSpec(ioSpec, printer);
    QPrintDialog dialog(&printer);
    modal.Adopt(dialog);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange);
    dialog.setMinMax(1, 9999);
    if (dialog.exec() != QDialog::Accepted) {
        return false;
    }
    ReadPrintSpec(printer, ioSpec);
    return true;
}
