/*
 * Splits an event's message into its character and key codes and matches them against groups of
 * codes that do not overlap, so the order of the tests does not change the answer. A code that no
 * group claims, such as tab (9) or return (13), is passed up.
 */
#include "CKeyFilters.h"

namespace {
constexpr UInt8 kHomeChar = 1;
constexpr UInt8 kEndChar = 4;
constexpr UInt8 kBackspaceChar = 8;
constexpr UInt8 kPageUpChar = 11;
constexpr UInt8 kPageDownChar = 12;
constexpr UInt8 kClearChar = 27; // escape's code, sent by the keypad's clear key too
constexpr UInt8 kClearKeyCode = 0x47;
constexpr UInt8 kLeftArrowChar = 28;
constexpr UInt8 kDownArrowChar = 31;
constexpr UInt8 kForwardDeleteChar = 127;
} // namespace

bool CKeyFilters::IsPrintingChar(UInt16 ch) {
    return ch >= 32 && ch <= 255 && ch != kForwardDeleteChar;
}

EKeyStatus CKeyFilters::PrintingCharField(const EventRecord& event) {
    const UInt8 c = UInt8(event.message & 0xFF);
    const UInt8 keyCode = UInt8((event.message >> 8) & 0xFF);
    if (c == kBackspaceChar) {
        return keyStatus_TEDelete;
    }
    if (c >= kLeftArrowChar && c <= kDownArrowChar) {
        return keyStatus_TECursor;
    }
    // Code 27 needs the key code as well: with 0x47 it is an extra editing key, with another key
    // code it matches nothing and is passed up.
    if (c == kHomeChar || c == kEndChar || c == kPageUpChar || c == kPageDownChar ||
        c == kForwardDeleteChar || (c == kClearChar && keyCode == kClearKeyCode)) {
        return keyStatus_ExtraEdit;
    }
    if (IsPrintingChar(c)) {
        return keyStatus_Input;
    }
    return keyStatus_PassUp;
}
