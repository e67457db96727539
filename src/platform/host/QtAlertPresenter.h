#pragma once
// Shows the standard alert as a Qt message box and waits for the user.

#include "UAlerts.h"

#include <map>

class QAbstractButton;
class QMessageBox;

class QtAlertPresenter : public UAlerts::Presenter {
public:
    // On a platform without a screen (offscreen, minimal) the box is not opened and it is answered
    // as nobody chose (SAlertRequest::UnattendedAnswer), unless showHeadless asks for the box anyway (tests
    // of the box itself).
    explicit QtAlertPresenter(bool showHeadless = false) : mShowHeadless(showHeadless) {}

    SInt16 Present(const SAlertRequest& request) override;

    // Installs one presenter for the whole run of the application.
    static void Install();

private:
    bool mShowHeadless;
};

// Whether the program runs without a screen (offscreen, minimal).
bool QtIsHeadless();
// Gives the box the request's texts, icon and buttons (with the keyboard rules of an alert
// without a default); returns the item of each button.
std::map<QAbstractButton*, SInt16> QtFillAlertBox(QMessageBox& box, const SAlertRequest& request);
// The item of the button that ended the box; Escape's (or the unattended answer) when none did.
SInt16 QtAnswerOf(const QMessageBox& box, const std::map<QAbstractButton*, SInt16>& items,
                  const SAlertRequest& request);
