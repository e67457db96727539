// What the program draws, exports and saves, compared with what it gave when the record was made:
// the contact sheets under tests/data/scores drawn page by page, and a four-page score holding
// every sign kind shown in its window page by page (drawn whole, and reached by scrolling in small
// steps), exported page by page as PNG and saved. Both are printed too, sheet by sheet, the sheets
// drawn through the printer's vector device onto images. Making drawing, export, printing or
// saving faster must not change a pixel or a byte. A change meant to alter what is drawn or
// written records anew:
//
//   KS_RECORD_OUTPUT=1 build/debug/test_document --gtest_filter='RecordedOutput*'
//
// The record (tests/data/recorded-output.txt) holds a SHA-1 of each image's pixels and of each
// file's bytes; images that differ are written to recorded-output-mismatch/ in the working folder.

#include "EverySignKindScore.h"
#include "ScoreWindowFixture.h"

#include "CFileDesignator.h"
#include "CKSDoc.h"
#include "CPrintout.h"
#include "QDHost.h"
#include "UFiles.h"
#include "UNotationFonts.h"
#include "UPrintJob.h"

#include <QCryptographicHash>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>

namespace {

const std::string kRecordFile = std::string(KS_TEST_DATA_DIR) + "/recorded-output.txt";

std::string FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string Sha1(const QByteArray& bytes) {
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex().toStdString();
}

// The pixels alone, whatever the file or the image's row padding: size, then each row's colours.
std::string PixelsSha1(const QImage& image) {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    QByteArray bytes = QByteArray::number(rgb.width()) + "x" + QByteArray::number(rgb.height());
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x) {
            const QRgb c = row[x] & 0xFFFFFF;
            bytes.append(char(c >> 16)).append(char(c >> 8)).append(char(c));
        }
    }
    return Sha1(bytes);
}

class RecordedOutput : public ScoreWindowTest {
protected:
    void SetUp() override {
        ScoreWindowTest::SetUp();
        // Signs drawn in the notation fonts, as the editor draws them.
        static const auto fonts = UNotationFonts::Activate();
        (void)fonts;
        mRecording = std::getenv("KS_RECORD_OUTPUT") != nullptr;
        std::istringstream lines(FileBytes(kRecordFile));
        std::string name, sha;
        while (lines >> name >> sha) {
            mRecord[name] = sha;
        }
        CKSDoc::SetExportDialog([](LCommander*, ResIDT, bool& headers, bool& separate, SInt16& first,
                                   SInt16& last, OSType& format) {
            headers = true;
            separate = true;
            first = 0;
            last = 0;
            format = kPNGFileType;
            return true;
        });
    }
    void TearDown() override {
        CKSDoc::SetExportDialog(nullptr);
        if (mRecording) {
            std::ostringstream out;
            for (const auto& [name, sha] : mRecord) {
                out << name << ' ' << sha << '\n';
            }
            std::ofstream(kRecordFile, std::ios::binary) << out.str();
        }
        ScoreWindowTest::TearDown();
    }

    void Check(const std::string& name, const std::string& sha) {
        if (mRecording) {
            mRecord[name] = sha;
            return;
        }
        const auto it = mRecord.find(name);
        ASSERT_NE(it, mRecord.end()) << name << " is not in the record";
        EXPECT_EQ(sha, it->second) << name << " is not what was recorded";
    }
    void CheckImage(const std::string& name, const QImage& image) {
        const std::string sha = PixelsSha1(image);
        Check(name, sha);
        if (!mRecording && mRecord[name] != sha) {
            QDir().mkpath("recorded-output-mismatch");
            image.save(QString::fromStdString("recorded-output-mismatch/" + name + ".png"));
        }
    }

    // The four-page score holding every sign kind, made, checked against the record and opened.
    CKSDoc* OpenEverySignKind() {
        const ByteBlock made = EverySignKindScore::Make(kEverySignKindPages);
        const std::string file = Path("every-sign-kind.ks");
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(made.data()), std::streamsize(made.size()));
        Check("every-sign-kind.made",
              Sha1(QByteArray(reinterpret_cast<const char*>(made.data()), qsizetype(made.size()))));
        auto* doc = dynamic_cast<CKSDoc*>(mApp->OpenDocument(FSSpec{file}));
        EXPECT_TRUE(alerts.alerts.empty()) << alerts.alerts[0].message;
        return doc;
    }

    static constexpr SInt32 kEverySignKindPages = 4;

    // Each sheet of the score's printout, drawn through the printer's vector device onto an image at
    // twice the screen's resolution, so that what the printer gets finer than the screen shows.
    void CheckPrintedSheets(const std::string& name, CScore& score, const LPrintSpec& printSpec,
                            SInt32 scorePages) {
        CPrintout printout(score, printSpec);
        ASSERT_GE(printout.CountPages(), UInt32(scorePages)) << name;
        constexpr double kDotsPerInch = 144;
        const std::shared_ptr<VectorFrames> frames = NewVectorFrames();
        for (UInt32 page = 1; page <= printout.CountPages(); ++page) {
            QImage sheet(int(printSpec.paperRect.Width() * kDotsPerInch / 72),
                         int(printSpec.paperRect.Height() * kDotsPerInch / 72), QImage::Format_RGB32);
            sheet.fill(Qt::white);
            QPainter painter(&sheet);
            const double scale = UPrintJob::SheetScale(kDotsPerInch, printout);
            painter.scale(scale, scale);
            UPrintJob::DrawSheet(painter, printSpec, printout, page, frames);
            painter.end();
            CheckImage(name + ".sheet-" + std::to_string(page), sheet);
        }
    }

    std::string Path(const std::string& name) const {
        return mDir.filePath(QString::fromStdString(name)).toStdString();
    }

    bool mRecording = false;
    std::map<std::string, std::string> mRecord;
    QTemporaryDir mDir;
};

