#include "WELayout.h"

#include "RecordingPort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace {

// One character of every line-break class printable ASCII has, and a mathematical sign (which
// counts as a separator within a number).
const std::string kOneOfEachClass = "a1 (})\"!/;$%-|=";

std::string Shown(const std::vector<char>& breaks) {
    std::string shown;
    for (const char b : breaks) {
        shown += b ? '^' : '.';
    }
    return shown;
}

// Fails with the text when the engine's own rules and the font system's finder disagree on it.
void ExpectSameBreaks(const std::string& text) {
    const auto* bytes = reinterpret_cast<const UInt8*>(text.data());
    const SInt32 n = SInt32(text.size());
    std::vector<char> own, general;
    ASSERT_TRUE(WELayout::PlainLineBreaks(bytes, n, own)) << '"' << text << '"';
    WELayout::GeneralLineBreaks(bytes, n, general);
    EXPECT_EQ(Shown(own), Shown(general)) << '"' << text << '"';
}

} // namespace

TEST(WELayoutBreaks, EveryPrintableCharacterBreaksAsTheFinderSaysBesideEveryClass) {
    for (int c = 0x20; c <= 0x7E; ++c) {
        const std::string ch(1, char(c));
        for (const char other : kOneOfEachClass) {
            const std::string o(1, other);
            for (const std::string& text :
                 {ch, ch + o, o + ch, o + " " + ch, ch + " " + o, o + ch + o, o + "  " + ch + " " + o,
                  ch + ch + o, "1" + ch + o, o + ch + "1"}) {
                ExpectSameBreaks(text);
            }
        }
    }
}

TEST(WELayoutBreaks, EverySequenceOfUpToFiveClassesBreaksAsTheFinderSays) {
    const size_t k = kOneOfEachClass.size();
    for (size_t length = 1; length <= 5; ++length) {
        std::vector<size_t> digits(length, 0);
        for (;;) {
            std::string text;
            for (const size_t d : digits) {
                text += kOneOfEachClass[d];
            }
            ExpectSameBreaks(text);
            size_t i = 0;
            while (i < length && ++digits[i] == k) {
                digits[i++] = 0;
            }
            if (i == length) {
                break;
            }
        }
    }
}

TEST(WELayoutBreaks, LongerPlainTextsBreakAsTheFinderSays) {
    // Numbers with their signs and separators, words, spaces and punctuation, mixed at random.
    const std::string alphabet = kOneOfEachClass + "aaaaeeee    1111$%.,()-/'\"xyz#&*+:?[]{}<=>@\\^_`~";
    std::mt19937 random(77);
    for (int round = 0; round < 20000; ++round) {
        const size_t length = 1 + random() % 24;
        std::string text;
        for (size_t i = 0; i < length; ++i) {
            text += alphabet[random() % alphabet.size()];
        }
        ExpectSameBreaks(text);
    }
    for (const char* text :
         {"Arms; up", "# (3)", "1.5 (2x)", "$-1.25% off", "a - b", "(see 3, 4)", "1/2 - 3/4",
          "\"quoted\" (said)", "x|y", "e.g. 10:30", "  lead", "trail  ", " ", ""}) {
        ExpectSameBreaks(text);
    }
}

TEST(WELayoutBreaks, OtherTextIsLeftToTheFinder) {
    for (const std::string text : {"caf\x8E au lait", "tab\there", "a\x01z", "del\x7F", "\xD2quoted\xD3 x"}) {
        std::vector<char> own(3, 7), all;
        const auto* bytes = reinterpret_cast<const UInt8*>(text.data());
        EXPECT_FALSE(WELayout::PlainLineBreaks(bytes, SInt32(text.size()), own)) << text;
        EXPECT_EQ(own, std::vector<char>(3, 7)) << "left as it was";
        WELayout::LineBreaks(bytes, SInt32(text.size()), all);
        std::vector<char> general;
        WELayout::GeneralLineBreaks(bytes, SInt32(text.size()), general);
        EXPECT_EQ(Shown(all), Shown(general)) << text;
    }
}

