// The measure dialogs with a scripted user: beat counts, attributes, bar lines, inserting.

#include "TanzoDialogTestSupport.h"

#include "LBevelButton.h"
#include "LException.h"

namespace {

// Drives the beat count, attribute, bar line and insert dialogs for measures through scripted
// answers. The handlers take the caller's record or bytes by reference, show them in the dialog
// and write the answers into the same variables. The tests therefore fill these with telling
// values first and compare them after the call. Steps are queued on the answerer before the
// handler runs, with 900 as OK and 901 as Cancel. What Cancel leaves behind differs: the
// attributes keep the caller's record, while the bar line dialog has already written the clicked
// type.
class MeasureDialogs : public TanzoDialogTest {};

TEST_F(MeasureDialogs, BeatCountsTakeTheFirstCountInTheDefaultStyle) {
    // The dialog has no fields for size and style in this script; the traits get them from this
    // global style, so it is set to values the checks can recognise.
    gDefaultTextStyle.tsSize = 9;
    gDefaultTextStyle.tsFace = bold;
    // The field must have the focus as soon as the dialog opens, so that a user can type without
    // clicking first.
    answerer.Do([](LWindow& d) { EXPECT_TRUE(PaneOf<LEditText>(d, 9305).IsTarget()); })
        .Type(9305, "3")
        .Press(900);
    SInt16 first = 0;
    TextTraitsRecord traits;
    ASSERT_TRUE(CTanzoDialog::HandleMeasureCounts(nullptr, 9300, first, traits));
    EXPECT_EQ(first, 3);
    EXPECT_EQ(traits.size, 9);
    EXPECT_EQ(traits.style, bold);
    EXPECT_EQ(traits.justification, 0);
    EXPECT_EQ(traits.mode, 0);

    // The typed 8 must not reach first, which keeps the 3 of the run before.
    answerer.Type(9305, "8").Press(901);
    EXPECT_FALSE(CTanzoDialog::HandleMeasureCounts(nullptr, 9300, first, traits));
    EXPECT_EQ(first, 3);
}

// Makes a new record on each call, so a test can change one copy and compare it with a fresh one.
// interiorColumns and upbeat have values here because the attributes dialog must hand them back
// untouched.
SMeasureInfo ThreeFour() {
    SMeasureInfo info;
    info.beats = 3;
    info.squaresPerBeat = 4;
    info.interiorColumns = 6;
    info.tickMarks = 1;
    info.upbeat = 2.0f;
    return info;
}

TEST_F(MeasureDialogs, AttributesShowAndWriteBeatsSquaresAndTicksWithTheRange) {
    SMeasureInfo info = ThreeFour();
    answerer
        .Do([](LWindow& d) {
            EXPECT_EQ(ValueOf(d, 1901), 3);
            EXPECT_EQ(ValueOf(d, 1902), 4);
            EXPECT_EQ(ValueOf(d, 1904), 1);
            EXPECT_EQ(ValueOf(d, 1912), 1);
        })
        .Type(1901, "5")
        .Type(1902, "2")
        .Press(1904)
        .Press(900);
    SInt32 rangeEnd = -1;
    ASSERT_TRUE(CTanzoDialog::HandleMeasureChangeAttributes(nullptr, 1900, info, rangeEnd));
    // 0 is the answer while 1912, the button that is on at the start, stays on. Pressing 1913
    // gives kToEndOfStaff, the largest signed 32-bit number.
    EXPECT_EQ(rangeEnd, 0);
    SMeasureInfo expected = ThreeFour();
    expected.beats = 5;
    expected.squaresPerBeat = 2;
    expected.tickMarks = 0;
    EXPECT_EQ(info, expected); // the other fields as the caller filled them

    // This run opens with the record the first one wrote, 5 beats of 2 squares; only the range is
    // looked at.
    answerer.Press(1913).Press(900);
    ASSERT_TRUE(CTanzoDialog::HandleMeasureChangeAttributes(nullptr, 1900, info, rangeEnd));
    EXPECT_EQ(rangeEnd, CTanzoDialog::kToEndOfStaff);
    EXPECT_EQ(rangeEnd, 2147483647);
}

TEST_F(MeasureDialogs, AttributesRefuseBeatsOrSquaresBelowOne) {
    // One field is spoiled at a time while the other keeps its valid number, so each limit is
    // tested by itself.
    for (PaneIDT field : {1901, 1902}) {
        SMeasureInfo info = ThreeFour();
        answerer.Type(field, "0")
            .Press(900)
            .Do([&](LWindow&) {
                EXPECT_EQ(TakeAlerts(),
                          std::vector<std::string>{"Measure Error: Data in the edit fields of the "
                                                   "Measure Attributes dialog are invalid. Please "
                                                   "check your numbers"});
            })
            .Press(901);
        SInt32 rangeEnd = -1;
        EXPECT_FALSE(CTanzoDialog::HandleMeasureChangeAttributes(nullptr, 1900, info, rangeEnd));
        EXPECT_EQ(info, ThreeFour());
    }
}

TEST_F(MeasureDialogs, AttributesAndBarLinesWithoutTheirPanesThrow) {
    SMeasureInfo info;
    SInt32 rangeEnd = 0;
    UInt8 type = SingleBarline;
    UInt8 scope = 0;
    // 1500 is the insert dialog, which lacks the panes these two handlers need. No script is
    // queued, since both must throw before the user gets a dialog.
    for (const auto& run : std::vector<std::function<void()>>{
             [&] { CTanzoDialog::HandleMeasureChangeAttributes(nullptr, 1500, info, rangeEnd); },
             [&] { CTanzoDialog::HandleMeasureChangeBarline(nullptr, 1500, type, scope); }}) {
        try {
            run();
            ADD_FAILURE() << "no exception";
        } catch (const LException& e) {
            EXPECT_EQ(e.GetErrorCode(), FourCC("nilP"));
        }
    }
    EXPECT_EQ(answerer.LastDialog(), nullptr);
}

TEST_F(MeasureDialogs, BarLineButtonOfTheCurrentType) {
    // 0 stands for no button: the two first-measure types have none, so all five buttons must be
    // off, and OK must still give the type back.
    const std::pair<UInt8, PaneIDT> cases[] = {
        {NoBarline, 905},     {SingleBarline, 906},        {DoubleBarline, 907},        {ThickBarline, 908},
        {DottedBarline, 909}, {FirstMeasureSingleLine, 0}, {FirstMeasureDoubleLine, 0},
    };
    for (const auto& [type, button] : cases) {
        // The init-capture copies button into the step, as a structured binding cannot be captured
        // directly before C++20.
        answerer
            .Do([button = button](LWindow& d) {
                for (PaneIDT id = 905; id <= 909; ++id) {
                    EXPECT_EQ(ValueOf(d, id), id == button ? 1 : 0) << id;
                }
            })
            .Press(900);
        UInt8 ioType = type;
        // 7 is no scope the dialog gives, so the 0 below must have been written by the handler.
        UInt8 scope = 7;
        EXPECT_TRUE(CTanzoDialog::HandleMeasureChangeBarline(nullptr, 900, ioType, scope));
        EXPECT_EQ(ioType, type); // OK without a click gives the type back
        EXPECT_EQ(scope, 0);     // the description turns the top-lines button on
    }
}

TEST_F(MeasureDialogs, BarLineButtonsSetTheTypeAtOnceAndTheScopeIsReadAfterwards) {
    const std::pair<PaneIDT, UInt8> clicks[] = {
        {905, NoBarline},    {906, SingleBarline}, {907, DoubleBarline},
        {908, ThickBarline}, {909, DottedBarline},
    };
    for (const auto& [button, type] : clicks) {
        // The scope follows the button that is on: 903 gives 1, 904 gives 2, and the one on at the
        // start gives 0.
        answerer.Press(button).Press(903).Press(900);
        // The starting type always differs from the clicked one, so a click that did nothing would
        // be noticed: 907 starts from a single line, the others from a double one.
        UInt8 ioType = DoubleBarline == type ? SingleBarline : DoubleBarline;
        UInt8 scope = 0;
        EXPECT_TRUE(CTanzoDialog::HandleMeasureChangeBarline(nullptr, 900, ioType, scope));
        EXPECT_EQ(ioType, type) << button;
        EXPECT_EQ(scope, 1);
    }
    // Cancel still leaves the clicked type in the caller's byte (the caller ignores it) and the scope read.
    answerer.Press(908).Press(904).Press(901);
    UInt8 ioType = SingleBarline;
    UInt8 scope = 0;
    EXPECT_FALSE(CTanzoDialog::HandleMeasureChangeBarline(nullptr, 900, ioType, scope));
    EXPECT_EQ(ioType, ThickBarline);
    EXPECT_EQ(scope, 2);
}

TEST_F(MeasureDialogs, InsertPresetsTheRecordAndReadsBeatsSquaresAndCount) {
    // These values tell apart what the handler keeps and what it presets. The column counts must
    // come through, while the bar line, visibleLRC, tick marks, upbeat, starting position, counts
    // and hidden must be replaced.
    SMeasureInfo info;
    info.interiorColumns = 8;
    info.lExteriorColumns = 3;
    info.topBarline = DoubleBarline;
    info.visibleLRC = 0;
    info.upbeat = 5;
    info.startingPosition = 1;
    info.tickMarks = 0;
    info.counts = 1;
    info.hidden = 1;
    answerer
        .Do([](LWindow& d) {
            EXPECT_EQ(ValueOf(d, 1505), 1);
            EXPECT_EQ(ValueOf(d, 1501), 4);
            EXPECT_EQ(ValueOf(d, 1502), 6);
        })
        .Type(1505, "3")
        .Type(1501, "2")
        .Type(1502, "8")
        .Press(900);
    SInt16 count = 0;
    ASSERT_TRUE(CTanzoDialog::HandleMeasureInsert(nullptr, 1500, info, count));
    EXPECT_EQ(count, 3);
    // Fields not set below must come back with the defaults of a new SMeasureInfo: the upbeat of
    // 5, for one, may not survive.
    SMeasureInfo expected;
    expected.beats = 2;
    expected.squaresPerBeat = 8;
    expected.interiorColumns = 8;
    expected.lExteriorColumns = 3;
    expected.topBarline = SingleBarline;
    expected.bottomBarline = NoBarline;
    expected.visibleLRC = 7;
    expected.tickMarks = 1;
    EXPECT_EQ(info, expected);
}

TEST_F(MeasureDialogs, InsertRefusesNumbersBelowOne) {
    for (PaneIDT field : {1501, 1502, 1505}) {
        // The refused OK leaves the dialog open with the other entries in place, so correcting the
        // one field to 1, the lowest number allowed, is enough for the second OK.
        answerer.Type(field, "0")
            .Press(900)
            .Do([&](LWindow&) { EXPECT_EQ(TakeAlerts().size(), 1u) << field; })
            .Type(field, "1")
            .Press(900);
        SMeasureInfo info;
        SInt16 count = 0;
        EXPECT_TRUE(CTanzoDialog::HandleMeasureInsert(nullptr, 1500, info, count));
        EXPECT_GE(count, 1);
        EXPECT_GE(info.squaresPerBeat, 1);
        EXPECT_GE(info.beats, 1);
    }
}

} // namespace
