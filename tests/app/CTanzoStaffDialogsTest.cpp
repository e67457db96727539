// The staff dialogs with a scripted user: add staves (with its pick-up measure and height check),
// change staff, connect staves and staff numbering.

#include "TanzoDialogTestSupport.h"

#include "LException.h"

#include <array>

namespace {

// TakeAlerts returns the title and the message joined by a colon, and the tests compare the whole
// string, so any change of wording in a dialog must be repeated here.
const std::string kAddStaffInvalid =
    "New Staff Error: Data in the edit fields of the Add Staff dialog are invalid. Please check your numbers";
const std::string kChangeStaffInvalid = "Change Staff Error: Data in the edit fields of the Change Staff "
                                        "dialog are invalid. Please check your numbers";
const std::string kPickupInvalid = "Pick-up Measure Error: Data in the edit fields of the Pick-up Measure "
                                   "dialog are invalid. Please check your numbers";

// Gathers the three output arguments of HandleStaffAdd with its return value. The zero in staves
// differs from the smallest count the dialog accepts, so a count that was not written shows up.
struct SAddResult {
    bool ok = false;
    SStaffData staff;
    SMeasureInfo measure;
    SInt32 staves = 0;
};

// Runs dialog 800 to its end with the steps queued on answerer, so a test must queue its script
// before calling this. The records are new on every call; entries that reappear in a second dialog
// therefore come from what CTanzoDialog remembers, not from here.
SAddResult AddStaves() {
    SAddResult r;
    r.ok = CTanzoDialog::HandleStaffAdd(nullptr, 800, r.staff, r.measure, r.staves);
    return r;
}

class StaffDialogs : public TanzoDialogTest {};

TEST_F(StaffDialogs, AddStavesOpensWithTheFirstEntriesAndFillsBothRecords) {
    // Must be set before the dialog runs, because the 9 exterior columns expected in both records
    // come from this global.
    gDefaultExteriorColumns = 9;
    answerer
        .Do([](LWindow& d) {
            // These opening values map to the results below: 801 is the number of staves, 803 the
            // measures, 809 the beats, 810 the squares per beat and 811 the interior columns.
            EXPECT_EQ(ValueOf(d, 801), 1);
            EXPECT_EQ(ValueOf(d, 803), 1);
            EXPECT_EQ(ValueOf(d, 809), 4);
            EXPECT_EQ(ValueOf(d, 810), 6);
            EXPECT_EQ(ValueOf(d, 811), 6);
            for (PaneIDT on : {812, 813, 814, 815, 816, 817}) {
                EXPECT_EQ(ValueOf(d, on), 1) << on;
            }
            // A double top line (805), a pick-up (807) and the moved starting position (808) are
            // off at first, which is why the results show single lines, an upbeat of 0 and a
            // starting position of 0.
            for (PaneIDT off : {805, 806, 807, 808}) {
                EXPECT_EQ(ValueOf(d, off), 0) << off;
            }
        })
        .Press(900);
    // The checks queued above run inside this call, while the dialog is open.
    const SAddResult r = AddStaves();
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.staves, 1);
    EXPECT_EQ(r.staff.measureCount, 1);
    EXPECT_EQ(r.staff.interiorColumns, 6);
    EXPECT_EQ(r.staff.lExteriorColumns, 9);
    EXPECT_EQ(r.staff.rExteriorColumns, 9);
    EXPECT_EQ(r.staff.lineFlags, kSingleTopLine | kSingleBottomLine);
    EXPECT_EQ(r.staff.textTraits.fontName.ToString(), "Times"); // text style 135
    EXPECT_EQ(r.staff.textTraits.size, 12);
    EXPECT_EQ(r.measure.beats, 4);
    EXPECT_EQ(r.measure.squaresPerBeat, 6);
    EXPECT_EQ(r.measure.interiorColumns, 6);
    EXPECT_EQ(r.measure.lExteriorColumns, 9);
    EXPECT_EQ(r.measure.topBarline, SingleBarline);
    EXPECT_EQ(r.measure.bottomBarline, SingleBarline);
    EXPECT_EQ(r.measure.visibleLRC, CenterLine | OutsideLines);
    EXPECT_EQ(r.measure.tickMarks, 1);
    EXPECT_EQ(r.measure.startingPosition, 0);
    EXPECT_EQ(r.measure.upbeat, 0.0f);
    EXPECT_TRUE(TakeAlerts().empty());
}

