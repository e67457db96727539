#pragma once
// Sorts a key press for a text field: the keys the text takes as typed input, the keys that
// delete or move the caret, the few editing keys a text leaves to others, and everything that
// goes up the chain of command.

#include "Events.h"

// How a text field treats a key.
enum EKeyStatus : SInt16 {
    keyStatus_Input = 0,     // typed into the text
    keyStatus_TEDelete = 1,  // backspace
    keyStatus_TECursor = 2,  // the arrow keys
    keyStatus_ExtraEdit = 3, // home, end, page up, page down, forward delete, keypad clear
    keyStatus_PassUp = 6,    // not the text's
};

class CKeyFilters {
public:
    // Whether a character code is one a text takes as typed input: the codes 32 to 255 but 127.
    // The control codes below 32 have no glyph in any font here, so none of them is typed.
    static bool IsPrintingChar(UInt16 ch);
    // The status of a key-down event: the character code is the message's low byte, the key
    // code the next byte (it tells the keypad's clear key from escape).
    static EKeyStatus PrintingCharField(const EventRecord& event);
};
