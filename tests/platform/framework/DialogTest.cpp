// Window descriptions, the registrar, controls and modal dialogs, with a scripted answerer in the
// user's place and no window system.

#include "FramedHost.h"
#include "LCheckBox.h"
#include "LDialogBox.h"
#include "LEditText.h"
#include "LRadioGroupView.h"
#include "LTabsControl.h"
#include "ScriptedDialogAnswerer.h"
#include "ScriptedEventSource.h"
#include "StDialogHandler.h"
#include "TestResources.h"
#include "UReanimator.h"
#include "URegistrar.h"
#include "WindowHost.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

struct SStaffRecord {
    SInt32 staves = 2;
    std::string title = "Score";
    bool doubleTop = false;
    PaneIDT side = 811;
};

template <class T> T* Pane(LWindow* window, PaneIDT id) {
    return dynamic_cast<T*>(window->FindPaneByID(id));
}

// Runs dialog 800 the way the program's dialogs do: fill, show, loop until OK or Cancel, read back
// on OK only. outMessages collects every other message the loop saw.
bool RunStaffDialog(SStaffRecord& record, std::vector<MessageT>* outMessages = nullptr) {
    StDialogHandler handler(800, nullptr);
    LWindow* dialog = handler.GetDialog();
    Pane<LEditText>(dialog, 801)->SetValue(record.staves);
    Pane<LEditText>(dialog, 803)->SetDescriptor(Str255(record.title));
    Pane<LCheckBox>(dialog, 805)->SetValue(record.doubleTop ? 1 : 0);
    Pane<LControl>(dialog, record.side)->SetValue(1);
    dialog->SetLatentSub(Pane<LEditText>(dialog, 801));
    dialog->Show();
    for (int pass = 0; pass < 200; ++pass) {
        const MessageT message = handler.DoDialog();
        if (message == msg_OK) {
            record.staves = Pane<LEditText>(dialog, 801)->GetValue();
            Str255 title;
            Pane<LEditText>(dialog, 803)->GetDescriptor(title);
            record.title = title.ToString();
            record.doubleTop = Pane<LCheckBox>(dialog, 805)->GetValue() != 0;
            record.side = Pane<LRadioGroupView>(dialog, 810)->GetCurrentRadioID();
            return true;
        }
        if (message == msg_Cancel) {
            return false;
        }
        if (message != 0 && outMessages != nullptr) {
            outMessages->push_back(message);
        }
    }
    ADD_FAILURE() << "the dialog never ended";
    return false;
}

class Dialogs : public ::testing::Test {
protected:
    void SetUp() override { RegisterFrameworkClasses(); }
    StTestResources mResources;
};

} // namespace

TEST_F(Dialogs, OkReadsTheAnsweredValuesBack) {
    ScriptedDialogAnswerer answerer;
    answerer.Type(801, "12").Type(803, "Duet").Press(805).Press(812).Press(900);
    SStaffRecord record;
    std::vector<MessageT> messages;
    EXPECT_TRUE(RunStaffDialog(record, &messages));
    EXPECT_TRUE(answerer.Done());
    EXPECT_EQ(record.staves, 12);
    EXPECT_EQ(record.title, "Duet");
    EXPECT_TRUE(record.doubleTop);
    EXPECT_EQ(record.side, 812);
    // The field broadcasts as it is typed into; the radio turned off says so with its own message.
    EXPECT_NE(std::find(messages.begin(), messages.end(), 805), messages.end());
    EXPECT_NE(std::find(messages.begin(), messages.end(), 811), messages.end());
}

TEST_F(Dialogs, CancelChangesNothing) {
    ScriptedDialogAnswerer answerer;
    answerer.Type(801, "7").Press(805).Press(901);
    SStaffRecord record;
    EXPECT_FALSE(RunStaffDialog(record));
    EXPECT_EQ(record.staves, 2);
    EXPECT_FALSE(record.doubleTop);
    EXPECT_EQ(record.title, "Score");
}

TEST_F(Dialogs, ReturnAndEscapePressDefaultAndCancelButtons) {
    {
        ScriptedDialogAnswerer answerer;
        answerer.Key('4').Key(13);
        SStaffRecord record;
        EXPECT_TRUE(RunStaffDialog(record));
        EXPECT_EQ(record.staves, 24); // typed into the focused field after its text
    }
    {
        ScriptedDialogAnswerer answerer;
        answerer.Key('9').Key(27);
        SStaffRecord record;
        EXPECT_FALSE(RunStaffDialog(record));
        EXPECT_EQ(record.staves, 2);
    }
}

