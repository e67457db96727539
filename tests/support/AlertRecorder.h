#pragma once
// Stands in for the alert box while it lives: records every alert and answers at once, as if the
// user pressed Return (the default button; Escape's for an alert without one) unless told another
// answer.
//
// It stands in for the notices that come by themselves as well, recorded with the alerts: a notice
// stands unanswered (in standing) until the test answers it, or at once with answer when one is
// set.
//
// alerts holds each one's texts in the program's Mac Roman, as the program wrote them (a letter
// Mac Roman lacks, as in some file names, reads "?" there); shown holds them as the user sees them
// (UTF-8).

#include "MacRoman.h"
#include "UAlerts.h"
#include "UNotices.h"

#include <functional>
#include <map>
#include <vector>

class AlertRecorder : public UAlerts::Presenter, public UNotices::Presenter {
public:
    AlertRecorder()
        : mPrevious(UAlerts::SetPresenter(this)), mPreviousNotices(UNotices::SetPresenter(this)) {}
    ~AlertRecorder() override {
        UNotices::SetPresenter(mPreviousNotices);
        UAlerts::SetPresenter(mPrevious);
    }
    AlertRecorder(const AlertRecorder&) = delete;
    AlertRecorder& operator=(const AlertRecorder&) = delete;

    void Show(UNotices::Id id, const SAlertRequest& request, LWindow* over) override {
        Record(request);
        if (answer != 0) {
            UNotices::Answer(id, answer);
            return;
        }
        standing[id] = SNotice{alerts.back(), over};
    }
    void Withdraw(UNotices::Id id) override { standing.erase(id); }
    // The user's answer to the notice that stands with that title (Mac Roman); false when none does.
    bool AnswerNotice(const std::string& title, SInt16 item) {
        for (const auto& [id, notice] : standing) {
            if (notice.request.title == title) {
                const UNotices::Id which = id;
                standing.erase(which);
                UNotices::Answer(which, item);
                return true;
            }
        }
        return false;
    }
    // The titles of the notices that stand now (Mac Roman).
    std::vector<std::string> StandingTitles() const {
        std::vector<std::string> titles;
        for (const auto& [id, notice] : standing) {
            titles.push_back(notice.request.title);
        }
        return titles;
    }

    SInt16 Present(const SAlertRequest& request) override {
        Record(request);
        return answer != 0 ? answer : request.UnattendedAnswer();
    }

    struct SNotice {
        SAlertRequest request; // Mac Roman, as in alerts
        LWindow* over = nullptr;
    };
    std::map<UNotices::Id, SNotice> standing;

private:
    void Record(const SAlertRequest& request) {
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
    }

public:
    std::vector<SAlertRequest> alerts;
    std::vector<SAlertRequest> shown;
    SInt16 answer = 0; // 0: as nobody chose (SAlertRequest::UnattendedAnswer)
    std::function<void(const SAlertRequest&)> whilePresented;

private:
    UAlerts::Presenter* mPrevious;
    UNotices::Presenter* mPreviousNotices;
};
