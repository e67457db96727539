#include "CKSSymbolPasteAction.h"

#include "CFloorplan.h"
#include "CScore.h"
#include "CStaff.h"
#include "CStaffRenumbering.h"
#include "Events.h"
#include "MouseTracking.h"
#include "globals.h"

#include <algorithm>

CKSSymbolPasteAction::CKSSymbolPasteAction(CScore* score)
    : CKSSymbolAction(kPasteText, score), mWithFloorplanSigns((GetCurrentKeyModifiers() & optionKey) != 0) {}

void CKSSymbolPasteAction::RedoSelf() {
    CScore* score = mScore;
    if (score == nullptr) {
        return;
    }
    // The centre of what the window shows, in the score's image.
    Rect revealed;
    score->GetRevealedRect(revealed);
    SPoint32 scroll;
    score->GetScrollPosition(scroll);
    const SInt32 h = scroll.h + revealed.right / 2;
    SInt32 v = scroll.v + revealed.bottom / 2;

    CSymbol::MakeAllCold();
    // Clipboard locations are relative to the top left of what was copied.
    SInt32 top = 0;
    for (CSymbol* sign : gClipboard) {
        SPoint32 at;
        sign->GetFrameLocation(at);
        top = std::max(top, at.v);
    }
    v -= top / 2;

    SPoint32 image;
    score->GetImageLocation(image);
    const std::vector<PaneIDT> earlier = FreeIdentifiers(mPasted);
    mPasted.clear();
    // A staff's copy has a number of its own, which the copies of the signs on the staff follow.
    CStaffRenumbering renumbering;
    const TArray<CSymbol*> clipboard = gClipboard;
    for (CSymbol* sign : clipboard) {
        auto* plan = dynamic_cast<CFloorplan*>(sign);
        CSymbol* copy = plan != nullptr ? plan->CopyWithSigns(mWithFloorplanSigns || plan->CopiesHoldSigns())
                                        : sign->Copy(false);
        if (copy == nullptr) {
            continue;
        }
        if (IsExactly<CStaff>(copy)) {
            renumbering.StaffRenumbered(sign->GetStaffNumber(), copy->GetStaffNumber());
        } else {
            renumbering.SignMet(*copy, copy->GetStaffNumber());
        }
        TakeIdentifier(*copy, earlier, mPasted.size());
        SPoint32 at;
        sign->GetFrameLocation(at);
        SMouseDownEvent event{};
        event.whereLocal = Point{at.v + v, at.h + h};
        event.wherePort = Point{event.whereLocal.v + image.v, event.whereLocal.h + image.h};
        LPane* hit = score->FindSubPaneHitBy(event.wherePort.h, event.wherePort.v);
        auto* target = dynamic_cast<CSymbol*>(hit);
        if (target == nullptr || IsExactly<CStaff>(target) || IsExactly<CFloorplan>(target)) {
            target = score;
        }
        target->PasteSymbol(copy, event);
        if (copy->GetSuperView() == nullptr) {
            // A sign that takes no pasted signs: the copy goes into the score, not astray.
            score->PasteSymbol(copy, event);
        }
        mPasted.push_back(copy->GetPaneID());
    }
    MarkScoreChanged();
}

void CKSSymbolPasteAction::UndoSelf() {
    DestroySigns(mPasted);
    MarkScoreChanged();
}
