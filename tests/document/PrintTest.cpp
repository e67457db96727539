// Page setup and printing of a score: the page order (bottom row first), a three-page score
// printed to PDF page by page with the score's own drawing, Print One, the paper of A4 scores,
// and failures that are told and leave the window as it was.

#include "../../tools/scoretools/ScoreToolSupport.h"

#include "CFloorplan.h"
#include "CKSWASTEEdit.h"
#include "CPrintout.h"
#include "CRotatedText.h"
#include "CSpiral.h"
#include "CStaff.h"
#include "CSymbol.h"
#include "CText.h"
#include "FontRegistry.h"
#include "LException.h"
#include "LMenuBar.h"
#include "MacErrors.h"
#include "MenuPath.h"
#include "PaneInfos.h"
#include "Picture.h"
#include "QDHost.h"
#include "QuickDraw.h"
#include "ScoreBuilder.h"
#include "ScoreWindowFixture.h"
#include "ScriptedPrintDialogs.h"
#include "UPrintJob.h"
#include "WASTE.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <vector>

namespace {

TEST(Printout, PagesFillTheBottomRowFirst) {
    struct Case {
        UInt32 columns, rows;
        bool down;
        std::vector<std::pair<UInt32, UInt32>> panels; // (column, row) of pages 1, 2, ...
    };
    const Case cases[] = {
        {1, 3, false, {{1, 3}, {1, 2}, {1, 1}}},
        {2, 2, false, {{1, 2}, {2, 2}, {1, 1}, {2, 1}}},
        {2, 3, false, {{1, 3}, {2, 3}, {1, 2}, {2, 2}, {1, 1}, {2, 1}}},
        {2, 2, true, {{1, 1}, {1, 2}, {2, 1}, {2, 2}}},
    };
    for (const Case& c : cases) {
        for (UInt32 page = 1; page <= c.panels.size(); ++page) {
            const PanelSpec p = CPrintout::PanelOfPage(page, c.columns, c.rows, c.down);
            EXPECT_EQ(p.pageNumber, page);
            EXPECT_EQ(std::make_pair(p.horizIndex, p.vertIndex), c.panels[page - 1])
                << c.columns << "x" << c.rows << (c.down ? " down" : " across") << ", page " << page;
        }
    }
}

QString RunTool(const QString& program, const QStringList& args) {
    QProcess process;
    process.start(program, args);
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The PDF's pages at 72 dpi, without smoothing, in grey.
std::vector<QImage> RenderPdf(const std::string& pdf, const QTemporaryDir& dir) {
    RunTool("pdftoppm", {"-r", "72", "-gray", "-aa", "no", "-aaVector", "no", QString::fromStdString(pdf),
                         dir.filePath("sheet")});
    std::vector<QImage> pages;
    for (const QString& f : QDir(dir.path()).entryList({"sheet-*.pgm"}, QDir::Files, QDir::Name)) {
        pages.emplace_back(dir.filePath(f));
    }
    return pages;
}

std::string FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

bool Ink(const QImage& image, int x, int y) {
    return x >= 0 && y >= 0 && x < image.width() && y < image.height() && qGray(image.pixel(x, y)) < 160;
}

// How much of a's ink has ink of b within a pixel, inside the rectangle.
double Covered(const QImage& a, int aTop, const QImage& b, int bTop, const Rect& area) {
    int ink = 0, near = 0;
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            if (!Ink(a, x, aTop + y)) {
                continue;
            }
            ++ink;
            bool found = false;
            for (int dy = -1; dy <= 1 && !found; ++dy) {
                for (int dx = -1; dx <= 1 && !found; ++dx) {
                    found = Ink(b, x + dx, bTop + y + dy);
                }
            }
            near += found;
        }
    }
    return ink == 0 ? 0.0 : double(near) / ink;
}

class PrintTest : public ScoreWindowTest {
protected:
    LPrintSpec PdfSpec(const QTemporaryDir& dir) const {
        LPrintSpec spec;
        spec.paperRect = Rect{-18, -18, 774, 594}; // Letter with margins of 18 points
        spec.pageRect = Rect{0, 0, 756, 576};
        spec.outputFile = dir.filePath("score.pdf").toStdString();
        return spec;
    }
    // The score as the screen draws it (render-score's drawing), pages as paper shows them, page
    // under page.
    static QImage ScoreImage(CScore& score) {
        return ScoreTool::DrawWholeScore(score, ScoreTool::EPageLook::paper);
    }
    static std::vector<int> StaffOrder(CScore& score) {
        std::vector<int> order;
        for (LPane* sub : score.GetSubPanes()) {
            order.push_back(dynamic_cast<CStaff*>(sub) != nullptr ? int(sub->GetPaneID()) : 0);
        }
        return order;
    }

    QTemporaryDir dir;
    ScriptedPrintDialogs printDialogs;
};

TEST_F(PrintTest, AThreePageScorePrintsPageOneFirstNoLeakCheck) {
    CKSDoc* doc = OpenThreePages();
    ASSERT_NE(doc, nullptr);
    CScore& score = *doc->GetScore();
    ASSERT_EQ(score.GetPageCount(), 3);
    const std::vector<int> order = StaffOrder(score);
    printDialogs.AnswerPrint(PdfSpec(dir));
    doc->ProcessCommand(cmd_Print);
    ASSERT_TRUE(alerts.alerts.empty()) << alerts.alerts[0].message;
    EXPECT_EQ(printDialogs.printsAsked, 1);

    const std::string pdf = doc->GetPrintSpec().outputFile;
    const QString info = RunTool("pdfinfo", {QString::fromStdString(pdf)});
    EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+3\\b"))) << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression("Title:\\s+three-pages.kscore"))) << info.toStdString();
    const std::vector<QImage> sheets = RenderPdf(pdf, dir);
    ASSERT_EQ(sheets.size(), 3u);

    // Sheet k shows score page k (page 1 is the bottom page), and no other, inside the margins.
    const QImage image = ScoreImage(score);
    const Rect printable{18, 18, 774, 594};
    for (int sheet = 1; sheet <= 3; ++sheet) {
        double best = 0.0;
        int bestPage = 0;
        for (int page = 1; page <= 3; ++page) {
            const int top = (3 - page) * 792;
            const double match = std::min(Covered(sheets[sheet - 1], 0, image, top, printable),
                                          Covered(image, top, sheets[sheet - 1], 0, printable));
            if (match > best) {
                best = match;
                bestPage = page;
            }
        }
        EXPECT_EQ(bestPage, sheet);
        EXPECT_GT(best, 0.9) << "sheet " << sheet;
        for (int y = 0; y < 792; y += 4) {
            EXPECT_FALSE(Ink(sheets[sheet - 1], 8, y) || Ink(sheets[sheet - 1], 603, y))
                << "margin, row " << y;
        }
    }
    EXPECT_EQ(StaffOrder(score), order);
}