TEST_F(StaffDialogs, AddStavesRemembersWhatWasAcceptedAndADoubleLineWithoutItsSingleBox) {
    // Box 816, the single top line, is not pressed anywhere in this script. Pressing 805 has to
    // switch it off, and both the flags and the next dialog are checked for that.
    answerer.Type(801, "3")
        .Type(803, "2")
        .Type(809, "3")
        .Type(811, "4")
        .Press(805) // double top line
        .Press(808)
        .Press(814) // no measure lines
        .Press(813) // no centre line
        .Press(900);
    const SAddResult first = AddStaves();
    ASSERT_TRUE(first.ok);
    // The top changes from single to double while the bottom keeps its single line, so the two
    // ends are set independently.
    EXPECT_EQ(first.staff.lineFlags, kDoubleTopLine | kSingleBottomLine);
    EXPECT_EQ(first.measure.topBarline, NoBarline);
    EXPECT_EQ(first.measure.visibleLRC, OutsideLines);
    EXPECT_EQ(first.measure.startingPosition, 1);

    // The second dialog must open with what the first OK accepted, although AddStaves passes it
    // empty records.
    answerer
        .Do([](LWindow& d) {
            EXPECT_EQ(ValueOf(d, 801), 3);
            EXPECT_EQ(ValueOf(d, 803), 2);
            EXPECT_EQ(ValueOf(d, 809), 3);
            EXPECT_EQ(ValueOf(d, 811), 4);
            EXPECT_EQ(ValueOf(d, 805), 1);
            EXPECT_EQ(ValueOf(d, 816), 0); // the double line is remembered without the single box
            EXPECT_EQ(ValueOf(d, 808), 1);
            EXPECT_EQ(ValueOf(d, 813), 0);
            EXPECT_EQ(ValueOf(d, 814), 0);
            EXPECT_EQ(ValueOf(d, 812), 1);
        })
        .Press(901);
    EXPECT_FALSE(AddStaves().ok);
    // Cancel keeps the entries.
    EXPECT_EQ(CTanzoDialog::sNumStaves, 3);
}

TEST_F(StaffDialogs, AddStavesRefusesNumbersBelowOneAndStaysOpen) {
    // The loop stays within one test, so a 2 accepted in one round is still in its field in the
    // next. Small replacements also keep the staff short enough that no height alert joins the one
    // expected.
    for (PaneIDT field : {801, 803, 809, 810, 811}) {
        for (const char* typed : {"0", "-2"}) {
            // The first OK must leave the dialog open with one alert. Taking the alerts inside the
            // script empties the list, so the check after the return covers just the second OK.
            answerer.Type(field, typed)
                .Press(900)
                .Do([&](LWindow&) { EXPECT_EQ(TakeAlerts(), std::vector<std::string>{kAddStaffInvalid}); })
                .Type(field, "2")
                .Press(900);
            const SAddResult r = AddStaves();
            EXPECT_TRUE(r.ok) << field << " " << typed;
            EXPECT_TRUE(TakeAlerts().empty());
        }
    }
}

