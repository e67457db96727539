#pragma once
// Shows the notices the program gives by itself as message boxes that do not wait: each stands
// beside the window it is about (a window of its own, kept over that window by the window
// manager), with no button that Return or Space would press, while the program goes on.

#include "UNotices.h"

#include <QPointer>

#include <map>

class QMessageBox;

class QtNoticePresenter : public UNotices::Presenter {
public:
    // Without a screen (offscreen, minimal) no box opens and the notice stands unseen, unless
    // showHeadless asks for the box anyway (tests of the box itself).
    explicit QtNoticePresenter(bool showHeadless = false) : mShowHeadless(showHeadless) {}
    ~QtNoticePresenter() override;
    QtNoticePresenter(const QtNoticePresenter&) = delete;
    QtNoticePresenter& operator=(const QtNoticePresenter&) = delete;

    void Show(UNotices::Id id, const SAlertRequest& request, LWindow* over) override;
    void Withdraw(UNotices::Id id) override;

    // The box of a notice that stands; nullptr when there is none on the screen.
    QMessageBox* Box(UNotices::Id id) const;

private:
    bool mShowHeadless;
    std::map<UNotices::Id, QPointer<QMessageBox>> mBoxes;
};