TEST_F(PrintTest, PrintOnePrintsEveryPageOnceWithoutAskingNoLeakCheck) {
    CKSDoc* doc = OpenThreePages();
    ASSERT_NE(doc, nullptr);
    LPrintSpec spec = PdfSpec(dir);
    spec.firstPage = 2;
    spec.lastPage = 2;
    spec.copies = 3;
    printDialogs.AnswerPrint(spec);
    doc->ProcessCommand(cmd_Print);
    const QString pdf = QString::fromStdString(spec.outputFile);
    EXPECT_TRUE(RunTool("pdfinfo", {pdf}).contains(QRegularExpression("Pages:\\s+3\\b")));
    doc->ProcessCommand(cmd_PrintOne);
    EXPECT_EQ(printDialogs.printsAsked, 1);
    EXPECT_TRUE(RunTool("pdfinfo", {pdf}).contains(QRegularExpression("Pages:\\s+3\\b")));
    EXPECT_EQ(doc->GetPrintSpec().copies, 3); // the document's settings stay
    printDialogs.AnswerPrint(std::nullopt);
    QFile::remove(pdf);
    doc->ProcessCommand(cmd_Print); // cancelled: nothing printed
    EXPECT_FALSE(QFile::exists(pdf));
}

TEST_F(PrintTest, EverySheetShowsItsOwnPagesHeaderNoLeakCheck) {
    CKSDoc* doc = OpenThreePages();
    ASSERT_NE(doc, nullptr);
    CScore& score = *doc->GetScore();
    SHeaderInfo header = score.GetHeaderInfo();
    header.outsideText = LStr255("Outside");
    header.firstPageNumber = 11;
    score.SetHeaderInfo(header);
    const QImage image = ScoreImage(score);
    // A whole page on each sheet, and a page on two sheets of half its height.
    LPrintSpec halves = PdfSpec(dir);
    halves.paperRect = Rect{-18, -18, 378, 594};
    halves.pageRect = Rect{0, 0, 360, 576};
    const Rect headerBand{18, 18, 120, 594};
    for (const LPrintSpec& spec : {PdfSpec(dir), halves}) {
        printDialogs.AnswerPrint(spec);
        doc->ProcessCommand(cmd_Print);
        ASSERT_TRUE(alerts.alerts.empty()) << alerts.alerts[0].message;
        QTemporaryDir sheetsDir;
        const std::vector<QImage> sheets = RenderPdf(spec.outputFile, sheetsDir);
        const int sheetsPerPage = spec.paperRect.Height() < 792 ? 2 : 1;
        ASSERT_EQ(sheets.size(), std::size_t(3 * sheetsPerPage));
        for (int page = 1; page <= 3; ++page) {
            // The header lies at the top of its page: on the page's first sheet, where the
            // page shows it.
            const QImage& sheet = sheets[std::size_t((page - 1) * sheetsPerPage)];
            const int top = (3 - page) * 792;
            EXPECT_GT(Covered(image, top, sheet, 0, headerBand), 0.9) << "page " << page;
            EXPECT_GT(Covered(sheet, 0, image, top, headerBand), 0.9) << "page " << page;
        }
    }
}

// Print proposes a PDF named after the score beside its file, and the PDF and the print job carry
// the score's name as their title, without the score's extension.
TEST_F(PrintTest, PrintIntoAFileProposesTheScoresNameBesideItNoLeakCheck) {
    const struct {
        const char* file;
        const char* name; // the title, and the PDF's name without ".pdf"
    } cases[] = {
        {"Tanz in Łódź.ks", "Tanz in Łódź"},
        {"PROBE.KS", "PROBE"},
        {"name.ks ", "name"},
        {"Tanz", "Tanz"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        QTemporaryDir folder;
        const QString file = folder.filePath(QString::fromUtf8(c.file));
        ASSERT_TRUE(QFile::copy(QString::fromStdString(DataFile("scores/three-pages.kscore")), file));
        CKSDoc* doc = dynamic_cast<CKSDoc*>(mApp->OpenDocument(FSSpec{file.toStdString()}));
        ASSERT_NE(doc, nullptr);
        printDialogs.AcceptPrintIntoProposedFile();
        doc->ProcessCommand(cmd_Print);
        ASSERT_TRUE(alerts.alerts.empty()) << alerts.alerts[0].message;
        const QString pdf = folder.filePath(QString::fromUtf8(c.name) + ".pdf");
        EXPECT_EQ(printDialogs.printShown.proposedFile, pdf.toStdString());
        EXPECT_EQ(printDialogs.printShown.jobName, c.name);
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files, QDir::Name),
                  (QStringList{QString::fromUtf8(c.file), QString::fromUtf8(c.name) + ".pdf"}));
        const QString info = RunTool("pdfinfo", {pdf});
        EXPECT_TRUE(info.contains(
            QRegularExpression("^Title: +" + QRegularExpression::escape(QString::fromUtf8(c.name)) + "$",
                               QRegularExpression::MultilineOption)))
            << info.toStdString();
        doc->Close();
    }
}

// An untitled score proposes its title with ".pdf" in the folder Save As starts in.
TEST_F(PrintTest, AnUntitledScoreProposesItsTitleWhereSaveAsStartsNoLeakCheck) {
    CKSDoc* doc = NewDoc();
    ASSERT_NE(doc, nullptr);
    ScriptedFileDialogs::SaveAnswer cancel;
    cancel.cancel = true;
    dialogs.AnswerSave(cancel);
    doc->ProcessCommand(cmd_SaveAs);
    ASSERT_EQ(dialogs.startFolders.size(), 1u);
    printDialogs.AnswerPrint(std::nullopt);
    doc->ProcessCommand(cmd_Print);
    EXPECT_EQ(printDialogs.printShown.proposedFile, dialogs.startFolders[0] + "/Untitled 1.pdf");
    EXPECT_EQ(printDialogs.printShown.jobName, "Untitled 1");
}

// A sign whose drawing fails, as a damaged or exhausted drawing would.
class CFailingSign : public CSymbol {
public:
    explicit CFailingSign(std::string why = "no memory for the drawing")
        : CSymbol(Pane(), SViewInfo{}), mWhy(std::move(why)) {}
    static SPaneInfo Pane() {
        SPaneInfo pane;
        pane.paneID = 9999;
        pane.width = 20;
        pane.height = 20;
        return pane;
    }
    void PrintPanelSelf(const PanelSpec&) override { throw LException(memFullErr, mWhy); }

private:
    std::string mWhy;
};