TEST_F(StaffDialogs, AddStavesTellsATallStaffOnceAndASecondOKTakesIt) {
    // The height depends on these three globals, so they are fixed before the dialog opens. With
    // them 4 measures would give 672 and pass, and 5 is the first count that fails.
    gSqSize = 7;
    gMagFactor = 1.0f;
    gDefaultPageHeight = 792;
    // 5 measures of 4 x 6 squares of 7 pixels: 840 > 792.
    answerer.Type(803, "5")
        .Press(900)
        .Do([&](LWindow&) {
            EXPECT_EQ(TakeAlerts(), std::vector<std::string>{"Staff Height Error: Staff too tall for page"});
        })
        .Press(900);
    // The second OK is pressed with the same 5 measures, so the height alert is a warning given
    // once per dialog and not a refusal.
    const SAddResult r = AddStaves();
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.staff.measureCount, 5);
    EXPECT_TRUE(TakeAlerts().empty());
}

TEST_F(StaffDialogs, AddStavesHeightCheckComesWithTheFirstOKEvenWhenItIsInvalid) {
    gSqSize = 7;
    gMagFactor = 1.0f;
    gDefaultPageHeight = 792;
    answerer.Type(803, "5")
        .Type(801, "0")
        .Press(900)
        .Do([&](LWindow&) {
            // The invalid numbers are reported first and the height second, both from one OK. The
            // extra parentheses keep the comma inside the braces from splitting the macro's
            // arguments.
            EXPECT_EQ(TakeAlerts(), (std::vector<std::string>{
                                        kAddStaffInvalid, "Staff Height Error: Staff too tall for page"}));
        })
        .Type(801, "1")
        .Press(900);
    // After 801 is corrected the staff is still 840 high, yet no second height alert may come: the
    // one warning was used up by the refused OK.
    EXPECT_TRUE(AddStaves().ok);
    EXPECT_TRUE(TakeAlerts().empty());
}

TEST_F(StaffDialogs, AddStavesPickupIsEnteredAtTheRememberedSquaresPerBeatAndRescaled) {
    // 3 squares at 6 per beat (half a beat), then 3 squares per beat: 1.5 squares.
    answerer.Press(807).Type(1401, "0").Type(1402, "1").Type(1403, "2").Press(900).Type(810, "3").Press(900);
    // Pressing 807 opens the pick-up dialog on top of this one, so the first 900 in the script
    // closes that inner dialog and the second accepts the staff. Changing 810 in between is what
    // forces the rescaling: 3 * 3 / 6 = 1.5.
    const SAddResult r = AddStaves();
    ASSERT_TRUE(r.ok);
    EXPECT_FLOAT_EQ(r.measure.upbeat, 1.5f);
    EXPECT_EQ(r.measure.squaresPerBeat, 3);
    // The pick-up is remembered in squares, so it has to be stored after rescaling, together with
    // the squares per beat it belongs to. Keeping 3 squares with 3 per beat would turn half a beat
    // into a whole one.
    EXPECT_FLOAT_EQ(CTanzoDialog::sUpbeat, 1.5f);
    EXPECT_EQ(CTanzoDialog::sSquaresPerBeat, 3);

    // The box shows the remembered pick-up next time; turned off, there is none.
    answerer.Do([](LWindow& d) { EXPECT_EQ(ValueOf(d, 807), 1); }).Press(807).Press(900);
    // Switching 807 off opens no pick-up dialog, so this script needs a single 900.
    const SAddResult second = AddStaves();
    ASSERT_TRUE(second.ok);
    EXPECT_EQ(second.measure.upbeat, 0.0f);
}

TEST_F(StaffDialogs, AddStavesPickupCancelledTurnsItsBoxOff) {
    // The 901 answers the inner pick-up dialog; the staff dialog stays open and is accepted by the
    // 900.
    answerer.Press(807).Press(901).Do([](LWindow& d) { EXPECT_EQ(ValueOf(d, 807), 0); }).Press(900);
    const SAddResult r = AddStaves();
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.measure.upbeat, 0.0f);
}

