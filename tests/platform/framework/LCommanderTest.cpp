// The chain of command: status and commands from the target up, keys passing up, the target.

#include "LCommander.h"
#include "LApplication.h"
#include "LView.h"
#include "TCommanderRef.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

std::vector<std::string> gLog;

// Handles one command and one key, logs duty changes.
class Node : public LCommander {
public:
    Node(LCommander* super, std::string name, CommandT command = cmd_Nothing, UInt8 key = 0)
        : LCommander(super), mName(std::move(name)), mCommand(command), mKey(key) {}
    ~Node() override { gLog.push_back("~" + mName); }
    using LCommander::EndCommanding;
    using LCommander::LeaveChain;

    Boolean ObeyCommand(CommandT command, void* ioParam) override {
        if (command == mCommand && mCommand != cmd_Nothing) {
            gLog.push_back(mName + " obeys " + std::to_string(command));
            return true;
        }
        return LCommander::ObeyCommand(command, ioParam);
    }
    void FindCommandStatus(CommandT command, Boolean& enabled, Boolean& usesMark, UInt16& mark,
                           Str255& name) override {
        gLog.push_back(mName + " asked " + std::to_string(command) + (enabled ? " enabled" : " disabled"));
        if (command == mCommand && mCommand != cmd_Nothing) {
            enabled = true;
            name = Str255(mName);
            return;
        }
        LCommander::FindCommandStatus(command, enabled, usesMark, mark, name);
    }
    Boolean HandleKeyPress(const EventRecord& event) override {
        if (UInt8(event.message & 0xFF) == mKey && mKey != 0) {
            gLog.push_back(mName + " key");
            return true;
        }
        return LCommander::HandleKeyPress(event);
    }
    Boolean refuseToLeave = false;

protected:
    Boolean AllowDontBeTarget(LCommander*) override { return !refuseToLeave; }
    void BeTarget() override { gLog.push_back(mName + " be"); }
    void DontBeTarget() override { gLog.push_back(mName + " dont"); }
    void PutOnDuty(LCommander*) override { gLog.push_back(mName + " on"); }
    void TakeOffDuty() override { gLog.push_back(mName + " off"); }

private:
    std::string mName;
    CommandT mCommand;
    UInt8 mKey;
};

class TestApp : public LApplication {
public:
    Boolean ObeyCommand(CommandT command, void* ioParam) override {
        if (command == 500) {
            gLog.push_back("app obeys 500");
            return true;
        }
        return LApplication::ObeyCommand(command, ioParam);
    }
    void FindCommandStatus(CommandT command, Boolean& enabled, Boolean& usesMark, UInt16& mark,
                           Str255& name) override {
        if (command == 500) {
            enabled = true;
            return;
        }
        LApplication::FindCommandStatus(command, enabled, usesMark, mark, name);
    }
};

EventRecord Key(UInt8 c) {
    EventRecord e;
    e.what = keyDown;
    e.message = c;
    return e;
}

class CommanderTest : public ::testing::Test {
protected:
    void SetUp() override { gLog.clear(); }
    TestApp app;
    Node* doc = new Node(&app, "doc", 5, 'd');
    Node* window = new Node(doc, "window", 6);
    Node* field = new Node(window, "field", 13, 'f');
};

TEST_F(CommanderTest, StatusAndCommandsTravelFromTargetToApplication) {
    LCommander::SwitchTarget(field);
    gLog.clear();

    Boolean enabled = true;
    Boolean usesMark = true;
    UInt16 mark = 7;
    Str255 name("old");
    LCommander::GetCommandStatus(5, enabled, usesMark, mark, name);
    EXPECT_TRUE(enabled);
    EXPECT_EQ(name.ToString(), "doc");
    EXPECT_FALSE(usesMark);
    // The framework starts from "disabled", the question goes from the target upwards.
    EXPECT_EQ(gLog, (std::vector<std::string>{"field asked 5 disabled", "window asked 5 disabled",
                                              "doc asked 5 disabled"}));

    LCommander::GetCommandStatus(500, enabled, usesMark, mark, name);
    EXPECT_TRUE(enabled);
    LCommander::GetCommandStatus(999, enabled, usesMark, mark, name);
    EXPECT_FALSE(enabled);

    EXPECT_TRUE(LCommander::ProcessUserCommand(6));
    EXPECT_EQ(gLog.back(), "window obeys 6");
    EXPECT_TRUE(LCommander::ProcessUserCommand(500));
    EXPECT_EQ(gLog.back(), "app obeys 500");
    gLog.clear();
    EXPECT_FALSE(LCommander::ProcessUserCommand(999)); // disabled: asked, never obeyed
    for (const std::string& line : gLog) {
        EXPECT_EQ(line.find("obeys"), std::string::npos) << line;
    }
    EXPECT_FALSE(field->ProcessCommand(999));
}

