/*
 * Shows modal alerts by filling a parameter record and handing it to Present, the one place that
 * puts an alert on screen. The StopAlert, NoteAlert and CautionAlert overloads and NoteAlertShown
 * differ only in alert kind and text form and meet in ShowAlert, which sets up a single OK button.
 * Questions go through AskCautionItem, which adds the cancel button and possibly a third. Each
 * path also tells Present which item to report if the alert yields no answer.
 */
#include "CModalDialogs.h"

#include "UAlerts.h"
#include "UDesktop.h"

#include <string>

namespace {
// The first byte is the length: 3, 'a', 'b', 'c' gives "abc". A null pointer gives an empty view.
// The view points into the caller's bytes, so the callers copy it into a std::string.
std::string_view Counted(const unsigned char* text) {
    return text != nullptr ? std::string_view(reinterpret_cast<const char*>(text + 1), text[0])
                           : std::string_view();
}
} // namespace

SInt16 CModalDialogs::StopAlert(const unsigned char* title, const unsigned char* message) {
    return ShowAlert(kAlertStopAlert, std::string(Counted(title)), std::string(Counted(message)));
}

SInt16 CModalDialogs::NoteAlert(const unsigned char* title, const unsigned char* message) {
    return ShowAlert(kAlertNoteAlert, std::string(Counted(title)), std::string(Counted(message)));
}

SInt16 CModalDialogs::CautionAlert(const unsigned char* title, const unsigned char* message) {
    return ShowAlert(kAlertCautionAlert, std::string(Counted(title)), std::string(Counted(message)));
}

SInt16 CModalDialogs::StopAlert(std::string_view title, std::string_view message) {
    return ShowAlert(kAlertStopAlert, std::string(title), std::string(message));
}

SInt16 CModalDialogs::NoteAlert(std::string_view title, std::string_view message) {
    return ShowAlert(kAlertNoteAlert, std::string(title), std::string(message));
}

SInt16 CModalDialogs::CautionAlert(std::string_view title, std::string_view message) {
    return ShowAlert(kAlertCautionAlert, std::string(title), std::string(message));
}

SInt16 CModalDialogs::AskCautionItem(const ShownText& question, const ShownText& explanation,
                                     const char* action, const char* cancel, const char* other) {
    // param keeps only pointers to these strings, so they must stay in scope until Present
    // returns.
    const Str255 button(action);
    const Str255 cancelButton(cancel != nullptr ? cancel : "");
    const Str255 otherButton(other != nullptr ? other : "");
    AlertStdAlertParamRec param;
    param.movable = true;
    param.defaultText = button.data;
    param.cancelText = cancel != nullptr ? cancelButton.data : kAlertDefaultCancelText;
    param.otherText = other != nullptr ? otherButton.data : nullptr;
    param.cancelButton = kAlertStdAlertCancelButton;
    // An unanswered question counts as cancelled, so the action never goes ahead by default.
    return Present(kAlertCautionAlert, question, explanation, param, kAlertStdAlertCancelButton);
}

bool CModalDialogs::AskCaution(const ShownText& question, const ShownText& explanation, const char* action,
                               const char* cancel) {
    // No third button is passed, so every result other than OK, an unanswered alert included,
    // comes back as false.
    return AskCautionItem(question, explanation, action, cancel) == kAlertStdAlertOKButton;
}

SInt16 CModalDialogs::NoteAlertShown(const ShownText& title, const ShownText& message) {
    return ShowAlert(kAlertNoteAlert, title, message);
}

SInt16 CModalDialogs::ShowAlert(SInt16 kind, const ShownText& title, const ShownText& message) {
    AlertStdAlertParamRec param;
    param.movable = true;
    param.helpButton = false;
    param.defaultText = kAlertDefaultOKText;
    param.cancelText = nullptr;
    param.otherText = nullptr;
    param.defaultButton = kAlertStdAlertOKButton;
    // Item 0 means that no button stands for cancel, as this alert has only OK.
    param.cancelButton = 0;
    param.position = kWindowDefaultPosition;

    return Present(kind, title, message, param, kAlertStdAlertOKButton);
}

SInt16 CModalDialogs::Present(SInt16 kind, const ShownText& title, const ShownText& message,
                              const AlertStdAlertParamRec& param, SInt16 unanswered) {
    // The windows behind a modal alert are inactive while it is up.
    UDesktop::Deactivate();
    // Set beforehand so that the result is defined even if StandardAlertShown stores no item.
    SInt16 itemHit = unanswered;
    StandardAlertShown(static_cast<AlertType>(kind), title, message, &param, &itemHit);
    // Must follow every Deactivate, so keep any early return out of the lines between them.
    UDesktop::Activate();
    return itemHit;
}
