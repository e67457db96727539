/*
 * Runs a modal dialog over panes addressed by ID. The getters and setters look the pane up on each
 * call and tolerate an absent one: reads give a fallback or empty text, writes do nothing. Focus
 * has to come before Run, which shows the window and then selects the text of the remembered
 * field.
 */
#include "StTanzoDialog.h"

#include "CModalDialogs.h"
#include "LDialogBox.h"
#include "LEditText.h"
#include "UReanimator.h"

StTanzoDialog::StTanzoDialog(ResIDT dialogID, LCommander* super) : mID(dialogID), mHandler(dialogID, super) {}

// Reached also when the pane exists but has another class, since the cast in Find then gives
// nullptr.
void StTanzoDialog::ThrowMissingPane(PaneIDT id) const {
    throw LException(FourCC("nilP"), "dialog " + std::to_string(mID) + " has no pane " + std::to_string(id) +
                                         " of the kind it needs");
}

SInt32 StTanzoDialog::GetValue(PaneIDT id, SInt32 fallback) const {
    const LControl* control = Find<LControl>(id);
    return control != nullptr ? control->GetValue() : fallback;
}

void StTanzoDialog::SetValue(PaneIDT id, SInt32 value) const {
    if (LControl* control = Find<LControl>(id)) {
        control->SetValue(value);
    }
}

std::string StTanzoDialog::GetText(PaneIDT id) const {
    Str255 text;
    if (const LControl* control = Find<LControl>(id)) {
        control->GetDescriptor(text);
    }
    return text.ToString();
}

void StTanzoDialog::SetText(PaneIDT id, const std::string& text) const {
    if (LControl* control = Find<LControl>(id)) {
        control->SetDescriptor(Str255(text));
    }
}

void StTanzoDialog::SetEnabled(PaneIDT id, bool enabled) const {
    // Searches for any LPane, not just an LControl, so panes without a value can be switched too.
    if (LPane* pane = Window().FindPaneByID(id)) {
        if (enabled) {
            pane->Enable();
        } else {
            pane->Disable();
        }
    }
}

void StTanzoDialog::ListenToControls(ResIDT listID) {
    UReanimator::LinkListenerToControls(&mHandler, &Window(), listID);
}

void StTanzoDialog::Focus(LEditText& field) {
    // Each commander between the window and the field (a tab group) makes the next one latent,
    // so that showing the window puts the field on duty.
    for (LCommander* sub = &field; sub != &Window() && sub->GetSuperCommander() != nullptr;
         sub = sub->GetSuperCommander()) {
        sub->GetSuperCommander()->SetLatentSub(sub);
    }
    mFocus = &field;
}

bool StTanzoDialog::Run(const PassHandler& onPass) {
    Window().Show();
    if (mFocus != nullptr) {
        mFocus->SelectAll();
    }
    while (true) {
        const MessageT message = mHandler.DoDialog();
        if (message == msg_Cancel) {
            return false;
        }
        // The handler runs on OK passes as well, and may react to other messages without closing
        // anything. With no handler, the first OK ends the run.
        const bool accept = onPass ? onPass(message) : true;
        if (message == msg_OK && accept) {
            return true;
        }
    }
}

void DialogStopAlert(const std::string& title, const std::string& message) {
    CModalDialogs::StopAlert(title, message);
}