TEST_F(Dialogs, TabMovesTheKeyboardAndNumericFieldsRefuseLetters) {
    ScriptedDialogAnswerer answerer;
    answerer.Key('x').Key('5').Key(9).Key('!').Key(9, shiftKey).Key('6').Key(13);
    SStaffRecord record;
    EXPECT_TRUE(RunStaffDialog(record));
    EXPECT_EQ(record.staves, 256);
    EXPECT_EQ(record.title, "Score!");
}

TEST_F(Dialogs, MenuCommandsAreDisabledWhileADialogRuns) {
    StDialogHandler handler(800, nullptr);
    handler.GetDialog()->Show();
    Boolean enabled = true;
    Boolean usesMark = false;
    UInt16 mark = 0;
    Str255 name;
    LCommander::GetCommandStatus(cmd_Quit, enabled, usesMark, mark, name);
    EXPECT_FALSE(enabled);
}

TEST_F(Dialogs, BrokenDescriptionsGiveAClearErrorNamingTheResource) {
    const std::pair<ResIDT, std::vector<std::string>> cases[] = {
        {9001, {"'PPob' 9001", "pane 7", "unknown class ID 'zzzz'"}},
        {9002, {"'PPob' 9002", "pane 3 ('cbox')", "\"frame\""}},
        {9003, {"'PPob' 9003", "pane 4 ('tabs')", "\"tabs\""}},
        {9004, {"'PPob' 9004", "malformed JSON"}},
    };
    for (const auto& [id, mentions] : cases) {
        try {
            delete UReanimator::ReadWindow(id, nullptr);
            ADD_FAILURE() << id << " was read";
        } catch (const LException& e) {
            EXPECT_EQ(e.GetErrorCode(), badFormatErr);
            for (const std::string& part : mentions) {
                EXPECT_NE(std::string(e.what()).find(part), std::string::npos)
                    << e.what() << " lacks " << part;
            }
        }
    }
    EXPECT_TRUE(LWindow::GetWindowList().GetCount() == 0);
    try {
        delete UReanimator::ReadWindow(4242, nullptr);
        ADD_FAILURE();
    } catch (const LException& e) {
        EXPECT_EQ(e.GetErrorCode(), resNotFound);
    }
}

TEST_F(Dialogs, ListenerLinksNameControlsOfTheWindow) {
    std::unique_ptr<LWindow> window(UReanimator::ReadWindow(800, nullptr));
    struct Listener : LListener {
        void ListenToMessage(MessageT, void*) override {}
    } listener;
    try {
        UReanimator::LinkListenerToControls(&listener, window.get(), 9005);
        ADD_FAILURE();
    } catch (const LException& e) {
        EXPECT_NE(std::string(e.what()).find("'RidL' 9005: pane 12345"), std::string::npos) << e.what();
    }
    UReanimator::LinkListenerToControls(&listener, window.get(), 800);
    EXPECT_TRUE(Pane<LControl>(window.get(), 900)->HasListener(&listener));
    EXPECT_TRUE(Pane<LControl>(window.get(), 812)->HasListener(&listener));
    EXPECT_FALSE(Pane<LControl>(window.get(), 803)->HasListener(&listener)); // not in the list
}

TEST_F(Dialogs, WhileADialogRunsClicksReachNoOtherWindow) {
    struct ClickCounter : LWindow {
        using LWindow::LWindow;
        void HandleClick(const EventRecord& event) override {
            ++clicks;
            LWindow::HandleClick(event);
        }
        int clicks = 0;
    };
    SWindowInfo info;
    info.bounds = Rect{300, 100, 700, 700};
    ClickCounter document(info);
    document.Show();
    const Point inDocument{320, 150}; // beside the dialog, which opens centred over the document
    ScriptedEventSource events;
    StDialogHandler handler(800, nullptr);
    handler.GetDialog()->Show();
    // OK of description 800: [260, 200, 80, 24] in the dialog.
    const Rect dialog = handler.GetDialog()->GetGlobalBounds();
    events.Press(inDocument).Release().Press(Point{dialog.top + 212, dialog.left + 300}).Release();
    MessageT message = 0;
    for (int pass = 0; pass < 20 && message != msg_OK; ++pass) {
        message = handler.DoDialog();
    }
    EXPECT_EQ(message, msg_OK);
    EXPECT_EQ(document.clicks, 0);
    handler.GetDialog()->Hide();
    events.Press(inDocument).Release();
    handler.DoDialog();
    EXPECT_EQ(document.clicks, 1); // with no modal window shown, the click gets through
}

