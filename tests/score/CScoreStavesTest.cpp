// New staves and floor plans: their measures, their layout on the current page, the room made for
// floor plans, and what the queue may hold besides them.

#include "AlertRecorder.h"
#include "CFloorplan.h"
#include "CMeasure.h"
#include "LException.h"
#include "ScoreBuilder.h"
#include "SymbolTestSupport.h"

#include <vector>

namespace {

class ScoreStaves : public ScoreWindow {
protected:
    ScoreStaves() {
        score->SetScoreSize(USLetterWidth, USLetterHeight);
        gSqSize = 1;
    }
    // A staff record of a staff 100 pixels wide at gSqSize 1.
    static SStaffData Staff(SInt32 measures, SInt32 flags = kSingleBottomLine | kDoubleTopLine) {
        SStaffData d;
        d.measureCount = measures;
        d.interiorColumns = 101;
        d.lineFlags = flags;
        return d;
    }
    static SMeasureInfo Info(float upbeat = 0.0f) {
        SMeasureInfo m = ScoreBuilder::Measures(4, 2, 101, 0);
        m.upbeat = upbeat;
        return m;
    }
    SInt32 ImageLeft(const LPane& p) const {
        SPoint32 image;
        score->GetImageLocation(image);
        return PortFrame(p).left - image.h;
    }
    SInt32 ImageBottom(const LPane& p) const {
        SPoint32 image;
        score->GetImageLocation(image);
        return PortFrame(p).bottom - image.v;
    }
    CFloorplan* QueueFloorplan(SInt16 w, SInt16 h, bool right) {
        SFloorplanInfo info;
        info.size = SDimension16{w, h};
        info.atRight = right ? 1 : 0;
        info.atBottom = right ? 0 : 1;
        return score->AddFloorplan(info);
    }
    AlertRecorder alerts;
};

} // namespace

TEST_F(ScoreStaves, NewStavesStandSideBySideAboveTheBottomMargin) {
    struct Case {
        SInt32 staves;
        std::vector<SInt32> lefts;
    };
    for (const Case& c : {Case{1, {256}}, Case{3, {96, 256, 416}}}) {
        auto* waiting = new BoxSign(7, 7); // picked from a palette before the command
        gPlacementList.AddItem(waiting);
        for (SInt32 i = 0; i < c.staves; ++i) {
            score->AddStaff(Staff(2), Info(), c.staves);
        }
        score->PlaceStaves(true);
        ASSERT_EQ(score->GetStaffList().GetCount(), c.staves);
        std::vector<SInt32> lefts;
        for (CStaff* staff : score->GetStaffList()) {
            lefts.push_back(ImageLeft(*staff));
            EXPECT_EQ(ImageBottom(*staff), USLetterHeight - 56);
            EXPECT_TRUE(staff->IsVisible());
            EXPECT_TRUE(staff->IsHot());
        }
        EXPECT_EQ(lefts, c.lefts);
        // The sign waiting in the queue is not taken for a staff.
        EXPECT_EQ(gPlacementList.Items(), (std::vector<CSymbol*>{waiting}));
        CSymbol::ClearPlacementList();
        while (!score->GetStaffList().IsEmpty()) {
            delete score->GetStaffList()[1];
        }
    }
}

TEST_F(ScoreStaves, CurrentPageAndPageMembership) {
    score->AddPage();
    score->AddPage();
    score->ScrollImageTo(0, 800, false); // page 2 of 3 at the window's top
    ASSERT_EQ(score->GetCurrentPage(), 2);
    score->AddStaff(Staff(1), Info(), 1);
    score->PlaceStaves(true);
    CStaff* staff = score->GetStaffList()[1];
    EXPECT_EQ(ImageBottom(*staff), 1584 - 56);
    EXPECT_EQ(score->PageOf(*staff), 2);
    // A top edge exactly on the page's top edge belongs to that page.
    SPoint32 image;
    score->GetImageLocation(image);
    staff->MoveBy(0, image.v + USLetterHeight - PortFrame(*staff).top, false);
    EXPECT_EQ(score->PageOf(*staff), 2);
    staff->MoveBy(0, -1, false);
    EXPECT_EQ(score->PageOf(*staff), 3);
}

