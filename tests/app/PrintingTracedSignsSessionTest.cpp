// Spirals and ad libs, whose curves are traced into fine images, made with their palettes and
// printed with File > Print to a PDF: a page prints alike at every magnification, the signs
// included, and their images go into the PDF without loss, in the signs' own colours.

#include "CAdLib.h"
#include "CMainPalette.h"
#include "CSpiral.h"
#include "CSpiralPalette.h"
#include "EditorSession.h"
#include "InkCoverage.h"
#include "LControl.h"
#include "ScriptedColorDialogs.h"
#include "ScriptedPrintDialogs.h"

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QStringList>

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr CommandT cmd_PickColor = 25090;
constexpr ResIDT kAdLibPaletteID = 6600;
constexpr PaneIDT kVerticalAdLib = 6603;
constexpr PaneIDT kTimingAdLib = 6607;
// The sheet's margins: Letter paper, printed 18 points in from its edges.
constexpr int kMargin = 18;
// Dots per point of the rendered sheets (288 dpi), where a traced image has a pixel per dot.
constexpr int kDots = 4;

QString RunTool(const QString& program, const QStringList& args) {
    QProcess process;
    process.start(program, args);
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The smallest rectangle of dots holding the ink within area (dots), empty when there is none.
Rect InkBox(const QImage& sheet, const Rect& area) {
    Rect box{area.bottom, area.right, area.top, area.left};
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            if (Ink(sheet, x, y)) {
                box.top = std::min(box.top, y);
                box.left = std::min(box.left, x);
                box.bottom = std::max(box.bottom, y + 1);
                box.right = std::max(box.right, x + 1);
            }
        }
    }
    return box;
}

std::string Describe(const Rect& r) {
    return "(" + std::to_string(r.left) + ", " + std::to_string(r.top) + ") " +
           std::to_string(r.right - r.left) + " x " + std::to_string(r.bottom - r.top);
}

class PrintingTracedSigns : public EditorSession {
protected:
    void SetUp() override {
        EditorSession::SetUp();
        CMainPalette::SetCurrentMode(CMainPalette::kPlaceSigns);
    }

    static LControl* Control(ResIDT paletteID, PaneIDT id) {
        LWindow* palette = CMainPalette::GetMainPalette()->GetPalette(paletteID);
        EXPECT_NE(palette, nullptr) << paletteID;
        auto* control = palette != nullptr ? dynamic_cast<LControl*>(palette->FindPaneByID(id)) : nullptr;
        EXPECT_NE(control, nullptr) << id;
        return control;
    }
    // A palette's button clicked: its sign waits to be placed.
    static void Pick(ResIDT paletteID, PaneIDT button) {
        if (LControl* control = Control(paletteID, button)) {
            control->SimulateHotSpotClick();
        }
        EXPECT_FALSE(gPlacementList.IsEmpty()) << button;
    }
    // The Spirals palette's spiral: its Spiral tab, then Make.
    static void PickSpiral() {
        if (LControl* tabs = Control(CSpiralPalette::kWindowID, CSpiralPalette::kTabs)) {
            tabs->SetValue(CSpiralPalette::kSpiralPanel);
        }
        Pick(CSpiralPalette::kWindowID, CSpiralPalette::kMake);
    }
    // The waiting sign placed with a click at (h, v) of the page; the placed sign, selected.
    CSymbol* PlaceAt(SInt32 h, SInt32 v) {
        Click(InScore(h, v));
        EXPECT_EQ(gSelectionList.GetCount(), 1);
        return gSelectionList.GetCount() == 1 ? gSelectionList[1] : nullptr;
    }
    // Where a sign lies on the page, in points: its frame in the score's image at 100 %.
    static Rect OnPage(const CSymbol& sign) {
        Rect frame;
        sign.CalcPortFrameRect(frame);
        SPoint32 image;
        sign.GetSuperView()->GetImageLocation(image);
        return Rect{frame.top - image.v, frame.left - image.h, frame.bottom - image.v, frame.right - image.h};
    }
    // The printed sheet's area of a page rectangle, in dots, with room around it: the page's
    // corner lies at the paper's.
    static Rect OnSheet(const Rect& page, SInt32 room) {
        return Rect{(page.top - room) * kDots, (page.left - room) * kDots, (page.bottom + room) * kDots,
                    (page.right + room) * kDots};
    }
    // The score's one page printed with File > Print to name.pdf on Letter paper.
    std::string Print(const std::string& name) {
        LPrintSpec spec;
        spec.paperRect = Rect{-kMargin, -kMargin, 792 - kMargin, 612 - kMargin};
        spec.pageRect = Rect{0, 0, 792 - 2 * kMargin, 612 - 2 * kMargin};
        spec.outputFile = File(name + ".pdf").path;
        printDialogs.AnswerPrint(spec);
        EXPECT_TRUE(Choose(cmd_Print));
        EXPECT_TRUE(alerts.alerts.empty()) << alerts.alerts[0].message;
        return spec.outputFile;
    }
    // The PDF's first sheet at 288 dpi, without smoothing.
    QImage Sheet(const std::string& pdf, const std::string& name, bool colour = false) const {
        const QString prefix = QString::fromStdString(File(name).path);
        QStringList args{"-r", QString::number(72 * kDots), "-aa", "no", "-aaVector", "no", "-f", "1", "-l",
                         "1"};
        if (!colour) {
            args << "-gray";
        }
        RunTool("pdftoppm", args << QString::fromStdString(pdf) << prefix);
        const QStringList files =
            QDir(mDir.path()).entryList({QString::fromStdString(name) + "-*"}, QDir::Files, QDir::Name);
        EXPECT_EQ(files.size(), 1) << name;
        return files.isEmpty() ? QImage() : QImage(QDir(mDir.path()).filePath(files.front()));
    }

