#pragma once
// The ten alignments of the selected signs: each finds a reference among the signs (ties: the
// first in list order wins) and moves every sign to it; a staff takes the signs that belong to it
// along. Top, bottom, left and right use the signs' own edge functions, the others their frames.
//
// The signs are those selected when the action was made, in that order (measures excepted: they
// keep their places in their staves); each redo aligns them again and records its moves, and undo
// takes back the moves of the last redo, the last first.
//
// The ten kinds are thin classes over one rule table, so that each command names its own.

#include "CKSSymbolAction.h"

enum class EAlignRule {
    Top,             // to the highest top
    Bottom,          // to the lowest bottom
    Left,            // to the leftmost left edge
    Right,           // to the rightmost right edge
    VertMiddle,      // to the vertical centre line of the highest sign
    HorizMiddle,     // to the horizontal centre line of the leftmost sign
    StackedLeft,     // hung under the highest sign, left edges at the leftmost
    StackedRight,    // stacked from the highest top down, right edges at the rightmost
    SideBySideTop,   // a row from the leftmost edge, tops at the highest
    SideBySideBottom // a row from the leftmost edge, bottoms at the lowest
};

class CKSSymbolAlignAction : public CKSSymbolAction {
public:
    CKSSymbolAlignAction(CScore* score, const TArray<CSymbol*>& list, EAlignRule rule);

    EAlignRule GetRule() const { return mRule; }

protected:
    void RedoSelf() override;
    void UndoSelf() override;

private:
    struct SMove {
        PaneIDT paneID = 0;
        SPoint32 offset;
        std::vector<PaneIDT> along; // a staff's signs that moved with it
    };

    EAlignRule mRule;
    std::vector<PaneIDT> mSymbols;
    // The moves of the last redo, in the order they were made; the stacked-left anchor, which
    // stays, has none.
    std::vector<SMove> mMoves;
};

class CKSSymbolAlignTopAction : public CKSSymbolAlignAction {
public:
    CKSSymbolAlignTopAction(CScore* score, const TArray<CSymbol*>& list)
        : CKSSymbolAlignAction(score, list, EAlignRule::Top) {}
};
class CKSSymbolAlignBottomAction : public CKSSymbolAlignAction {
public:
    CKSSymbolAlignBottomAction(CScore* score, const TArray<CSymbol*>& list)
        : CKSSymbolAlignAction(score, list, EAlignRule::Bottom) {}
};
class CKSSymbolAlignLeftAction : public CKSSymbolAlignAction {
public:
    CKSSymbolAlignLeftAction(CScore* score, const TArray<CSymbol*>& list)
        : CKSSymbolAlignAction(score, list, EAlignRule::Left) {}
};
class CKSSymbolAlignRightAction : public CKSSymbolAlignAction {
public:
    CKSSymbolAlignRightAction(CScore* score, const TArray<CSymbol*>& list)
        : CKSSymbolAlignAction(score, list, EAlignRule::Right) {}
};
class CKSSymbolAlignVertMiddleAction : public CKSSymbolAlignAction {
public:
    CKSSymbolAlignVertMiddleAction(CScore* score, const TArray<CSymbol*>& list)
        : CKSSymbolAlignAction(score, list, EAlignRule::VertMiddle) {}
};
class CKSSymbolAlignHorizMiddleAction : public CKSSymbolAlignAction {
public:
    CKSSymbolAlignHorizMiddleAction(CScore* score, const TArray<CSymbol*>& list)
        : CKSSymbolAlignAction(score, list, EAlignRule::HorizMiddle) {}
};
class CKSSymbolAlignStackedLeftAction : public CKSSymbolAlignAction {
public:
    CKSSymbolAlignStackedLeftAction(CScore* score, const TArray<CSymbol*>& list)
        : CKSSymbolAlignAction(score, list, EAlignRule::StackedLeft) {}
};
class CKSSymbolAlignStackedRightAction : public CKSSymbolAlignAction {
public:
    CKSSymbolAlignStackedRightAction(CScore* score, const TArray<CSymbol*>& list)
        : CKSSymbolAlignAction(score, list, EAlignRule::StackedRight) {}
};
class CKSSymbolAlignSideBySideTopAction : public CKSSymbolAlignAction {
public:
    CKSSymbolAlignSideBySideTopAction(CScore* score, const TArray<CSymbol*>& list)
        : CKSSymbolAlignAction(score, list, EAlignRule::SideBySideTop) {}
};
class CKSSymbolAlignSideBySideBottomAction : public CKSSymbolAlignAction {
public:
    CKSSymbolAlignSideBySideBottomAction(CScore* score, const TArray<CSymbol*>& list)
        : CKSSymbolAlignAction(score, list, EAlignRule::SideBySideBottom) {}
};
