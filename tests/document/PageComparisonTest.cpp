// Printed and exported pages show what the screen shows, page by page: a tall score with every
// sign kind printed to PDF through the Print command and exported a file per page through the
// Export command, each sheet rasterised and each page file compared with render-score's drawing
// of the same page as paper shows it (its --paper look); and again with new scores set to another
// page size than this score's; and printed once more at 200 %, which must still give each page a
// sheet of its own.
//
// make test runs it on a few pages. The 100 pages the benchmark draws are a run of its own:
//   KS_PAGE_COMPARISON_PAGES=100 build/debug/test_document --gtest_filter='PageComparison*'

#include "CFileDesignator.h"
#include "EverySignKindScore.h"
#include "ScoreWindowFixture.h"
#include "ScriptedPrintDialogs.h"

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

bool Ink(const QImage& image, int x, int y) {
    return x >= 0 && y >= 0 && x < image.width() && y < image.height() && qGray(image.pixel(x, y)) < 160;
}

// The ink of a with no ink of b within a pixel, and all the ink of a.
struct SMiss {
    int missed = 0;
    int ink = 0;
};
SMiss Missed(const QImage& a, const QImage& b) {
    SMiss m;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (!Ink(a, x, y)) {
                continue;
            }
            ++m.ink;
            bool near = false;
            for (int dy = -1; dy <= 1 && !near; ++dy) {
                for (int dx = -1; dx <= 1 && !near; ++dx) {
                    near = Ink(b, x + dx, y + dy);
                }
            }
            m.missed += !near;
        }
    }
    return m;
}

class PageComparison : public ScoreWindowTest {
protected:
    void SetUp() override {
        ScoreWindowTest::SetUp();
        ASSERT_TRUE(mDir.isValid());
        if (const char* pages = std::getenv("KS_PAGE_COMPARISON_PAGES")) {
            mPages = std::max(2, std::atoi(pages) / 2 * 2);
        }
        CKSDoc::SetExportDialog([](LCommander*, ResIDT, bool& headers, bool& separate, SInt16& first,
                                   SInt16& last, OSType& format) {
            headers = true;
            separate = true;
            first = last = 0;
            format = kPNGFileType;
            return true;
        });
        const ByteBlock bytes = EverySignKindScore::Make(mPages);
        const std::string path = Path("every-sign-kind.ks");
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        mDoc = dynamic_cast<CKSDoc*>(mApp->OpenDocument(FSSpec{path}));
    }
    void TearDown() override {
        CKSDoc::SetExportDialog(nullptr);
        ScoreWindowTest::TearDown();
    }
    std::string Path(const std::string& name) const {
        return mDir.filePath(QString::fromStdString(name)).toStdString();
    }

