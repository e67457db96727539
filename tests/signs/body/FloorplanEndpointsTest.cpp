// Copying path end points in a floor plan: arrowed curves and spirals leave a floor pin at their
// arrow end, facing along the arrow, and go; other signs stay.

#include "CFloorplan.h"
#include "CPin.h"
#include "CScore.h"
#include "CShape.h"
#include "CSpiral.h"
#include "PaneInfos.h"
#include "SymbolTestSupport.h"
#include "UNotationFonts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Used for the curve or spiral before copying and for the pin after it, so both positions are read
// in the same way and can be compared by adding an offset.
SPoint32 PositionIn(const CSymbol& sign) {
    SPoint32 p;
    sign.FindPanePositionInSuperView(p);
    return p;
}

// Sub-panes that are not signs are skipped, so the size of the result counts signs alone. The
// pointers still belong to the plan and end with it. The list is a snapshot, so take it after
// CopyEndpoints.
std::vector<CSymbol*> SignsOf(const CFloorplan& plan) {
    std::vector<CSymbol*> signs;
    for (LPane* pane : plan.GetSubPanes()) {
        if (auto* sign = dynamic_cast<CSymbol*>(pane)) {
            signs.push_back(sign);
        }
    }
    return signs;
}

class FloorplanEndpoints : public ::testing::Test {
protected:
    void SetUp() override { UNotationFonts::Activate(); }
    OnePageScore doc;

    // The pane, its image and the info all carry the same 200 by 140 size. The caller deletes the
    // plan.
    CFloorplan* AddPlan() {
        SFloorplanInfo info;
        info.size = SDimension16{200, 140};
        info.location = SPoint32{100, 100};
        info.atBottom = 1;
        return doc.score->AddFloorplan(PaneAt(100, 100, 200, 140), ImageOf(200, 140), info);
    }
    // A sign placed at (40, 50) in plan, 30 wide and 20 high.
    template <typename T> T* Place(CFloorplan* plan, T* sign) {
        // The sign goes into the plan first, because its placement is relative to the frame of the
        // pane that holds it.
        sign->PutInside(plan, true);
        sign->ResizeFrameTo(30, 20, false);
        sign->PlaceInSuperFrameAt(40, 50, false);
        return sign;
    }
    // The one pin the plan holds after copying end points, at (v, h) facing step.
    static void ExpectOnePin(CFloorplan& plan, SInt32 v, SInt32 h, UInt8 step, const std::string& what) {
        // A failed ASSERT leaves only this helper, so the calling test still goes on to delete its
        // plan.
        const std::vector<CSymbol*> signs = SignsOf(plan);
        ASSERT_EQ(signs.size(), 1u) << what;
        auto* pin = dynamic_cast<CPin*>(signs[0]);
        ASSERT_NE(pin, nullptr) << what;
        EXPECT_TRUE(pin->IsFloorplanPin()) << what;
        EXPECT_EQ(pin->GetDirection(), step) << what;
        // The pin's own position is not the end point: it is shifted by an amount that depends on
        // the way it faces. An end point at (v, h) therefore puts the pin at (v + offset.v, h +
        // offset.h).
        const Point offset = CFloorplan::PinOffset(step);
        EXPECT_EQ(PositionIn(*pin).v, v + offset.v) << what;
        EXPECT_EQ(PositionIn(*pin).h, h + offset.h) << what;
    }
};

TEST_F(FloorplanEndpoints, ArrowedCurvesBecomePinsAtTheirArrowEnd) {
    struct Case {
        UInt8 direction;
        bool head;
        SInt32 v, h; // from the frame's top left, 30 wide and 20 high
        UInt8 step;
    };
    // For each direction the tail's step is the head's plus 4, with 12 wrapping to 0: UpRight
    // gives 4 and 8, DownLeft 12 and 0. An end point may lie just outside the frame, as h = 31
    // does for the DownRight head in a width of 30.
    const Case cases[] = {
        {CShape::UpRight, true, 0, 30, 4},    {CShape::UpLeft, true, 0, 0, 0},
        {CShape::DownRight, true, 19, 31, 8}, {CShape::DownLeft, true, 20, 0, 12},
        {CShape::UpRight, false, 19, 8, 8},   {CShape::UpLeft, false, 14, 30, 4},
        {CShape::DownRight, false, 8, 1, 12}, {CShape::DownLeft, false, 0, 22, 0},
    };
    for (const Case& c : cases) {
        const std::string what = std::to_string(c.direction) + (c.head ? " head" : " tail");
        // Each case needs a fresh plan, since the check expects exactly one sign in it.
        CFloorplan* plan = AddPlan();
        CShape* curve = Place(plan, CShape::MakeShape(curveType, defaultSize));
        curve->SetDirection(c.direction);
        (c.head ? curve->SetArrowHeadType(CShape::OpenArrowhead)
                : curve->SetArrowTailType(CShape::ClosedArrowhead));
        // Read before copying, because the curve is no longer in the plan afterwards.
        const SPoint32 at = PositionIn(*curve);
        plan->CopyEndpoints();
        ExpectOnePin(*plan, at.v + c.v, at.h + c.h, c.step, what);
        delete plan;
    }
}

