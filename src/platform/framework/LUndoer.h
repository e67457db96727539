#pragma once
// One level of undo, attached to a commander (a document). It takes the actions posted to its
// host: posting finalises and destroys the action it held and carries out the new one at once.
// It answers the Undo command and its status: enabled while the kept action can be undone or
// redone, named from the action's Undo or Redo text.

#include "LAttachment.h"

class LAction;

class LUndoer : public LAttachment {
public:
    LUndoer();
    ~LUndoer() override;

    LAction* GetAction() const { return mAction; }

protected:
    void ExecuteSelf(MessageT message, void* ioParam) override;

private:
    void PostAction(LAction* action);
    void ToggleAction();
    void FindUndoStatus(SCommandStatus& status) const;

    LAction* mAction = nullptr;
};
