/*
 * Keeps one queue of steps that two readers share: NextEvent takes a single step for the run loop,
 * PumpTracking takes several for a tracking loop. Both go through Apply, which updates the
 * location, button and modifiers that the query methods report. The source that was current before
 * is put back on destruction, so nested sources must end in reverse order.
 */
#include "ScriptedEventSource.h"

#include "LTimerTask.h"
#include "TickClock.h"
#include "VirtualClock.h"

ScriptedEventSource::ScriptedEventSource(VirtualClock* clock)
    : mClock(clock), mPrevious(EventSource::Current()) {
    EventSource::Install(this);
}

ScriptedEventSource::~ScriptedEventSource() {
    EventSource::Install(mPrevious);
}

ScriptedEventSource& ScriptedEventSource::Add(Step step) {
    mSteps.push_back(step);
    return *this;
}

ScriptedEventSource& ScriptedEventSource::Press(Point where, UInt16 modifiers) {
    return Add({Kind::Press, where, modifiers, 0});
}

ScriptedEventSource& ScriptedEventSource::MoveTo(Point where) {
    return Add({Kind::Move, where, 0, 0});
}

ScriptedEventSource& ScriptedEventSource::Release() {
    return Add({Kind::Release, {}, 0, 0});
}

ScriptedEventSource& ScriptedEventSource::KeyDown(UInt8 character, UInt16 modifiers, UInt8 keyCode) {
    // The message holds the character in its low byte and the key code in the next: character 0x41
    // with key code 0x02 gives 0x0241.
    return Add({Kind::Key, {}, modifiers, UInt32(character) | (UInt32(keyCode) << 8)});
}

ScriptedEventSource& ScriptedEventSource::SetModifiers(UInt16 modifiers) {
    return Add({Kind::Modifiers, {}, modifiers, 0});
}

ScriptedEventSource& ScriptedEventSource::AdvanceTicks(UInt32 ticks) {
    return Add({Kind::Ticks, {}, 0, ticks});
}

EventRecord ScriptedEventSource::Apply(const Step& step) {
    EventRecord event;
    switch (step.kind) {
    case Kind::Press:
        mLocation = step.where;
        mModifiers = step.modifiers;
        mButtonDown = true;
        event.what = mouseDown;
        break;
    case Kind::Move:
        mLocation = step.where;
        break;
    case Kind::Release:
        mButtonDown = false;
        event.what = mouseUp;
        break;
    case Kind::Key:
        mModifiers = step.modifiers;
        event.what = keyDown;
        event.message = step.value;
        break;
    case Kind::Modifiers:
        mModifiers = step.modifiers;
        break;
    case Kind::Ticks:
        if (mClock != nullptr) {
            mClock->Advance(step.value);
        }
        // Timers stepped by the clock run when their time has come.
        LTimerTask::RunDueTasks();
        break;
    }
    // Filled in after the switch, so a press carries its own new location and modifiers, while a
    // release uses what earlier steps left.
    if (event.what != nullEvent) {
        event.when = TickCount();
        event.where = mLocation;
        // btnState is set while the button is up, so a press event lacks it and a release event
        // has it.
        event.modifiers = mModifiers | (mButtonDown ? 0 : btnState);
    }
    return event;
}

bool ScriptedEventSource::NextEvent(EventRecord& outEvent) {
    outEvent = EventRecord();
    if (mSteps.empty()) {
        return false;
    }
    const Step step = mSteps.front();
    mSteps.pop_front();
    outEvent = Apply(step);
    // False also comes back for a move, a modifier change or a tick step, although its effect has
    // taken place; StepsLeft tells whether the script has ended.
    return outEvent.what != nullEvent;
}

void ScriptedEventSource::PumpTracking() {
    while (!mSteps.empty()) {
        const Step step = mSteps.front();
        mSteps.pop_front();
        ++mTrackingSteps;
        // The event is dropped here: a key step met while tracking changes the modifiers but is
        // not dispatched.
        Apply(step);
        if (step.kind == Kind::Press || step.kind == Kind::Move || step.kind == Kind::Release) {
            return;
        }
    }
    if (mButtonDown) {
        mRanDry = true;
        mButtonDown = false;
    }
}
