// The application at start: the notation font check, the first document, files given at start,
// the score window's description and the menus with their commands and keys.

#include "AlertRecorder.h"
#include "CKSDoc.h"
#include "CScore.h"
#include "LMenuBar.h"
#include "LPane.h"
#include "OpenApp.h"
#include "ScoreFileFormat.h"
#include "ScriptedDialogAnswerer.h"
#include "UDeferredDelete.h"
#include "UReanimator.h"
#include "URegistrar.h"
#include "globals.h"

#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fstream>
#include <set>

namespace {

using TestApp = OpenApp;

// Tests either call Start for the full start-up or build the application themselves and call a
// single step of it; in both cases TearDown takes it down.
class AppTest : public ::testing::Test {
protected:
    // The queue of deferred deletions is emptied while the application still exists, then once
    // more after it is gone, so that anything its destruction may queue does not reach the next
    // test.
    void TearDown() override {
        UDeferredDelete::Flush();
        app.reset();
        UDeferredDelete::Flush();
    }
    // The application becomes the command target before StartUp runs. An empty list is the start
    // without files.
    void Start(std::vector<FSSpec> files) {
        app = std::make_unique<TestApp>(std::move(files));
        LCommander::SwitchTarget(app.get());
        app->StartUp();
    }
    // Declared before the application, so the recorder is in place before the application is
    // built.
    AlertRecorder alerts;
    std::unique_ptr<TestApp> app;
};

TEST(CKinescriberAppFonts, MissingNotationFamiliesAreListedInOrder) {
    // A set counts a family once however often it is asked for, so the size below is the number of
    // distinct names.
    std::set<std::string> asked;
    const auto none = CKinescriberApp::FindMissingFonts([&](const std::string& f) {
        asked.insert(f);
        return true;
    });
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(asked.size(), 9u);
    EXPECT_EQ(asked.count("TanzoMisc2"), 0u); // used by pins only, not checked

    const auto all = CKinescriberApp::FindMissingFonts([](const std::string&) { return false; });
    EXPECT_EQ(all,
              (std::vector<std::string>{"TanzoMisc", "TanzoBody", "TanzoCBody", "TanzoSpace", "TanzoSpace2",
                                        "TanzoLimb", "TanzoBig", "TanzoLMA", "TanzoPins"}));
    // The predicate names TanzoBig first, yet TanzoBody comes first in the result: the order is
    // that of the check, not of the caller.
    const auto two = CKinescriberApp::FindMissingFonts(
        [](const std::string& f) { return f != "TanzoBig" && f != "TanzoBody"; });
    EXPECT_EQ(two, (std::vector<std::string>{"TanzoBody", "TanzoBig"}));
}

TEST_F(AppTest, InitializeSetsTheTextStyleAndFindsEveryNotationFont) {
    // Initialize changes the global text style, which other tests in the process share. The checks
    // below are EXPECTs, which carry on after a failure, so the lines that put it back are still
    // reached.
    const TextStyle saved = gTextStyle;
    app = std::make_unique<TestApp>();
    app->MakeMenuBar();
    // Created before Initialize so that it sees a dialog shown there; no steps are scripted,
    // because none is expected.
    ScriptedDialogAnswerer answerer;
    app->Initialize();
    EXPECT_EQ(answerer.LastDialog(), nullptr) << "the missing-fonts dialog was shown";
    // The message is streamed only when the check fails, so the first alert is not read from an
    // empty list.
    EXPECT_TRUE(alerts.alerts.empty()) << alerts.alerts[0].message;
    EXPECT_EQ(gTextStyle.tsSize, 12);
    EXPECT_EQ(gDefaultTextStyle, gTextStyle);
    gTextStyle = saved;
    gDefaultTextStyle = saved;
}

TEST_F(AppTest, MissingNotationFontsAreListedInTheirDialogAndStartUpGoesOn) {
    app = std::make_unique<TestApp>();
    ScriptedDialogAnswerer answerer;
    std::vector<PaneIDT> shown;
    answerer
        .Do([&](LWindow& dialog) {
            // The nine panes follow the order in which the families are checked: TanzoMisc is
            // 8803, TanzoBody, the second, 8804, and TanzoBig, the seventh, 8809.
            for (PaneIDT id = 8803; id <= 8811; ++id) {
                if (dialog.FindPaneByID(id)->IsVisible()) {
                    shown.push_back(id);
                }
            }
        })
        .Press(900);
    // The names are passed in directly, so the result does not depend on the fonts installed.
    // Visibility was recorded in the scripted step, while the dialog was up.
    app->ShowMissingFontsAlert({"TanzoBody", "TanzoBig"});
    EXPECT_TRUE(answerer.Done());
    EXPECT_EQ(shown, (std::vector<PaneIDT>{8804, 8809}));
}

TEST_F(AppTest, StartedWithoutFilesOpensOneEmptyScore) {
    Start({});
    // A fatal check, since the next line takes the first document; the list counts from 1.
    ASSERT_EQ(LDocument::GetDocumentList().GetCount(), 1);
    auto* doc = dynamic_cast<CKSDoc*>(LDocument::GetDocumentList()[1]);
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->GetScore()->GetStaffList().GetCount(), 0);
    EXPECT_TRUE(doc->GetWindow()->IsVisible());
}

