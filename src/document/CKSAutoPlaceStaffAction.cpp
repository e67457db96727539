/*
 * Places copies of staves it owns, so that redo can run again after undo has destroyed the
 * previous copies. The identifiers in mPlaced link the two: undo destroys the signs they name, and
 * the next redo offers them to its new copies.
 */
#include "CKSAutoPlaceStaffAction.h"

#include "CScore.h"
#include "CStaff.h"

CKSAutoPlaceStaffAction::CKSAutoPlaceStaffAction(CScore* score, TArray<CSymbol*>& list)
    : CKSSymbolAction(kAutoPlaceStavesText, score) {
    // Loops over a copy because Remove changes the list itself.
    const TArray<CSymbol*> items = list;
    for (CSymbol* item : items) {
        if (IsExactly<CStaff>(item)) {
            list.Remove(item);
            mNewStaves.emplace_back(static_cast<CStaff*>(item));
        }
    }
}

CKSAutoPlaceStaffAction::~CKSAutoPlaceStaffAction() = default;

void CKSAutoPlaceStaffAction::RedoSelf() {
    CScore* score = mScore;
    if (score == nullptr) {
        return;
    }
    // Respacing moves the page's staves and their signs.
    NotePlacesBefore();

    TArray<CStaff*> copies;
    const std::vector<PaneIDT> earlier = FreeIdentifiers(mPlaced);
    mPlaced.clear();
    for (const std::unique_ptr<CStaff>& staff : mNewStaves) {
        // A new staff number each time.
        auto* copy = static_cast<CStaff*>(staff->Copy(false));
        // mPlaced grows only after this call, so its size is the copy's index: 0 for the first
        // staff, 1 for the second.
        TakeIdentifier(*copy, earlier, mPlaced.size());
        copies.AddItem(copy);
        mPlaced.push_back(copy->GetPaneID());
    }
    score->AutoPlaceStaves(copies);
    NotePlacesAfter();
    MarkScoreChanged();
}

void CKSAutoPlaceStaffAction::UndoSelf() {
    DestroySigns(mPlaced);
    if (CScore* score = mScore) {
        score->Refresh();
    }
    TakeBackMoves();
    MarkScoreChanged();
}
