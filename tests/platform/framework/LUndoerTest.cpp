// One level of undo: posting, undo/redo, finalising, failures.

#include "LUndoer.h"
#include "LAction.h"
#include "LCommander.h"
#include "LException.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Checks one-level undo by posting actions to a commander below the one holding the undoer, then
// comparing the exact order of calls those actions received. Each action appends its redo, undo,
// finalise and delete to this shared log. The log outlives every fixture, so it must be emptied
// before each test.
std::vector<std::string> gLog;

struct Act : LAction {
    Act(std::string n, SInt16 index = 3) : LAction(420, index, false), name(std::move(n)) {}
    ~Act() override { gLog.push_back("delete " + name); }
    void Finalize() override { gLog.push_back("finalize " + name); }
    // Logs before throwing, so a failed attempt still shows in the sequence.
    void RedoSelf() override {
        gLog.push_back("redo " + name);
        if (failRedo) {
            throw LException(-108);
        }
    }
    void UndoSelf() override { gLog.push_back("undo " + name); }
    Boolean IsPostable() const override { return postable; }
    std::string name;
    bool failRedo = false;
    bool postable = true;
};

// Stands in for string resources: list 420, the one each Act passes to its base, gives "Redo 4"
// for index 4, and any other list gives "Undo 4".
Str255 ListItem(ResIDT list, SInt16 index) {
    return Str255((list == 420 ? "Redo " : "Undo ") + std::to_string(index));
}

class UndoerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The previous fixture's undoer may log a finalise and delete while being destroyed, after
        // its test body has ended.
        gLog.clear();
        // The document's destruction takes the undoer with it, so the fixture never deletes it.
        doc.AddAttachment(undoer);
        LAction::SetStringListReader(ListItem);
    }
    void TearDown() override { LAction::SetStringListReader(nullptr); }
    Boolean UndoStatus(std::string* name = nullptr) {
        Boolean enabled = false;
        Boolean usesMark = false;
        UInt16 mark = 0;
        Str255 text;
        doc.ProcessCommandStatus(cmd_Undo, enabled, usesMark, mark, text);
        if (name != nullptr) {
            *name = text.ToString();
        }
        return enabled;
    }
    // Declaration order matters: each commander takes the address of the one above, and
    // destruction runs in reverse.
    LCommander app{nullptr};
    LCommander doc{&app};
    LCommander view{&doc};
    LUndoer* undoer = new LUndoer;
};

TEST_F(UndoerTest, PostingPerformsNewAndFinalisesAndDestroysPrevious) {
    view.PostAction(new Act("one"));
    view.PostAction(new Act("two"));
    // The old action is finalised before the new one runs but deleted only afterwards, so it is
    // still there to keep if the new one throws.
    EXPECT_EQ(gLog, (std::vector<std::string>{"redo one", "finalize one", "redo two", "delete one"}));
    ASSERT_NE(undoer->GetAction(), nullptr);
    EXPECT_TRUE(undoer->GetAction()->IsDone());
}

TEST_F(UndoerTest, UndoCommandTogglesAndStatusNamesIt) {
    EXPECT_FALSE(UndoStatus());
    view.PostAction(new Act("one", 4));
    std::string name;
    EXPECT_TRUE(UndoStatus(&name));
    EXPECT_EQ(name, "Undo 4");
    EXPECT_TRUE(view.ProcessCommand(cmd_Undo));
    EXPECT_TRUE(UndoStatus(&name));
    EXPECT_EQ(name, "Redo 4");
    view.ProcessCommand(cmd_Undo);
    // The second undo command redoes the same action; toggling never finalises it.
    EXPECT_EQ(gLog, (std::vector<std::string>{"redo one", "undo one", "redo one"}));
}

TEST_F(UndoerTest, PostingNothingLeavesNothingToUndo) {
    view.PostAction(new Act("one"));
    view.PostAction(nullptr);
    EXPECT_EQ(undoer->GetAction(), nullptr);
    EXPECT_FALSE(UndoStatus());
    EXPECT_EQ(gLog, (std::vector<std::string>{"redo one", "finalize one", "delete one"}));
}

TEST_F(UndoerTest, ActionNobodyTakesIsDoneAndDiscarded) {
    LCommander lone(nullptr);
    lone.PostAction(new Act("orphan"));
    EXPECT_EQ(gLog, (std::vector<std::string>{"redo orphan", "finalize orphan", "delete orphan"}));
}

TEST_F(UndoerTest, NonPostableActionLeavesTheKeptOne) {
    view.PostAction(new Act("kept"));
    auto* quick = new Act("quick");
    quick->postable = false;
    view.PostAction(quick);
    // The kept action is neither finalised nor replaced.
    EXPECT_EQ(undoer->GetAction()->IsDone(), true);
    EXPECT_EQ(gLog, (std::vector<std::string>{"redo kept", "redo quick", "finalize quick", "delete quick"}));
}

TEST_F(UndoerTest, FailingRedoDropsNewKeepsUndoablePreviousAndRethrows) {
    view.PostAction(new Act("one"));
    auto* bad = new Act("bad");
    bad->failRedo = true;
    EXPECT_THROW(view.PostAction(bad), LException);
    ASSERT_NE(undoer->GetAction(), nullptr);
    EXPECT_TRUE(undoer->GetAction()->CanUndo());
    // No "delete one" appears: the earlier action survives, although it was already finalised.
    EXPECT_EQ(gLog, (std::vector<std::string>{"redo one", "finalize one", "redo bad", "finalize bad",
                                              "delete bad"}));
}

TEST_F(UndoerTest, DestroyingTheDocumentFinalisesTheKeptAction) {
    {
        LCommander other(nullptr);
        other.AddAttachment(new LUndoer);
        other.PostAction(new Act("last"));
    }
    EXPECT_EQ(gLog, (std::vector<std::string>{"redo last", "finalize last", "delete last"}));
}

} // namespace
