#include "LDialogBox.h"

#include "LListener.h"
#include "LPushButton.h"
#include "UReanimator.h"

namespace {
enum : UInt8 { char_Enter = 3, char_Return = 13, char_Escape = 27 };
}

LDialogBox::LDialogBox(const SPaneDescription& d)
    : LWindow(UReanimator::ReadWindowInfo(d, EWindowKind::Modal), d.commander),
      mDefaultButtonID(d.reader.GetLong("defaultButton", msg_OK)),
      mCancelButtonID(d.reader.GetLong("cancelButton", msg_Cancel)) {}

void LDialogBox::FinishCreateSelf() {
    LWindow::FinishCreateSelf();
    SetDefaultButton(mDefaultButtonID);
}

void LDialogBox::SetDefaultButton(PaneIDT id) {
    if (auto* old = dynamic_cast<LPushButton*>(FindPaneByID(mDefaultButtonID))) {
        old->SetDefaultButton(false);
    }
    mDefaultButtonID = id;
    if (auto* button = dynamic_cast<LPushButton*>(FindPaneByID(id))) {
        button->SetDefaultButton(true);
    }
}

void LDialogBox::Show() {
    LWindow::Show();
    Select();
}

Boolean LDialogBox::PressButton(PaneIDT id) {
    auto* button = dynamic_cast<LControl*>(FindPaneByID(id));
    if (button == nullptr || !button->IsVisible() || !button->IsEnabled()) {
        return false;
    }
    button->SimulateHotSpotClick();
    return true;
}

Boolean LDialogBox::HandleKeyPress(const EventRecord& keyEvent) {
    const UInt8 character = UInt8(keyEvent.message & 0xFF);
    const bool command = (keyEvent.modifiers & cmdKey) != 0;
    if (!command && (character == char_Return || character == char_Enter)) {
        PressButton(mDefaultButtonID);
        return true;
    }
    if ((!command && character == char_Escape) || (command && character == '.')) {
        Cancel();
        return true;
    }
    return LWindow::HandleKeyPress(keyEvent);
}

void LDialogBox::ClickInGoAway() {
    // A close box the window system draws on a dialog anyway (as Wayland's title bars do) backs
    // out of it, as Escape does, rather than closing the window the dialog acts on.
    if (!HasEnded()) {
        Cancel();
    }
}

void LDialogBox::Cancel() {
    if (!PressButton(mCancelButtonID) && FindPaneByID(mCancelButtonID) == nullptr) {
        // A dialog that only shows something has no Cancel button: it is still dismissed, as
        // Cancel would dismiss it.
        if (auto* handler = dynamic_cast<LListener*>(GetSuperCommander())) {
            handler->ListenToMessage(msg_Cancel, nullptr);
        }
    }
}
