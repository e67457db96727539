#include "CKSSymbolAlignAction.h"

#include "CMeasure.h"
#include "CScore.h"
#include "CSymbol.h"

#include <algorithm>
#include <limits>

namespace {

struct SFrame {
    SInt32 h, v, w, ht;
};

SFrame FrameOf(const CSymbol& sign) {
    SPoint32 at;
    sign.GetFrameLocation(at);
    SDimension32 size;
    sign.GetFrameSize(size);
    return {at.h, at.v, size.width, size.height};
}

// The first sign of the list whose key is strictly smallest.
template <class Key> CSymbol* FirstLeast(const std::vector<CSymbol*>& signs, Key key) {
    CSymbol* best = nullptr;
    SInt32 least = std::numeric_limits<SInt32>::max();
    for (CSymbol* sign : signs) {
        if (const SInt32 k = key(*sign); k < least) {
            least = k;
            best = sign;
        }
    }
    return best;
}

template <class Key> SInt32 Least(const std::vector<CSymbol*>& signs, Key key) {
    SInt32 least = std::numeric_limits<SInt32>::max();
    for (CSymbol* sign : signs) {
        least = std::min(least, key(*sign));
    }
    return least;
}

template <class Key> SInt32 Most(const std::vector<CSymbol*>& signs, Key key) {
    SInt32 most = std::numeric_limits<SInt32>::min();
    for (CSymbol* sign : signs) {
        most = std::max(most, key(*sign));
    }
    return most;
}

SInt32 TopOf(const CSymbol& s) {
    return s.CalcTopSideOfFrame();
}
SInt32 BottomOf(const CSymbol& s) {
    return s.CalcBottomSideOfFrame();
}
SInt32 LeftOf(const CSymbol& s) {
    return s.CalcLeftSideOfFrame();
}
SInt32 RightOf(const CSymbol& s) {
    return s.CalcRightSideOfFrame();
}
SInt32 HOf(const CSymbol& s) {
    return FrameOf(s).h;
}
SInt32 VOf(const CSymbol& s) {
    return FrameOf(s).v;
}
SInt32 RightEdgeOf(const CSymbol& s) {
    const SFrame f = FrameOf(s);
    return f.h + f.w;
}
SInt32 BottomEdgeOf(const CSymbol& s) {
    const SFrame f = FrameOf(s);
    return f.v + f.ht;
}

} // namespace

CKSSymbolAlignAction::CKSSymbolAlignAction(CScore* score, const TArray<CSymbol*>& list, EAlignRule rule)
    : CKSSymbolAction(kAlignText, score), mRule(rule), mSymbols(IdentifiersOf(list)) {}

void CKSSymbolAlignAction::RedoSelf() {
    mMoves.clear();
    std::vector<CSymbol*> signs = FindSigns(mSymbols);
    // A measure's place is its staff's stack: aligning it would tear it out of its staff.
    std::erase_if(
        signs, [](const CSymbol* s) { return s == nullptr || dynamic_cast<const CMeasure*>(s) != nullptr; });
    if (signs.empty()) {
        return;
    }

    // The reference, from the signs as they stand before any moves.
    SInt32 ref = 0;  // the line every sign goes to
    SInt32 next = 0; // stacks: the top of the next sign; rows: its left edge
    SInt32 edge = 0; // stacks and rows: the common edge across the other direction
    CSymbol* anchor = nullptr;
    switch (mRule) {
    case EAlignRule::Top:
        ref = Least(signs, TopOf);
        break;
    case EAlignRule::Bottom:
        ref = Most(signs, BottomOf);
        break;
    case EAlignRule::Left:
        ref = Least(signs, LeftOf);
        break;
    case EAlignRule::Right:
        ref = Most(signs, RightOf);
        break;
    case EAlignRule::VertMiddle: {
        const SFrame f = FrameOf(*FirstLeast(signs, VOf));
        ref = f.h + f.w / 2;
        break;
    }
    case EAlignRule::HorizMiddle: {
        const SFrame f = FrameOf(*FirstLeast(signs, HOf));
        ref = f.v + f.ht / 2;
        break;
    }
    case EAlignRule::StackedLeft: {
        anchor = FirstLeast(signs, VOf);
        const SFrame f = FrameOf(*anchor);
        next = f.v + f.ht;
        edge = Least(signs, HOf);
        break;
    }
    case EAlignRule::StackedRight:
        next = Least(signs, VOf);
        edge = Most(signs, RightEdgeOf);
        break;
    case EAlignRule::SideBySideTop:
        next = Least(signs, HOf);
        edge = Least(signs, VOf);
        break;
    case EAlignRule::SideBySideBottom:
        next = Least(signs, HOf);
        edge = Most(signs, BottomEdgeOf);
        break;
    }

    // Each move from where the sign stands now: a staff moved before may have taken it along.
    for (CSymbol* sign : signs) {
        if (sign == anchor) {
            continue;
        }
        const SFrame f = FrameOf(*sign);
        SPoint32 d{0, 0};
        switch (mRule) {
        case EAlignRule::Top:
            d.v = ref - TopOf(*sign);
            break;
        case EAlignRule::Bottom:
            d.v = ref - BottomOf(*sign);
            break;
        case EAlignRule::Left:
            d.h = ref - LeftOf(*sign);
            break;
        case EAlignRule::Right:
            d.h = ref - RightOf(*sign);
            break;
        case EAlignRule::VertMiddle:
            d.h = ref - (f.h + f.w / 2);
            break;
        case EAlignRule::HorizMiddle:
            d.v = ref - (f.v + f.ht / 2);
            break;
        case EAlignRule::StackedLeft:
        case EAlignRule::StackedRight:
            // Each top one pixel above the bottom of the sign before: neighbours share a row.
            d.h = mRule == EAlignRule::StackedLeft ? edge - f.h : edge - f.w - f.h;
            d.v = next - f.v - 1;
            next = f.v + d.v + f.ht;
            break;
        case EAlignRule::SideBySideTop:
        case EAlignRule::SideBySideBottom:
            d.h = next - f.h;
            d.v = mRule == EAlignRule::SideBySideTop ? edge - f.v : edge - f.ht - f.v;
            next += f.w;
            break;
        }
        mMoves.push_back({sign->GetPaneID(), d, MoveWithSigns(*sign, d.h, d.v)});
    }
    MarkScoreChanged();
}

void CKSSymbolAlignAction::UndoSelf() {
    // Each sign with the signs that went along with it, found in one pass.
    std::vector<PaneIDT> ids;
    for (const SMove& move : mMoves) {
        ids.insert(ids.end(), move.along.begin(), move.along.end());
        ids.push_back(move.paneID);
    }
    const std::vector<CSymbol*> signs = FindSigns(ids);
    size_t end = signs.size();
    for (auto move = mMoves.rbegin(); move != mMoves.rend(); ++move) {
        const size_t begin = end - move->along.size() - 1;
        for (size_t i = begin; i < end; ++i) {
            if (signs[i] != nullptr) {
                signs[i]->MoveBy(-move->offset.h, -move->offset.v, true);
            }
        }
        end = begin;
    }
    MarkScoreChanged();
}
