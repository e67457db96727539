// The edit pane of text signs: the text commands and what they leave in gTextStyle.
#include "CKSWASTEEdit.h"

#include "Events.h"
#include "SymbolTestSupport.h"
#include "WASTE.h"
#include "WEScrap.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// Character codes as they stand in the low byte of a key event's message.
constexpr UInt8 kBackspace = 8;
constexpr UInt8 kForwardDelete = 127;

// Stands above the pane in the command chain. It records each command that reaches it and reports
// it as handled, so a test can tell what the pane passed up from what it dealt with itself.
class UpperCommander : public LCommander {
public:
    UpperCommander() : LCommander(nullptr) {}
    Boolean ObeyCommand(CommandT command, void*) override {
        commands.push_back(command);
        return true;
    }
    std::vector<CommandT> commands;
};

class EditPane : public ScoreWindow {
protected:
    // The style and alignment are globals that outlive a test, and the commands change them. They
    // are saved before the pane is made and put back in the destructor, so one test's style does
    // not leak into the next.
    EditPane() {
        mSavedStyle = gTextStyle;
        mSavedAlignment = gTextAlignment;
        pane = new CKSWASTEEdit(PaneAt(10, 10, 200, 40, score), ImageOf(200, 40));
        pane->SetSuperCommander(&upper);
        // The pane takes clicks only in this mode, as the last test checks.
        gDrawingMode = TextTool;
    }
    ~EditPane() override {
        gTextStyle = mSavedStyle;
        gTextAlignment = mSavedAlignment;
    }

    // The pane holds "abcdef" in one style, the selection 1..4.
    void Fill(SInt16 size, Style face = 0) {
        // Font and colour keep TextStyle's defaults; weDoAll below applies them along with the
        // size and face.
        TextStyle style;
        style.tsSize = size;
        style.tsFace = face;
        // Replacing all the text lets a test call Fill again for a fresh start, whatever the
        // earlier commands left.
        pane->InsertText("abcdef", 6, nullptr, nullptr, nullptr, nullptr, WTextView::insertText_ReplaceAll);
        pane->SelectAll();
        // WESetStyle works on the selection, hence SelectAll before it. Only afterwards is the
        // selection narrowed to "bcd", which leaves a, e and f outside it to show whether a
        // command spills over.
        WESetStyle(weDoAll, &style, pane->GetWEHandle());
        pane->SetTextSelection(1, 4);
    }
    TextStyle Selected() { return pane->GetStyle(); }
    // The start and face of each run.
    std::vector<std::pair<SInt32, Style>> Faces() const {
        std::vector<std::pair<SInt32, Style>> runs;
        for (SInt32 i = 0; i < WECountRuns(pane->GetWEHandle()); ++i) {
            WERunInfo info;
            WEGetIndRunInfo(i, &info, pane->GetWEHandle());
            // Only start and face are kept, so comparisons of runs ignore font, size and colour.
            runs.emplace_back(info.runStart, info.runStyle.tsFace);
        }
        return runs;
    }
    // A key typed into the pane.
    void Press(UInt8 key) {
        EventRecord event;
        event.what = keyDown;
        // The bare character goes into the message, so the key code in the next byte is 0. The
        // pane must report the key as handled, or the test fails here.
        event.message = key;
        EXPECT_TRUE(pane->HandleKeyPress(event));
    }
    std::string Text() const {
        const ByteBlock* text = WEGetText(pane->GetWEHandle());
        return std::string(text->begin(), text->end());
    }

    UpperCommander upper;
    CKSWASTEEdit* pane = nullptr;

private:
    TextStyle mSavedStyle;
    SInt8 mSavedAlignment = 0;
};

