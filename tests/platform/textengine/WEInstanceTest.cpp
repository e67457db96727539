// The styled text engine: editing, runs, undo, layout, hit testing, flavours and bad input.

#include "Cursors.h"
#include "Geometry.h"
#include "ImagePort.h"
#include "ScriptedEventSource.h"
#include "VirtualClock.h"
#include "WASTE.h"
#include "WELayout.h"
#include "WEScrap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

struct RunRow {
    SInt32 start;
    Style face;
    SInt16 size;
    friend bool operator==(const RunRow&, const RunRow&) = default;
};

std::ostream& operator<<(std::ostream& os, const RunRow& r) {
    return os << "{" << r.start << ", face " << int(r.face) << ", " << r.size << "pt}";
}

class WEFixture : public ::testing::Test {
protected:
    void SetUp() override {
        WEScrap::Install(&mScrap);
        LongRect dest{10, 10, 10, 310};
        LongRect view{10, 10, 210, 310};
        ASSERT_EQ(WENew(&dest, &view, UInt32(1) << weFUndo, &mWE), noErr);
        TextStyle style{1, normal, 12, RGBBlack};
        WESetStyle(weDoAll, &style, mWE);
    }
    void TearDown() override {
        WEDispose(mWE);
        WEScrap::Install(nullptr);
    }

    void Type(const std::string& s) {
        for (char c : s) {
            WEKey(SInt16(UInt8(c)), 0, mWE);
        }
    }
    std::string Text() const {
        const ByteBlock* t = WEGetText(mWE);
        return std::string(t->begin(), t->end());
    }
    std::vector<RunRow> Runs() const {
        std::vector<RunRow> rows;
        for (SInt32 i = 0; i < WECountRuns(mWE); ++i) {
            WERunInfo info;
            WEGetIndRunInfo(i, &info, mWE);
            rows.push_back({info.runStart, info.runStyle.tsFace, info.runStyle.tsSize});
        }
        return rows;
    }
    void Style(UInt16 mode, Style face, SInt16 size = 0) {
        TextStyle s{1, face, size, RGBBlack};
        ASSERT_EQ(WESetStyle(mode, &s, mWE), noErr);
    }

    ImagePort mImage{320, 240};
    WEMemoryScrap mScrap;
    WEReference mWE = nullptr;
};

TEST_F(WEFixture, ScriptedEditGivesBytesAndRunsAtEachStep) {
    Type("hello world");
    EXPECT_EQ(Text(), "hello world");
    EXPECT_EQ(Runs(), (std::vector<RunRow>{{0, normal, 12}}));
    bool redo = true;
    EXPECT_EQ(WEGetUndoInfo(&redo, mWE), weAKTyping);

    SInt32 s, e;
    WEFindWord(8, kLeadingEdge, &s, &e, mWE);
    ASSERT_EQ(s, 6);
    ASSERT_EQ(e, 11);
    WESetSelection(s, e, mWE);
    Style(weDoFace, bold);
    EXPECT_EQ(Runs(), (std::vector<RunRow>{{0, normal, 12}, {6, bold, 12}}));

    Style(weDoSize, 0, 18);
    EXPECT_EQ(Runs(), (std::vector<RunRow>{{0, normal, 12}, {6, bold, 18}}));
    EXPECT_EQ(WEGetUndoInfo(&redo, mWE), weAKSetStyle);
    EXPECT_FALSE(redo);

    ASSERT_EQ(WEUndo(mWE), noErr);
    EXPECT_EQ(Runs(), (std::vector<RunRow>{{0, normal, 12}, {6, bold, 12}}));
    EXPECT_EQ(WEGetUndoInfo(&redo, mWE), weAKSetStyle);
    EXPECT_TRUE(redo);
    EXPECT_EQ(WEGetIndUndoInfo(-1, mWE), weAKSetStyle);
    EXPECT_EQ(WEGetIndUndoInfo(1, mWE), weAKNone);

    ASSERT_EQ(WERedo(mWE), noErr);
    EXPECT_EQ(Runs(), (std::vector<RunRow>{{0, normal, 12}, {6, bold, 18}}));
    EXPECT_EQ(Text(), "hello world");

    ASSERT_EQ(WECopy(mWE), noErr);
    WESetSelection(0, 0, mWE);
    ASSERT_TRUE(WECanPaste(mWE));
    ASSERT_EQ(WEPaste(mWE), noErr);
    EXPECT_EQ(Text(), "worldhello world");
    EXPECT_EQ(Runs(), (std::vector<RunRow>{{0, bold, 18}, {5, normal, 12}, {11, bold, 18}}));
    EXPECT_EQ(WEGetUndoInfo(&redo, mWE), weAKPaste);
    SInt32 selStart, selEnd;
    WEGetSelection(&selStart, &selEnd, mWE);
    EXPECT_EQ(selStart, 5);
    EXPECT_EQ(selEnd, 5);

    ASSERT_EQ(WEUndo(mWE), noErr);
    EXPECT_EQ(Text(), "hello world");
}

TEST_F(WEFixture, KeysOfOneKindJoinOneActionAndACursorKeyStartsANewOne) {
    Type("abc");
    WEKey(kBackspaceKey, 0, mWE);
    WEKey(kBackspaceKey, 0, mWE);
    EXPECT_EQ(Text(), "a");
    bool redo;
    EXPECT_EQ(WEGetUndoInfo(&redo, mWE), weAKBackspace);
    WEUndo(mWE);
    EXPECT_EQ(Text(), "abc"); // both backspaces at once

    WEKey(kLeftArrowKey, 0, mWE);
    EXPECT_FALSE(WEIsTyping(mWE));
    WEKey(kForwardDeleteKey, 0, mWE);
    EXPECT_EQ(Text(), "ab");
    EXPECT_EQ(WEGetUndoInfo(&redo, mWE), weAKFwdDelete);
    // With one level, undo after undo redoes.
    WEUndo(mWE);
    EXPECT_EQ(Text(), "abc");
    WEUndo(mWE);
    EXPECT_EQ(Text(), "ab");
}

// Typing after a redo starts an action of its own: its undo gives back the redone text, not the
// text before the first typing.
// Changes made between the outermost begin and end of an action are one action of the kind its
// end names: undone together back to the state at its beginning, then redone together; a second
// action starts from its own beginning.
TEST_F(WEFixture, ChangesWithinAnActionUndoAsOne) {
    Type("arms");
    for (const std::string& before : {std::string("arms"), std::string("ARMS up")}) {
        ASSERT_EQ(Text(), before);
        const std::vector<RunRow> runsBefore = Runs();
        ASSERT_EQ(WEBeginAction(mWE), noErr);
        WESetSelection(0, kTextEnd, mWE);
        ASSERT_EQ(WEBeginAction(mWE), noErr); // nested: still the one action
        WEChangeCase(weUpperCase, mWE);
        ASSERT_EQ(WEEndAction(weAKCaseChange, mWE), noErr);
        Style(weDoFace, bold);
        WESetSelection(kTextEnd, kTextEnd, mWE);
        Type(" up");
        ASSERT_EQ(WEEndAction(weAKUnspecified, mWE), noErr);
        const std::string after = Text();
        const std::vector<RunRow> runsAfter = Runs();
        bool redo = true;
        EXPECT_EQ(WEGetUndoInfo(&redo, mWE), weAKUnspecified);
        EXPECT_FALSE(redo);
        ASSERT_EQ(WEUndo(mWE), noErr);
        EXPECT_EQ(Text(), before);
        EXPECT_EQ(Runs(), runsBefore);
        ASSERT_EQ(WERedo(mWE), noErr);
        EXPECT_EQ(Text(), after);
        EXPECT_EQ(Runs(), runsAfter);
        // The next round starts from here, the redone text ending in " up" once more.
        WESetSelection(4, kTextEnd, mWE);
        WEDelete(mWE);
        Type(" up");
        Style(weDoFace, normal);
    }
    EXPECT_EQ(WEEndAction(weAKUnspecified, mWE), paramErr); // no action open
}

