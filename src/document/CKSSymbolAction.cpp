/*
 * Saves signs as copies, puts them back, finds them by identifier and reverses moves, for the
 * score actions built on it. SaveSymbol adds an entry to mSnapshot while the sign still stands in
 * its container; PutBackEntries later works through a range of entries, using the index from
 * IndexViews to find each container. A container's entry has to come before those of its contents.
 * Moves take a second path: NotePlacesBefore and NotePlacesAfter bracket them, and TakeBackMoves
 * applies the difference.
 */
#include "CKSSymbolAction.h"

#include "CFloorplan.h"
#include "CMeasure.h"
#include "CSavedSymbol.h"
#include "CScore.h"
#include "CStaff.h"
#include "Geometry.h"
#include "LCommander.h"
#include "globals.h"

#include <map>
#include <unordered_map>

namespace {

// Walks down through signs alone: a pane of another class is neither listed nor searched. The
// starting view is left out, and emplace keeps the first sign met if two share an identifier.
void IndexSigns(const LView& view, std::unordered_map<PaneIDT, CSymbol*>& index) {
    for (LPane* sub : view.GetSubPanes()) {
        if (auto* sign = dynamic_cast<CSymbol*>(sub)) {
            index.emplace(sign->GetPaneID(), sign);
            IndexSigns(*sign, index);
        }
    }
}

Rect PortFrame(const LPane& pane) {
    Rect r;
    pane.CalcPortFrameRect(r);
    return r;
}

// Unlike IndexSigns it lists the starting view too, and a later view replaces an earlier one with
// the same identifier.
void IndexViewsOf(LView& view, std::unordered_map<PaneIDT, LView*>& index) {
    index[view.GetPaneID()] = &view;
    for (LPane* sub : view.GetSubPanes()) {
        if (auto* subView = dynamic_cast<CSymbol*>(sub)) {
            IndexViewsOf(*subView, index);
        }
    }
}

// Puts a copy of the entry's sign back into container, with its identifiers, at its place in
// the container's image.
CSymbol* PutBack(const CSavedSymbol& entry, LView& container) {
    CSymbol* copy = entry.GetSymbol()->Copy(true);
    if (copy == nullptr) {
        return nullptr;
    }
    if (IsExactly<CFloorplan>(copy)) {
        copy->DeleteAllSubPanes(); // its signs come back from their own entries
    }
    copy->SetPaneID(entry.GetPaneID());
    if (auto* staff = dynamic_cast<CStaff*>(copy)) {
        const std::vector<PaneIDT>& ids = entry.GetMeasureIDs();
        TArray<CMeasure*>& measures = staff->GetMeasureList();
        // The staff's copy brings its own measures, which get their old identifiers by position in
        // the list; measures beyond the saved ones are left as they are.
        for (SInt32 i = 1; i <= measures.GetCount() && size_t(i) <= ids.size(); ++i) {
            measures[i]->SetPaneID(ids[size_t(i) - 1]);
        }
    }
    SPoint32 offset;
    entry.GetSymbol()->GetFrameLocation(offset);
    copy->PutInside(&container, true);
    copy->PlaceInSuperImageAt(offset.h, offset.v, true);
    if (IsExactly<CFloorplan>(copy)) {
        copy->PasteSelf(); // takes drops in its window again
    }
    return copy;
}

} // namespace

CKSSymbolAction::CKSSymbolAction(SInt16 stringIndex, CScore* score)
    : LAction(kRedoStrings, stringIndex, false), mScore(score) {}

// Defined here because destroying mSnapshot needs the full CSavedSymbol type, which the header
// just declares.
CKSSymbolAction::~CKSSymbolAction() = default;

// ---------------------------------------------------------------- snapshot

