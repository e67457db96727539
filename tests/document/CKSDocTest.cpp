// The score document on its own files: new documents, Save As, open with its checks, save
// failures, documents read in part, autosave, revert and magnification per score. Everything runs
// headless with scripted dialogs, alerts and a virtual clock.

#include "CKSDoc.h"
#include "AlertRecorder.h"
#include "CDirection.h"
#include "CFileDesignator.h"
#include "CKinescriberApp.h"
#include "CPin.h"
#include "CRotatedText.h"
#include "CScore.h"
#include "CSpaceMeasure.h"
#include "CWindowMenuDoc.h"
#include "EverySignKindScore.h"
#include "FileSizeLimit.h"
#include "FramedHost.h"
#include "LException.h"
#include "LMenu.h"
#include "LMenuBar.h"
#include "LScrollBar.h"
#include "LScrollerView.h"
#include "RecordingPort.h"
#include "ResourceStore.h"
#include "ScoreBuilder.h"
#include "ScriptedFileDialogs.h"
#include "ScriptedQuestions.h"
#include "UDeferredDelete.h"
#include "UFileIdentity.h"
#include "UFiles.h"
#include "UNotationFonts.h"
#include "VirtualClock.h"
#include "globals.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

using namespace std::string_literals;

namespace {

class TestApp : public CKinescriberApp {
public:
    using CKinescriberApp::CKinescriberApp;
    using CKinescriberApp::StartUp;
};

std::string Bytes(const FSSpec& file) {
    std::ifstream in(file.path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The save dialog's answer: this folder, this name.
ScriptedFileDialogs::SaveAnswer SaveInto(const std::string& folder, const std::string& name) {
    ScriptedFileDialogs::SaveAnswer answer;
    answer.folder = folder;
    answer.typedName = name;
    return answer;
}

void WriteBytes(const FSSpec& file, const std::string& bytes) {
    std::ofstream out(file.path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::string Title(const LDocument& doc) {
    return doc.GetTitle();
}

class ScoreDocumentTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(mDir.isValid());
        app = std::make_unique<TestApp>();
        LCommander::SwitchTarget(app.get());
    }
    void TearDown() override {
        UDeferredDelete::Flush();
        app.reset();
        UDeferredDelete::Flush();
        gMagFactor = mSavedMag;
        gSqSize = mSavedSqSize;
        gAutoSave = true;
        gDefaultPageHeight = USLetterHeight;
        gDefaultPageWidth = USLetterWidth;
    }

    FSSpec File(const std::string& name) const { return FSSpec{mDir.path().toStdString() + "/" + name}; }
    static CKSDoc* Newest() {
        const auto& docs = LDocument::GetDocumentList();
        return docs.GetCount() > 0 ? dynamic_cast<CKSDoc*>(docs[docs.GetCount()]) : nullptr;
    }
    CKSDoc* NewDoc() {
        app->ProcessCommand(cmd_New);
        return Newest();
    }
    // A new document with one staff of three measures, saved as name.
    CKSDoc* SavedDocWithStaff(const std::string& name) {
        CKSDoc* doc = NewDoc();
        ScoreBuilder::AddStaff(*doc->GetScore(), 40, 100, 3);
        doc->GetScore()->SetDirty(true);
        dialogs.AnswerSave(SaveInto(mDir.path().toStdString(), name));
        doc->ProcessCommand(cmd_SaveAs);
        return doc;
    }
    // The bytes of a score of pages pages, saved and closed: a staff of measures measures at the top
    // of the top page and two direction signs beside it.
    std::string SavedStaffAndTwoDirections(SInt32 pages, SInt32 measures) {
        CKSDoc* doc = NewDoc();
        CScore* score = doc->GetScore();
        for (SInt32 page = 1; page < pages; ++page) {
            score->AddPage();
        }
        ScoreBuilder::AddStaff(*score, 40, 100, measures);
        for (const SInt32 h : {300, 360}) {
            CDirection* sign =
                CDirection::MakeDirection(CDirection::LowLevel, CDirection::ForwardRightDirection);
            sign->PutInside(score, true);
            sign->PlaceInSuperImageAt(h, 200, false);
        }
        score->SetDirty(true);
        dialogs.AnswerSave(SaveInto(mDir.path().toStdString(), "whole.ks"));
        doc->ProcessCommand(cmd_SaveAs);
        doc->ProcessCommand(cmd_Close);
        UDeferredDelete::Flush();
        return Bytes(File("whole.ks"));
    }
    CKSDoc* Open(const FSSpec& file) {
        const SInt32 before = LDocument::GetDocumentList().GetCount();
        dialogs.AnswerOpen({file});
        app->ProcessCommand(cmd_Open);
        return LDocument::GetDocumentList().GetCount() > before ? Newest() : nullptr;
    }

    QTemporaryDir mDir;
    VirtualClock clock;
    AlertRecorder alerts;
    ScriptedQuestions questions;
    ScriptedFileDialogs dialogs;
    std::unique_ptr<TestApp> app;
    float mSavedMag = gMagFactor;
    SInt32 mSavedSqSize = gSqSize;
};

TEST_F(ScoreDocumentTest, NewDocumentsAreNamedAndNumberedAfterTheirWindows) {
    CKSDoc* first = NewDoc();
    CKSDoc* second = NewDoc();
    EXPECT_EQ(Title(*first), "Untitled 1");
    EXPECT_EQ(Title(*second), "Untitled 2");
    EXPECT_FALSE(first->IsModified());
    EXPECT_FALSE(first->GetWindow()->GetModifiedMark()); // as Close and Quit ask nothing
    const Rect a = first->GetWindow()->GetGlobalBounds();
    const Rect b = second->GetWindow()->GetGlobalBounds();
    EXPECT_EQ(b.left - a.left, 10);
    EXPECT_EQ(b.top - a.top, 10);
    EXPECT_LE(a.Width(), 612);
    EXPECT_LE(a.Height(), 792);

    first->ProcessCommand(cmd_Close); // unchanged: closes without asking
    EXPECT_TRUE(questions.Questions().empty());
    UDeferredDelete::Flush();
    EXPECT_EQ(Title(*NewDoc()), "Untitled 1");
}

// Framed by a window manager, whose title bar and the window's own menu bar keep the first few
// places of the cascade off the top of the screen, each further score window (new or opened)
// still comes 10 pixels lower and further right of the one before, its whole frame on the screen.
TEST_F(ScoreDocumentTest, FramedScoreWindowsCascadeByTenPixels) {
    Rect margins{22 + FramedHost::kMenuBar, 1, 1, 1};
    WindowHost::InstallFactory(
        [&margins](LWindow& window) { return std::make_unique<FramedHost>(window, margins); });
    const FSSpec file{std::string(KS_TEST_DATA_DIR) + "/scores/direction-sheet.kscore"};
    const Rect available = LWindow::GetAvailableScreenBounds();
    // No palette in the way of the menu titles (the palettes are moved clear of them elsewhere).
    for (LWindow* window : LWindow::GetWindowList()) {
        if (window->IsFloating()) {
            window->Hide();
        }
    }
    std::vector<Rect> places;
    for (CKSDoc* doc : {NewDoc(), NewDoc(), Open(file)}) {
        ASSERT_NE(doc, nullptr);
        places.push_back(doc->GetWindow()->GetGlobalBounds());
    }
    WindowHost::InstallFactory(nullptr);
    EXPECT_EQ(places[0].top, available.top + margins.top) << "the first as high as its frame lets it";
    for (size_t i = 1; i < places.size(); ++i) {
        EXPECT_EQ(places[i].left - places[i - 1].left, 10) << "window " << i + 1;
        EXPECT_EQ(places[i].top - places[i - 1].top, 10) << "window " << i + 1;
        EXPECT_LE(places[i].Width(), 612);
        EXPECT_LE(places[i].Height(), 792);
        EXPECT_GE(places[i].top - margins.top, available.top);
        EXPECT_LE(places[i].bottom + margins.bottom, available.bottom);
    }
}

// New document, a staff, Save As, close, open: saving the opened score again gives the same bytes.
TEST_F(ScoreDocumentTest, SavedScoreReopensAndSavesToTheSameBytes) {
    CKSDoc* doc = SavedDocWithStaff("solo.ks");
    const FSSpec file = File("solo.ks");
    ASSERT_TRUE(alerts.alerts.empty()) << alerts.alerts[0].message;
    EXPECT_EQ(dialogs.saveTitles, std::vector<std::string>{"Save Kinescriber Score"});
    EXPECT_EQ(dialogs.shownNames.at(0), "Untitled 1.ks");
    EXPECT_EQ(Title(*doc), "solo.ks");
    EXPECT_FALSE(doc->IsModified());
    EXPECT_FALSE(doc->GetWindow()->GetModifiedMark());
    EXPECT_EQ(doc->GetFile(), file);

    const std::string first = Bytes(file);
    const std::string header("Kinescriber\r\0"
                             "4700\r\0"
                             "###############\r\0",
                             36);
    ASSERT_GT(first.size(), 36u);
    EXPECT_EQ(first.substr(0, 36), header);

    doc->ProcessCommand(cmd_Close);
    UDeferredDelete::Flush();
    ASSERT_EQ(LDocument::GetDocumentList().GetCount(), 0);

    CKSDoc* opened = Open(file);
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(Title(*opened), "solo.ks");
    EXPECT_EQ(opened->GetScore()->GetStaffList().GetCount(), 1);
    EXPECT_FALSE(opened->IsModified());
    EXPECT_FALSE(opened->GetWindow()->GetModifiedMark());
    opened->ProcessCommand(cmd_Save);
    EXPECT_EQ(Bytes(file), first);
    EXPECT_TRUE(alerts.alerts.empty());
}

// A score opened through a link (kept in a shared folder, linked from the desk) and saved: the link
// stays the link it was and the score it names holds the change, for a link written relative to
// its folder and one naming the whole path.
TEST_F(ScoreDocumentTest, SavingAScoreOpenedThroughALinkWritesTheFileItNamesAndKeepsTheLink) {
    ASSERT_TRUE(QDir(mDir.path()).mkpath("shared/scores"));
    ASSERT_TRUE(QDir(mDir.path()).mkdir("desk"));
    const std::string named = File("shared/scores/solo.ks").path;
    dialogs.AnswerSave(SaveInto(File("shared/scores").path, "solo.ks"));
    CKSDoc* made = NewDoc();
    ScoreBuilder::AddStaff(*made->GetScore(), 40, 100, 3);
    made->GetScore()->SetDirty(true);
    made->ProcessCommand(cmd_SaveAs);
    made->ProcessCommand(cmd_Close);
    UDeferredDelete::Flush();
    const std::string original = Bytes(FSSpec{named});
    ASSERT_FALSE(original.empty());
    for (const std::string& target : {"../shared/scores/solo.ks"s, named}) {
        SCOPED_TRACE(target);
        WriteBytes(FSSpec{named}, original);
        const std::string link = File("desk/solo.ks").path;
        ::unlink(link.c_str());
        ASSERT_EQ(::symlink(target.c_str(), link.c_str()), 0);

        CKSDoc* doc = Open(FSSpec{link});
        ASSERT_NE(doc, nullptr);
        ScoreBuilder::AddStaff(*doc->GetScore(), 300, 100, 2);
        doc->GetScore()->SetDirty(true);
        doc->ProcessCommand(cmd_Save);
        EXPECT_TRUE(alerts.alerts.empty()) << alerts.alerts[0].message;
        EXPECT_FALSE(doc->IsModified());
        doc->ProcessCommand(cmd_Close);
        UDeferredDelete::Flush();

        struct stat info {};
        ASSERT_EQ(::lstat(link.c_str(), &info), 0);
        EXPECT_TRUE(S_ISLNK(info.st_mode)) << "the link became a file of its own";
        char words[4096] = {};
        const ssize_t n = ::readlink(link.c_str(), words, sizeof words - 1);
        EXPECT_EQ(std::string(words, n < 0 ? 0 : std::size_t(n)), target);
        // The score the link names has both staves; nothing else was left in either folder.
        CKSDoc* reopened = Open(FSSpec{named});
        ASSERT_NE(reopened, nullptr);
        EXPECT_EQ(reopened->GetScore()->GetStaffList().GetCount(), 2);
        reopened->ProcessCommand(cmd_Close);
        UDeferredDelete::Flush();
        EXPECT_EQ(FileSizeLimit::FolderEntries(File("shared/scores").path), "solo.ks");
        EXPECT_EQ(FileSizeLimit::FolderEntries(File("desk").path), "solo.ks");
    }
}

// A rotated text keeps a character Mac Roman lacks (the arrow of the sample's last line) through
// Save As and Open: the file holds it as UTF-8 and the reopened sign holds and draws it.
// A score's file name as the file system holds it (UTF-8, any letter) wherever the editor shows or
// proposes it: a letter Mac Roman lacks must not turn into "?", or Save As would propose another
// file and fork the score.
TEST_F(ScoreDocumentTest, FileNamesAreShownProposedAndSavedAsTheFileSystemHasThem) {
    const LMenuBar menuBar(ResIDT(128));
    const auto windowMenuText = [](const CKSDoc& doc) {
        LMenu* menu = LMenuBar::GetCurrentMenuBar()->FetchMenu(CWindowMenuDoc::kWindowMenuID);
        const SInt16 item = menu != nullptr ? menu->IndexFromCommand(doc.GetWindowCommand()) : 0;
        return item > 0 ? menu->GetItem(item).text : std::string("(no item)");
    };
    for (const std::string name :
         {"Tanz in \u0141\u00F3d\u017A.ks", "\u0414\u0443\u044D\u0442.ks", "Solo \U0001F483.ks"}) {
        SCOPED_TRACE(name);
        // A colleague's score in a shared folder.
        const std::string folder = File(std::to_string(std::hash<std::string>()(name))).path;
        ASSERT_TRUE(QDir().mkpath(QString::fromStdString(folder)));
        SavedDocWithStaff("made.ks")->ProcessCommand(cmd_Close);
        UDeferredDelete::Flush();
        const FSSpec file{folder + "/" + name};
        ASSERT_EQ(std::rename(File("made.ks").path.c_str(), file.path.c_str()), 0);
        const auto filesThere = [&] {
            return QDir(QString::fromStdString(folder)).entryList(QDir::Files).join('|').toStdString();
        };
        const size_t alertsBefore = alerts.shown.size();
        CKSDoc* doc = Open(file);
        ASSERT_NE(doc, nullptr);
        ASSERT_EQ(doc->GetFile(), file);
        EXPECT_EQ(alerts.shown.size(), alertsBefore);
        EXPECT_EQ(doc->GetTitle(), name);
        EXPECT_EQ(doc->GetWindow()->GetTitle(), name);
        EXPECT_EQ(windowMenuText(*doc), name);

        // Closing the changed score asks about it by its name.
        doc->GetScore()->SetDirty(true);
        questions.AnswerNext(SaveChangesAnswer::Cancel);
        doc->ProcessCommand(cmd_Close);
        ASSERT_FALSE(questions.Questions().empty());
        EXPECT_EQ(questions.Questions().back().documentName, name);

        // Save writes the file itself.
        doc->ProcessCommand(cmd_Save);
        EXPECT_FALSE(doc->IsModified());
        EXPECT_EQ(filesThere(), name);

        // Save As proposes the file's own name in its folder; taken as proposed, it writes that file
        // again, and the window stays the file's.
        doc->GetScore()->SetDirty(true);
        dialogs.AnswerSave({});
        doc->ProcessCommand(cmd_SaveAs);
        EXPECT_EQ(dialogs.shownNames.back(), name);
        EXPECT_EQ(filesThere(), name);
        EXPECT_EQ(doc->GetFile(), file);
        EXPECT_FALSE(doc->IsModified());
        EXPECT_EQ(doc->GetTitle(), name);
        EXPECT_EQ(windowMenuText(*doc), name);
        // A picture format chosen there keeps the name, with the picture's extension for the score's.
        ScriptedFileDialogs::SaveAnswer picture;
        picture.formatChoices = {kPNGFileType};
        picture.cancel = true;
        dialogs.AnswerSave(picture);
        doc->ProcessCommand(cmd_SaveAs);
        EXPECT_EQ(dialogs.shownNames.back(), name.substr(0, name.size() - 3) + ".png");

        // Another program's change is asked about by the file's name, and nothing is written over.
        WriteBytes(file, Bytes(file) + "\r");
        const std::string theirs = Bytes(file);
        doc->GetScore()->SetDirty(true);
        alerts.answer = kAlertStdAlertCancelButton;
        doc->ProcessCommand(cmd_Save);
        alerts.answer = 0;
        ASSERT_GT(alerts.shown.size(), alertsBefore);
        EXPECT_EQ(alerts.shown.back().title,
                  "\u201C" + name + "\u201D was changed by another program since it was last saved here.");
        EXPECT_EQ(Bytes(file), theirs);
        doc->GetScore()->SetDirty(false);
        doc->ProcessCommand(cmd_Close);
        UDeferredDelete::Flush();
    }
}

TEST_F(ScoreDocumentTest, ARotatedTextKeepsItsArrowThroughSaveAndOpen) {
    CKSDoc* doc = NewDoc();
    const SSignKind* kind = EverySignKindScore::FindKind("CRotatedText");
    ASSERT_NE(kind, nullptr);
    EverySignKindScore::Place(*kind, doc->GetScore(), 100, 120);
    doc->GetScore()->SetDirty(true);
    dialogs.AnswerSave(SaveInto(mDir.path().toStdString(), "turned.ks"));
    doc->ProcessCommand(cmd_SaveAs);
    const FSSpec file = File("turned.ks");
    EXPECT_NE(Bytes(file).find("\r\xE2\x86\x92x"), std::string::npos);
    doc->ProcessCommand(cmd_Close);
    UDeferredDelete::Flush();

    CKSDoc* opened = Open(file);
    ASSERT_NE(opened, nullptr);
    std::vector<CRotatedText*> turned;
    for (LPane* pane : opened->GetScore()->GetSubPanes()) {
        if (auto* t = dynamic_cast<CRotatedText*>(pane)) {
            turned.push_back(t);
        }
    }
    ASSERT_EQ(turned.size(), 1u);
    const std::unique_ptr<CSymbol> made(kind->sample());
    EXPECT_EQ(turned[0]->GetText(), dynamic_cast<CRotatedText&>(*made).GetText());
    RecordingPort port;
    Rect frame{0, 0, 90, 40};
    turned[0]->DoQDInstructions(frame);
    ASSERT_FALSE(port.Ops().empty());
    EXPECT_EQ(port.Ops().back().text.chars, U"\u2192x");
    EXPECT_TRUE(alerts.alerts.empty());
}

// A file that is no score Kinescriber reads is refused with an alert that names the file and the
// cause in words, and is left as it was.
TEST_F(ScoreDocumentTest, FilesOfOtherVersionsOrOtherFirstLinesAreRefused) {
    SavedDocWithStaff("good.ks")->ProcessCommand(cmd_Close);
    const std::string good = Bytes(File("good.ks"));
    const std::string records = good.substr(19);   // after the version line
    const std::string header = good.substr(0, 36); // the three header lines
    struct Case {
        const char* name;
        std::string bytes;
        std::string message; // empty: opens
    };
    // What a file in UTF-16 is told, of either byte order, with or without its mark.
    const auto utf16 = [](const std::string& name) {
        return "\xD2" + name +
               ".ks\xD3 is UTF-16 text, a form a score is not read in; save it as the editor wrote it, as "
               "Western (Mac OS Roman) or UTF-8 text, and open it again.";
    };
    const Case cases[] = {
        {"4700", good, ""},
        {"3999",
         "Kinescriber\r\0"
         "3999\r\0"s +
             records,
         "\xD2"
         "3999.ks\xD3 was written by a version of Kinescriber too old to be read."},
        {"4701",
         "Kinescriber\r\0"
         "4701\r\0"s +
             records,
         "\xD2"
         "4701.ks\xD3 was written by a newer version of Kinescriber and cannot be read."},
        {"name run on",
         "Kinescriberx\r\0"
         "4700\r\0"s +
             records,
         "\xD2name run on.ks\xD3 is not a Kinescriber score (it begins with \xD2Kinescriberx\xD3)."},
        {"another first line",
         "Notation\r\0"
         "4700\r\0"s +
             records,
         "\xD2"
         "another first line.ks\xD3 is not a Kinescriber score (it begins with \xD2Notation\xD3)."},
        {"a long first line", std::string(50, 'x') + "\n",
         "\xD2"
         "a long first line.ks\xD3 is not a Kinescriber score (it begins with \xD2" +
             std::string(40, 'x') + "\xC9\xD3)."},
        {"a picture", "\x89PNG\r\n\x1A\n\0\0\0\rIHDR"s,
         "\xD2"
         "a picture.ks\xD3 is not a Kinescriber score (it begins with the bytes 89 50 4E 47 0D 0A 1A 0A)."},
        {"empty file", std::string(),
         "\xD2"
         "empty file.ks\xD3 is empty."},
        {"header lines alone", header,
         "\xD2header lines alone.ks\xD3 holds no score: it ends after its header lines, before the score's "
         "first "
         "record."},
        {"UTF-16", "\xFF\xFEK\0i\0n\0"s, utf16("UTF-16")},
        {"UTF-16 without a mark", "K\0i\0n\0e\0s\0"s, utf16("UTF-16 without a mark")},
        {"UTF-16 big-endian", "\xFE\xFF\0K\0i\0n"s, utf16("UTF-16 big-endian")},
        {"UTF-16 big-endian without a mark", "\0K\0i\0n\0e\0s"s, utf16("UTF-16 big-endian without a mark")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        alerts.alerts.clear();
        const FSSpec file = File(std::string(c.name) + ".ks");
        WriteBytes(file, c.bytes);
        // As from the command line: the Open dialog does not even list files of other first lines.
        auto* doc = dynamic_cast<CKSDoc*>(app->OpenDocument(file));
        if (c.message.empty()) {
            EXPECT_NE(doc, nullptr);
            EXPECT_TRUE(alerts.alerts.empty());
            continue;
        }
        EXPECT_EQ(doc, nullptr);
        ASSERT_EQ(alerts.alerts.size(), 1u);
        EXPECT_EQ(alerts.alerts[0].title, "File Open Error");
        EXPECT_EQ(alerts.alerts[0].message, c.message);
        EXPECT_EQ(Bytes(file), c.bytes); // a refused file is left alone
    }
    UDeferredDelete::Flush();
}

// A save that cannot be written tells the user, keeps the document changed and open, and leaves
// the old file as it was. The kernel refuses the bytes (a file size limit in a child process, as a
// full disk does).
TEST_F(ScoreDocumentTest, FailedSavesAlertAndKeepTheDocumentChanged) {
    CKSDoc* doc = SavedDocWithStaff("kept.ks");
    const std::string before = Bytes(File("kept.ks"));
    ScoreBuilder::AddStaff(*doc->GetScore(), 200, 100, 2);
    doc->GetScore()->SetDirty(true);

    // The disk fills up halfway through the write.
    const FileSizeLimit::SChildOutcome halfway = FileSizeLimit::RunLimited(before.size() / 2, [&] {
        doc->ProcessCommand(cmd_Save);
        std::string report = doc->IsModified() ? "changed" : "marked saved";
        for (const auto& alert : alerts.alerts) {
            report += "|" + alert.title + "|" + alert.message;
        }
        return report;
    });
    ASSERT_TRUE(halfway.exited);
    EXPECT_EQ(halfway.report,
              "changed|File Save Error|Error writing file.\rError: the file is too large for the "
              "disk (error -1310)\rThe file is too large for the disk: \xD2" +
                  File("kept.ks").path + "\xD3 could not be written.");
    EXPECT_EQ(Bytes(File("kept.ks")), before);

    // A folder nobody may write to, root included.
    alerts.alerts.clear();
    dialogs.AnswerSave(SaveInto("/proc", "kept.ks"));
    EXPECT_FALSE(doc->ProcessCommand(cmd_SaveAs) && !doc->IsModified());
    ASSERT_EQ(alerts.alerts.size(), 1u);
    EXPECT_EQ(alerts.alerts[0].title, "File Save Error");
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(doc->GetFile(), File("kept.ks"));
    EXPECT_EQ(Title(*doc), "kept.ks");

    // "Save changes?" answered Save while the save fails: the document stays open.
    const FileSizeLimit::SChildOutcome closing = FileSizeLimit::RunLimited(0, [&] {
        questions.AnswerNext(SaveChangesAnswer::Save);
        doc->ProcessCommand(cmd_Close);
        UDeferredDelete::Flush();
        return std::string(LDocument::GetDocumentList().ContainsItem(doc) ? "open" : "closed");
    });
    ASSERT_TRUE(closing.exited);
    EXPECT_EQ(closing.report, "open");
    EXPECT_EQ(Bytes(File("kept.ks")), before);
}

// What went wrong with a file is told in words, the number in brackets after them, and the
// particulars (which folder, which file) on a line of their own.
TEST_F(ScoreDocumentTest, FileFailuresAreToldInWords) {
    struct SCase {
        const char* what;
        std::function<void(CKSDoc&)> fail;
        const char* title;
        std::string message;
    };
    const std::string dir = mDir.path().toStdString();
    const auto saveAs = [&](const std::string& folder, std::vector<OSType> formats = {}) {
        return [this, folder, formats](CKSDoc& doc) {
            ScriptedFileDialogs::SaveAnswer answer = SaveInto(folder, "other.ks");
            answer.formatChoices = formats;
            dialogs.AnswerSave(answer);
            doc.ProcessCommand(cmd_SaveAs);
        };
    };
    const SCase cases[] = {
        {"a folder gone", saveAs(dir + "/gone"), "File Save Error",
         "Error writing file.\rError: the file or folder could not be found (error -43)\rThere is no folder "
         "\xD2" +
             dir + "/gone\xD3."},
        {"a file in place of the folder", saveAs(dir + "/kept.ks"), "File Save Error",
         "Error writing file.\rError: a file stands where a folder was expected (error -1407)\r\xD2" + dir +
             "/kept.ks\xD3 is a file, not a folder."},
        {"a picture into a folder gone", saveAs(dir + "/gone", {kPNGFileType}), "File Save Error",
         "Error writing file.\rError: the file or folder could not be found (error -43)\rThere is no folder "
         "\xD2" +
             dir + "/gone\xD3."},
        {"a file gone", [this](CKSDoc&) { Open(File("gone.ks")); }, "File Open Error",
         "The file \xD2gone.ks\xD3 could not be read.\rError: the file or folder could not be found (error "
         "-43)\rThere is no file \xD2" +
             dir + "/gone.ks\xD3."},
        // As the program's command line names it.
        {"a folder opened as a score",
         [this](CKSDoc&) { app->OpenDocument(FSSpec{mDir.path().toStdString()}); }, "File Open Error",
         "The file \xD2" + mDir.path().section('/', -1).toStdString() +
             "\xD3 could not be read.\rError: a folder stands where a file was expected (error -1302)\r\xD2" +
             dir + "\xD3 is a folder, not a file."},
    };
    CKSDoc* doc = SavedDocWithStaff("kept.ks");
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        alerts.alerts.clear();
        c.fail(*doc);
        gSaveFileType = kScoreFileType;
        ASSERT_EQ(alerts.alerts.size(), 1u);
        EXPECT_EQ(alerts.alerts[0].title, c.title);
        EXPECT_EQ(alerts.alerts[0].message, c.message);
    }
}

// A file that breaks off is shown as far as it could be read, marked changed and without a file,
// its title saying so: neither Save nor autosave writes over the original until the user picks a
// file.
TEST_F(ScoreDocumentTest, DocumentsReadInPartNeverOverwriteTheirFileUnasked) {
    SavedDocWithStaff("whole.ks")->ProcessCommand(cmd_Close);
    const std::string whole = Bytes(File("whole.ks"));
    const std::string cut = whole.substr(0, whole.size() * 2 / 3);
    WriteBytes(File("cut.ks"), cut);

    CKSDoc* doc = Open(File("cut.ks"));
    ASSERT_NE(doc, nullptr);
    ASSERT_EQ(alerts.alerts.size(), 1u);
    EXPECT_EQ(alerts.alerts[0].title, "File Open Error");
    EXPECT_NE(alerts.alerts[0].message.find("read only in part"), std::string::npos)
        << alerts.alerts[0].message;
    EXPECT_TRUE(doc->IsPartlyRead());
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(Title(*doc), "cut.ks (read in part)");

    // Autosave says once that the copy has no file; Not Now: no dialog, no write.
    const size_t dialogsBefore = dialogs.saveTitles.size();
    alerts.answer = kAlertStdAlertCancelButton;
    clock.Advance(UInt32(gSaveInterval) + 1);
    doc->SpendTime(EventRecord{});
    alerts.answer = 0;
    ASSERT_EQ(alerts.alerts.size(), 2u);
    EXPECT_EQ(alerts.alerts[1].title,
              "\xD2"
              "cut.ks (read in part)\xD3 is a copy without a file: it is not saved automatically.");
    EXPECT_EQ(dialogs.saveTitles.size(), dialogsBefore);
    EXPECT_EQ(Bytes(File("cut.ks")), cut);

    // Save asks where; the user picks the original and agrees to replace it.
    dialogs.AnswerSave(SaveInto(mDir.path().toStdString(), "cut.ks"));
    doc->ProcessCommand(cmd_Save);
    EXPECT_EQ(dialogs.replaceQuestions.size(), 1u);
    EXPECT_EQ(dialogs.shownNames.back(), "cut (read in part).ks");
    EXPECT_EQ(Title(*doc), "cut.ks");
    EXPECT_FALSE(doc->IsPartlyRead());
    EXPECT_FALSE(doc->IsModified());
    EXPECT_NE(Bytes(File("cut.ks")), cut);
}

namespace {

// The bytes of a score file with the fields of its first record of code changed by damage: given
// the record's fields (the text of each, between the code and the record's end), it returns them
// as the damaged copy holds them.
std::string
WithRecordDamaged(const std::string& file, SInt16 code,
                  const std::function<std::vector<std::string>(std::vector<std::string>)>& damage) {
    const std::string start = ";\r\0"s + std::to_string(code) + "\0 "s;
    const size_t at = file.find(start);
    EXPECT_NE(at, std::string::npos);
    const size_t first = at + start.size();
    const size_t end = file.find(";\r\0"s, first);
    std::vector<std::string> fields;
    for (size_t i = first; i < end;) {
        const size_t next = file.find("\0 "s, i);
        fields.push_back(file.substr(i, next - i));
        i = next + 2;
    }
    std::string damaged = file.substr(0, first);
    for (const std::string& field : damage(fields)) {
        damaged += field + "\0 "s;
    }
    return damaged + file.substr(end);
}

} // namespace

// A damaged copy of a score, opened as File > Open opens it: a field that is not a number, a
// number too large for its 16-bit field and stray bytes inside a sign's record are each said in
// the repairs alert, naming the record's kind and the field; the sign with the bad field is kept
// with the value used, the one whose fields shifted is dropped, and the rest of the score is there.
TEST_F(ScoreDocumentTest, DamagedFieldsOpenWithTheRepairsSaid) {
    const std::string whole = SavedStaffAndTwoDirections(1, 3);
    constexpr size_t kWidth = 3; // after the position's two fields and the height
    // The sign the notes are of, by its page and place, so that the user can find it.
    const std::string kFirst = "direction sign (page 1, 4.2 in from the left, 2.8 in from the top)";

    struct SCase {
        const char* name;
        std::function<std::vector<std::string>(std::vector<std::string>)> damage;
        std::vector<std::string> notes; // in the order the message gives them
        SInt32 directionsRead;
        SInt32 firstWidth; // of the first direction sign read
    } cases[] = {
        {"letters",
         [](std::vector<std::string> f) {
             f[kWidth] = "zz";
             return f;
         },
         {kFirst + " width zz not a number; 0 used"},
         2,
         0},
        {"a number too large for 16 bits",
         [](std::vector<std::string> f) {
             f[kWidth] = "99999";
             return f;
         },
         {kFirst + " width 99999 out of range; 32767 used"},
         2,
         32767},
        {"stray bytes",
         [](std::vector<std::string> f) {
             f.insert(f.begin() + kWidth + 1, "\x01\x02");
             return f;
         },
         {kFirst + " colour red ?? not a number; 0 used", kFirst + " dropped: stray data inside its record"},
         1,
         7},
        {"a field lost",
         [](std::vector<std::string> f) {
             f.pop_back();
             return f;
         },
         {kFirst + " dropped: its record ends before its white margin"},
         1,
         7},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string damaged = WithRecordDamaged(whole, 6, c.damage);
        ASSERT_NE(damaged, whole);
        WriteBytes(File("damaged.ks"), damaged);
        alerts.alerts.clear();
        CKSDoc* opened = Open(File("damaged.ks"));
        ASSERT_NE(opened, nullptr);
        ASSERT_EQ(alerts.alerts.size(), 1u);
        EXPECT_EQ(alerts.alerts[0].title, "Score Opened with Repairs");
        const std::string& message = alerts.alerts[0].message;
        size_t from = 0;
        for (const std::string& note : c.notes) {
            const size_t at = message.find(note, from);
            EXPECT_NE(at, std::string::npos) << note << " in " << message;
            from = at == std::string::npos ? from : at + note.size();
        }
        EXPECT_TRUE(opened->IsModified());
        std::vector<CDirection*> directions;
        for (LPane* pane : opened->GetScore()->GetSubPanes()) {
            if (auto* d = dynamic_cast<CDirection*>(pane)) {
                directions.push_back(d);
            }
        }
        EXPECT_EQ(opened->GetScore()->GetStaffList().GetCount(), 1);
        ASSERT_EQ(SInt32(directions.size()), c.directionsRead);
        SDimension32 size;
        directions.front()->GetFrameSize(size);
        EXPECT_EQ(size.width, c.firstWidth);
        opened->ProcessCommand(cmd_Close);
        UDeferredDelete::Flush();
    }
}

// A score cut short says in words that the file ends early, in which kind of record, and how far
// reading had come: what had been read and the page of the last of it.
TEST_F(ScoreDocumentTest, AScoreCutShortSaysWhereReadingStopped) {
    const std::string whole = SavedStaffAndTwoDirections(2, 2);
    // Inside the second direction sign's record, a little after its code.
    const size_t second = whole.find(";\r\0"s + "6\0 "s, whole.find(";\r\0"s + "6\0 "s) + 1);
    ASSERT_NE(second, std::string::npos);
    for (const size_t cut : {second + 12, second + 13, second + 14, second + 15}) {
        SCOPED_TRACE(cut);
        WriteBytes(File("truncated.ks"), whole.substr(0, cut));
        alerts.alerts.clear();
        CKSDoc* opened = Open(File("truncated.ks"));
        ASSERT_NE(opened, nullptr);
        ASSERT_EQ(alerts.alerts.size(), 1u);
        EXPECT_EQ(alerts.alerts[0].title, "File Open Error");
        EXPECT_NE(
            alerts.alerts[0].message.find("read only in part; the file ends early inside a direction sign "
                                          "record, after 1 staff, 2 measures and 1 sign had been read, the "
                                          "last of them on page 2."),
            std::string::npos)
            << alerts.alerts[0].message;
        EXPECT_EQ(alerts.alerts[0].message.find("error"), std::string::npos) << alerts.alerts[0].message;
        opened->ProcessCommand(cmd_Close);
        UDeferredDelete::Flush();
    }
}

// Records whose direction contradicts their glyph (a damaged file) open mended into signs that
// agree with what they show, and the note says the score was opened with repairs. Turned, the
// signs step on within their own glyphs.
TEST_F(ScoreDocumentTest, AScoreReadWithRepairsOpensWithSignsThatAgreeWithTheirGlyphs) {
    static const auto fonts = UNotationFonts::Activate();
    (void)fonts;
    CKSDoc* doc = NewDoc();
    CScore* score = doc->GetScore();
    CSpaceMeasure* measure = CSpaceMeasure::MakeSpaceMeasure(CSpaceMeasure::ExpandOverFront1Degree, 3);
    CPin* pin = CPin::MakePin(CPin::BlackPinId);
    for (int i = 0; i < 4; ++i) {
        pin->RotateClockwise(false, false);
    }
    ASSERT_EQ(measure->GetChar(), 97);
    ASSERT_EQ(pin->GetChar(), 37);
    SInt32 h = 200;
    for (CSymbol* sign : {static_cast<CSymbol*>(measure), static_cast<CSymbol*>(pin)}) {
        sign->PutInside(score, true);
        sign->PlaceInSuperImageAt(h, 300, false);
        h += 40;
    }
    measure->SetDirection(9);
    pin->SetDirection(9);
    score->SetDirty(true);
    dialogs.AnswerSave(SaveInto(mDir.path().toStdString(), "damaged.ks"));
    doc->ProcessCommand(cmd_SaveAs);
    doc->ProcessCommand(cmd_Close);
    UDeferredDelete::Flush();
    alerts.alerts.clear();

    CKSDoc* opened = Open(File("damaged.ks"));
    ASSERT_NE(opened, nullptr);
    ASSERT_EQ(alerts.alerts.size(), 1u);
    EXPECT_EQ(alerts.alerts[0].title, "Score Opened with Repairs");
    EXPECT_NE(alerts.alerts[0].message.find("read with changes"), std::string::npos)
        << alerts.alerts[0].message;
    CSpaceMeasure* readMeasure = nullptr;
    CPin* readPin = nullptr;
    for (LPane* pane : opened->GetScore()->GetSubPanes()) {
        if (auto* m = dynamic_cast<CSpaceMeasure*>(pane)) {
            readMeasure = m;
        } else if (auto* p = dynamic_cast<CPin*>(pane)) {
            readPin = p;
        }
    }
    ASSERT_NE(readMeasure, nullptr);
    ASSERT_NE(readPin, nullptr);
    EXPECT_EQ(readMeasure->GetChar(), 97);
    EXPECT_EQ(readMeasure->GetDirection(), 0);
    EXPECT_EQ(readMeasure->GetDegree(), 3);
    EXPECT_EQ(readPin->GetChar(), 37);
    EXPECT_EQ(readPin->GetDirection(), 4);

    // Score > Rotate Clockwise on both.
    readMeasure->ToggleHeat();
    readPin->ToggleHeat();
    ASSERT_TRUE(opened->ProcessCommand(15000));
    EXPECT_EQ(readMeasure->GetChar(), 98);
    EXPECT_EQ(readMeasure->GetDirection(), 1);
    EXPECT_EQ(readPin->GetChar(), 38);
    EXPECT_EQ(readPin->GetDirection(), 5);
    CSymbol::MakeAllCold();
}

TEST_F(ScoreDocumentTest, AutosaveWritesChangedDocumentsAndTellsAFailureOnce) {
    QTemporaryDir sub(mDir.path() + "/sub-XXXXXX");
    CKSDoc* doc = NewDoc();
    ScoreBuilder::AddStaff(*doc->GetScore(), 40, 100, 2);
    doc->GetScore()->SetDirty(true);
    dialogs.AnswerSave(SaveInto(sub.path().toStdString(), "auto.ks"));
    doc->ProcessCommand(cmd_SaveAs);
    const FSSpec file{sub.path().toStdString() + "/auto.ks"};
    ASSERT_TRUE(UFiles::FileExists(file));

    const auto tick = [&] {
        clock.Advance(UInt32(gSaveInterval));
        doc->SpendTime(EventRecord{});
    };
    // Unchanged: nothing is written.
    UFiles::DeleteFile(file);
    tick();
    EXPECT_FALSE(UFiles::FileExists(file));

    // Changed: written when due, not before.
    doc->GetScore()->SetDirty(true);
    clock.Advance(UInt32(gSaveInterval) - 10);
    doc->SpendTime(EventRecord{});
    EXPECT_FALSE(UFiles::FileExists(file));
    clock.Advance(10);
    doc->SpendTime(EventRecord{});
    EXPECT_TRUE(UFiles::FileExists(file));
    EXPECT_FALSE(doc->IsModified());

    // The folder goes away: one alert, however many autosaves fail.
    doc->GetScore()->SetDirty(true);
    ASSERT_TRUE(sub.remove());
    tick();
    tick();
    tick();
    ASSERT_EQ(alerts.alerts.size(), 1u);
    EXPECT_EQ(alerts.alerts[0].title, "File Save Error");
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(dialogs.saveTitles.size(), 1u); // only the Save As above
}

// A dialog that opened by itself would take the clicks and keys meant for the score: an untitled
// score waits for its first save, and is autosaved from then on.
TEST_F(ScoreDocumentTest, AutosaveNeverAsksForAFileAndStartsOnceTheScoreHasOne) {
    CKSDoc* doc = NewDoc();
    ScoreBuilder::AddStaff(*doc->GetScore(), 40, 100, 2);
    doc->GetScore()->SetDirty(true);
    for (int i = 0; i < 3; ++i) {
        clock.Advance(UInt32(gSaveInterval));
        doc->SpendTime(EventRecord{});
    }
    EXPECT_TRUE(dialogs.saveTitles.empty());
    EXPECT_TRUE(alerts.alerts.empty());
    EXPECT_TRUE(doc->IsModified());

    dialogs.AnswerSave(SaveInto(mDir.path().toStdString(), "named.ks"));
    doc->ProcessCommand(cmd_Save);
    const std::string saved = Bytes(File("named.ks"));
    ScoreBuilder::AddStaff(*doc->GetScore(), 200, 100, 2);
    doc->GetScore()->SetDirty(true);
    clock.Advance(UInt32(gSaveInterval));
    doc->SpendTime(EventRecord{});
    EXPECT_EQ(dialogs.saveTitles.size(), 1u); // only the Save above
    EXPECT_NE(Bytes(File("named.ks")), saved);
    EXPECT_FALSE(doc->IsModified());
}

TEST_F(ScoreDocumentTest, RevertReadsTheSavedFileAgainAfterConfirmation) {
    CKSDoc* doc = SavedDocWithStaff("rev.ks");
    ScoreBuilder::AddStaff(*doc->GetScore(), 200, 100, 2);
    doc->GetScore()->SetDirty(true);

    alerts.answer = kAlertStdAlertCancelButton;
    doc->ProcessCommand(cmd_Revert);
    ASSERT_EQ(alerts.alerts.size(), 1u);
    EXPECT_EQ(alerts.alerts[0].kind, kAlertCautionAlert);
    EXPECT_EQ(doc->GetScore()->GetStaffList().GetCount(), 2);
    EXPECT_TRUE(doc->IsModified());

    alerts.answer = 0; // Revert, the default button
    doc->ProcessCommand(cmd_Revert);
    UDeferredDelete::Flush();
    EXPECT_EQ(doc->GetScore()->GetStaffList().GetCount(), 1);
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(Title(*doc), "rev.ks");
    EXPECT_TRUE(doc->GetWindow()->IsVisible());
    EXPECT_EQ(doc->GetScore()->GetDoc(), doc);
}

// Revert takes the saved file only when every record reads as written (in the writer's form or
// in one files take in transit): a file cut short, one read with repairs and one that is no score
// at all leave the open score, its window and its changes as they were, with an alert that says
// why.
TEST_F(ScoreDocumentTest, RevertKeepsTheOpenScoreUnlessTheFileReadsCompletely) {
    static const auto fonts = UNotationFonts::Activate();
    (void)fonts;
    // A score of one staff whose space measure contradicts its glyph: it reads with repairs.
    CKSDoc* damaged = SavedDocWithStaff("damaged.ks");
    CSpaceMeasure* measure = CSpaceMeasure::MakeSpaceMeasure(CSpaceMeasure::ExpandOverFront1Degree, 3);
    measure->PutInside(damaged->GetScore(), true);
    measure->PlaceInSuperImageAt(200, 300, false);
    measure->SetDirection(9);
    measure->SetDegree(1);
    damaged->GetScore()->SetDirty(true);
    damaged->ProcessCommand(cmd_Save);
    damaged->ProcessCommand(cmd_Close);
    UDeferredDelete::Flush();
    const std::string withRepairs = Bytes(File("damaged.ks"));

    CKSDoc* doc = SavedDocWithStaff("rev.ks");
    const std::string whole = Bytes(File("rev.ks"));
    std::string lf = whole;
    std::replace(lf.begin(), lf.end(), '\r', '\n');
    struct SCase {
        const char* what;
        std::string bytes;
        const char* alertTitle; // after the question; nullptr: none
        const char* said;       // in that alert
        bool taken;
    };
    const SCase cases[] = {
        {"cut short", whole.substr(0, whole.size() * 2 / 3), "Revert Error", "read only in part", false},
        {"read with repairs", withRepairs, "Revert Error", "read with changes", false},
        {"no score at all", "Hello\r", "Revert Error",
         "\xD2rev.ks\xD3 is not a Kinescriber score (it begins with \xD2Hello\xD3).\rThe open score was "
         "kept.",
         false},
        {"empty", "", "Revert Error", "\xD2rev.ks\xD3 is empty.\rThe open score was kept.", false},
        {"read completely", whole, nullptr, "", true},
        {"line ends made LF", lf, "Score Opened", "line ends were LF; read as written", true},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        ScoreBuilder::AddStaff(*doc->GetScore(), 200, 100, 2);
        doc->GetScore()->SetDirty(true);
        const SInt32 staves = doc->GetScore()->GetStaffList().GetCount();
        LWindow* window = doc->GetWindow();
        WriteBytes(File("rev.ks"), c.bytes);
        alerts.alerts.clear();
        alerts.answer = 0; // Revert, the default button
        doc->ProcessCommand(cmd_Revert);
        UDeferredDelete::Flush();
        // The question, then what was found.
        ASSERT_EQ(alerts.alerts.size(), c.alertTitle == nullptr ? 1u : 2u);
        if (c.alertTitle != nullptr) {
            EXPECT_EQ(alerts.alerts[1].title, c.alertTitle);
            EXPECT_NE(alerts.alerts[1].message.find(c.said), std::string::npos) << alerts.alerts[1].message;
        }
        if (c.taken) {
            EXPECT_EQ(doc->GetScore()->GetStaffList().GetCount(), 1);
            EXPECT_FALSE(doc->IsModified());
            EXPECT_NE(doc->GetWindow(), window);
            EXPECT_EQ(Title(*doc), "rev.ks");
            continue;
        }
        EXPECT_EQ(doc->GetWindow(), window);
        EXPECT_EQ(doc->GetScore()->GetStaffList().GetCount(), staves);
        EXPECT_TRUE(doc->IsModified());
        EXPECT_EQ(doc->GetFile(), File("rev.ks"));
        EXPECT_EQ(Title(*doc), "rev.ks");
        EXPECT_EQ(Bytes(File("rev.ks")), c.bytes); // the file is only read
    }
}

// One document magnified must not change how another is written.
TEST_F(ScoreDocumentTest, MagnificationBelongsToEachScore) {
    CKSDoc* plain = SavedDocWithStaff("plain.ks");
    const std::string bytes = Bytes(File("plain.ks"));
    CKSDoc* big = SavedDocWithStaff("big.ks");
    const std::string bigBytes = Bytes(File("big.ks"));
    const SInt32 sq = gSqSize;

    gMagFactor = 2.0f; // what the magnification command does for the document in front
    gSqSize = sq * 2;
    big->GetScore()->Enlarge(2.0f);
    big->GetScore()->SetDirty(true);
    big->ProcessCommand(cmd_Save);
    EXPECT_EQ(Bytes(File("big.ks")), bigBytes); // written at magnification 1

    plain->GetScore()->SetDirty(true);
    plain->ProcessCommand(cmd_Save);
    EXPECT_EQ(Bytes(File("plain.ks")), bytes);

    // The globals follow the document that comes in front.
    LCommander::SwitchTarget(plain);
    EXPECT_EQ(gMagFactor, 1.0f);
    EXPECT_EQ(gSqSize, sq);
    LCommander::SwitchTarget(big);
    EXPECT_EQ(gMagFactor, 2.0f);
    EXPECT_EQ(gSqSize, sq * 2);
}

TEST_F(ScoreDocumentTest, TextPrefsReachOnlyScoresWithoutHeaderTexts) {
    CKSDoc* empty = NewDoc();
    CKSDoc* titled = NewDoc();
    SHeaderInfo header = titled->GetScore()->GetHeaderInfo();
    header.centerText = LStr255("Solo");
    titled->GetScore()->SetHeaderInfo(header);
    const TextTraitsRecord titledBefore = titled->GetScore()->GetHeaderTextTrait();

    const TextStyle saved = gTextStyle;
    gTextStyle.tsSize = 18;
    gTextStyle.tsFace = bold;
    empty->UpdateScoreTextPrefs();
    titled->UpdateScoreTextPrefs();
    gTextStyle = saved;

    EXPECT_EQ(empty->GetScore()->GetHeaderTextTrait().size, 18);
    EXPECT_EQ(empty->GetScore()->GetHeaderTextTrait().style, bold);
    EXPECT_EQ(empty->GetScore()->GetHeaderTextTrait().mode, 0);
    EXPECT_EQ(titled->GetScore()->GetHeaderTextTrait(), titledBefore);
    // The score whose header took the new style is changed; the other is not, and a style that
    // changes nothing changes no score.
    EXPECT_TRUE(empty->IsModified());
    EXPECT_FALSE(titled->IsModified());
    empty->SetModified(false);
    gTextStyle.tsSize = 18;
    gTextStyle.tsFace = bold;
    empty->UpdateScoreTextPrefs();
    gTextStyle = saved;
    EXPECT_FALSE(empty->IsModified());
}

} // namespace

// The score window scrolls the score; an opened score of several pages shows its bottom page.
TEST_F(ScoreDocumentTest, OpenedLongScoresShowPageOneInTheScroller) {
    CKSDoc* doc = Open(FSSpec{std::string(KS_TEST_DATA_DIR) + "/scores/three-pages.kscore"});
    ASSERT_NE(doc, nullptr);
    CScore* score = doc->GetScore();
    ASSERT_EQ(score->GetPageCount(), 3);
    auto* scroller = dynamic_cast<LScrollerView*>(score->GetSuperView());
    ASSERT_NE(scroller, nullptr);
    EXPECT_EQ(scroller->GetScrollingView(), score);
    EXPECT_EQ(score->GetPageCaption(), doc->GetWindow()->FindPaneByID(CScore::kPageCaptionID));
    SDimension32 image, frame;
    score->GetImageSize(image);
    score->GetFrameSize(frame);
    SPoint32 position;
    score->GetScrollPosition(position);
    EXPECT_EQ(image.height, 3 * score->GetPageHeight());
    EXPECT_EQ(position.v, image.height - frame.height);
    LScrollBar* bar = scroller->GetVertScrollBar();
    EXPECT_EQ(bar->GetMaxValue(), image.height - frame.height);
    EXPECT_EQ(bar->GetValue(), bar->GetMaxValue());
    // Scrolling to the top from the bar shows the top page.
    bar->SetValue(0);
    score->GetScrollPosition(position);
    EXPECT_EQ(position.v, 0);
}

// The scripting property 'ScTo': the page at the top of the view counted from the top, and
// scrolling to a page counted from the bottom, kept within the score; pages as shown, so that a
// magnified score counts its magnified pages.
TEST_F(ScoreDocumentTest, ScrollToPagePropertyReadsAndScrollsThePagesAsShown) {
    CKSDoc* doc = Open(FSSpec{std::string(KS_TEST_DATA_DIR) + "/scores/three-pages.kscore"});
    ASSERT_NE(doc, nullptr);
    CScore* score = doc->GetScore();
    auto* scroller = dynamic_cast<LScrollerView*>(score->GetSuperView());
    ASSERT_NE(scroller, nullptr);
    EXPECT_TRUE(doc->AEPropertyExists(CKSDoc::pScrollToPage));
    for (const SInt32 zoomItem : {1, 2}) { // 100 %, 200 %
        SCOPED_TRACE(zoomItem);
        SInt32 item = zoomItem;
        ASSERT_TRUE(doc->ProcessCommand(24000, &item));
        const SInt32 ph = score->GetPageHeight();
        SDimension32 image, frame;
        score->GetImageSize(image);
        score->GetFrameSize(frame);
        ASSERT_EQ(image.height, 3 * ph);
        ASSERT_LT(frame.height, ph);
        const SInt32 bottom = image.height - frame.height;

        const struct {
            SInt32 position;
            float page;
        } reads[] = {{0, 1}, {ph - 1, 1}, {ph, 2}, {2 * ph - 1, 2}, {2 * ph, 3}, {bottom, 3}};
        for (const auto& r : reads) {
            score->ScrollImageTo(0, r.position, false);
            AEDesc answer;
            doc->GetAEProperty(CKSDoc::pScrollToPage, AEDesc{}, answer);
            EXPECT_EQ(answer.descriptorType, typeIEEE32BitFloat);
            EXPECT_EQ(TheFloat(answer), r.page) << r.position;
        }

        const struct {
            AEDesc page;
            SInt32 position;
        } sets[] = {
            {MakeAEDesc(SInt16(1)), 2 * ph}, {MakeAEDesc(SInt16(2)), ph},
            {MakeAEDesc(SInt16(3)), 0},      {MakeAEDesc(SInt16(4)), 0},
            {MakeAEDesc(SInt16(0)), bottom}, {MakeAEDesc(SInt16(-5)), bottom},
            {MakeAEDesc(SInt16(32767)), 0},  {MakeAEDesc(SInt32(2)), ph},
        };
        for (const auto& c : sets) {
            score->ScrollImageTo(0, ph / 2, false);
            AEDesc reply;
            doc->SetAEProperty(CKSDoc::pScrollToPage, c.page, reply);
            SPoint32 position;
            score->GetScrollPosition(position);
            EXPECT_EQ(position.v, c.position) << TheInt16(c.page);
            EXPECT_EQ(scroller->GetVertScrollBar()->GetValue(), c.position);
        }
    }

    // A value that is no 16-bit page leaves the view where it is.
    score->ScrollImageTo(0, 10, false);
    for (const AEDesc& bad : {MakeAEDesc(SInt32(70000)), MakeAEDesc(2.0f), AEDesc{}}) {
        AEDesc reply;
        try {
            doc->SetAEProperty(CKSDoc::pScrollToPage, bad, reply);
            ADD_FAILURE() << "accepted " << bad.descriptorType;
        } catch (const LException& e) {
            EXPECT_EQ(e.GetErrorCode(), errAECoercionFail);
        }
        SPoint32 position;
        score->GetScrollPosition(position);
        EXPECT_EQ(position.v, 10);
    }

    // Any other property is the framework's, which has none.
    const DescType other = FourCC("pnam");
    EXPECT_FALSE(doc->AEPropertyExists(other));
    AEDesc desc;
    for (const bool set : {false, true}) {
        try {
            set ? doc->SetAEProperty(other, MakeAEDesc(SInt16(1)), desc)
                : doc->GetAEProperty(other, AEDesc{}, desc);
            ADD_FAILURE() << "answered " << set;
        } catch (const LException& e) {
            EXPECT_EQ(e.GetErrorCode(), errAEUnknownObjectType);
        }
    }
}

// Zoomed in, scrolled to the page's bottom-right corner and zoomed back from the main palette, the
// score leaves no space past its image and the bars stand where the score is: a window larger
// than the page shows the whole page again, a smaller one the page's bottom-right corner.
TEST_F(ScoreDocumentTest, ZoomingBackLeavesNothingScrolledPastThePage) {
    struct SCase {
        SInt32 width;
        SInt32 height;
    };
    for (const SCase c : {SCase{1200, 1000}, SCase{500, 600}}) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        CKSDoc* doc = NewDoc();
        doc->GetWindow()->HostResized(c.width, c.height);
        CScore* score = doc->GetScore();
        auto* scroller = dynamic_cast<LScrollerView*>(score->GetSuperView());
        ASSERT_NE(scroller, nullptr);
        LScrollBar* vert = scroller->GetVertScrollBar();
        LScrollBar* horiz = scroller->GetHorizScrollBar();
        const auto zoom = [&](SInt32 item) { EXPECT_TRUE(doc->ProcessCommand(24000, &item)); };
        zoom(2); // 200 %
        SDimension32 image, frame;
        score->GetImageSize(image);
        score->GetFrameSize(frame);
        ASSERT_GT(image.height, frame.height);
        ASSERT_GT(image.width, frame.width);
        vert->SetValue(vert->GetMaxValue());
        horiz->SetValue(horiz->GetMaxValue());
        zoom(1);
        score->GetImageSize(image);
        SPoint32 position;
        score->GetScrollPosition(position);
        EXPECT_EQ(position.v, std::max<SInt32>(0, image.height - frame.height));
        EXPECT_EQ(position.h, std::max<SInt32>(0, image.width - frame.width));
        EXPECT_EQ(vert->GetValue(), position.v);
        EXPECT_EQ(horiz->GetValue(), position.h);
    }
}
