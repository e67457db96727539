#include "CModalDialogs.h"

#include "UAlerts.h"
#include "UDesktop.h"

namespace {
std::string_view Counted(const unsigned char* text) {
    return text != nullptr ? std::string_view(reinterpret_cast<const char*>(text + 1), text[0])
                           : std::string_view();
}
} // namespace

SInt16 CModalDialogs::StopAlert(const unsigned char* title, const unsigned char* message) {
    return ShowAlert(kAlertStopAlert, Counted(title), Counted(message));
}

SInt16 CModalDialogs::NoteAlert(const unsigned char* title, const unsigned char* message) {
    return ShowAlert(kAlertNoteAlert, Counted(title), Counted(message));
}

SInt16 CModalDialogs::CautionAlert(const unsigned char* title, const unsigned char* message) {
    return ShowAlert(kAlertCautionAlert, Counted(title), Counted(message));
}

SInt16 CModalDialogs::StopAlert(std::string_view title, std::string_view message) {
    return ShowAlert(kAlertStopAlert, title, message);
}

SInt16 CModalDialogs::NoteAlert(std::string_view title, std::string_view message) {
    return ShowAlert(kAlertNoteAlert, title, message);
}

SInt16 CModalDialogs::CautionAlert(std::string_view title, std::string_view message) {
    return ShowAlert(kAlertCautionAlert, title, message);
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

SInt16 CModalDialogs::ShowAlert(SInt16 kind, std::string_view title, std::string_view message) {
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
    StandardAlert(static_cast<AlertType>(kind), title, message, &param, &itemHit);
    UDesktop::Activate();
    return itemHit;
}
