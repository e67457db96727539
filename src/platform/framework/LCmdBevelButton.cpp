/*
 * Finishes the bevel button's own click handling before offering the stored command to the target
 * chain.
 */
#include "LCmdBevelButton.h"

#include "LCommander.h"

LCmdBevelButton::LCmdBevelButton(const SPaneDescription& d)
    : LBevelButton(d), mCommand(d.reader.GetLong("command")) {}

void LCmdBevelButton::HotSpotResult(SInt16 hotSpot) {
    LBevelButton::HotSpotResult(hotSpot);
    LCommander::ProcessUserCommand(mCommand);
}