TEST_F(EditPane, SizeStepsStopAt72And1) {
    struct Case {
        SInt16 size;
        CommandT command;
        SInt16 after;
    };
    // Each limit is approached and then pushed against: 71 steps up to 72 and 72 stays, 2 steps
    // down to 1 and 1 stays. The command counts as obeyed even when the size cannot change.
    for (const Case c : {Case{12, CKSWASTEEdit::cmd_SizeUp, 13}, Case{71, CKSWASTEEdit::cmd_SizeUp, 72},
                         Case{72, CKSWASTEEdit::cmd_SizeUp, 72}, Case{2, CKSWASTEEdit::cmd_SizeDown, 1},
                         Case{1, CKSWASTEEdit::cmd_SizeDown, 1}}) {
        Fill(c.size);
        EXPECT_TRUE(pane->ObeyCommand(c.command, nullptr));
        EXPECT_EQ(Selected().tsSize, c.after) << c.size << " " << c.command;
    }
}

TEST_F(EditPane, SuperscriptAndSubscriptShiftAndShrink) {
    Fill(12);
    // In these cases the shift is a third of the size, 4 for 12 point, and the text shrinks by two
    // points to 10.
    pane->ObeyCommand(CKSWASTEEdit::cmd_Superscript, nullptr);
    EXPECT_EQ(pane->GetVerticalShift(-1), 4);
    EXPECT_EQ(Selected().tsSize, 10);
    // The same command again undoes both effects: the shift returns to 0 and the size to 12.
    pane->ObeyCommand(CKSWASTEEdit::cmd_Superscript, nullptr);
    EXPECT_EQ(pane->GetVerticalShift(-1), 0);
    EXPECT_EQ(Selected().tsSize, 12);

    // Very small text is still shifted, by 1 at 3 point, but keeps its size instead of dropping to
    // 1.
    Fill(3);
    pane->ObeyCommand(CKSWASTEEdit::cmd_Superscript, nullptr);
    EXPECT_EQ(pane->GetVerticalShift(-1), 1);
    EXPECT_EQ(Selected().tsSize, 3);

    Fill(12);
    // Subscript mirrors superscript: the same distance with the sign reversed, and the same
    // smaller size.
    pane->ObeyCommand(CKSWASTEEdit::cmd_Subscript, nullptr);
    EXPECT_EQ(pane->GetVerticalShift(-1), -4);
    EXPECT_EQ(Selected().tsSize, 10);
    // The characters outside the selection keep theirs.
    EXPECT_EQ(pane->GetVerticalShift(0), 0);
    EXPECT_EQ(pane->GetStyleRun(0).tsSize, 12);
}

TEST_F(EditPane, FacesComeFromTheCurrentStyle) {
    Fill(12, italic);
    // The text is italic while the current style is plain, so the two disagree. The command
    // switches bold in gTextStyle and writes that result to the selection, which is why the italic
    // disappears.
    gTextStyle.tsFace = 0;
    pane->ObeyCommand(CKSWASTEEdit::cmd_Bold, nullptr);
    EXPECT_EQ(Selected().tsFace, bold); // the italic is replaced, not kept
    EXPECT_EQ(gTextStyle.tsFace, bold);
    // The command after bold is italic. It now adds to the bold already in gTextStyle, so both
    // faces reach the text.
    pane->ObeyCommand(CKSWASTEEdit::cmd_Bold + 1, nullptr);
    EXPECT_EQ(Selected().tsFace, bold | italic);
    pane->ObeyCommand(CKSWASTEEdit::cmd_Extend, nullptr);
    EXPECT_EQ(gTextStyle.tsFace, bold | italic | extend);
    // Plain clears the three faces gathered so far at once, in the text and in the current style.
    pane->ObeyCommand(CKSWASTEEdit::cmd_Plain, nullptr);
    EXPECT_EQ(Selected().tsFace, 0);
    EXPECT_EQ(gTextStyle.tsFace, 0);
}

