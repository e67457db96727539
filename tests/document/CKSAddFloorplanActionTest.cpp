// Adding floor plans to the current page and taking them away, with and without automatic
// placement, on pages with and without floor plans.

#include "CKSAddFloorplanAction.h"

#include "ActionTestSupport.h"

namespace {

// Posts actions that add floor plans to a score and compares the page's recorded state before,
// after undo and after redo. The tests set the placement globals first, record the state, then
// hand the action to the document. A second cmd_Undo serves as the redo, so undo and redo come in
// pairs.
class AddFloorplanAction : public ActionScore {
protected:
    // One of the two sides is set and the other is clear: true gives atRight 1 and atBottom 0,
    // false the reverse.
    static SFloorplanInfo Info(bool atRight) {
        SFloorplanInfo info;
        info.size = {SInt16(120), SInt16(90)};
        info.atRight = atRight ? 1 : 0;
        info.atBottom = atRight ? 0 : 1;
        return info;
    }
};

TEST_F(AddFloorplanAction, UndoRemovesThemAndPutsThePageBackAndRedoAddsThemAlike) {
    struct Case {
        const char* name;
        bool automatic, atRight, pageHasOne;
    };
    for (const Case& c :
         {Case{"automatic, bottom, first on the page", true, false, false},
          Case{"automatic, right, first on the page", true, true, false},
          Case{"automatic, bottom, beside one", true, false, true},
          Case{"automatic, right, beside one", true, true, true},
          Case{"placed in a row", false, false, false}, Case{"placed in a column", false, true, true}}) {
        SCOPED_TRACE(c.name);
        gAutoStaffPlacement = c.automatic;
        CStaff* staff = Staff(60, 300, 3);
        Staff(200, 320, 2);
        Succession(PortFrame(*staff).left + 8, PortFrame(*staff).top + 30, staff->GetStaffNumber());
        if (c.pageHasOne) {
            CFloorplan* old = Floorplan(400, 600, 120, 90);
            old->SetAtRight(c.atRight);
            Glyph(10, 10, 0, old);
        }
        const SInt32 plansBefore = score->GetFloorplanList().GetCount();
        const std::string before = State(true);
        auto* action = new CKSAddFloorplanAction(score, Info(c.atRight), 2);
        doc.PostAction(action);
        EXPECT_EQ(score->GetFloorplanList().GetCount(), plansBefore + 2);
        // Stops the test unless there are two entries, because the next check reads both by index.
        ASSERT_EQ(action->GetAdded().size(), 2u);
        EXPECT_GT(action->GetAdded()[0], action->GetAdded()[1]); // the last made first
        const std::string added = State();
        // Two rounds run undo, redo, undo, redo, so a redo has to leave an action that can be
        // undone again.
        for (int i = 0; i < 2; ++i) {
            doc.ProcessCommand(cmd_Undo);
            EXPECT_EQ(State(true), before);
            doc.ProcessCommand(cmd_Undo);
            EXPECT_EQ(State(), added);
        }
        // The last action is dropped before its panes are deleted, so the next case does not start
        // with an undo for panes that are gone.
        doc.PostAction(nullptr);
        CSymbol::MakeAllCold();
        score->DeleteAllSubPanes();
    }
}

TEST_F(AddFloorplanAction, CountBelowOneAddsNothingAndUndoChangesNothing) {
    Staff(60, 300, 3);
    const std::string before = State(true);
    auto* action = new CKSAddFloorplanAction(score, Info(false), 0);
    doc.PostAction(action);
    EXPECT_TRUE(action->GetAdded().empty());
    EXPECT_EQ(State(true), before);
    doc.ProcessCommand(cmd_Undo);
    EXPECT_EQ(State(true), before);
}

TEST_F(AddFloorplanAction, SignWaitingInTheQueueStaysWaitingAndIsNoFloorPlan) {
    for (const Boolean automatic : {true, false}) {
        SCOPED_TRACE(automatic);
        gAutoStaffPlacement = automatic;
        auto* waiting = new CNonStretchSymbol(SInt16(6101), SInt16(15));
        gPlacementList.AddItem(waiting);
        doc.PostAction(new CKSAddFloorplanAction(score, Info(false), 1));
        EXPECT_EQ(score->GetFloorplanList().GetCount(), 1);
        ASSERT_EQ(gPlacementList.GetCount(), 1);
        // The list counts from 1, so this is its first and only item.
        EXPECT_EQ(gPlacementList[1], waiting);
        EXPECT_EQ(waiting->GetSuperView(), nullptr);
        doc.PostAction(nullptr);
        score->DeleteAllSubPanes();
        // The waiting sign was never put in a view, so deleting the panes does not reach it. Left
        // here, it would make the second round's count 2.
        ClearOwnedSignList(gPlacementList);
    }
}

} // namespace