TEST_F(RecordedOutput, ContactSheetsDrawAsRecorded) {
    const QDir scores(QString::fromStdString(std::string(KS_TEST_DATA_DIR) + "/scores"));
    const QStringList sheets = scores.entryList({"*.kscore"}, QDir::Files, QDir::Name);
    ASSERT_GE(sheets.size(), 5);
    for (const QString& sheet : sheets) {
        std::unique_ptr<CScore> score = ScoreTool::NewScore();
        bool refused = false;
        const std::string problem =
            ScoreTool::ReadScoreFile(scores.filePath(sheet).toStdString(), *score, refused);
        ASSERT_EQ(problem, "") << sheet.toStdString();
        for (SInt32 page = 1; page <= score->GetPageCount(); ++page) {
            CheckImage(sheet.toStdString() + ".page-" + std::to_string(page),
                       ScoreTool::DrawPage(*score, page));
        }
        CheckPrintedSheets(sheet.toStdString(), *score, LPrintSpec{}, score->GetPageCount());
    }
}

TEST_F(RecordedOutput, EverySignKindShowsExportsAndSavesAsRecorded) {
    constexpr SInt32 kPages = kEverySignKindPages;
    CKSDoc* doc = OpenEverySignKind();
    ASSERT_NE(doc, nullptr);
    CScore& score = *doc->GetScore();
    LWindow& window = *doc->GetWindow();
    ASSERT_EQ(score.GetPageCount(), kPages);

    // The window at the top of each page, drawn whole.
    const SInt32 pageHeight = score.GetPageHeight();
    for (SInt32 k = 0; k < kPages; ++k) {
        score.ScrollImageTo(0, k * pageHeight, false);
        window.Refresh();
        window.UpdatePort();
        CheckImage("every-sign-kind.window-at-" + std::to_string(k * pageHeight),
                   *PortImage(*window.GetMacPort()));
    }
    // Scrolling down from the top in tenths of a page draws what each step uncovers; where it
    // stops the window shows what a whole drawing there shows.
    score.ScrollImageTo(0, 0, false);
    window.Refresh();
    window.UpdatePort();
    for (SInt32 v = 0; v < pageHeight; v += pageHeight / 10) {
        score.ScrollImageBy(0, std::min(pageHeight / 10, pageHeight - v), true);
        window.UpdatePort();
    }
    CheckImage("every-sign-kind.window-at-" + std::to_string(pageHeight), *PortImage(*window.GetMacPort()));

    // Every page exported as a PNG file of its own, with the headers.
    ScriptedFileDialogs::SaveAnswer exportTo;
    exportTo.folder = mDir.path().toStdString();
    exportTo.typedName = "page.png";
    dialogs.AnswerSave(exportTo);
    doc->ProcessCommand(CKSDoc::cmd_Export);
    ASSERT_TRUE(alerts.alerts.empty()) << alerts.alerts[0].message;
    for (SInt32 page = 1; page <= kPages; ++page) {
        const std::string name = "page." + std::to_string(page) + ".png";
        const QImage png(QString::fromStdString(Path(name)));
        ASSERT_FALSE(png.isNull()) << name;
        CheckImage("every-sign-kind.export-" + name, png);
    }

    // Saved under another name: the bytes of the file.
    ScriptedFileDialogs::SaveAnswer saveTo;
    saveTo.folder = mDir.path().toStdString();
    saveTo.typedName = "saved.ks";
    dialogs.AnswerSave(saveTo);
    doc->ProcessCommand(cmd_SaveAs);
    ASSERT_TRUE(alerts.alerts.empty()) << alerts.alerts[0].message;
    const std::string saved = FileBytes(Path("saved.ks"));
    ASSERT_FALSE(saved.empty());
    Check("every-sign-kind.saved", Sha1(QByteArray::fromStdString(saved)));
}

TEST_F(RecordedOutput, EverySignKindPrintsAsRecorded) {
    CKSDoc* doc = OpenEverySignKind();
    ASSERT_NE(doc, nullptr);
    CheckPrintedSheets("every-sign-kind", *doc->GetScore(), doc->GetPrintSpec(), kEverySignKindPages);
}

} // namespace