TEST_F(StaffDialogs, PickupMeasureInSquares) {
    // The expected squares are (beats + numerator / denominator) * squaresPerBeat, for example (1
    // + 1/2) * 6 = 9.
    struct Case {
        const char* beats;
        const char* numerator;
        const char* denominator;
        SInt32 squaresPerBeat;
        float squares;
    };
    // 0 over 0 counts as no fraction and is accepted, giving 2 * 6 = 12. The last case, 200 * 200
    // = 40000, lies above what a signed 16-bit number holds.
    for (const Case& c : {Case{"1", "1", "2", 6, 9.0f}, Case{"2", "0", "0", 6, 12.0f},
                          Case{"0", "2", "3", 6, 4.0f}, Case{"200", "0", "0", 200, 40000.0f}}) {
        answerer.Type(1401, c.beats).Type(1402, c.numerator).Type(1403, c.denominator).Press(900);
        // No case expects -1, so a result that was never written fails the comparison.
        float squares = -1;
        EXPECT_TRUE(CTanzoDialog::HandlePickupMeasure(nullptr, squares, c.squaresPerBeat, 1400));
        EXPECT_FLOAT_EQ(squares, c.squares) << c.beats << " " << c.numerator << "/" << c.denominator;
    }
}

TEST_F(StaffDialogs, PickupMeasureRefusesAFractionOverNothingAndCancelLeavesNone) {
    answerer.Type(1401, "1")
        .Type(1402, "1")
        .Type(1403, "0")
        .Press(900)
        .Do([&](LWindow&) { EXPECT_EQ(TakeAlerts(), std::vector<std::string>{kPickupInvalid}); })
        .Press(901);
    // Starts at a value other than zero to prove that Cancel itself writes the 0. Here the
    // numerator is 1, unlike the accepted 0 over 0, so the zero denominator is refused.
    float squares = 5;
    EXPECT_FALSE(CTanzoDialog::HandlePickupMeasure(nullptr, squares, 6, 1400));
    EXPECT_EQ(squares, 0.0f);
}

// ---------------------------------------------------------------- change staff

struct SChange {
    // HandleStaffChange reads both records for its opening values and writes its results back into
    // them, so a test that opens the dialog again needs a new pair.
    SStaffData staff;
    SMeasureInfo measure;
};

// The columns and pads all differ (6, 9, 8, 4, 3), so two swapped fields would be noticed. The
// exterior columns of the measure are left unset on purpose of the check that OK fills them from
// the dialog.
SChange SixColumnStaff() {
    SChange c;
    c.staff.interiorColumns = 6;
    c.staff.lExteriorColumns = 9;
    c.staff.rExteriorColumns = 8;
    c.staff.topPad = 4;
    c.staff.bottomPad = 3;
    c.staff.lineFlags = kSingleTopLine | kDoubleBottomLine;
    c.measure.beats = 4;
    c.measure.squaresPerBeat = 6;
    c.measure.interiorColumns = 6;
    c.measure.topBarline = SingleBarline;
    c.measure.bottomBarline = FirstMeasureDoubleLine;
    c.measure.visibleLRC = OutsideLines;
    c.measure.tickMarks = 1;
    c.measure.upbeat = 4.0f;
    return c;
}

