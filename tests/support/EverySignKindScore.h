#pragma once
// A score with every registered sign kind in the proportions a notated dance has: mostly
// directions and pins in the staff columns, fewer turns, paths, body signs and bows, some texts
// with several styles, a floor plan a staff and one picture. Each staff is two pages high. The
// benchmarks time the program on it at 100 and 500 pages; the recorded-output test draws, exports
// and saves a few pages of it.

#include "ScoreBuilder.h"

#include "../../tools/scoretools/ScoreToolSupport.h"

#include "CScore.h"
#include "SignRegistry.h"
#include "globals.h"

#include <cstring>
#include <memory>
#include <utility>
#include <vector>

namespace EverySignKindScore {

constexpr SInt32 kMeasuresPerStaff = 40;
constexpr SInt32 kSignsPerStaff = 400;

// How many of every 100 signs in a staff's columns are of a kind; kinds not named are 1.
struct SShare {
    const char* name;
    int share;
};
constexpr SShare kShares[] = {
    {"CDirection", 34}, {"CPin", 10},     {"CNonStretchSymbol", 8},
    {"CTurn", 6},       {"CPath", 3},     {"CBow", 4},
    {"CText", 4},       {"CLine", 2},     {"CJoint", 2},
    {"CLimb", 2},       {"CBodyArea", 2}, {"CHandFoot", 2},
};
// Kinds placed apart from the columns (floor plans, pictures) or built by the staff itself.
constexpr const char* kNotInColumns[] = {"CFloorplan", "CPicture", "CStaff", "CMeasure"};

inline const SSignKind* FindKind(const char* name) {
    for (const SSignKind& kind : USignRegistry::Kinds()) {
        if (std::strcmp(kind.name, name) == 0 && kind.sample != nullptr) {
            return &kind;
        }
    }
    return nullptr;
}

// The column signs in the order they are laid down: every kind with a sample, each as often as
// its share, interleaved so that each stretch of a staff mixes them.
inline std::vector<const SSignKind*> ColumnSignCycle() {
    std::vector<std::pair<const SSignKind*, int>> counts;
    for (const SSignKind& kind : USignRegistry::Kinds()) {
        if (kind.sample == nullptr) {
            continue;
        }
        bool apart = false;
        for (const char* name : kNotInColumns) {
            apart = apart || std::strcmp(kind.name, name) == 0;
        }
        if (apart) {
            continue;
        }
        int share = 1;
        for (const SShare& s : kShares) {
            if (std::strcmp(kind.name, s.name) == 0) {
                share = s.share;
            }
        }
        counts.emplace_back(&kind, share);
    }
    std::vector<const SSignKind*> cycle;
    for (bool any = true; any;) {
        any = false;
        for (auto& [kind, left] : counts) {
            if (left > 0) {
                cycle.push_back(kind);
                --left;
                any = true;
            }
        }
    }
    return cycle;
}

inline void Place(const SSignKind& kind, LView* into, SInt32 h, SInt32 v) {
    CSymbol* sign = kind.sample();
    sign->PutInside(into, false);
    sign->PlaceInSuperImageAt(h, v, false);
}

// The score of pages pages (an even number: a staff is two pages high), as a score file's bytes
// (header lines included).
inline ByteBlock Make(SInt32 pages) {
    // Staves are numbered from 1 as in a program just started, whatever was made before.
    const SInt32 staffCount = gStaffCount;
    gStaffCount = 1;
    std::unique_ptr<CScore> score = ScoreTool::NewScore();
    for (SInt32 page = 1; page < pages; ++page) {
        score->AddPage();
    }
    const std::vector<const SSignKind*> cycle = ColumnSignCycle();
    const SSignKind* floorplan = FindKind("CFloorplan");
    const SSignKind* picture = FindKind("CPicture");
    const SMeasureInfo m = ScoreBuilder::Measures(4, 2);
    for (SInt32 i = 0; i < pages / 2; ++i) {
        const SInt32 top = i * 2 * gDefaultPageHeight + 50;
        ScoreBuilder::AddStaff(*score, 60, top, kMeasuresPerStaff, m);
        for (SInt32 k = 0; k < kSignsPerStaff; ++k) {
            const SSignKind& kind = *cycle[std::size_t(i * kSignsPerStaff + k) % cycle.size()];
            Place(kind, score.get(), 70 + (k % 5) * 36, top + (k / 5) * 19);
        }
        // A floor plan beside every staff, holding a pin, a path line and a text of its own.
        if (floorplan != nullptr) {
            CSymbol* plan = floorplan->sample();
            plan->PutInside(score.get(), false);
            plan->PlaceInSuperImageAt(420, top + 120, false);
            SInt32 inner = 2;
            for (const char* name : {"CPin", "CLine", "CText"}) {
                if (const SSignKind* held = FindKind(name)) {
                    Place(*held, dynamic_cast<LView*>(plan), 422 + inner, top + 125);
                    inner += 20;
                }
            }
        }
    }
    if (picture != nullptr) {
        Place(*picture, score.get(), 420, 600);
    }
    CHandleStream out;
    WriteScoreFileHeader(out, gVersionNumber);
    score->WriteInfoToHandle(out, Point{0, 0});
    gStaffCount = staffCount;
    return out.DetachDataHandle();
}

} // namespace EverySignKindScore
