#pragma once
// Stands in for the alert box while it lives: records every alert and answers at once, as if the
// user pressed Return (the default button; Escape's for an alert without one) unless told another
// answer.
//
// alerts holds each one's texts in the program's Mac Roman, as the program wrote them (a letter
// Mac Roman lacks, as in some file names, reads "?" there); shown holds them as the user sees them
// (UTF-8).

#include "MacRoman.h"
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
        shown.push_back(request);
        SAlertRequest macRoman = request;
        for (std::string* text : {&macRoman.title, &macRoman.message, &macRoman.defaultText,
                                  &macRoman.cancelText, &macRoman.otherText}) {
            *text = Utf8ToMacRoman(*text);
        }
        alerts.push_back(macRoman);
        if (whilePresented) {
            whilePresented(macRoman);
        }
        return answer != 0 ? answer : request.UnattendedAnswer();
    }

    std::vector<SAlertRequest> alerts;
    std::vector<SAlertRequest> shown;
    SInt16 answer = 0; // 0: as nobody chose (SAlertRequest::UnattendedAnswer)
    std::function<void(const SAlertRequest&)> whilePresented;

private:
    UAlerts::Presenter* mPrevious;
};
