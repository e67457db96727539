// Every command that the application or a score document obeys has a way in: an item of a menu
// the program shows (its key equivalent is the item's too), or a palette button that sends it.
// The few commands that only the program itself sends are listed below. A command added to a
// document or to the application without a way in fails here, and so does a menu item taken out
// while its command is still obeyed.
//
// What is obeyed is found by trying every command number: a document obeys a number it does not
// pass on to its super commander; the application one its ObeyCommand takes. The ways in are
// found as a user meets them: every palette button pressed (with a sign selected, as the
// manipulation window wants) while the menus of every mode come and go.

#include "AlertRecorder.h"
#include "CKSDoc.h"
#include "CScore.h"
#include "CTanzoPalette.h"
#include "LControl.h"
#include "LMenuBar.h"
#include "LUndoer.h"
#include "OpenApp.h"
#include "PreferencesStore.h"
#include "ScriptedColorDialogs.h"
#include "ScriptedFileDialogs.h"
#include "ScriptedPrintDialogs.h"
#include "ScriptedQuestions.h"
#include "SignRegistry.h"
#include "StDialogHandler.h"
#include "UDeferredDelete.h"
#include "UNotationFonts.h"
#include "VirtualClock.h"
#include "globals.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <sstream>
#include <vector>

namespace {

// Commands obeyed that no menu item or palette button sends: the program sends them itself.
// Keep this list short; each entry says who sends it.
const std::set<CommandT> kInternalCommands = {};

// The highest command number tried; command numbers of this program stay below it.
constexpr CommandT kHighestCommand = 65535;

using TestApp = OpenApp;

// Takes every command that reaches it and remembers its number.
class CommandRecorder : public LCommander {
public:
    CommandRecorder() : LCommander(static_cast<LCommander*>(nullptr)) {}
    Boolean ObeyCommand(CommandT command, void*) override {
        heard.insert(command);
        return true;
    }
    std::set<CommandT> heard;
};

// Cancels every modal dialog at its first pass (OK where there is no Cancel).
class CancelEveryDialog final : public StDialogHandler::Answerer {
public:
    CancelEveryDialog() { StDialogHandler::InstallAnswerer(this); }
    ~CancelEveryDialog() override { StDialogHandler::InstallAnswerer(nullptr); }
    bool Answer(StDialogHandler& handler) override {
        for (PaneIDT button : {901, 900}) {
            if (auto* control = dynamic_cast<LControl*>(handler.GetDialog()->FindPaneByID(button))) {
                control->SimulateHotSpotClick();
                return true;
            }
        }
        return false;
    }
};

std::string Numbers(const std::set<CommandT>& commands) {
    std::ostringstream out;
    for (CommandT command : commands) {
        out << ' ' << command;
    }
    return out.str();
}

class CommandCoverage : public ::testing::Test {
protected:
    void SetUp() override {
        static const auto fonts = UNotationFonts::Activate();
        (void)fonts;
        ASSERT_TRUE(mDir.isValid());
        PreferencesStore::SetFolder(mDir.path().toStdString());
        app = std::make_unique<TestApp>();
        app->MakeMenuBar();
        LCommander::SwitchTarget(app.get());
    }
    void TearDown() override {
        CSymbol::MakeAllCold();
        CSymbol::ClearPlacementList(); // the palettes' signs
        probeSuper.reset();
        UDeferredDelete::Flush();
        app.reset();
        UDeferredDelete::Flush();
        PreferencesStore::SetFolder("");
        gMagFactor = 1.0f;
        gSqSize = 7;
    }

    // The commands of the menus the menu bar holds now, submenus included.
    static void AddMenuCommands(std::set<CommandT>& out) {
        const LMenuBar* bar = LMenuBar::GetCurrentMenuBar();
        ASSERT_NE(bar, nullptr);
        const std::vector<LMenu*> shown = bar->GetMenus();
        std::vector<const LMenu*> menus(shown.begin(), shown.end());
        for (size_t m = 0; m < menus.size(); ++m) {
            const LMenu& menu = *menus[m];
            for (SInt16 item = 1; item <= menu.CountItems(); ++item) {
                const SMenuItemResource& entry = menu.GetItem(item);
                if (entry.submenu != 0) {
                    if (const LMenu* sub = bar->FetchMenu(entry.submenu);
                        sub != nullptr && std::find(menus.begin(), menus.end(), sub) == menus.end()) {
                        menus.push_back(sub);
                    }
                }
                if (!entry.separator && entry.command != 0) {
                    out.insert(entry.command);
                }
            }
        }
    }

