// The application's own commands and keys: letter keys choose main-palette tools, the
// magnification with no score open, quitting with and without the palette preferences, the
// preferences command and its autosave timers, and old binary score files going to the import.

#include "AlertRecorder.h"
#include "CDirectionsPalette.h"
#include "CKSDoc.h"
#include "CKinescriberApp.h"
#include "CMainPalette.h"
#include "CPreferencesFile.h"
#include "CScore.h"
#include "LBevelButton.h"
#include "LDocument.h"
#include "LMenuBar.h"
#include "LUndoer.h"
#include "LWindow.h"
#include "PreferencesStore.h"
#include "ScriptedDialogAnswerer.h"
#include "ScriptedFileDialogs.h"
#include "UDeferredDelete.h"
#include "UMenuBarDisplay.h"
#include "VirtualClock.h"
#include "globals.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

namespace {

// Runs a CKinescriberApp with no event loop: the fixture builds it over a temporary preferences
// folder, and the tests send it keys, commands and files, then read the drawing globals, palette
// buttons, documents and written preferences. Commands and most keys go to LCommander's current
// target, so a test has to make the application or a document the target first. The derived
// application makes start-up steps callable from outside and replaces the import of old scores
// with a recorder. Much of the checked state is global and outlives the fixture, which is why some
// tests put values back before they end.
class TestApp : public CKinescriberApp {
public:
    using CKinescriberApp::CKinescriberApp;
    using CKinescriberApp::Initialize;
    using CKinescriberApp::MakeMenuBar;

    // File names without their folders, in the order the import was asked for them.
    std::vector<std::string> imported;

protected:
    // Replaces the real import: it notes the name and reads nothing from the file. The null it
    // returns by default lets a test see what OpenDocument does when an import yields no document.
    LDocument* ImportOldScore(const FSSpec& file) override {
        imported.push_back(file.Name());
        return importMakesDocument ? new CKSDoc(this, nullptr) : nullptr;
    }

public:
    bool importMakesDocument = false;
};

class AppCommands : public ::testing::Test {
protected:
    // The preferences folder is set before the application exists, so that whatever it reads or
    // writes lands in the temporary folder. Only the menu bar is made here; Initialize is left to
    // the test that needs stored preferences in place first.
    void SetUp() override {
        ASSERT_TRUE(mDir.isValid());
        PreferencesStore::SetFolder(Folder());
        app = std::make_unique<TestApp>();
        app->MakeMenuBar();
        LCommander::SwitchTarget(app.get());
    }
    // The first flush deletes waiting objects while the application they may refer to is still
    // alive; the second takes whatever its destruction queued.
    void TearDown() override {
        UDeferredDelete::Flush();
        app.reset();
        UDeferredDelete::Flush();
        PreferencesStore::SetFolder("");
    }
    // A subfolder that the fixture does not create itself, so a preferences file found in it was
    // written during the test.
    std::string Folder() const { return mDir.path().toStdString() + "/prefs"; }
    bool PreferencesWritten() const {
        return std::filesystem::exists(PreferencesStore(CPreferencesFile::kPrefFileName).GetFile().path);
    }
    // Hands the key straight to the current target, past DispatchEvent. The result is the target's
    // own answer whether the key was taken, which is not the same as whether a tool changed.
    static Boolean Key(UInt8 character, UInt16 modifiers = 0) {
        EventRecord event;
        event.what = keyDown;
        event.message = character;
        event.modifiers = modifiers;
        return LCommander::GetTarget()->ProcessKeyPress(event);
    }
    // A missing button and one that is off both give false, so expecting true checks that the
    // button exists as well.
    static bool ButtonOn(PaneIDT id) {
        auto* button = dynamic_cast<LBevelButton*>(CMainPalette::GetMainPalette()->FindPaneByID(id));
        return button != nullptr && button->GetValue() == 1;
    }

