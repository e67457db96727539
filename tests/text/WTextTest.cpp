// The text engine wrapper: assertions, reporting, feature scopes and range copies.

#include "WText.h"
#include "ImagePort.h"
#include "StFeatureFlag.h"
#include "StSetSelectionForRoutine.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// Exercises a thin wrapper over a text engine: how it fails without a live engine, when it reports
// a change, how range copies fill their blocks, and how scope objects put engine state back. The
// subclass is handed a bare engine reference and counts the change reports, so a test can compare
// the count before and after a call. The fixture, not the wrapper, owns the shared engine: it is
// made and filled in SetUp and disposed in TearDown, while the wrapper still holds the reference.
class TestText : public WText {
public:
    void Attach(WEReference we) { mWERef = we; }
    void UserChangedText() override { ++mReports; }
    int mReports = 0;
};

class WTextFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // The order is top, left, bottom, right, so this is 200 wide and 100 high, the size of
        // mImage.
        LongRect r{0, 0, 100, 200};
        // weFUndo is a bit number, not a mask, hence the shift. A failure here returns from SetUp
        // before anything is attached.
        ASSERT_EQ(WENew(&r, &r, UInt32(1) << weFUndo, &mWE), noErr);
        mText.Attach(mWE);
        const char chars[] = "some text";
        // The text goes in through the engine itself. The count of 9 leaves out the terminating
        // zero of the array.
        WEInsert(chars, 9, nullptr, nullptr, mWE);
    }
    void TearDown() override { WEDispose(mWE); }

    // As a member it exists before SetUp makes the engine and outlasts TearDown, which disposes
    // it.
    ImagePort mImage{200, 100};
    WEReference mWE = nullptr;
    TestText mText;
};

// Passes only if op throws an LException carrying err_Assertion. A normal return is recorded as a
// failure without stopping the caller, so a loop over many operations goes on; an exception of
// another type is not caught here.
void ExpectAssertion(const std::function<void()>& op) {
    try {
        op();
        ADD_FAILURE() << "no exception";
    } catch (const LException& e) {
        EXPECT_EQ(e.GetErrorCode(), err_Assertion);
    }
}

