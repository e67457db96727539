// Print settings to Qt printers and back, and Qt's page-setup dialog keeping the paper when accepted.

#include "QtPrintDialogService.h"
#include "PrinterHost.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPrinter>
#include <QRadioButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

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
    for (const LPrintSpec& printSpec : {LPrintSpec{}, a4, landscape}) {
        QPrinter printer(QPrinter::HighResolution);
        ApplyPrintSpec(printSpec, printer);
        if (printSpec.firstPage != 1) {
            printer.setPrintRange(QPrinter::PageRange); // the print dialog's range
            printer.setFromTo(int(printSpec.firstPage), int(printSpec.lastPage));
        }
        LPrintSpec back;
        ReadPrintSpec(printer, back);
        back.printerName = printSpec.printerName;
        if (printSpec.outputFile.empty()) {
            back.copies = printSpec.copies; // a real printer may not keep a copy count of its own
        }
        EXPECT_EQ(back.paperRect, printSpec.paperRect);
        EXPECT_EQ(back.pageRect, printSpec.pageRect);
        EXPECT_EQ(back, printSpec);
    }
}

TEST(QtPrintDialogService, AcceptedPageSetupKeepsThePaper) {
    struct SCase {
        const char* name;
        Rect paper, page;
    };
    const SCase cases[] = {
        {"A4 with small margins", Rect{-5, -10, 837, 585}, Rect{0, 0, 832, 575}},
        // The paper of a score whose page is letter turned, as the score gives it.
        {"letter turned", Rect{0, 0, 612, 792}, Rect{0, 0, 612, 792}},
        {"legal", Rect{-18, -18, 990, 594}, Rect{0, 0, 972, 576}},
        // Pages as wide or as tall as letter, upright and turned, as the scores give them.
        {"legal turned", Rect{0, 0, 612, 1008}, Rect{0, 0, 612, 1008}},
        {"ledger", Rect{0, 0, 792, 1224}, Rect{0, 0, 792, 1224}},
        {"statement turned", Rect{0, 0, 396, 612}, Rect{0, 0, 396, 612}},
        // A page of a size of its own that no paper of the dialog has: shown as another paper.
        {"as tall as letter, narrower", Rect{0, 0, 792, 540}, Rect{0, 0, 792, 540}},
        {"as tall as letter turned, narrower", Rect{-18, -18, 522, 774}, Rect{0, 0, 504, 756}},
        // A page of a size of its own (the preferences take any size in inches), a little less
        // than letter: the dialog shows it as letter.
        {"a page of its own", Rect{0, 0, 790, 610}, Rect{0, 0, 790, 610}},
        {"a page of its own, turned", Rect{-9, -9, 601, 781}, Rect{0, 0, 592, 772}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        LPrintSpec printSpec;
        printSpec.paperRect = c.paper;
        printSpec.pageRect = c.page;
        printSpec.copies = 2;
        QTimer::singleShot(50, [] {
            if (QWidget* dialog = QApplication::activeModalWidget()) {
                static_cast<QDialog*>(dialog)->accept();
            }
        });
        LPrintSpec chosen = printSpec;
        QtPrintDialogService service;
        ASSERT_TRUE(service.AskPageSetup(chosen));
        EXPECT_EQ(chosen, printSpec);
    }
}

// What the user changes in the dialog is taken, also for a page the dialog showed as the standard
// paper near it.
TEST(QtPrintDialogService, APaperChangedInPageSetupIsTaken) {
    struct SCase {
        const char* name;
        Rect paper;
        std::function<void(QWidget&)> change;
        Rect chosen;
    };
    const auto paper = [](const char* name) {
        return [name](QWidget& dialog) {
            for (QComboBox* box : dialog.findChildren<QComboBox*>()) {
                if (const int i = box->findText(name, Qt::MatchStartsWith); i >= 0) {
                    box->setCurrentIndex(i);
                    return;
                }
            }
            ADD_FAILURE() << "no paper " << name;
        };
    };
    const auto turned = [](QWidget& dialog) {
        for (QRadioButton* button : dialog.findChildren<QRadioButton*>()) {
            if (button->text() == "Landscape") {
                button->click();
                return;
            }
        }
        ADD_FAILURE() << "no Landscape";
    };
    const SCase cases[] = {
        {"letter to A4", Rect{0, 0, 792, 612}, paper("A4"), Rect{0, 0, 842, 595}},
        // One side changes, the other stays: upright the width, turned the height.
        {"letter to legal", Rect{0, 0, 792, 612}, paper("Legal"), Rect{0, 0, 1008, 612}},
        {"letter turned to legal", Rect{0, 0, 612, 792}, paper("Legal"), Rect{0, 0, 612, 1008}},
        {"a page of its own to A4", Rect{0, 0, 790, 610}, paper("A4"), Rect{0, 0, 842, 595}},
        {"a page of its own turned", Rect{0, 0, 790, 610}, turned, Rect{0, 0, 612, 792}},
        {"as tall as letter, narrower, to A4", Rect{0, 0, 792, 540}, paper("A4"), Rect{0, 0, 842, 595}},
        {"as tall as letter, narrower, to legal", Rect{0, 0, 792, 540}, paper("Legal"),
         Rect{0, 0, 1008, 612}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        LPrintSpec printSpec;
        printSpec.paperRect = c.paper;
        printSpec.pageRect = c.paper;
        QTimer::singleShot(50, [&c] {
            if (QWidget* dialog = QApplication::activeModalWidget()) {
                c.change(*dialog);
                static_cast<QDialog*>(dialog)->accept();
            }
        });
        QtPrintDialogService service;
        ASSERT_TRUE(service.AskPageSetup(printSpec));
        EXPECT_EQ(printSpec.paperRect, c.chosen);
    }
}

// The print dialog's field for a PDF shows the file proposed for the score, or the one chosen before;
// printing into a file as shown writes that file.
TEST(QtPrintDialogService, ThePrintDialogProposesThePdfFileItIsGiven) {
    struct SCase {
        const char* name;
        std::string chosenBefore;
        std::string shown;
    };
    const std::string proposed = "/home/anna/Tanz in \u0141\u00f3d\u017a.pdf";
    const SCase cases[] = {
        {"proposed", "", proposed},
        {"chosen before", "/tmp/earlier.pdf", "/tmp/earlier.pdf"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        LPrintSpec printSpec;
        printSpec.jobName = "Tanz in \u0141\u00f3d\u017a";
        printSpec.proposedFile = proposed;
        printSpec.outputFile = c.chosenBefore;
        QString shown;
        bool intoFile = false;
        QTimer::singleShot(50, [&] {
            if (QWidget* dialog = QApplication::activeModalWidget()) {
                if (auto* field = dialog->findChild<QLineEdit*>("filename")) {
                    shown = field->text();
                }
                if (auto* printers = dialog->findChild<QComboBox*>("printers")) {
                    intoFile = printers->currentIndex() == printers->count() - 1; // "Print to File (PDF)"
                }
                static_cast<QDialog*>(dialog)->accept();
            }
        });
        QtPrintDialogService service;
        ASSERT_TRUE(service.AskPrint(printSpec));
        EXPECT_EQ(shown.toStdString(), c.shown);
        if (intoFile) {
            EXPECT_EQ(printSpec.outputFile, c.shown);
        }
    }
}

} // namespace