    // Declared before the application, so the folder is removed only after the application is
    // gone.
    QTemporaryDir mDir;
    AlertRecorder alerts;
    std::unique_ptr<TestApp> app;
};

TEST_F(AppCommands, LetterKeysChooseTheirToolInEitherCase) {
    struct Case {
        UInt8 key;
        PaneIDT button;
        UInt8 drawingMode;
    };
    // No two neighbouring rows name the same tool, so from the second row on a key that did
    // nothing would leave the wrong mode and fail.
    const Case cases[] = {
        {'t', CMainPalette::kTextTool, TextTool},   {'L', CMainPalette::kLineTool, LineTool},
        {'c', CMainPalette::kCurveTool, CurveTool}, {'R', CMainPalette::kRectangleTool, RectangleTool},
        {'o', CMainPalette::kOvalTool, OvalTool},   {'A', CMainPalette::kSelectTool, NormalTool},
        {'T', CMainPalette::kTextTool, TextTool},   {'a', CMainPalette::kSelectTool, NormalTool},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(Key(c.key)) << c.key;
        EXPECT_EQ(gDrawingMode, c.drawingMode) << c.key;
        EXPECT_TRUE(ButtonOn(c.button)) << c.key;
    }

    // The three modes with their extra menus.
    EXPECT_TRUE(Key('s'));
    EXPECT_TRUE(gInStaffMode);
    EXPECT_TRUE(Key('M'));
    EXPECT_TRUE(gInMeasureMode);
    // Each mode has its own flag, so entering one has to clear the one before; checking only the
    // new flag would miss two modes on at once.
    EXPECT_FALSE(gInStaffMode);
    EXPECT_TRUE(Key('f'));
    EXPECT_TRUE(gInFloorplanMode);
    EXPECT_FALSE(gInMeasureMode);
    // Shift makes no difference.
    EXPECT_TRUE(Key('A', shiftKey));
    EXPECT_FALSE(gInFloorplanMode);
    EXPECT_EQ(gDrawingMode, NormalTool);

    EXPECT_EQ(CKinescriberApp::ToolButtonForKey('p'), CMainPalette::kOpenSpiral);
    EXPECT_EQ(CKinescriberApp::ToolButtonForKey('P'), CMainPalette::kOpenSpiral);
    // Zero means no tool. The last two values are the characters just before 'a' and just after
    // 'z', which catch a letter range that is off by one at either end.
    for (UInt8 other : {UInt8('b'), UInt8('Z'), UInt8('1'), UInt8(' '), UInt8('a' - 1), UInt8('z' + 1)}) {
        EXPECT_EQ(CKinescriberApp::ToolButtonForKey(other), 0) << other;
    }
}

// With Command down the key counts as taken although no tool is chosen, so the return value alone
// proves nothing and the drawing mode is checked too. A plain letter without a tool is reported as
// not taken.
TEST_F(AppCommands, KeysWithCommandDownAndOtherKeysLeaveTheTool) {
    EXPECT_TRUE(Key('l'));
    ASSERT_EQ(gDrawingMode, LineTool);
    EXPECT_TRUE(Key('a', cmdKey)) << "swallowed";
    EXPECT_TRUE(Key('t', cmdKey | shiftKey));
    EXPECT_EQ(gDrawingMode, LineTool);
    EXPECT_FALSE(Key('x')) << "nobody above the application takes it";
    EXPECT_EQ(gDrawingMode, LineTool);
}

// Escape is taken in both cases; only the mode tells them apart. From the oval tool it changes
// nothing, from the text tool it goes back to the select tool and its button.
TEST_F(AppCommands, EscapeLeavesOnlyTheTextTool) {
    constexpr UInt8 kEscape = 27;
    Key('o');
    EXPECT_TRUE(Key(kEscape));
    EXPECT_EQ(gDrawingMode, OvalTool);
    Key('t');
    EXPECT_TRUE(Key(kEscape));
    EXPECT_EQ(gDrawingMode, NormalTool);
    EXPECT_TRUE(ButtonOn(CMainPalette::kSelectTool));
}

// With no score open the popup's item becomes the factor of the next score; the grid square
// follows it, and an item the popup cannot send changes nothing.
TEST_F(AppCommands, MagnificationWithoutAScoreKeepsTheGridSquareWithTheFactor) {
    struct Case {
        // No value means the command is sent with a null parameter, which is different from
        // sending item 0.
        std::optional<SInt32> item;
        float factor;
        SInt32 square;
    };
    // The rows run in order and build on each other: after item 2 sets factor 2, the rows with no
    // item, 0, 4 and -1 must all still show 2 and 14. The square is 7 times the factor, so factor
    // 4 gives 28. The last row brings both globals back to their starting values.
    const Case cases[] = {
        {3, 4.0f, 28}, {2, 2.0f, 14}, {std::nullopt, 2.0f, 14}, {0, 2.0f, 14}, {4, 2.0f, 14}, {-1, 2.0f, 14},
        {1, 1.0f, 7},  {3, 4.0f, 28}, {std::nullopt, 4.0f, 28}, {1, 1.0f, 7},
    };
    ASSERT_EQ(gMagFactor, 1.0f);
    ASSERT_EQ(gSqSize, 7);
    for (const Case& c : cases) {
        SInt32 item = c.item.value_or(0);
        EXPECT_TRUE(
            LCommander::ProcessUserCommand(CKinescriberApp::cmd_Magnification, c.item ? &item : nullptr));
        // In a failure message -99 stands for the row without an item.
        EXPECT_EQ(gMagFactor, c.factor) << c.item.value_or(-99);
        EXPECT_EQ(gSqSize, c.square) << c.item.value_or(-99);
    }
}

TEST_F(AppCommands, QuitStoresThePalettesOnlyWhenThePreferencesKeepThem) {
    auto* directions = dynamic_cast<CDirectionsPalette*>(
        app->GetMainPalette()->GetPalette(CMainPalette::kDirectionsPaletteID));
    ASSERT_NE(directions, nullptr);
    EXPECT_TRUE(app->HasListener(directions));

    // The first quit runs with the palette preference as it stands and must write nothing, but it
    // already takes the palette off the application's listeners.
    EXPECT_TRUE(LCommander::ProcessUserCommand(cmd_Quit));
    EXPECT_EQ(app->GetState(), EProgramState::Quitting);
    EXPECT_FALSE(app->HasListener(directions));
    EXPECT_FALSE(PreferencesWritten());

    gSavePaletteOpenStatus = true;
    // Shown before quitting, because the open state recorded on the way out is what
    // gAlignmentPaletteOpen is checked for below.
    CMainPalette::GetAlignmentPalette()->Show();
    EXPECT_TRUE(app->AttemptQuit(kAEAsk));
    ASSERT_TRUE(PreferencesWritten());
    // A fresh store reads the file back, so the check covers what reached the disk and not what
    // the application holds in memory.
    PreferencesStore store(CPreferencesFile::kPrefFileName);
    ASSERT_TRUE(store.Read());
    EXPECT_TRUE(store.HasStringList(CPreferencesFile::kPaletteList));
    EXPECT_TRUE(gAlignmentPaletteOpen);
}

// The menu bar is the score windows' own; a floating palette carries none. With no score open
// the main palette takes the keyboard, and New, Open and Quit are there by their keys.
TEST_F(AppCommands, WithNoScoreOpenNewOpenAndQuitAreKeysOfTheMainPalette) {
    std::vector<LWindow*> withMenuBar;
    // The attacher goes in before the application is built again, so that a menu bar given to any
    // window made along with it, the main palette included, would be noted.
    UMenuBarDisplay::InstallAttacher([&](LWindow& window) { withMenuBar.push_back(&window); });
    // Reset on its own line: assigning the new application directly would construct it while the
    // old one still existed.
    app.reset();
    app = std::make_unique<TestApp>();
    app->MakeMenuBar();
    LCommander::SwitchTarget(app.get());
    ScriptedFileDialogs fileDialogs;
    LWindow* palette = CMainPalette::GetMainPalette();
    ASSERT_NE(palette, nullptr);
    // Goes in through the palette window's host events rather than through the command target, as
    // a key typed while the palette has the keyboard would.
    const auto typeToPalette = [&](UInt8 character) {
        EventRecord key;
        key.what = keyDown;
        key.message = character;
        key.modifiers = cmdKey;
        palette->DispatchHostEvent(key);
    };

    typeToPalette('n');
    ASSERT_EQ(LDocument::GetDocumentList().GetCount(), 1);
    // The document list counts from 1.
    LWindow* scoreWindow = dynamic_cast<CKSDoc*>(LDocument::GetDocumentList()[1])->GetWindow();
    EXPECT_EQ(withMenuBar, std::vector<LWindow*>{scoreWindow});
    EXPECT_TRUE(LCommander::ProcessUserCommand(cmd_Close));
    UDeferredDelete::Flush();
    ASSERT_EQ(LDocument::GetDocumentList().GetCount(), 0);

    typeToPalette('o');
    EXPECT_EQ(fileDialogs.openTitles, std::vector<std::string>{"Open Score"});
    typeToPalette('q');
    EXPECT_EQ(app->GetState(), EProgramState::Quitting);
    // The attacher holds a reference to the local vector, so it must be removed before the test
    // returns.
    UMenuBarDisplay::InstallAttacher(nullptr);
}

TEST_F(AppCommands, PreferencesRestartTheAutosaveTimersOnlyWhenTheIntervalChanged) {
    // Holds the tick count at 5000, so the restarted save times can be compared exactly.
    VirtualClock clock(5000);
    auto* first = dynamic_cast<CKSDoc*>(app->MakeNewDocument());
    auto* second = dynamic_cast<CKSDoc*>(app->MakeNewDocument());
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // Two different marks that no restart would produce: 11 and 22 still in place mean the timers
    // were left alone.
    first->SetNextSaveTime(11);
    second->SetNextSaveTime(22);

    {
        ScriptedDialogAnswerer answerer;
        answerer.Press(901);
        EXPECT_TRUE(LCommander::ProcessUserCommand(CKinescriberApp::cmd_Preferences));
        EXPECT_TRUE(answerer.Done());
    }
    EXPECT_FALSE(PreferencesWritten()) << "Cancel writes nothing";

    {
        ScriptedDialogAnswerer answerer;
        // 900 accepts the dialog, where 901 above cancelled it. Accepting it unchanged writes the
        // preferences but must not push back a save that is already due at a set time.
        answerer.Press(900);
        EXPECT_TRUE(LCommander::ProcessUserCommand(CKinescriberApp::cmd_Preferences));
        EXPECT_TRUE(answerer.Done());
    }
    EXPECT_TRUE(PreferencesWritten());
    EXPECT_EQ(first->GetNextSaveTime(), 11u);
    EXPECT_EQ(second->GetNextSaveTime(), 22u);

    {
        ScriptedDialogAnswerer answerer;
        answerer.Type(8214, "5").Press(900);
        EXPECT_TRUE(LCommander::ProcessUserCommand(CKinescriberApp::cmd_Preferences));
        EXPECT_TRUE(answerer.Done());
    }
    // The field is in minutes and the interval in ticks, 60 to the second: 5 minutes are 5 * 3600
    // = 18000 ticks, so both documents are next saved at 5000 + 18000 = 23000.
    ASSERT_EQ(gSaveInterval, 5 * 3600);
    EXPECT_EQ(first->GetNextSaveTime(), 5000u + 5 * 3600);
    EXPECT_EQ(second->GetNextSaveTime(), 5000u + 5 * 3600);
}

TEST_F(AppCommands, ApplicationCommandsAreEnabled) {
    for (CommandT command : {CKinescriberApp::cmd_Preferences, CKinescriberApp::cmd_LicenseAgreement,
                             CKinescriberApp::cmd_ShowHelp, CKinescriberApp::cmd_Magnification,
                             CKinescriberApp::cmd_ShowAlignmentPalette, CommandT(30030)}) {
        // Starts as false, so a command that nobody answers for fails the check.
        Boolean enabled = false;
        Boolean usesMark = false;
        UInt16 mark = 0;
        Str255 name;
        LCommander::GetCommandStatus(command, enabled, usesMark, mark, name);
        EXPECT_TRUE(enabled) << command;
    }
    EXPECT_TRUE(LCommander::ProcessUserCommand(CKinescriberApp::cmd_LicenseAgreement));
    // The licence command has no window of its own here; its text comes up in the help window.
    EXPECT_TRUE(app->GetHelpWindow()->IsVisible());
}

// Every key equivalent of the menu bar, the mode menus included, belongs to one item; Add Page
// and Insert Page take Shift besides Command, which leaves their letters to Print and Italic.
TEST_F(AppCommands, EachKeyEquivalentBelongsToOneItemAndThePageItemsTakeShift) {
    LMenuBar* bar = LMenuBar::GetCurrentMenuBar();
    ASSERT_NE(bar, nullptr);
    // Owns the mode menus made below, while the other list only points at menus, so it has to live
    // as long as that list is used.
    std::vector<std::unique_ptr<LMenu>> modeMenus;
    std::vector<const LMenu*> menus;
    for (LMenu* menu : bar->GetMenus()) {
        menus.push_back(menu);
        // Menu items count from 1. Submenus are followed one level down from the bar's menus.
        for (SInt16 item = 1; item <= menu->CountItems(); ++item) {
            if (const LMenu* sub = bar->FetchMenu(menu->GetItem(item).submenu); sub != nullptr) {
                menus.push_back(sub);
            }
        }
    }
    for (ResIDT mode : {135, 136, 137}) {
        modeMenus.push_back(std::make_unique<LMenu>(mode));
        menus.push_back(modeMenus.back().get());
    }
    // Keyed by character and modifiers together, so the same letter with and without Shift makes
    // two separate entries.
    std::map<std::pair<UInt8, UInt16>, std::string> owners;
    for (const LMenu* menu : menus) {
        for (SInt16 item = 1; item <= menu->CountItems(); ++item) {
            const SMenuItemResource& entry = menu->GetItem(item);
            if (entry.keyChar == 0) {
                continue;
            }
            // emplace leaves an existing entry alone, so on a clash the iterator still points at
            // the first owner and the message can name both items.
            const auto [at, added] = owners.emplace(std::pair{entry.keyChar, entry.keyModifiers}, entry.text);
            EXPECT_TRUE(added) << "the key of " << entry.text << " is also " << at->second << "'s";
        }
    }

    struct Case {
        char key;
        UInt16 modifiers;
        CommandT command;
    };
    const Case cases[] = {
        {'p', cmdKey | shiftKey, CKinescriberApp::cmd_AddPage},
        {'p', cmdKey, cmd_Print},
        {'i', cmdKey | shiftKey, CKinescriberApp::cmd_InsertPage},
        {'i', cmdKey, 403},
        {'r', cmdKey, 6000},
        {'f', cmdKey | shiftKey, 3090},
        {'b', cmdKey | shiftKey, 3095},
        {'b', cmdKey, 402},
        {'h', cmdKey | shiftKey, 30150},
        {'l', cmdKey | shiftKey, 30160},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(bar->FindKeyCommand(UInt8(c.key), c.modifiers), c.command) << c.key << " " << c.modifiers;
    }
}

// Insert Page by its key, the page given in its dialog: the new page goes in as that page.
TEST_F(AppCommands, InsertPageByItsKeyAsksForThePageAndInsertsIt) {
    auto* doc = dynamic_cast<CKSDoc*>(app->MakeNewDocument());
    ASSERT_NE(doc, nullptr);
    // The document becomes the target, so that page and text commands reach this score.
    LCommander::SwitchTarget(doc);
    CScore* score = doc->GetScore();
    ASSERT_EQ(score->GetPageCount(), 1);
    ScriptedDialogAnswerer answerer;
    // Queued before the key is sent, because the dialog runs and is answered inside DispatchEvent.
    answerer.Type(2706, "1").Press(900);
    EventRecord key;
    key.what = keyDown;
    key.message = 'I';
    key.modifiers = cmdKey | shiftKey;
    app->DispatchEvent(key);
    EXPECT_TRUE(answerer.Done());
    EXPECT_FALSE(answerer.RanDry());
    EXPECT_EQ(score->GetPageCount(), 2);

    // Without Shift the key is Italic's: no dialog, no page.
    const Style face = gTextStyle.tsFace;
    key.modifiers = cmdKey;
    app->DispatchEvent(key);
    EXPECT_EQ(score->GetPageCount(), 2);
    // The one scripted answer is used up by now, so another dialog would find none and make the
    // answerer run dry.
    EXPECT_FALSE(answerer.RanDry()) << "a dialog opened";
    // Italic is toggled, not set, hence the comparison with the flipped bit. The style is global,
    // so the old face is put back afterwards.
    EXPECT_EQ(gTextStyle.tsFace, Style(face ^ italic));
    gTextStyle.tsFace = face;
}

// The palettes stand where the preferences of the last run put them, and those left open open.
TEST_F(AppCommands, StartUpPlacesThePalettesFromThePreferences) {
    {
        // Written and closed before Initialize, which is where the stored positions and open
        // states are applied.
        PreferencesStore store(CPreferencesFile::kPrefFileName);
        std::vector<std::string> general(21);
        general[10] = "1"; // keep positions
        general[18] = "1"; // keep open states
        store.SetStringList(CPreferencesFile::kGeneralList, general);
        std::vector<std::string> palettes(CPreferencesFile::kPaletteItems, "0");
        // Each palette's position is stored left first, then top: items 0 and 1 put the directions
        // palette at 400, 250, and items 40 and 41 the alignment palette at 300, 200. Item 64 is
        // the alignment palette's open flag; the directions palette's stays "0".
        palettes[0] = "400"; // directions palette, left closed
        palettes[1] = "250";
        palettes[40] = "300"; // alignment palette, left open
        palettes[41] = "200";
        palettes[64] = "1";
        store.SetStringList(CPreferencesFile::kPaletteList, palettes);
        ASSERT_TRUE(store.Write());
    }
    app->Initialize();
    LWindow* alignment = CMainPalette::GetAlignmentPalette();
    LWindow* directions = app->GetMainPalette()->GetPalette(CMainPalette::kDirectionsPaletteID);
    EXPECT_TRUE(alignment->IsVisible());
    EXPECT_FALSE(directions->IsVisible());
    EXPECT_EQ(alignment->GetGlobalBounds().left, 300);
    EXPECT_EQ(alignment->GetGlobalBounds().top, 200);
    EXPECT_EQ(directions->GetGlobalBounds().left, 400);
    EXPECT_EQ(directions->GetGlobalBounds().top, 250);
}

// Old binary score files are known by their content, whatever their name.
TEST_F(AppCommands, OldBinaryScoresGoToTheImport) {
    const std::string d = mDir.path().toStdString();
    // The version is stored high byte first: 0x01 and 0x2C make 256 + 44 = 300.
    std::vector<char> old(2004, 0);
    old[0] = 0x01; // file version 300
    old[1] = 0x2C;
    old[5] = 1; // header version 1; no pages
    std::ofstream(d + "/dance.ks", std::ios::binary).write(old.data(), std::streamsize(old.size()));
    std::ofstream(d + "/notes.KS3") << "shopping list\r";

    // Both calls return null, but for different reasons: the first file reaches the import, which
    // makes no document yet, while the second is turned away with an alert in spite of its
    // extension. The single alert also shows that an import without a result raises none of its
    // own.
    EXPECT_EQ(app->OpenDocument(FSSpec{d + "/dance.ks"}), nullptr);
    EXPECT_EQ(app->OpenDocument(FSSpec{d + "/notes.KS3"}), nullptr);
    EXPECT_EQ(app->imported, std::vector<std::string>{"dance.ks"});
    ASSERT_EQ(alerts.alerts.size(), 1u) << "the text file is refused as a score";
    EXPECT_EQ(LDocument::GetDocumentList().GetCount(), 0);

    // What the import builds can be undone like any other score.
    app->importMakesDocument = true;
    LDocument* doc = app->OpenDocument(FSSpec{d + "/dance.ks"});
    ASSERT_NE(doc, nullptr);
    int undoers = 0;
    for (LAttachment* attachment : doc->GetAttachments()) {
        undoers += dynamic_cast<LUndoer*>(attachment) != nullptr ? 1 : 0;
    }
    // Exactly one, so an undoer that is missing and one attached twice both fail.
    EXPECT_EQ(undoers, 1);
}

} // namespace