TEST_F(WEFixture, TypingAfterARedoUndoesToTheRedoneText) {
    Type("abc");
    ASSERT_EQ(WEUndo(mWE), noErr);
    EXPECT_EQ(Text(), "");
    ASSERT_EQ(WERedo(mWE), noErr);
    EXPECT_EQ(Text(), "abc");
    Type("de");
    EXPECT_EQ(Text(), "abcde");
    ASSERT_EQ(WEUndo(mWE), noErr);
    EXPECT_EQ(Text(), "abc");
    ASSERT_EQ(WERedo(mWE), noErr);
    EXPECT_EQ(Text(), "abcde");
}

TEST_F(WEFixture, StyleModeRules) {
    Type("abcdef");
    WESetSelection(0, 6, mWE);
    Style(weDoFace, italic);
    Style(weDoFace, bold);
    EXPECT_EQ(Runs()[0].face, bold | italic);
    Style(weDoFace, condense);
    Style(weDoFace, extend);
    EXPECT_EQ(Runs()[0].face, bold | italic | extend);
    Style(weDoFace, normal);
    EXPECT_EQ(Runs()[0].face, normal);
    Style(weDoSize, 0, 0);
    EXPECT_EQ(Runs()[0].size, 12);

    // Face continuity: shared bits come back; a mixed font is not continuous.
    WESetSelection(0, 3, mWE);
    Style(weDoFace, bold | underline);
    WESetSelection(3, 6, mWE);
    Style(weDoFace, bold);
    WESetSelection(0, 6, mWE);
    UInt16 mode = weDoFace;
    TextStyle ts;
    EXPECT_TRUE(WEContinuousStyle(&mode, &ts, mWE));
    EXPECT_EQ(mode, weDoFace);
    EXPECT_EQ(ts.tsFace, bold);
    EXPECT_EQ(ts.tsSize, 0);
    TextStyle font{2, 0, 0, RGBBlack};
    WESetSelection(0, 1, mWE);
    WESetStyle(weDoFont, &font, mWE);
    WESetSelection(0, 6, mWE);
    mode = weDoAll;
    EXPECT_FALSE(WEContinuousStyle(&mode, &ts, mWE));
    EXPECT_EQ(mode, weDoFace | weDoSize | weDoColor);
}

TEST_F(WEFixture, SuperscriptAndSubscriptShiftByAThirdOfTheSize) {
    Type("abc");
    const struct {
        SInt16 size;
        OSType tag;
        Fixed shift;
    } cases[] = {
        {12, weTagSuperscript, 4 << 16}, {3, weTagSuperscript, 1 << 16}, {12, weTagSubscript, -(4 << 16)}};
    for (const auto& c : cases) {
        WESetSelection(0, 3, mWE);
        Style(weDoSize, 0, c.size);
        const UInt8 on = 1;
        ASSERT_EQ(WESetOneAttribute(kCurrentSelection, kCurrentSelection, c.tag, &on, 1, mWE), noErr);
        Fixed shift = 0;
        ASSERT_EQ(WEGetOneAttribute(1, weTagVerticalShift, &shift, sizeof shift, mWE), noErr);
        EXPECT_EQ(shift, c.shift) << c.size;
    }
}

TEST_F(WEFixture, WordLineAndParagraphBounds) {
    Type("one two, three\rsecond para");
    const struct {
        SInt32 offset;
        SInt8 edge;
        SInt32 start, end;
    } words[] = {{1, kLeadingEdge, 0, 3}, {3, kTrailingEdge, 0, 3},   {3, kLeadingEdge, 3, 4},
                 {7, kLeadingEdge, 7, 8}, {14, kLeadingEdge, 14, 15}, {26, kTrailingEdge, 22, 26}};
    for (const auto& w : words) {
        SInt32 s, e;
        WEFindWord(w.offset, w.edge, &s, &e, mWE);
        EXPECT_EQ(s, w.start) << w.offset;
        EXPECT_EQ(e, w.end) << w.offset;
    }
    SInt32 s, e;
    WEFindParagraph(5, kLeadingEdge, &s, &e, mWE);
    EXPECT_EQ(s, 0);
    EXPECT_EQ(e, 15); // with its return
    WEFindParagraph(20, kLeadingEdge, &s, &e, mWE);
    EXPECT_EQ(s, 15);
    EXPECT_EQ(e, 26);
}

// A line as wide as the text holds it; one pixel narrower and the last word wraps.
TEST_F(WEFixture, TextExactlyAsWideAsItsLineStaysOnOneLine) {
    const std::string text = "mime two words";
    WEInsert(text.data(), SInt32(text.size()), nullptr, nullptr, mWE);
    const SInt32 width = WELayout::TextWidth(
        WERunStyle{1, normal, 12}, reinterpret_cast<const UInt8*>(text.data()), SInt32(text.size()));
    ASSERT_GT(width, 0);
    for (const auto& [lineWidth, lines] :
         {std::pair<SInt32, SInt32>{width, 1}, {width - 1, 2}, {width + 1, 1}}) {
        const LongRect dest{10, 10, 10, 10 + lineWidth};
        WESetDestRect(&dest, mWE);
        WECalText(mWE);
        EXPECT_EQ(WECountLines(mWE), lines) << "line width " << lineWidth << " for text width " << width;
    }
}

