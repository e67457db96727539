#pragma once

#include "Events.h"

// A mouse-down as handed to a pane's click handler.
struct SMouseDownEvent {
    Point wherePort;
    Point whereLocal;
    EventRecord macEvent;
    Boolean delaySelect = false;
};
