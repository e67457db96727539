/*
 * Keeps at most one action and owns it through a raw pointer from the moment it is posted.
 * Messages arrive in ExecuteSelf, which posts a new action, toggles the kept one between undone
 * and redone, or fills in the Undo command's status.
 */
#include "LUndoer.h"

#include "LAction.h"

#include <memory>

LUndoer::LUndoer() : LAttachment(msg_AnyMessage, true) {}

LUndoer::~LUndoer() {
    if (mAction != nullptr) {
        std::unique_ptr<LAction> old(mAction);
        // Cleared before Finalize, so GetAction already answers null while the old action
        // finishes.
        mAction = nullptr;
        old->Finalize();
    }
}

void LUndoer::ExecuteSelf(MessageT message, void* ioParam) {
    // Set again for each message, since the handled cases below turn it off.
    SetExecuteHost(true);
    switch (message) {
    case msg_PostAction:
        SetExecuteHost(false);
        PostAction(static_cast<LAction*>(ioParam));
        break;
    case cmd_Undo:
        SetExecuteHost(false);
        ToggleAction();
        break;
    case msg_CommandStatus: {
        auto* status = static_cast<SCommandStatus*>(ioParam);
        if (status->command == cmd_Undo) {
            SetExecuteHost(false);
            FindUndoStatus(*status);
        }
        break;
    }
    default:
        break;
    }
}

void LUndoer::PostAction(LAction* action) {
    if (action != nullptr && !action->IsPostable()) {
        // Carried out, discarded; what Undo does is unchanged.
        std::unique_ptr<LAction> owned(action);
        owned->Redo();
        owned->Finalize();
        return;
    }

    // The old action is finalised first but deleted only after Redo succeeds, so a failure can put
    // it back. Posting null just drops it and leaves nothing to undo.
    LAction* previous = mAction;
    if (previous != nullptr) {
        previous->Finalize();
    }
    mAction = action;
    if (action != nullptr) {
        try {
            action->Redo();
        } catch (...) {
            // The new action goes; the previous one stays only while it can still be undone or
            // redone.
            mAction = nullptr;
            std::unique_ptr<LAction> failed(action);
            failed->Finalize();
            if (previous != nullptr && (previous->CanUndo() || previous->CanRedo())) {
                mAction = previous;
            } else {
                delete previous;
            }
            throw;
        }
    }
    delete previous;
}

void LUndoer::ToggleAction() {
    if (mAction == nullptr) {
        return;
    }
    // Undo is asked first, so the same command alternates: an undone action no longer answers
    // CanUndo and is redone.
    if (mAction->CanUndo()) {
        mAction->Undo();
    } else if (mAction->CanRedo()) {
        mAction->Redo();
    }
}

void LUndoer::FindUndoStatus(SCommandStatus& status) const {
    *status.enabled = false;
    if (mAction == nullptr) {
        return;
    }
    Str255 redoText;
    Str255 undoText;
    mAction->GetDescription(redoText, undoText);
    if (mAction->CanUndo()) {
        *status.enabled = true;
        *status.name = undoText;
    } else if (mAction->CanRedo()) {
        *status.enabled = true;
        *status.name = redoText;
    }
}
