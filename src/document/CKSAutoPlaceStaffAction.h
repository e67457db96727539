#pragma once
// Adding staves with automatic placement: the new staves (which the add-staff command left in the
// placement queue) are kept by the action, and each redo places fresh copies of them at the
// right of the current page, respacing and aligning the page's staves; undo removes the copies
// and puts the page's other staves, with their signs, back where they stood.

#include "CKSSymbolAction.h"

#include <memory>

class CStaff;

class CKSAutoPlaceStaffAction : public CKSSymbolAction {
public:
    // Takes the staves out of list (other signs stay in it), in list order.
    CKSAutoPlaceStaffAction(CScore* score, TArray<CSymbol*>& list);
    // Destroys the kept staves: nothing else holds them.
    ~CKSAutoPlaceStaffAction() override;

    // The staves the last redo placed.
    const std::vector<PaneIDT>& GetPlaced() const { return mPlaced; }

protected:
    void RedoSelf() override;
    void UndoSelf() override;

private:
    std::vector<std::unique_ptr<CStaff>> mNewStaves;
    std::vector<PaneIDT> mPlaced;
};