    ScriptedPrintDialogs printDialogs;
};

} // namespace

// A spiral from the Spirals palette and the two ad libs of the Ad Lib palette, placed at 100 %,
// print at 200 % and 400 % as they print at 100 %: in the same place, of the same size, the same
// ink.
TEST_F(PrintingTracedSigns, SpiralsAndAdLibsPrintAlikeAtEveryMagnificationNoLeakCheck) {
    struct SSign {
        const char* what;
        Rect page; // points
    };
    std::vector<SSign> signs;
    PickSpiral();
    if (const CSymbol* spiral = PlaceAt(120, 100)) {
        const auto* made = dynamic_cast<const CSpiral*>(spiral);
        ASSERT_NE(made, nullptr);
        ASSERT_FALSE(made->IsOval()); // traced, not framed as an arc is
        signs.push_back({"spiral", OnPage(*spiral)});
    }
    Pick(kAdLibPaletteID, kVerticalAdLib);
    if (const CSymbol* wave = PlaceAt(200, 100)) {
        ASSERT_NE(dynamic_cast<const CAdLib*>(wave), nullptr);
        signs.push_back({"vertical ad lib", OnPage(*wave)});
    }
    Pick(kAdLibPaletteID, kTimingAdLib);
    if (const CSymbol* timing = PlaceAt(260, 100)) {
        ASSERT_NE(dynamic_cast<const CAdLib*>(timing), nullptr);
        signs.push_back({"timing ad lib", OnPage(*timing)});
    }
    ASSERT_EQ(signs.size(), 3u);
    CSymbol::MakeAllCold();

    const QImage plain = Sheet(Print("at100"), "at100");
    ASSERT_FALSE(plain.isNull());
    std::vector<Rect> boxes;
    for (const SSign& sign : signs) {
        boxes.push_back(InkBox(plain, OnSheet(sign.page, 4)));
        ASSERT_GT(boxes.back().right - boxes.back().left, 10) << sign.what;
        ASSERT_GT(boxes.back().bottom - boxes.back().top, 20) << sign.what;
    }
    for (SInt32 item : {2, 3}) { // the magnification popup's 200 % and 400 %
        ASSERT_TRUE(Choose(CKinescriberApp::cmd_Magnification, &item));
        const SInt32 percent = item == 2 ? 200 : 400;
        ASSERT_EQ(gMagFactor, float(percent) / 100.0f);
        const std::string name = "at" + std::to_string(percent);
        const QImage sheet = Sheet(Print(name), name);
        ASSERT_FALSE(sheet.isNull());
        for (std::size_t i = 0; i < signs.size(); ++i) {
            SCOPED_TRACE(std::string(signs[i].what) + " at " + std::to_string(percent) + " %");
            const Rect area = OnSheet(signs[i].page, 4);
            const Rect box = InkBox(sheet, area);
            const Rect& at100 = boxes[i];
            EXPECT_LE(std::abs(box.left - at100.left), 1)
                << Describe(box) << " where 100 % has " << Describe(at100);
            EXPECT_LE(std::abs(box.top - at100.top), 1)
                << Describe(box) << " where 100 % has " << Describe(at100);
            EXPECT_LE(std::abs(box.right - at100.right), 1)
                << Describe(box) << " where 100 % has " << Describe(at100);
            EXPECT_LE(std::abs(box.bottom - at100.bottom), 1)
                << Describe(box) << " where 100 % has " << Describe(at100);
            EXPECT_GT(Covered(sheet, plain, area), 0.95);
            EXPECT_GT(Covered(plain, sheet, area), 0.95);
        }
    }
}