TEST_F(StaffDialogs, ChangeStaffShowsTheRecordsAndOKWithoutChangesKeepsThem) {
    SChange c = SixColumnStaff();
    answerer
        .Do([](LWindow& d) {
            EXPECT_EQ(ValueOf(d, 1813), 6);
            EXPECT_EQ(ValueOf(d, 1814), 9);
            EXPECT_EQ(ValueOf(d, 1815), 8);
            EXPECT_EQ(ValueOf(d, 1819), 4);
            EXPECT_EQ(ValueOf(d, 1820), 3);
            // 4 squares at 6 per beat: 0 beats and 2/3.
            EXPECT_EQ(ValueOf(d, 1802), 1);
            // The fraction is shown in lowest terms: 4 squares of 6 become 2 over 3, not 4 over 6.
            EXPECT_EQ(ValueOf(d, 1816), 0);
            EXPECT_EQ(ValueOf(d, 1817), 2);
            EXPECT_EQ(ValueOf(d, 1818), 3);
            EXPECT_EQ(ValueOf(d, 1803), 1);
            EXPECT_EQ(ValueOf(d, 1804), 0);
            EXPECT_EQ(ValueOf(d, 1805), 1);
            EXPECT_EQ(ValueOf(d, 1808), 0);
            EXPECT_EQ(ValueOf(d, 1809), 1);
            EXPECT_EQ(ValueOf(d, 1810), 1);
            EXPECT_EQ(ValueOf(d, 1811), 1);
            EXPECT_EQ(ValueOf(d, 1812), 0); // a double bottom line alone leaves the box off
            // The keyboard focus starts in the interior columns field.
            EXPECT_TRUE(PaneOf<LEditText>(d, 1813).IsTarget());
        })
        .Press(900);
    ASSERT_TRUE(CTanzoDialog::HandleStaffChange(nullptr, 1800, c.staff, c.measure));
    // The pick-up goes through whole-number fields and back, 2/3 * 6 = 4, so an unchanged OK must
    // not shift it.
    EXPECT_FLOAT_EQ(c.measure.upbeat, 4.0f);
    EXPECT_EQ(c.staff.interiorColumns, 6);
    EXPECT_EQ(c.staff.lExteriorColumns, 9);
    // SixColumnStaff sets exterior columns in the staff record alone, so the 9 and 8 found in the
    // measure were written by the dialog.
    EXPECT_EQ(c.measure.lExteriorColumns, 9);
    EXPECT_EQ(c.measure.rExteriorColumns, 8);
    EXPECT_EQ(c.staff.topPad, 4);
    EXPECT_EQ(c.staff.bottomPad, 3);
    EXPECT_EQ(c.staff.lineFlags, kSingleTopLine | kDoubleBottomLine);
    EXPECT_EQ(c.measure.bottomBarline, FirstMeasureDoubleLine);
    EXPECT_EQ(c.measure.topBarline, SingleBarline);
    EXPECT_EQ(c.measure.visibleLRC, OutsideLines);
}

TEST_F(StaffDialogs, ChangeStaffRebuildsTheLineFlags) {
    struct Case {
        // Boxes pressed in this order before OK. The list must not be empty, since the failure
        // messages read its first entry.
        std::vector<PaneIDT> presses;
        SInt32 flags;
        UInt8 bottomBarline;
    };
    // From a single top line and a double bottom line.
    const Case cases[] = {
        {{1805}, kSingleTopLine | kNoBottomLine, FirstMeasureSingleLine},
        {{1805, 1812}, kSingleTopLine | kSingleBottomLine, FirstMeasureSingleLine},
        {{1811}, kNoTopLine | kDoubleBottomLine, FirstMeasureDoubleLine},
        {{1804}, kDoubleTopLine | kDoubleBottomLine, FirstMeasureDoubleLine},
    };
    // Pressing 1805 removes the double bottom line, and 1812 then puts a single one in its place.
    // With no bottom line at all the barline is still FirstMeasureSingleLine, so the flags and the
    // barline do not map one to one. Pressing 1804 replaces the single top line without 1811 being
    // pressed.
    for (const Case& c : cases) {
        // Built anew for each case, because OK writes the changed flags back and the next case
        // starts from the original lines.
        SChange change = SixColumnStaff();
        for (PaneIDT id : c.presses) {
            answerer.Press(id);
        }
        answerer.Press(900);
        ASSERT_TRUE(CTanzoDialog::HandleStaffChange(nullptr, 1800, change.staff, change.measure));
        EXPECT_EQ(change.staff.lineFlags, c.flags) << c.presses.front();
        EXPECT_EQ(change.measure.bottomBarline, c.bottomBarline) << c.presses.front();
    }
}