// A line ends at the last place the line-break rules allow that still fits (a word too long for
// a line of its own is cut where it overflows), and every caret sits where the widths of the
// characters before it on its line put it; a tab reaches the next stop from its line's edge.
TEST_F(WEFixture, LinesEndAtTheLastBreakThatFitsAndCaretsFollowTheWidths) {
    auto width = [](const std::string& s) {
        return WELayout::TextWidth(WERunStyle{1, normal, 12}, reinterpret_cast<const UInt8*>(s.data()),
                                   SInt32(s.size()));
    };
    struct Case {
        std::string text;
        SInt32 lineWidth;
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases = {
        {"mmmmmmmmmm", width("mmmm"), {"mmmm", "mmmm", "mm"}},
        {"alpha beta gamma", width("alpha beta"), {"alpha beta ", "gamma"}},
        {"aa bb-cc dd", width("aa bb-cc") - 1, {"aa bb-", "cc dd"}},
        {"xxxxxxxx yy", width("xxxx"), {"xxxx", "xxxx ", "yy"}},
        {"one\r\rtwo\r", 300, {"one\r", "\r", "two\r", ""}},
        {"ab\tc", 300, {"ab\tc"}},
    };
    for (const Case& c : cases) {
        WESetSelection(0, kTextEnd, mWE);
        WEDelete(mWE);
        WEInsert(c.text.data(), SInt32(c.text.size()), nullptr, nullptr, mWE);
        const LongRect dest{10, 10, 10, 10 + c.lineWidth};
        WESetDestRect(&dest, mWE);
        std::vector<std::string> lines;
        for (SInt32 i = 0; i < WECountLines(mWE); ++i) {
            SInt32 s, e;
            WEGetLineRange(i, &s, &e, mWE);
            lines.push_back(c.text.substr(size_t(s), size_t(e - s)));
            for (SInt32 o = s; o < e && c.text[size_t(o)] != '\r'; ++o) {
                std::string before = c.text.substr(size_t(s), size_t(o - s));
                SInt32 x = 0;
                if (const size_t tab = before.find('\t'); tab != std::string::npos) {
                    x = (width(before.substr(0, tab)) / 32 + 1) * 32;
                    before = before.substr(tab + 1);
                }
                LongPt pt;
                SInt16 height = 0;
                WEGetPoint(o, 0, &pt, &height, mWE);
                EXPECT_EQ(pt.h - dest.left, x + width(before)) << c.text << " offset " << o;
            }
        }
        EXPECT_EQ(lines, c.lines) << c.text;
    }
}

TEST_F(WEFixture, ThreeParagraphsWrapAtWordsAndLinesFollowTheLargestSize) {
    const std::string text = "the quick brown fox jumps over the lazy dog again and again\r"
                             "small BIG small small small small small small small\r"
                             "last paragraph with a few more words to wrap around";
    WEInsert(text.data(), SInt32(text.size()), nullptr, nullptr, mWE);
    const SInt32 big = SInt32(text.find("BIG"));
    WESetSelection(big, big + 3, mWE);
    Style(weDoSize, 0, 24);
    LongRect dest;
    WEGetDestRect(&dest, mWE);
    const SInt32 width = dest.right - dest.left;

    SInt16 a12, d12, l12, a24, d24, l24;
    WELayout::Metrics(WERunStyle{1, normal, 12}, a12, d12, l12);
    WELayout::Metrics(WERunStyle{1, normal, 24}, a24, d24, l24);
    ASSERT_GT(a24 + d24 + l24, a12 + d12 + l12);

    const SInt32 lines = WECountLines(mWE);
    ASSERT_GE(lines, 6); // every paragraph wraps at least once
    SInt32 total = 0;
    int paragraphs = 1;
    for (SInt32 i = 0; i < lines; ++i) {
        SInt32 s, e;
        WEGetLineRange(i, &s, &e, mWE);
        const std::string line = text.substr(size_t(s), size_t(e - s));
        const bool hasBig = s <= big && big < e;
        const SInt32 height = WEGetHeight(i, i + 1, mWE);
        EXPECT_EQ(height, hasBig ? a24 + d24 + l24 : a12 + d12 + l12) << line;
        total += height;
        if (i > 0 && text[size_t(s) - 1] != '\r') {
            EXPECT_EQ(text[size_t(s) - 1], ' ') << "line " << i << " starts inside a word: " << line;
        }
        if (!line.empty() && line.back() == '\r') {
            ++paragraphs;
            continue;
        }
        if (i + 1 < lines && !hasBig) {
            // The line fits; the next word would not have.
            std::string trimmed = line;
            while (!trimmed.empty() && trimmed.back() == ' ') {
                trimmed.pop_back();
            }
            const WERunStyle plain{1, normal, 12};
            const auto* bytes = reinterpret_cast<const UInt8*>(trimmed.data());
            EXPECT_LE(WELayout::TextWidth(plain, bytes, SInt32(trimmed.size())), width) << line;
            const std::string next = text.substr(size_t(e), text.find_first_of(" \r", size_t(e)) - size_t(e));
            const std::string longer = line + next;
            EXPECT_GT(WELayout::TextWidth(plain, reinterpret_cast<const UInt8*>(longer.data()),
                                          SInt32(longer.size())),
                      width - 1)
                << line << "|" << next;
        }
    }
    EXPECT_EQ(paragraphs, 3);
    EXPECT_EQ(WEGetHeight(0, lines, mWE), total);
    WEGetDestRect(&dest, mWE);
    EXPECT_EQ(dest.bottom - dest.top, total);
}

TEST_F(WEFixture, PointsAndOffsetsAgree) {
    const std::string text = "Caret positions on a wrapped text, line after line after line.\r\rend";
    WEInsert(text.data(), SInt32(text.size()), nullptr, nullptr, mWE);
    for (SInt32 offset = 0; offset <= SInt32(text.size()); ++offset) {
        LongPt pt;
        SInt16 height = 0;
        WEGetPoint(offset, 0, &pt, &height, mWE);
        ASSERT_GT(height, 0);
        SInt8 edge;
        LongPt inside{pt.v + height / 2, pt.h};
        EXPECT_EQ(WEGetOffset(&inside, &edge, mWE), offset) << offset;
    }
    // Far outside the text: the nearest ends.
    SInt8 edge;
    LongPt above{-500, -500}, below{5000, 5000};
    EXPECT_EQ(WEGetOffset(&above, &edge, mWE), 0);
    EXPECT_EQ(WEGetOffset(&below, &edge, mWE), SInt32(text.size()));
}

TEST_F(WEFixture, ClicksSelectCharactersWordsAndParagraphs) {
    const std::string text = "alpha beta gamma\rdelta";
    WEInsert(text.data(), SInt32(text.size()), nullptr, nullptr, mWE);
    LongPt pt;
    SInt16 height;
    WEGetPoint(8, 0, &pt, &height, mWE);
    const Point hit{pt.v + height / 2, pt.h + 1};
    ScriptedEventSource events;
    events.Release();
    SInt32 s, e;
    WEClick(hit, 0, 100, mWE);
    WEGetSelection(&s, &e, mWE);
    EXPECT_EQ(s, 8);
    EXPECT_EQ(e, 8);
    events.Release();
    WEClick(hit, 0, 105, mWE);
    EXPECT_EQ(WEGetClickCount(mWE), 2);
    WEGetSelection(&s, &e, mWE);
    EXPECT_EQ(s, 6);
    EXPECT_EQ(e, 10);
    events.Release();
    WEClick(hit, 0, 110, mWE);
    WEGetSelection(&s, &e, mWE);
    EXPECT_EQ(s, 0);
    EXPECT_EQ(e, 17);
    // Long after: a single click again.
    events.Release();
    WEClick(hit, 0, 1000, mWE);
    EXPECT_EQ(WEGetClickCount(mWE), 1);
}

TEST_F(WEFixture, BadFormatsAreClippedAndUnmappableCharactersReplaced) {
    // A style scrap claiming five runs but holding two, one of them beyond the text.
    ByteBlock styl{0, 5};
    auto entry = [&](UInt32 start, UInt8 face) {
        const UInt8 e[20] = {UInt8(start >> 24),
                             UInt8(start >> 16),
                             UInt8(start >> 8),
                             UInt8(start),
                             0,
                             16,
                             0,
                             12,
                             0,
                             1,
                             face,
                             0,
                             0,
                             12,
                             0,
                             0,
                             0,
                             0,
                             0,
                             0};
        const std::size_t at = styl.size();
        styl.resize(at + sizeof e);
        std::copy_n(e, sizeof e, styl.begin() + at);
    };
    entry(0, bold);
    entry(3, italic);
    entry(400, underline);
    const char text[] = "abcdef";
    ASSERT_EQ(WEInsertFormattedText(text, 6, &styl, nullptr, nullptr, nullptr, mWE), noErr);
    EXPECT_EQ(Text(), "abcdef");
    EXPECT_EQ(Runs(), (std::vector<RunRow>{{0, bold, 12}, {3, italic, 12}}));

    const std::u16string unicode = u"\u00e9\u20ac\U0001F600x";
    ASSERT_EQ(WEPut(0, kTextEnd, unicode.data(), SInt32(unicode.size() * 2), kTextEncodingUnicodeDefault, 0,
                    0, nullptr, nullptr, mWE),
              noErr);
    EXPECT_EQ(Text(), "\x8E\xDB?x");

    // Offsets past either end are taken as the ends.
    WESetSelection(-5, kTextEnd, mWE);
    SInt32 s, e;
    WEGetSelection(&s, &e, mWE);
    EXPECT_EQ(s, 0);
    EXPECT_EQ(e, 4);
    EXPECT_EQ(WEGetChar(4, mWE), 0);
    EXPECT_EQ(WEGetChar(-1, mWE), 0);
    ByteBlock out;
    EXPECT_EQ(WEStreamRange(2, 99, kTypeText, 0, &out, mWE), noErr);
    EXPECT_EQ(out, (ByteBlock{'?', 'x'}));
}

TEST_F(WEFixture, StyledFlavoursRoundTripThroughPut) {
    Type("one\rtwo");
    WESetSelection(4, 7, mWE);
    Style(weDoFace, italic);
    WESetAlignment(weCenter, mWE);
    const Fixed shift = 3 << 16;
    WESetOneAttribute(4, 5, weTagVerticalShift, &shift, sizeof shift, mWE);
    const FlavorType types[] = {kTypeText, kTypeCharFormat, kTypeStyleTable, kTypeParaFormat,
                                kTypeRulerTable};
    ByteBlock blocks[5];
    for (int i = 0; i < 5; ++i) {
        ASSERT_EQ(WEStreamRange(0, kTextEnd, types[i], 0, &blocks[i], mWE), noErr);
    }
    WEReference copy = nullptr;
    LongRect r{0, 0, 0, 300};
    ASSERT_EQ(WENew(&r, &r, 0, &copy), noErr);
    const ByteBlock* handles[] = {&blocks[1], &blocks[2], &blocks[3], &blocks[4]};
    ASSERT_EQ(WEPut(0, 0, blocks[0].data(), SInt32(blocks[0].size()), kTextEncodingMultiRun, 0, 4, types + 1,
                    handles, copy),
              noErr);
    EXPECT_EQ(WECountRuns(copy), WECountRuns(mWE));
    for (SInt32 i = 0; i < WECountRuns(mWE); ++i) {
        WERunInfo a, b;
        WEGetIndRunInfo(i, &a, mWE);
        WEGetIndRunInfo(i, &b, copy);
        EXPECT_EQ(a.runStart, b.runStart);
        EXPECT_EQ(a.runStyle, b.runStyle);
    }
    Fixed copied = 0;
    WEGetOneAttribute(4, weTagVerticalShift, &copied, sizeof copied, copy);
    EXPECT_EQ(copied, shift);
    WEParaInfo para;
    WEGetParaInfo(5, &para, copy);
    EXPECT_EQ(para.paraStart, 4);
    EXPECT_EQ(para.paraRuler.alignment, weCenter);
    WEGetParaInfo(0, &para, copy);
    EXPECT_EQ(para.paraRuler.alignment, weFlushDefault);
    WEDispose(copy);
}

// A line reaches as high and as low as its runs do with their vertical shifts: a run raised
// above the others makes the line taller by its shift, and so does one lowered below them.
TEST_F(WEFixture, ShiftedRunsMakeTheirLineTaller) {
    Type("abc");
    const SInt32 plain = WEGetHeight(0, 1, mWE);
    ASSERT_GT(plain, 0);
    struct Case {
        SInt32 raiseB; // points, on "b"
        SInt32 raiseC; // points, on "c"
        SInt32 taller;
    };
    for (const Case& c : {Case{5, 0, 5}, Case{-4, 0, 4}, Case{3, -2, 5}, Case{2, 2, 2}}) {
        for (const auto& [offset, points] : {std::pair{1, c.raiseB}, std::pair{2, c.raiseC}}) {
            const Fixed shift = points << 16;
            WESetOneAttribute(offset, offset + 1, weTagVerticalShift, &shift, sizeof shift, mWE);
        }
        EXPECT_EQ(WEGetHeight(0, 1, mWE), plain + c.taller) << c.raiseB << ", " << c.raiseC;
    }
}

// A run that starts where a line wraps is on the next line only: raised, it makes that line
// taller and leaves the line before as it was.
TEST_F(WEFixture, ARunStartingAtAWrapCountsForTheNextLineOnly) {
    const std::string text = "aaaa bbbb";
    WEInsert(text.data(), SInt32(text.size()), nullptr, nullptr, mWE);
    const SInt32 width =
        WELayout::TextWidth(WERunStyle{1, normal, 12}, reinterpret_cast<const UInt8*>(text.data()), 6);
    const LongRect dest{10, 10, 10, 10 + width};
    WESetDestRect(&dest, mWE);
    ASSERT_EQ(WECountLines(mWE), 2);
    SInt32 start = 0, end = 0;
    WEGetLineRange(1, &start, &end, mWE);
    ASSERT_EQ(start, 5);
    const SInt32 plain = WEGetHeight(0, 1, mWE);
    const Fixed shift = 6 << 16;
    WESetOneAttribute(5, 9, weTagVerticalShift, &shift, sizeof shift, mWE);
    EXPECT_EQ(WEGetHeight(0, 1, mWE), plain);
    EXPECT_GT(WEGetHeight(1, 2, mWE), plain);
}

// How an instance has laid its text out: each line's range and height, and where the caret of
// every offset stands.
struct SLaidOut {
    std::vector<SInt32> lines;  // start, end and height of each line
    std::vector<SInt32> carets; // h and v of each offset's caret
    friend bool operator==(const SLaidOut&, const SLaidOut&) = default;
};

std::ostream& operator<<(std::ostream& os, const SLaidOut& l) {
    os << "lines";
    for (SInt32 v : l.lines) {
        os << " " << v;
    }
    os << "; carets";
    for (SInt32 v : l.carets) {
        os << " " << v;
    }
    return os;
}

SLaidOut LaidOut(WEReference we) {
    SLaidOut out;
    for (SInt32 i = 0; i < WECountLines(we); ++i) {
        SInt32 s = 0, e = 0;
        WEGetLineRange(i, &s, &e, we);
        out.lines.insert(out.lines.end(), {s, e, WEGetHeight(i, i + 1, we)});
    }
    for (SInt32 o = 0; o <= WEGetTextLength(we); ++o) {
        LongPt pt;
        SInt16 height = 0;
        WEGetPoint(o, 0, &pt, &height, we);
        out.carets.insert(out.carets.end(), {pt.h, pt.v});
    }
    return out;
}

// The lines a new instance of the same width makes of the same text, runs and rulers.
SLaidOut LaidOutAfresh(WEReference we) {
    const FlavorType types[] = {kTypeText, kTypeCharFormat, kTypeStyleTable, kTypeParaFormat,
                                kTypeRulerTable};
    ByteBlock blocks[5];
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(WEStreamRange(0, kTextEnd, types[i], 0, &blocks[i], we), noErr);
    }
    LongRect dest;
    WEGetDestRect(&dest, we);
    WEReference fresh = nullptr;
    EXPECT_EQ(WENew(&dest, &dest, 0, &fresh), noErr);
    const ByteBlock* handles[] = {&blocks[1], &blocks[2], &blocks[3], &blocks[4]};
    EXPECT_EQ(WEPut(0, 0, blocks[0].data(), SInt32(blocks[0].size()), kTextEncodingMultiRun, 0, 4, types + 1,
                    handles, fresh),
              noErr);
    SLaidOut out = LaidOut(fresh);
    WEDispose(fresh);
    return out;
}

