#pragma once
// Where the program's input comes from. The application's run loop and every mouse-tracking loop
// read input through the installed event source: on screen the Qt one (host), in tests a scripted
// one that plays a press, moves, a release, modifier changes and tick advances without a window
// system.

#include "Events.h"

class EventSource {
public:
    virtual ~EventSource() = default;

    // One pass of the run loop: lets pending input arrive. Returns true when a user event (mouse,
    // key, suspend/resume) came during the pass. An event that the application must still
    // dispatch is copied into outEvent; events the platform already delivered to their window
    // leave outEvent a null event.
    virtual bool NextEvent(EventRecord& outEvent) = 0;

    // Lets mouse input arrive while a tracking loop runs ("while the button is still down").
    // Nothing is dispatched: the loop reads the recorded state.
    virtual void PumpTracking() = 0;

    // Recorded input state: the button, the mouse in global coordinates, the modifier keys
    // (cmdKey, shiftKey, optionKey, controlKey).
    virtual bool ButtonIsDown() const = 0;
    virtual Point MouseLocation() const = 0;
    virtual UInt16 KeyModifiers() const = 0;

    // The desktop's start-drag distance: how far the mouse must move with the button down before
    // a press in selected text becomes a drag of that text.
    virtual SInt32 DesktopDragDistance() const { return 4; }

    // The source everything reads; nullptr means none (no input: the button is up, the mouse at
    // 0,0). The caller keeps ownership.
    static void Install(EventSource* source);
    static EventSource* Current();
};
