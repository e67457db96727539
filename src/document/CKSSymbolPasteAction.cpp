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
    // The copies were held at the magnification of the score they came from; here they take this
    // score's, so that their sizes in points stay what they were.
    const float r = CScore::RescaleFactor(gClipboardMagnification, score->GetMagnification());
    // Clipboard locations are relative to the top left of what was copied.
    const auto offsetOf = [r](CSymbol* sign) {
        SPoint32 at;
        sign->GetFrameLocation(at);
        if (r != 1.0f) {
            at.h += CScore::ScaledShift(at.h, r);
            at.v += CScore::ScaledShift(at.v, r);
        }
        return at;
    };
    SInt32 top = 0;
    for (CSymbol* sign : gClipboard) {
        top = std::max(top, offsetOf(sign).v);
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
        if (r != 1.0f) {
            copy->Enlarge(r);
        }
        TakeIdentifier(*copy, earlier, mPasted.size());
        const SPoint32 at = offsetOf(sign);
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
