// Clear and its undo: what is saved of each deleted sign, what comes back and where, the
// questions, a clear that stops part-way, and redo after the selection changed.

#include "CKSSymbolDeleteAction.h"

#include "ActionTestSupport.h"
#include "CSavedSymbol.h"
#include "LException.h"
#include "MacErrors.h"

namespace {

// Fixture for the clears: Clear and ToggleUndo drive the action through the document, and
// QuestionsAsked tells from the recorded alerts how often the user was asked to confirm.
class DeleteAction : public ActionScore {
protected:
    // Posts a Clear of the current selection.
    void Clear() { doc.PostAction(new CKSSymbolDeleteAction(score, gSelectionList)); }
    void ToggleUndo() { doc.ProcessCommand(cmd_Undo); }
    // Counts over all alerts recorded so far, so a test with several rounds has to empty the
    // record between them.
    size_t QuestionsAsked() const {
        size_t n = 0;
        for (const SAlertRequest& alert : alerts.alerts) {
            n += alert.cancelButton != 0 ? 1 : 0; // a question, not a message
        }
        return n;
    }
};

TEST_F(DeleteAction, UndoPutsBackEverySignWithItsIdentityAndRedoDeletesThemAgain) {
    CStaff* left = Staff(40, 300);
    CStaff* right = Staff(200, 300);
    const Rect lf = PortFrame(*left);
    Succession(lf.left + 10, lf.top + 40, left->GetStaffNumber());
    Glyph(lf.left + 20, lf.top + 90, left->GetStaffNumber());
    // Only this measure of the right staff is selected later, not the staff, so one clear covers a
    // whole staff, a single measure, a floor plan and a loose sign.
    CMeasure* middle = right->GetMeasure(2);
    const Rect mf = PortFrame(*middle);
    Glyph(mf.left + 14, mf.top + 4, right->GetStaffNumber()); // written in the measure
    Succession(PortFrame(*right).left + 10, PortFrame(*right).top + 8, right->GetStaffNumber()); // above
    CFloorplan* plan = Floorplan(380, 500);
    Glyph(10, 10, 0, plan);
    Succession(60, 30, 0, plan);
    CNonStretchSymbol* loose = Glyph(450, 100);
    const std::string before = State(true);

    Select({loose, left, middle, plan});
    Clear();
    const std::string cleared = State();
    EXPECT_EQ(score->GetStaffList().GetCount(), 1);
    EXPECT_TRUE(score->GetFloorplanList().IsEmpty());
    // The right staff survives with two of its three measures, while the left one goes as a whole.
    EXPECT_EQ(right->GetMeasureCount(), 2);
    EXPECT_TRUE(gSelectionList.IsEmpty());

    ToggleUndo();
    EXPECT_EQ(State(true), before);
    ToggleUndo();
    EXPECT_EQ(State(), cleared);
    // A second undo after the redo: deleting again must leave the action able to restore
    // everything once more.
    ToggleUndo();
    EXPECT_EQ(State(true), before);
}

TEST_F(DeleteAction, RedoDeletesWhatItRecordedNotWhatIsSelectedThen) {
    CNonStretchSymbol* a = Glyph(100, 100);
    CNonStretchSymbol* b = Glyph(200, 100);
    const std::string before = State(true);
    // The IDs are noted now because Clear destroys the sign, after which its pointer can't be
    // used. A restored sign is found again by the same ID.
    const PaneIDT aID = a->GetPaneID();
    const PaneIDT bID = b->GetPaneID();
    Select({a});
    Clear();
    ToggleUndo();
    Select({b}); // the user picks another sign between Undo and Redo
    ToggleUndo();
    // Redo removed a although b was the one selected.
    EXPECT_EQ(score->FindPaneByID(aID), nullptr);
    EXPECT_NE(score->FindPaneByID(bID), nullptr);
    ToggleUndo();
    EXPECT_EQ(State(true), before);
}

// The snapshot is a flat list in which a container stands before its contents: the staff and its
// sign, then the outer plan, its sign, the inner plan and the sign in that.
TEST_F(DeleteAction, SnapshotHoldsEachDeletedSignOnceWithItsContainerAndRelativePlace) {
    CStaff* staff = Staff(40, 300, 2);
    const Rect sf = PortFrame(*staff);
    CSuccession* onStaff = Succession(sf.left + 10, sf.top + 30, staff->GetStaffNumber());
    CFloorplan* outer = Floorplan(300, 400, 200, 160);
    CSuccession* inOuter = Succession(5, 6, 0, outer);
    // The inner plan is a copy of the outer one placed inside it, which gives two levels of
    // nesting.
    CFloorplan* inner = Put(static_cast<CFloorplan*>(outer->Copy(false)), 40, 50, 0, outer);
    CNonStretchSymbol* inInner = Glyph(3, 4, 0, inner);
    struct Expect {
        PaneIDT id, container;
        SPoint32 offset;
    };
    // Places are relative to the container, so the innermost sign is at (3, 4) whatever its plans'
    // positions. A sign on a staff has the score as its container, not the staff.
    const Expect expected[] = {
        {staff->GetPaneID(), score->GetPaneID(), {sf.left, sf.top}},
        {onStaff->GetPaneID(), score->GetPaneID(), {sf.left + 10, sf.top + 30}},
        {outer->GetPaneID(), score->GetPaneID(), {300, 400}},
        {inOuter->GetPaneID(), outer->GetPaneID(), {5, 6}},
        {inner->GetPaneID(), outer->GetPaneID(), {40, 50}},
        {inInner->GetPaneID(), inner->GetPaneID(), {3, 4}},
    };
    // The sign on the staff is selected too: it is saved once, with the staff.
    Select({staff, onStaff, outer});
    // The pointer is kept so that the snapshot can be read after posting, while the action is
    // still the current one.
    auto* action = new CKSSymbolDeleteAction(score, gSelectionList);
    doc.PostAction(action);
    const auto& snapshot = action->GetSnapshot();
    // Stops the test on a wrong count, since the loop below indexes expected by the snapshot's
    // size.
    ASSERT_EQ(snapshot.size(), std::size(expected));
    for (size_t i = 0; i < snapshot.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(snapshot[i]->GetPaneID(), expected[i].id);
        EXPECT_EQ(snapshot[i]->GetSuperID(), expected[i].container);
        EXPECT_EQ(Location(*snapshot[i]->GetSymbol()), expected[i].offset);
        // A saved copy hangs in no view, and its container is known only by ID.
        EXPECT_EQ(snapshot[i]->GetSymbol()->GetSuperView(), nullptr);
        // None of the six is a measure, and -1 marks that.
        EXPECT_EQ(snapshot[i]->GetMeasureIndex(), -1);
    }
    // A floor plan's saved copy is empty: its signs come back from their own entries.
    EXPECT_TRUE(snapshot[2]->GetSymbol()->GetSubPanes().IsEmpty());
}

TEST_F(DeleteAction, MeasureComesBackAtItsPositionWithTheSignsInIt) {
    CStaff* staff = Staff(40, 200, 3);
    // Positions count from 1 at the bottom. Each round removes one measure of the same staff and
    // undoes it, so the next round again finds three, along with the signs added by earlier
    // rounds.
    for (SInt32 position : {1, 2, 3}) {
        SCOPED_TRACE(position);
        CMeasure* measure = staff->GetMeasure(position);
        const Rect mf = PortFrame(*measure);
        CNonStretchSymbol* in = Glyph(mf.left + 14, mf.top + 3, staff->GetStaffNumber());
        // Stands 20 pixels above the measure but carries the staff's number.
        Succession(mf.left + 30, mf.top - 20, staff->GetStaffNumber());
        Glyph(mf.left + 40, mf.top + 10); // over the measure but on no staff: it stays

        const std::string before = State(true);
        Select({measure});
        auto* action = new CKSSymbolDeleteAction(score, gSelectionList);
        doc.PostAction(action);
        EXPECT_EQ(staff->GetMeasureCount(), 2);
        ASSERT_FALSE(action->GetSnapshot().empty());
        // The measure is the first entry of the snapshot and remembers its position, which undo
        // needs to put it back between the right neighbours.
        EXPECT_EQ(action->GetSnapshot().front()->GetMeasureIndex(), position);
        (void)in;
        ToggleUndo();
        EXPECT_EQ(State(true), before);
        // The restored measure is looked up by position and must have the ID of the deleted one.
        EXPECT_EQ(staff->GetMeasure(position)->GetPaneID(), action->GetSnapshot().front()->GetPaneID());
        doc.PostAction(nullptr);
    }
}

// With measure 1 gone, measure 2 becomes the lowest. If the staff has an opening line, it takes
// over that line and grows by one pixel to hold it; otherwise it keeps its height and has no
// bottom line.
TEST_F(DeleteAction, NewBottomMeasureTakesTheOpeningLineWithItsPixelWhenTheStaffHasOne) {
    for (const bool opening : {true, false}) {
        SCOPED_TRACE(opening);
        CStaff* staff = Staff(40, 200, 3);
        if (!opening) {
            SStaffData d;
            staff->FillDataStruct(d);
            d.lineFlags = kNoBottomLine | kDoubleTopLine;
            // ChangeAttributes wants a first-measure record as well, so the current one is handed
            // back and only the line flags change.
            SMeasureInfo first = staff->GetFirstMeasureInfo();
            staff->ChangeAttributes(d, first);
            // Makes sure the set-up really removed the line, or the second round would test the
            // same case as the first.
            ASSERT_EQ(staff->GetMeasure(1)->GetBottomBarlineType(), NoBarline);
        }
        CMeasure* second = staff->GetMeasure(2);
        const SInt32 height = PortFrame(*second).Height();
        const SInt32 staffBottom = PortFrame(*staff).bottom;
        const std::string before = State();
        Select({staff->GetMeasure(1)});
        Clear();
        EXPECT_EQ(second->GetBottomBarlineType(), opening ? FirstMeasureSingleLine : NoBarline);
        EXPECT_EQ(PortFrame(*second).Height(), height + (opening ? 1 : 0));
        // The staff's lower edge must not move, so it is the remaining measures that make up for
        // the removed one.
        EXPECT_EQ(PortFrame(*staff).bottom, staffBottom);
        // The new lowest measure ends as many squares above the staff's edge as the bottom pad
        // says.
        EXPECT_EQ(PortFrame(*second).bottom, PortFrame(*staff).bottom - gSqSize * staff->GetBottomPad());
        ToggleUndo();
        EXPECT_EQ(State(), before);
        doc.PostAction(nullptr);
        // The next round needs a fresh staff, since this one may have lost its opening line.
        delete staff;
    }
}

// The second staff and second plan hold signs in each row and are selected after the first ones,
// so they would add to the count if more than the first of a kind were looked at.
TEST_F(DeleteAction, QuestionsAreAskedOnceAndOnlyForAFirstStaffOrFloorPlanThatHoldsSigns) {
    struct Case {
        const char* name;
        bool firstStaffHoldsSigns, firstPlanHoldsSigns;
        size_t questions;
    };
    for (const Case& c :
         {Case{"both full", true, true, 2}, Case{"empty staff first", false, true, 1},
          Case{"empty plan first", true, false, 1}, Case{"both empty first", false, false, 0}}) {
        SCOPED_TRACE(c.name);
        // Each row counts from zero.
        alerts.alerts.clear();
        CStaff* first = Staff(40, 300);
        CStaff* second = Staff(200, 300);
        Succession(PortFrame(*second).left + 8, PortFrame(*second).top + 30, second->GetStaffNumber());
        if (c.firstStaffHoldsSigns) {
            Succession(PortFrame(*first).left + 8, PortFrame(*first).top + 30, first->GetStaffNumber());
        }
        CFloorplan* planA = Floorplan(380, 500);
        CFloorplan* planB = Floorplan(380, 620);
        Glyph(10, 10, 0, planB);
        if (c.firstPlanHoldsSigns) {
            Glyph(10, 10, 0, planA);
        }
        // With an empty first staff the full second one raises no question, so the row "empty
        // staff first" asks only about the plan: 1.
        Select({first, planA, second, planB});
        Clear();
        EXPECT_EQ(QuestionsAsked(), c.questions);
        // Everything goes whatever the number of questions, so no row leaves staves or plans for
        // the next.
        EXPECT_TRUE(score->GetStaffList().IsEmpty());
        EXPECT_TRUE(score->GetFloorplanList().IsEmpty());
    }
}

TEST_F(DeleteAction, CancelledQuestionDeletesNothingAndKeepsThePreviousAction) {
    CStaff* staff = Staff(40, 300);
    Succession(PortFrame(*staff).left + 8, PortFrame(*staff).top + 30, staff->GetStaffNumber());
    CNonStretchSymbol* glyph = Glyph(450, 100);
    Select({glyph});
    // An action that was carried out earlier, to see that a refused one does not take its place.
    auto* previous = new CKSSymbolDeleteAction(score, gSelectionList);
    doc.PostAction(previous);
    const std::string before = State(true);
    alerts.answer = kAlertStdAlertCancelButton;
    Select({staff});
    // Cancelling leaves the posting by an exception, before anything has been deleted.
    EXPECT_THROW(Clear(), LException);
    EXPECT_EQ(State(true), before);
    EXPECT_EQ(undoer->GetAction(), previous);
    // The earlier clear must still be there and ready to undo, not merely be the same pointer.
    EXPECT_TRUE(previous->CanUndo());
}

TEST_F(DeleteAction, StopAtTheOnlyMeasureKeepsWhatWentAndUndoBringsBackOnlyThat) {
    CStaff* staff = Staff(40, 200, 2);
    CNonStretchSymbol* before1 = Glyph(450, 100);
    CNonStretchSymbol* after1 = Glyph(450, 200);
    const PaneIDT before1ID = before1->GetPaneID();
    const std::string before = State(true);
    // Both measures of the staff: the second removal is refused, the sign after it stays.
    CSymbol* order[] = {before1, staff->GetMeasure(1), staff->GetMeasure(2), after1};
    // The signs are selected one by one to fix their order, because the order decides what has
    // gone by the time the clear stops.
    CSymbol::MakeAllCold();
    for (CSymbol* sign : order) {
        sign->ToggleHeat();
    }
    Clear();
    EXPECT_EQ(score->FindPaneByID(before1ID), nullptr);
    // Removing measure 1 leaves one measure, which a staff has to keep, so measure 2 is refused
    // and the clear ends there.
    EXPECT_EQ(staff->GetMeasureCount(), 1);
    EXPECT_EQ(score->FindPaneByID(after1->GetPaneID()), after1);
    ASSERT_EQ(alerts.alerts.size(), 1u); // the measure alert
    ToggleUndo();
    // Only the first sign and measure 1 had gone. Undo must restore these two without doubling the
    // measure and the sign that stayed.
    EXPECT_EQ(State(true), before);
}

// Three signs come back each time: the staff, the sign on it and the loose one. Drawing selects
// all 3, staff mode only the staff, and measure mode none, as no measure is among them.
TEST_F(DeleteAction, UndoSelectsByEditingMode) {
    struct Case {
        const char* name;
        Boolean staffMode, measureMode;
        size_t selected;
    };
    for (const Case& c : {Case{"drawing", false, false, 3}, Case{"staff mode", true, false, 1},
                          Case{"measure mode", false, true, 0}}) {
        SCOPED_TRACE(c.name);
        CStaff* staff = Staff(40, 300);
        Succession(PortFrame(*staff).left + 8, PortFrame(*staff).top + 30, staff->GetStaffNumber());
        CNonStretchSymbol* loose = Glyph(450, 100);
        Select({staff, loose});
        gInStaffMode = c.staffMode;
        gInMeasureMode = c.measureMode;
        Clear();
        ToggleUndo();
        EXPECT_EQ(size_t(gSelectionList.GetCount()), c.selected);
        if (c.staffMode) {
            EXPECT_TRUE(IsExactly<CStaff>(gSelectionList[1]));
        }
        // The modes are globals and would otherwise carry over into the next row and the next
        // test.
        gInStaffMode = gInMeasureMode = false;
        doc.PostAction(nullptr);
        CSymbol::MakeAllCold();
        score->DeleteAllSubPanes();
    }
}

TEST_F(DeleteAction, SignDestroyedByOtherCodeIsSkipped) {
    CNonStretchSymbol* a = Glyph(100, 100);
    CNonStretchSymbol* b = Glyph(200, 100);
    const PaneIDT aID = a->GetPaneID();
    const PaneIDT bID = b->GetPaneID();
    Select({a, b});
    Clear();
    ToggleUndo();
    // Other code destroys one of the restored signs behind the action's back.
    delete score->FindPaneByID(aID);
    ToggleUndo();
    EXPECT_EQ(score->FindPaneByID(bID), nullptr);
    ToggleUndo();
    EXPECT_NE(score->FindPaneByID(bID), nullptr);
    // The redo had no such sign to delete, so this undo brings back b alone.
    EXPECT_EQ(score->FindPaneByID(aID), nullptr);
}

// The score scrolled between Clear and Undo: the signs come back where they stood on the page,
// not where the window then shows that place.
TEST_F(DeleteAction, UndoAfterAScrollPutsTheSignsBackOnTheirPage) {
    // Room for the signs placed at 900 and 1000 down.
    score->AddPage();
    CStaff* staff = Staff(40, 900);
    Succession(PortFrame(*staff).left + 8, PortFrame(*staff).top + 30, staff->GetStaffNumber());
    CFloorplan* plan = Floorplan(300, 1000);
    Glyph(10, 10, 0, plan);
    const std::string before = State(true);
    Select({staff, plan});
    Clear();
    // The staff's old place, 900 down the page, now shows at 200 in the window. Undo must go by
    // the page.
    score->ScrollImageTo(0, 700, false);
    ToggleUndo();
    // Scrolled back first, so that both states are taken from the same view position.
    score->ScrollImageTo(0, 0, false);
    CSymbol::MakeAllCold();
    EXPECT_EQ(State(true), before);
}

} // namespace