TEST_F(PrintTest, AFailingPrintIsToldAndLeavesTheWindowAsItWasNoLeakCheck) {
    CKSDoc* doc = OpenThreePages();
    ASSERT_NE(doc, nullptr);
    CScore* score = doc->GetScore();
    // What went wrong in words with the number in brackets, then what the failure said of itself.
    struct SCase {
        const char* signFails; // what a sign's failing drawing says; none: no such sign
        const char* outputFile;
        std::string told;
    };
    const SCase cases[] = {
        {"no memory for the drawing", "score.pdf",
         "The score could not be printed.\rError: there is not enough memory (error -108)\rno memory for the "
         "drawing"},
        {"", "score.pdf", "The score could not be printed.\rError: there is not enough memory (error -108)"},
        // A PDF file whose folder is gone.
        {nullptr, "no/such/folder/score.pdf",
         "The score could not be printed.\rError: the file or folder could not be found (error -43)\rThere "
         "is no "
         "folder \xD2" +
             dir.filePath("no/such/folder").toStdString() + "\xD3."},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.told);
        std::unique_ptr<CFailingSign> failing;
        if (c.signFails != nullptr) {
            failing = std::make_unique<CFailingSign>(c.signFails);
            failing->PutInside(score);
        }
        const std::vector<int> order = StaffOrder(*score);
        LPrintSpec spec = PdfSpec(dir);
        spec.outputFile = dir.filePath(c.outputFile).toStdString();
        printDialogs.AnswerPrint(spec);
        doc->ProcessCommand(cmd_Print);
        ASSERT_EQ(alerts.alerts.size(), 1u);
        EXPECT_EQ(alerts.alerts[0].title, "Print Error");
        EXPECT_EQ(alerts.alerts[0].message, c.told);
        EXPECT_EQ(StaffOrder(*score), order);
        EXPECT_EQ(doc->GetWindow()->FindPaneByID(CScore::kScorePaneID), score);
        EXPECT_EQ(score->GetSuperView()->GetSuperView(), doc->GetWindow());
        alerts.alerts.clear();
    }
}

// A sign that notes when its place is kept and put back, and whether a text's engine held its
// lines while the printout drew.
class CPlaceProbe : public CSymbol {
public:
    explicit CPlaceProbe(CText& text) : CSymbol(CFailingSign::Pane(), SViewInfo{}), mText(text) {}
    void SavePlace(LStream& place) override {
        log.push_back("save");
        CSymbol::SavePlace(place);
    }
    void RestorePlace(LStream& place) override {
        log.push_back("restore");
        CSymbol::RestorePlace(place);
    }
    void PrintPanelSelf(const PanelSpec&) override {
        const bool held = mText.GetEditPane().FeatureFlag(weFInhibitRecal, weBitTest) == 1;
        if (log.empty() || log.back() != (held ? "print, lines held" : "print")) {
            log.push_back(held ? "print, lines held" : "print");
        }
    }
    std::vector<std::string> log;

private:
    CText& mText;
};

// Printing keeps every pane's place before it draws and puts it back after; a text's engine lays
// out no lines meanwhile and draws into its window's port again afterwards.
TEST_F(PrintTest, PrintingKeepsThePlacesOfThePanesAndOfTheTextEnginesNoLeakCheck) {
    CKSDoc* doc = OpenThreePages();
    ASSERT_NE(doc, nullptr);
    CScore* score = doc->GetScore();
    CText* text = CText::MakeText(doc->GetWindow()->GetMacPort(), score);
    text->SetText("words", 5, TextStyle{applFont, normal, 12, RGBColor{}}, -2);
    auto* probe = new CPlaceProbe(*text);
    probe->PutInside(score);
    GrafPtr enginePort = nullptr;
    WEGetInfo(wePort, &enginePort, text->GetEditPane().GetWEHandle());
    printDialogs.AnswerPrint(PdfSpec(dir));
    doc->ProcessCommand(cmd_Print);
    ASSERT_TRUE(alerts.alerts.empty()) << alerts.alerts[0].message;
    EXPECT_EQ(probe->log, (std::vector<std::string>{"save", "print, lines held", "restore"}));
    EXPECT_EQ(text->GetEditPane().FeatureFlag(weFInhibitRecal, weBitTest), 0);
    GrafPtr after = nullptr;
    WEGetInfo(wePort, &after, text->GetEditPane().GetWEHandle());
    EXPECT_EQ(after, enginePort);
}

TEST_F(PrintTest, PageSetupGivesTheScoreThePapersSize) {
    CKSDoc* doc = NewDoc();
    CScore* score = doc->GetScore();
    LPrintSpec a4;
    a4.paperRect = Rect{-10, -12, 832, 583}; // 842 by 595
    a4.pageRect = Rect{0, 0, 822, 571};
    printDialogs.AnswerPageSetup(std::nullopt);
    doc->ProcessCommand(cmd_PageSetup);
    EXPECT_EQ(score->GetPageHeight(), 792);

    printDialogs.AnswerPageSetup(a4);
    doc->ProcessCommand(cmd_PageSetup);
    EXPECT_EQ(gDefaultPageHeight, 842);
    EXPECT_EQ(gDefaultPageWidth, 595);
    EXPECT_EQ(score->GetPageHeight(), 842);
    EXPECT_EQ(score->GetPageWidth(), 595);
    EXPECT_EQ(doc->GetPrintSpec(), a4);

    // A magnified score keeps its pages magnified; the page globals stay those of the paper.
    score->Enlarge(2.0f);
    printDialogs.AnswerPageSetup(LPrintSpec{});
    doc->ProcessCommand(cmd_PageSetup);
    EXPECT_EQ(gDefaultPageHeight, 792);
    EXPECT_EQ(score->GetPageHeight(), 1584);
    EXPECT_EQ(score->GetPageWidth(), 1224);
}