// The layout follows every kind of change by itself, with no call to lay the text out again:
// after each, the text is laid out as a new instance lays out the same text.
TEST_F(WEFixture, EveryChangeLaysTheTextOutAsANewInstanceWould) {
    struct Case {
        const char* name;
        std::function<void(WEReference)> change;
    };
    const TextStyle big{1, normal, 24, RGBBlack};
    const Fixed raise = 5 << 16;
    const Case cases[] = {
        {"typing", [](WEReference we) { WEKey('W', 0, we); }},
        {"backspace", [](WEReference we) { WEKey(kBackspaceKey, 0, we); }},
        {"a return typed", [](WEReference we) { WEKey('\r', 0, we); }},
        {"delete", [](WEReference we) { WEDelete(we); }},
        {"a larger size",
         [&](WEReference we) {
             TextStyle s = big;
             WESetStyle(weDoSize, &s, we);
         }},
        {"bold",
         [](WEReference we) {
             TextStyle s{1, bold, 12, RGBBlack};
             WESetStyle(weDoFace, &s, we);
         }},
        {"a run's whole style", [&](WEReference we) { WESetRunStyle(3, 20, &big, 0, we); }},
        {"a vertical shift",
         [&](WEReference we) { WESetOneAttribute(0, 9, weTagVerticalShift, &raise, sizeof raise, we); }},
        {"centred", [](WEReference we) { WESetAlignment(weCenter, we); }},
        {"undo of a size",
         [&](WEReference we) {
             TextStyle s = big;
             WESetStyle(weDoSize, &s, we);
             LaidOut(we);
             WEUndo(we);
         }},
        {"redo of a size",
         [&](WEReference we) {
             TextStyle s = big;
             WESetStyle(weDoSize, &s, we);
             WEUndo(we);
             LaidOut(we);
             WERedo(we);
         }},
        {"paste",
         [](WEReference we) {
             WECopy(we);
             WESetSelection(2, 2, we);
             WEPaste(we);
         }},
        {"put",
         [](WEReference we) {
             WEPut(1, 4, "longer words", 12, kTextEncodingMacRoman, 0, 0, nullptr, nullptr, we);
         }},
        {"the whole text used",
         [](WEReference we) {
             const ByteBlock text{'s', 'h', 'o', 'r', 't'};
             WEUseText(&text, we);
         }},
        {"a narrower destination",
         [](WEReference we) {
             LongRect dest;
             WEGetDestRect(&dest, we);
             dest.right -= 70;
             WESetDestRect(&dest, we);
         }},
        {"a destination moved",
         [](WEReference we) {
             LongRect dest;
             WEGetDestRect(&dest, we);
             OffsetRect(dest, 7, 9);
             WESetDestRect(&dest, we);
         }},
    };
    for (const Case& c : cases) {
        LongRect dest{10, 10, 10, 160};
        WESetDestRect(&dest, mWE);
        WESetSelection(0, kTextEnd, mWE);
        WEDelete(mWE);
        Type("Arms up, then down\rturn to the left and lower the arms");
        WESetSelection(5, 30, mWE);
        LaidOut(mWE); // laid out before the change
        c.change(mWE);
        EXPECT_EQ(LaidOut(mWE), LaidOutAfresh(mWE)) << c.name;
    }
}

