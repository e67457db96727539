// New staves placed automatically on the current page, removed again, and placed anew.

#include "CKSAutoPlaceStaffAction.h"

#include "ActionTestSupport.h"

namespace {

// Puts new staves in the queue, lets an action place them on the page, and compares the page
// through undo, redo and scrolling. The staves must be queued before the action is constructed,
// because the constructor already takes them out of gPlacementList. The action reports what it
// placed as pane IDs, which are looked up again after each step.
class AutoPlaceStaffAction : public ActionScore {
protected:
    // What the add-staff dialog hands the score for each new staff.
    void QueueNewStaves(int n) {
        SStaffData d;
        d.measureCount = 2;
        d.interiorColumns = 6;
        d.lExteriorColumns = d.rExteriorColumns = 3;
        d.lineFlags = kSingleBottomLine | kDoubleTopLine;
        for (int i = 0; i < n; ++i) {
            score->AddStaff(d, ScoreBuilder::Measures(), n);
        }
    }
    std::vector<SInt32> NewStaffNumbers(const CKSAutoPlaceStaffAction& action) const {
        std::vector<SInt32> numbers;
        // An ID that leads to no staff gives -1, so the result keeps one entry for each placed ID
        // and a lost staff shows up in the comparison.
        for (PaneIDT id : action.GetPlaced()) {
            auto* staff = dynamic_cast<CStaff*>(score->FindPaneByID(id));
            numbers.push_back(staff != nullptr ? staff->GetStaffNumber() : -1);
        }
        return numbers;
    }
};

TEST_F(AutoPlaceStaffAction, UndoRemovesExactlyTheNewStavesAndPutsThePageBack) {
    CStaff* first = Staff(30, 200, 2);
    CStaff* second = Staff(120, 260, 3);
    Succession(PortFrame(*first).left + 8, PortFrame(*first).top + 30, first->GetStaffNumber());
    Glyph(PortFrame(*second).left + 20, PortFrame(*second).top + 50, second->GetStaffNumber());
    auto* waiting = new CNonStretchSymbol(SInt16(6101), SInt16(15)); // picked from a palette before
    gPlacementList.AddItem(waiting);
    QueueNewStaves(2);
    const std::string before = State(true);

    auto* action = new CKSAutoPlaceStaffAction(score, gPlacementList);
    // Checked before posting: the constructor has claimed the two new staves and left the sign
    // that was waiting.
    EXPECT_EQ(gPlacementList.GetCount(), 1);
    doc.PostAction(action);
    EXPECT_EQ(score->GetStaffList().GetCount(), 4);
    EXPECT_EQ(gSelectionList.GetCount(), 2);
    for (PaneIDT id : action->GetPlaced()) {
        auto* staff = dynamic_cast<CStaff*>(score->FindPaneByID(id));
        ASSERT_NE(staff, nullptr);
        EXPECT_TRUE(staff->IsHot());
        EXPECT_EQ(score->PageOf(*staff), 1);
    }
    // Read while the staves are on the page, as the undo below removes them and their IDs would
    // then lead to no staff.
    const std::vector<SInt32> numbers = NewStaffNumbers(*action);

    doc.ProcessCommand(cmd_Undo);
    EXPECT_EQ(State(true), before);
    doc.ProcessCommand(cmd_Undo);
    EXPECT_EQ(score->GetStaffList().GetCount(), 4);
    const std::vector<SInt32> again = NewStaffNumbers(*action);
    ASSERT_EQ(again.size(), 2u);
    EXPECT_NE(again, numbers);
    // The redo numbers its staves afresh: even the first new number lies above the last one given
    // before the undo.
    EXPECT_GT(again[0], numbers[1]);
    doc.ProcessCommand(cmd_Undo);
    EXPECT_EQ(State(true), before);
    ASSERT_EQ(gPlacementList.GetCount(), 1);
    EXPECT_EQ(gPlacementList[1], waiting);
}

// Scrolling between placing and undoing moves nothing in the score: the places kept for the undo
// are the elements' places in the score, not on the screen.
TEST_F(AutoPlaceStaffAction, UndoAfterAScrollPutsEverythingBackWhereItStood) {
    CStaff* first = Staff(30, 200, 2);
    Glyph(PortFrame(*first).left + 20, PortFrame(*first).top + 50, first->GetStaffNumber());
    QueueNewStaves(1);
    const std::string before = Bytes();

    doc.PostAction(new CKSAutoPlaceStaffAction(score, gPlacementList));
    SPoint32 image;
    score->GetImageLocation(image);
    score->ScrollImageBy(0, 120, false);
    SPoint32 scrolled;
    score->GetImageLocation(scrolled);
    // Makes sure the view really scrolled; otherwise the comparison after the undo would prove
    // nothing about scrolling.
    ASSERT_NE(scrolled.v, image.v);
    doc.ProcessCommand(cmd_Undo);
    EXPECT_EQ(Bytes(), before);
}

} // namespace
