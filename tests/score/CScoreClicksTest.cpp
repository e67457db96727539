#include "CScore.h"
#include "DragRecord.h"
#include "LDragTracker.h"
#include "LTimerTask.h"
#include "MouseTracking.h"
#include "QDHost.h"
#include "ScriptedEventSource.h"
#include "SymbolTestSupport.h"
#include "VirtualClock.h"

#include <gtest/gtest.h>

#include <QImage>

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

// A click marks the score changed only by what it puts there: deselecting on the empty score,
// selecting a sign and a marquee leave the mark as it was; placing a queued sign sets it.
TEST_F(ScoreClicks, OnlyAClickThatPutsASignThereMarksTheScoreChanged) {
    auto* sign = new BoxSign(10, 10, score, 100, 100);
    sign->MakeHot();
    ClickScore(At(300, 300), {});
    EXPECT_TRUE(gSelectionList.IsEmpty());
    EXPECT_FALSE(score->IsDirty());

    ClickScore(At(102, 102), {});
    EXPECT_EQ(Selection(), std::vector<CSymbol*>{sign});
    EXPECT_FALSE(score->IsDirty());

    ClickScore(At(20, 20), {At(60, 60), At(150, 150)});
    EXPECT_EQ(Selection(), std::vector<CSymbol*>{sign});
    EXPECT_FALSE(score->IsDirty());

    // Placing a queued sign.
    gPlacementList.AddItem(new BoxSign(7, 7));
    ClickScore(At(200, 200), {});
    EXPECT_TRUE(gPlacementList.IsEmpty());
    EXPECT_TRUE(score->IsDirty());
    ASSERT_EQ(gSelectionList.GetCount(), 1);
    EXPECT_EQ(PortFrame(*gSelectionList[1]), MakeRect(200, 194, 207, 201));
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
        {{FourCC("PICT")}, true},  {{FourCC("TEXT"), FourCC("hfs ")}, false}, // names no file
        {{FourCC("TEXT")}, false}, {{FourCC("utxt"), FourCC("PNGf")}, false},
    };
    for (const Case& c : cases) {
        DragRecord drag;
        for (const OSType flavor : c.flavors) {
            drag.AddFlavor(1, flavor, ByteBlock{});
        }
        EXPECT_EQ(score->ItemIsAcceptable(&drag, 1), c.accepted) << c.flavors.size();
    }
}

namespace {
SInt32 ScrollV(const CScore& score) {
    SPoint32 p;
    score.GetScrollPosition(p);
    return p.v;
}
} // namespace

// A drag held 10 pixels above the score's bottom edge: the score scrolls one unit every 0.25 s
// (15 ticks) until the image's bottom reaches the frame's bottom; leaving stops the timer.
TEST_F(ScoreClicks, DragHeldNearTheBottomEdgeScrollsEveryQuarterSecond) {
    score->ResizeImageTo(400, 500, false);
    score->SetScrollUnit(SPoint32{1, 20});
    LTimerTask::SetTickDriven(true);
    VirtualClock clock;
    DragRecord drag;
    drag.AddFlavor(1, FourCC("symb"), ByteBlock{});
    {
        LDragTracker tracker(drag);
        tracker.MoveTo(&window, Global(50, 200));
        tracker.MoveTo(&window, Global(50, 390));
        EXPECT_TRUE(score->IsAutoScrolling());
        // Each step redraws the score: the highlight ring along the visible part stays whole.
        const QImage& port = *PortImage(*window.GetMacPort());
        const auto ringRow = [&](int y) {
            int n = 0;
            for (int x = 0; x < 400; ++x) {
                n += (port.pixel(x, y) & 0xFFFFFF) == 0;
            }
            return n;
        };
        std::vector<SInt32> seen;
        for (int tick = 1; tick <= 8 * 15; ++tick) {
            clock.Advance(1);
            LTimerTask::RunDueTasks();
            if (tick % 15 == 14 || tick % 15 == 0) {
                seen.push_back(ScrollV(*score));
            }
            if (tick % 15 == 0) {
                window.UpdatePort();
                EXPECT_TRUE(score->IsHilited()) << tick;
                for (const int y : {0, 1, 398, 399}) {
                    EXPECT_EQ(ringRow(y), 400) << "row " << y << " after tick " << tick;
                }
            }
        }
        // Just before and at each quarter second; 100 pixels below the frame allow five units.
        const std::vector<SInt32> expected{0,  20,  20,  40,  40,  60,  60,  80,
                                           80, 100, 100, 100, 100, 100, 100, 100};
        EXPECT_EQ(seen, expected);
        tracker.Leave();
    }
    EXPECT_FALSE(score->IsAutoScrolling());
    clock.Advance(60);
    LTimerTask::RunDueTasks();
    LTimerTask::SetTickDriven(false);
}