// What a caller can ask of an instance: its text, runs, paragraph alignments, selection, count
// of changes, undo and typing state, and its lines.
struct SState {
    std::string text;
    std::vector<std::string> runs; // start, font, face, size, colour and shift of each run
    std::vector<int> alignments;   // of each paragraph
    SInt32 selStart = 0, selEnd = 0;
    UInt32 changes = 0;
    SInt16 undo = 0;
    bool redo = false, typing = false;
    SLaidOut layout;
    friend bool operator==(const SState&, const SState&) = default;
};

std::ostream& operator<<(std::ostream& os, const SState& s) {
    os << '"' << s.text << "\" runs";
    for (const std::string& r : s.runs) {
        os << " {" << r << "}";
    }
    os << " alignments";
    for (int a : s.alignments) {
        os << " " << a;
    }
    return os << " selection " << s.selStart << "-" << s.selEnd << " changes " << s.changes << " undo "
              << s.undo << (s.redo ? " redo" : "") << (s.typing ? " typing" : "") << "; " << s.layout;
}

SState StateOf(WEReference we) {
    SState s;
    const ByteBlock* text = WEGetText(we);
    s.text.assign(text->begin(), text->end());
    for (SInt32 i = 0; i < WECountRuns(we); ++i) {
        WERunInfo info;
        WEGetIndRunInfo(i, &info, we);
        Fixed shift = 0;
        WEGetOneAttribute(info.runStart, weTagVerticalShift, &shift, sizeof shift, we);
        const TextStyle& t = info.runStyle;
        s.runs.push_back(std::to_string(info.runStart) + " " + std::to_string(t.tsFont) + " " +
                         std::to_string(t.tsFace) + " " + std::to_string(t.tsSize) + " " +
                         std::to_string(t.tsColor.red) + "/" + std::to_string(t.tsColor.green) + "/" +
                         std::to_string(t.tsColor.blue) + " " + std::to_string(shift));
    }
    for (SInt32 p = 0; p <= WEGetTextLength(we);) {
        WEParaInfo para;
        WEGetParaInfo(p, &para, we);
        s.alignments.push_back(para.paraRuler.alignment);
        if (para.paraEnd <= p) {
            break;
        }
        p = para.paraEnd;
    }
    WEGetSelection(&s.selStart, &s.selEnd, we);
    s.changes = WEGetModCount(we);
    s.undo = WEGetUndoInfo(&s.redo, we);
    s.typing = WEIsTyping(we);
    s.layout = LaidOut(we);
    return s;
}

