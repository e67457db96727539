/*
 * Gives the tool windows their shared behaviour: selection and queue calls pass on to CSymbol, and
 * the modifier tests all go through IsKeyPressed.
 */
#include "CTanzoPalette.h"

#include "CSymbol.h"
#include "Cursors.h"
#include "MouseTracking.h"
#include "UReanimator.h"

CTanzoPalette::CTanzoPalette(const SPaneDescription& description)
    : LWindow(UReanimator::ReadWindowInfo(description, EWindowKind::Floating), description.commander) {}

void CTanzoPalette::MakeAllCold() {
    CSymbol::MakeAllCold();
}

void CTanzoPalette::ClearPlacementList() {
    CSymbol::ClearPlacementList();
}

Boolean CTanzoPalette::IsKeyPressed(UInt16 keyCode) {
    // A code past the end of the key map would read outside the array, so it counts as not
    // pressed.
    if (keyCode >= sizeof(KeyMapByteArray) * 8) {
        return false;
    }
    KeyMapByteArray keys;
    GetKeys(keys);
    // The upper bits of the code pick the byte and the low three the bit: Shift, 0x38, is byte 7,
    // bit 0.
    return (keys[keyCode >> 3] & (1u << (keyCode & 7))) != 0;
}

Boolean CTanzoPalette::IsShiftPressed() {
    return IsKeyPressed(kShiftKeyCode);
}

Boolean CTanzoPalette::IsOptionPressed() {
    return IsKeyPressed(kOptionKeyCode);
}

Boolean CTanzoPalette::IsCommandPressed() {
    return IsKeyPressed(kCommandKeyCode);
}

Boolean CTanzoPalette::IsControlPressed() {
    return IsKeyPressed(kControlKeyCode);
}

void CTanzoPalette::ListenToMessage(MessageT, void*) {}

void CTanzoPalette::ClickInGoAway() {
    Hide();
}

void CTanzoPalette::AdjustMouse(Point, const EventRecord&, RgnHandle) {
    SetCursor(nullptr);
}
