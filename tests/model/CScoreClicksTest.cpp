#include "CDDTask.h"
#include "CScore.h"
#include "LTimerTask.h"
#include "MouseTracking.h"
#include "ScriptedEventSource.h"
#include "SymbolTestSupport.h"
#include "VirtualClock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

std::vector<CSymbol*> Selection() {
    return std::vector<CSymbol*>(gSelectionList.begin(), gSelectionList.end());
}

class ScoreClicks : public ScoreWindow {
protected:
    // A click on the score at port (h, v), dragged through the moves, then released.
    void ClickScore(Point press, std::initializer_list<Point> moves, UInt16 modifiers = 0) {
        ScriptedEventSource events;
        events.Press(Global(press.h, press.v), modifiers);
        for (const Point& p : moves) {
            events.MoveTo(Global(p.h, p.v));
        }
        events.Release();
        SMouseDownEvent e = MouseDown(press.h, press.v, modifiers);
        score->Click(e);
    }
};

Point At(SInt32 h, SInt32 v) {
    return Point{v, h};
}

} // namespace

TEST_F(ScoreClicks, AClickThatOnlyDeselectsLeavesTheScoreUnchanged) {
    auto* sign = new BoxSign(10, 10, score, 100, 100);
    sign->MakeHot();
    ClickScore(At(300, 300), {});
    EXPECT_TRUE(gSelectionList.IsEmpty());
    EXPECT_FALSE(score->IsDirty());

    // Placing a queued sign changes the score.
    gPlacementList.AddItem(new BoxSign(7, 7));
    ClickScore(At(200, 200), {});
    EXPECT_TRUE(gPlacementList.IsEmpty());
    EXPECT_TRUE(score->IsDirty());
    ASSERT_EQ(gSelectionList.GetCount(), 1);
    EXPECT_EQ(PortFrame(*gSelectionList[1]), MakeRect(200, 194, 207, 201));

    // A click reaching an element may move it: marked changed.
    score->SetDirty(false);
    ClickScore(At(102, 102), {});
    EXPECT_EQ(Selection(), std::vector<CSymbol*>{sign});
    EXPECT_TRUE(score->IsDirty());
}

// The marquee selects exactly the elements it encloses, asking every element but the rulers;
// with Command, only those on no staff, and the Command-marquee state is set.
TEST_F(ScoreClicks, MarqueeSelectsTheEnclosedSigns) {
    auto* inside = new BoxSign(10, 10, score, 30, 30);
    auto* inside2 = new BoxSign(10, 10, score, 80, 60);
    auto* partly = new BoxSign(10, 10, score, 115, 30);
    auto* outside = new BoxSign(10, 10, score, 200, 200);
    auto* ruler = new BoxSign(10, 10, score, 50, 50);
    ruler->SetPaneID(CScore::kVertRulerID);
    CStaff* staff = AddStaff(300, 20, 200, 3);
    auto* onStaff = new BoxSign(7, 7, score, 310, 40);
    (void)partly, (void)outside, (void)staff;

    ClickScore(At(20, 20), {At(60, 60), At(120, 100)});
    std::vector<CSymbol*> selected = Selection();
    std::sort(selected.begin(), selected.end());
    std::vector<CSymbol*> expected{inside, inside2};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(selected, expected);
    EXPECT_FALSE(gDoingCmdMarqueeSelection);
    EXPECT_FALSE(score->IsDirty());

    ClickScore(At(20, 20), {At(60, 60), At(400, 100)});
    EXPECT_TRUE(onStaff->IsHot());
    EXPECT_TRUE(inside->IsHot());

    ClickScore(At(20, 20), {At(60, 60), At(400, 100)}, cmdKey);
    EXPECT_FALSE(onStaff->IsHot()); // on staff 3: not taken by the Command marquee
    EXPECT_TRUE(inside->IsHot());
    EXPECT_TRUE(inside2->IsHot());
    EXPECT_TRUE(gDoingCmdMarqueeSelection);
}

