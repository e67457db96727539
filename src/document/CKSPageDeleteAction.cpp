#include "CKSPageDeleteAction.h"

#include "CFloorplan.h"
#include "CSavedSymbol.h"
#include "CScore.h"
#include "CSymbol.h"

CKSPageDeleteAction::CKSPageDeleteAction(CScore* score, SInt32 first, SInt32 last)
    : CKSSymbolAction(kDeletePagesText, score), mFirst(first), mLast(last) {}

void CKSPageDeleteAction::RedoSelf() {
    CScore* score = mScore;
    if (score == nullptr) {
        return;
    }
    mSnapshot.clear();
    NotePlacesBefore();
    // Saved before any of them goes, so that each entry holds the place and the neighbours the
    // element had in the score as it was.
    for (const CScore::SPageDeletionFate& fate : score->FatesOfDeletingPages(mFirst, mLast)) {
        auto* sign = dynamic_cast<CSymbol*>(fate.element);
        if (!fate.destroyed || sign == nullptr) {
            continue;
        }
        if (IsExactly<CFloorplan>(sign)) {
            SaveSelected(sign); // with the signs inside it
        } else {
            SaveSymbol(sign); // a staff's signs are elements of the page of their own
        }
    }
    for (SInt32 page = mLast; page >= mFirst; --page) {
        score->DeletePage(page);
    }
    NotePlacesAfter();
    MarkScoreChanged();
}

void CKSPageDeleteAction::UndoSelf() {
    CScore* score = mScore;
    if (score == nullptr) {
        return;
    }
    // The pages come back, and what moved up goes back down into them.
    TakeBackMoves();
    std::unordered_map<PaneIDT, LView*> views = IndexViews();
    PutBackEntries(0, mSnapshot.size(), views);
    score->Refresh();
    MarkScoreChanged();
}