TEST(WText, EveryOperationWithoutAnEngineRaisesAsrtAndReportsNothing) {
    TestText t;
    // These variables stay unset on purpose: each call must raise before it reads or fills its
    // arguments.
    SInt32 a, b;
    LongRect r;
    LongPt pt;
    SInt8 edge;
    SInt16 h;
    UInt16 mode = weDoAll;
    UInt32 rmode = weDoAlignment, sleep;
    TextStyle ts;
    WERunInfo run;
    WEParaInfo para;
    WERuler ruler;
    bool redo;
    SInt32 value;
    ByteBlock block;
    // The lambdas hold references to the locals above, so the table must not outlive them. Each
    // entry runs in its own try block, so one that throws does not hide the next. For the scope
    // entries the constructor itself must raise, and the typed null reference picks the overload
    // that takes an engine rather than a wrapper.
    const std::vector<std::function<void()>> ops = {
        [&] { t.GetText(); },
        [&] { t.GetChar(0); },
        [&] { t.GetTextLength(); },
        [&] { t.GetHeight(0, 1); },
        [&] { t.GetTextSelection(a, b); },
        [&] { t.GetDestRect(r); },
        [&] { t.GetViewRect(r); },
        [&] { t.IsActive(); },
        [&] { t.OffsetToLine(0); },
        [&] { t.GetLineRange(0, a, b); },
        [&] { t.CountLines(); },
        [&] { t.OffsetToRun(0); },
        [&] { t.GetRunRange(0, a, b); },
        [&] { t.CountRuns(); },
        [&] { t.GetClickCount(); },
        [&] { t.SetTextSelection(0, 0); },
        [&] { t.SetDestRect(r); },
        [&] { t.SetViewRect(r); },
        [&] { t.ContinuousStyle(mode, ts); },
        [&] { t.GetRunInfo(0, run); },
        [&] { t.GetRunDirection(0); },
        [&] { t.GetOffset(pt, edge); },
        [&] { t.GetPoint(0, 0, pt, h); },
        [&] { t.FindWord(0, 0, a, b); },
        [&] { t.FindLine(0, 0, a, b); },
        [&] { t.FindParagraph(0, 0, a, b); },
        [&] { t.CopyRange(0, 1, &block, nullptr, nullptr, nullptr, nullptr); },
        [&] { t.SetAlignment(weCenter); },
        [&] { t.GetAlignment(); },
        [&] { t.GetDirection(); },
        [&] { t.SetDirection(0); },
        [&] { t.CalText(); },
        [&] { t.Update(nullptr); },
        [&] { t.Scroll(1, 1); },
        [&] { t.SelView(); },
        [&] { t.Activate(); },
        [&] { t.Deactivate(); },
        [&] { t.Key('a', 0); },
        [&] { t.Click(Point{}, 0, 0); },
        [&] { t.AdjustCursor(Point{}, nullptr); },
        [&] { t.Idle(sleep); },
        [&] { t.Delete(); },
        [&] { t.SetStyle(weDoFace, ts); },
        [&] { t.UseStyleScrap(&block); },
        [&] { t.UseText(&block); },
        [&] { t.Undo(); },
        [&] { t.Redo(); },
        [&] { t.ClearUndo(); },
        [&] { t.GetUndoInfo(redo); },
        [&] { t.IsTyping(); },
        [&] { t.BeginAction(); },
        [&] { t.EndAction(1); },
        [&] { t.GetModCount(); },
        [&] { t.ResetModCount(); },
        [&] { t.Cut(); },
        [&] { t.Copy(); },
        [&] { t.Paste(); },
        [&] { t.CanPaste(); },
        [&] { delete t.GetHiliteRgn(0, 1); },
        [&] { t.GetInfo(weRefCon, &value); },
        [&] { t.SetInfo(weRefCon, &value); },
        [&] { t.GetUserInfo(FourCC("abcd"), value); },
        [&] { t.SetUserInfo(FourCC("abcd"), 1); },
        [&] { t.FeatureFlag(0, -1); },
        [&] { t.InsertFormattedText("x", 1, nullptr, nullptr, nullptr, nullptr); },
        [&] { t.StreamRange(0, 1, kTypeText, 0, &block); },
        [&] { t.GetRunInfoByIndex(0, run); },
        [&] { t.GetIndUndoInfo(1); },
        [&] { t.ChangeCase(1); },
        [&] { t.SetRuler(weDoAlignment, ruler); },
        [&] { t.PinScroll(0, 1); },
        [&] { t.GetParaInfo(0, para); },
        [&] { t.ContinuousRuler(rmode, ruler); },
        [&] { StFeatureFlag scope(weFUndo, weBitClear, &t); },
        [&] { StFeatureFlag scope(weFUndo, weBitClear, WEReference(nullptr)); },
        [&] { StSetSelectionForRoutine scope(0, 1, nullptr); },
    };
    for (size_t i = 0; i < ops.size(); ++i) {
        // Adds the index of the entry to a failure message, since the lambdas have no names.
        SCOPED_TRACE(i);
        ExpectAssertion(ops[i]);
    }
    // The list includes setters that report when an engine is there, so the check for an engine
    // must come before the report.
    EXPECT_EQ(t.mReports, 0);
}

// After disposal the wrapper still holds a non-null reference, so a comparison with null would not
// be enough. The first length call shows that the same wrapper worked while the engine lived.
TEST_F(WTextFixture, ADisposedInstanceCountsAsMissing) {
    WEReference other;
    LongRect r{0, 0, 10, 10};
    WENew(&r, &r, 0, &other);
    TestText t;
    t.Attach(other);
    EXPECT_EQ(t.GetTextLength(), 0);
    WEDispose(other);
    ExpectAssertion([&] { t.GetTextLength(); });
}

TEST_F(WTextFixture, ReportingOperationsReportOnceEvenWhenTheEngineRefuses) {
    TextStyle ts{1, bold, 12, RGBBlack};
    WERuler ruler;
    // The last two entries pass null, which the engine answers with an error; the report is still
    // expected.
    const std::vector<std::function<void()>> reporting = {
        [&] { mText.SetAlignment(weCenter); },
        [&] { mText.SetDirection(weDirLeftToRight); },
        [&] { mText.SetStyle(weDoFace, ts); },
        [&] { mText.SetRuler(weDoAlignment, ruler); },
        [&] { EXPECT_NE(mText.UseText(nullptr), noErr); },
        [&] { EXPECT_NE(mText.UseStyleScrap(nullptr), noErr); },
    };
    for (size_t i = 0; i < reporting.size(); ++i) {
        const int before = mText.mReports;
        reporting[i]();
        EXPECT_EQ(mText.mReports, before + 1) << i;
    }
    const int before = mText.mReports;
    // Selects "some", so the key has a range to replace and Undo has an action to take back.
    mText.SetTextSelection(0, 4);
    mText.Key('x', 0);
    mText.Undo();
    mText.CalText();
    EXPECT_EQ(mText.mReports, before); // the view reports these itself
}