CSavedSymbol* CKSSymbolAction::SaveSymbol(CSymbol* sign) {
    LView* container = sign->GetSuperView();
    if (container == nullptr) {
        return nullptr;
    }
    // Numbers kept: a staff put back must carry the number its signs refer to.
    CSymbol* copy = sign->Copy(true);
    if (copy == nullptr) {
        return nullptr;
    }
    if (IsExactly<CFloorplan>(copy)) {
        // A floor plan's signs are entries of their own: whatever its copy brought along goes,
        // so that an undo puts each of them back exactly once.
        copy->DeleteAllSubPanes();
    }
    // Relative to the container's image: the score may be scrolled, or its image resized, before
    // the sign comes back.
    SPoint32 origin;
    container->GetImageLocation(origin);
    // With the image at v -200 and the sign at v 50, the copy is kept at v 250.
    copy->MoveBy(-origin.h, -origin.v, false);

    auto entry = std::make_unique<CSavedSymbol>(copy);
    entry->SetSuperID(container->GetPaneID());
    entry->SetPaneID(sign->GetPaneID());
    // Read while the sign is still in the container; once it is taken out, its place can't be
    // found.
    entry->SetSubPaneIndex(container->GetSubPanes().FetchIndexOf(sign));
    entry->SetOriginal(sign);
    if (auto* staff = dynamic_cast<CStaff*>(sign)) {
        std::vector<PaneIDT> measures;
        for (CMeasure* measure : staff->GetMeasureList()) {
            measures.push_back(measure->GetPaneID());
        }
        entry->SetMeasureIDs(std::move(measures));
    }
    // A list place is recorded just for staves and floor plans standing directly in the score;
    // PutBackEntries acts on indexes above 0.
    if (CScore* score = mScore; score != nullptr && container == score) {
        if (auto* staff = dynamic_cast<CStaff*>(sign)) {
            entry->SetListIndex(score->GetStaffList().FetchIndexOf(staff));
        } else if (auto* plan = dynamic_cast<CFloorplan*>(sign)) {
            entry->SetListIndex(score->GetFloorplanList().FetchIndexOf(plan));
        }
    }
    mSnapshot.push_back(std::move(entry));
    // The entry lives on the heap, so this pointer stays good while mSnapshot grows, until the
    // entry is removed.
    return mSnapshot.back().get();
}

void CKSSymbolAction::SaveSelected(CSymbol* sign) {
    // The sign's own entry goes in before those of its contents, so that PutBackEntries finds the
    // container in place when it reaches them.
    CSavedSymbol* entry = SaveSymbol(sign);
    if (entry == nullptr) {
        return;
    }
    if (IsExactly<CFloorplan>(sign)) {
        CopySubPanes(sign);
    } else if (IsExactly<CMeasure>(sign)) {
        entry->SetMeasureIndex(static_cast<CMeasure*>(sign)->GetPositionInStaffList());
        if (CScore* score = mScore) {
            CopyOverlappingPanes(score, sign);
        }
    } else if (IsExactly<CStaff>(sign)) {
        CopyStaffSubPanes(static_cast<CStaff*>(sign));
        if (CScore* score = mScore) {
            score->Refresh();
        }
    }
}

void CKSSymbolAction::CopyOverlappingPanes(LView* view, LPane* pane) {
    const Rect frame = PortFrame(*pane);
    const TArray<LPane*> subs = view->GetSubPanes();
    for (LPane* sub : subs) {
        auto* sign = dynamic_cast<CSymbol*>(sub);
        // Without this test the staff under the measure would overlap it and be saved whole.
        if (sign == nullptr || dynamic_cast<CMeasure*>(sign) != nullptr ||
            dynamic_cast<CStaff*>(sign) != nullptr) {
            continue;
        }
        Rect common;
        if (SectRect(PortFrame(*sign), frame, common)) {
            SaveSymbol(sign);
        }
    }
}

void CKSSymbolAction::CopySubPanes(CSymbol* parent) {
    const TArray<LPane*> subs = parent->GetSubPanes();
    for (LPane* sub : subs) {
        auto* sign = dynamic_cast<CSymbol*>(sub);
        // A sign that can't be saved has its contents skipped too, as they would have no container
        // to return to.
        if (sign == nullptr || SaveSymbol(sign) == nullptr) {
            continue;
        }
        if (IsExactly<CFloorplan>(sign)) {
            CopySubPanes(sign);
        }
    }
}

void CKSSymbolAction::CopyStaffSubPanes(CStaff* staff) {
    for (CSymbol* sign : staff->FindSubPanes()) {
        SaveSymbol(sign);
    }
}

std::unordered_map<PaneIDT, LView*> CKSSymbolAction::IndexViews() const {
    std::unordered_map<PaneIDT, LView*> views;
    if (CScore* score = mScore) {
        IndexViewsOf(*score, views);
    }
    return views;
}

