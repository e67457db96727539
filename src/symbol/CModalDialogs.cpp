#include "CModalDialogs.h"

#include "UAlerts.h"
#include "UDesktop.h"

SInt16 CModalDialogs::StopAlert(const unsigned char* title, const unsigned char* message) {
    return ShowAlert(kAlertStopAlert, title, message);
}

SInt16 CModalDialogs::NoteAlert(const unsigned char* title, const unsigned char* message) {
    return ShowAlert(kAlertNoteAlert, title, message);
}

SInt16 CModalDialogs::CautionAlert(const unsigned char* title, const unsigned char* message) {
    return ShowAlert(kAlertCautionAlert, title, message);
}

SInt16 CModalDialogs::ShowAlert(SInt16 kind, const unsigned char* title, const unsigned char* message) {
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
