// Changing staves and taking the change back: each staff gets its own records back.

#include "CKSStaffChangeAction.h"

#include "ActionTestSupport.h"

namespace {

// Fixture for the staff changes: DataOf reads a staff's record by value, and Change posts the
// action on whatever is selected at that moment, so each test selects its signs first.
class StaffChangeAction : public ActionScore {
protected:
    static SStaffData DataOf(const CStaff& staff) {
        SStaffData d;
        staff.FillDataStruct(d);
        return d;
    }
    void Change(const SStaffData& data, const SMeasureInfo& info) {
        doc.PostAction(new CKSStaffChangeAction(score, gSelectionList, data, info));
    }
};

TEST_F(StaffChangeAction, UndoGivesEveryStaffItsOwnRecordsBack) {
    CStaff* narrow = ScoreBuilder::AddStaff(*score, 300, 200, 3, ScoreBuilder::Measures(4, 2, 4, 2));
    CStaff* wide = ScoreBuilder::AddStaff(*score, 40, 200, 2, ScoreBuilder::Measures(3, 3, 6, 3));
    // Pads of its own set the wide staff further apart from the narrow one, so an undo that wrote
    // one staff's record back to both would show up.
    SStaffData pads = DataOf(*wide);
    pads.topPad = 6;
    pads.bottomPad = 2;
    SMeasureInfo first = wide->GetFirstMeasureInfo();
    wide->ChangeAttributes(pads, first);
    Succession(PortFrame(*narrow).left + 8, PortFrame(*narrow).top + 40, narrow->GetStaffNumber());
    Glyph(PortFrame(*wide).left + 20, PortFrame(*wide).bottom - 30, wide->GetStaffNumber());
    const SStaffData narrowBefore = DataOf(*narrow);
    const SStaffData wideBefore = DataOf(*wide);
    const std::string before = State(true);

    // The dialog's records start from the first selected staff's.
    SStaffData data = narrowBefore;
    data.interiorColumns = 8;
    data.lExteriorColumns = data.rExteriorColumns = 4;
    data.topPad = 3;
    data.lineFlags = kDoubleBottomLine | kSingleTopLine;
    SMeasureInfo info = narrow->GetFirstMeasureInfo();
    info.interiorColumns = 8;
    info.lExteriorColumns = info.rExteriorColumns = 4;
    info.upbeat = 2.0f;
    info.startingPosition = 1;
    Select({narrow, wide});
    Change(data, info);
    // The one record reaches both staves: the wide staff's top pad, for example, goes from 6 to 3.
    for (CStaff* staff : {narrow, wide}) {
        EXPECT_EQ(staff->GetInteriorColumns(), 8);
        EXPECT_EQ(staff->GetLExteriorColumns(), 4);
        EXPECT_EQ(staff->GetTopPad(), 3);
        EXPECT_EQ(staff->GetFirstMeasureInfo().startingPosition, 1);
    }
    const std::string changed = State(true);

    // The same command toggles: this call takes the change back, and the next one makes it again.
    doc.ProcessCommand(cmd_Undo);
    EXPECT_EQ(DataOf(*narrow), narrowBefore);
    EXPECT_EQ(DataOf(*wide), wideBefore);
    EXPECT_EQ(State(true), before);
    doc.ProcessCommand(cmd_Undo);
    EXPECT_EQ(State(true), changed);
}

TEST_F(StaffChangeAction, OtherSelectedSignsAreLeftAloneAndTheSelectionIsSortedLeftToRight) {
    CStaff* right = Staff(300, 200);
    CStaff* left = Staff(40, 200);
    CNonStretchSymbol* middle = Glyph(200, 100);
    CNonStretchSymbol* level = Glyph(40, 50); // level with the left staff: keeps its order after it
    const SPoint32 at = Location(*middle);
    SStaffData data = DataOf(*right);
    data.interiorColumns = 8;
    // The list starts as 300, 200, 40, 40 from the left, with two glyphs among the staves, and
    // must end as 40, 40, 200, 300.
    Select({right, middle, left, level});
    EXPECT_NO_THROW(Change(data, right->GetFirstMeasureInfo()));
    EXPECT_EQ(left->GetInteriorColumns(), 8);
    EXPECT_EQ(Location(*middle), at);
    ASSERT_EQ(gSelectionList.GetCount(), 4);
    const CSymbol* order[] = {left, level, middle, right};
    // The selection list counts from 1 and the array from 0, hence i - 1.
    for (ArrayIndexT i = 1; i <= 4; ++i) {
        EXPECT_EQ(gSelectionList[i], order[i - 1]) << i;
    }
}

} // namespace
