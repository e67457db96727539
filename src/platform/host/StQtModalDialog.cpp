#include "StQtModalDialog.h"

#include "QtWindowHost.h"
#include "UDesktop.h"

#include <QApplication>
#include <QDialog>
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

StQtModalDialog::StQtModalDialog() : mOwner(QtModalOwner()) {
    UDesktop::Deactivate();
}

StQtModalDialog::~StQtModalDialog() {
    UDesktop::Activate();
    QtGiveKeyboardBack(mOwner);
}

void StQtModalDialog::Adopt(QDialog& dialog) const {
    if (QWidget* parent = QtModalParent(mOwner)) {
        dialog.setParent(parent, dialog.windowFlags());
    }
    // At once when the dialog leaves the screen: a file dialog takes a while to wind down after
    // that, and a key typed meanwhile was lost.
    QObject::connect(&dialog, &QDialog::finished, &dialog, [owner = mOwner] { QtGiveKeyboardBack(owner); });
}
