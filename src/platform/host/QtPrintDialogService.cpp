#include "QtPrintDialogService.h"

#include "PrinterHost.h"
#include "StQtModalDialog.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPageSetupDialog>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>

#include <algorithm>

namespace {

// The paper, upright, that the dialog shows for the paper given: the one its list of papers came up
// with. A size the list has not got comes up as another paper (a page of a size of its own as the
// list's first paper, a size within a few points of a standard paper as that paper); where the list
// cannot be asked, the standard paper near the given size is what it shows.
QSize PaperShown(const QPageSetupDialog& dialog, const Rect& paper) {
    if (const auto* papers = dialog.findChild<const QComboBox*>("pageSizeCombo")) {
        const QPageSize shown = papers->currentData().value<QPageSize>();
        if (shown.isValid()) {
            return shown.sizePoints();
        }
    }
    const QSizeF portrait(std::min(paper.Width(), paper.Height()), std::max(paper.Width(), paper.Height()));
    return QPageSize(portrait, QPageSize::Point, QString(), QPageSize::FuzzyMatch).sizePoints();
}

// Whether the dialog gave back what it showed for the printSpec: accepting a page of a size the
// dialog cannot show unchanged would make it the paper shown in its place.
bool AcceptedAsShown(const LPrintSpec& given, QSize shown, const LPrintSpec& chosen) {
    const bool landscape = given.paperRect.Width() > given.paperRect.Height();
    const QSize chosenSize(chosen.paperRect.Width(), chosen.paperRect.Height());
    return chosenSize == (landscape ? shown.transposed() : shown) && chosen.Margins() == given.Margins();
}

} // namespace

bool QtPrintDialogService::AskPageSetup(LPrintSpec& ioSpec) {
    StQtModalDialog modal;
    QPrinter printer(QPrinter::HighResolution);
    ApplyPrintSpec(ioSpec, printer);
    QPageSetupDialog dialog(&printer);
    const QSize shown = PaperShown(dialog, ioSpec.paperRect);
    modal.Adopt(dialog);
    if (dialog.exec() != QDialog::Accepted) {
        return false;
    }
    // Page setup changes the paper only.
    LPrintSpec chosen = ioSpec;
    ReadPrintSpec(printer, chosen);
    if (AcceptedAsShown(ioSpec, shown, chosen)) {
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
    // The proposed PDF goes into the dialog's field for it, and only there: given to the printer
    // as its output file, it would make printing into a file the dialog's first choice over the
    // user's printer. A PDF chosen before stays proposed.
    auto* pdfName = dialog.findChild<QLineEdit*>(QStringLiteral("filename"));
    if (pdfName != nullptr && ioSpec.outputFile.empty() && !ioSpec.proposedFile.empty()) {
        pdfName->setText(QString::fromStdString(ioSpec.proposedFile));
    }
    if (dialog.exec() != QDialog::Accepted) {
        return false;
    }
    ReadPrintSpec(printer, ioSpec);
    return true;
}