TEST_F(ScoreStaves, MeasuresOfNewAndStoredStaves) {
    score->AddStaff(Staff(4), Info(1.5f), 1);
    score->AddStaff(Staff(1), Info(1.5f), 1);
    ASSERT_EQ(gPlacementList.GetCount(), 2);
    auto* four = static_cast<CStaff*>(gPlacementList[1]);
    auto* one = static_cast<CStaff*>(gPlacementList[2]);
    EXPECT_EQ(four->GetSuperView(), nullptr);
    EXPECT_FALSE(four->IsVisible());
    EXPECT_NE(four->GetStaffNumber(), one->GetStaffNumber());
    ASSERT_EQ(four->GetMeasureCount(), 4);
    for (SInt32 i = 1; i <= 4; ++i) {
        const CMeasure* m = four->GetMeasure(i);
        EXPECT_EQ(m->GetUpbeat(), i == 1 ? 1.5f : 0.0f) << i;
        EXPECT_EQ(m->GetBottomBarlineType(), i == 1 ? FirstMeasureSingleLine : NoBarline) << i;
        EXPECT_EQ(m->GetTopBarlineType(), i == 4 ? LastMeasureDoubleLine : SingleBarline) << i;
    }
    ASSERT_EQ(one->GetMeasureCount(), 1);
    EXPECT_EQ(one->GetMeasure(1)->GetBottomBarlineType(), FirstMeasureSingleLine);
    EXPECT_EQ(one->GetMeasure(1)->GetTopBarlineType(), LastMeasureDoubleLine);
    EXPECT_TRUE(score->IsDirty());

    // A stored staff without measures but with a starting position: one beat, no position.
    score->SetDirty(false);
    SMeasureInfo stored = Info();
    stored.startingPosition = 1;
    CStaff* imported = score->AddStaff(PaneAt(30, 40, 100, 60), ImageOf(100, 60), Staff(0), stored);
    EXPECT_EQ(score->GetStaffList().Items(), (std::vector<CStaff*>{imported}));
    EXPECT_TRUE(imported->IsVisible());
    ASSERT_EQ(imported->GetMeasureCount(), 1);
    EXPECT_EQ(imported->GetMeasure(1)->GetBeats(), 1);
    EXPECT_EQ(imported->GetMeasure(1)->GetStartingPosition(), 0);
    EXPECT_FALSE(score->IsDirty());
}

// The first bottom floor plan on a page lifts the page's staves by its height; the next one
// does not, and both then stand in one row across the page.
TEST_F(ScoreStaves, BottomFloorplansMakeRoomOnceAndShareARow) {
    score->AddStaff(Staff(2), Info(), 1);
    score->PlaceStaves(true);
    CStaff* staff = score->GetStaffList()[1];
    auto* sign = new BoxSign(7, 7, score, PortFrame(*staff).left + 10, PortFrame(*staff).top + 10);
    sign->AttachToStaff(staff->GetStaffNumber());
    const Rect staffAt = PortFrame(*staff), signAt = PortFrame(*sign);

    CFloorplan* first = QueueFloorplan(120, 80, false);
    score->AutoPlaceFloorplans();
    Rect lifted = staffAt;
    OffsetRect(lifted, 0, -80);
    EXPECT_EQ(PortFrame(*staff), lifted);
    EXPECT_EQ(PortFrame(*sign).top, signAt.top - 80); // the staff's signs go with it
    EXPECT_EQ(ImageBottom(*first), USLetterHeight - 36 - 20);
    EXPECT_EQ(score->GetFloorplanList().Items(), (std::vector<CFloorplan*>{first}));

    CFloorplan* second = QueueFloorplan(120, 80, false);
    score->AutoPlaceFloorplans();
    EXPECT_EQ(PortFrame(*staff), lifted);
    const SInt32 gap = (612 - (72 + 120 + 120)) / 3;
    EXPECT_EQ(ImageLeft(*first), gap + 36);
    EXPECT_EQ(ImageLeft(*second), 2 * gap + 36 + 120);
    EXPECT_EQ(ImageBottom(*second), ImageBottom(*first));
    EXPECT_TRUE(gPlacementList.IsEmpty());
    EXPECT_TRUE(first->IsHot() && second->IsHot());

    // Nothing queued: nothing happens.
    score->AutoPlaceFloorplans();
    EXPECT_EQ(ImageLeft(*first), gap + 36);
}

