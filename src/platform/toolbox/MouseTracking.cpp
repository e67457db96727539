/*
 * Answers polled questions about mouse and keyboard from the current EventSource, and with neutral
 * values when there is none: button up, no modifiers, the zero point. Tracking loops call
 * StillDown, which pumps the source before reading the button, so that its state can change
 * between rounds. A depth counter marks the time spent in such a pump.
 */
#include "MouseTracking.h"

#include "TickClock.h"

#include <algorithm>
#include <cstdlib>

namespace {

MouseLocaliser sLocaliser = nullptr;
// A count and not a flag, so that a pump started inside another does not end the outer one's mark.
int sTrackingDepth = 0;

// Marks the pump as a tracking pump for the host, also when it throws.
class StTrackingPump {
public:
    StTrackingPump() { ++sTrackingDepth; }
    ~StTrackingPump() { --sTrackingDepth; }
    StTrackingPump(const StTrackingPump&) = delete;
    StTrackingPump& operator=(const StTrackingPump&) = delete;
};

void PumpTracking() {
    if (EventSource* source = EventSource::Current()) {
        StTrackingPump tracking;
        source->PumpTracking();
    }
}

} // namespace

Boolean Button() {
    const EventSource* source = EventSource::Current();
    return source != nullptr && source->ButtonIsDown();
}

Boolean StillDown() {
    // Pumping comes first; a loop that only read the button might never see it released.
    PumpTracking();
    return Button();
}

namespace {

Boolean WaitMouseMovedBy(Point startGlobal, SInt32 threshold) {
    const EventSource* source = EventSource::Current();
    if (source == nullptr) {
        return false;
    }
    while (StillDown()) {
        const Point now = source->MouseLocation();
        // Each axis is tested alone: with a threshold of 4, a move of 3 across and 3 down does not
        // count. False means that the button came up first.
        if (std::abs(now.h - startGlobal.h) >= threshold || std::abs(now.v - startGlobal.v) >= threshold) {
            return true;
        }
    }
    return false;
}

} // namespace

Boolean WaitMouseMoved(Point startGlobal) {
    return WaitMouseMovedBy(startGlobal, kMouseMovedDistance);
}

Boolean WaitMouseMovedForTextDrag(Point startGlobal) {
    const EventSource* source = EventSource::Current();
    return WaitMouseMovedBy(startGlobal,
                            source != nullptr ? source->DesktopDragDistance() : kMouseMovedDistance);
}

Point GetGlobalMouse() {
    const EventSource* source = EventSource::Current();
    return source != nullptr ? source->MouseLocation() : Point{};
}

// Gives the point in the localiser's coordinates when one is set, otherwise in global ones.
void GetMouse(Point* outWhere) {
    const Point global = GetGlobalMouse();
    *outWhere = sLocaliser != nullptr ? sLocaliser(global) : global;
}

UInt16 GetCurrentKeyModifiers() {
    const EventSource* source = EventSource::Current();
    return source != nullptr ? source->KeyModifiers() : 0;
}

void GetKeys(KeyMapByteArray outKeys) {
    std::fill(outKeys, outKeys + sizeof(KeyMapByteArray), UInt8(0));
    const UInt16 modifiers = GetCurrentKeyModifiers();
    const struct {
        UInt16 modifier;
        UInt8 keyCode;
    } keys[] = {{cmdKey, 0x37}, {shiftKey, 0x38}, {alphaLock, 0x39}, {optionKey, 0x3A}, {controlKey, 0x3B}};
    for (const auto& key : keys) {
        if ((modifiers & key.modifier) != 0) {
            // The map has one bit per key code, eight to a byte: 0x37 sets bit 7 of byte 6, and
            // 0x38 sets bit 0 of byte 7. Only the listed modifier keys are ever reported.
            outKeys[key.keyCode >> 3] |= UInt8(1u << (key.keyCode & 7));
        }
    }
}

Boolean InMouseTracking() {
    return sTrackingDepth > 0;
}

void SetMouseLocaliser(MouseLocaliser localiser) {
    sLocaliser = localiser;
}

EventRecord MakeNullEvent() {
    EventRecord event;
    event.what = nullEvent;
    event.when = TickCount();
    event.where = GetGlobalMouse();
    const EventSource* source = EventSource::Current();
    event.modifiers = GetCurrentKeyModifiers();
    // Without a source the button counts as up, in agreement with Button().
    if (source == nullptr || !source->ButtonIsDown()) {
        event.modifiers |= btnState; // set while the button is up, as event records always had it
    }
    return event;
}