TEST_F(StaffDialogs, ChangeStaffMasksAndMarks) {
    SChange c = SixColumnStaff();
    // Two bits are set so that clearing one can be told apart from clearing the whole mask.
    c.measure.visibleLRC = OutsideLines | CenterLine;
    answerer.Press(1803).Press(1809).Press(1810).Press(1801).Press(1802).Press(900);
    ASSERT_TRUE(CTanzoDialog::HandleStaffChange(nullptr, 1800, c.staff, c.measure));
    EXPECT_EQ(c.measure.visibleLRC, CenterLine);
    EXPECT_EQ(c.measure.topBarline, NoBarline);
    EXPECT_EQ(c.measure.tickMarks, 0);
    EXPECT_EQ(c.measure.startingPosition, 1);
    // With box 1802 switched off the 4 squares from SixColumnStaff are dropped, whatever the
    // pick-up fields still show.
    EXPECT_EQ(c.measure.upbeat, 0.0f);
}

TEST_F(StaffDialogs, ChangeStaffLowersAnOddColumnCountOnceTheFieldIsLeft) {
    // Lowering the 3 at once would leave a 2, and the following 0 would make 20 instead of 30. The
    // count is therefore corrected when Tab or OK ends the entry: 7 becomes 6 and 9 becomes 8,
    // without an alert.
    SChange c = SixColumnStaff();
    answerer.Type(1813, "3")
        .Do([](LWindow& d) { EXPECT_EQ(ValueOf(d, 1813), 3); }) // "30" may still be coming
        .Key('0')
        .Key(9) // Tab to the next field
        .Do([](LWindow& d) { EXPECT_EQ(ValueOf(d, 1813), 30); })
        .Type(1813, "7")
        .Key(9)
        .Do([](LWindow& d) { EXPECT_EQ(ValueOf(d, 1813), 6); })
        .Type(1813, "9")
        .Press(900) // lowered, and the dialog stays open to show it
        .Do([](LWindow& d) { EXPECT_EQ(ValueOf(d, 1813), 8); })
        .Press(900);
    ASSERT_TRUE(CTanzoDialog::HandleStaffChange(nullptr, 1800, c.staff, c.measure));
    EXPECT_EQ(c.staff.interiorColumns, 8);
    EXPECT_EQ(c.measure.interiorColumns, 8);
    EXPECT_TRUE(TakeAlerts().empty());
}

TEST_F(StaffDialogs, ChangeStaffRefusesNumbersItCannotHold) {
    // The interior columns are refused below 2 and the denominator at 0; the exterior columns and
    // the pads are tried with negative numbers.
    const std::pair<PaneIDT, const char*> cases[] = {
        {1813, "1"},  {1813, "0"},  {1813, "-4"}, {1814, "-1"},
        {1815, "-1"}, {1819, "-1"}, {1820, "-2"}, {1818, "0"},
    };
    for (const auto& [field, typed] : cases) {
        SChange c = SixColumnStaff();
        // Fills the fraction fields with 1 and 2, so a 0 typed in 1818 makes 1 over 0, which has
        // no value.
        c.measure.upbeat = 3.0f; // 1/2 beat
        answerer.Type(field, typed)
            .Press(900)
            .Do([&](LWindow&) {
                EXPECT_EQ(TakeAlerts(), std::vector<std::string>{kChangeStaffInvalid}) << field;
            })
            .Press(901);
        EXPECT_FALSE(CTanzoDialog::HandleStaffChange(nullptr, 1800, c.staff, c.measure));
        // Neither the refused OK nor the Cancel after it may leave a part of the entries in the
        // staff record.
        EXPECT_EQ(c.staff, SixColumnStaff().staff);
    }
}

