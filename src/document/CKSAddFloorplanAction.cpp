#include "CKSAddFloorplanAction.h"

#include "CScore.h"
#include "globals.h"

namespace {

// Keeps the signs waiting in the placement queue out of it for its lifetime, and puts them back
// in their order in front of whatever the queue holds then.
class StSetAsideQueue {
public:
    StSetAsideQueue() : mWaiting(gPlacementList) { gPlacementList.RemoveAllItemsAfter(0); }
    ~StSetAsideQueue() {
        for (ArrayIndexT i = mWaiting.GetCount(); i >= 1; --i) {
            gPlacementList.InsertItemsAt(1, index_First, mWaiting[i]);
        }
    }
    StSetAsideQueue(const StSetAsideQueue&) = delete;
    StSetAsideQueue& operator=(const StSetAsideQueue&) = delete;

private:
    TArray<CSymbol*> mWaiting;
};

} // namespace

CKSAddFloorplanAction::CKSAddFloorplanAction(CScore* score, const SFloorplanInfo& info, SInt16 count)
    : CKSSymbolAction(kAddFloorplansText, score), mInfo(info), mCount(count) {}

void CKSAddFloorplanAction::RedoSelf() {
    CScore* score = mScore;
    if (score == nullptr) {
        return;
    }
    // Making room for floor plans moves the page's staves and floor plans, and signs with them.
    NotePlacesBefore();
    // In the order they were made.
    const std::vector<PaneIDT> earlier = FreeIdentifiers({mAdded.rbegin(), mAdded.rend()});
    mAdded.clear();
    if (mCount < 1) {
        return;
    }
    StSetAsideQueue setAside;
    for (SInt16 i = 0; i < mCount; ++i) {
        CFloorplan* plan = score->AddFloorplan(mInfo);
        TakeIdentifier(*plan, earlier, size_t(i));
        mAdded.insert(mAdded.begin(), plan->GetPaneID());
    }
    if (gAutoStaffPlacement) {
        score->AutoPlaceFloorplans();
    } else {
        for (CSymbol* queued : gPlacementList) {
            score->AddToFloorplanList(static_cast<CFloorplan*>(queued));
        }
        score->PlaceFloorplans();
    }
    NotePlacesAfter();
    MarkScoreChanged();
}

void CKSAddFloorplanAction::UndoSelf() {
    DestroySigns(mAdded);
    TakeBackMoves();
    MarkScoreChanged();
}
