// Opening an old binary score from the application: the translation question, the refusal of
// files too old, and the document that results.

#include "AlertRecorder.h"
#include "CKSDoc.h"
#include "CKinescriberApp.h"
#include "CPicture.h"
#include "CScore.h"
#include "OldFileWriter.h"
#include "ScriptedDialogAnswerer.h"
#include "ScriptedFileDialogs.h"
#include "ScriptedPrintDialogs.h"
#include "UDeferredDelete.h"
#include "VirtualClock.h"

#include "../../tools/scoretools/ScoreToolSupport.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

using oldformat::OldFileWriter;
using oldformat::SymbolPicture;

namespace {

// Each test writes a small old-format score into a temporary folder, opens it through the
// application or the score tools, and looks at the document, title, dialogs or bytes that come
// out. Scripted answers stand in for the user, and they must be set up before OpenDocument is
// called, since the question is asked and answered inside that call. Tests that open a score more
// than once close it and flush the deferred deletes before the next round.
class OpenOldScoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(mDir.isValid());
        mApp = std::make_unique<CKinescriberApp>();
        LCommander::SwitchTarget(mApp.get());
    }
    // The first flush runs while the application still exists, for objects already waiting to be
    // deleted. The second takes care of whatever the application's own destruction puts in the
    // queue.
    void TearDown() override {
        UDeferredDelete::Flush();
        mApp.reset();
        UDeferredDelete::Flush();
    }
    // The stream is a local, so it is flushed and closed on return and the caller can open a
    // complete file. The name matters too: a score written as "Duet" opens with the title
    // "Duet.KS4".
    FSSpec Write(const std::string& name, const OldFileWriter& w) {
        const FSSpec file{mDir.path().toStdString() + "/" + name};
        std::ofstream out(file.path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(w.bytes.data()), std::streamsize(w.bytes.size()));
        return file;
    }
    // The version goes into both arguments of the header. The default of 300 is accepted, while
    // 219 gives the same score in a form that is refused.
    static OldFileWriter OneDirection(SInt16 version = 300) {
        OldFileWriter w;
        w.Header(version, version).Page().End().NoFloorplan();
        w.Symbol(Rect{100, 200, 120, 230}, SymbolPicture({1801, 0, 0, 0, 2})).End().EmptyLists(4).End();
        return w;
    }
    // Tests compare this count before and after an open, so they don't depend on how many
    // documents were open at the start.
    static std::size_t Documents() { return std::size_t(LDocument::GetDocumentList().GetCount()); }

    QTemporaryDir mDir;
    VirtualClock clock;
    AlertRecorder alerts;
    // Made in SetUp, when the clock and the alert recorder above have already been constructed, so
    // both are in place before the application starts.
    std::unique_ptr<CKinescriberApp> mApp;
};

TEST_F(OpenOldScoreTest, TheAnswerToTheTranslationQuestionDecidesWhatTheSymbolsBecome) {
    for (SInt32 row : {0, 1}) {
        SCOPED_TRACE(row);
        ScriptedDialogAnswerer answers;
        // Row 0 asks for translated signs and row 1 for pictures; pressing 900 accepts the choice.
        answers.SetValue(8404, row).Press(900);
        LDocument* opened = mApp->OpenDocument(Write("Duet", OneDirection()));
        auto* doc = dynamic_cast<CKSDoc*>(opened);
        ASSERT_NE(doc, nullptr);
        EXPECT_TRUE(answers.Done());
        EXPECT_EQ(doc->GetTitle(), "Duet.KS4");
        // Both flags gather over all panes of the score. A picture can also pass the cast to
        // CSymbol, so the second flag has to leave pictures out.
        bool picture = false;
        bool other = false;
        for (LPane* pane : doc->GetScore()->GetSubPanes()) {
            picture = picture || dynamic_cast<CPicture*>(pane) != nullptr;
            other = other ||
                    (dynamic_cast<CSymbol*>(pane) != nullptr && dynamic_cast<CPicture*>(pane) == nullptr);
        }
        // Checking both flags in both rounds means that row 0 must give a sign and no picture at
        // all, and row 1 the reverse.
        EXPECT_EQ(picture, row == 1);
        EXPECT_EQ(other, row == 0);
        EXPECT_TRUE(alerts.alerts.empty());
        doc->Close();
        UDeferredDelete::Flush();
    }
}

