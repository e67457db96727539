// Pictures of a score: Save As in the picture formats, and the Export command with its choices
// (the whole score, a range of pages, one page, a file per page), the names of page files, the
// headers option for one export, replacing page files only after asking, failures that are told
// and leave existing files whole, and pages the score does not have.

#include "../../tools/scoretools/ScoreToolSupport.h"

#include "CFileDesignator.h"
#include "CSpiral.h"
#include "FileSizeLimit.h"
#include "LException.h"
#include "MacErrors.h"
#include "PictReader.h"
#include "Picture.h"
#include "QDHost.h"
#include "QuickDraw.h"
#include "ScoreBuilder.h"
#include "ScoreWindowFixture.h"
#include "UFiles.h"
#include "UScoreDocument.h"

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <utility>

namespace {

TEST(PictureExport, PageFilesAreNamedAfterTheChosenFile) {
    const struct {
        const char* chosen;
        SInt32 page;
        OSType type;
        const char* name;
    } cases[] = {
        {"Solo.png", 1, kPNGFileType, "Solo.1.png"},    {"Solo", 2, kPNGFileType, "Solo.2.png"},
        {"Solo.jpg", 3, kPNGFileType, "Solo.3.png"},    {"Solo.ks.pict", 12, kJPEGFileType, "Solo.ks.12.jpg"},
        {"Solo.pict", 1, kPICTFileType, "Solo.1.pict"}, {"Solo.png", 1, FourCC("TEXT"), "Solo.1"},
        {"Duet.ks", 2, kPNGFileType, "Duet.2.png"},     {"Solo.PNG", 2, kPNGFileType, "Solo.2.PNG"},
        {"PROBE.KS", 1, kPNGFileType, "PROBE.1.png"},   {"Solo.JPG", 1, kPNGFileType, "Solo.1.png"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CKSDoc::PageFileName(c.chosen, c.page, c.type), c.name);
    }
}

TEST(PictureExport, TheDialogsChoiceDecidesWhatIsWritten) {
    using E = UScoreDocument::EExport;
    const struct {
        SInt32 first, last;
        bool separate;
        E expected;
    } cases[] = {
        {0, 0, false, E::WholeScore},    {2, 4, false, E::PageRange},    {1, 3, false, E::PageRange},
        {3, 3, false, E::SeparatePages}, {0, 0, true, E::SeparatePages}, {2, 4, true, E::SeparatePages},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(UScoreDocument::ChooseExport(c.first, c.last, c.separate), c.expected)
            << c.first << "-" << c.last << (c.separate ? " separate" : "");
    }
}

std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// ImageMagick's idea of the file: "width height".
std::string Identify(const std::string& path) {
    QProcess process;
    process.start("identify", {"-format", "%w %h", QString::fromStdString(path)});
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput()).toStdString();
}

// The picture drawn as the export draws it.
QImage Render(const Picture& picture) {
    QImage image(picture.picFrame.Width(), picture.picFrame.Height(), QImage::Format_RGB32);
    image.fill(Qt::white);
    GrafPtr saved = GetPort();
    auto port = NewImagePort(image);
    SetPort(port.get());
    const Rect frame = picture.picFrame;
    DrawPicture(const_cast<Picture*>(&picture), &frame);
    SetPort(saved);
    return image;
}

int InkRows(const QImage& image, int top, int bottom) {
    int rows = 0;
    for (int y = top; y < bottom; ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < 128) {
                ++rows;
                break;
            }
        }
    }
    return rows;
}