// Page Setup chosen from the File menu on a saved score shown at 100, 200 or 400 %: the dialog
// shows the score's page at magnification 1; paper of another size or turned is a change of the
// score (marked, saved by Save at magnification 1, asked about by Close), the same paper again or
// OK with nothing changed is none.
TEST_F(PrintTest, APageSetupOfAnotherPageSizeChangesTheScore) {
    using namespace std::string_literals;
    struct SCase {
        const char* name;
        SInt32 magnification;      // the main palette's popup item: 1, 2 or 3 for 100, 200 and 400 %
        std::optional<Rect> paper; // none: OK with nothing changed
        bool changes;
        std::string recordWritten; // the score record's page height and width after Save
    };
    const SCase cases[] = {
        {"letter as shown", 1, std::nullopt, false, ""},
        {"letter as shown at 200 %", 2, std::nullopt, false, ""},
        {"letter as shown at 400 %", 3, std::nullopt, false, ""},
        {"letter again", 1, Rect{-18, -18, 774, 594}, false, ""},
        {"letter again at 200 %", 2, Rect{-18, -18, 774, 594}, false, ""},
        {"A4", 1, Rect{-10, -12, 832, 583}, true, "1\0 842\0 595\0 "s},
        {"A4 at 400 %", 3, Rect{-10, -12, 832, 583}, true, "1\0 842\0 595\0 "s},
        {"letter turned", 1, Rect{-18, -18, 594, 774}, true, "1\0 612\0 792\0 "s},
        // One side of the page changes, the other stays, upright and turned.
        {"legal, as wide as letter", 1, Rect{-18, -18, 990, 594}, true, "1\0 1008\0 612\0 "s},
        {"legal, as wide as letter, at 200 %", 2, Rect{-18, -18, 990, 594}, true, "1\0 1008\0 612\0 "s},
        {"ledger, as tall as letter", 1, Rect{-18, -18, 774, 1206}, true, "1\0 792\0 1224\0 "s},
        {"as tall as letter, narrower", 1, Rect{-18, -18, 774, 522}, true, "1\0 792\0 540\0 "s},
        {"statement turned, as wide as letter", 1, Rect{-18, -18, 378, 594}, true, "1\0 396\0 612\0 "s},
    };
    const LMenuBar menuBar(ResIDT(128));
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.filePath(QString("%1.ks").arg(c.name)).toStdString();
        QFile::remove(QString::fromStdString(path));
        ASSERT_TRUE(QFile::copy(QString::fromStdString(DataFile("scores/three-pages.kscore")),
                                QString::fromStdString(path)));
        auto* doc = dynamic_cast<CKSDoc*>(mApp->OpenDocument(FSSpec{path}));
        ASSERT_NE(doc, nullptr);
        CScore& score = *doc->GetScore();
        SInt32 item = c.magnification;
        ASSERT_TRUE(doc->ProcessCommand(24000, &item));
        const SInt32 factor = item == 3 ? 4 : item;
        ASSERT_EQ(score.GetMagnification(), float(factor));
        ASSERT_EQ(score.GetPageHeight(), 792 * factor);
        ASSERT_FALSE(doc->IsModified());
        const std::string before = FileBytes(path);

        if (c.paper) {
            LPrintSpec paper;
            paper.paperRect = *c.paper;
            paper.pageRect = Rect{0, 0, c.paper->bottom - 18, c.paper->right - 18};
            printDialogs.AnswerPageSetup(paper);
        } else {
            printDialogs.AcceptPageSetupAsShown();
        }
        const int asked = printDialogs.pageSetupsAsked;
        ASSERT_TRUE(ChooseMenuPath({"File", "Page Setup\xC9"}));
        ASSERT_EQ(printDialogs.pageSetupsAsked, asked + 1);
        // The letter page at magnification 1, as the opened score gave it.
        EXPECT_EQ(printDialogs.pageSetupShown.paperRect, (Rect{0, 0, 792, 612}));
        EXPECT_EQ(printDialogs.pageSetupShown.pageRect, (Rect{0, 0, 792, 612}));
        const Rect paper = c.paper.value_or(Rect{0, 0, 792, 612});
        EXPECT_EQ(score.GetPageWidth(), paper.Width() * factor);
        EXPECT_EQ(score.GetPageHeight(), paper.Height() * factor);
        EXPECT_EQ(gDefaultPageWidth, paper.Width());
        EXPECT_EQ(gDefaultPageHeight, paper.Height());
        EXPECT_EQ(doc->IsModified(), c.changes);
        EXPECT_EQ(doc->GetWindow()->GetModifiedMark(), c.changes);

        // Save is there only for a change, and writes the new page size at magnification 1; the
        // score is shown as magnified as before.
        EXPECT_EQ(ChooseMenuPath({"File", "Save"}), c.changes);
        EXPECT_FALSE(doc->IsModified());
        EXPECT_EQ(score.GetPageHeight(), paper.Height() * factor);
        const std::string after = FileBytes(path);
        if (c.changes) {
            EXPECT_NE(after.find(c.recordWritten), std::string::npos);
        } else {
            EXPECT_EQ(after, before);
        }

        // Set up again and closed: asked about exactly when the paper changed the score.
        printDialogs.AnswerPageSetup(LPrintSpec{});
        ASSERT_TRUE(ChooseMenuPath({"File", "Page Setup\xC9"}));
        questions.AnswerNext(SaveChangesAnswer::DontSave);
        const std::size_t questionsAsked = questions.Questions().size();
        ASSERT_TRUE(ChooseMenuPath({"File", "Close"}));
        UDeferredDelete::Flush();
        EXPECT_EQ(questions.Questions().size() - questionsAsked, c.changes ? 1u : 0u);
        questions.ForgetAnswers();
        EXPECT_EQ(FileBytes(path), after); // not saved: the answer was Don't Save
    }
}

