/*
 * Prints a source's pages onto paper or into a PDF, and carries settings between LPrintSpec and
 * QPrinter. Print cuts the page range to what exists and picks the device; PrintSheets runs one
 * painter over all sheets, and DrawSheet gives each sheet a port of its own on that painter. The
 * painter is scaled once, before the first sheet, so the source draws in its own units throughout.
 * Rectangles in the printSpec are in points, with the printable part inside the paper.
 */
#include "UPrintJob.h"

#include "LException.h"
#include "MacErrors.h"
#include "PrinterHost.h"
#include "QDHost.h"
#include "QuickDraw.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

// The paper and margins of the printSpec, as Qt's print devices take them.
QPageLayout SheetLayout(const LPrintSpec& printSpec) {
    const Rect& paper = printSpec.paperRect;
    const Rect& page = printSpec.pageRect;
    // Qt wants the page size upright and the turn given separately: paper 792 wide and 612 high
    // becomes a 612 x 792 page, Landscape.
    const bool landscape = paper.Width() > paper.Height();
    const QSizeF portrait(std::min(paper.Width(), paper.Height()), std::max(paper.Width(), paper.Height()));
    // Margins are the gaps between paper and page, and a page reaching past the paper counts as no
    // margin. Paper from -18 to 594 across with a page from 0 to 576 gives 18 points on the left
    // and 18 on the right.
    const QMarginsF margins(std::max(0, page.left - paper.left), std::max(0, page.top - paper.top),
                            std::max(0, paper.right - page.right), std::max(0, paper.bottom - page.bottom));
    QPageLayout layout(QPageSize(portrait, QPageSize::Point, QString(), QPageSize::FuzzyMatch),
                       landscape ? QPageLayout::Landscape : QPageLayout::Portrait, margins,
                       QPageLayout::Point);
    layout.setMode(QPageLayout::FullPageMode); // margins as given, however small
    return layout;
}

} // namespace

void ApplyPrintSpec(const LPrintSpec& printSpec, QPrinter& printer) {
    // The name goes first: naming a valid printer makes Qt switch to native output, which would
    // undo the PDF format chosen below.
    if (!printSpec.printerName.empty()) {
        printer.setPrinterName(QString::fromStdString(printSpec.printerName));
    }
    if (!printSpec.outputFile.empty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(printSpec.outputFile));
    }
    printer.setPageLayout(SheetLayout(printSpec));
    printer.setCopyCount(std::max<int>(1, printSpec.copies));
    if (!printSpec.jobName.empty()) {
        printer.setDocName(QString::fromStdString(printSpec.jobName));
    }
}

// The reverse of ApplyPrintSpec for the paper, printer, file and copies, with the page range read
// as well; the job name is left as it was.
void ReadPrintSpec(const QPrinter& printer, LPrintSpec& printSpec) {
    const QPageLayout layout = printer.pageLayout();
    const QRectF full = layout.fullRectPoints();
    const QMarginsF margins = layout.margins(QPageLayout::Point);
    // Adding a half before the cast rounds to the nearest point, which holds for sizes and margins
    // that are not negative.
    const SInt32 width = SInt32(full.width() + 0.5), height = SInt32(full.height() + 0.5);
    const SInt32 left = SInt32(margins.left() + 0.5), top = SInt32(margins.top() + 0.5);
    const SInt32 right = SInt32(margins.right() + 0.5), bottom = SInt32(margins.bottom() + 0.5);
    // The printable part starts at (0, 0), so the paper's corner lies at minus the margins. A 612
    // x 792 sheet with 18-point margins gives paper from (-18, -18) to 594 across and 774 down,
    // and a page 576 wide and 756 high.
    printSpec.paperRect = Rect{-top, -left, height - top, width - left};
    printSpec.pageRect = Rect{0, 0, height - top - bottom, width - left - right};
    printSpec.printerName = printer.printerName().toStdString();
    printSpec.outputFile = printer.outputFormat() == QPrinter::PdfFormat
                               ? printer.outputFileName().toStdString()
                               : std::string();
    printSpec.copies = UInt16(std::max(1, printer.copyCount()));
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        printSpec.firstPage = UInt32(printer.fromPage());
        // An end before the start prints the one starting page: from 3 to 0 becomes 3 to 3.
        printSpec.lastPage = UInt32(std::max(printer.fromPage(), printer.toPage()));
    } else {
        printSpec.firstPage = 1;
        // Stands for all pages, as Print cuts the end to the source's page count.
        printSpec.lastPage = 9999;
    }
}