class ExportTest : public ScoreWindowTest {
protected:
    void SetUp() override {
        ScoreWindowTest::SetUp();
        ASSERT_TRUE(mDir.isValid());
        mDoc = OpenThreePages();
        ASSERT_NE(mDoc, nullptr);
        // The application installs its own dialogs; these tests answer them or go without.
        CKSDoc::SetPageLayoutDialog(nullptr);
        CKSDoc::SetExportDialog([this](LCommander* super, ResIDT id, bool& headers, bool& separate,
                                       SInt16& first, SInt16& last, OSType& format) {
            EXPECT_EQ(super, mDoc);
            EXPECT_EQ(id, 9100);
            ++mDialogsRun;
            headers = mChoice.headers;
            separate = mChoice.separate;
            first = mChoice.first;
            last = mChoice.last;
            format = mChoice.format;
            return mChoice.ok;
        });
    }
    void TearDown() override {
        CKSDoc::SetExportDialog(nullptr);
        CKSDoc::SetPageLayoutDialog(nullptr);
        ScoreWindowTest::TearDown();
    }
    std::string Path(const std::string& name) const {
        return mDir.filePath(QString::fromStdString(name)).toStdString();
    }
    bool Exists(const std::string& name) const { return UFiles::FileExists(FSSpec{Path(name)}); }
    // Runs Export with the choice, saving under name in the folder.
    void Export(const std::string& name) {
        ScriptedFileDialogs::SaveAnswer answer;
        answer.folder = mDir.path().toStdString();
        answer.typedName = name;
        dialogs.AnswerSave(answer);
        mDoc->ProcessCommand(CKSDoc::cmd_Export);
    }

    struct SChoice {
        bool ok = true;
        bool headers = false;
        bool separate = false;
        SInt16 first = 0;
        SInt16 last = 0;
        OSType format = kPNGFileType;
    };
    QTemporaryDir mDir;
    CKSDoc* mDoc = nullptr;
    SChoice mChoice;
    int mDialogsRun = 0;
};

TEST_F(ExportTest, SaveAsWritesTheWholeScoreInEachFormatAndKeepsTheDocument) {
    const FSSpec own = mDoc->GetFile();
    const std::unique_ptr<Picture> picture = mDoc->GetScore()->DrawScoreAsPICT();
    ASSERT_NE(picture, nullptr);
    const QImage expected = Render(*picture);
    ASSERT_EQ(expected.size(), QSize(612, 2376));
    // The name the dialog shows first; the popup puts the format's extension in place of the
    // score's.
    const std::string shown = "three-pages.kscore.ks";
    const std::string base = "three-pages.kscore";
    for (OSType type : {kPNGFileType, kJPEGFileType, kPICTFileType}) {
        ScriptedFileDialogs::SaveAnswer answer;
        answer.folder = mDir.path().toStdString();
        answer.formatChoices = {type};
        dialogs.AnswerSave(answer);
        mDoc->ProcessCommand(cmd_SaveAs);
        ASSERT_TRUE(alerts.alerts.empty()) << alerts.alerts[0].message;
        EXPECT_EQ(gSaveFileType, type);
        EXPECT_EQ(mDoc->GetFileType(), type);
        EXPECT_EQ(mDoc->GetFile(), own);
        EXPECT_FALSE(mDoc->IsModified());
        EXPECT_EQ(Identify(Path(base + PictureExtension(type))), "612 2376") << PictureExtension(type);
    }
    EXPECT_FALSE(Exists(shown));
    const QImage png(QString::fromStdString(Path(base + ".png")));
    EXPECT_EQ(png.convertToFormat(QImage::Format_RGB32), expected);
    const QImage jpeg(QString::fromStdString(Path(base + ".jpg")));
    EXPECT_EQ(InkRows(jpeg, 0, 2376), InkRows(expected, 0, 2376));

    // The PICT file: 512 zero bytes, then the picture.
    const std::string pict = Bytes(Path(base + ".pict"));
    EXPECT_EQ(pict.substr(0, 512), std::string(512, '\0'));
    const ByteBlock body(pict.begin() + 512, pict.end());
    OSErr err = noErr;
    const std::unique_ptr<Picture> back = PictReader::Read(body, &err);
    ASSERT_NE(back, nullptr) << err;
    EXPECT_EQ(Render(*back), expected);
}