// Works in two passes: signs are first made again inside their containers, then the lists and the
// drawing order are put right. An entry without a container or copy is skipped, so the result can
// be shorter than the range.
std::vector<CSymbol*> CKSSymbolAction::PutBackEntries(size_t first, size_t end,
                                                      std::unordered_map<PaneIDT, LView*>& views) {
    std::vector<CSymbol*> signs;
    CScore* score = mScore;
    if (score == nullptr) {
        return signs;
    }
    std::vector<std::pair<const CSavedSymbol*, CSymbol*>> restored;
    for (size_t i = first; i < end && i < mSnapshot.size(); ++i) {
        const CSavedSymbol& entry = *mSnapshot[i];
        const auto container = views.find(entry.GetSuperID());
        if (container == views.end()) {
            continue;
        }
        CSymbol* sign = PutBack(entry, *container->second);
        if (sign == nullptr) {
            continue;
        }
        if (IsExactly<CMeasure>(sign)) {
            static_cast<CMeasure*>(sign)->AddToStaff(entry.GetMeasureIndex());
        }
        // Lets later entries find this sign as their container, as a floor plan's signs must.
        IndexViewsOf(*sign, views);
        restored.emplace_back(&entry, sign);
        signs.push_back(sign);
    }
    // Back to their places in the lists and the drawing order, lowest first, so that each lands
    // among the same neighbours as before.
    const auto byIndex = [](auto index) {
        return [index](const auto& a, const auto& b) { return index(*a.first) < index(*b.first); };
    };
    std::vector<std::pair<const CSavedSymbol*, CSymbol*>> listed = restored;
    std::stable_sort(listed.begin(), listed.end(),
                     byIndex([](const CSavedSymbol& e) { return e.GetListIndex(); }));
    for (const auto& [entry, sign] : listed) {
        if (entry->GetListIndex() > 0 && IsExactly<CStaff>(sign)) {
            // Take staves A B C D with B and C deleted, leaving A D. B goes in at 2 (A B D), then
            // C at 3 (A B C D). The other way round, C would land after D, and B at 2 would then
            // give A B D C.
            score->GetStaffList().InsertItemsAt(1, entry->GetListIndex(), static_cast<CStaff*>(sign));
        } else if (entry->GetListIndex() > 0 && IsExactly<CFloorplan>(sign)) {
            score->GetFloorplanList().InsertItemsAt(1, entry->GetListIndex(), static_cast<CFloorplan*>(sign));
        }
    }
    std::stable_sort(restored.begin(), restored.end(),
                     byIndex([](const CSavedSymbol& e) { return e.GetSubPaneIndex(); }));
    for (const auto& [entry, sign] : restored) {
        // Entries of different containers are mixed here, but each container still gets its own
        // signs in rising order.
        sign->GetSuperView()->MoveSubPaneTo(sign, entry->GetSubPaneIndex());
    }
    return signs;
}

// ---------------------------------------------------------------- finding signs

std::vector<CSymbol*> CKSSymbolAction::FindSigns(const std::vector<PaneIDT>& ids) const {
    std::vector<CSymbol*> signs(ids.size(), nullptr);
    CScore* score = mScore;
    if (score == nullptr || ids.empty()) {
        return signs;
    }
    std::unordered_map<PaneIDT, CSymbol*> index;
    // One walk of the whole score serves all the identifiers, so it pays to pass them together,
    // not one by one.
    IndexSigns(*score, index);
    for (size_t i = 0; i < ids.size(); ++i) {
        if (const auto found = index.find(ids[i]); found != index.end()) {
            signs[i] = found->second;
        }
    }
    return signs;
}

std::vector<PaneIDT> CKSSymbolAction::IdentifiersOf(const TArray<CSymbol*>& list) {
    std::vector<PaneIDT> ids;
    for (CSymbol* sign : list) {
        ids.push_back(sign->GetPaneID());
    }
    return ids;
}

void CKSSymbolAction::DestroySigns(const std::vector<PaneIDT>& ids) const {
    const std::vector<CSymbol*> found = FindSigns(ids);
    // One might hold another.
    const std::vector<TPaneRef<CSymbol>> signs(found.begin(), found.end());
    for (const TPaneRef<CSymbol>& ref : signs) {
        // The reference is null when deleting a container has already destroyed this sign.
        if (CSymbol* sign = ref.Get()) {
            // Done before the delete, or the selection would keep a pointer to a destroyed sign.
            gSelectionList.Remove(sign);
            sign->Refresh();
            delete sign;
        }
    }
}

