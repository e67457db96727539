#pragma once
// The standard alerts with one OK button, which every part of the program uses to tell the user
// of a failure or a condition, and the caution question before a command does what the user may
// not have expected. Titles and messages are Mac Roman, counted or of any length, or text as shown
// where they name a file.

#include "MacTypes.h"
#include "ShownText.h"

#include <string_view>

class CModalDialogs {
public:
    // Each returns the number of the button pressed: 1, the OK button.
    static SInt16 StopAlert(const unsigned char* title, const unsigned char* message);
    static SInt16 NoteAlert(const unsigned char* title, const unsigned char* message);
    static SInt16 CautionAlert(const unsigned char* title, const unsigned char* message);
    // A message put together by the program may be longer than a counted string holds.
    static SInt16 StopAlert(std::string_view title, std::string_view message);
    static SInt16 NoteAlert(std::string_view title, std::string_view message);
    static SInt16 CautionAlert(std::string_view title, std::string_view message);
    // A message that names a file, as the file system holds its name.
    static SInt16 NoteAlertShown(const ShownText& title, const ShownText& message);

    // A caution alert asking question, with the action's button (the default) and a Cancel button
    // that Escape takes; true for the action.
    static bool AskCaution(std::string_view question, std::string_view explanation, std::string_view action);

private:
    static SInt16 ShowAlert(SInt16 kind, const ShownText& title, const ShownText& message);
};