TEST_F(ScoreClicks, ReleasedAtOnceAfterMovingSelectsWithTheStartPoint) {
    auto* tiny = new BoxSign(1, 1, score, 40, 40);
    {
        ScriptedEventSource events;
        events.Press(Global(40, 40)).Release();
        score->HandleMarqueeDrag(Point{40, 40});
    }
    EXPECT_EQ(Selection(), std::vector<CSymbol*>{tiny});
}

TEST_F(ScoreClicks, AcceptedFlavours) {
    struct Case {
        std::vector<OSType> flavors;
        bool accepted;
    };
    const Case cases[] = {
        {{FourCC("symb")}, true},  {{FourCC("KSRB")}, true},
        {{FourCC("PICT")}, true},  {{FourCC("TEXT"), FourCC("hfs ")}, true},
        {{FourCC("TEXT")}, false}, {{}, false},
    };
    for (const Case& c : cases) {
        SInternalDrag drag;
        drag.flavors = c.flavors;
        EXPECT_EQ(score->ItemIsAcceptable(&drag, 1), c.accepted) << c.flavors.size();
    }
}

// A selected sign dragged to 10 pixels above the score's bottom edge and held there: the score
// scrolls one unit every 0.25 s (15 ticks) until its image's bottom reaches the frame's bottom.
TEST_F(ScoreClicks, DragHeldNearTheBottomEdgeScrollsEveryQuarterSecond) {
    score->ResizeImageTo(400, 500, false);
    score->SetScrollUnit(SPoint32{1, 20});
    auto* sign = new BoxSign(10, 10, score, 50, 50);
    sign->MakeHot();
    LTimerTask::SetTickDriven(true);
    VirtualClock clock;
    std::vector<SInt32> scrolls;
    auto scrolled = [&] {
        SPoint32 p;
        score->GetScrollPosition(p);
        return p.v;
    };
    {
        ScriptedEventSource events(&clock);
        events.Press(Global(52, 52)).MoveTo(Global(52, 200)).MoveTo(Global(52, 390));
        // Six quarter seconds in single ticks, then enough for the image's end.
        for (int i = 0; i < 6 * 15; ++i) {
            events.AdvanceTicks(1);
        }
        events.MoveTo(Global(53, 390));
        events.Release();
        SMouseDownEvent e = MouseDown(52, 52);
        // Watch the scroll position at each tick through a second timer task.
        struct Watch : LTimerTask {
            explicit Watch(std::function<void()> f) : LTimerTask(1.0 / 60.0), f(std::move(f)) {}
            void ExecuteTask() override { f(); }
            std::function<void()> f;
        } watch([&] { scrolls.push_back(scrolled()); });
        watch.Install();
        sign->ClickSelf(e);
        EXPECT_FALSE(score->IsAutoScrolling()); // removed when the drag left
    }
    LTimerTask::SetTickDriven(false);
    // Each quarter second moves one unit; 100 pixels of image below the frame allow five.
    ASSERT_GE(scrolls.size(), 90u);
    for (int quarter = 0; quarter < 6; ++quarter) {
        const SInt32 expected = std::min(20 * quarter, 100);
        EXPECT_EQ(scrolls[static_cast<size_t>(quarter * 15 + 7)], expected) << quarter;
    }
    EXPECT_EQ(scrolled(), 100);
}

TEST_F(ScoreClicks, NoScrollAtTheZonesEdge) {
    score->ResizeImageTo(400, 800, false);
    score->SetScrollUnit(SPoint32{1, 20});
    score->ScrollImageTo(0, 200, false);
    struct Case {
        SInt32 v;
        SInt32 expected;
    };
    for (const Case c : {Case{10, 180}, Case{14, 200}, Case{386, 200}, Case{390, 220}, Case{-5, 180}}) {
        score->ScrollImageTo(0, 200, false);
        ScriptedEventSource events;
        events.MoveTo(Global(100, c.v));
        StillDown();
        score->TimerCallback();
        SPoint32 p;
        score->GetScrollPosition(p);
        EXPECT_EQ(p.v, c.expected) << c.v;
    }
}
