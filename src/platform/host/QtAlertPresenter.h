#pragma once
// Shows the standard alert as a Qt message box and waits for the user.

#include "UAlerts.h"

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