TEST_F(CommanderTest, UnhandledKeyReachesTheSuperCommander) {
    LCommander::SwitchTarget(field);
    gLog.clear();
    EXPECT_TRUE(field->ProcessKeyPress(Key('f')));
    EXPECT_TRUE(field->ProcessKeyPress(Key('d')));
    EXPECT_FALSE(field->ProcessKeyPress(Key('z')));
    EXPECT_EQ(gLog, (std::vector<std::string>{"field key", "doc key"}));

    // Through the application's dispatch, as the event loop delivers it.
    gLog.clear();
    app.DispatchEvent(Key('d'));
    EXPECT_EQ(gLog, (std::vector<std::string>{"doc key"}));
}

TEST_F(CommanderTest, SwitchingTargetChangesDutyOnlyBelowTheCommonCommander) {
    Node* other = new Node(doc, "other");
    LCommander::SwitchTarget(field);
    gLog.clear();
    EXPECT_TRUE(LCommander::SwitchTarget(other));
    EXPECT_EQ(gLog,
              (std::vector<std::string>{"field dont", "field off", "window off", "other on", "other be"}));
    EXPECT_TRUE(doc->IsOnDuty());
    EXPECT_FALSE(window->IsOnDuty());
    EXPECT_TRUE(other->IsTarget());
}

TEST_F(CommanderTest, RefusingTargetKeepsIt) {
    LCommander::SwitchTarget(field);
    field->refuseToLeave = true;
    EXPECT_FALSE(LCommander::SwitchTarget(doc));
    EXPECT_TRUE(field->IsTarget());
    field->refuseToLeave = false;
}

TEST_F(CommanderTest, LatentSubGetsTheTargetBack) {
    Node* other = new Node(&app, "other");
    // Set while the window is off duty: only remembered.
    window->SetLatentSub(field);
    EXPECT_EQ(LCommander::GetTarget(), nullptr);
    window->RestoreTarget();
    EXPECT_TRUE(field->IsTarget());

    LCommander::SwitchTarget(other);
    doc->RestoreTarget(); // comes back where it left
    EXPECT_TRUE(field->IsTarget());

    // Set while on duty: the focus moves at once.
    Node* second = new Node(window, "second");
    window->SetLatentSub(second);
    EXPECT_TRUE(second->IsTarget());
}

TEST_F(CommanderTest, DestroyingTheTargetsOwnerMovesTheTargetUpAndDestroysSubs) {
    LCommander::SwitchTarget(field);
    gLog.clear();
    delete window;
    EXPECT_TRUE(doc->IsTarget());
    EXPECT_NE(std::find(gLog.begin(), gLog.end(), "~field"), gLog.end());
    EXPECT_EQ(doc->GetSubCommanders().GetCount(), 0);
    EXPECT_EQ(doc->GetLatentSub(), nullptr);
}

// A window that ends (closed, about to hide) hands the target up; a target asked for at it or
// inside it afterwards (an activation the window system delivers late, a field clicked as the
// window goes) goes to the first commander above every commander that ended, and nothing at or
// below the ended window is put on duty.
TEST_F(CommanderTest, ATargetAskedForInsideAnEndedWindowGoesToTheFirstLivingCommanderAbove) {
    Node* other = new Node(doc, "other");
    LCommander::SwitchTarget(field);
    window->EndCommanding();
    EXPECT_TRUE(doc->IsTarget());
    EXPECT_FALSE(window->IsOnDuty());
    EXPECT_FALSE(field->IsOnDuty());

    for (LCommander* from : {static_cast<LCommander*>(other), static_cast<LCommander*>(doc)}) {
        for (LCommander* asked : {static_cast<LCommander*>(field), static_cast<LCommander*>(window)}) {
            LCommander::SwitchTarget(from);
            ASSERT_TRUE(from->IsTarget());
            EXPECT_TRUE(LCommander::SwitchTarget(asked));
            EXPECT_EQ(LCommander::GetTarget(), doc);
            EXPECT_FALSE(window->IsOnDuty());
            EXPECT_FALSE(field->IsOnDuty());
        }
    }
    // Below a window that lives, an ended field gives the target to the window.
    Node* second = new Node(doc, "second");
    Node* inside = new Node(second, "inside");
    inside->EndCommanding();
    EXPECT_TRUE(LCommander::SwitchTarget(inside));
    EXPECT_EQ(LCommander::GetTarget(), second);
    EXPECT_FALSE(inside->IsOnDuty());
    // An ended field inside an ended window: the target goes above both.
    field->EndCommanding();
    EXPECT_TRUE(LCommander::SwitchTarget(field));
    EXPECT_EQ(LCommander::GetTarget(), doc);
}

