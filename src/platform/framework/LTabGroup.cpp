/*
 * Moves the keyboard among the group's subcommanders, wrapping round at both ends. Tab with
 * Command, Option or Control held goes to LCommander like other keys.
 */
#include "LTabGroup.h"

enum : UInt8 { char_Tab = 9 };

namespace {

bool CanTake(LCommander* commander) {
    // A commander that is not an LFocusable sets no condition and counts as able.
    const auto* focusable = dynamic_cast<const LFocusable*>(commander);
    return focusable == nullptr || focusable->CanTakeFocus();
}

} // namespace

Boolean LTabGroup::HandleKeyPress(const EventRecord& keyEvent) {
    if (UInt8(keyEvent.message & 0xFF) == char_Tab &&
        (keyEvent.modifiers & (cmdKey | optionKey | controlKey)) == 0) {
        RotateTarget((keyEvent.modifiers & shiftKey) != 0);
        return true;
    }
    return LCommander::HandleKeyPress(keyEvent);
}

Boolean LTabGroup::RotateTarget(Boolean backward) {
    const TArray<LCommander*>& subs = GetSubCommanders();
    const SInt32 count = subs.GetCount();
    if (count == 0) {
        return false;
    }
    SInt32 current = 0;
    for (SInt32 i = 1; i <= count; ++i) {
        if (subs[i]->IsOnDuty()) {
            current = i;
        }
    }
    for (SInt32 step = 1; step <= count; ++step) {
        // Positions count from 1. Adding count before the second % keeps backward steps from going
        // negative: from field 1 of 3, -1 becomes 2, which is field 3. With no field on duty, the
        // search begins at the first field, or at the last when going backward.
        SInt32 next = current == 0 ? (backward ? count + 1 - step : step)
                                   : ((current - 1 + (backward ? -step : step)) % count + count) % count + 1;
        if (CanTake(subs[next])) {
            SetLatentSub(subs[next]);
            return SwitchTarget(subs[next]);
        }
    }
    return false;
}

void LTabGroup::ChooseFirstField() {
    const TArray<LCommander*>& subs = GetSubCommanders();
    for (SInt32 i = 1; i <= subs.GetCount(); ++i) {
        if (CanTake(subs[i])) {
            SetLatentSub(subs[i]);
            return;
        }
    }
}