TEST_F(StaffDialogs, ChangeStaffPickupFieldsFollowTheirBox) {
    SChange c = SixColumnStaff();
    // Without a pick-up the dialog opens with box 1802 off and its number fields disabled, so the
    // script presses the box before typing in them.
    c.measure.upbeat = 0.0f;
    answerer
        .Do([](LWindow& d) {
            EXPECT_EQ(ValueOf(d, 1802), 0);
            EXPECT_FALSE(d.FindPaneByID(1816)->IsEnabled());
            EXPECT_FALSE(d.FindPaneByID(1818)->IsEnabled());
        })
        .Press(1802)
        .Do([](LWindow& d) {
            EXPECT_TRUE(d.FindPaneByID(1816)->IsEnabled());
            EXPECT_TRUE(d.FindPaneByID(1817)->IsEnabled());
        })
        .Type(1816, "1")
        .Type(1817, "1")
        .Type(1818, "3")
        .Press(900);
    ASSERT_TRUE(CTanzoDialog::HandleStaffChange(nullptr, 1800, c.staff, c.measure));
    EXPECT_FLOAT_EQ(c.measure.upbeat, 8.0f); // 6 + 1/3 of 6
}

TEST_F(StaffDialogs, ChangeStaffOnAMeasureWithoutSquaresPerBeatCountsBeatsOfOneSquare) {
    SChange c = SixColumnStaff();
    // Dividing 3 squares by 0 per beat has no result, so the dialog has to count with 1 instead: 3
    // beats going in, and 3 * 1 = 3 squares coming out.
    c.measure.squaresPerBeat = 0;
    c.measure.upbeat = 3.0f;
    answerer
        .Do([](LWindow& d) {
            EXPECT_EQ(ValueOf(d, 1816), 3);
            EXPECT_EQ(ValueOf(d, 1817), 0);
        })
        .Press(900);
    ASSERT_TRUE(CTanzoDialog::HandleStaffChange(nullptr, 1800, c.staff, c.measure));
    EXPECT_FLOAT_EQ(c.measure.upbeat, 3.0f);
    EXPECT_EQ(c.measure.squaresPerBeat, 0); // not the dialog's to change
}

TEST_F(StaffDialogs, ChangeStaffWithoutItsPanesThrowsBeforeShowing) {
    SChange c = SixColumnStaff();
    try {
        // 1400 is the window of the pick-up dialog. It exists, but has none of the panes numbered
        // from 1801 that this handler looks up.
        CTanzoDialog::HandleStaffChange(nullptr, 1400, c.staff, c.measure);
        ADD_FAILURE() << "no exception";
    } catch (const LException& e) {
        // Checking the code as well as the type makes sure that the missing pane caused the
        // exception and not some other failure.
        EXPECT_EQ(e.GetErrorCode(), FourCC("nilP"));
    }
    EXPECT_EQ(answerer.LastDialog(), nullptr); // never shown, so never answered
}

// ---------------------------------------------------------------- connect, numbering

TEST_F(StaffDialogs, ConnectStavesMask) {
    // Box 2401 stands for the value 2 in the mask and box 2402, on at first, for the value 1.
    // Pressing both gives 2, since one is added and the other removed.
    struct Case {
        std::vector<PaneIDT> presses;
        UInt8 mask;
    };
    // The description has the bottom box on.
    for (const Case& c : {Case{{}, 1}, Case{{2401}, 3}, Case{{2402}, 0}, Case{{2401, 2402}, 2}}) {
        for (PaneIDT id : c.presses) {
            answerer.Press(id);
        }
        answerer.Press(900);
        // 99 is no possible mask, so the result must have been written by the call. Every case
        // counts from a mask of 1 again, which shows that the boxes are not remembered between
        // dialogs.
        UInt8 mask = 99;
        EXPECT_TRUE(CTanzoDialog::HandleConnectStaves(nullptr, 2400, mask));
        EXPECT_EQ(mask, c.mask);
    }
    answerer.Press(901);
    UInt8 mask = 99;
    EXPECT_FALSE(CTanzoDialog::HandleConnectStaves(nullptr, 2400, mask));
    // Cancel clears the mask instead of leaving the 99 in place.
    EXPECT_EQ(mask, 0);
}