TEST_F(WTextFixture, FaceModeAddsAndPlainClears) {
    mText.SetTextSelection(0, 4);
    TextStyle ts{1, italic, 12, RGBBlack};
    mText.SetStyle(weDoFace, ts);
    // The face is now bold alone, yet the run must end up bold and italic: a non-plain face is
    // added to what is there, and only plain removes it.
    ts.tsFace = bold;
    mText.SetStyle(weDoFace, ts);
    WERunInfo info;
    mText.GetRunInfo(0, info);
    EXPECT_EQ(info.runStyle.tsFace, bold | italic);
    ts.tsFace = normal;
    mText.SetStyle(weDoFace, ts);
    mText.GetRunInfo(0, info);
    EXPECT_EQ(info.runStyle.tsFace, normal);
}

TEST_F(WTextFixture, FeatureFlagReadsAndToggles) {
    for (SInt16 feature :
         {weFAutoScroll, weFReadOnly, weFUndo, weFInhibitRecal, weFInhibitRedraw, weFMonoStyled}) {
        const SInt16 state = mText.FeatureFlag(feature, weBitTest);
        EXPECT_EQ(mText.FeatureFlag(feature, weBitTest), state);
        // A toggle returns the state from before the change. Starting at 0, the first returns 0
        // and leaves 1, the second returns 1 and leaves 0, so the feature ends as it began.
        EXPECT_EQ(mText.FeatureFlag(feature, weBitToggle), state);
        EXPECT_EQ(mText.FeatureFlag(feature, weBitToggle), 1 - state);
        EXPECT_EQ(mText.FeatureFlag(feature, weBitTest), state) << feature;
    }
    {
        StFeatureFlag scope(weFReadOnly, weBitSet, &mText);
        EXPECT_EQ(mText.FeatureFlag(weFReadOnly, weBitTest), 1);
    }
    // The engine was made with only the undo feature, so 0 is the state the scope has to bring
    // back.
    EXPECT_EQ(mText.FeatureFlag(weFReadOnly, weBitTest), 0);
}

TEST_F(WTextFixture, CopyRangeFillsOnlyTheBlocksGiven) {
    // The single byte 9 is a marker: a block that was not passed in must still hold just that
    // byte.
    ByteBlock text, styles, soup, rulers{9}, paras{9};
    ASSERT_EQ(mText.CopyRange(0, 4, &text, &styles, &soup, nullptr, nullptr), noErr);
    EXPECT_EQ(text, (ByteBlock{'s', 'o', 'm', 'e'}));
    EXPECT_FALSE(styles.empty());
    EXPECT_EQ(rulers, ByteBlock{9});
    EXPECT_EQ(paras, ByteBlock{9});
    ASSERT_EQ(mText.CopyRange(0, 4, nullptr, nullptr, nullptr, &rulers, &paras), noErr);
    ByteBlock expected;
    // Streaming the same range by type gives the bytes to compare with. The block is used again
    // for the next type, so the call has to replace its contents, not add to them.
    mText.StreamRange(0, 4, kTypeRulerTable, 0, &expected);
    EXPECT_EQ(rulers, expected);
    mText.StreamRange(0, 4, kTypeParaFormat, 0, &expected);
    EXPECT_EQ(paras, expected);
}

TEST_F(WTextFixture, CopiesReferToNoInstanceAndAssignmentForgetsWithoutDisposing) {
    TestText copy(mText);
    EXPECT_EQ(copy.GetWEHandle(), nullptr);
    TestText other;
    other.Attach(mWE);
    other = copy;
    EXPECT_EQ(other.GetWEHandle(), nullptr);
    // The engine must survive losing a wrapper that referred to it, because mText and TearDown
    // still use it.
    EXPECT_TRUE(WEIsValid(mWE));
}

TEST_F(WTextFixture, SelectionForRoutineRestoresSelectionAndRedraw) {
    mText.SetTextSelection(1, 2);
    {
        // Offsets 5 to 9 cover "text", a range apart from the outer selection of 1 to 2, so a
        // selection left unrestored would show. Redrawing is held off while the scope lasts.
        StSetSelectionForRoutine scope(5, 9, mWE);
        SInt32 s, e;
        mText.GetTextSelection(s, e);
        EXPECT_EQ(s, 5);
        EXPECT_EQ(e, 9);
        EXPECT_EQ(mText.FeatureFlag(weFInhibitRedraw, weBitTest), 1);
    }
    SInt32 s, e;
    mText.GetTextSelection(s, e);
    EXPECT_EQ(s, 1);
    EXPECT_EQ(e, 2);
    EXPECT_EQ(mText.FeatureFlag(weFInhibitRedraw, weBitTest), 0);
}

} // namespace