// A score turned to landscape, saved, and opened again with File > Open in a new run: Page Setup
// shows its page as it is, OK with nothing changed leaves the score as it was, and printing gives
// one landscape sheet per page.
TEST_F(PrintTest, AReopenedLandscapeScoreKeepsItsPageAndPrintsOneLandscapeSheetPerPageNoLeakCheck) {
    const std::string path = dir.filePath("landscape.ks").toStdString();
    ASSERT_TRUE(QFile::copy(QString::fromStdString(DataFile("scores/three-pages.kscore")),
                            QString::fromStdString(path)));
    const LMenuBar menuBar(ResIDT(128));
    dialogs.AnswerOpen({FSSpec{path}});
    ASSERT_TRUE(ChooseMenuPath({"File", "Open\xC9"}));
    ASSERT_NE(CKSDoc::OpenDocumentOfFile(FSSpec{path}), nullptr);
    LPrintSpec turned;
    turned.paperRect = Rect{0, 0, 612, 792};
    turned.pageRect = turned.paperRect;
    printDialogs.AnswerPageSetup(turned);
    ASSERT_TRUE(ChooseMenuPath({"File", "Page Setup\xC9"}));
    ASSERT_TRUE(ChooseMenuPath({"File", "Save"}));
    ASSERT_TRUE(ChooseMenuPath({"File", "Close"}));
    UDeferredDelete::Flush();
    const std::string saved = FileBytes(path);
    ASSERT_NE(saved.find(std::string("1\0 612\0 792\0 ", 13)), std::string::npos);
    // A new run starts from the default page.
    gDefaultPageHeight = USLetterHeight;
    gDefaultPageWidth = USLetterWidth;

    dialogs.AnswerOpen({FSSpec{path}});
    ASSERT_TRUE(ChooseMenuPath({"File", "Open\xC9"}));
    CKSDoc* doc = CKSDoc::OpenDocumentOfFile(FSSpec{path});
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->GetPrintSpec().paperRect, (Rect{0, 0, 612, 792}));
    printDialogs.AcceptPageSetupAsShown();
    ASSERT_TRUE(ChooseMenuPath({"File", "Page Setup\xC9"}));
    EXPECT_EQ(printDialogs.pageSetupShown.paperRect, (Rect{0, 0, 612, 792}));
    EXPECT_EQ(printDialogs.pageSetupShown.pageRect, (Rect{0, 0, 612, 792}));
    EXPECT_EQ(doc->GetScore()->GetPageWidth(), 792);
    EXPECT_EQ(doc->GetScore()->GetPageHeight(), 612);
    EXPECT_FALSE(doc->IsModified());
    EXPECT_FALSE(doc->GetWindow()->GetModifiedMark());
    EXPECT_FALSE(ChooseMenuPath({"File", "Save"})); // nothing to save

    // Printed to PDF as the print dialog offers it: a landscape letter sheet for each page.
    const std::string pdf = dir.filePath("landscape.pdf").toStdString();
    printDialogs.AcceptPrintIntoFile(pdf);
    ASSERT_TRUE(ChooseMenuPath({"File", "Print\xC9"}));
    ASSERT_TRUE(alerts.alerts.empty()) << alerts.alerts[0].message;
    const QString info = RunTool("pdfinfo", {"-f", "1", "-l", "9", QString::fromStdString(pdf)});
    EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+3\\b"))) << info.toStdString();
    EXPECT_EQ(info.count(QRegularExpression("Page\\s+\\d+ size:\\s+792 x 612 pts")), 3) << info.toStdString();
    const std::vector<QImage> sheets = RenderPdf(pdf, dir);
    ASSERT_EQ(sheets.size(), 3u);
    const QImage image = ScoreImage(*doc->GetScore());
    for (int sheet = 1; sheet <= 3; ++sheet) {
        // Sheet k holds the whole of page k, as the screen shows it.
        const int top = (3 - sheet) * 612;
        EXPECT_GT(Covered(image, top, sheets[std::size_t(sheet - 1)], 0, Rect{0, 0, 612, 792}), 0.9)
            << "sheet " << sheet;
        EXPECT_GT(Covered(sheets[std::size_t(sheet - 1)], 0, image, top, Rect{0, 0, 612, 792}), 0.9)
            << "sheet " << sheet;
    }
    EXPECT_FALSE(doc->IsModified());

    // Printed once on other paper from the print dialog: Page Setup still shows the score's page
    // (with the margins last chosen), and OK still changes nothing.
    LPrintSpec a4 = PdfSpec(dir);
    a4.paperRect = Rect{-10, -12, 832, 583};
    a4.pageRect = Rect{0, 0, 822, 571};
    printDialogs.AnswerPrint(a4);
    ASSERT_TRUE(ChooseMenuPath({"File", "Print\xC9"}));
    printDialogs.AcceptPageSetupAsShown();
    ASSERT_TRUE(ChooseMenuPath({"File", "Page Setup\xC9"}));
    EXPECT_EQ(printDialogs.pageSetupShown.paperRect, (Rect{-10, -12, 602, 780}));
    EXPECT_EQ(doc->GetScore()->GetPageWidth(), 792);
    EXPECT_EQ(doc->GetScore()->GetPageHeight(), 612);
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(FileBytes(path), saved);
}

