#pragma once
// The Paste command: puts copies of the internal clipboard's signs into the part of the score the
// window shows, selected, and takes them out again.
//
// Each redo pastes the clipboard as it is at that moment: the block of signs starts
// horizontally at the centre of the visible part and is centred on it vertically. A copy whose
// paste point falls on a stretchable sign goes into that sign's container; on a staff, a floor
// plan, nothing, or a sign that takes no pasted signs, into the score itself. A floor plan
// comes with the signs the clipboard holds for it when Option was down as Paste was chosen
// (every redo does the same), or when it was cut; otherwise it comes empty.

#include "CKSSymbolAction.h"

class CKSSymbolPasteAction : public CKSSymbolAction {
public:
    explicit CKSSymbolPasteAction(CScore* score);

    // The signs the last redo pasted, in paste order.
    const std::vector<PaneIDT>& GetPasted() const { return mPasted; }

protected:
    void RedoSelf() override;
    void UndoSelf() override;

private:
    std::vector<PaneIDT> mPasted;
    bool mWithFloorplanSigns;
};