// Pictures longer than the 16-bit size word of a PICT can say are written all the same: readers of
// version 2 pictures go by their opcodes.
TEST_F(ExportTest, PicturesOfMoreThan32KilobytesAreWrittenAsPICT) {
    CKSDoc* doc = NewDoc();
    CScore& score = *doc->GetScore();
    for (int page = 0; page < 4; ++page) {
        if (page > 0) {
            score.AddPage();
        }
        for (int i = 0; i < 6; ++i) {
            ScoreBuilder::AddStaff(score, 20 + 95 * i, 60, 10);
        }
    }
    const std::unique_ptr<Picture> picture = score.DrawScoreAsPICT();
    ASSERT_NE(picture, nullptr);
    gSaveFileType = kPICTFileType;
    ASSERT_TRUE(doc->DoSaveAsImage(FSSpec{Path("large.pict")}));
    const std::string pict = Bytes(Path("large.pict"));
    ASSERT_GT(pict.size(), 512u + 32768u);
    OSErr err = noErr;
    const std::unique_ptr<Picture> back = PictReader::Read(ByteBlock(pict.begin() + 512, pict.end()), &err);
    ASSERT_NE(back, nullptr) << err;
    EXPECT_EQ(Render(*back), Render(*picture));
    EXPECT_EQ(Identify(Path("large.pict")), "612 3168");
}

// The resolution a picture file states, across and down, read from its own header: a PNG's pHYs
// chunk (dots per metre) or a JPEG's JFIF segment (dots per inch); {-1, -1} where it says none.
std::pair<int, int> StatedResolution(const std::string& file) {
    auto big = [&file](size_t at, int bytes) {
        int value = 0;
        for (int i = 0; i < bytes; ++i) {
            value = value * 256 + int(UInt8(file[at + size_t(i)]));
        }
        return value;
    };
    if (file.compare(0, 8, "\x89PNG\r\n\x1a\n") == 0) {
        for (size_t at = 8; at + 12 <= file.size(); at += 12 + size_t(big(at, 4))) {
            if (file.compare(at + 4, 4, "pHYs") == 0 && at + 17 <= file.size() && file[at + 16] == 1) {
                return {big(at + 8, 4), big(at + 12, 4)};
            }
        }
    } else if (file.compare(0, 2, "\xFF\xD8") == 0) {
        for (size_t at = 2; at + 4 <= file.size() && UInt8(file[at]) == 0xFF;
             at += 2 + size_t(big(at + 2, 2))) {
            if (UInt8(file[at + 1]) == 0xE0 && at + 16 <= file.size() &&
                file.compare(at + 4, 5, std::string("JFIF\0", 5)) == 0 && file[at + 11] == 1) {
                return {big(at + 12, 2), big(at + 14, 2)};
            }
        }
    }
    return {-1, -1};
}

// Pictures say they are 72 dots to the inch, across and down alike, so that another program shows
// and prints them at the score's own size in points: the whole score by Save As, a range of pages
// and a page file by Export, as PNG and as JPEG.
TEST_F(ExportTest, PicturesStateTheSameResolutionAcrossAndDown) {
    const std::pair<int, int> png{2835, 2835}; // 72 dpi in dots per metre
    const std::pair<int, int> jpeg{72, 72};
    for (OSType type : {kPNGFileType, kJPEGFileType}) {
        const std::string ext = PictureExtension(type);
        SCOPED_TRACE(ext);
        const std::pair<int, int> expected = type == kPNGFileType ? png : jpeg;
        ScriptedFileDialogs::SaveAnswer answer;
        answer.folder = mDir.path().toStdString();
        answer.typedName = "whole";
        answer.formatChoices = {type};
        dialogs.AnswerSave(answer);
        mDoc->ProcessCommand(cmd_SaveAs);
        EXPECT_EQ(StatedResolution(Bytes(Path("whole" + ext))), expected);

        mChoice.format = type;
        mChoice.first = 1;
        mChoice.last = 2;
        Export("range" + ext);
        EXPECT_EQ(StatedResolution(Bytes(Path("range" + ext))), expected);
        mChoice.first = mChoice.last = 3;
        Export("page" + ext);
        EXPECT_EQ(StatedResolution(Bytes(Path("page.3" + ext))), expected);
    }
    EXPECT_TRUE(alerts.alerts.empty()) << alerts.alerts[0].message;
}