namespace {

// A window system that delivers activations late, as a Wayland compositor does: the dialog,
// active a moment before, hears that it is active only as its window is taken down, and the
// window left in front hears of its activation after the dialog has ended.
class LateActivationHost final : public FramedHost {
public:
    explicit LateActivationHost(LWindow& window) : FramedHost(window, mNoFrame), mWindow(window) {}
    ~LateActivationHost() override {
        if (mWindow.GetKind() == EWindowKind::Modal) {
            mWindow.HostActivated(true);
        }
    }

private:
    LWindow& mWindow;
    Rect mNoFrame{};
};

struct SDialogEnding {
    const char* name;
    std::function<void(ScriptedDialogAnswerer&)> answer;
    MessageT message;
};

} // namespace

// However a dialog ends (its close box, which Wayland's title bars draw on every dialog, as Cancel),
// the activations the window system delivers as its window goes and after
// it ended never make the dialog's commander or window the target (they are gone: the sanitizers
// catch any call on them); the score window's activation gives the keys back to its field.
TEST_F(Dialogs, ActivationsArrivingAsADialogEndsAndAfterFindTheTargetInTheWindowLeft) {
    const SDialogEnding endings[] = {
        {"OK", [](ScriptedDialogAnswerer& a) { a.Type(801, "3").Press(900); }, msg_OK},
        {"Cancel", [](ScriptedDialogAnswerer& a) { a.Type(801, "3").Press(901); }, msg_Cancel},
        {"Return", [](ScriptedDialogAnswerer& a) { a.Key('3').Key(13); }, msg_OK},
        {"Escape", [](ScriptedDialogAnswerer& a) { a.Key('3').Key(27); }, msg_Cancel},
        {"Command-period", [](ScriptedDialogAnswerer& a) { a.Key('.', cmdKey); }, msg_Cancel},
        {"close box", [](ScriptedDialogAnswerer& a) { a.Key('3').Do([](LWindow& w) { w.ClickInGoAway(); }); },
         msg_Cancel},
    };
    WindowHost::InstallFactory([](LWindow& window) { return std::make_unique<LateActivationHost>(window); });
    for (const SDialogEnding& ending : endings) {
        SCOPED_TRACE(ending.name);
        LCommander document(nullptr);
        auto* score = new LWindow(SWindowInfo{}, &document); // the document's
        LCommander field(score);
        score->Show();
        score->Select();
        LCommander::SwitchTarget(&field);
        const void* dialogCommanders[2] = {};
        {
            ScriptedDialogAnswerer answerer;
            ending.answer(answerer);
            StDialogHandler handler(800, &document);
            dialogCommanders[0] = &handler;
            dialogCommanders[1] = handler.GetDialog();
            handler.GetDialog()->SetLatentSub(Pane<LEditText>(handler.GetDialog(), 801));
            handler.GetDialog()->Show();
            ASSERT_EQ(LCommander::GetTarget(), Pane<LEditText>(handler.GetDialog(), 801));
            MessageT message = 0;
            for (int pass = 0; pass < 50 && message != msg_OK && message != msg_Cancel; ++pass) {
                message = handler.DoDialog();
            }
            EXPECT_EQ(message, ending.message);
        }
        EXPECT_EQ(LCommander::GetTarget(), &document) << "the dialog hands the target to its super commander";
        EXPECT_NE(LCommander::GetTarget(), dialogCommanders[0]);
        EXPECT_NE(LCommander::GetTarget(), dialogCommanders[1]);
        // The score window's activation, late, after the dialog ended: the keys go back to its field.
        score->HostActivated(true);
        EXPECT_EQ(LCommander::GetTarget(), &field);
        EXPECT_TRUE(document.IsOnDuty());
        LCommander::SwitchTarget(nullptr);
        field.SetSuperCommander(nullptr);
        delete score;
    }
    WindowHost::InstallFactory(nullptr);
}
