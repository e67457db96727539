#include "QtPrintDialogService.h"

#include "PrinterHost.h"
#include "StQtModalDialog.h"

#include <QPageSetupDialog>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>

#include <algorithm>

namespace {

// Whether the dialog gave back what it showed for the printSpec: Qt's dialog shows a paper within a
// few points of a standard size as that standard paper, so accepting it unchanged would make a page
// of a size of its own that paper.
bool AcceptedAsShown(const LPrintSpec& given, const LPrintSpec& chosen) {
    const Rect& paper = given.paperRect;
    const bool landscape = paper.Width() > paper.Height();
    const QSizeF portrait(std::min(paper.Width(), paper.Height()), std::max(paper.Width(), paper.Height()));
    const QSize shown = QPageSize(portrait, QPageSize::Point, QString(), QPageSize::FuzzyMatch).sizePoints();
    const QSize chosenSize(chosen.paperRect.Width(), chosen.paperRect.Height());
    return chosenSize == (landscape ? shown.transposed() : shown) && chosen.Margins() == given.Margins();
}

} // namespace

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
    if (AcceptedAsShown(ioSpec, chosen)) {
        return true;
    }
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
