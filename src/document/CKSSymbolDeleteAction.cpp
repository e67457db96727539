/*
 * Deletes a recorded list of signs and restores them. Signs are remembered by identifier and
 * looked up again at each redo, because a deletion destroys the objects. Redo saves a sign's
 * entries to the snapshot just before deleting it and notes where they begin; undo walks these
 * groups backwards. The snapshot and the list of group starts therefore have to change together.
 */
#include "CKSSymbolDeleteAction.h"

#include "CFloorplan.h"
#include "CMeasure.h"
#include "CSavedSymbol.h"
#include "CScore.h"
#include "CStaff.h"
#include "LException.h"
#include "MacErrors.h"
#include "globals.h"

#include <algorithm>
#include <unordered_map>

namespace {

// Whether a restored sign is selected in the current editing mode.
bool SelectedInMode(const CSymbol* sign) {
    // The modes are tested in this order and the first one that is on decides; with none on, every
    // restored sign is selected.
    if (gInMeasureMode) {
        return IsExactly<CMeasure>(sign);
    }
    if (gInStaffMode) {
        return IsExactly<CStaff>(sign);
    }
    if (gInFloorplanMode) {
        return IsExactly<CFloorplan>(sign);
    }
    return true;
}

} // namespace

CKSSymbolDeleteAction::CKSSymbolDeleteAction(CScore* score, const TArray<CSymbol*>& list)
    : CKSSymbolAction(kDeleteText, score), mTargets(IdentifiersOf(list)) {}

bool CKSSymbolDeleteAction::ConfirmDeletion(CScore& score, const std::vector<CSymbol*>& signs) {
    const auto firstOf = [&signs](auto isKind) {
        const auto found = std::find_if(signs.begin(), signs.end(), isKind);
        return found != signs.end() ? *found : nullptr;
    };
    const CSymbol* staff = firstOf([](const CSymbol* s) { return IsExactly<CStaff>(s); });
    if (staff != nullptr && !static_cast<const CStaff*>(staff)->IsEmpty() && !score.RemoveStaffOK()) {
        return false;
    }
    const CSymbol* plan = firstOf([](const CSymbol* s) { return IsExactly<CFloorplan>(s); });
    return plan == nullptr || plan->GetSubPanes().IsEmpty() || score.RemoveFloorplanOK();
}

// Each kind is first detached from its staff or score, then destroyed. Only the measure branch can
// fail, and it returns before the selection is touched or the sign destroyed.
bool CKSSymbolDeleteAction::Delete(CScore& score, CSymbol* sign) {
    if (IsExactly<CMeasure>(sign)) {
        if (!static_cast<CMeasure*>(sign)->RemoveFromStaff()) {
            return false;
        }
    } else if (IsExactly<CStaff>(sign)) {
        auto* staff = static_cast<CStaff*>(sign);
        staff->RemoveSubpanes();
        score.RemoveStaff(staff);
    } else if (IsExactly<CFloorplan>(sign)) {
        score.RemoveFloorplan(static_cast<CFloorplan*>(sign));
    }
    // This has to precede the delete, or the selection list would keep a pointer to a destroyed
    // sign. Refresh needs the living sign too.
    gSelectionList.Remove(sign);
    sign->Refresh();
    delete sign;
    return true;
}

void CKSSymbolDeleteAction::RedoSelf() {
    CScore* score = mScore;
    if (score == nullptr) {
        return;
    }
    mSnapshot.clear();
    mGroupStarts.clear();
    std::vector<CSymbol*> signs = FindSigns(mTargets);
    // Drops identifiers that no longer lead to a sign, and the score itself, which is not deleted
    // here.
    std::erase_if(signs, [score](const CSymbol* s) { return s == nullptr || s == score; });
    if (!ConfirmDeletion(*score, signs)) {
        throw LException(userCanceledErr, "the deletion was cancelled");
    }
    // Deleting one sign may delete others of the list (the signs of a staff, of a measure).
    const std::vector<TPaneRef<CSymbol>> targets(signs.begin(), signs.end());
    for (const TPaneRef<CSymbol>& target : targets) {
        CSymbol* sign = target.Get();
        if (sign == nullptr) {
            continue;
        }
        const size_t start = mSnapshot.size();
        SaveSelected(sign);
        if (!Delete(*score, sign)) {
            // Takes off only the entries saved for the refused sign; the groups before it stay for
            // undo.
            mSnapshot.resize(start);
            break;
        }
        // What was saved with it but is still there (a sign merely overlapping a measure) has
        // nothing to come back from.
        const auto kept = std::remove_if(mSnapshot.begin() + std::ptrdiff_t(start), mSnapshot.end(),
                                         [](const auto& entry) { return entry->GetOriginal() != nullptr; });
        mSnapshot.erase(kept, mSnapshot.end());
        // A sign that left no entries gets no group, so no two starts are equal.
        if (mSnapshot.size() > start) {
            mGroupStarts.push_back(start);
        }
    }
    MarkScoreChanged();
}

void CKSSymbolDeleteAction::UndoSelf() {
    if (mScore == nullptr) {
        return;
    }
    std::unordered_map<PaneIDT, LView*> views = IndexViews();
    // The last deleted first: each sign goes back into the score as it was just before its
    // deletion.
    for (size_t g = mGroupStarts.size(); g-- > 0;) {
        // A group ends where the next begins, the last at the snapshot's end: with starts 0 and 3
        // and five entries, undo restores 3 to 4, then 0 to 2.
        const size_t end = g + 1 < mGroupStarts.size() ? mGroupStarts[g + 1] : mSnapshot.size();
        for (CSymbol* sign : PutBackEntries(mGroupStarts[g], end, views)) {
            if (SelectedInMode(sign)) {
                sign->Refresh();
                sign->MakeHot();
            }
        }
    }
    MarkScoreChanged();
}
