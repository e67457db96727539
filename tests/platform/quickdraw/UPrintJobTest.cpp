// The print loop on a PDF file, read back with poppler: pages in the program's order, the
// printable part placed and clipped, copies and page ranges.

#include "UPrintJob.h"
#include "ImagePort.h"
#include "MacErrors.h"
#include "QDText.h"
#include "QuickDraw.h"
#include "TestFonts.h"

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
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

// A page of shapes and texts in several colours under changing origins and clips, each change
// between two shapes: what a printed page must show the same as a raster port does. Every edge
// falls on a whole point, so at 72 dpi without smoothing both give the same pixels.
void DrawChangingStatePage() {
    const RGBColor red{0xFFFF, 0, 0}, green{0, 0x8000, 0}, blue{0, 0, 0xFFFF};
    const RGBColor colours[] = {red, green, blue, RGBBlack};
    auto paint = [](const RGBColor& c, Rect r) {
        RGBForeColor(&c);
        PaintRect(&r);
    };
    // One clip, the origin moved under it: the clip goes with the origin, and the same colour
    // again after the move.
    ClipRect(Rect{10, 10, 90, 200});
    for (int i = 0; i < 3; ++i) {
        SetOrigin(-20 - 200 * i, -30);
        paint(red, Rect{0, 0, 120, 130});
        paint(colours[i + 1], Rect{20, 20 + 10 * i, 60, 60 + 10 * i});
        paint(red, Rect{0, 140, 120, 150});
    }
    // A clip of two rectangles, then a rectangle again, then the two rectangles again.
    SetOrigin(0, 0);
    RgnHandle two = NewRgn(), other = NewRgn();
    SetRectRgn(two, 40, 150, 200, 190);
    SetRectRgn(other, 120, 170, 300, 260);
    UnionRgn(two, other, two);
    for (int round = 0; round < 2; ++round) {
        SetClip(two);
        paint(blue, Rect{0, 140, 350, 400});
        TextFont(TestGlyphsFont());
        TextSize(20);
        RGBForeColor(&RGBBlack);
        MoveTo(150 + 60 * round, 200);
        DrawString(reinterpret_cast<const unsigned char*>("\3ABA"));
        ClipRect(Rect{300 + 40 * round, 30, 420, 300});
        paint(blue, Rect{280, 20, 500, 600});
        // Colours, pens and erasing one after the other under one clip.
        for (int i = 0; i < 4; ++i) {
            paint(colours[i], Rect{310 + 20 * i, 40 + 30 * round, 330 + 20 * i, 80});
        }
        PenSize(3, 2);
        RGBForeColor(&green);
        Rect framed{320, 100, 400, 180};
        FrameRect(&framed);
        MoveTo(100, 380 + 10 * round);
        LineTo(250, 380 + 10 * round);
        LineTo(250, 300);
        PenSize(1, 1);
        Rect erased{350, 120, 370, 250};
        EraseRect(&erased);
    }
    DisposeRgn(two);
    DisposeRgn(other);
}

class ChangingStatePrintout final : public PrintPanelSource {
public:
    UInt32 CountPages() const override { return 1; }
    void PageToPanel(UInt32, PanelSpec& out) const override { out = PanelSpec{1, 1, 1}; }
    void PrintPanel(const PanelSpec&, const Rect&) override { DrawChangingStatePage(); }
};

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

// The print keeps the painter's state from shape to shape: the page shows what a raster port shows.
TEST(PdfPrintingNoLeakCheck, APrintedPageShowsWhatARasterPortDraws) {
    QTemporaryDir dir;
    LPrintSpec printSpec = PdfSpec(dir);
    printSpec.paperRect = Rect{0, 0, 420, 600};
    printSpec.pageRect = printSpec.paperRect;
    ChangingStatePrintout printout;
    ASSERT_TRUE(UPrintJob::Print(printSpec, printout));
    const QString pdf = QString::fromStdString(printSpec.outputFile);
    RunTool("pdftoppm", {"-r", "72", pdf, dir.filePath("sheet")});
    const QImage printed = QImage(dir.filePath("sheet-1.ppm")).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(printed.size(), QSize(600, 420));

    ImagePort raster(600, 420);
    DrawChangingStatePage();
    // The PDF renderer lets a clip's edge reach into the pixel beside it: pixels next to an edge
    // of the raster drawing are not compared, every other one must match.
    auto uniformAround = [&raster](int x, int y) {
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                if (raster.At(std::clamp(x + dx, 0, 599), std::clamp(y + dy, 0, 419)) != raster.At(x, y)) {
                    return false;
                }
            }
        }
        return true;
    };
    int differing = 0, compared = 0;
    QPoint first;
    for (int y = 0; y < 420; ++y) {
        for (int x = 0; x < 600; ++x) {
            if (!uniformAround(x, y)) {
                continue;
            }
            ++compared;
            if ((printed.pixel(x, y) & 0xFFFFFF) != raster.At(x, y) && differing++ == 0) {
                first = QPoint(x, y);
            }
        }
    }
    EXPECT_EQ(differing, 0) << "first at " << first.x() << "," << first.y();
    EXPECT_GT(compared, 600 * 420 * 9 / 10);
    EXPECT_GT(raster.CountNonWhite(), 40000);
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
    EXPECT_EQ(UPrintJob::Print(printSpec, printout).err, fnfErr);
}

} // namespace