TEST_F(OpenOldScoreTest, CancellingTheQuestionOpensNothing) {
    const std::size_t before = Documents();
    ScriptedDialogAnswerer answers;
    // Button 901 cancels, where 900 in the other tests accepts. The null result and the unchanged
    // count together show that no document was left behind half open.
    answers.Press(901);
    EXPECT_EQ(mApp->OpenDocument(Write("Duet", OneDirection())), nullptr);
    EXPECT_EQ(Documents(), before);
}

TEST_F(OpenOldScoreTest, AFileTooOldIsRefusedWithoutADocumentOrAQuestion) {
    const std::size_t before = Documents();
    ScriptedDialogAnswerer answers;
    std::string title;
    // The title has to be read before the button is pressed, because the press ends the dialog. It
    // tells afterwards which dialog came up.
    answers
        .Do([&title](LWindow& dialog) {
            Str255 name;
            dialog.GetDescriptor(name);
            title = name.ToString();
        })
        .Press(900);
    EXPECT_EQ(mApp->OpenDocument(Write("Ancient", OneDirection(219))), nullptr);
    EXPECT_EQ(Documents(), before);
    EXPECT_TRUE(answers.Done());
    EXPECT_EQ(title, "Kinescriber"); // the too-old dialog, not the question
}

TEST_F(OpenOldScoreTest, TheScoreToolsImportAsTheEditorsOpenAndSaveAs) {
    OldFileWriter w;
    w.Header().Page("Duet", "", "3");
    OldFileWriter::StaffFields staff;
    staff.rect = Rect{300, 200, 413, 230};
    w.Staff(staff).StaffPiece(Rect{356, 200, 413, 230}, {}).End();
    w.Symbol(Rect{380, 210, 394, 217}, SymbolPicture({1803, 0, 0, 0, 2}));
    w.Symbol(Rect{320, 230, 335, 245}, SymbolPicture({205, 0, 0, 0, 2})).End().EmptyLists(4).End();
    w.NoFloorplan();
    w.Symbol(Rect{100, 100, 130, 160}, SymbolPicture({2701, 0, 14, 0, 0}, Rect{0, 0, 10, 10}, [] {
                 MoveTo(1, 8);
                 // The text is a Pascal string, whose first byte is its length, here 4 for "Duet".
                 // The literal is split in two because a hex escape takes in every hex digit that
                 // follows, so the D would otherwise become part of the number.
                 DrawString(reinterpret_cast<const unsigned char*>("\x04"
                                                                   "Duet"));
             }));
    w.Symbol(Rect{500, 100, 530, 130}, SymbolPicture({9999})).End().EmptyLists(4);
    // A second page, whose adding moves the first down.
    w.Page("Duet").End().NoFloorplan();
    w.Symbol(Rect{200, 300, 214, 307}, SymbolPicture({1901})).End().EmptyLists(4).End();
    const FSSpec old = Write("Duet", w);
    for (ScoreTool::EOldSymbols symbols :
         {ScoreTool::EOldSymbols::translate, ScoreTool::EOldSymbols::keepPictures}) {
        SCOPED_TRACE(int(symbols));
        // Staves are numbered from a count that runs through the program's life: both imports start
        // it alike, as a fresh editor and a fresh tool do.
        const SInt32 staffCount = gStaffCount;
        ScriptedDialogAnswerer answers;
        // The enumerator's number is used directly as the row of the question, so the two must
        // stay in the same order: translate with row 0, keepPictures with row 1.
        answers.SetValue(8404, SInt32(symbols)).Press(900);
        auto* doc = dynamic_cast<CKSDoc*>(mApp->OpenDocument(old));
        ASSERT_NE(doc, nullptr);
        ScriptedFileDialogs dialogs;
        ScriptedFileDialogs::SaveAnswer save;
        save.folder = mDir.path().toStdString();
        save.typedName = "Duet.ks";
        dialogs.AnswerSave(save);
        doc->ProcessCommand(cmd_SaveAs);
        std::ifstream in(save.folder + "/Duet.ks", std::ios::binary);
        const std::string saved((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        ASSERT_FALSE(saved.empty());
        doc->Close();
        UDeferredDelete::Flush();

        // The editor's import has moved the count on. Without putting it back, the staff would get
        // another number in the second import and the bytes could differ for that reason alone.
        gStaffCount = staffCount;
        std::unique_ptr<CScore> score = ScoreTool::NewScore();
        // Starts as true, so the check below also shows that the call set it to false.
        bool refused = true;
        EXPECT_EQ(ScoreTool::ReadAnyScoreFile(old.path, *score, symbols, refused), "");
        EXPECT_FALSE(refused);
        const ByteBlock tool = ScoreTool::SavedScoreBytes(*score);
        EXPECT_EQ(std::string(tool.begin(), tool.end()), saved);
    }
}

// Old scores were written on letter pages standing upright: the imported score's paper is that
// page, whatever page the last score opened or set up had, so Page Setup shows it and OK changes
// nothing.
TEST_F(OpenOldScoreTest, TheImportedScoresPaperIsItsUprightLetterPage) {
    // The page size globals outlive the test. A destructor puts them back even when an ASSERT
    // returns early.
    struct StPageGlobals {
        ~StPageGlobals() {
            gDefaultPageHeight = USLetterHeight;
            gDefaultPageWidth = USLetterWidth;
        }
    } restore;
    // As after a landscape score was opened.
    gDefaultPageHeight = USLetterWidth;
    // Height and width are crossed, so a page taken from these globals would come out 792 wide and
    // 612 high and fail the checks below.
    gDefaultPageWidth = USLetterHeight;
    ScriptedDialogAnswerer answers;
    answers.SetValue(8404, 0).Press(900);
    auto* doc = dynamic_cast<CKSDoc*>(mApp->OpenDocument(Write("Duet", OneDirection())));
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->GetScore()->GetPageWidth(), 612);
    EXPECT_EQ(doc->GetScore()->GetPageHeight(), 792);
    // Rect runs top, left, bottom, right, so the height of 792 comes before the width of 612.
    EXPECT_EQ(doc->GetPrintSpec().paperRect, (Rect{0, 0, 792, 612}));

    ScriptedPrintDialogs printDialogs;
    printDialogs.AcceptPageSetupAsShown();
    doc->ProcessCommand(cmd_PageSetup);
    EXPECT_EQ(printDialogs.pageSetupShown.paperRect, (Rect{0, 0, 792, 612}));
    EXPECT_EQ(doc->GetScore()->GetPageWidth(), 612);
    EXPECT_EQ(doc->GetScore()->GetPageHeight(), 792);
}

TEST_F(OpenOldScoreTest, TheScoreToolsGiveADamagedOldFileOneLineOfReason) {
    OldFileWriter w = OneDirection();
    // Cutting off the last 6 bytes leaves a good header with an accepted version, so the reader
    // starts on the file and runs out of data near its end.
    w.bytes.resize(w.bytes.size() - 6);
    const FSSpec old = Write("Torn", w);
    std::unique_ptr<CScore> score = ScoreTool::NewScore();
    bool refused = true;
    const std::string reason =
        ScoreTool::ReadAnyScoreFile(old.path, *score, ScoreTool::EOldSymbols::translate, refused);
    EXPECT_FALSE(refused);
    // A match at position 0 means that the reason starts with the path of the file.
    EXPECT_EQ(reason.rfind(old.path + ": ", 0), 0u) << reason;
    EXPECT_EQ(reason.find('\n'), std::string::npos);
    OldFileWriter tooOld = OneDirection(219);
    EXPECT_NE(ScoreTool::ReadAnyScoreFile(Write("Ancient", tooOld).path, *score,
                                          ScoreTool::EOldSymbols::translate, refused),
              "");
    // The damaged file left this false, so true here comes from the second call: a version too old
    // counts as refused, damage does not.
    EXPECT_TRUE(refused);
}

} // namespace
