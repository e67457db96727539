#include "QtAlertPresenter.h"

#include "MacRoman.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>

#include <cstdio>
#include <map>

namespace {

// Alert texts are Mac Roman and break lines with carriage returns.
QString ToQString(const std::string& macRoman) {
    QString text = QString::fromStdString(MacRomanToUtf8(macRoman));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

QMessageBox::Icon IconOf(AlertType kind) {
    switch (kind) {
    case kAlertStopAlert:
        return QMessageBox::Critical;
    case kAlertNoteAlert:
        return QMessageBox::Information;
    case kAlertCautionAlert:
        return QMessageBox::Warning;
    case kAlertPlainAlert:
        break;
    }
    return QMessageBox::NoIcon;
}

bool IsHeadless() {
    const QString platform = QGuiApplication::platformName();
    return platform == QLatin1String("offscreen") || platform == QLatin1String("minimal");
}

} // namespace

SInt16 QtAlertPresenter::Present(const SAlertRequest& request) {
    if (IsHeadless() && !mShowHeadless) {
        std::fprintf(stderr, "alert (no screen): %s: %s\n", request.title.c_str(), request.message.c_str());
        return request.defaultButton;
    }

    QMessageBox box(IconOf(request.kind), QString(), ToQString(request.title));
    box.setInformativeText(ToQString(request.message));
    std::map<QAbstractButton*, SInt16> items;
    auto addButton = [&](const std::string& text, QMessageBox::ButtonRole role, SInt16 item) {
        if (text.empty()) {
            return;
        }
        QPushButton* button = box.addButton(ToQString(text), role);
        items[button] = item;
        if (item == request.defaultButton) {
            box.setDefaultButton(button);
        }
        if (item == request.cancelButton) {
            box.setEscapeButton(button);
        }
    };
    addButton(request.defaultText, QMessageBox::AcceptRole, kAlertStdAlertOKButton);
    addButton(request.cancelText, QMessageBox::RejectRole, kAlertStdAlertCancelButton);
    addButton(request.otherText, QMessageBox::DestructiveRole, kAlertStdAlertOtherButton);
    if (request.helpButton) {
        items[box.addButton(QMessageBox::Help)] = kAlertStdAlertHelpButton;
    }
    box.exec();

    const auto it = items.find(box.clickedButton());
    if (it != items.end()) {
        return it->second;
    }
    return request.cancelButton != 0 ? request.cancelButton : request.defaultButton;
}

void QtAlertPresenter::Install() {
    static QtAlertPresenter presenter;
    UAlerts::SetPresenter(&presenter);
}