std::vector<PaneIDT> CKSSymbolAction::FreeIdentifiers(const std::vector<PaneIDT>& ids) const {
    std::vector<PaneIDT> free = ids;
    const std::vector<CSymbol*> signs = FindSigns(ids);
    // Positions are kept, as TakeIdentifier picks by position: 7, 8, 9 with 8 in use gives 7, 0,
    // 9.
    for (size_t i = 0; i < free.size(); ++i) {
        if (signs[i] != nullptr) {
            free[i] = 0;
        }
    }
    return free;
}

void CKSSymbolAction::TakeIdentifier(CSymbol& sign, const std::vector<PaneIDT>& ids, size_t k) {
    // Past the end or at 0 the sign keeps the identifier it has, as when a redo makes more signs
    // than the one before.
    if (k < ids.size() && ids[k] != 0) {
        sign.SetPaneID(ids[k]);
    }
}

// ---------------------------------------------------------------- places

std::vector<PaneIDT> CKSSymbolAction::MoveWithSigns(CSymbol& sign, SInt32 dh, SInt32 dv) {
    std::vector<PaneIDT> moved;
    if (dh == 0 && dv == 0) {
        return moved;
    }
    // The signs first: they are those overlapping the staff where it stands now.
    if (IsExactly<CStaff>(&sign)) {
        for (CSymbol* on : static_cast<CStaff&>(sign).FindSubPanes()) {
            on->MoveBy(dh, dv, true);
            moved.push_back(on->GetPaneID());
        }
    }
    sign.MoveBy(dh, dv, true);
    // The staff itself isn't in this list; a caller that undoes the move has to add it, as
    // CKSSymbolAlignAction::UndoSelf does.
    return moved;
}

std::vector<CKSSymbolAction::SPlace> CKSSymbolAction::PlacesInScore() const {
    std::vector<SPlace> places;
    if (CScore* score = mScore) {
        SPoint32 image;
        score->GetImageLocation(image);
        for (LPane* sub : score->GetSubPanes()) {
            if (dynamic_cast<CSymbol*>(sub) != nullptr) {
                SPlace place;
                sub->GetFrameLocation(place.location);
                place.location.h -= image.h;
                place.location.v -= image.v;
                place.paneID = sub->GetPaneID();
                places.push_back(place);
            }
        }
    }
    return places;
}

void CKSSymbolAction::RestorePlaces(const std::vector<SPlace>& before,
                                    const std::vector<SPlace>& after) const {
    std::map<PaneIDT, SPoint32> placed;
    for (const SPlace& place : after) {
        placed.emplace(place.paneID, place.location);
    }
    std::vector<PaneIDT> ids;
    for (const SPlace& place : before) {
        ids.push_back(place.paneID);
    }
    const std::vector<CSymbol*> signs = FindSigns(ids);
    for (size_t i = 0; i < before.size(); ++i) {
        const auto moved = placed.find(before[i].paneID);
        if (CSymbol* sign = signs[i]; sign != nullptr && moved != placed.end()) {
            // A relative step keeps later moves. An element at v 300 before and 100 after, since
            // dragged to 120, goes to 320 and not to 300.
            const SInt32 dh = before[i].location.h - moved->second.h;
            const SInt32 dv = before[i].location.v - moved->second.v;
            if (dh != 0 || dv != 0) {
                sign->MoveBy(dh, dv, true);
            }
        }
    }
}

void CKSSymbolAction::NotePlacesBefore() {
    mPlacesBefore = PlacesInScore();
    if (CScore* score = mScore) {
        mPageCountBefore = score->GetPageCount();
    }
}

void CKSSymbolAction::NotePlacesAfter() {
    mPlacesAfter = PlacesInScore();
}

void CKSSymbolAction::TakeBackMoves() const {
    // Elements that the redo deleted have no place in mPlacesAfter and are passed over here;
    // PutBackEntries places them.
    RestorePlaces(mPlacesBefore, mPlacesAfter);
    // Pages added at the top or deleted, now that everything stands where it stood.
    if (CScore* score = mScore) {
        score->RestorePageCount(mPageCountBefore);
    }
}

void CKSSymbolAction::MarkScoreChanged() const {
    if (CScore* score = mScore) {
        score->SetDirty(true);
    }
    // Outside the test, so the menus are told to update even when the score is gone.
    LCommander::SetUpdateCommandStatus(true);
}