// The export and page preview commands need the dialogs the application hands the document; a
// score window started without them had both items greyed out.
TEST_F(AppTest, ExportAndPagePreviewAreEnabledAndRunTheirDialogs) {
    Start({});
    auto* doc = dynamic_cast<CKSDoc*>(LDocument::GetDocumentList()[1]);
    ASSERT_NE(doc, nullptr);
    for (CommandT command : {CKSDoc::cmd_Export, CKSDoc::cmd_ShowPagePreview}) {
        // Starts false, so only the document's answer can make the check pass.
        Boolean enabled = false;
        Boolean usesMark = false;
        UInt16 mark = 0;
        Str255 name;
        doc->FindCommandStatus(command, enabled, usesMark, mark, name);
        EXPECT_TRUE(enabled) << "command " << command;
    }
    ScriptedDialogAnswerer answerer;
    std::string title;
    answerer
        .Do([&](LWindow& dialog) {
            Str255 name;
            dialog.GetDescriptor(name);
            // The title is copied out as a string because it is compared after the dialog has been
            // answered.
            title = std::string(name.View());
        })
        .Press(901);
    doc->ObeyCommand(CKSDoc::cmd_Export, nullptr);
    EXPECT_TRUE(answerer.Done());
    EXPECT_EQ(title, "Export") << "the export options were not asked";
}

