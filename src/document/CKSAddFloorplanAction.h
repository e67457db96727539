#pragma once
// Adding floor plans: each redo makes a number of floor plans from one record and places them on
// the current page, automatically (beside or below the staves, making room for them) or in a row
// or column of their own; undo removes them and puts the page's floor plans and staves, with
// their signs, back where they stood before.
//
// Signs a palette left waiting in the placement queue stay waiting: the new floor plans are
// placed on their own.

#include "CFloorplan.h"
#include "CKSSymbolAction.h"

class CKSAddFloorplanAction : public CKSSymbolAction {
public:
    // A count below 1 adds nothing.
    CKSAddFloorplanAction(CScore* score, const SFloorplanInfo& info, SInt16 count);

    // The floor plans the last redo added, the last made first.
    const std::vector<PaneIDT>& GetAdded() const { return mAdded; }

protected:
    void RedoSelf() override;
    void UndoSelf() override;

private:
    SFloorplanInfo mInfo;
    SInt16 mCount;
    std::vector<PaneIDT> mAdded;
};
