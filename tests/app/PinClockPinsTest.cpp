// The pin clock turns the program's own pins: a queued pin follows the clock's angle.

#include "PinClockPins.h"
#include "CPin.h"
#include "CPinClockEventButton.h"
#include "ControlTestWindow.h"
#include "UNotationFonts.h"
#include "globals.h"

#include <gtest/gtest.h>

namespace pinclockpins {

TEST(PinClockPins, TheClockTurnsAQueuedPinToItsAngle) {
    UNotationFonts::Activate();
    InstallPinClockPins();
    ControlTestWindow w;
    auto* clock = w.Make<CPinClockEventButton>(
        R"({ "frame": [10, 10, 80, 80], "graphicsType": "PICT", "normal": 9999, "message": 5650 })");
    struct SCase {
        SInt16 id;
        SInt16 angle;
        SInt16 direction;
    };
    // The same angle of 100 gives direction 4, 2, 1 or 3 depending on the kind of pin, and the
    // black pin at 350 is expected back at direction 0, so angles just short of a full turn wrap
    // round.
    const SCase cases[] = {{CPin::BlackPinId, 100, 4},
                           {CPin::BlackPinId, 350, 0},
                           {CPin::StagePositionId, 100, 2},
                           {CPin::TwoPositionBlackPinId, 100, 1},
                           {CPin::FourteenStepPinId, 100, 3}};
    for (const SCase& c : cases) {
        CPin* pin = CPin::MakePin(c.id);
        // Read before the clock turns the pin, as the base for the character check: a black pin at
        // 100 must show first + 4.
        const SInt16 first = pin->GetChar();
        // UpdateQueuedPin is given only an angle, so the pin has to reach it through this global
        // list.
        gPlacementList.InsertItemsAt(1, 1, pin);
        EXPECT_EQ(clock->UpdateQueuedPin(c.angle), pin) << c.id;
        EXPECT_EQ(pin->GetDirection(), c.direction) << c.id;
        EXPECT_EQ(pin->GetChar(), first + c.direction) << c.id;
        // The list outlives each pass; emptying it leaves the next case's pin alone in the queue.
        ClearOwnedSignList(gPlacementList);
    }
}

} // namespace pinclockpins
