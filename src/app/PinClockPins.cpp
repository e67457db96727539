/*
 * Hands CPinClockEventButton the functions that recognise pins among symbols and turn them, during
 * static initialisation and on each later call.
 */
#include "PinClockPins.h"

#include "CPin.h"
#include "CPinClockEventButton.h"

void InstallPinClockPins() {
    SPinClockPinKind kind;
    kind.isPin = [](const CSymbol& sign) { return dynamic_cast<const CPin*>(&sign) != nullptr; };
    kind.isExactlyPin = [](const CSymbol& sign) { return IsExactly<CPin>(&sign); };
    kind.rotateToAngle = [](CRotator& pin, SInt16 angle) { pin.RotateToAngle(angle, false); };
    CPinClockEventButton::InstallPinKind(kind);
}

namespace {
// The comma expression makes the call and yields the constant's value.
[[maybe_unused]] const bool sInstalled = (InstallPinClockPins(), true);
} // namespace