TEST_F(ExportTest, TheExportChoicesWriteTheirFiles) {
    EXPECT_EQ(alerts.alerts.size(), 0u);
    // The whole score, with headers for this export only.
    mChoice.headers = true;
    Export("whole.png");
    EXPECT_EQ(Identify(Path("whole.png")), "612 2376");
    EXPECT_FALSE(gShowHeadersInPICT);
    EXPECT_EQ(dialogs.shownNames.back(), "three-pages.kscore.png");
    EXPECT_EQ(dialogs.kindsShown, std::vector<std::string>{"PNG picture (*.png)"});
    const QImage withHeaders(QString::fromStdString(Path("whole.png")));
    EXPECT_GT(InkRows(withHeaders, 0, 60), 0); // page 3's headers at the top
    mChoice.headers = false;
    Export("bare.png");
    EXPECT_EQ(InkRows(QImage(QString::fromStdString(Path("bare.png"))), 0, 60), 0);

    // Pages 2 to 3 as one picture, in JPEG.
    mChoice.first = 2;
    mChoice.last = 3;
    mChoice.format = kJPEGFileType;
    Export("range.jpg");
    EXPECT_EQ(dialogs.kindsShown, std::vector<std::string>{"JPEG picture (*.jpg)"});
    EXPECT_EQ(Identify(Path("range.jpg")), "612 1584");
    EXPECT_EQ(gSaveFileType, kJPEGFileType);

    // One page: a page file with its number, the chosen name unwritten.
    mChoice.first = mChoice.last = 3;
    mChoice.format = kPICTFileType;
    Export("one.pict");
    EXPECT_FALSE(Exists("one.pict"));
    EXPECT_EQ(Identify(Path("one.3.pict")), "612 792");

    // Every page in a file of its own.
    mChoice.first = mChoice.last = 0;
    mChoice.separate = true;
    mChoice.format = kPNGFileType;
    Export("Solo.jpg");
    for (const char* name : {"Solo.1.png", "Solo.2.png", "Solo.3.png"}) {
        EXPECT_EQ(Identify(Path(name)), "612 792") << name;
    }
    EXPECT_FALSE(Exists("Solo.jpg") || Exists("Solo.4.png") || Exists("Solo.0.png"));
    // Page 1 is the bottom page: the same as the bottom of the whole score.
    const QImage whole =
        QImage(QString::fromStdString(Path("bare.png"))).convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(QImage(QString::fromStdString(Path("Solo.1.png"))).convertToFormat(QImage::Format_RGB32),
              whole.copy(0, 1584, 612, 792));
    EXPECT_TRUE(alerts.alerts.empty()) << alerts.alerts[0].message;
}

