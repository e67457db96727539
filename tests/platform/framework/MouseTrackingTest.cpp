// Tracking loops driven by a scripted event source: no window system involved.

#include "MouseTracking.h"
#include "ScriptedEventSource.h"
#include "VirtualClock.h"

#include <gtest/gtest.h>

namespace {

// Sizes itself from a corner while the button is down, as a stretchable sign does.
struct SizingBox {
    // Points are written vertical first, then horizontal, so {120, 130} is 130 across and 120
    // down.
    Point topLeft{100, 100};
    SInt32 width = 10;
    SInt32 height = 10;
    int passes = 0;

    // The mouse is read only after StillDown() answers true, so the release itself adds no pass
    // and the size stays that of the last move. With no move before the release, width and height
    // keep their initial 10.
    void TrackSize() {
        while (StillDown()) {
            Point mouse;
            GetMouse(&mouse);
            width = mouse.h - topLeft.h;
            height = mouse.v - topLeft.v;
            ++passes;
        }
    }
};

TEST(MouseTracking, ScriptedDragResizesThroughStillDownLoop) {
    ScriptedEventSource source;
    // Each move answers one StillDown() call with true, and the release answers the fourth with
    // false: three passes, the last at {160, 170}.
    source.Press({120, 130}).MoveTo({125, 140}).MoveTo({140, 150}).MoveTo({160, 170}).Release();

    EventRecord down;
    // The press has to be taken as an event first; the loop then starts with the moves.
    ASSERT_TRUE(source.NextEvent(down));
    ASSERT_EQ(down.what, mouseDown);
    EXPECT_EQ(down.where, (Point{120, 130}));

    SizingBox box;
    box.TrackSize();
    EXPECT_EQ(box.passes, 3);
    EXPECT_EQ(box.width, 70);  // 170 - 100
    EXPECT_EQ(box.height, 60); // 160 - 100
    EXPECT_FALSE(Button());
    EXPECT_FALSE(source.RanDry());
    EXPECT_EQ(source.StepsLeft(), 0u);
}

TEST(MouseTracking, ModifierAndTickStepsInsideALoopDoNotEndIt) {
    VirtualClock clock(50);
    ScriptedEventSource source(&clock);
    source.Press({0, 0}).SetModifiers(shiftKey).AdvanceTicks(4).MoveTo({5, 5}).Release();
    EventRecord down;
    source.NextEvent(down);

    // One call runs through the modifier and tick steps up to the move, so all their effects show
    // together: the clock goes from 50 to 54.
    ASSERT_TRUE(StillDown());
    EXPECT_EQ(GetGlobalMouse(), (Point{5, 5}));
    EXPECT_EQ(GetCurrentKeyModifiers(), shiftKey);
    EXPECT_EQ(TickCount(), 54u);
    EXPECT_FALSE(StillDown());
}

TEST(MouseTracking, LoopThatOutrunsItsScriptEndsWithARelease) {
    ScriptedEventSource source;
    // There is no release here: the second StillDown() finds the script empty and answers false,
    // which keeps a tracking loop from running forever.
    source.Press({0, 0}).MoveTo({1, 1});
    EventRecord down;
    source.NextEvent(down);
    SizingBox box;
    box.TrackSize();
    EXPECT_EQ(box.passes, 1);
    EXPECT_TRUE(source.RanDry());
}

// A press becomes a drag after a few pixels, less than a grid square, whatever the desktop's
// start-drag distance (here 10 pixels); a press in selected text waits for the desktop's distance.
TEST(MouseTracking, WaitMouseMovedAnswersByDistanceBeforeRelease) {
    struct Case {
        const char* name;
        Point moveTo;
        bool forText;
        bool expected;
    } cases[] = {
        {"small move then release", {2, 3}, false, false},
        {"horizontal drag", {0, 4}, false, true},
        {"vertical drag", {-4, 0}, false, true},
        {"one grid column", {0, 7}, false, true},
        {"text: one grid column", {0, 7}, true, false},
        {"text: the desktop's distance", {-10, 0}, true, true},
    };
    for (const Case& c : cases) {
        ScriptedEventSource source;
        source.SetDesktopDragDistance(10);
        source.Press({0, 0}).MoveTo(c.moveTo).Release();
        EventRecord down;
        source.NextEvent(down);
        const Boolean moved = c.forText ? WaitMouseMovedForTextDrag(down.where) : WaitMouseMoved(down.where);
        EXPECT_EQ(moved, c.expected) << c.name;
    }
}

TEST(MouseTracking, GetMouseGoesThroughTheLocaliser) {
    ScriptedEventSource source;
    source.Press({30, 40});
    EventRecord down;
    source.NextEvent(down);
    // The localiser changes only what GetMouse() gives: {30, 40} becomes {30 - 10, 40 - 20}, while
    // GetGlobalMouse() still answers {30, 40}.
    SetMouseLocaliser([](Point global) { return Point{global.v - 10, global.h - 20}; });
    Point local;
    GetMouse(&local);
    // The localiser is set through a free function, not on the source, so it is taken out here
    // lest it shift the mouse in later tests.
    SetMouseLocaliser(nullptr);
    EXPECT_EQ(local, (Point{20, 20}));
    EXPECT_EQ(GetGlobalMouse(), (Point{30, 40}));
}

} // namespace
