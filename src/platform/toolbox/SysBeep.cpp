/*
 * Passes each beep to one replaceable handler, held in a function-local static; while it is empty,
 * beeps do nothing.
 */
#include "SysBeep.h"

#include <utility>

namespace {

BeepHandler& Handler() {
    static BeepHandler handler;
    return handler;
}

} // namespace

BeepHandler SetBeepHandler(BeepHandler handler) {
    return std::exchange(Handler(), std::move(handler));
}

void SysBeep(SInt16 duration) {
    if (Handler()) {
        Handler()(duration);
    }
}