// A red spiral and a blue ad lib go into the PDF as images written without loss, not as JPEG:
// each image holds its sign's colour alone, with a mask of where the ink lies, and printed at the
// image's own resolution the signs' ink is their colour, at its edges blended with the paper's
// white and nothing else.
TEST_F(PrintingTracedSigns, TracedImagesGoIntoAPdfWithoutLossInTheirColoursNoLeakCheck) {
    const RGBColor red{65535, 0, 0};
    const RGBColor blue{0, 0, 65535};
    ScriptedColorDialogs picker;
    struct SSign {
        const char* what;
        QRgb colour;
        Rect page;
    };
    std::vector<SSign> signs;
    PickSpiral();
    if (const CSymbol* spiral = PlaceAt(120, 100)) {
        picker.Answer(red);
        ASSERT_TRUE(Choose(cmd_PickColor));
        signs.push_back({"spiral", qRgb(255, 0, 0), OnPage(*spiral)});
    }
    Pick(kAdLibPaletteID, kVerticalAdLib);
    if (const CSymbol* wave = PlaceAt(200, 100)) {
        picker.Answer(blue);
        ASSERT_TRUE(Choose(cmd_PickColor));
        signs.push_back({"ad lib", qRgb(0, 0, 255), OnPage(*wave)});
    }
    ASSERT_EQ(signs.size(), 2u);
    CSymbol::MakeAllCold();

    const std::string pdf = Print("colours");
    // pdfimages -list: two lines of heading, then one line per image: its number, its type
    // (image, or the mask of the image before it) and its encoding in the second, third and ninth
    // columns. pdfimages -png writes image n as images-00n.png.
    const QStringList lines = RunTool("pdfimages", {"-list", QString::fromStdString(pdf)}).split('\n');
    RunTool("pdfimages", {"-png", QString::fromStdString(pdf), QString::fromStdString(File("images").path)});
    std::vector<QRgb> shown;
    int masks = 0;
    for (int i = 2; i < lines.size(); ++i) {
        const QStringList columns = lines[i].simplified().split(' ');
        if (columns.size() < 9) {
            continue;
        }
        SCOPED_TRACE(lines[i].toStdString());
        EXPECT_NE(columns[8], "jpeg");
        EXPECT_NE(columns[8], "jpx");
        if (columns[2] != "image") {
            masks += columns[2] == "mask" || columns[2] == "smask" ? 1 : 0;
            continue;
        }
        const QImage image(QString::fromStdString(
            File("images-" + columns[1].rightJustified(3, '0').toStdString() + ".png").path));
        ASSERT_FALSE(image.isNull());
        const QRgb first = image.pixel(0, 0);
        int others = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                others += image.pixel(x, y) != first ? 1 : 0;
            }
        }
        EXPECT_EQ(others, 0) << "of " << image.width() * image.height() << " pixels";
        shown.push_back(first);
    }
    EXPECT_EQ(masks, int(shown.size()));
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, (std::vector<QRgb>{qRgb(0, 0, 255), qRgb(255, 0, 0)}));

    const QImage sheet = Sheet(pdf, "colours", true);
    ASSERT_FALSE(sheet.isNull());
    for (const SSign& sign : signs) {
        SCOPED_TRACE(sign.what);
        const Rect area = OnSheet(sign.page, 2);
        int ink = 0, full = 0, off = 0;
        for (int y = area.top; y < area.bottom; ++y) {
            for (int x = area.left; x < area.right; ++x) {
                const QRgb dot = sheet.pixel(x, y);
                if (dot == qRgb(255, 255, 255)) {
                    continue;
                }
                ++ink;
                full += dot == sign.colour ? 1 : 0;
                // The colour blended with white: its full channels stay full, its empty ones
                // fill up alike.
                const int channels[3][2] = {{qRed(dot), qRed(sign.colour)},
                                            {qGreen(dot), qGreen(sign.colour)},
                                            {qBlue(dot), qBlue(sign.colour)}};
                int lo = 255, hi = 0;
                bool blend = true;
                for (const auto& [got, own] : channels) {
                    if (own == 255) {
                        blend = blend && got == 255;
                    } else {
                        lo = std::min(lo, got);
                        hi = std::max(hi, got);
                    }
                }
                off += blend && hi - lo <= 1 ? 0 : 1;
            }
        }
        EXPECT_GT(ink, 100);
        EXPECT_GT(full, ink / 2);
        EXPECT_EQ(off, 0) << "of " << ink << " dots of ink";
    }
}