// The first right-hand floor plan spreads the page's staves over the width it leaves; floor
// plans of the page count even when scrolled above the window.
TEST_F(ScoreStaves, RightFloorplansRespaceStavesAndCountScrolledOnes) {
    score->AddStaff(Staff(2), Info(), 1);
    score->PlaceStaves(true);
    CStaff* staff = score->GetStaffList()[1];
    CFloorplan* plan = QueueFloorplan(100, 150, true);
    score->AutoPlaceFloorplans();
    EXPECT_EQ(ImageLeft(*staff), (612 - (72 + 100 + 100)) / 2 + 36);
    EXPECT_EQ(ImageLeft(*plan), 612 - 36 - 100 - 5);
    EXPECT_TRUE(plan->IsAtRight());

    score->ScrollImageTo(0, 500, false);
    ASSERT_LT(PortFrame(*plan).top, 0);
    TArray<CFloorplan*> found;
    SInt32 total = 0;
    EXPECT_EQ(score->CountFloorplansOnPage(1, true, found, total), 1);
    EXPECT_EQ(total, 150);
}

TEST_F(ScoreStaves, PlaceFloorplansTakesOnlyFloorplans) {
    EXPECT_THROW(score->PlaceFloorplans(), LException); // nothing to place
    auto* waiting = new BoxSign(7, 7);
    gPlacementList.AddItem(waiting);
    EXPECT_THROW(score->PlaceFloorplans(), LException);
    EXPECT_EQ(gPlacementList.Items(), (std::vector<CSymbol*>{waiting})); // still owned by the queue
    CFloorplan* a = QueueFloorplan(100, 60, false);
    CFloorplan* b = QueueFloorplan(100, 60, false);
    score->PlaceFloorplans();
    EXPECT_EQ(gPlacementList.Items(), (std::vector<CSymbol*>{waiting}));
    const SInt32 gap = (612 - (72 + 200)) / 3;
    EXPECT_EQ(ImageLeft(*a), gap + 36);
    EXPECT_EQ(ImageLeft(*b), 2 * gap + 36 + 100);
    EXPECT_TRUE(a->IsVisible() && b->IsVisible());
}

// Automatically placed staves join the list, spread over the page and stand above its bottom
// margin with their first beats in line, not on the page's top edge.
TEST_F(ScoreStaves, AutoPlacedStavesAreSpreadAndAligned) {
    score->AddStaff(Staff(2), Info(), 2);
    score->AddStaff(Staff(2), Info(1.5f), 2);
    score->AutoPlaceStaves(CScore::TakeQueuedStaves());
    ASSERT_EQ(score->GetStaffList().GetCount(), 2);
    CStaff* plain = score->GetStaffList()[1];
    CStaff* upbeat = score->GetStaffList()[2];
    EXPECT_TRUE(gPlacementList.IsEmpty());
    const SInt32 gap = (612 - (200 + 72)) / 3;
    EXPECT_EQ(ImageLeft(*plain), gap + 36);
    EXPECT_EQ(ImageLeft(*upbeat), 2 * gap + 36 + 100);
    EXPECT_EQ(ImageBottom(*upbeat), USLetterHeight - 36 - 20);
    EXPECT_EQ(ImageBottom(*plain),
              ImageBottom(*upbeat) - (upbeat->GetPreStaffSize() - plain->GetPreStaffSize()));
}

TEST_F(ScoreStaves, DeletionIsConfirmedWithOKOnly) {
    alerts.answer = kAlertStdAlertCancelButton;
    EXPECT_FALSE(score->RemoveStaffOK());
    alerts.answer = kAlertStdAlertOKButton;
    EXPECT_TRUE(score->RemoveFloorplanOK());
    ASSERT_EQ(alerts.alerts.size(), 2u);
    EXPECT_EQ(alerts.alerts[0].cancelText, "Cancel");
}
