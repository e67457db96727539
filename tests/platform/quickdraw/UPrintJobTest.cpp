// The print loop on a PDF file, read back with poppler: pages in the program's order, the
// printable part placed and clipped, copies and page ranges.

#include "UPrintJob.h"
#include "MacErrors.h"
#include "QuickDraw.h"

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace {

// A printout of `pages` one-page panels stacked in a column, page 1 the bottom one (as scores
// print). Each panel paints a bar whose height tells its row, and an overreaching frame that the
// printable part must clip.
class ColumnPrintout final : public PrintPanelSource {
public:
    explicit ColumnPrintout(UInt32 pages) : mPages(pages) {}
    UInt32 CountPages() const override { return mPages; }
    void PageToPanel(UInt32 page, PanelSpec& out) const override {
        out = PanelSpec{1, mPages - page + 1, page};
    }
    void PrintPanel(const PanelSpec& panel, const Rect& pageRect) override {
        printed.push_back(panel);
        Rect bar{pageRect.top, pageRect.left, pageRect.top + 40 * SInt32(panel.vertIndex),
                 pageRect.left + 100};
        PaintRect(&bar);
        Rect beyond{pageRect.top - 30, pageRect.right - 10, pageRect.bottom + 30, pageRect.right + 30};
        PaintRect(&beyond);
    }
    std::vector<PanelSpec> printed;

private:
    UInt32 mPages;
};

QString RunTool(const QString& program, const QStringList& args) {
    QProcess process;
    process.start(program, args);
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The PDF's pages rendered at 72 dpi in grey.
std::vector<QImage> Render(const QString& pdf, const QTemporaryDir& dir) {
    RunTool("pdftoppm", {"-r", "72", "-gray", pdf, dir.filePath("page")});
    std::vector<QImage> pages;
    QStringList files = QDir(dir.path()).entryList({"page-*.pgm"}, QDir::Files, QDir::Name);
    for (const QString& f : files) {
        pages.emplace_back(dir.filePath(f));
    }
    return pages;
}

bool Dark(const QImage& image, int x, int y) {
    return qGray(image.pixel(x, y)) < 128;
}

// How tall the bar at the printable part's top-left is, in points.
int BarHeight(const QImage& page, int left, int top) {
    int h = 0;
    while (top + h < page.height() && Dark(page, left + 50, top + h)) {
        ++h;
    }
    return h;
}

LPrintSpec PdfSpec(const QTemporaryDir& dir) {
    LPrintSpec printSpec;
    printSpec.paperRect = Rect{-36, -18, 756, 594}; // Letter, margins 36 top and bottom, 18 at the sides
    printSpec.pageRect = Rect{0, 0, 720, 576};
    printSpec.outputFile = dir.filePath("out.pdf").toStdString();
    return printSpec;
}

// QPdfWriter's use of the print engine leaves LeakSanitizer's tracer crashing at exit in the
// sanitised build, so tests whose name ends in NoLeakCheck run with leak detection off (CMake).
TEST(PdfPrintingNoLeakCheck, PagesComeInTheProgramsOrder) {
    QTemporaryDir dir;
    const LPrintSpec printSpec = PdfSpec(dir);
    ColumnPrintout printout(2);
    ASSERT_TRUE(UPrintJob::Print(printSpec, printout));
    ASSERT_EQ(printout.printed.size(), 2u);
    EXPECT_EQ(printout.printed[0], (PanelSpec{1, 2, 1}));
    EXPECT_EQ(printout.printed[1], (PanelSpec{1, 1, 2}));

    const QString info = RunTool("pdfinfo", {QString::fromStdString(printSpec.outputFile)});
    EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+2\\b"))) << info.toStdString();
    EXPECT_TRUE(info.contains("612 x 792 pts")) << info.toStdString();

    const std::vector<QImage> pages = Render(QString::fromStdString(printSpec.outputFile), dir);
    ASSERT_EQ(pages.size(), 2u);
    // Sheet 1 shows the bottom panel (row 2, an 80-point bar), sheet 2 the top one.
    EXPECT_NEAR(BarHeight(pages[0], 18, 36), 80, 1);
    EXPECT_NEAR(BarHeight(pages[1], 18, 36), 40, 1);
    for (const QImage& page : pages) {
        EXPECT_FALSE(Dark(page, 10, 100)) << "left margin";
        EXPECT_TRUE(Dark(page, 590, 100)) << "inside the printable part";
        EXPECT_FALSE(Dark(page, 600, 100)) << "right margin";
        EXPECT_FALSE(Dark(page, 590, 20)) << "top margin";
        EXPECT_FALSE(Dark(page, 590, 770)) << "bottom margin";
    }
}

TEST(PdfPrintingNoLeakCheck, RangeAndCopies) {
    QTemporaryDir dir;
    LPrintSpec printSpec = PdfSpec(dir);
    printSpec.firstPage = 2;
    printSpec.lastPage = 9999; // past the end: up to the last page
    printSpec.copies = 2;
    ColumnPrintout printout(3);
    ASSERT_TRUE(UPrintJob::Print(printSpec, printout));
    std::vector<UInt32> pages;
    for (const PanelSpec& p : printout.printed) {
        pages.push_back(p.pageNumber);
    }
    EXPECT_EQ(pages, (std::vector<UInt32>{2, 3, 2, 3}));
    EXPECT_TRUE(RunTool("pdfinfo", {QString::fromStdString(printSpec.outputFile)})
                    .contains(QRegularExpression("Pages:\\s+4\\b")));
}

TEST(PdfPrintingNoLeakCheck, NothingToPrintAndUnwritableFiles) {
    QTemporaryDir dir;
    LPrintSpec printSpec = PdfSpec(dir);
    printSpec.firstPage = 4;
    ColumnPrintout printout(3);
    EXPECT_TRUE(UPrintJob::Print(printSpec, printout));
    EXPECT_TRUE(printout.printed.empty());

    printSpec.firstPage = 1;
    printSpec.outputFile = dir.filePath("no/such/folder/out.pdf").toStdString();
    EXPECT_EQ(UPrintJob::Print(printSpec, printout).err, ioErr);
}

} // namespace