namespace {

// Zero or a negative answer counts as 1, which keeps SheetScale from dividing by zero.
double SourceUnitsPerPoint(const PrintPanelSource& source) {
    return source.UnitsPerPoint() > 0 ? source.UnitsPerPoint() : 1.0;
}

constexpr int kPdfDotsPerInch = 1200; // as a high-resolution printer writing PDF

// Draws the sheets of pages first .. last, sends times over, onto the device; abort cancels the
// device's job after a failure.
FileResult PrintSheets(QPagedPaintDevice& device, int dotsPerInch, int sends, UInt32 first, UInt32 last,
                       const LPrintSpec& printSpec, PrintPanelSource& source,
                       const std::function<void()>& abort) {
    QPainter painter;
    if (!painter.begin(&device)) {
        return FileResult{ioErr, "The printer cannot be opened."};
    }
    const double scale = UPrintJob::SheetScale(dotsPerInch, source);
    painter.scale(scale, scale);
    // One store for the whole job, so a frame worked out on one sheet is found again on later
    // sheets and copies.
    const std::shared_ptr<VectorFrames> frames = NewVectorFrames();
    try {
        bool firstSheet = true;
        for (int copy = 0; copy < sends; ++copy) {
            for (UInt32 page = first; page <= last; ++page) {
                // Beginning the painter already opened the first sheet, so a new page is asked for
                // only before later ones, including the first page of a second copy. Two copies of
                // pages 1 to 3 go out as 1, 2, 3, 1, 2, 3.
                if (!firstSheet && !device.newPage()) {
                    throw LException(ioErr, "The printer refused a new page.");
                }
                firstSheet = false;
                UPrintJob::DrawSheet(painter, printSpec, source, page, frames);
            }
        }
    } catch (const LException& e) {
        // Only an LException becomes a result here; other exceptions pass on to the caller. The
        // painter is ended before the device's job is cancelled.
        painter.end();
        abort();
        return UFiles::FailureOf(e);
    }
    if (!painter.end()) {
        return FileResult{ioErr, "The printout could not be finished."};
    }
    return {};
}

} // namespace

namespace UPrintJob {

FileResult Print(const LPrintSpec& printSpec, PrintPanelSource& source) {
    const UInt32 first = std::max<UInt32>(1, printSpec.firstPage);
    const UInt32 last = std::min(printSpec.lastPage, source.CountPages());
    // Nothing to print counts as success, and no printer or file is touched. With 12 pages, a
    // range of 1 to 9999 becomes 1 to 12, while one starting at 13 ends here.
    if (first > last) {
        return {};
    }
    if (!printSpec.outputFile.empty()) {
        // The PDF is made in memory and reaches its file only whole, through the file writer: a
        // full disk leaves no half-written PDF, and an existing file stays as it was.
        QBuffer pdf;
        pdf.open(QIODevice::WriteOnly);
        {
            QPdfWriter writer(&pdf);
            writer.setResolution(kPdfDotsPerInch);
            writer.setPageLayout(SheetLayout(printSpec));
            writer.setTitle(QString::fromStdString(printSpec.jobName));
            // Copies are drawn out in full, one set after another, into the PDF. There is no job
            // to cancel on failure, as the buffer is simply dropped.
            const FileResult drawn =
                PrintSheets(writer, writer.resolution(), std::max<int>(1, printSpec.copies), first, last,
                            printSpec, source, [] {});
            if (!drawn) {
                return drawn;
            }
        }
        return UFiles::ReplaceFile(FSSpec{printSpec.outputFile}, pdf.data().constData(),
                                   std::size_t(pdf.data().size()));
    }
    QPrinter printer(QPrinter::HighResolution);
    ApplyPrintSpec(printSpec, printer);
    printer.setFullPage(true); // we place the printable part ourselves
    // The printer makes the copies when it can; otherwise the pages are sent again.
    const int sends = printer.supportsMultipleCopies() ? 1 : std::max<int>(1, printSpec.copies);
    return PrintSheets(printer, printer.resolution(), sends, first, last, printSpec, source,
                       [&printer] { printer.abort(); });
}

// Device dots for each source unit: at 1200 dots an inch and 2 units a point, 1200 / 72 / 2 is
// about 8.33.
double SheetScale(double dotsPerInch, const PrintPanelSource& source) {
    return dotsPerInch / 72.0 / SourceUnitsPerPoint(source);
}

void DrawSheet(QPainter& painter, const LPrintSpec& printSpec, PrintPanelSource& source, UInt32 page,
               const std::shared_ptr<VectorFrames>& frames) {
    const double units = SourceUnitsPerPoint(source);
    // Points become whole source units, rounded to the nearest: at 2 units a point, a paper edge
    // at -18 goes to -36 and a page width of 576 to 1152.
    const auto inUnits = [units](const Rect& r) {
        const auto u = [units](SInt32 v) { return SInt32(std::lround(v * units)); };
        return Rect{u(r.top), u(r.left), u(r.bottom), u(r.right)};
    };
    const Rect paper = inUnits(printSpec.paperRect);
    const Rect pageRect = inUnits(printSpec.pageRect);
    PanelSpec panel;
    source.PageToPanel(page, panel);
    // A fresh port for every sheet: the paper's top-left is local (paper.left, paper.top).
    auto port = NewPainterPort(painter, Rect{0, 0, paper.Height(), paper.Width()}, frames);
    GrafPtr saved = GetPort();
    SetPort(port.get());
    try {
        // Moves the local origin so that (0, 0) falls at the printable part's corner when pageRect
        // starts there; the clip then keeps the drawing out of the margins.
        SetOrigin(paper.left, paper.top);
        ClipRect(pageRect);
        source.PrintPanel(panel, pageRect);
    } catch (...) {
        SetPort(saved);
        throw;
    }
    // Done before the sheet's port goes; its device then restores the painter, so the next sheet
    // starts from the scaled state PrintSheets set.
    SetPort(saved);
}

} // namespace UPrintJob
