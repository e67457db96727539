#include "QtAlertPresenter.h"

#include "StQtModalDialog.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>

#include <cstdio>
#include <map>

namespace {

QString ToQString(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

// A label wraps its text only between words, and the box grows to its longest word: a file name
// without spaces could push the box past the screen's edge and the rest of the line out of sight.
// Long runs without a space get places to break (invisible ones) every so many characters.
QString BreakLongWords(const QString& text) {
    constexpr int kLongestRun = 32;
    QString out;
    out.reserve(text.size() + text.size() / kLongestRun);
    int run = 0;
    for (const QChar c : text) {
        if (c.isSpace()) {
            run = 0;
        } else if (++run > kLongestRun) {
            out += QChar(0x200B);
            run = 1;
        }
        out += c;
    }
    return out;
}

// Alert texts break lines with carriage returns. They are shown as markup made here, so that a
// "<" in a file name cannot turn the rest of the text into markup.
QString ToMarkup(const std::string& utf8, bool bold) {
    QString text = BreakLongWords(ToQString(utf8)).toHtmlEscaped();
    text.replace(QLatin1Char('\r'), QLatin1String("<br>"));
    return bold ? QLatin1String("<p><b>") + text + QLatin1String("</b></p>")
                : QLatin1String("<p>") + text + QLatin1String("</p>");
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

} // namespace

bool QtIsHeadless() {
    const QString platform = QGuiApplication::platformName();
    return platform == QLatin1String("offscreen") || platform == QLatin1String("minimal");
}

std::map<QAbstractButton*, SInt16> QtFillAlertBox(QMessageBox& box, const SAlertRequest& request) {
    // The title is the main text, in bold; the message explains below it.
    box.setIcon(IconOf(request.kind));
    box.setTextFormat(Qt::RichText);
    box.setText(ToMarkup(request.title, true));
    if (!request.message.empty()) {
        box.setInformativeText(ToMarkup(request.message, false));
    }
    // An alert without a default button comes by itself, while keys may be typed for another
    // window: none of its buttons becomes the default by having the keyboard (a dialog's push
    // buttons would), so that Return answers nothing.
    const bool noDefault = request.defaultButton == 0;
    std::map<QAbstractButton*, SInt16> items;
    auto addButton = [&](const std::string& text, QMessageBox::ButtonRole role, SInt16 item) {
        if (text.empty()) {
            return;
        }
        QPushButton* button = box.addButton(ToQString(text), role);
        items[button] = item;
        if (noDefault) {
            button->setAutoDefault(false);
        }
        if (item == request.defaultButton) {
            box.setDefaultButton(button);
        }
        if (item == request.cancelButton) {
            box.setEscapeButton(button);
        }
    };
    // The button box makes its first accepting button the default when it shows without one: the
    // action of an alert without a default says yes instead, which it leaves alone.
    addButton(request.defaultText, noDefault ? QMessageBox::YesRole : QMessageBox::AcceptRole,
              kAlertStdAlertOKButton);
    addButton(request.cancelText, QMessageBox::RejectRole, kAlertStdAlertCancelButton);
    addButton(request.otherText, QMessageBox::DestructiveRole, kAlertStdAlertOtherButton);
    if (request.helpButton) {
        items[box.addButton(QMessageBox::Help)] = kAlertStdAlertHelpButton;
    }
    if (noDefault) {
        // The keyboard starts on the box itself, not on a button that Space would press: only Tab
        // or a click reaches a button, and Escape answers.
        box.setFocusPolicy(Qt::StrongFocus);
        box.setFocus(Qt::OtherFocusReason);
    }
    return items;
}

SInt16 QtAnswerOf(const QMessageBox& box, const std::map<QAbstractButton*, SInt16>& items,
                  const SAlertRequest& request) {
    const auto it = items.find(box.clickedButton());
    if (it != items.end()) {
        return it->second;
    }
    return request.cancelButton != 0 ? request.cancelButton : request.UnattendedAnswer();
}

SInt16 QtAlertPresenter::Present(const SAlertRequest& request) {
    if (QtIsHeadless() && !mShowHeadless) {
        std::fprintf(stderr, "alert (no screen): %s: %s\n", request.title.c_str(), request.message.c_str());
        return request.UnattendedAnswer();
    }

    StQtModalDialog modal;
    QMessageBox box;
    const std::map<QAbstractButton*, SInt16> items = QtFillAlertBox(box, request);
    modal.Adopt(box);
    box.exec();
    return QtAnswerOf(box, items, request);
}

void QtAlertPresenter::Install() {
    static QtAlertPresenter presenter;
    UAlerts::SetPresenter(&presenter);
}
