#pragma once
// The Clear command: deletes the signs that were selected when it was made (staves with the signs
// written on them, floor plans with their contents, measures with the signs in them) and puts
// them back.
//
// Redo deletes the signs it recorded, whatever is selected at that moment. Just before deleting
// each one it saves it with what goes with it; an undo puts back exactly what the redo deleted, in
// the reverse order, each sign where it stood.
//
// The questions are asked before anything is deleted: once for staves, when the first staff
// among the signs holds signs, once for floor plans likewise. A cancelled question ends the redo
// with userCanceledErr and nothing deleted, so that posting drops the action and the one before
// stays. The only measure of a staff is refused (with the measure alert) and ends the redo there:
// what was deleted before it stays deleted, and undoable.

#include "CKSSymbolAction.h"

class CKSSymbolDeleteAction : public CKSSymbolAction {
public:
    CKSSymbolDeleteAction(CScore* score, const TArray<CSymbol*>& list);

protected:
    void RedoSelf() override;
    void UndoSelf() override;

private:
    // Asks the staff and floor-plan questions; false when one was cancelled.
    static bool ConfirmDeletion(CScore& score, const std::vector<CSymbol*>& signs);
    // Deletes sign and what goes with it; false when the staff refused to give up its only
    // measure.
    static bool Delete(CScore& score, CSymbol* sign);

    std::vector<PaneIDT> mTargets;
    // Where in the snapshot the entries of each deleted sign begin, in the order of deletion.
    std::vector<size_t> mGroupStarts;
};
