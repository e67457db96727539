#include "StQtModalDialog.h"

#include "EntryPointGuard.h"
#include "LPeriodical.h"
#include "MouseTracking.h"
#include "QtWindowHost.h"
#include "UDesktop.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTimer>
#include <QWidget>

LWindow* QtModalOwner(const LWindow* dialog) {
    LWindow* owner = LWindow::FindModalOwner(dialog);
    return owner != nullptr && QtPortWidget(*owner) != nullptr ? owner : nullptr;
}

QWidget* QtModalParent(LWindow* owner) {
    QWidget* port = owner != nullptr ? QtPortWidget(*owner) : nullptr;
    return port != nullptr ? port->window() : nullptr;
}

void QtGiveKeyboardBack(LWindow* owner) {
    QWidget* top = QtModalParent(owner);
    if (top == nullptr || !top->isVisible()) {
        return;
    }
    const QWidget* modal = QApplication::activeModalWidget();
    if (modal != nullptr && modal != top) {
        return;
    }
    if (top->focusWidget() == nullptr) {
        QtPortWidget(*owner)->setFocus(Qt::ActiveWindowFocusReason);
    }
    // Not raised: it was the front window when the dialog opened and nothing could come before
    // it since, and raising a score would put it over the palettes.
    QtActivate(*owner);
}

namespace {
// Autosave counts in seconds: four looks a second are plenty, and cost nothing while it waits.
constexpr int kIdleMilliseconds = 250;
} // namespace

StQtModalDialog::StQtModalDialog()
    : mOwner(QtModalOwner()), mOver(LWindow::FindModalOwner(nullptr)),
      mIdleTimer(std::make_unique<QTimer>()) {
    UDesktop::Deactivate();
    UDesktop::AddModalOver(mOver);
    mIdleTimer->setInterval(kIdleMilliseconds);
    QObject::connect(mIdleTimer.get(), &QTimer::timeout, [] {
        CatchAtEntryPoint("dialog idle",
                          [] { LPeriodical::DevoteTimeToIdlersUnderDialogs(MakeNullEvent()); });
    });
    mIdleTimer->start();
}

StQtModalDialog::~StQtModalDialog() {
    mIdleTimer->stop();
    UDesktop::RemoveModalOver(mOver);
    UDesktop::Activate();
    QtGiveKeyboardBack(mOwner);
}

namespace {

// On Wayland a field's list of completions is a popup window of its own, which the compositor
// gives the keyboard: keys typed as it came and went were lost (a file's name typed into a file
// dialog or the print dialog lost letters, and its Return). There the dialog's fields offer none.
class CompletionsOff final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            for (QLineEdit* field : watched->findChildren<QLineEdit*>()) {
                field->setCompleter(nullptr);
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void StQtModalDialog::Adopt(QDialog& dialog) const {
    if (QWidget* parent = QtModalParent(mOwner)) {
        dialog.setParent(parent, dialog.windowFlags());
    }
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        dialog.installEventFilter(new CompletionsOff(&dialog)); // the dialog owns it
    }
    // At once when the dialog leaves the screen: a file dialog takes a while to wind down after
    // that, and a key typed meanwhile was lost.
    QObject::connect(&dialog, &QDialog::finished, &dialog, [owner = mOwner] { QtGiveKeyboardBack(owner); });
}