// The same with a sign of the score dragged by the mouse and held there.
TEST_F(ScoreClicks, SignDraggedAndHeldNearTheBottomScrollsTheScore) {
    score->ResizeImageTo(400, 500, false);
    score->SetScrollUnit(SPoint32{1, 20});
    auto* sign = new BoxSign(10, 10, score, 50, 50);
    LTimerTask::SetTickDriven(true);
    VirtualClock clock;
    {
        ScriptedEventSource events(&clock);
        events.Press(Global(52, 52)).MoveTo(Global(52, 200)).MoveTo(Global(52, 390));
        events.AdvanceTicks(14).MoveTo(Global(53, 390)); // not yet a quarter second
        events.AdvanceTicks(1).MoveTo(Global(52, 390));
        events.AdvanceTicks(30).MoveTo(Global(53, 390)).Release();
        sign->ClickSelf(MouseDown(52, 52));
        EXPECT_FALSE(events.RanDry());
    }
    LTimerTask::SetTickDriven(false);
    EXPECT_FALSE(score->IsAutoScrolling());
    EXPECT_EQ(ScrollV(*score), 60);
    // Dropped under the mouse, which now shows the score's image 60 pixels further down.
    EXPECT_EQ(PortFrame(*sign), MakeRect(51, 388, 61, 398));
    SPoint32 mine, theirs;
    sign->GetImageLocation(mine);
    score->GetImageLocation(theirs);
    EXPECT_EQ(mine.v - theirs.v, 388 + 60);
}

// The program's own drag pushed past the score's bottom edge, beyond the window, stays with the
// score, which goes on scrolling; it is not dropped there, and moving off to the side leaves. A
// drag from another program leaves at the edge.
TEST_F(ScoreClicks, OwnDragPushedPastTheEdgeKeepsScrollingTheScore) {
    score->ResizeImageTo(400, 800, false);
    score->SetScrollUnit(SPoint32{1, 20});
    LTimerTask::SetTickDriven(true);
    VirtualClock clock;
    const auto quarterSeconds = [&](int n) {
        for (int tick = 0; tick < 15 * n; ++tick) {
            clock.Advance(1);
            LTimerTask::RunDueTasks();
        }
    };
    for (const bool own : {true, false}) {
        SCOPED_TRACE(own ? "own drag" : "another program's drag");
        score->ScrollImageTo(0, 0, false);
        DragRecord drag;
        drag.SetFromThisProcess(own);
        drag.AddFlavor(1, FourCC("symb"), ByteBlock{});
        LDragTracker tracker(drag);
        tracker.MoveTo(&window, Global(50, 200));
        tracker.MoveTo(&window, Global(50, 440)); // 40 pixels below the window
        EXPECT_EQ(score->IsAutoScrolling(), own);
        quarterSeconds(2);
        EXPECT_EQ(ScrollV(*score), own ? 40 : 0);
        if (own) {
            EXPECT_TRUE(score->IsHilited());
            EXPECT_FALSE(tracker.Drop(0)) << "dropped beyond the score's edge";
            EXPECT_FALSE(score->IsAutoScrolling());
            tracker.MoveTo(&window, Global(50, 390));
            tracker.MoveTo(&window, Global(50, 440));
            tracker.MoveTo(&window, Global(450, 440)); // off to the side
            EXPECT_FALSE(score->IsAutoScrolling());
        }
    }
    clock.Advance(60);
    LTimerTask::RunDueTasks();
    LTimerTask::SetTickDriven(false);
}

TEST_F(ScoreClicks, ScrollZoneAlongTheTopAndBottomEdges) {
    score->ResizeImageTo(400, 800, false);
    score->SetScrollUnit(SPoint32{1, 20});
    struct Case {
        SInt32 v; // port point of the drag's mouse
        SInt32 expected;
    };
    DragRecord drag;
    drag.AddFlavor(1, FourCC("symb"), ByteBlock{});
    LDragTracker tracker(drag);
    for (const Case c : {Case{10, 180}, Case{13, 180}, Case{14, 200}, Case{385, 200}, Case{386, 200},
                         Case{387, 220}, Case{390, 220}, Case{-5, 180}, Case{420, 220}}) {
        score->ScrollImageTo(0, 200, false);
        tracker.MoveTo(&window, Global(100, c.v));
        score->TimerCallback();
        EXPECT_EQ(ScrollV(*score), c.expected) << c.v;
    }
    // Pinned: at the top of the image nothing moves further up.
    score->ScrollImageTo(0, 0, false);
    tracker.MoveTo(&window, Global(100, 5));
    score->TimerCallback();
    EXPECT_EQ(ScrollV(*score), 0);
}

// A received element placed relative to the dropped bounds: at their corner plus its stored
// location, in the container, attached to the staff it lands on unless a Command marquee made
// the selection.
TEST_F(ScoreClicks, PutInViewRelativeToTheBounds) {
    CStaff* staff = AddStaff(100, 100, 200, 6);
    for (const bool cmdMarquee : {false, true}) {
        gDoingCmdMarqueeSelection = cmdMarquee;
        auto* sign = new BoxSign(7, 7, nullptr, 5, 8); // stored at (5, 8) from the bounds' corner
        Rect bounds = MakeRect(110, 120, 150, 160);
        score->PutInView(sign, staff, true, bounds);
        EXPECT_EQ(sign->GetSuperView(), staff);
        EXPECT_EQ(PortFrame(*sign), MakeRect(115, 128, 122, 135));
        EXPECT_EQ(sign->GetStaffNumber(), cmdMarquee ? 0 : 6);
    }
    gDoingCmdMarqueeSelection = false;
    // A staff keeps its own number.
    CStaff* other = AddStaff(0, 0, 50, 9);
    Rect bounds = MakeRect(110, 120, 150, 160);
    score->PutInView(other, score, false, bounds);
    EXPECT_EQ(other->GetStaffNumber(), 9);
    EXPECT_EQ(PortFrame(*other).left, 110);
}