TEST_F(FloorplanEndpoints, AHeadArrowWinsOverATailArrow) {
    CFloorplan* plan = AddPlan();
    CShape* curve = Place(plan, CShape::MakeShape(curveType, defaultSize));
    curve->SetDirection(CShape::UpLeft);
    curve->SetArrowHeadType(CShape::OpenArrowhead);
    curve->SetArrowTailType(CShape::OpenArrowhead);
    const SPoint32 at = PositionIn(*curve);
    plan->CopyEndpoints();
    // These are the head's values for UpLeft, (0, 0) facing 0. The tail would have given (14, 30)
    // facing 4, so the two outcomes cannot be confused.
    ExpectOnePin(*plan, at.v, at.h, 0, "both");
    delete plan;
}

TEST_F(FloorplanEndpoints, CurvesWithoutArrowsGoAndOtherShapesStay) {
    CFloorplan* plan = AddPlan();
    Place(plan, CShape::MakeShape(curveType, defaultSize));
    CShape* box = Place(plan, CShape::MakeShape(rectType, defaultSize));
    // The arrowhead shows that an arrow alone does not turn a shape into a pin: the shape must
    // also be a curve.
    box->SetArrowHeadType(CShape::OpenArrowhead);
    plan->CopyEndpoints();
    const std::vector<CSymbol*> signs = SignsOf(*plan);
    ASSERT_EQ(signs.size(), 1u);
    // Comparing pointers proves that the box itself stayed, not a copy of it.
    EXPECT_EQ(signs[0], box);
    delete plan;
}

TEST_F(FloorplanEndpoints, SpiralsWithOneArrowBecomePinsAtItsTip) {
    struct Case {
        SInt16 degrees, start, direction;
        bool head, tail;
    };
    const Case cases[] = {
        {270, 0, CSpiral::Clockwise, true, false},
        {180, 90, CSpiral::CounterClockwise, true, false},
        {270, 0, CSpiral::Clockwise, false, true},
        {450, 180, CSpiral::CounterClockwise, false, true},
    };
    for (const Case& c : cases) {
        const std::string what =
            std::to_string(c.degrees) + " from " + std::to_string(c.start) + (c.head ? " head" : " tail");
        CFloorplan* plan = AddPlan();
        CSpiral* spiral = CSpiral::MakeSpiral(c.degrees, c.start, c.direction, 4, c.head, c.tail, 0);
        // Placed without the Place helper, which would resize the spiral to 30 by 20 and override
        // the size it was made with.
        spiral->PutInside(plan, true);
        spiral->PlaceInSuperFrameAt(40, 50, false);
        const SPoint32 at = PositionIn(*spiral);
        // The expected tip and facing come from the spiral itself, so this checks that they are
        // carried over to the pin, not how the spiral works them out. They must be read before
        // CopyEndpoints takes the spiral away.
        const Point tip = c.head ? spiral->GetHeadArrowPosition() : spiral->GetTailArrowPosition();
        const UInt8 step = c.head ? spiral->GetHeadArrowDirection() : spiral->GetTailArrowDirection();
        plan->CopyEndpoints();
        ExpectOnePin(*plan, at.v + tip.v, at.h + tip.h, step, what);
        delete plan;
    }
}

// Spirals differ from curves in both cases: with two arrows the head does not win, and without
// arrows the sign is kept.
TEST_F(FloorplanEndpoints, SpiralsWithBothArrowsOrNoneStay) {
    for (const bool arrows : {true, false}) {
        CFloorplan* plan = AddPlan();
        // One flag sets both head and tail, so the loop covers both arrows and then none.
        CSpiral* spiral = CSpiral::MakeSpiral(270, 0, CSpiral::Clockwise, 4, arrows, arrows, 0);
        spiral->PutInside(plan, true);
        plan->CopyEndpoints();
        const std::vector<CSymbol*> signs = SignsOf(*plan);
        ASSERT_EQ(signs.size(), 1u) << arrows;
        EXPECT_EQ(signs[0], spiral) << arrows;
        delete plan;
    }
}

} // namespace