TEST_F(EditPane, AlignmentChangesOnlyTheText) {
    Fill(12);
    // The expected alignments below are 1, -1 and -2, none of them 0, so a command that also wrote
    // to gTextAlignment would show.
    gTextAlignment = 0;
    struct Case {
        CommandT command;
        SInt8 alignment;
    };
    for (const Case c : {Case{CKSWASTEEdit::cmd_AlignCenter, 1}, Case{CKSWASTEEdit::cmd_AlignRight, -1},
                         Case{CKSWASTEEdit::cmd_AlignLeft, -2}}) {
        pane->ObeyCommand(c.command, nullptr);
        EXPECT_EQ(WEGetAlignment(pane->GetWEHandle()), c.alignment) << c.command;
        EXPECT_EQ(gTextAlignment, 0);
    }
}

TEST_F(EditPane, OtherCommandsGoUpTheChain) {
    Fill(12);
    // The pane has no use for this number, so it must arrive above unchanged and exactly once.
    pane->ObeyCommand(3060, nullptr);
    EXPECT_EQ(upper.commands, std::vector<CommandT>{3060});
    // Emptied so that the last check sees only what the size command sends up, which must be
    // nothing.
    upper.commands.clear();
    pane->ObeyCommand(CKSWASTEEdit::cmd_SizeUp, nullptr);
    EXPECT_TRUE(upper.commands.empty());
}

// "ab" bold and "cd" plain. Plain characters typed, or pasted from another program, at a caret
// take the style of the character before it, and at the start the first character's.
TEST_F(EditPane, TextTypedOrPastedAtACaretTakesTheStyleBeforeIt) {
    // Another program's clipboard, put back however the test ends.
    struct SScrap : WEMemoryScrap {
        SScrap() { WEScrap::Install(this); }
        ~SScrap() override { WEScrap::Install(nullptr); }
    } scrap;
    struct Case {
        SInt32 caret;
        std::vector<std::pair<SInt32, Style>> runs; // start and face of each run afterwards
    };
    // An x that takes bold pushes the start of the plain run from 2 to 3, as at carets 0, 1 and 2.
    // At carets 3 and 4 the x joins the plain run, which still starts at 2.
    const Case cases[] = {
        {2, {{0, bold}, {3, normal}}}, // between b and c: b's bold
        {0, {{0, bold}, {3, normal}}}, // at the start: a's bold
        {1, {{0, bold}, {3, normal}}}, {3, {{0, bold}, {2, normal}}},
        {4, {{0, bold}, {2, normal}}}, // at the end: d's plain
    };
    // Typing and pasting are held to the same table.
    for (const bool paste : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << (paste ? "pasted" : "typed") << " at " << c.caret);
            pane->InsertText("abcd", 4, nullptr, nullptr, nullptr, nullptr, WTextView::insertText_ReplaceAll);
            pane->SelectAll();
            TextStyle style;
            style.tsSize = 12;
            // The whole text is first made plain at 12 point, which removes the runs of the case
            // before. Then weDoFace changes the face alone, for "ab" only.
            WESetStyle(weDoAll, &style, pane->GetWEHandle());
            pane->SetTextSelection(0, 2);
            style.tsFace = bold;
            WESetStyle(weDoFace, &style, pane->GetWEHandle());
            pane->SetTextSelection(c.caret, c.caret);
            if (paste) {
                // Clearing first leaves plain text as the only thing on the scrap. With no style
                // data to follow, the paste has to take its style from the text around the caret.
                scrap.Clear();
                scrap.Put(FourCC("TEXT"), ByteBlock{'x'});
                ASSERT_TRUE(pane->ObeyCommand(cmd_Paste, nullptr));
            } else {
                Press('x');
            }
            EXPECT_EQ(Faces(), c.runs);
            std::string expected = "abcd";
            expected.insert(size_t(c.caret), "x");
            EXPECT_EQ(Text(), expected);
        }
    }
}

