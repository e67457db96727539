#pragma once
// Stands in for the alert box while it lives: records every alert and answers at once, as if the
// user pressed Return (the default button; Escape's for an alert without one) unless told another
// answer.

#include "UAlerts.h"

#include <functional>
#include <vector>

class AlertRecorder : public UAlerts::Presenter {
public:
    AlertRecorder() : mPrevious(UAlerts::SetPresenter(this)) {}
    ~AlertRecorder() override { UAlerts::SetPresenter(mPrevious); }
    AlertRecorder(const AlertRecorder&) = delete;
    AlertRecorder& operator=(const AlertRecorder&) = delete;

    SInt16 Present(const SAlertRequest& request) override {
        alerts.push_back(request);
        if (whilePresented) {
            whilePresented(request);
        }
        return answer != 0 ? answer : request.UnattendedAnswer();
    }

    std::vector<SAlertRequest> alerts;
    SInt16 answer = 0; // 0: as nobody chose (SAlertRequest::UnattendedAnswer)
    std::function<void(const SAlertRequest&)> whilePresented;

private:
    UAlerts::Presenter* mPrevious;
};
