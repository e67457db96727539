#pragma once
// The base of the score's undoable actions: the number of its menu texts, the score it works on,
// and a snapshot of signs (entries that can put a removed sign back exactly).
//
// Actions refer to signs by view identifier, never by pointer: a sign that other code destroys
// (or replaces, keeping its identifier) while an action is kept is looked up again, and one that
// is gone is skipped. Signs put back by an undo take back their identifiers, so that an action
// made before them still finds them.

#include "LAction.h"
#include "MacTypes.h"
#include "PaneTypes.h"
#include "TArray.h"
#include "TPaneRef.h"

#include <memory>
#include <unordered_map>
#include <vector>

class CSavedSymbol;
class CScore;
class CStaff;
class CSymbol;
class LPane;
class LView;

class CKSSymbolAction : public LAction {
public:
    // Item N of this list is the Redo text, item N of the next list (421) the Undo text.
    static constexpr ResIDT kRedoStrings = 420;
    enum : SInt16 {
        kDeleteText = 3,
        kPasteText = 4,
        kStaffChangeText = 5,
        kAutoPlaceStavesText = 6,
        kAddFloorplansText = 8,
        kAlignText = 9,
        kDeletePagesText = 10
    };

    CKSSymbolAction(SInt16 stringIndex, CScore* score);
    ~CKSSymbolAction() override;

    CScore* GetScore() const { return mScore; }
    // In the order the entries were made.
    const std::vector<std::unique_ptr<CSavedSymbol>>& GetSnapshot() const { return mSnapshot; }

protected:
    // Saves a selected sign: its own entry (with its place in its staff, for a measure), then
    // what goes with it when it is deleted: a floor plan's signs, a staff's signs, the signs
    // overlapping a measure. Nothing is saved of a sign without a container or one whose class
    // cannot be copied.
    void SaveSelected(CSymbol* sign);
    // Every subview of view (staves and measures excepted) whose frame meets pane's.
    void CopyOverlappingPanes(LView* view, LPane* pane);
    // Every subview of parent, with the contents of floor plans inside it. A staff's measures
    // travel in the staff's own copy.
    void CopySubPanes(CSymbol* parent);
    // The signs that belong to staff (subviews of its container).
    void CopyStaffSubPanes(CStaff* staff);
    // One entry for sign, whose container is its superview; nullptr when it cannot be saved.
    CSavedSymbol* SaveSymbol(CSymbol* sign);
    // Puts back the signs of the snapshot entries first to end (not included), saved in that order
    // and deleted after: each into its container (put back before it, or found by identifier in
    // the score), where it stood, at its place in its container's drawing order and in the
    // score's staff, floor-plan or measure list. The signs put back, in entry order.
    // views indexes the score's views by identifier and takes in those put back.
    std::vector<CSymbol*> PutBackEntries(size_t first, size_t end,
                                         std::unordered_map<PaneIDT, LView*>& views);
    // The score and every sign in it, by view identifier.
    std::unordered_map<PaneIDT, LView*> IndexViews() const;

    // The score's signs (at any depth) with these identifiers, in the same order; nullptr for
    // those that are gone.
    std::vector<CSymbol*> FindSigns(const std::vector<PaneIDT>& ids) const;
    static std::vector<PaneIDT> IdentifiersOf(const TArray<CSymbol*>& list);
    // Takes the signs with these identifiers out of the selection and destroys them where they
    // stand (a staff or floor plan leaves the score's list as it goes).
    void DestroySigns(const std::vector<PaneIDT>& ids) const;
    // A redo that makes signs anew gives them the identifiers the signs of the redo before had,
    // in the same order, so that what refers to those finds these: the identifiers of ids that
    // no sign of the score uses now, 0 for the others.
    std::vector<PaneIDT> FreeIdentifiers(const std::vector<PaneIDT>& ids) const;
    // Gives sign the k-th of ids when there is one to give.
    static void TakeIdentifier(CSymbol& sign, const std::vector<PaneIDT>& ids, size_t k);

    // Where an element of the score stood: its frame location in the score's image (so that a
    // scroll in between changes nothing) and its identifier.
    struct SPlace {
        SPoint32 location;
        PaneIDT paneID = 0;
    };
    // Every element standing directly in the score (a floor plan's signs move with it).
    std::vector<SPlace> PlacesInScore() const;
    // Takes back what a redo moved: each element that still exists and stood at one place before
    // the redo and at another after it is moved back by as much. A move made since by anything
    // else (a sign dragged, sized or nudged) is not the action's and stays.
    void RestorePlaces(const std::vector<SPlace>& before, const std::vector<SPlace>& after) const;
    // A redo that moves the score's elements (making room for what it adds, deleting pages) notes
    // where they stood and how many pages the score had before it moves them, and where they
    // stand after; TakeBackMoves then gives the score its pages back and moves every element that
    // moved back by as much.
    void NotePlacesBefore();
    void NotePlacesAfter();
    void TakeBackMoves() const;
    // Moves sign by (dh, dv), redrawing; a staff takes the signs that belong to it along. Returns
    // those signs, so that the move can be taken back with exactly them.
    static std::vector<PaneIDT> MoveWithSigns(CSymbol& sign, SInt32 dh, SInt32 dv);
    // The score is changed (the document asks to save it) and the menus follow.
    void MarkScoreChanged() const;

    TPaneRef<CScore> mScore;
    std::vector<std::unique_ptr<CSavedSymbol>> mSnapshot;

private:
    std::vector<SPlace> mPlacesBefore;
    std::vector<SPlace> mPlacesAfter;
    SInt32 mPageCountBefore = 1;
};
