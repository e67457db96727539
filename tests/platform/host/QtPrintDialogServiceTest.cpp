// Print specs to Qt printers and back, and Qt's page-setup dialog keeping the paper when accepted.

#include "PrinterHost.h"
#include "QtPrintDialogService.h"

#include <QApplication>
#include <QDialog>
#include <QPrinter>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

TEST(QtPrintDialogService, SpecsSurviveAQtPrinter) {
    LPrintSpec a4;
    a4.paperRect = Rect{-5, -10, 837, 585}; // A4 with small margins
    a4.pageRect = Rect{0, 0, 832, 575};
    LPrintSpec landscape;
    landscape.paperRect = Rect{-18, -36, 594, 756};
    landscape.pageRect = Rect{0, 0, 576, 720};
    landscape.firstPage = 2;
    landscape.lastPage = 3;
    landscape.copies = 3;
    landscape.outputFile = "/tmp/out.pdf";
    for (const LPrintSpec& spec : {LPrintSpec{}, a4, landscape}) {
        QPrinter printer(QPrinter::HighResolution);
        ApplyPrintSpec(spec, printer);
        if (spec.firstPage != 1) {
            printer.setPrintRange(QPrinter::PageRange); // the print dialog's range
            printer.setFromTo(int(spec.firstPage), int(spec.lastPage));
        }
        LPrintSpec back;
        ReadPrintSpec(printer, back);
        back.printerName = spec.printerName;
        if (spec.outputFile.empty()) {
            back.copies = spec.copies; // a real printer may not keep a copy count of its own
        }
        EXPECT_EQ(back.paperRect, spec.paperRect);
        EXPECT_EQ(back.pageRect, spec.pageRect);
        EXPECT_EQ(back, spec);
    }
}

TEST(QtPrintDialogService, AcceptedPageSetupKeepsThePaper) {
    LPrintSpec spec;
    spec.paperRect = Rect{-5, -10, 837, 585};
    spec.pageRect = Rect{0, 0, 832, 575};
    spec.copies = 2;
    QTimer::singleShot(50, [] {
        if (QWidget* dialog = QApplication::activeModalWidget()) {
            static_cast<QDialog*>(dialog)->accept();
        }
    });
    LPrintSpec chosen = spec;
    QtPrintDialogService service;
    ASSERT_TRUE(service.AskPageSetup(chosen));
    EXPECT_EQ(chosen, spec);
}

} // namespace
