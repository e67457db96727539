// The run loop's passes with a virtual clock: repeaters, idlers, cadence.

#include "LPeriodical.h"
#include "EntryPointGuard.h"
#include "LApplication.h"
#include "ScriptedEventSource.h"
#include "VirtualClock.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// A periodical that counts its calls and then runs an optional action. The count goes up first, so
// a call whose action throws is still counted.
struct Task : LPeriodical {
    std::function<void(const EventRecord&)> onTime;
    int calls = 0;
    void SpendTime(const EventRecord& event) override {
        ++calls;
        if (onTime) {
            onTime(event);
        }
    }
};

// Steps at most once every 3 ticks, as the marching ants do.
struct Ants : LPeriodical {
    // Zero lets the very first pass take a step, whatever the clock shows.
    UInt32 nextMarch = 0;
    std::vector<UInt32> steps;
    void SpendTime(const EventRecord&) override {
        if (TickCount() < nextMarch) {
            return;
        }
        steps.push_back(TickCount());
        // Counted from the present tick, not from the previous due time: a step taken late at tick
        // 5 puts the next at 8, with no burst to catch up.
        nextMarch = TickCount() + 3;
    }
};

TEST(RunLoop, RepeaterEveryPassIdlerOnlyWhenNoEventCame) {
    VirtualClock clock;
    ScriptedEventSource source(&clock);
    LApplication app;
    Task repeater;
    Task idler;
    repeater.StartRepeating();
    idler.StartIdling();

    source.KeyDown('a').AdvanceTicks(1).KeyDown('b').Press({1, 1}).Release();
    std::vector<int> idleAfterPass;
    for (int pass = 0; pass < 6; ++pass) {
        app.ProcessNextEvent();
        // The running total is kept after each pass, so a number that repeats marks a pass in
        // which the idler was not called.
        idleAfterPass.push_back(idler.calls);
    }
    EXPECT_EQ(repeater.calls, 6);
    // Passes: key, ticks (idle), key, press, release, nothing (idle).
    EXPECT_EQ(idleAfterPass, (std::vector<int>{0, 1, 1, 1, 1, 2}));
}

// Adding 100 tells the idler's entries from the repeater's in the shared list. The first pass
// gives only keyDown; the second, with the script used up, gives the repeater a null event and
// then the idler one, which also fixes their order within a pass.
TEST(RunLoop, RepeaterGetsThePassEventIdlerANullEvent) {
    ScriptedEventSource source;
    LApplication app;
    Task repeater;
    Task idler;
    std::vector<UInt16> seen;
    repeater.onTime = [&](const EventRecord& e) { seen.push_back(e.what); };
    idler.onTime = [&](const EventRecord& e) { seen.push_back(UInt16(100 + e.what)); };
    repeater.StartRepeating();
    idler.StartIdling();
    source.KeyDown('x');
    app.ProcessNextEvent();
    app.ProcessNextEvent();
    EXPECT_EQ(seen, (std::vector<UInt16>{keyDown, nullEvent, 100 + nullEvent}));
}

// The clock starts at 0 and moves one tick after each pass, so the ten passes see ticks 0 to 9 and
// the steps fall on 0, 3, 6 and 9.
TEST(RunLoop, ThreeTickCadenceIsExact) {
    VirtualClock clock(0);
    ScriptedEventSource source(&clock);
    LApplication app;
    Ants ants;
    ants.StartRepeating();
    for (int pass = 0; pass < 10; ++pass) {
        app.ProcessNextEvent();
        clock.Advance(1);
    }
    EXPECT_EQ(ants.steps, (std::vector<UInt32>{0, 3, 6, 9}));
}

// The list of repeaters changes while the pass is walking it: the first entry takes itself out and
// destroys the next. The walk must neither call the destroyed task nor skip the third, which is
// the one repeater left at the end.
TEST(RunLoop, PeriodicalsMayStopOrDestroyEachOtherDuringAPass) {
    LApplication app;
    Task first;
    auto* second = new Task;
    Task third;
    first.onTime = [&](const EventRecord&) {
        first.StopRepeating();
        delete second; // not yet called this pass
    };
    // The order of starting matters: first has to run before second for the deletion to come ahead
    // of second's turn.
    for (Task* t : {&first, second, &third}) {
        t->StartRepeating();
    }
    app.ProcessNextEvent();
    EXPECT_EQ(first.calls, 1);
    EXPECT_EQ(third.calls, 1);
    EXPECT_FALSE(first.IsRepeating());
    EXPECT_EQ(LPeriodical::CountRepeaters(), 1);
}

TEST(RunLoop, ExceptionInAPeriodicalIsDroppedAndTheOthersRun) {
    LApplication app;
    Task failing;
    Task other;
    failing.onTime = [](const EventRecord&) { throw LException(-19); };
    failing.StartRepeating();
    other.StartRepeating();
    // Only the difference is checked, since earlier tests may have added to this count.
    const auto before = DroppedExceptionCount();
    app.ProcessNextEvent();
    app.ProcessNextEvent();
    EXPECT_EQ(other.calls, 2);
    // Two drops in two passes: a periodical that throws stays in the list and is called again on
    // the next pass.
    EXPECT_EQ(DroppedExceptionCount(), before + 2);
}

// Starting twice must leave a single entry, and destroying the task must clear it from the
// repeaters and the idlers without any call to stop it; a leftover entry would point to a dead
// object on the next pass.
TEST(RunLoop, DestroyedPeriodicalLeavesBothLists) {
    {
        Task task;
        task.StartRepeating();
        task.StartIdling();
        task.StartRepeating(); // once only
        EXPECT_EQ(LPeriodical::CountRepeaters(), 1);
    }
    EXPECT_EQ(LPeriodical::CountRepeaters(), 0);
    EXPECT_EQ(LPeriodical::CountIdlers(), 0);
}

} // namespace