// A text filled in one step (text, then one style and alignment for all of it, caret at the
// start, nothing to undo) ends as the steps it stands for leave it, with undo off while they
// run: for a new instance and for one holding styled text with a change to undo, for empty and
// longer texts, faces that add to the old ones or clear them, the default size and alignments.
TEST_F(WEFixture, TextFilledInOneStepEndsAsTheStepsItStandsFor) {
    const std::string texts[] = {"", "x", "two\rparagraphs\r", "Arms up, then down and turn left"};
    const TextStyle styles[] = {TextStyle{1, normal, 12, RGBBlack},
                                TextStyle{1, ::Style(bold | italic), 0, RGBColor{0xFFFF, 0, 0}},
                                TextStyle{1, ::Style(condense | extend), 18, RGBColor{0, 0, 0xFFFF}}};
    const SInt8 alignments[] = {weFlushDefault, weCenter, weFlushRight};
    // A new instance, or one holding styled text, a raised run, a centred paragraph and a change
    // to undo.
    auto make = [&](bool used) {
        const LongRect dest{10, 10, 10, 90};
        WEReference we = nullptr;
        EXPECT_EQ(WENew(&dest, &dest, UInt32(1) << weFUndo, &we), noErr);
        if (used) {
            const std::string typed = "Ab\rcd ef";
            WEInsert(typed.data(), SInt32(typed.size()), nullptr, nullptr, we);
            const TextStyle heavy{1, ::Style(bold | condense), 14, RGBBlack};
            WESetRunStyle(1, 5, &heavy, 2 << 16, we);
            WESetSelection(4, 4, we);
            WESetAlignment(weCenter, we);
            WESetSelection(6, 8, we);
            WEKey('Z', 0, we);
        }
        return we;
    };
    for (const bool used : {false, true}) {
        for (const std::string& t : texts) {
            const ByteBlock text(t.begin(), t.end());
            for (const TextStyle& style : styles) {
                for (const SInt8 alignment : alignments) {
                    WEReference steps = make(used);
                    WEFeatureFlag(weFUndo, weBitClear, steps);
                    WEUseText(&text, steps);
                    WESetSelection(0, kTextEnd, steps);
                    TextStyle applied = style;
                    WESetStyle(weDoAll, &applied, steps);
                    WESetAlignment(alignment, steps);
                    WESetSelection(0, 0, steps);
                    WEFeatureFlag(weFUndo, weBitSet, steps);
                    WEReference once = make(used);
                    ASSERT_EQ(WEUseStyledText(text, &style, alignment, once), noErr);
                    EXPECT_EQ(StateOf(once), StateOf(steps))
                        << (used ? "used" : "new") << ", \"" << t << "\", face " << int(style.tsFace)
                        << ", alignment " << int(alignment);

                    // The style alone, on the text the instance holds, after typing that could
                    // be undone.
                    for (WEReference we : {steps, once}) {
                        WESetSelection(1, 1, we);
                        WEKey('Q', 0, we);
                    }
                    WEFeatureFlag(weFUndo, weBitClear, steps);
                    WESetSelection(0, kTextEnd, steps);
                    WESetStyle(weDoAll, &applied, steps);
                    WESetAlignment(alignment, steps);
                    WESetSelection(0, 0, steps);
                    WEFeatureFlag(weFUndo, weBitSet, steps);
                    ASSERT_EQ(WEStyleWhole(&style, alignment, once), noErr);
                    EXPECT_EQ(StateOf(once), StateOf(steps))
                        << (used ? "used" : "new") << ", \"" << t << "\" styled again, face "
                        << int(style.tsFace) << ", alignment " << int(alignment);
                    WEDispose(steps);
                    WEDispose(once);
                }
            }
        }
    }
    // No style, or no instance: refused.
    EXPECT_EQ(WEUseStyledText(ByteBlock{}, nullptr, weCenter, mWE), paramErr);
    EXPECT_EQ(WEStyleWhole(nullptr, weCenter, mWE), paramErr);
    EXPECT_EQ(WEUseStyledText(ByteBlock{'a'}, &styles[0], weCenter, nullptr), paramErr);
}

// A run set from its start to the text's end in one step (selected, nothing to undo) ends as the
// steps it stands for leave it with undo off around them: from the text's start, within it, at
// its end, past either end, over a run of another style or one alike, with or without a shift,
// for instances with undo on or off and typing to undo.
TEST_F(WEFixture, ARunSetToTheEndInOneStepEndsAsTheStepsItStandsFor) {
    const SInt32 starts[] = {0, 1, 3, 4, 7, 8, 20, -2};
    const TextStyle styles[] = {TextStyle{1, normal, 12, RGBBlack},
                                TextStyle{1, ::Style(bold | condense), 14, RGBBlack},
                                TextStyle{1, ::Style(italic), 0, RGBColor{0xFFFF, 0, 0}}};
    const Fixed shifts[] = {0, 2 << 16, -(3 << 16)};
    // Styled text with a raised run and typing that could be undone.
    auto make = [](bool undo) {
        const LongRect dest{10, 10, 10, 90};
        WEReference we = nullptr;
        EXPECT_EQ(WENew(&dest, &dest, undo ? UInt32(1) << weFUndo : 0, &we), noErr);
        const std::string typed = "Ab\rcd ef";
        WEInsert(typed.data(), SInt32(typed.size()), nullptr, nullptr, we);
        const TextStyle heavy{1, ::Style(bold | condense), 14, RGBBlack};
        WESetRunStyle(1, 5, &heavy, 2 << 16, we);
        WESetSelection(6, 6, we);
        WEKey('Z', 0, we);
        return we;
    };
    for (const bool undo : {true, false}) {
        for (const SInt32 start : starts) {
            for (const TextStyle& style : styles) {
                for (const Fixed shift : shifts) {
                    WEReference steps = make(undo);
                    const SInt16 was = WEFeatureFlag(weFUndo, weBitClear, steps);
                    const SInt32 length = WEGetTextLength(steps);
                    WESetSelection(start, length, steps);
                    WESetRunStyle(start, length, &style, shift, steps);
                    WEFeatureFlag(weFUndo, was != 0 ? weBitSet : weBitClear, steps);
                    WEReference once = make(undo);
                    ASSERT_EQ(WESetRunStyleToEnd(start, &style, shift, once), noErr);
                    EXPECT_EQ(StateOf(once), StateOf(steps))
                        << (undo ? "undo" : "no undo") << ", from " << start << ", face " << int(style.tsFace)
                        << ", shift " << shift;
                    EXPECT_EQ(WEFeatureFlag(weFUndo, weBitTest, once), undo ? 1 : 0);
                    // What follows finds the instance as the steps left it: typing undoes alone.
                    for (WEReference we : {steps, once}) {
                        WESetSelection(0, 0, we);
                        WEKey('Q', 0, we);
                        WEUndo(we);
                    }
                    EXPECT_EQ(StateOf(once), StateOf(steps)) << "typed after, from " << start;
                    WEDispose(steps);
                    WEDispose(once);
                }
            }
        }
    }
    EXPECT_EQ(WESetRunStyleToEnd(0, nullptr, 0, mWE), paramErr);
    EXPECT_EQ(WESetRunStyleToEnd(0, &styles[0], 0, nullptr), paramErr);
}

bool OwnersClickLoop(WEReference) {
    return true;
}
void OwnersRedraw(const LongRect*, WEReference) {}
OSErr OwnersHilite(void*, bool, WEReference) {
    return noErr;
}