// Pages 2 and 3 of four, exported as one picture with headers: each page carries its own header
// and number, the same as in the picture of the whole score. Page 3, at the top, is odd: its
// number and outside text stand at the top right; page 2, below it, is even: at the top left.
TEST_F(ExportTest, APageRangeWithHeadersPutsEachPagesHeaderOnThatPage) {
    constexpr int W = 612, H = 792;
    CScore& score = *mDoc->GetScore();
    score.InsertPageAfter(3); // an empty page 4 on top: the range lies inside the score
    SHeaderInfo header = score.GetHeaderInfo();
    header.insideText = LStr255("");
    header.centerText = LStr255("");
    header.outsideText = LStr255("Outside");
    header.firstPageNumber = 1;
    header.pageNumberAlignment = alignPageNumberOutside;
    header.arabicNumerals = 1;
    score.SetHeaderInfo(header);

    mChoice.headers = true;
    Export("whole.png");
    mChoice.first = 2;
    mChoice.last = 3;
    Export("range.png");
    ASSERT_TRUE(alerts.alerts.empty()) << alerts.alerts[0].message;
    const QImage whole =
        QImage(QString::fromStdString(Path("whole.png"))).convertToFormat(QImage::Format_RGB32);
    const QImage range =
        QImage(QString::fromStdString(Path("range.png"))).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(whole.size(), QSize(W, 4 * H));
    ASSERT_EQ(range.size(), QSize(W, 2 * H));

    // The header band of each page of the range, and the same page in the whole score.
    constexpr int kBand = 100;
    struct Page {
        int page, top, wholeTop;
        bool odd;
    };
    for (const Page& p : {Page{3, 0, H, true}, Page{2, H, 2 * H, false}}) {
        SCOPED_TRACE(p.page);
        const QImage band = range.copy(0, p.top, W, kBand);
        EXPECT_EQ(band, whole.copy(0, p.wholeTop, W, kBand));
        const int left = InkRows(band.copy(0, 0, W / 2, kBand), 0, kBand);
        const int right = InkRows(band.copy(W / 2, 0, W / 2, kBand), 0, kBand);
        EXPECT_GT(p.odd ? right : left, 0) << "the number and the outside text";
        EXPECT_EQ(p.odd ? left : right, 0);
    }
}

TEST_F(ExportTest, CancellingChangesNothing) {
    gShowHeadersInPICT = false;
    mChoice.ok = false;
    mChoice.headers = true;
    mDoc->ProcessCommand(CKSDoc::cmd_Export);
    EXPECT_EQ(mDialogsRun, 1);
    EXPECT_TRUE(dialogs.saveTitles.empty());
    mChoice.ok = true;
    ScriptedFileDialogs::SaveAnswer cancel;
    cancel.cancel = true;
    dialogs.AnswerSave(cancel);
    mDoc->ProcessCommand(CKSDoc::cmd_Export);
    EXPECT_FALSE(gShowHeadersInPICT);
    EXPECT_EQ(gSaveFileType, FourCC("TEXT"));
    EXPECT_TRUE(QDir(mDir.path()).entryList(QDir::Files).isEmpty());

    // Without the dialogs (the application's own are installed by the fixture's application)
    // the commands are off.
    CKSDoc::SetExportDialog(nullptr);
    CKSDoc::SetPageLayoutDialog(nullptr);
    Boolean enabled = true, usesMark = false;
    UInt16 mark = 0;
    Str255 text;
    mDoc->FindCommandStatus(CKSDoc::cmd_Export, enabled, usesMark, mark, text);
    EXPECT_FALSE(enabled);
    mDoc->FindCommandStatus(CKSDoc::cmd_ShowPagePreview, enabled, usesMark, mark, text);
    EXPECT_FALSE(enabled);
    int asked = 0;
    CKSDoc::SetPageLayoutDialog([&](LCommander* super, ResIDT id, SInt16 pages) {
        EXPECT_EQ(super, mDoc);
        EXPECT_EQ(id, 8100);
        EXPECT_EQ(pages, 3);
        return ++asked > 0;
    });
    mDoc->FindCommandStatus(CKSDoc::cmd_ShowPagePreview, enabled, usesMark, mark, text);
    EXPECT_TRUE(enabled);
    mDoc->ProcessCommand(CKSDoc::cmd_ShowPagePreview);
    EXPECT_EQ(asked, 1);
}

TEST_F(ExportTest, ExistingPageFilesAreReplacedOnlyAfterAsking) {
    for (const char* name : {"Solo.2.png", "Solo.3.png"}) {
        std::ofstream(Path(name), std::ios::binary) << "old";
    }
    mChoice.separate = true;
    alerts.answer = kAlertStdAlertCancelButton;
    Export("Solo.png");
    ASSERT_EQ(alerts.alerts.size(), 1u);
    EXPECT_EQ(alerts.alerts[0].kind, kAlertCautionAlert);
    EXPECT_NE(alerts.alerts[0].message.find("Solo.2.png"), std::string::npos);
    EXPECT_EQ(Bytes(Path("Solo.3.png")), "old");
    EXPECT_FALSE(Exists("Solo.1.png"));

    alerts.answer = 0; // Replace
    Export("Solo.png");
    EXPECT_EQ(alerts.alerts.size(), 2u);
    EXPECT_EQ(Identify(Path("Solo.3.png")), "612 792");
    EXPECT_TRUE(Exists("Solo.1.png"));
}

