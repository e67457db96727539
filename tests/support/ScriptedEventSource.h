#pragma once
// An event source that plays a script: press at p, move to q, release, key presses, modifier
// changes and tick advances, one step at a time. Installed for its lifetime.
//
// A run-loop pass takes one step; presses, releases and keys come back as events for the
// application to dispatch, the other steps are not events. A tracking pump takes steps until one
// has moved the mouse or changed the button. A tick step also runs the timers that the tick clock
// steps (LTimerTask::SetTickDriven). A tracking loop that runs out of script with the
// button down gets a release, so that a faulty test ends instead of hanging (RanDry tells).

#include "EventSource.h"

#include <deque>

class VirtualClock;

class ScriptedEventSource final : public EventSource {
public:
    // Tick steps advance the clock, when one is given.
    explicit ScriptedEventSource(VirtualClock* clock = nullptr);
    ~ScriptedEventSource() override;
    ScriptedEventSource(const ScriptedEventSource&) = delete;
    ScriptedEventSource& operator=(const ScriptedEventSource&) = delete;

    // Script steps, played in order. Points are global.
    ScriptedEventSource& Press(Point where, UInt16 modifiers = 0);
    ScriptedEventSource& MoveTo(Point where);
    ScriptedEventSource& Release();
    ScriptedEventSource& KeyDown(UInt8 character, UInt16 modifiers = 0, UInt8 keyCode = 0);
    ScriptedEventSource& SetModifiers(UInt16 modifiers);
    ScriptedEventSource& AdvanceTicks(UInt32 ticks);

    bool NextEvent(EventRecord& outEvent) override;
    void PumpTracking() override;
    bool ButtonIsDown() const override { return mButtonDown; }
    Point MouseLocation() const override { return mLocation; }
    UInt16 KeyModifiers() const override { return mModifiers; }
    // The desktop's start-drag distance this source answers (the base's until set).
    SInt32 DesktopDragDistance() const override {
        return mDesktopDragDistance > 0 ? mDesktopDragDistance : EventSource::DesktopDragDistance();
    }
    void SetDesktopDragDistance(SInt32 distance) { mDesktopDragDistance = distance; }

    size_t StepsLeft() const { return mSteps.size(); }
    bool RanDry() const { return mRanDry; }
    // How many steps tracking pumps took.
    int TrackingSteps() const { return mTrackingSteps; }

private:
    enum class Kind { Press, Move, Release, Key, Modifiers, Ticks };
    struct Step {
        Kind kind;
        Point where;
        UInt16 modifiers = 0;
        UInt32 value = 0;
    };
    // Applies the step; returns the event it makes (nullEvent for none).
    EventRecord Apply(const Step& step);
    ScriptedEventSource& Add(Step step);

    VirtualClock* mClock;
    EventSource* mPrevious;
    std::deque<Step> mSteps;
    Point mLocation;
    bool mButtonDown = false;
    UInt16 mModifiers = 0;
    bool mRanDry = false;
    int mTrackingSteps = 0;
    SInt32 mDesktopDragDistance = 0;
};
