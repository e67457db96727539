/*
 * An action is a two-state switch: mIsDone says whether Redo or Undo may do its work, and each of
 * them sets it for the other. Subclasses put the work itself in RedoSelf and UndoSelf.
 */
#include "LAction.h"

namespace {
LAction::StringListReader sReader = nullptr;
}

LAction::LAction(ResIDT stringResID, SInt16 stringIndex, Boolean alreadyDone)
    : mStringResID(stringResID), mStringIndex(stringIndex), mIsDone(alreadyDone) {}

LAction::~LAction() = default;

void LAction::Finalize() {}

void LAction::Redo() {
    if (CanRedo()) {
        RedoSelf();
    }
    mIsDone = true;
}

void LAction::Undo() {
    if (CanUndo()) {
        UndoSelf();
    }
    mIsDone = false;
}

Boolean LAction::IsPostable() const {
    return true;
}

Boolean LAction::CanRedo() const {
    return !mIsDone;
}

Boolean LAction::CanUndo() const {
    return mIsDone;
}

void LAction::GetDescription(Str255& outRedoString, Str255& outUndoString) const {
    outRedoString = Str255();
    outUndoString = Str255();
    // Items count from 1, so the default index 0 leaves both texts empty.
    if (sReader != nullptr && mStringIndex > 0) {
        outRedoString = sReader(mStringResID, mStringIndex);
        // With list 130 and index 2, Redo reads item 2 of list 130 and Undo item 2 of list 131.
        outUndoString = sReader(static_cast<ResIDT>(mStringResID + 1), mStringIndex);
    }
}

void LAction::SetStringListReader(StringListReader reader) {
    sReader = reader;
}