// A score of three pages whose page matches the paper a new window holds (letter, upright) on one
// side only, opened with File > Open while the front score is shown at 100, 200 or 400 %: its
// paper becomes its page at magnification 1, and printing gives one sheet of that size per page.
// Printed once on the other paper from the print dialog, Page Setup shows the page again and OK
// leaves the score as it was.
TEST_F(PrintTest, AScoreWhosePageMatchesThePaperOnOneSideTakesItsPagesPaperNoLeakCheck) {
    struct SCase {
        const char* name;
        SInt32 width, height; // of the score's page, in points
        SInt32 magnification; // the popup item of the front score: 1, 2 or 3 for 100, 200 and 400 %
        Rect printedOn;       // the paper a print was given before Page Setup
    };
    const Rect letter{0, 0, 792, 612};
    const SCase cases[] = {
        {"legal, as wide as letter", 612, 1008, 1, letter},
        {"legal, as wide as letter, at 200 %", 612, 1008, 2, letter},
        {"as tall as letter, narrower", 540, 792, 1, letter},
        {"ledger, as tall as letter", 1224, 792, 1, letter},
        {"ledger, as tall as letter, at 400 %", 1224, 792, 3, letter},
        {"statement turned, as wide as letter", 612, 396, 2, letter},
        {"legal turned, as tall as letter turned", 1008, 612, 1, Rect{0, 0, 612, 792}},
    };
    // The three-page score's own record (its headers and page numbers) and the score's end, no
    // sign between them.
    using namespace std::string_literals;
    std::ifstream in(DataFile("scores/three-pages.kscore"), std::ios::binary);
    const std::string threePages((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string letterPage = "1\0 792\0 612\0 "s;
    const std::size_t pageAt = threePages.find(letterPage);
    const std::size_t staffAt = threePages.find("#Staff\r\0"s);
    const std::size_t endAt = threePages.rfind("#End Score\r\0"s);
    ASSERT_NE(pageAt, std::string::npos);
    ASSERT_NE(staffAt, std::string::npos);
    ASSERT_NE(endAt, std::string::npos);
    const LMenuBar menuBar(ResIDT(128));
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::string bytes = threePages.substr(0, staffAt) + threePages.substr(endAt);
        bytes.replace(pageAt, letterPage.size(),
                      "1\0 "s + std::to_string(c.height) + "\0 "s + std::to_string(c.width) + "\0 "s);
        const std::string path = dir.filePath(QString("%1.ks").arg(c.name)).toStdString();
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;

        CKSDoc* front = NewDoc();
        ASSERT_NE(front, nullptr);
        SInt32 item = c.magnification;
        ASSERT_TRUE(front->ProcessCommand(24000, &item));
        const SInt32 factor = item == 3 ? 4 : item;
        dialogs.AnswerOpen({FSSpec{path}});
        ASSERT_TRUE(ChooseMenuPath({"File", "Open\xC9"}));
        CKSDoc* doc = CKSDoc::OpenDocumentOfFile(FSSpec{path});
        ASSERT_NE(doc, nullptr);
        CScore& score = *doc->GetScore();
        ASSERT_EQ(score.GetPageCount(), 3);
        ASSERT_EQ(score.GetMagnification(), float(factor));
        ASSERT_EQ(score.GetPageWidth(), c.width * factor);
        ASSERT_EQ(score.GetPageHeight(), c.height * factor);
        const Rect page{0, 0, c.height, c.width};
        EXPECT_EQ(doc->GetPrintSpec().paperRect, page);
        EXPECT_EQ(doc->GetPrintSpec().pageRect, page);

        // Printed as the print dialog offers it: a sheet of the page's size for each page.
        const std::string pdf = dir.filePath(QString("%1.pdf").arg(c.name)).toStdString();
        printDialogs.AcceptPrintIntoFile(pdf);
        ASSERT_TRUE(ChooseMenuPath({"File", "Print\xC9"}));
        ASSERT_TRUE(alerts.alerts.empty()) << alerts.alerts[0].message;
        const QString info = RunTool("pdfinfo", {"-f", "1", "-l", "9", QString::fromStdString(pdf)});
        EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+3\\b"))) << info.toStdString();
        const QString sheet = QString("Page\\s+\\d+ size:\\s+%1 x %2 pts").arg(c.width).arg(c.height);
        EXPECT_EQ(info.count(QRegularExpression(sheet)), 3) << info.toStdString();

        // Printed on the other paper; Page Setup shows the score's page, and OK changes nothing.
        LPrintSpec other;
        other.paperRect = c.printedOn;
        other.pageRect = c.printedOn;
        other.outputFile = dir.filePath("other.pdf").toStdString();
        printDialogs.AnswerPrint(other);
        ASSERT_TRUE(ChooseMenuPath({"File", "Print\xC9"}));
        ASSERT_EQ(doc->GetPrintSpec().paperRect, c.printedOn);
        printDialogs.AcceptPageSetupAsShown();
        ASSERT_TRUE(ChooseMenuPath({"File", "Page Setup\xC9"}));
        EXPECT_EQ(printDialogs.pageSetupShown.paperRect, page);
        EXPECT_EQ(printDialogs.pageSetupShown.pageRect, page);
        EXPECT_EQ(score.GetPageWidth(), c.width * factor);
        EXPECT_EQ(score.GetPageHeight(), c.height * factor);
        EXPECT_FALSE(doc->IsModified());
        EXPECT_FALSE(doc->GetWindow()->GetModifiedMark());

        for (CKSDoc* shown : {doc, front}) {
            questions.AnswerNext(SaveChangesAnswer::DontSave);
            shown->ProcessCommand(cmd_Close);
            UDeferredDelete::Flush();
        }
        questions.ForgetAnswers();
    }
}

// A staff of three measures printed as the printer gets its sheet, four pixels to a point: each
// side line and the centre line runs unbroken through the bar lines between the measures, as the
// screen shows them, at each magnification.
TEST_F(PrintTest, PrintedStaffLinesRunThroughTheBarLinesAtEveryMagnification) {
    constexpr int kPerPoint = 4;
    for (const SInt16 factor : {1, 2, 4}) {
        SCOPED_TRACE(testing::Message() << "magnification " << factor);
        CKSDoc* doc = NewDoc();
        ASSERT_NE(doc, nullptr);
        CScore& score = *doc->GetScore();
        CStaff* staff = ScoreBuilder::AddStaff(score, 100, 100, 3);
        doc->ObeyEnlarge(factor);
        ASSERT_EQ(score.GetMagnification(), float(factor));
        // Where the lines run: from the top of the top measure to the bottom of the first.
        SInt32 top = 0x7FFFFFFF, bottom = -0x7FFFFFFF;
        for (CMeasure* measure : staff->GetMeasureList()) {
            Rect frame;
            measure->CalcPortFrameRect(frame);
            top = std::min(top, frame.top);
            bottom = std::max(bottom, frame.bottom);
        }
        const int linesHeight = (bottom - top) * kPerPoint / factor;

        CPrintout printout(score, doc->GetPrintSpec());
        QImage sheet(612 * kPerPoint, 792 * kPerPoint, QImage::Format_RGB32);
        sheet.fill(Qt::white);
        {
            QPainter painter(&sheet);
            const double scale = UPrintJob::SheetScale(72.0 * kPerPoint, printout);
            painter.scale(scale, scale);
            UPrintJob::DrawSheet(painter, doc->GetPrintSpec(), printout, 1, nullptr);
        }
        // The columns inked unbroken for all but two points of the lines' height: the three lines,
        // each half a point wide. A notch at every bar line leaves none.
        int unbroken = 0;
        for (int x = 0; x < sheet.width(); ++x) {
            int run = 0, longest = 0;
            for (int y = 0; y < sheet.height(); ++y) {
                run = (sheet.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF ? run + 1 : 0;
                longest = std::max(longest, run);
            }
            unbroken += longest >= linesHeight - 2 * kPerPoint;
        }
        EXPECT_EQ(unbroken, 3 * kPerPoint / 2);
        questions.AnswerNext(SaveChangesAnswer::DontSave);
        doc->ProcessCommand(cmd_Close);
        UDeferredDelete::Flush();
    }
}

TEST_F(PrintTest, AScoreOnA4PagesPrintsOnA4Paper) {
    std::ifstream in(DataFile("scores/three-pages.kscore"), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string letter = std::string("1\0 792\0 612\0 ", 13);
    const std::size_t at = bytes.find(letter);
    ASSERT_NE(at, std::string::npos);
    bytes.replace(at, letter.size(), std::string("1\0 842\0 595\0 ", 13));
    const std::string path = dir.filePath("a4.ks").toStdString();
    std::ofstream(path, std::ios::binary) << bytes;

    auto* doc = dynamic_cast<CKSDoc*>(mApp->OpenDocument(FSSpec{path}));
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->GetScore()->GetPageHeight(), 842);
    EXPECT_EQ(doc->GetPrintSpec().paperRect, (Rect{-5, -10, 837, 585}));
    CPrintout printout(*doc->GetScore(), doc->GetPrintSpec());
    EXPECT_EQ(printout.GetColumns(), 1u);
    EXPECT_EQ(printout.GetRows(), 3u);
    // The same score on letter paper: each page on a sheet of its own and what the paper leaves out
    // of it on a second.
    EXPECT_EQ(CPrintout(*doc->GetScore(), LPrintSpec{}).GetRows(), 6u);
}

} // namespace

namespace {

// Turned text prints as glyph outlines where the screen shows it: the printed sheet and the
// score's own drawing ink the same pixels around the text.
TEST_F(PrintTest, RotatedTextPrintsWhereTheScoreShowsItNoLeakCheck) {
    CKSDoc* doc = NewDoc();
    ASSERT_NE(doc, nullptr);
    CScore& score = *doc->GetScore();
    SPaneInfo pane;
    pane.width = 60;
    pane.height = 200;
    SViewInfo image;
    image.imageSize = {60, 200};
    SRotatedTextInfo info;
    info.text = u"Arms up\rstep forward";
    auto* turned = new CRotatedText(pane, image, std::move(info));
    turned->SetStyleRunCount(1);
    turned->SetStyleRun(0, TextStyle{1, bold, 18, RGBColor{}});
    turned->SetRunRange(0, 20);
    turned->SetLineCount(2);
    turned->SetLineLength(0, 8);
    turned->SetLineLength(1, 12);
    turned->PutInside(&score, false);
    turned->PlaceInSuperImageAt(200, 300, false);
    turned->Show();

    printDialogs.AnswerPrint(PdfSpec(dir));
    doc->ProcessCommand(cmd_Print);
    ASSERT_TRUE(alerts.alerts.empty()) << alerts.alerts[0].message;
    const std::vector<QImage> sheets = RenderPdf(doc->GetPrintSpec().outputFile, dir);
    ASSERT_FALSE(sheets.empty());
    const QImage drawn = ScoreImage(score);
    const int top = drawn.height() - 792; // page 1 is the bottom page
    const Rect area{300, 200, 500, 260};
    EXPECT_GT(Covered(sheets[0], 0, drawn, top, area), 0.9);
    EXPECT_GT(Covered(drawn, top, sheets[0], 0, area), 0.9);
    int ink = 0;
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            ink += Ink(sheets[0], x, y);
        }
    }
    EXPECT_GT(ink, 200);
}

} // namespace