// A file that cannot be opened is told and the other files still open; no empty score is added.
TEST_F(AppTest, FilesGivenAtStartOpenAndABadOneDoesNotStopTheOthers) {
    // The directory and the files in it are removed when this object goes out of scope.
    QTemporaryDir dir;
    const std::string d = dir.path().toStdString();
    // An empty score as the document writes it.
    SPaneInfo pane;
    pane.width = gDefaultPageWidth;
    pane.height = gDefaultPageHeight;
    SViewInfo view;
    view.imageSize = {gDefaultPageWidth, gDefaultPageHeight};
    // This score has no document and sits in no window; it only supplies the bytes, written after
    // the version header.
    CScore score(nullptr, pane, view);
    score.FinishCreate();
    CHandleStream out;
    WriteScoreFileHeader(out, gVersionNumber);
    score.WriteUnmagnified(out);
    // A reference into the stream's own data, so the stream must stay alive and unchanged until
    // both files are written.
    const ByteBlock& bytes = out.GetDataHandle();
    for (const char* name : {"a.ks", "b.ks"}) {
        // The temporary stream closes at the end of the statement, so each file is complete before
        // the application reads it. Binary mode keeps the bytes untranslated.
        std::ofstream(d + "/" + name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    std::ofstream(d + "/notes.txt") << "shopping list\r";

    // The two bad files, one with the wrong content and one that does not exist, stand between the
    // good ones. The second document can therefore open only if the start carries on after both
    // failures: four files, two documents, two alerts.
    Start({FSSpec{d + "/a.ks"}, FSSpec{d + "/notes.txt"}, FSSpec{d + "/missing.ks"}, FSSpec{d + "/b.ks"}});
    EXPECT_EQ(LDocument::GetDocumentList().GetCount(), 2);
    ASSERT_EQ(alerts.alerts.size(), 2u);
    EXPECT_EQ(alerts.alerts[0].title, "File Open Error");
    EXPECT_EQ(alerts.alerts[1].title, "File Open Error");
}

TEST(CKinescriberAppResources, TheScoreWindowHoldsTheScoreViewWithRulersAndCaption) {
    // Must come before ReadWindow, which creates the panes from their registered class IDs.
    CKinescriberApp::RegisterClasses();
    std::unique_ptr<LWindow> window(UReanimator::ReadWindow(CKSDoc::kWindowID, nullptr));
    Str255 title;
    window->GetDescriptor(title);
    EXPECT_EQ(title.Length(), 0); // new windows are named from the empty title on
    auto* score = dynamic_cast<CScore*>(window->FindPaneByID(502));
    ASSERT_NE(score, nullptr);
    EXPECT_NE(score->GetHorizRuler(), nullptr);
    EXPECT_NE(score->GetVertRuler(), nullptr);
    EXPECT_NE(score->GetPageCaption(), nullptr);
    EXPECT_EQ(window->FindPaneByID(503)->GetSuperView(), window.get()); // outside the scrolled score
}

TEST(CKinescriberAppResources, FileAndEditMenusCarryTheCommandsAndKeys) {
    LMenuBar bar(CKinescriberApp::kMenuBarID);
    struct Case {
        char key;
        UInt16 modifiers;
        CommandT command;
    };
    const Case cases[] = {
        {'n', cmdKey, cmd_New},
        {'o', cmdKey, cmd_Open},
        {'w', cmdKey, cmd_Close},
        {'s', cmdKey, cmd_Save},
        {'s', cmdKey | shiftKey, cmd_SaveAs},
        {'q', cmdKey, cmd_Quit},
        {'z', cmdKey, cmd_Undo},
    };
    // The letter s appears with and without shift, so the lookup has to take the modifiers into
    // account as well as the key.
    for (const Case& c : cases) {
        EXPECT_EQ(bar.FindKeyCommand(UInt8(c.key), c.modifiers), c.command) << c.key;
    }
    ResIDT menu = 0;
    SInt16 item = 0;
    // Revert is looked up by its command only, with no key tried; the menu and item found are not
    // checked.
    EXPECT_TRUE(bar.FindMenuItem(cmd_Revert, menu, item));
}

// The class IDs a window description names, its own and those of all its panes.
void CollectClasses(const QJsonObject& pane, std::set<std::string>& out) {
    // A pane without a class of its own adds nothing, but its children are still visited.
    if (pane.contains("class")) {
        out.insert(pane.value("class").toString().toStdString());
    }
    // A missing "panes" entry gives an empty array, which ends the recursion at the leaves.
    for (const QJsonValue& child : pane.value("panes").toArray()) {
        CollectClasses(child.toObject(), out);
    }
}

// The program's own classes a window description may name, each under its class ID, whether or
// not one of ours names it now (the buttons and the signs a palette shows are also made in code).
TEST(CKinescriberAppResources, TheProgramsViewClassesAreRegisteredUnderTheirClassIDs) {
    CKinescriberApp::RegisterClasses();
    for (const char* name :
         {"Mtpl", "Dipl", "Ptpl", "Pnpl", "Rvpl", "Bwpl", "Sfpl", "Ecpl", "Thpl", "Sspl",
          "Rppl", "Stpl", "Acpl", "Adpl", "Hfpl", "Efpl", "Mspl", "Mcpl", "Lmpl", "Sppl",
          "Alpl", "Mwnd", "CPic", "Help", "Hlst", "Drct", "Turn", "Evbn", "Pceb", "Scor",
          "Pgcp", "Txbt", "Hrul", "Vrul", "Chbn", "Ibtn", "Etbn", "Dtbn", "DynC", "Mfbn"}) {
        // The four characters are packed with the first in the highest byte: "Scor" becomes
        // 0x53636F72. The casts keep a character above 127 from spreading its sign into the other
        // bytes.
        const ClassIDT id = ClassIDT((UInt8(name[0]) << 24) | (UInt8(name[1]) << 16) | (UInt8(name[2]) << 8) |
                                     UInt8(name[3]));
        EXPECT_TRUE(URegistrar::IsRegistered(id)) << name;
    }
}

// Every window and dialog the program opens can be built: no description names a class the
// application leaves unregistered.
TEST(CKinescriberAppResources, EveryWindowDescriptionNamesRegisteredClassesOnly) {
    CKinescriberApp::RegisterClasses();
    // Counted so that an empty or misplaced resource folder fails the test instead of passing with
    // nothing examined.
    int descriptions = 0;
    for (QDirIterator it(":/resources/PPob"); it.hasNext();) {
        QFile file(it.next());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QJsonDocument json = QJsonDocument::fromJson(file.readAll());
        ASSERT_TRUE(json.isObject()) << it.filePath().toStdString();
        std::set<std::string> classes;
        CollectClasses(json.object(), classes);
        for (const std::string& name : classes) {
            // Fatal, because the next statement reads four characters of the name.
            ASSERT_EQ(name.size(), 4u) << it.filePath().toStdString();
            const ClassIDT id = ClassIDT((UInt8(name[0]) << 24) | (UInt8(name[1]) << 16) |
                                         (UInt8(name[2]) << 8) | UInt8(name[3]));
            // Not fatal, so one run reports each unregistered class together with the description
            // that names it.
            EXPECT_TRUE(URegistrar::IsRegistered(id)) << name << " in " << it.fileName().toStdString();
        }
        ++descriptions;
    }
    EXPECT_GT(descriptions, 0);
}

} // namespace
