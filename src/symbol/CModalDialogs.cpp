#include "CModalDialogs.h"

#include "UAlerts.h"
#include "UDesktop.h"

#include <string>

namespace {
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

bool CModalDialogs::AskCaution(std::string_view question, std::string_view explanation,
                               std::string_view action) {
    const Str255 button(action);
    AlertStdAlertParamRec param;
    param.movable = true;
    param.defaultText = button.data;
    param.cancelText = kAlertDefaultCancelText;
    param.cancelButton = kAlertStdAlertCancelButton;
    UDesktop::Deactivate();
    SInt16 item = kAlertStdAlertCancelButton;
    StandardAlert(kAlertCautionAlert, question, explanation, &param, &item);
    UDesktop::Activate();
    return item == kAlertStdAlertOKButton;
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
    param.cancelButton = 0;
    param.position = kWindowDefaultPosition;

    // The windows behind a modal alert are inactive while it is up.
    UDesktop::Deactivate();
    SInt16 itemHit = kAlertStdAlertOKButton;
    StandardAlertShown(static_cast<AlertType>(kind), title, message, &param, &itemHit);
    UDesktop::Activate();
    return itemHit;
}