// Drawing sends every character of every line once, in order, in the style of the run it belongs
// to, at the caret position the layout gives it and on its line's baseline: runs that go on past
// a wrap, a run that starts at a wrap, a raised run, a tab and a paragraph's return.
TEST(WELayoutDrawing, EachCharacterIsDrawnOnceInItsRunsStyleWhereItsCaretStands) {
    const std::string s = "aaaa bbbb cc\tdd eeee\rff gggg hh";
    const ByteBlock text(s.begin(), s.end());
    const SInt32 n = SInt32(text.size());
    WEStyleRuns runs(WERunStyle{1, normal, 12});
    runs.Set(2, 7, WERunStyle{1, bold, 18}, n);                        // crosses the first wrap
    runs.Set(10, 14, WERunStyle{1, italic, 10, RGBBlack, 3 << 16}, n); // raised, with the tab
    runs.Set(22, 25, WERunStyle{1, normal, 14}, n);                    // the second paragraph's start
    const WERuler centred{weCenter, 0};
    WELayout layout;
    layout.Build(text, runs, {WERuler{}, centred}, 40, WERunStyle{1, normal, 12});
    const auto& lines = layout.Lines();
    ASSERT_GE(lines.size(), 6u);
    // Some run goes on past a wrap: its characters are drawn on two lines.
    ASSERT_TRUE(std::any_of(lines.begin() + 1, lines.end(), [&](const WELayout::Line& l) {
        return l.start > 0 && runs.IndexAt(l.start) == runs.IndexAt(l.start - 1) &&
               text[size_t(l.start) - 1] != '\r';
    }));

    RecordingPort recording;
    const Point origin{100, 50};
    layout.Draw(recording.Port(), origin, Rect{-1000, -1000, 1000, 1000}, text);
    std::string drawn;
    SInt32 at = 0; // the offset of the next character drawn
    for (const QDOp& op : recording.Ops()) {
        ASSERT_EQ(op.kind, QDOp::Kind::text);
        const QDTextRun& run = op.text;
        ASSERT_FALSE(run.bytes.empty());
        // The next characters of the text, tabs and returns left out.
        while (at < n && (text[size_t(at)] == '\t' || text[size_t(at)] == '\r')) {
            ++at;
        }
        ASSERT_LE(at + SInt32(run.bytes.size()), n);
        const SInt32 line = layout.LineOf(at);
        const WELayout::Line& l = lines[size_t(line)];
        for (size_t i = 0; i < run.bytes.size(); ++i) {
            const WERunStyle& style = runs.StyleAt(at + SInt32(i));
            EXPECT_EQ(run.size, style.size) << "offset " << at + SInt32(i);
            EXPECT_EQ(run.face, style.face) << "offset " << at + SInt32(i);
            EXPECT_EQ(layout.LineOf(at + SInt32(i)), line) << "offset " << at + SInt32(i);
        }
        EXPECT_EQ(run.pen.h, origin.h + layout.XOf(line, at)) << "offset " << at;
        EXPECT_EQ(run.pen.v, origin.v + l.top + l.ascent - (runs.StyleAt(at).shift >> 16)) << "offset " << at;
        drawn += run.bytes;
        at += SInt32(run.bytes.size());
    }
    std::string expected;
    std::copy_if(s.begin(), s.end(), std::back_inserter(expected),
                 [](char c) { return c != '\t' && c != '\r'; });
    EXPECT_EQ(drawn, expected);
}

// A paragraph's return belongs to its last line and counts for that line's height: a return
// set larger than the text before it, a paragraph that holds nothing but its return, and the
// empty line after a final return, which takes the empty style.
TEST(WELayoutHeights, AReturnCountsForItsLineAndTheLineAfterAFinalOneTakesTheEmptyStyle) {
    auto heightOf = [](SInt16 size) {
        SInt16 ascent = 0, descent = 0, leading = 0;
        WELayout::Metrics(WERunStyle{1, normal, size}, ascent, descent, leading);
        return ascent + descent + leading;
    };
    const std::string s = "ab\r\rcd\r";
    const ByteBlock text(s.begin(), s.end());
    const SInt32 n = SInt32(text.size());
    WEStyleRuns runs(WERunStyle{1, normal, 12});
    runs.Set(2, 3, WERunStyle{1, normal, 24}, n);
    runs.Set(3, 4, WERunStyle{1, normal, 18}, n);
    WELayout layout;
    layout.Build(text, runs, {}, 300, WERunStyle{1, normal, 30});
    std::vector<SInt32> heights;
    for (const WELayout::Line& l : layout.Lines()) {
        heights.push_back(l.height);
    }
    EXPECT_EQ(heights, (std::vector<SInt32>{heightOf(24), heightOf(18), heightOf(12), heightOf(30)}));
}

// A text holds at most a line a character and the empty one after a final return: room for
// lines is never taken by how wide the text would run, which a large size in a one-pixel width
// (a damaged file's text) puts at hundreds of megabytes.
TEST(WELayoutLines, RoomForLinesIsNeverMoreThanTheTextCanHold) {
    for (const std::string& s :
         {std::string(3000, 'W'), std::string(1500, 'W') + std::string(1500, ' '), std::string("W W\rW\r")}) {
        const ByteBlock text(s.begin(), s.end());
        WEStyleRuns runs(WERunStyle{1, normal, 2000});
        WELayout layout;
        layout.Build(text, runs, {}, 1, WERunStyle{1, normal, 12});
        EXPECT_GE(layout.Lines().size(), 1u);
        EXPECT_LE(layout.Lines().size(), text.size() + 1);
        EXPECT_LE(layout.Lines().capacity(), text.size() + 1) << s.size() << " characters";
    }
}