// A pane that takes commands: a view's subpane, which its view owns.
class PaneNode : public LView, public LCommander {
public:
    PaneNode(LView* super, const char* name)
        : LView(Info(super), SViewInfo()), LCommander(SOutsideChain{}), mName(name) {}
    ~PaneNode() override { gLog.push_back(std::string("~") + mName); }

private:
    static SPaneInfo Info(LView* super) {
        SPaneInfo info;
        info.superView = super;
        return info;
    }
    std::string mName;
};

// A commander destroys the sub-commanders only it owns; a pane in a view is its view's, and a
// dying super commander lets go of it: it lives on outside the chain, and remembered targets that
// refer to the dying commander answer nothing.
TEST_F(CommanderTest, ADyingCommanderLetsGoOfThePanesItDoesNotOwn) {
    LView holder{SPaneInfo(), SViewInfo()};
    auto* pane = new PaneNode(&holder, "pane");
    auto* loose = new PaneNode(nullptr, "loose");
    EXPECT_EQ(LCommander::GetDefaultCommander(), field) << "made outside the chain";
    EXPECT_EQ(pane->GetSuperCommander(), nullptr);
    pane->SetSuperCommander(field);
    loose->SetSuperCommander(field);
    const TCommanderRef<LCommander> remembered = field;
    LCommander::SwitchTarget(pane);
    gLog.clear();

    delete window;
    EXPECT_EQ(std::count(gLog.begin(), gLog.end(), "~pane"), 0);
    EXPECT_EQ(std::count(gLog.begin(), gLog.end(), "~loose"), 1) << "a pane in no view is the chain's";
    EXPECT_EQ(std::count(gLog.begin(), gLog.end(), "~field"), 1);
    EXPECT_EQ(pane->GetSuperCommander(), nullptr);
    EXPECT_TRUE(doc->IsTarget());
    EXPECT_EQ(remembered.Get(), nullptr);
    EXPECT_EQ(holder.GetSubPanes().GetCount(), 1);
    // The view's own end destroys its pane, once.
}

TEST_F(CommanderTest, MadeCommanderBecomesDefaultAndSuperOfTheNext) {
    EXPECT_EQ(LCommander::GetDefaultCommander(), field);
    auto* made = new Node(LCommander::GetDefaultCommander(), "made");
    EXPECT_EQ(made->GetSuperCommander(), field);
    EXPECT_EQ(LCommander::GetDefaultCommander(), made);
    delete made;
    EXPECT_EQ(LCommander::GetDefaultCommander(), field);
}

// A commander that leaves the chain, or goes, takes the default commander with it when that is
// one of its subcommanders: the default moves up to the commander it leaves.
TEST_F(CommanderTest, LeavingTheChainHandsTheDefaultCommanderUp) {
    ASSERT_EQ(LCommander::GetDefaultCommander(), field);
    window->LeaveChain();
    EXPECT_EQ(LCommander::GetDefaultCommander(), doc);
    EXPECT_EQ(window->GetSuperCommander(), nullptr);
    EXPECT_EQ(doc->GetSubCommanders().GetCount(), 0);
    delete window; // out of the chain, it still owns the field

    auto* other = new Node(doc, "other");
    auto* inside = new Node(other, "inside");
    ASSERT_EQ(LCommander::GetDefaultCommander(), inside);
    delete other;
    EXPECT_EQ(LCommander::GetDefaultCommander(), doc);
}

TEST_F(CommanderTest, KeyEquivalentRunsOnlyWhenEnabled) {
    class KeyApp : public TestApp {
    protected:
        CommandT FindKeyCommand(const EventRecord& e) override {
            return (e.message & 0xFF) == 'q' ? 500 : 999;
        }
    };
    KeyApp keyApp;
    LCommander::SwitchTarget(&keyApp);
    gLog.clear();
    EventRecord e = Key('q');
    e.modifiers = cmdKey;
    keyApp.DispatchEvent(e);
    e = Key('w');
    e.modifiers = cmdKey;
    keyApp.DispatchEvent(e); // command 999 is disabled: nothing runs
    EXPECT_EQ(gLog, (std::vector<std::string>{"app obeys 500"}));
    LCommander::SwitchTarget(nullptr);
}

} // namespace