// Takes the place of the text options dialog and answers as if OK had been pressed. It leaves the
// colour alone, so the test can see that the colour of the default style passes through.
Boolean MakeBoldFourteen(LCommander*, TextTraitsRecord& traits) {
    traits.size = 14;
    traits.style = bold;
    return true;
}

TEST_F(StaffDialogs, StaffNumberingStartsFromTheDefaultStyleAndItsButtonRunsTheTextOptions) {
    gDefaultTextStyle.tsFont = 0;
    gDefaultTextStyle.tsSize = 10;
    gDefaultTextStyle.tsFace = italic;
    gDefaultTextStyle.tsColor = RGBColor{0xFFFF, 0, 0};
    // Must be installed before the script presses 8606, the button that calls it. No inner dialog
    // opens then, so the script needs one 900.
    CTanzoDialog::SetTextOptionsRunner(MakeBoldFourteen);
    answerer.Type(8605, "12").Press(8606).Press(900);
    SInt16 first = 0;
    TextTraitsRecord traits;
    ASSERT_TRUE(CTanzoDialog::HandleStaffNumbering(nullptr, 8600, first, traits));
    EXPECT_EQ(first, 12);
    EXPECT_EQ(traits.size, 14);
    EXPECT_EQ(traits.style, bold);
    EXPECT_EQ(traits.color, (RGBColor{0xFFFF, 0, 0}));

    answerer.Press(901);
    // Clears the record so that the size and face checked after Cancel cannot be left over from
    // the first dialog.
    traits = TextTraitsRecord();
    EXPECT_FALSE(CTanzoDialog::HandleStaffNumbering(nullptr, 8600, first, traits));
    // Unlike the text record, the number is left untouched by Cancel and keeps the 12.
    EXPECT_EQ(first, 12);
    // Cancelled, the record holds the default style (the caller ignores it).
    EXPECT_EQ(traits.size, 10);
    EXPECT_EQ(traits.style, italic);
    EXPECT_EQ(traits.justification, 0);
    EXPECT_EQ(traits.mode, 0);
}

TEST_F(StaffDialogs, StaffHeightCheck) {
    gSqSize = 7;
    gDefaultPageHeight = 792;
    struct Case {
        float magnification;
        SInt32 measures;
        bool tooTall;
    };
    // 4 beats of 6 squares of 7 pixels: 168 per measure.
    for (const Case& c :
         {Case{1.0f, 4, false}, Case{1.0f, 5, true}, Case{2.0f, 9, false}, Case{2.0f, 10, true}}) {
        // Magnification 2 halves the height that counts against the 792 of the page: 9 measures
        // give 1512 / 2 = 756 and fit, 10 give 840 and do not.
        gMagFactor = c.magnification;
        EXPECT_EQ(CTanzoDialog::CheckStaffHeight(c.measures, 4, 6), c.tooTall) << c.measures;
        EXPECT_EQ(TakeAlerts().size(), c.tooTall ? 1u : 0u);
    }
    // Large numbers do not wrap round to a small height.
    gMagFactor = 1.0f;
    // 999 * 999 * 999 * 7 is about 7 billion, beyond 32 bits. Wrapped to a signed 32-bit number it
    // would be negative and pass as a short staff.
    EXPECT_TRUE(CTanzoDialog::CheckStaffHeight(999, 999, 999));
    TakeAlerts();
}

TEST(CTanzoDialogGcd, Euclid) {
    // Covers a zero on either side, where the other number is the result, and both orders of size.
    // The outer count must follow the number of rows, because missing rows would be filled with
    // zeros and tested too.
    const std::array<std::array<SInt32, 3>, 6> cases{{
        {400, 600, 200},
        {300, 600, 300},
        {0, 600, 600},
        {7, 0, 7},
        {17, 5, 1},
        {150, 30000, 150},
    }};
    for (const auto& [a, b, d] : cases) {
        EXPECT_EQ(CTanzoDialog::gcd(a, b), d) << a << " " << b;
    }
}

} // namespace
