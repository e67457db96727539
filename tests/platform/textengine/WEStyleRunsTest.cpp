// The run table of a styled text: giving a range one whole style.

#include "WEStyleRuns.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const WERunStyle kA{1, normal, 12};
const WERunStyle kB{1, bold, 12};
const WERunStyle kC{1, normal, 18};

// The table as "start:style" pairs, the styles named A, B and C.
std::string Shown(const WEStyleRuns& runs) {
    std::string shown;
    for (const WEStyleRuns::Run& r : runs.Runs()) {
        const char* name = r.style == kA ? "A" : r.style == kB ? "B" : r.style == kC ? "C" : "?";
        if (!shown.empty()) {
            shown += ' ';
        }
        shown.append(std::to_string(r.start)).append(":").append(name);
    }
    return shown;
}

} // namespace

// A range reaching the text's end (as each run read from a file does) and ranges within it: the
// runs before the range stay, the range becomes one run, which joins a neighbour of its style.
TEST(WEStyleRuns, ARangeGivenOneStyleBecomesOneRunJoinedToNeighboursOfItsStyle) {
    struct Case {
        SInt32 start, end;
        WERunStyle style;
        const char* expected;
    };
    const Case cases[] = {
        {6, 10, kA, "0:A 3:B 6:A"},    // the last run replaced
        {3, 10, kA, "0:A"},            // joins the first run
        {4, 10, kB, "0:A 3:B"},        // joins the run holding its start
        {4, 12, kC, "0:A 3:B 4:C"},    // an end past the text
        {5, 10, kC, "0:A 3:B 5:C"},    // joins the last run, which started later
        {0, 10, kC, "0:C"},            // the whole text
        {9, 10, kC, "0:A 3:B 6:C"},    // already so
        {-2, 10, kB, "0:B"},           // a start before the text
        {10, 10, kB, "0:A 3:B 6:C"},   // nothing
        {2, 5, kC, "0:A 2:C 5:B 6:C"}, // within the text
        {3, 6, kA, "0:A 6:C"},         // a whole run, joining the one before
        {1, 7, kC, "0:A 1:C"},         // across runs, joining the one after
    };
    for (const Case& c : cases) {
        const SInt32 length = 10;
        WEStyleRuns runs(kA);
        runs.Insert(0, length, {{0, kA}, {3, kB}, {6, kC}}, length);
        ASSERT_EQ(Shown(runs), "0:A 3:B 6:C");
        runs.Set(c.start, c.end, c.style, length);
        EXPECT_EQ(Shown(runs), c.expected) << c.start << "-" << c.end;
    }
}

// Runs read one after another, each from its start to the end, give the runs they describe.
TEST(WEStyleRuns, RunsSetInTurnToTheEndGiveTheTableTheyDescribe) {
    const SInt32 length = 12;
    WEStyleRuns runs(kA);
    runs.Insert(0, length, {}, length);
    for (const auto& [start, style] :
         {std::pair{0, kB}, std::pair{2, kC}, std::pair{5, kC}, std::pair{7, kA}}) {
        runs.Set(start, length, style, length);
    }
    EXPECT_EQ(Shown(runs), "0:B 2:C 7:A");
    // An empty text keeps its one run, which takes the style.
    WEStyleRuns empty(kA);
    empty.Set(0, 0, kC, 0);
    EXPECT_EQ(Shown(empty), "0:C");
}

// A removed range takes the starts within it away and moves the later ones back by its length;
// the run after it starts where it began, and runs of one style that come together join.
TEST(WEStyleRuns, ARemovedRangeMovesTheLaterRunsBackAndJoinsRunsOfOneStyle) {
    struct Case {
        const char* before;
        SInt32 start, end;
        const char* expected;
    };
    const Case cases[] = {
        {"0:A 3:B 6:C", 2, 3, "0:A 2:B 5:C"},  // ending where a run starts (Backspace before it)
        {"0:A 3:B 6:C", 3, 4, "0:A 3:B 5:C"},  // starting where a run starts
        {"0:A 3:B 6:C", 1, 4, "0:A 1:B 3:C"},  // ending inside a run
        {"0:A 3:B 6:C", 4, 5, "0:A 3:B 5:C"},  // within a run
        {"0:A 3:B 6:C", 2, 7, "0:A 2:C"},      // across a whole run into the next
        {"0:A 3:B 6:C", 3, 6, "0:A 3:C"},      // a whole run
        {"0:A 3:B 6:C", 0, 3, "0:B 3:C"},      // the first run
        {"0:A 3:B 6:C", 7, 10, "0:A 3:B 6:C"}, // the end of the last run
        {"0:A 3:B 6:A", 3, 6, "0:A"},          // the runs either side are one style
        {"0:A 3:B 6:A", 2, 7, "0:A"},          // across runs, the same
        {"0:A 3:B 6:C", 0, 10, "0:A"},         // everything: the text types in its first style
    };
    for (const Case& c : cases) {
        const SInt32 length = 10;
        WEStyleRuns runs(kA);
        const WERunStyle last = std::string(c.before).back() == 'A' ? kA : kC;
        runs.Insert(0, length, {{0, kA}, {3, kB}, {6, last}}, length);
        ASSERT_EQ(Shown(runs), c.before);
        runs.Remove(c.start, c.end, length - (c.end - c.start));
        EXPECT_EQ(Shown(runs), c.expected) << c.before << " less " << c.start << "-" << c.end;
    }
}