namespace {

// Ink of the sheet inside the rectangle.
int InkIn(const QImage& sheet, const Rect& area) {
    int ink = 0;
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            ink += Ink(sheet, x, y);
        }
    }
    return ink;
}

// A floor plan with every guide, on page 1 of a score tall enough that page 1 lies beyond what 16
// bits can say, printed to PDF through the Print command: it prints on its page, and its guides
// only when the preference asks for them. Page 1 is the last page of the image, 34848 rows down.
TEST_F(PrintTest, AFloorPlanPrintsOnPageOneOfATallScoreWithItsGuidesAsThePreferenceSaysNoLeakCheck) {
    CKSDoc* doc = NewDoc();
    ASSERT_NE(doc, nullptr);
    CScore& score = *doc->GetScore();
    while (score.GetPageCount() < 45) {
        score.AddPage();
    }
    SFloorplanInfo info;
    info.size = {168, 112}; // 24 by 16 squares
    info.sideMarks = 3;
    info.bottomMarks = 3;
    info.grid = 1;
    info.centerMark = 1;
    const SInt32 planTop = 44 * 792 + 300;
    auto* plan = new CFloorplan(doc->GetWindow(), &score, PaneAt(0, 0, 168, 112), ImageOf(168, 112), info);
    plan->PlaceInSuperImageAt(200, planTop, false);
    // On the sheet: the stage's outline and its inside, where only the guides can put ink.
    const Rect sheetPlan{300, 200, 412, 368};
    const Rect inside{305, 205, 405, 363};

    for (const bool marks : {false, true}) {
        gPrintFloorplanMarks = marks;
        LPrintSpec spec = PdfSpec(dir);
        spec.paperRect = Rect{0, 0, 792, 612};
        spec.pageRect = spec.paperRect;
        spec.firstPage = 1;
        spec.lastPage = 1;
        printDialogs.AnswerPrint(spec);
        doc->ProcessCommand(cmd_Print);
        ASSERT_TRUE(alerts.alerts.empty()) << alerts.alerts[0].message;
        QTemporaryDir sheets;
        const std::vector<QImage> printed = RenderPdf(spec.outputFile, sheets);
        ASSERT_EQ(printed.size(), 1u);
        EXPECT_GT(InkIn(printed[0], sheetPlan) - InkIn(printed[0], inside), 300) << "marks " << marks;
        if (marks) {
            EXPECT_GT(InkIn(printed[0], inside), 100); // the dot grid, marks and cross
        } else {
            EXPECT_EQ(InkIn(printed[0], inside), 0);
        }
    }
    // The guides are the screen's again.
    EXPECT_TRUE(plan->GridIsOn());
    EXPECT_EQ(plan->GetSideMarks(), 3);
    EXPECT_EQ(plan->GetCenterMark(), 1);
}

} // namespace

