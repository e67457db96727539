#pragma once
// The standard alerts with one OK button, which every part of the program uses to tell the user
// of a failure or a condition. Titles and messages are counted Mac Roman strings.

#include "MacTypes.h"

class CModalDialogs {
public:
    // Each returns the number of the button pressed: 1, the OK button.
    static SInt16 StopAlert(const unsigned char* title, const unsigned char* message);
    static SInt16 NoteAlert(const unsigned char* title, const unsigned char* message);
    static SInt16 CautionAlert(const unsigned char* title, const unsigned char* message);

private:
    static SInt16 ShowAlert(SInt16 kind, const unsigned char* title, const unsigned char* message);
};
