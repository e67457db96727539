#include "QtNoticePresenter.h"

#include "QtAlertPresenter.h"
#include "StQtModalDialog.h"

#include <QMessageBox>

#include <cstdio>

QtNoticePresenter::~QtNoticePresenter() {
    for (auto& [id, box] : mBoxes) {
        if (box != nullptr) {
            box->disconnect();
            delete box.data();
        }
    }
}

void QtNoticePresenter::Show(UNotices::Id id, const SAlertRequest& request, LWindow* over) {
    if (QtIsHeadless() && !mShowHeadless) {
        std::fprintf(stderr, "notice (no screen): %s: %s\n", request.title.c_str(), request.message.c_str());
        return;
    }
    // A child of the score's window: the window manager keeps it over that window, and it goes
    // when the window does.
    auto* box = new QMessageBox(QtModalParent(over));
    box->setWindowModality(Qt::NonModal);
    const std::map<QAbstractButton*, SInt16> items = QtFillAlertBox(*box, request);
    mBoxes[id] = box;
    QObject::connect(box, &QDialog::finished, box, [this, id, box, items, request] {
        // The answer is read before anything it does runs (a Save As dialog of its own).
        const SInt16 item = QtAnswerOf(*box, items, request);
        mBoxes.erase(id);
        box->deleteLater();
        UNotices::Answer(id, item);
    });
    box->show();
}

void QtNoticePresenter::Withdraw(UNotices::Id id) {
    const auto it = mBoxes.find(id);
    if (it == mBoxes.end()) {
        return;
    }
    QPointer<QMessageBox> box = it->second;
    mBoxes.erase(it);
    if (box != nullptr) {
        box->disconnect();
        box->hide();
        box->deleteLater();
    }
}

QMessageBox* QtNoticePresenter::Box(UNotices::Id id) const {
    const auto it = mBoxes.find(id);
    return it != mBoxes.end() ? it->second.data() : nullptr;
}
