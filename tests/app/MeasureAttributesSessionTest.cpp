// Measure > Change Measure Attributes as a notator uses it: measures of a staff clicked in measure
// mode, the dialog filled in with beats, squares per beat and tick marks, OK; then the saved file
// tells which measures took which values.

#include "CMeasure.h"
#include "CStaff.h"
#include "EditorSession.h"
#include "LDialogBox.h"
#include "ScriptedDialogAnswerer.h"

#include <string>
#include <vector>

namespace {

constexpr CommandT cmd_AddStaves = 7000;
constexpr CommandT cmd_ChangeMeasureAttributes = 8000;
// The add-staves dialog.
constexpr PaneIDT kAddMeasures = 803;
constexpr PaneIDT kAddBeats = 809;
constexpr PaneIDT kAddSquaresPerBeat = 810;
constexpr PaneIDT kAddTickMarks = 815;
// The measure attributes dialog.
constexpr PaneIDT kBeats = 1901;
constexpr PaneIDT kSquaresPerBeat = 1902;
constexpr PaneIDT kTickMarks = 1904;
constexpr PaneIDT kSelectedOnly = 1912;
constexpr PaneIDT kToTheEndOfTheStaff = 1913;

// What the dialog sets, of one measure.
struct SAttributes {
    SInt32 beats = 0;
    SInt32 squaresPerBeat = 0;
    int tickMarks = 0;
    bool operator==(const SAttributes&) const = default;
};

std::string Text(const std::vector<SAttributes>& measures) {
    std::string text;
    for (const SAttributes& m : measures) {
        text += "{" + std::to_string(m.beats) + " beats, " + std::to_string(m.squaresPerBeat) + " squares, " +
                (m.tickMarks != 0 ? "ticks" : "no ticks") + "} ";
    }
    return text;
}

class MeasureAttributes : public EditorSession {
public:
    // A staff of measures of the given attributes, added by Staff > Add Staves.
    CStaff* AddedStaff(int measures, const SAttributes& each) {
        Key('s');
        ScriptedDialogAnswerer answerer;
        answerer.Type(kAddMeasures, std::to_string(measures))
            .Type(kAddBeats, std::to_string(each.beats))
            .Type(kAddSquaresPerBeat, std::to_string(each.squaresPerBeat))
            .SetValue(kAddTickMarks, each.tickMarks)
            .Press(msg_OK);
        EXPECT_TRUE(Choose(cmd_AddStaves));
        EXPECT_TRUE(answerer.Done());
        return Score().GetStaffList().GetCount() == 1 ? Score().GetStaffList()[1] : nullptr;
    }
    // In measure mode, a click on the first measure of positions (1 = the bottom one), Shift with
    // a click on each further one.
    void SelectMeasures(CStaff& staff, const std::vector<SInt32>& positions) {
        Key('m');
        ASSERT_TRUE(gInMeasureMode);
        for (size_t i = 0; i < positions.size(); ++i) {
            CMeasure* measure = staff.GetMeasure(positions[i]);
            Rect frame;
            measure->CalcPortFrameRect(frame);
            Click(Point{(frame.top + frame.bottom) / 2, (frame.left + frame.right) / 2},
                  i == 0 ? UInt16(0) : UInt16(shiftKey));
            ASSERT_TRUE(gSelectionList.ContainsItem(measure)) << "measure " << positions[i];
        }
        ASSERT_EQ(gSelectionList.GetCount(), SInt32(positions.size()));
    }
    // The measures of the only staff of a saved score, from the bottom up, and the bar lines of
    // each (bottom, top).
    struct SSavedStaff {
        std::vector<SAttributes> measures;
        std::vector<std::pair<SInt32, SInt32>> barlines;
    };
    SSavedStaff SavedStaff(const std::string& name) {
        SSavedStaff saved;
        WithSavedScore(File(name), [&saved](CScore& score) {
            ASSERT_EQ(score.GetStaffList().GetCount(), 1);
            for (CMeasure* measure : score.GetStaffList()[1]->GetMeasureList()) {
                SMeasureInfo info;
                measure->FillInfoStruct(info);
                saved.measures.push_back(SAttributes{info.beats, info.squaresPerBeat, info.tickMarks});
                saved.barlines.emplace_back(info.bottomBarline, info.topBarline);
            }
        });
        return saved;
    }
};

// The dialog's every value reaches the selected measures, and only them, or every measure from the
// first selected one to the top of the staff; the measures keep their own bar lines.
TEST_F(MeasureAttributes, EveryValueOfTheDialogReachesTheMeasuresItIsFor) {
    const SAttributes ticked{4, 6, 1};
    const SAttributes plain{2, 3, 0};
    struct Case {
        const char* name;
        SAttributes staff;            // every measure of the new staff
        std::vector<SInt32> selected; // positions, from the bottom
        PaneIDT scope;                // the dialog's radio button
        SAttributes answer;           // what the dialog is filled in with
        std::vector<bool> changed;    // which of the four measures take the answer
    };
    const Case cases[] = {
        {"the bottom and the third measure only",
         ticked,
         {1, 3},
         kSelectedOnly,
         {3, 4, 0},
         {true, false, true, false}},
        {"the second and the top measure only, tick marks on",
         plain,
         {4, 2},
         kSelectedOnly,
         {5, 2, 1},
         {false, true, false, true}},
        {"from the second measure to the top",
         ticked,
         {2},
         kToTheEndOfTheStaff,
         {3, 4, 0},
         {false, true, true, true}},
    };
    int file = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Choose(cmd_New));
        doc = Newest();
        CStaff* staff = AddedStaff(4, c.staff);
        ASSERT_NE(staff, nullptr);
        const std::string before = "before-" + std::to_string(++file) + ".ks";
        SaveAs(before);
        const SSavedStaff original = SavedStaff(before);
        ASSERT_EQ(Text(original.measures), Text(std::vector<SAttributes>(4, c.staff)));

        SelectMeasures(*staff, c.selected);
        ScriptedDialogAnswerer answerer;
        answerer.Type(kBeats, std::to_string(c.answer.beats))
            .Type(kSquaresPerBeat, std::to_string(c.answer.squaresPerBeat))
            .SetValue(kTickMarks, c.answer.tickMarks)
            .Press(c.scope)
            .Press(msg_OK);
        ASSERT_TRUE(Choose(cmd_ChangeMeasureAttributes));
        ASSERT_TRUE(answerer.Done());
        const std::string after = "after-" + std::to_string(file) + ".ks";
        SaveAs(after);

        const SSavedStaff changed = SavedStaff(after);
        std::vector<SAttributes> expected;
        for (const bool takes : c.changed) {
            expected.push_back(takes ? c.answer : c.staff);
        }
        EXPECT_EQ(Text(changed.measures), Text(expected));
        EXPECT_EQ(changed.barlines, original.barlines);
        CSymbol::MakeAllCold();
        ASSERT_FALSE(CloseAsks());
    }
}

} // namespace
