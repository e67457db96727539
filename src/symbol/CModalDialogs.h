#pragma once
// The standard alerts with one OK button, which every part of the program uses to tell the user
// of a failure or a condition, and the caution question before a command does what the user may
// not have expected. Titles and messages are Mac Roman, counted or of any length, or text as shown
// where they name a file.

#include "MacTypes.h"
#include "ShownText.h"

#include <string_view>

struct AlertStdAlertParamRec;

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

    // A caution alert asking question, with the action's button (the default), a cancel button
    // that Escape takes, labelled cancel or Cancel, and another button where other is given
    // (button texts Mac Roman). The item of the button pressed.
    static SInt16 AskCautionItem(const ShownText& question, const ShownText& explanation, const char* action,
                                 const char* cancel = nullptr, const char* other = nullptr);
    // The same with the action and the cancel button alone; true for the action.
    static bool AskCaution(const ShownText& question, const ShownText& explanation, const char* action,
                           const char* cancel = nullptr);

private:
    static SInt16 ShowAlert(SInt16 kind, const ShownText& title, const ShownText& message);
    // The alert shown while the windows behind it are inactive; unanswered is the item of an alert
    // nobody answered.
    static SInt16 Present(SInt16 kind, const ShownText& title, const ShownText& message,
                          const AlertStdAlertParamRec& param, SInt16 unanswered);
};
