// Captions break their text into lines at returns and where words would pass the frame.

#include "LCaption.h"
#include "QDText.h"
#include "QuickDraw.h"
#include "RecordingPort.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The tests split text to a given width and compare the resulting lines. Lines turns the start and
// length pairs of BreakIntoLines into strings, and Width measures with the current font, so a test
// makes a port and sets font and size first. Frame widths are mostly measured from sample text.
std::vector<std::string> Lines(std::string_view text, SInt32 width) {
    std::vector<std::string> lines;
    for (const auto& [start, length] : LCaption::BreakIntoLines(text, width)) {
        lines.emplace_back(text.substr(size_t(start), size_t(length)));
    }
    return lines;
}

SInt32 Width(const std::string& s) {
    return TextWidth(s.data(), 0, SInt32(s.size()));
}

TEST(LCaption, BreaksAtWordsThatWouldPassTheFrame) {
    RecordingPort port;
    TextFont(0);
    TextSize(12);
    const std::string text = "Kinescriber was unable to read this file completely due to a bad symbol.";
    EXPECT_EQ(Lines(text, Width(text)), std::vector<std::string>{text});

    const SInt32 width = Width("Kinescriber was unable");
    const std::vector<std::string> lines = Lines(text, width);
    ASSERT_GT(lines.size(), 2u);
    EXPECT_EQ(lines.front(), "Kinescriber was unable");
    std::string joined;
    for (const std::string& line : lines) {
        EXPECT_LE(Width(line), width) << line;
        EXPECT_NE(line.front(), ' ');
        EXPECT_NE(line.back(), ' ');
        // One space per join restores the text only if each break drops exactly the space it falls
        // on.
        joined += (joined.empty() ? "" : " ") + line;
    }
    EXPECT_EQ(joined, text);
}

TEST(LCaption, ReturnsEndLinesAndALongWordStandsAlone) {
    RecordingPort port;
    TextFont(0);
    TextSize(12);
    EXPECT_EQ(Lines("one\rtwo three", 1000), (std::vector<std::string>{"one", "two three"}));
    EXPECT_EQ(Lines("one\r\rtwo", 1000), (std::vector<std::string>{"one", "", "two"}));
    // The frame fits "a ex" but not the long word, which overflows on its own line instead of
    // being split.
    EXPECT_EQ(Lines("a extraordinarily b", Width("a ex")),
              (std::vector<std::string>{"a", "extraordinarily", "b"}));
    EXPECT_TRUE(Lines("", 100).empty());
}

} // namespace
