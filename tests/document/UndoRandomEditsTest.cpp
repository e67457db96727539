// Two hundred random edits (clear, paste, align, staff change, adding floor plans) on a score
// with staves, measures, signs and floor plans, undone and redone at random with the selection
// changed in between: every undo gives back the score as it was before the edit and every redo
// the score as it was after it, down to the bytes of its file and the contents of its floor
// plans; undoing everything gives back the start and redoing everything the end.

#include "ActionTestSupport.h"
#include "CKSAddFloorplanAction.h"
#include "CKSStaffChangeAction.h"
#include "CKSSymbolAlignAction.h"
#include "CKSSymbolDeleteAction.h"
#include "CKSSymbolPasteAction.h"

#include <memory>
#include <random>
#include <vector>

namespace {

class RandomEdits : public ActionScore, public ::testing::WithParamInterface<Boolean> {
protected:
    void SetUp() override {
        gAutoStaffPlacement = GetParam();
        rng.seed(GetParam() ? 20241 : 71);
        const SInt32 counts[] = {3, 2, 4, 1};
        for (int i = 0; i < 4; ++i) {
            CStaff* staff = Staff(30 + i * 110, 180 + 25 * i, counts[i]);
            const Rect f = PortFrame(*staff);
            Succession(f.left + 8, f.top + 35, staff->GetStaffNumber());
            Glyph(f.left + 30, f.bottom - 40, staff->GetStaffNumber());
            Succession(f.left + 50, f.top + 70, staff->GetStaffNumber());
        }
        for (int i = 0; i < 2; ++i) {
            CFloorplan* plan = Floorplan(60 + i * 200, 560, 150, 110);
            Glyph(10, 12, 0, plan);
            Succession(60, 40, 0, plan);
        }
        Glyph(500, 80);
        Succession(540, 120);
        // The clipboard: a glyph and a succession below and right of it.
        auto* glyph = new CNonStretchSymbol(SInt16(6101), SInt16(15));
        glyph->MoveBy(-Location(*glyph).h, -Location(*glyph).v, false);
        gClipboard.AddItem(glyph);
        CSuccession* succession = CSuccession::MakeSuccession(CSuccession::OutwardSuccession);
        succession->MoveBy(20 - Location(*succession).h, 30 - Location(*succession).v, false);
        gClipboard.AddItem(succession);
    }

    int Random(int n) { return int(rng() % unsigned(n)); }

    static void Collect(const LView& view, std::vector<CSymbol*>& out) {
        for (LPane* sub : view.GetSubPanes()) {
            if (auto* sign = dynamic_cast<CSymbol*>(sub)) {
                out.push_back(sign);
                Collect(*sign, out);
            }
        }
    }
    // A few elements of any kind and depth, in random order; staves seldom, so that the score
    // keeps some.
    void Reselect() {
        std::vector<CSymbol*> all;
        Collect(*score, all);
        CSymbol::MakeAllCold();
        const int n = Random(4) + (all.empty() ? 0 : 1);
        for (int i = 0; i < n && !all.empty(); ++i) {
            CSymbol* sign = all[size_t(Random(int(all.size())))];
            if (IsExactly<CStaff>(sign) && Random(3) != 0) {
                continue;
            }
            if (!sign->IsHot()) {
                sign->ToggleHeat();
            }
        }
    }
    // The edits so far, for a failure's message.
    std::string Story() const { return "\nedits: " + story; }
    LAction* MakeEdit() {
        const int kind = Random(5);
        story += std::to_string(gSelectionList.GetCount()) + "ABCDE"[kind] + " ";
        switch (kind) {
        case 0:
            return new CKSSymbolDeleteAction(score, gSelectionList);
        case 1:
            return new CKSSymbolPasteAction(score);
        case 2: {
            const int rule = Random(10);
            story += std::to_string(rule) + " ";
            return new CKSSymbolAlignAction(score, gSelectionList, EAlignRule(rule));
        }
        case 3: {
            SStaffData d;
            d.interiorColumns = 4 + 2 * Random(3);
            d.lExteriorColumns = 1 + Random(4);
            d.rExteriorColumns = 1 + Random(4);
            const SInt32 flags[] = {kSingleBottomLine | kDoubleTopLine, kDoubleBottomLine | kSingleTopLine,
                                    kNoBottomLine | kNoTopLine, kSingleBottomLine | kSingleTopLine};
            d.lineFlags = flags[Random(4)];
            d.topPad = SInt16(2 + Random(4));
            d.bottomPad = SInt16(2 + Random(4));
            SMeasureInfo m = ScoreBuilder::Measures(2 + Random(3), 1 + Random(3), d.interiorColumns, 3);
            m.lExteriorColumns = d.lExteriorColumns;
            m.rExteriorColumns = d.rExteriorColumns;
            m.upbeat = float(Random(3));
            m.startingPosition = UInt8(Random(2));
            m.tickMarks = UInt8(Random(2));
            return new CKSStaffChangeAction(score, gSelectionList, d, m);
        }
        default: {
            SFloorplanInfo info;
            info.size = {SInt16(80 + 10 * Random(4)), SInt16(60 + 10 * Random(4))};
            info.atRight = UInt8(Random(2));
            info.atBottom = UInt8(1 - info.atRight);
            return new CKSAddFloorplanAction(score, info, SInt16(Random(3)));
        }
        }
    }

    std::mt19937 rng;
    std::string story;
};

TEST_P(RandomEdits, EveryUndoAndRedoGivesBackItsStateAndAllOfThemTheStartAndTheEnd) {
    std::vector<std::unique_ptr<LAction>> actions;
    std::vector<std::string> states{State()}; // states[k]: after the first k actions
    size_t done = 0;
    int edits = 0;
    int undos = 0;
    while (edits < 200) {
        const int choice = Random(10);
        if (choice < 2 && done > 0) {
            actions[--done]->Undo();
            ++undos;
            story += "u ";
            ASSERT_EQ(State(), states[done]) << "undo of edit " << done << Story();
        } else if (choice < 4 && done < actions.size()) {
            actions[done++]->Redo();
            story += "r ";
            ASSERT_EQ(State(), states[done]) << "redo of edit " << done - 1 << Story();
        } else if (choice < 5) {
            Reselect();
        } else {
            // A new edit drops the ones undone, as a new action replaces the kept one.
            actions.resize(done);
            states.resize(done + 1);
            Reselect();
            actions.emplace_back(MakeEdit());
            actions.back()->Redo();
            states.push_back(State());
            ++done;
            ++edits;
        }
    }
    EXPECT_GT(undos, 40);
    while (done > 0) {
        Reselect();
        actions[--done]->Undo();
        ASSERT_EQ(State(), states[done]) << "undoing everything, edit " << done << Story();
    }
    EXPECT_EQ(State(), states.front());
    while (done < actions.size()) {
        Reselect();
        actions[done++]->Redo();
        ASSERT_EQ(State(), states[done]) << "redoing everything, edit " << done - 1 << Story();
    }
    EXPECT_EQ(State(), states.back());
}

INSTANTIATE_TEST_SUITE_P(Placement, RandomEdits, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Automatic" : "Manual"; });

} // namespace
