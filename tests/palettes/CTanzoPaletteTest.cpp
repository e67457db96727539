// The palette window base: emptying the placement queue, deselecting, the modifier keys held now,
// a close box that only hides, and the arrow over every palette.

#include "PaletteTestSupport.h"

#include "Cursors.h"
#include "ScriptedEventSource.h"
#include "UReanimator.h"

namespace {

class TanzoPaletteTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterPaletteClasses();
        ResetPaletteState();
        CountedSign::destroyed = 0;
        palette.reset(UReanimator::CreateWindow<TestPalette>(CMainPalette::kDirectionsPaletteID, nullptr));
    }
    void TearDown() override {
        // The palette goes first, while its resources still exist; the flush then carries out
        // pending deletions.
        palette.reset();
        UDeferredDelete::Flush();
        ResetPaletteState();
    }

    StPaletteResources resources;
    std::unique_ptr<TestPalette> palette;
};

TEST_F(TanzoPaletteTest, EmptyingTheQueueDestroysItsSignsAndLeavesNoneSelected) {
    palette->ClearPlacementList(); // an empty queue: nothing happens
    EXPECT_EQ(CountedSign::destroyed, 0);

    for (int i = 0; i < 3; ++i) {
        // Made with new because emptying the queue destroys its signs, as the count of three below
        // shows.
        auto* sign = new CountedSign;
        gPlacementList.InsertItemsAt(1, 1, sign);
        sign->MakeHot();
    }
    // On the stack, so it must never enter the queue, which would delete it.
    CountedSign kept; // selected in the score, not waiting
    kept.MakeHot();
    palette->ClearPlacementList();
    EXPECT_TRUE(gPlacementList.IsEmpty());
    EXPECT_EQ(CountedSign::destroyed, 3);
    ASSERT_EQ(gSelectionList.GetCount(), 1);
    EXPECT_EQ(gSelectionList[1], &kept);

    // Deselects without destroying, and leaves no pointer to the local sign in the global
    // selection once this test returns.
    palette->MakeAllCold();
    EXPECT_TRUE(gSelectionList.IsEmpty());
    EXPECT_FALSE(kept.IsHot());
}

TEST_F(TanzoPaletteTest, ModifierTestsReadTheKeysHeldNow) {
    struct Case {
        UInt16 modifiers;
        bool shift, option, command, control;
    };
    const Case cases[] = {
        {0, false, false, false, false},
        {shiftKey, true, false, false, false},
        {optionKey, false, true, false, false},
        {cmdKey, false, false, true, false},
        {controlKey, false, false, false, true},
        {UInt16(shiftKey | cmdKey | alphaLock), true, false, true, false},
        {UInt16(optionKey | controlKey), false, true, false, true},
    };
    ScriptedEventSource events;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.modifiers);
        events.SetModifiers(c.modifiers);
        EventRecord event;
        events.NextEvent(event);
        EXPECT_EQ(palette->IsShiftPressed(), c.shift);
        EXPECT_EQ(palette->IsOptionPressed(), c.option);
        EXPECT_EQ(palette->IsCommandPressed(), c.command);
        EXPECT_EQ(palette->IsControlPressed(), c.control);
        // Just the sixth row holds alphaLock, so true is expected there and false in the other
        // six.
        EXPECT_EQ(palette->IsKeyPressed(0x39), (c.modifiers & alphaLock) != 0); // Caps Lock
    }
    EXPECT_FALSE(palette->IsKeyPressed(0)); // a letter key is not known to be down
    // Far beyond the 128 codes of a key map: the answer must still be false.
    EXPECT_FALSE(palette->IsKeyPressed(4000));
}

TEST_F(TanzoPaletteTest, TheCloseBoxHidesThePaletteAndKeepsIt) {
    palette->Show();
    palette->ClickInGoAway();
    // Had the click queued the palette for deletion, it would die here, before the checks.
    UDeferredDelete::Flush();
    EXPECT_FALSE(palette->IsVisible());
    // List positions start at 1, so 0 would mean the window had left the list.
    EXPECT_GE(LWindow::GetWindowList().FetchIndexOf(palette.get()), 1);
    palette->Show();
    EXPECT_TRUE(palette->IsVisible());
    EXPECT_NE(palette->FindPaneByID(5001), nullptr);
}

TEST_F(TanzoPaletteTest, TheMouseShowsTheArrowOverAPalette) {
    palette->Show();
    // Starts from another cursor, so that an arrow already showing cannot pass the test.
    SetCursor(GetCursor(crossCursor));
    ASSERT_EQ(GetCursorKind(), ECursorKind::Cross);
    EventRecord event;
    const Rect bounds = palette->GetGlobalBounds();
    event.where = Point{bounds.top + 10, bounds.left + 10}; // over the button
    palette->AdjustCursor(event);
    EXPECT_EQ(GetCursorKind(), ECursorKind::Arrow);
}

} // namespace