// Whichever page files already stand, the first page's, the last's or all, are asked about
// before any is replaced: cancelled, they are kept and no page is written; replaced, every page
// is. With none standing nothing is asked.
TEST_F(ExportTest, EveryStandingPageFileIsAskedAboutBeforeItIsReplaced) {
    const std::string kReplacing = " in the folder. Replacing overwrites their contents.";
    const auto quoted = [](const std::string& name) { return "\xD2" + name + "\xD3"; };
    const struct {
        std::string name;
        std::vector<int> standing;
        std::string asked;
    } cases[] = {
        {"none", {}, ""},
        {"first", {1}, quoted("first.1.png") + " already exists" + kReplacing},
        {"last", {3}, quoted("last.3.png") + " already exists" + kReplacing},
        {"all", {1, 2, 3}, quoted("all.1.png") + " and 2 more already exist" + kReplacing},
    };
    mChoice.separate = true;
    for (const auto& c : cases) {
        const auto page = [&c](int n) { return c.name + "." + std::to_string(n) + ".png"; };
        for (const int n : c.standing) {
            std::ofstream(Path(page(n)), std::ios::binary) << "old";
        }
        for (const bool replace : {false, true}) {
            if (replace && c.standing.empty()) {
                break; // its pages stand now: written at the first go, unasked
            }
            SCOPED_TRACE(c.name + (replace ? ", replaced" : ", cancelled"));
            alerts.alerts.clear();
            alerts.answer = replace ? 0 : kAlertStdAlertCancelButton;
            Export(c.name + ".png");
            alerts.answer = 0;
            EXPECT_EQ(alerts.alerts.size(), c.standing.empty() ? 0u : 1u);
            if (!alerts.alerts.empty()) {
                const SAlertRequest& asked = alerts.alerts[0];
                EXPECT_EQ(asked.kind, kAlertCautionAlert);
                EXPECT_EQ(asked.title, "Replace the existing page files?");
                EXPECT_EQ(asked.message, c.asked);
                EXPECT_EQ(asked.defaultText, "Replace");
            }
            const bool written = replace || c.standing.empty();
            for (int n = 1; n <= 3; ++n) {
                SCOPED_TRACE(page(n));
                const bool stood = std::find(c.standing.begin(), c.standing.end(), n) != c.standing.end();
                if (written) {
                    EXPECT_EQ(QImage(QString::fromStdString(Path(page(n)))).size(), QSize(612, 792));
                } else if (stood) {
                    EXPECT_TRUE(Bytes(Path(page(n))) == "old") << "kept";
                } else {
                    EXPECT_FALSE(Exists(page(n)));
                }
            }
            EXPECT_FALSE(Exists(c.name + ".png") || Exists(page(4)));
        }
    }
}

TEST_F(ExportTest, FailuresAreToldAndLeaveExistingFilesWhole) {
    std::ofstream(Path("page.3.png"), std::ios::binary) << "old";
    std::ofstream(Path("page.2.png"), std::ios::binary) << "old";
    mChoice.first = 2;
    mChoice.last = 3;
    mChoice.separate = true;
    // The kernel refuses every byte past the 100th (a file size limit in a child process).
    const FileSizeLimit::SChildOutcome outcome = FileSizeLimit::RunLimited(100, [&] {
        Export("page.png");
        std::string titles;
        for (const auto& alert : alerts.alerts) {
            titles += alert.title + "|";
        }
        return titles;
    });
    // Asked about replacing, then the first page failed: told once, the files as they were.
    ASSERT_TRUE(outcome.exited);
    EXPECT_EQ(outcome.report, "Replace the existing page files?|File Save Error|");
    EXPECT_EQ(Bytes(Path("page.2.png")), "old");
    EXPECT_EQ(Bytes(Path("page.3.png")), "old");

    // Pages the score does not have.
    mChoice.first = 5;
    mChoice.last = 7;
    mChoice.separate = false;
    Export("far.png");
    ASSERT_EQ(alerts.alerts.size(), 1u);
    EXPECT_EQ(alerts.alerts[0].title, "Export Error");
    EXPECT_FALSE(Exists("far.5.png") || Exists("far.png"));
    mChoice.first = 2;
    mChoice.last = 9;
    Export("near.png");
    EXPECT_EQ(Identify(Path("near.png")), "612 1584"); // pages 2 and 3
}

} // namespace