namespace {

// The sheets of the document printed with spec, at 72 dpi.
std::vector<QImage> PrintedSheets(CKSDoc& doc, ScriptedPrintDialogs& dialogs, const LPrintSpec& spec,
                                  const QTemporaryDir& dir) {
    dialogs.AnswerPrint(spec);
    doc.ProcessCommand(cmd_Print);
    return RenderPdf(spec.outputFile, dir);
}

// A page prints alike at every magnification: printed at 200 % and 400 %, each sheet shows what
// it shows at 100 %, its header texts and page numbers at their size and place among the signs
// (a page is fitted to its sheet, and so must be its header).
TEST_F(PrintTest, APagePrintsAlikeAtEveryMagnificationNoLeakCheck) {
    CKSDoc* doc = OpenThreePages();
    ASSERT_NE(doc, nullptr);
    CScore& score = *doc->GetScore();
    SHeaderInfo header = score.GetHeaderInfo();
    header.insideText = LStr255("Kinescriber import test");
    header.outsideText = LStr255("Solo");
    header.centerText = LStr255("Duet");
    header.insideOffset = Point{120, 450}; // tenths of a point
    header.centerOffset = Point{300, -200};
    header.firstPageNumber = 7;
    header.pageNumberAlignment = alignPageNumberOutside;
    header.textTraits.size = 14;
    score.SetHeaderInfo(header);
    const Rect headerBand{18, 18, 130, 594};
    const Rect printable{18, 18, 774, 594};

    QTemporaryDir at100;
    const std::vector<QImage> plain = PrintedSheets(*doc, printDialogs, PdfSpec(at100), at100);
    ASSERT_EQ(plain.size(), 3u);
    ASSERT_GT(InkIn(plain[0], headerBand), 200);
    for (SInt32 item : {2, 3}) { // the magnification popup's 200 % and 400 %
        SCOPED_TRACE(item);
        ASSERT_TRUE(doc->ProcessCommand(24000, &item));
        ASSERT_EQ(score.GetMagnification(), item == 2 ? 2.0f : 4.0f);
        QTemporaryDir magnified;
        const std::vector<QImage> sheets = PrintedSheets(*doc, printDialogs, PdfSpec(magnified), magnified);
        ASSERT_TRUE(alerts.alerts.empty()) << alerts.alerts[0].message;
        ASSERT_EQ(sheets.size(), plain.size());
        for (std::size_t i = 0; i < sheets.size(); ++i) {
            EXPECT_GT(Covered(sheets[i], 0, plain[i], 0, headerBand), 0.9) << "sheet " << i + 1;
            EXPECT_GT(Covered(plain[i], 0, sheets[i], 0, headerBand), 0.9) << "sheet " << i + 1;
            EXPECT_GT(Covered(sheets[i], 0, plain[i], 0, printable), 0.9) << "sheet " << i + 1;
            EXPECT_GT(Covered(plain[i], 0, sheets[i], 0, printable), 0.9) << "sheet " << i + 1;
        }
    }
}

// Paper shorter than a page, and not half of it, prints each page on two sheets: the first from
// the page's top, the second the rest of the page, down to the page's own bottom and nothing of
// the page below it (whose header stands right under that bottom).
TEST_F(PrintTest, APagesLastSheetEndsAtThePagesBottomNoLeakCheck) {
    CKSDoc* doc = OpenThreePages();
    ASSERT_NE(doc, nullptr);
    CScore& score = *doc->GetScore();
    SHeaderInfo header = score.GetHeaderInfo();
    header.insideText = LStr255("Inside header text");
    header.centerText = LStr255("Centre");
    header.firstPageNumber = 1;
    header.pageNumberAlignment = 0; // centred at the page's foot
    score.SetHeaderInfo(header);
    const QImage image = ScoreImage(score);

    LPrintSpec shortPaper = PdfSpec(dir);
    shortPaper.paperRect = Rect{-18, -18, 482, 594}; // 500 points of a 792-point page
    shortPaper.pageRect = Rect{0, 0, 464, 576};
    const std::vector<QImage> sheets = PrintedSheets(*doc, printDialogs, shortPaper, dir);
    ASSERT_TRUE(alerts.alerts.empty()) << alerts.alerts[0].message;
    ASSERT_EQ(sheets.size(), 6u);
    for (int page = 1; page <= 3; ++page) {
        SCOPED_TRACE(page);
        const int top = (3 - page) * 792;
        const QImage& first = sheets[std::size_t(2 * (page - 1))];
        const QImage& last = sheets[std::size_t(2 * (page - 1) + 1)];
        // The first sheet: the page's rows 0 to 500, inside the margins.
        EXPECT_GT(Covered(first, 0, image, top, Rect{18, 18, 482, 594}), 0.9);
        EXPECT_GT(Covered(image, top, first, 0, Rect{18, 18, 482, 594}), 0.9);
        // The last sheet: rows 500 to 792 of the page, its page number among them ...
        EXPECT_GT(InkIn(last, Rect{240, 18, 292, 594}), 10);
        EXPECT_GT(Covered(last, 0, image, top + 500, Rect{18, 18, 292, 594}), 0.9);
        EXPECT_GT(Covered(image, top + 500, last, 0, Rect{18, 18, 292, 594}), 0.9);
        // ... and then blank paper where the next page's header would follow.
        EXPECT_EQ(InkIn(last, Rect{293, 0, 500, 612}), 0);
    }
}

// A spiral prints with its traced image's resolution, four pixels to the point, at 100 % as at
// 200 %: its line, rendered at 288 dpi, is as thin as it was traced and its edges lie on that
// grid, where a screen-sized copy of the image gives a line at least four dots wide in blocks
// of four.
TEST_F(PrintTest, ASpiralPrintsAtItsTracedResolutionAtEveryMagnificationNoLeakCheck) {
    CKSDoc* doc = NewDoc();
    ASSERT_NE(doc, nullptr);
    CScore& score = *doc->GetScore();
    CSpiral* spiral = CSpiral::MakeSpiral(720, 180, CSpiral::Clockwise, 60, true, false, CSpiral::Untilted);
    spiral->ResizeFrameTo(140, 140, false);
    spiral->ResizeImageTo(140, 140, false);
    spiral->PutInside(&score, false);
    spiral->PlaceInSuperImageAt(200, 300, false);
    spiral->Show();
    const Rect area{300 + 18, 200 + 18, 440 + 18, 340 + 18}; // on the sheet, in points

    for (SInt32 item : {1, 2}) {
        SCOPED_TRACE(item);
        ASSERT_TRUE(doc->ProcessCommand(24000, &item));
        QTemporaryDir sheetsDir;
        LPrintSpec spec = PdfSpec(sheetsDir);
        spec.firstPage = spec.lastPage = 1;
        printDialogs.AnswerPrint(spec);
        doc->ProcessCommand(cmd_Print);
        ASSERT_TRUE(alerts.alerts.empty()) << alerts.alerts[0].message;
        RunTool("pdftoppm", {"-r", "288", "-gray", "-aa", "no", "-aaVector", "no", "-f", "1", "-l", "1",
                             QString::fromStdString(spec.outputFile), sheetsDir.filePath("fine")});
        const QStringList files = QDir(sheetsDir.path()).entryList({"fine*.pgm"}, QDir::Files);
        ASSERT_EQ(files.size(), 1);
        const QImage fine(sheetsDir.filePath(files.front()));
        // The horizontal runs of ink across the spiral: their widths, and how many start or end
        // off the grid of whole points.
        std::vector<int> widths;
        int offGrid = 0;
        for (int y = area.top * 4; y < area.bottom * 4; ++y) {
            int start = -1;
            for (int x = area.left * 4; x <= area.right * 4; ++x) {
                const bool ink = x < area.right * 4 && Ink(fine, x, y);
                if (ink && start < 0) {
                    start = x;
                } else if (!ink && start >= 0) {
                    widths.push_back(x - start);
                    offGrid += (start % 4 != 0 || x % 4 != 0) ? 1 : 0;
                    start = -1;
                }
            }
        }
        ASSERT_GT(widths.size(), 500u);
        std::nth_element(widths.begin(), widths.begin() + std::ptrdiff_t(widths.size() / 2), widths.end());
        EXPECT_LE(widths[widths.size() / 2], 3); // traced two dots wide: half its thickness, as printed
        EXPECT_GT(offGrid, int(widths.size()) / 2);
    }
}

} // namespace
