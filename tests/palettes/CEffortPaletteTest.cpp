// The effort palette: its check boxes and the element set of the effort graph it queues, kept in
// step through the boxes' own broadcasts; full elements pull their halves on, halves pull their
// full elements off.

#include "SignPaletteTestSupport.h"

#include "CEffort.h"
#include "CEffortPalette.h"
#include "LControl.h"

#include <typeinfo>

namespace effortpalette {
namespace {

// Drives the palette by clicking its boxes or sending it button messages, then compares three
// views of the same element set: the checked boxes, the type the palette keeps, and the type of
// the graph it queues. A click changes a box's value, the box broadcasts, and the palette answers
// by adjusting partner boxes and its own set. The longest test also follows the placement queue,
// the selection, the tool mode and the palette's visibility, which are shared with the main
// palette.
class EffortPaletteTest : public signpalettes::SignPaletteFixture {
protected:
    CEffortPalette* Efforts() const {
        return dynamic_cast<CEffortPalette*>(main->GetPalette(CEffortPalette::kWindowID));
    }
    LControl* Box(MessageT box) const { return dynamic_cast<LControl*>(Efforts()->FindPaneByID(box)); }
    // Clicks a box, as the user does: its value flips and it broadcasts.
    void Click(MessageT box) const { Box(box)->SetValue(1 - Box(box)->GetValue()); }
    // The bits of the boxes that are checked.
    SInt32 Checked() const {
        // Each box gives the bit at its distance from the first box, the same layout as the
        // CEffort element constants, so the result can be compared with them directly. With 7201
        // as the first box, 7205 gives 1 << 4, which is 16.
        SInt32 bits = 0;
        for (MessageT box = CEffortPalette::kFirstBox; box <= CEffortPalette::kLastBox; ++box) {
            if (Box(box)->GetValue() != 0) {
                bits |= SInt32(1) << (box - CEffortPalette::kFirstBox);
            }
        }
        return bits;
    }
    // The elements of the graph the make button queues.
    SInt32 Made() const {
        // Making a graph changes the placement queue, so this is more than a query. ASSERT can't
        // be used in a function that returns a value; the -1 makes the caller's comparison fail as
        // well when no graph was queued.
        Efforts()->ListenToMessage(CEffortPalette::kMake, nullptr);
        auto* effort = dynamic_cast<CEffort*>(Queued());
        EXPECT_NE(effort, nullptr);
        return effort != nullptr ? effort->GetType() : -1;
    }
};

TEST_F(EffortPaletteTest, TheWindowHasABoxForEveryElementAndStartsWithTheEffortMarkOnly) {
    ASSERT_NE(Efforts(), nullptr);
    EXPECT_FALSE(Efforts()->IsVisible());
    for (MessageT box = CEffortPalette::kFirstBox; box <= CEffortPalette::kLastBox; ++box) {
        ASSERT_NE(Box(box), nullptr) << box;
        // The palette hears of a click only through the box's message, so the message must equal
        // the pane ID for it to know which box changed.
        EXPECT_EQ(Box(box)->GetValueMessage(), box);
    }
    EXPECT_EQ(Checked(), CEffort::Effort);
    EXPECT_EQ(Efforts()->GetEffortType(), CEffort::Effort);
    EXPECT_EQ(Made(), CEffort::Effort);
}

TEST_F(EffortPaletteTest, ClicksKeepFullElementsWithTheirHalvesAndTheSetEqualToTheCheckedBoxes) {
    using E = std::initializer_list<MessageT>;
    struct Case {
        const char* what;
        E clicks;
        SInt32 elements;
    };
    // The clicks are made in order from the reset state. For 7205 then 7206, the first click
    // checks Strong and HalfStrong; the second unchecks HalfStrong, which takes Strong off too,
    // and only Effort is left. For 7217 twice, the second click removes Sustained but
    // HalfSustained stays.
    const Case cases[] = {
        {"a full element brings its half", E{7205}, CEffort::Effort | CEffort::Strong | CEffort::HalfStrong},
        {"a half alone", E{7206}, CEffort::Effort | CEffort::HalfStrong},
        {"unchecking a half drops its full element", E{7205, 7206}, CEffort::Effort},
        {"unchecking a full element keeps its half", E{7217, 7217}, CEffort::Effort | CEffort::HalfSustained},
        {"a full element with its half already on", E{7212, 7211},
         CEffort::Effort | CEffort::Direct | CEffort::HalfDirect},
        {"the shape mark has no partner", E{7210}, CEffort::Effort | CEffort::Shape},
        {"unchecking the effort mark drops it alone", E{7210, 7209}, CEffort::Shape},
        {"the effort mark unchecked and checked again", E{7209, 7209}, CEffort::Effort},
        {"the first and last elements", E{7201, 7218},
         CEffort::Effort | CEffort::Light | CEffort::HalfLight | CEffort::HalfSustained},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The palette keeps its set from one case to the next, so each case has to begin by going
        // back to the effort mark alone.
        Efforts()->ListenToMessage(CEffortPalette::kReset, nullptr);
        for (MessageT box : c.clicks) {
            Click(box);
        }
        EXPECT_EQ(Checked(), c.elements);
        EXPECT_EQ(Efforts()->GetEffortType(), c.elements);
        EXPECT_EQ(Made(), c.elements);
    }
}

TEST_F(EffortPaletteTest, AllChecksEveryBoxAndResetLeavesOnlyTheEffortMark) {
    // Gives All a box that is already checked, so it must set boxes and not flip them.
    Click(7210);
    Efforts()->ListenToMessage(CEffortPalette::kAll, nullptr);
    EXPECT_EQ(Checked(), CEffort::kAllElements);
    EXPECT_EQ(Made(), CEffort::kAllElements);

    Efforts()->ListenToMessage(CEffortPalette::kReset, nullptr);
    EXPECT_EQ(Checked(), CEffort::Effort);
    EXPECT_EQ(Made(), CEffort::Effort);

    // Reset from no box at all, as a description without the mark checked would start.
    Click(7209);
    ASSERT_EQ(Checked(), 0);
    Efforts()->ListenToMessage(CEffortPalette::kReset, nullptr);
    // Reset has to check the mark itself; clearing the other boxes would leave the set at 0 here.
    EXPECT_EQ(Checked(), CEffort::Effort);
    EXPECT_EQ(Efforts()->GetEffortType(), CEffort::Effort);
}

TEST_F(EffortPaletteTest, EveryMessageSwitchesToPlacingButOnlyMakeTouchesTheQueueOrHides) {
    // The last message, 7222, comes from none of the element boxes, yet it must switch to placing
    // like the others.
    const MessageT messages[] = {CEffortPalette::kMake, 7205, CEffortPalette::kAll, CEffortPalette::kReset,
                                 7222};
    for (PaneIDT startMode : {CMainPalette::kPlaceSigns, CMainPalette::kLineTool}) {
        for (bool closePalettes : {false, true}) {
            for (MessageT message : messages) {
                SCOPED_TRACE(testing::Message()
                             << message << " mode " << startMode << " close " << closePalettes);
                gClosePalettes = closePalettes;
                Efforts()->Show();
                // The mode is set before the lists are filled, since a change of tool can itself
                // empty the queue and the selection.
                CMainPalette::SetCurrentMode(startMode);
                auto* selected = new CountedSign;
                gSelectionList.InsertItemsAt(1, 1, selected);
                gPlacementList.InsertItemsAt(1, 1, new CountedSign);
                // Taken once both signs exist, so the difference later counts only signs destroyed
                // by the message.
                const int destroyedBefore = CountedSign::destroyed;

                // A box must change its value before the palette hears of it, so 7205 goes through
                // a real click. The other messages are sent straight to the palette.
                if (message == 7205) {
                    Click(7205);
                } else {
                    Efforts()->ListenToMessage(message, nullptr);
                }

                // Leaving another tool empties the queue through the main palette.
                const bool makes = message == CEffortPalette::kMake;
                const bool wasPlacing = startMode == CMainPalette::kPlaceSigns;
                // From the line tool, kAll destroys the waiting sign and leaves the queue empty.
                // While placing, kAll leaves the sign alone, and kMake destroys it and queues a
                // graph in its place, so the count is 1 either way.
                EXPECT_EQ(CountedSign::destroyed, destroyedBefore + (makes || !wasPlacing ? 1 : 0));
                EXPECT_EQ(gPlacementList.GetCount(), makes || wasPlacing ? 1 : 0);
                if (!gPlacementList.IsEmpty()) {
                    EXPECT_EQ(typeid(*gPlacementList[1]) == typeid(CEffort), makes);
                }
                EXPECT_EQ(Efforts()->IsVisible(), !(makes && closePalettes));
                // Leaving another tool deselects too; the palette itself never does.
                EXPECT_EQ(gSelectionList.GetCount(), wasPlacing ? 1 : 0);
                EXPECT_EQ(
                    dynamic_cast<LBevelButton*>(main->FindPaneByID(CMainPalette::kPlaceSigns))->GetValue(),
                    1);
                // The selection list must let go of the sign before it is deleted below, or it
                // would keep a dangling pointer. The queued sign is left to ClearPlacementList.
                CSymbol::MakeAllCold();
                CSymbol::ClearPlacementList();
                delete selected;
            }
        }
    }
}

TEST_F(EffortPaletteTest, TheMadeGraphIsFourSquaresSquare) {
    Efforts()->ListenToMessage(CEffortPalette::kMake, nullptr);
    ASSERT_NE(Queued(), nullptr);
    SDimension16 frame{};
    Queued()->GetFrameSize(frame);
    // The expected size is worked out from the global square size, so the test holds for any value
    // of it.
    EXPECT_EQ(frame.width, 4 * gSqSize);
    EXPECT_EQ(frame.height, 4 * gSqSize);
}

} // namespace
} // namespace effortpalette
