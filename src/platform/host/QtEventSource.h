#pragma once
// The event source on screen. An application-wide event filter records the mouse (global
// location, button) and the modifier keys from every input event. A run-loop pass processes Qt's
// pending events (window hosts dispatch their own input); a tracking pump processes them too but
// keeps mouse and key input away from widgets, so that only the tracking loop sees it. A timer
// wakes the loop every tick so that repeaters and tracking loops run while nothing happens.

#include "EventSource.h"

#include <memory>

class QtEventSource final : public EventSource {
public:
    QtEventSource();
    ~QtEventSource() override;

    bool NextEvent(EventRecord& outEvent) override;
    void PumpTracking() override;
    bool ButtonIsDown() const override;
    Point MouseLocation() const override;
    UInt16 KeyModifiers() const override;
    SInt32 DesktopDragDistance() const override;

    // An event for the application to dispatch on the next pass (suspend and resume).
    void PostEvent(const EventRecord& event);

private:
    class Filter;
    std::unique_ptr<Filter> mFilter;
};
