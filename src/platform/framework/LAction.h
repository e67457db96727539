#pragma once
// An undoable action. Redo carries it out (when it can be redone) and marks it done; Undo takes it
// back (when it can be undone) and marks it not done. Its menu texts are item N of a redo string
// list and item N of the undo list that follows it.

#include "MacTypes.h"

class LAction {
public:
    LAction(ResIDT stringResID = 0, SInt16 stringIndex = 0, Boolean alreadyDone = false);
    LAction(const LAction&) = delete;
    LAction& operator=(const LAction&) = delete;
    virtual ~LAction();

    // Called once the action can no longer be undone, before it is destroyed.
    virtual void Finalize();
    virtual void Redo();
    virtual void Undo();
    // False for actions that are carried out without changing what Undo does.
    virtual Boolean IsPostable() const;
    virtual Boolean CanRedo() const;
    virtual Boolean CanUndo() const;
    // The texts of the Redo and Undo menu items (item N of the string lists).
    virtual void GetDescription(Str255& outRedoString, Str255& outUndoString) const;

    Boolean IsDone() const { return mIsDone; }
    ResIDT GetStringResID() const { return mStringResID; }
    SInt16 GetStringIndex() const { return mStringIndex; }

    // Reads item index of string list listID; installed by the resource layer. Until one is
    // installed the menu texts are empty.
    using StringListReader = Str255 (*)(ResIDT listID, SInt16 index);
    static void SetStringListReader(StringListReader reader);

protected:
    virtual void RedoSelf() {}
    virtual void UndoSelf() {}

    ResIDT mStringResID;
    SInt16 mStringIndex;
    Boolean mIsDone;
};
