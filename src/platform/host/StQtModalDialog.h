#pragma once
// A modal dialog belongs to the window in front. It is made that window's child, so that a desktop
// places it over that window; the program's windows are inactive while it is up; and when it ends
// the window in front is made the active window again and has the keyboard. Without that last
// step nothing handed the keyboard back where no window manager does it: keys then went to no
// window, or to the palette under the pointer. Every dialog runs this way: the Qt dialogs and
// boxes through StQtModalDialog, the program's own modal windows through their window host.
// While a Qt dialog waits in its own loop, autosave goes on for every score but the one in front,
// which the dialog is about.

#include "LWindow.h"
#include "TPaneRef.h"

#include <memory>

class QDialog;
class QTimer;
class QWidget;

// The window a dialog opened now belongs to: the front window that shows and does not float (a
// score, or the dialog that opens the new one), else the front palette that shows; the dialog's
// own window is passed over. nullptr when no window shows.
LWindow* QtModalOwner(const LWindow* dialog = nullptr);
// The owner's top-level widget, which the dialog takes as its parent; nullptr for none.
QWidget* QtModalParent(LWindow* owner);
// After a dialog of the owner ended: makes the owner the active window again (the framework's
// activation follows the window system's), with the keyboard where it was in it.
// Nothing while another modal window is up, which keeps the keyboard.
void QtGiveKeyboardBack(LWindow* owner);

class StQtModalDialog {
public:
    StQtModalDialog();
    ~StQtModalDialog();
    StQtModalDialog(const StQtModalDialog&) = delete;
    StQtModalDialog& operator=(const StQtModalDialog&) = delete;

    // Makes the dialog a child window of the window in front (before it shows), which gets the
    // keyboard back as soon as the dialog closes.
    void Adopt(QDialog& dialog) const;

private:
    TPaneRef<LWindow> mOwner;
    // The window the dialog is about (the front one), as registered, should it go meanwhile.
    const LWindow* mOver;
    // Gives the idlers that idle under dialogs (autosave) their time while the dialog waits.
    std::unique_ptr<QTimer> mIdleTimer;
};