namespace {

// A picture goes under a name of its own format whatever name is typed, never under a score's:
// the extension follows the format, another picture extension is replaced, and a file that the
// new name would replace is asked about first.
TEST_F(ExportTest, ThePictureFilesNameFollowsItsFormat) {
    struct Case {
        const char* typed;
        SInt16 first, last;
        OSType format;
        const char* written;
    };
    const Case cases[] = {
        {"x.svg", 0, 0, kPNGFileType, "x.svg.png"},     {"x.ks", 0, 0, kPNGFileType, "x.png"},
        {"Solo.jpg", 0, 0, kPNGFileType, "Solo.png"},   {"Duo", 2, 3, kJPEGFileType, "Duo.jpg"},
        {"Trio.png", 1, 2, kPICTFileType, "Trio.pict"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        mChoice.first = c.first;
        mChoice.last = c.last;
        mChoice.format = c.format;
        Export(c.typed);
        EXPECT_TRUE(Exists(c.written));
        EXPECT_FALSE(Exists(c.typed));
    }
    EXPECT_TRUE(alerts.alerts.empty()) << alerts.alerts[0].message;

    // A score file standing under the name the picture takes is replaced only when the user agrees.
    std::ofstream(Path("Duet.png"), std::ios::binary) << "score";
    mChoice.first = mChoice.last = 0;
    mChoice.format = kPNGFileType;
    alerts.answer = kAlertStdAlertCancelButton;
    Export("Duet.jpg");
    ASSERT_EQ(alerts.alerts.size(), 1u);
    EXPECT_NE((alerts.alerts[0].title + alerts.alerts[0].message).find("Duet.png"), std::string::npos);
    EXPECT_EQ(Bytes(Path("Duet.png")), "score");
    alerts.answer = 0;
    Export("Duet.jpg");
    EXPECT_EQ(Identify(Path("Duet.png")), "612 2376");
}

// Export proposes the score's name with the picture's extension in place of the score's.
TEST_F(ExportTest, ExportProposesThePicturesNameInPlaceOfTheScores) {
    mDoc->NameDoc("duet.ks");
    Export("any.png");
    EXPECT_EQ(dialogs.shownNames.back(), "duet.png");
    mChoice.format = kJPEGFileType;
    mDoc->NameDoc("solo");
    Export("any.jpg");
    EXPECT_EQ(dialogs.shownNames.back(), "solo.jpg");
}

// Pages are cut by the score's own page size, whatever size new scores get: with A4 set for new
// scores, a letter-size score exports letter pages, each the same as its part of the whole score,
// and its thumbnails and current page count letter pages too.
TEST_F(ExportTest, PagesAreCutByTheScoresOwnPageSize) {
    gDefaultPageHeight = 842;
    gDefaultPageWidth = 595;
    Export("whole.png");
    const QImage whole =
        QImage(QString::fromStdString(Path("whole.png"))).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(whole.size(), QSize(612, 2376));
    mChoice.separate = true;
    Export("Page.png");
    for (int page = 1; page <= 3; ++page) {
        const QImage image = QImage(QString::fromStdString(Path("Page." + std::to_string(page) + ".png")))
                                 .convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(image, whole.copy(0, (3 - page) * 792, 612, 792)) << "page " << page;
    }
    CScore& score = *mDoc->GetScore();
    const std::unique_ptr<Picture> thumbnail = score.DrawPageAsPICT(1);
    ASSERT_NE(thumbnail, nullptr);
    EXPECT_EQ(thumbnail->picFrame, (Rect{0, 0, 792, 612}));
    score.ScrollImageTo(0, 700, false); // the top of the window near the bottom of page 3
    EXPECT_EQ(score.GetCurrentPage(), 3);
}

} // namespace

namespace {

// A spiral leaves in a picture with the resolution it was traced at: the PICT holds its image
// four pixels to the point, and the PNG, one pixel to the point, shows every piece of its line,
// thin as it is, where the screen shows it. A picture shows the score at the view's
// magnification, as the screen does (where a printed page is the page at 100 %): at 200 % too
// the spiral is where the screen shows it.
TEST_F(ExportTest, ASpiralIsExportedWithItsTracedImage) {
    CKSDoc* doc = NewDoc();
    mDoc = doc;
    CScore& score = *doc->GetScore();
    CSpiral* spiral =
        CSpiral::MakeSpiral(540, 90, CSpiral::CounterClockwise, 50, false, true, CSpiral::Untilted);
    spiral->SetLineThickness(1); // a line half a screen pixel wide in the traced image's pen
    spiral->ResizeFrameTo(120, 100, false);
    spiral->ResizeImageTo(120, 100, false);
    spiral->PutInside(&score, false);
    spiral->PlaceInSuperImageAt(250, 400, false);
    spiral->Show();

    for (SInt32 item : {1, 2}) { // the magnification popup's 100 % and 200 %
        ASSERT_TRUE(doc->ProcessCommand(24000, &item));
        const SInt32 m = item;
        SCOPED_TRACE(std::to_string(100 * m) + " %");
        const Rect area{400 * m, 250 * m, 500 * m, 370 * m};
        const QImage screen = ScoreTool::DrawWholeScore(score, ScoreTool::EPageLook::paper);
        for (const OSType format : {kPICTFileType, kPNGFileType}) {
            mChoice.format = format;
            const std::string name = "spiral" + std::to_string(100 * m) + PictureExtension(format);
            Export(name);
            ASSERT_TRUE(alerts.alerts.empty()) << alerts.alerts[0].message;
            const std::string file = Path(name);
            std::unique_ptr<Picture> picture;
            QImage exported;
            if (format == kPICTFileType) {
                const std::string pict = Bytes(file);
                ASSERT_GT(pict.size(), 512u);
                OSErr err = noErr;
                picture = PictReader::Read(ByteBlock(pict.begin() + 512, pict.end()), &err);
                ASSERT_NE(picture, nullptr) << err;
                int traced = 0;
                for (const QDOp& op : picture->ops) {
                    if (op.kind == QDOp::Kind::pixels && op.dstRect == area) {
                        ++traced;
                        EXPECT_EQ(op.srcRect.Width(), 4 * 120);
                        EXPECT_EQ(op.srcRect.Height(), 4 * 100);
                    }
                }
                EXPECT_EQ(traced, 1);
                exported = Render(*picture);
            } else {
                exported = QImage(QString::fromStdString(file)).convertToFormat(QImage::Format_RGB32);
            }
            int ink = 0, shown = 0;
            for (int y = area.top; y < area.bottom; ++y) {
                for (int x = area.left; x < area.right; ++x) {
                    if (qGray(screen.pixel(x, y)) >= 128) {
                        continue;
                    }
                    ++ink;
                    bool near = false;
                    for (int dy = -1; dy <= 1 && !near; ++dy) {
                        for (int dx = -1; dx <= 1 && !near; ++dx) {
                            near = qGray(exported.pixel(x + dx, y + dy)) < 128;
                        }
                    }
                    shown += near;
                }
            }
            ASSERT_GT(ink, 300);
            EXPECT_GT(shown, ink * 98 / 100) << PictureExtension(format);
        }
    }
}

} // namespace