    // Presses every control of every palette, each value of the small ones, with a sign selected
    // and a recorder as the target; the commands the palettes send are what the recorder hears.
    // The menu bar is looked at after each press, so the mode menus count too.
    std::set<CommandT> PaletteAndMenuCommands() {
        auto* doc = dynamic_cast<CKSDoc*>(app->MakeNewDocument());
        EXPECT_NE(doc, nullptr);
        CSymbol* sign = nullptr;
        for (const SSignKind& kind : USignRegistry::Kinds()) {
            if (std::string(kind.name) == "CDirection" && kind.sample != nullptr) {
                sign = kind.sample();
            }
        }
        EXPECT_NE(sign, nullptr);
        if (doc == nullptr || sign == nullptr) {
            return {};
        }
        sign->PutInside(doc->GetScore(), true);
        sign->PlaceInSuperImageAt(300, 300, false);
        sign->Show();

        std::vector<LControl*> controls;
        const std::vector<LWindow*> windows = LWindow::GetWindowList().Items();
        for (LWindow* window : windows) {
            if (dynamic_cast<CTanzoPalette*>(window) != nullptr) {
                CollectControls(*window, controls);
            }
        }
        EXPECT_GT(controls.size(), 100u) << "the palettes were not found";

        CommandRecorder target;
        std::set<CommandT> commands;
        AddMenuCommands(commands);
        for (LControl* control : controls) {
            const auto press = [&](auto act) {
                if (!sign->IsHot()) {
                    CSymbol::MakeAllCold();
                    sign->MakeHot();
                }
                LCommander::SwitchTarget(&target);
                act();
                AddMenuCommands(commands);
            };
            press([&] { control->SimulateHotSpotClick(); });
            // Popups and groups send their commands from their values.
            const SInt32 low = control->GetMinValue();
            const SInt32 high = std::min(control->GetMaxValue(), low + 12);
            for (SInt32 value = high; value >= low && high > low; --value) {
                press([&] { control->SetValue(value); });
            }
        }
        LCommander::SwitchTarget(app.get());
        commands.insert(target.heard.begin(), target.heard.end());
        return commands;
    }

    static void CollectControls(LView& view, std::vector<LControl*>& out) {
        for (LPane* pane : view.GetSubPanes().Items()) {
            if (auto* control = dynamic_cast<LControl*>(pane)) {
                out.push_back(control);
            }
            if (auto* sub = dynamic_cast<LView*>(pane)) {
                CollectControls(*sub, out);
            }
        }
    }

    // The numbers a score document obeys: every number it does not pass up to its super
    // commander. The document is changed, so that Close asks (and is cancelled) rather than
    // closing it, and it has its undoer, as the application gives it one.
    std::set<CommandT> DocumentCommands() {
        probeSuper = std::make_unique<CommandRecorder>();
        auto* doc = new CKSDoc(probeSuper.get(), nullptr);
        doc->AddAttachment(new LUndoer);
        doc->SetModified(true);
        // Page Setup (tried first) points printing at a folder that is not there: Print One
        // then fails with an alert instead of reaching a printer.
        LPrintSpec nowhere;
        nowhere.outputFile = mDir.path().toStdString() + "/missing/probe.pdf";
        printDialogs.AnswerPageSetup(nowhere);
        std::set<CommandT> obeyed;
        for (CommandT command = 1; command <= kHighestCommand; ++command) {
            probeSuper->heard.clear();
            doc->ProcessCommand(command, nullptr);
            if (probeSuper->heard.count(command) == 0) {
                obeyed.insert(command);
            }
        }
        EXPECT_NE(LDocument::GetDocumentList().FetchIndexOf(doc), index_Bad)
            << "a command closed the document";
        EXPECT_EQ(doc->GetPrintSpec().outputFile, nowhere.outputFile);
        return obeyed;
    }

    // The numbers the application obeys (it is the last commander: nobody is above it).
    std::set<CommandT> ApplicationCommands() {
        std::set<CommandT> obeyed;
        for (CommandT command = 1; command <= kHighestCommand; ++command) {
            LCommander::SwitchTarget(app.get());
            if (app->ProcessCommand(command, nullptr)) {
                obeyed.insert(command);
            }
        }
        if (app->ProcessCommand(CKinescriberApp::cmd_ShowHelp, nullptr)) {
            obeyed.insert(CKinescriberApp::cmd_ShowHelp);
        }
        return obeyed;
    }

    QTemporaryDir mDir;
    VirtualClock clock;
    AlertRecorder alerts;
    ScriptedQuestions questions;
    ScriptedFileDialogs fileDialogs;
    ScriptedPrintDialogs printDialogs;
    ScriptedColorDialogs colorDialogs;
    CancelEveryDialog dialogs;
    std::unique_ptr<TestApp> app;
    std::unique_ptr<CommandRecorder> probeSuper; // owns the probed document
};

TEST_F(CommandCoverage, EveryObeyedCommandIsSentByAMenuItemOrAPaletteButton) {
    std::set<CommandT> waysIn = PaletteAndMenuCommands();
    const std::set<CommandT> byDocument = DocumentCommands();
    AddMenuCommands(waysIn); // the probed document's Window menu item
    const std::set<CommandT> byApplication = ApplicationCommands();
    ASSERT_GT(byDocument.size(), 100u) << "the document seems to obey nothing";
    ASSERT_GT(byApplication.size(), 5u) << "the application seems to obey nothing";

    std::set<CommandT> obeyed = byDocument;
    obeyed.insert(byApplication.begin(), byApplication.end());
    std::set<CommandT> unreachable;
    for (CommandT command : obeyed) {
        if (waysIn.count(command) == 0 && kInternalCommands.count(command) == 0) {
            unreachable.insert(command);
        }
    }
    EXPECT_TRUE(unreachable.empty()) << "obeyed, but no menu item or palette button sends:"
                                     << Numbers(unreachable);

    // The list of internal commands holds only commands that are obeyed and have no way in.
    for (CommandT command : kInternalCommands) {
        EXPECT_EQ(obeyed.count(command), 1u) << command << " is listed as internal but nobody obeys it";
        EXPECT_EQ(waysIn.count(command), 0u) << command << " is listed as internal but has a way in";
    }
}

} // namespace