// Deleting with the keys, then typing: the runs after the deleted range move back to where it
// began, runs of one style that meet join, and a character typed where the range was takes the
// style of the character before it, never that of the run that now follows.
TEST_F(EditPane, DeletedRangesLeaveTheRunsAroundThemAndTypingTakesTheStyleBefore) {
    using Runs = std::vector<std::pair<SInt32, Style>>; // start and face of each run
    struct Case {
        const char* name;
        Runs before; // over "abCDef"
        SInt32 selStart, selEnd;
        UInt8 key;
        const char* left;
        Runs afterDelete;
        Runs afterTyping; // 'x' typed where the range was
    };
    // For the range ending inside a bold word, deleting 1..3 takes b and C and leaves "aDef", with
    // D bold at 1 and e italic at 2. The x then follows the plain a and moves those starts to 2
    // and 3. In the last two cases plain text meets plain text, so a single run remains.
    const Case cases[] = {
        {"Backspace just before a bold word",
         {{0, normal}, {2, bold}},
         2,
         2,
         kBackspace,
         "aCDef",
         {{0, normal}, {1, bold}},
         {{0, normal}, {2, bold}}},
        {"forward delete just before a bold word",
         {{0, normal}, {2, bold}},
         1,
         1,
         kForwardDelete,
         "aCDef",
         {{0, normal}, {1, bold}},
         {{0, normal}, {2, bold}}},
        {"a range ending inside a bold word",
         {{0, normal}, {2, bold}, {4, italic}},
         1,
         3,
         kBackspace,
         "aDef",
         {{0, normal}, {1, bold}, {2, italic}},
         {{0, normal}, {2, bold}, {3, italic}}},
        {"a range across a whole bold word",
         {{0, normal}, {2, bold}, {4, italic}},
         1,
         5,
         kBackspace,
         "af",
         {{0, normal}, {1, italic}},
         {{0, normal}, {2, italic}}},
        {"the bold word between plain ones",
         {{0, normal}, {2, bold}, {4, normal}},
         2,
         4,
         kBackspace,
         "abef",
         {{0, normal}},
         {{0, normal}}},
        {"across runs between plain ones",
         {{0, normal}, {2, bold}, {4, normal}},
         1,
         5,
         kForwardDelete,
         "af",
         {{0, normal}},
         {{0, normal}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pane->InsertText("abCDef", 6, nullptr, nullptr, nullptr, nullptr, WTextView::insertText_ReplaceAll);
        for (size_t i = 0; i < c.before.size(); ++i) {
            // A run ends where the next one starts, and the last ends at 6, the length of
            // "abCDef".
            const SInt32 end = i + 1 < c.before.size() ? c.before[i + 1].first : 6;
            pane->SetTextSelection(c.before[i].first, end);
            TextStyle style;
            style.tsSize = 12;
            style.tsFace = c.before[i].second;
            WESetStyle(weDoAll, &style, pane->GetWEHandle());
        }
        // Stops the test if the set-up did not give the intended runs, since the later comparisons
        // would then mean nothing.
        ASSERT_EQ(Faces(), c.before);
        pane->SetTextSelection(c.selStart, c.selEnd);
        Press(c.key);
        EXPECT_EQ(Text(), c.left);
        EXPECT_EQ(Faces(), c.afterDelete);
        Press('x');
        std::string typed = c.left;
        // Backspace at a caret removes the character before it, so the caret ends one place
        // earlier: from 2 it leaves "aCDef", and the x goes in at 1. Forward delete, or either key
        // on a range, leaves the caret at selStart.
        typed.insert(
            c.key == kBackspace && c.selStart == c.selEnd ? size_t(c.selStart - 1) : size_t(c.selStart), "x");
        EXPECT_EQ(Text(), typed);
        EXPECT_EQ(Faces(), c.afterTyping);
    }
}

TEST_F(EditPane, TakesClicksOnlyWithTheTextTool) {
    Rect frame;
    pane->CalcPortFrameRect(frame);
    gDrawingMode = TextTool;
    // The same point, just inside the corner of the frame, is asked about twice, so only the
    // drawing mode can make the answers differ.
    EXPECT_TRUE(pane->PointIsInFrame(frame.left + 2, frame.top + 2));
    gDrawingMode = NormalTool;
    EXPECT_FALSE(pane->PointIsInFrame(frame.left + 2, frame.top + 2));
}

} // namespace