// An owner's reference and hooks set at once are what each setting alone gives, and replace what
// was there; a missing instance is refused.
TEST_F(WEFixture, AnOwnerSetInOneStepIsWhatEachSettingGives) {
    int owner = 0;
    void* refCon = &owner;
    const WEClickLoopProcPtr oldLoop = [](WEReference) { return false; };
    WESetInfo(weClickLoop, &oldLoop, mWE);
    ASSERT_EQ(WESetOwner(refCon, &OwnersClickLoop, &OwnersRedraw, &OwnersHilite, mWE), noErr);
    void* gotRefCon = nullptr;
    WEClickLoopProcPtr gotLoop = nullptr;
    WERedrawProcPtr gotRedraw = nullptr;
    WEHiliteDropAreaProcPtr gotHilite = nullptr;
    EXPECT_EQ(WEGetInfo(weRefCon, &gotRefCon, mWE), noErr);
    EXPECT_EQ(WEGetInfo(weClickLoop, &gotLoop, mWE), noErr);
    EXPECT_EQ(WEGetInfo(weRedrawHook, &gotRedraw, mWE), noErr);
    EXPECT_EQ(WEGetInfo(weHiliteDropAreaHook, &gotHilite, mWE), noErr);
    EXPECT_EQ(gotRefCon, refCon);
    EXPECT_EQ(gotLoop, &OwnersClickLoop);
    EXPECT_EQ(gotRedraw, &OwnersRedraw);
    EXPECT_EQ(gotHilite, &OwnersHilite);
    EXPECT_EQ(WESetOwner(refCon, &OwnersClickLoop, &OwnersRedraw, &OwnersHilite, nullptr), paramErr);
}

// The view and destination set in one step leave an instance as setting the view and then the
// destination does: the same rectangles and lines, for a destination moved, narrowed, widened or
// left alone, and with either rectangle missing.
TEST_F(WEFixture, RectanglesSetInOneStepAreWhatEachSettingGives) {
    struct Case {
        const char* name;
        bool view, dest;
        SInt32 dh, dv, dWidth;
    };
    const Case cases[] = {
        {"moved", true, true, 7, 9, 0},
        {"narrower", true, true, 0, 0, -170},
        {"wider and moved", true, true, -4, 3, 60},
        {"the same", true, true, 0, 0, 0},
        {"view only", true, false, 5, 5, -100},
        {"destination only", false, true, 5, 5, -100},
    };
    auto make = [this] {
        const LongRect dest{10, 10, 10, 310};
        WEReference we = nullptr;
        EXPECT_EQ(WENew(&dest, &dest, 0, &we), noErr);
        const std::string typed = "Arms up, then down\rturn to the left and lower the arms";
        WEInsert(typed.data(), SInt32(typed.size()), nullptr, nullptr, we);
        LaidOut(we); // laid out before the change
        return we;
    };
    for (const Case& c : cases) {
        WEReference steps = make();
        WEReference once = make();
        LongRect view{20 + c.dv, 20 + c.dh, 120 + c.dv, 220 + c.dh + c.dWidth};
        LongRect dest{10 + c.dv, 10 + c.dh, 10 + c.dv, 310 + c.dh + c.dWidth};
        if (c.view) {
            WESetViewRect(&view, steps);
        }
        if (c.dest) {
            WESetDestRect(&dest, steps);
        }
        WESetViewAndDestRect(c.view ? &view : nullptr, c.dest ? &dest : nullptr, once);
        LongRect a, b;
        WEGetViewRect(&a, once);
        WEGetViewRect(&b, steps);
        EXPECT_EQ(a, b) << c.name;
        WEGetDestRect(&a, once);
        WEGetDestRect(&b, steps);
        EXPECT_EQ(a, b) << c.name;
        EXPECT_EQ(LaidOut(once), LaidOut(steps)) << c.name;
        EXPECT_EQ(LaidOut(once), LaidOutAfresh(once)) << c.name;
        WEDispose(steps);
        WEDispose(once);
    }
    const LongRect r{0, 0, 10, 10};
    WESetViewAndDestRect(&r, &r, nullptr); // no instance: nothing happens
}

// Text used in place of the old keeps the old runs that start within it, and no others.
TEST_F(WEFixture, UsedTextKeepsTheRunsThatStartWithinIt) {
    struct Case {
        const char* text;
        std::vector<RunRow> runs;
    };
    const RunRow plain{0, normal, 12}, bolder{5, bold, 12}, larger{10, bold, 18};
    const Case cases[] = {
        {"", {plain}},
        {"Arm", {plain}},
        {"Arms up", {plain, bolder}},
        {"Arms up, t", {plain, bolder}},
        {"Arms up, th", {plain, bolder, larger}},
        {"Arms up, then down and more", {plain, bolder, larger}},
    };
    for (const Case& c : cases) {
        WESetSelection(0, kTextEnd, mWE);
        WEDelete(mWE);
        Style(weDoFace | weDoSize, normal, 12);
        Type("Arms up, then down");
        WESetSelection(5, kTextEnd, mWE);
        Style(weDoFace, bold);
        WESetSelection(10, kTextEnd, mWE);
        Style(weDoSize, normal, 18);
        ASSERT_EQ(Runs(), (std::vector<RunRow>{plain, bolder, larger}));

        const std::string text = c.text;
        const ByteBlock bytes(text.begin(), text.end());
        ASSERT_EQ(WEUseText(&bytes, mWE), noErr);
        EXPECT_EQ(Text(), text);
        EXPECT_EQ(Runs(), c.runs) << '"' << text << '"';
    }
}

// A disposed instance is refused even when it was the last one asked about, and asking ahead for
// its parts reads nothing of it (the address sanitizer reports a read of the freed instance).
TEST_F(WEFixture, ADisposedInstanceIsNoLongerValid) {
    WEReference other = nullptr;
    LongRect r{0, 0, 0, 100};
    ASSERT_EQ(WENew(&r, &r, 0, &other), noErr);
    EXPECT_TRUE(WEIsValid(other));
    EXPECT_TRUE(WEIsValid(mWE));
    EXPECT_TRUE(WEIsValid(other));
    WEDispose(other);
    WEFetchForReading(other);
    WEFetchContentsForReading(other);
    EXPECT_FALSE(WEIsValid(other));
    EXPECT_EQ(WEGetTextLength(other), 0);
    EXPECT_EQ(WECalText(other), paramErr);
    EXPECT_TRUE(WEIsValid(mWE));
}

TEST_F(WEFixture, TheCaretBlinksThroughIdleAndTypingDraws) {
    VirtualClock clock;
    WESetSelection(0, 0, mWE);
    Type("Hi");
    EXPECT_GT(mImage.CountNonWhite(), 0); // the text reached the port
    const int textOnly = mImage.CountNonWhite();
    WEActivate(mWE);
    LongPt pt;
    SInt16 height;
    WEGetPoint(2, 0, &pt, &height, mWE);
    const auto caretDark = [&] { return mImage.At(pt.h, pt.v + height / 2) != 0xFFFFFF; };
    EXPECT_TRUE(caretDark());
    UInt32 sleep = 0;
    WEIdle(&sleep, mWE);
    EXPECT_TRUE(caretDark()); // not yet time
    clock.Advance(sleep);
    WEIdle(&sleep, mWE);
    EXPECT_FALSE(caretDark());
    EXPECT_EQ(mImage.CountNonWhite(), textOnly);
    clock.Advance(sleep);
    WEIdle(&sleep, mWE);
    EXPECT_TRUE(caretDark());
    WEDeactivate(mWE);
    EXPECT_FALSE(caretDark());
}