    // Prints every page to a PDF on paper of the score's page size and rasterises the sheets.
    std::vector<QImage> Print(const std::string& name) {
        LPrintSpec spec;
        spec.paperRect = Rect{0, 0, 792, 612};
        spec.pageRect = spec.paperRect;
        spec.outputFile = Path(name + ".pdf");
        mPrintDialogs.AnswerPrint(spec);
        mDoc->ProcessCommand(cmd_Print);
        QProcess process;
        // Smoothed at the score's own resolution, a pixel is ink when the sheet covers most of it,
        // as the window's pixel rules have it: the half-width lines of printing show, and an edge
        // that only grazes a pixel does not.
        process.start("pdftoppm",
                      {"-r", "72", "-gray", "-aa", "yes", "-aaVector", "yes",
                       QString::fromStdString(spec.outputFile), QString::fromStdString(Path(name))});
        process.waitForFinished(600000);
        std::vector<QImage> sheets;
        const QStringList files =
            QDir(mDir.path()).entryList({QString::fromStdString(name) + "-*.pgm"}, QDir::Files, QDir::Name);
        for (const QString& file : files) {
            sheets.emplace_back(mDir.filePath(file));
        }
        return sheets;
    }
    // Exports every page as name.N.png through the Export command.
    std::vector<QImage> Export(const std::string& name) {
        ScriptedFileDialogs::SaveAnswer answer;
        answer.folder = mDir.path().toStdString();
        answer.typedName = name + ".png";
        dialogs.AnswerSave(answer);
        mDoc->ProcessCommand(CKSDoc::cmd_Export);
        std::vector<QImage> pages;
        for (int page = 1; page <= mPages; ++page) {
            pages.emplace_back(QString::fromStdString(Path(name + "." + std::to_string(page) + ".png")));
        }
        return pages;
    }
    // Each page against render-score's drawing of it: the ink of either has ink of the other
    // within a pixel, but for a few pixels of outlines drawn a pixel apart. A picture keeps what
    // a sign draws past its frame, which the window and the sheet cut off: a little more ink may
    // be added there.
    void Compare(const std::vector<QImage>& pages, const std::string& what, int addedPerThousand) {
        ASSERT_EQ(int(pages.size()), mPages) << what;
        CScore& score = *mDoc->GetScore();
        for (int page = 1; page <= mPages; ++page) {
            SCOPED_TRACE(what + ", page " + std::to_string(page));
            const QImage expected = ScoreTool::DrawPage(score, page, ScoreTool::EPageLook::paper);
            const QImage& got = pages[std::size_t(page - 1)];
            ASSERT_EQ(got.size(), expected.size());
            const SMiss lost = Missed(expected, got);
            const SMiss added = Missed(got, expected);
            EXPECT_GT(lost.ink, 1000);
            EXPECT_LE(lost.missed * 1000, lost.ink * 5)
                << "drawn on screen, missing: " << lost.missed << " of " << lost.ink;
            EXPECT_LE(added.missed * 1000, added.ink * addedPerThousand)
                << "not on screen, added: " << added.missed << " of " << added.ink;
        }
    }

    QTemporaryDir mDir;
    ScriptedPrintDialogs mPrintDialogs;
    CKSDoc* mDoc = nullptr;
    int mPages = 4;
};

TEST_F(PageComparison, PrintedAndExportedPagesShowWhatTheScreenShowsNoLeakCheck) {
    ASSERT_NE(mDoc, nullptr);
    ASSERT_EQ(mDoc->GetScore()->GetPageCount(), mPages);
    gPrintFloorplanMarks = true; // the guides print as the screen shows them
    gGridOn = false;             // measures' grid ticks are the screen's alone
    const std::vector<QImage> printed = Print("printed");
    Compare(printed, "printed", 10);
    Compare(Export("exported"), "exported", 20);
    ASSERT_TRUE(alerts.alerts.empty()) << alerts.alerts[0].message;

    // New scores on A4: this letter-size score still prints and exports letter pages.
    gDefaultPageHeight = 842;
    gDefaultPageWidth = 595;
    Compare(Print("printed-a4"), "printed, A4 the default", 10);
    Compare(Export("exported-a4"), "exported, A4 the default", 20);
    ASSERT_TRUE(alerts.alerts.empty()) << alerts.alerts[0].message;

    // At 200 % each page still prints whole on a sheet of its own, as at 100 %, but for the
    // pixels that the magnified signs round differently (a few in a hundred).
    mDoc->ObeyEnlarge(2);
    const std::vector<QImage> magnified = Print("printed-200");
    ASSERT_EQ(magnified.size(), printed.size());
    for (std::size_t i = 0; i < printed.size(); ++i) {
        SCOPED_TRACE("printed at 200 %, page " + std::to_string(i + 1));
        const SMiss lost = Missed(printed[i], magnified[i]);
        const SMiss added = Missed(magnified[i], printed[i]);
        EXPECT_LE(lost.missed * 100, lost.ink * 6) << "missing: " << lost.missed << " of " << lost.ink;
        EXPECT_LE(added.missed * 100, added.ink * 6) << "added: " << added.missed << " of " << added.ink;
    }
}

} // namespace