TEST_F(WEFixture, FeatureFlagsReadToggleAndUndoOff) {
    EXPECT_EQ(WEFeatureFlag(weFReadOnly, weBitTest, mWE), 0);
    EXPECT_EQ(WEFeatureFlag(weFReadOnly, weBitToggle, mWE), 0);
    EXPECT_EQ(WEFeatureFlag(weFReadOnly, weBitTest, mWE), 1);
    Type("x");
    EXPECT_EQ(Text(), "");
    WEFeatureFlag(weFReadOnly, weBitToggle, mWE);
    Type("x");
    EXPECT_EQ(Text(), "x");
    // A change made with undo off forgets the action instead of undoing the wrong state later.
    WEFeatureFlag(weFUndo, weBitClear, mWE);
    Type("y");
    WEFeatureFlag(weFUndo, weBitSet, mWE);
    EXPECT_EQ(WEUndo(mWE), weCantUndoErr);
    EXPECT_EQ(Text(), "xy");
}

TEST_F(WEFixture, PlainTextFromOtherProgramsTakesTheInsertionStyle) {
    Type("ab");
    WESetSelection(0, 2, mWE);
    Style(weDoFace, bold);
    WESetSelection(2, 2, mWE);
    mScrap.Clear();
    mScrap.Put(kTypeText, ByteBlock{'c', '\r', 'd'});
    ASSERT_EQ(WEPaste(mWE), noErr);
    EXPECT_EQ(Text(), "abc\rd");
    EXPECT_EQ(Runs(), (std::vector<RunRow>{{0, bold, 12}}));
    EXPECT_EQ(WECountLines(mWE), 2);
}

TEST_F(WEFixture, DamagedStyledFlavoursFromOtherProgramsPasteWithoutHarm) {
    // The flavours of a styled range, then damaged as another program might leave them: bytes
    // changed, counts, offsets and indexes made huge or negative, blocks cut short.
    Type("one two\rthree\rfour");
    WESetSelection(0, 3, mWE);
    Style(weDoFace | weDoSize, bold, 18);
    WESetSelection(8, 13, mWE);
    Style(weDoFace, italic);
    WESetAlignment(weCenter, mWE);
    const FlavorType types[] = {kTypeText,       kTypeStyles,     kTypeCharFormat, kTypeStyleTable,
                                kTypeParaFormat, kTypeRulerTable, kTypeFontTable};
    std::vector<ByteBlock> clean(std::size(types));
    for (size_t i = 0; i < std::size(types); ++i) {
        ASSERT_EQ(WEStreamRange(0, kTextEnd, types[i], 0, &clean[i], mWE), noErr);
    }
    UInt32 seed = 77;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    };
    const UInt32 hostile[] = {0xFFFFFFFF, 0x7FFFFFFF, 0x80000000, 0x0000FFFF, 0x00010000, 0};
    for (int round = 0; round < 300; ++round) {
        mScrap.Clear();
        for (size_t i = 0; i < std::size(types); ++i) {
            ByteBlock data = clean[i];
            if (i > 0 && !data.empty() && next() % 2 == 0) {
                switch (next() % 3) {
                case 0:
                    data[next() % data.size()] = UInt8(next());
                    break;
                case 1: {
                    const UInt32 v = hostile[next() % std::size(hostile)];
                    const size_t at = next() % data.size();
                    for (size_t k = 0; k < 4 && at + k < data.size(); ++k) {
                        data[at + k] = UInt8(v >> (24 - 8 * k));
                    }
                    break;
                }
                default:
                    data.resize(next() % data.size());
                }
            }
            mScrap.Put(types[i], data);
        }
        WESetSelection(0, kTextEnd, mWE);
        ASSERT_EQ(WEPaste(mWE), noErr) << "round " << round;
        ASSERT_EQ(Text(), "one two\rthree\rfour") << "round " << round;
        const std::vector<RunRow> runs = Runs();
        ASSERT_FALSE(runs.empty());
        EXPECT_EQ(runs.front().start, 0) << "round " << round;
        for (size_t k = 1; k < runs.size(); ++k) {
            EXPECT_GT(runs[k].start, runs[k - 1].start) << "round " << round;
            EXPECT_LT(runs[k].start, WEGetTextLength(mWE)) << "round " << round;
        }
        EXPECT_EQ(WECountLines(mWE) >= 3, true) << "round " << round;
        WEParaInfo para;
        WEGetParaInfo(WEGetTextLength(mWE), &para, mWE);
        EXPECT_EQ(para.paraStart, 14) << "round " << round;
        // What was pasted lays out, draws and gives its flavours again.
        WEUpdate(nullptr, mWE);
        for (FlavorType type : types) {
            ByteBlock out;
            EXPECT_EQ(WEStreamRange(0, kTextEnd, type, 0, &out, mWE), noErr);
        }
        WEUndo(mWE);
    }
}

} // namespace

namespace {

struct CursorLog final : CursorDisplay {
    CursorLog() { Install(this); }
    ~CursorLog() override { Install(nullptr); }
    void Show(ECursorKind shape, CursPtr) override { shown.push_back(shape); }
    void Obscure() override { ++obscured; }
    void SetHidden(bool) override {}
    std::vector<ECursorKind> shown;
    int obscured = 0;
};

} // namespace

TEST_F(WEFixture, TypingHidesTheMouseButCursorKeysAndReadOnlyTextsDoNot) {
    CursorLog cursor;
    Type("ab");
    WEKey(kBackspaceKey, 0, mWE);
    EXPECT_EQ(cursor.obscured, 3);
    WEKey(kLeftArrowKey, 0, mWE);
    EXPECT_EQ(cursor.obscured, 3);
    WEInstallTSMHandlers();
    WEActivate(mWE);
    EXPECT_TRUE(WEInputMethodText("\xC3\xA9"));
    EXPECT_EQ(cursor.obscured, 4);
    WEFeatureFlag(weFReadOnly, weBitSet, mWE);
    Type("c");
    EXPECT_EQ(cursor.obscured, 4);
    EXPECT_EQ(Text(), "\x8E"
                      "a");
}

TEST_F(WEFixture, TheEngineShowsTheIBeamOverItsViewOnly) {
    CursorLog cursor;
    // Ports shown nowhere have no global placement: global and local points coincide.
    Region rgn(Rect{0, 0, 500, 500});
    EXPECT_TRUE(WEAdjustCursor(Point{100, 100}, &rgn, mWE));
    EXPECT_EQ(rgn.Bounds(), (Rect{10, 10, 210, 310}));
    EXPECT_EQ(GetCursorKind(), ECursorKind::IBeam);
    EXPECT_EQ(cursor.shown, std::vector<ECursorKind>{ECursorKind::IBeam});
    EXPECT_FALSE(WEAdjustCursor(Point{5, 100}, nullptr, mWE));
    EXPECT_FALSE(WEAdjustCursor(Point{100, 310}, nullptr, mWE));
    EXPECT_EQ(cursor.shown.size(), 1u); // outside, the caller decides
}
