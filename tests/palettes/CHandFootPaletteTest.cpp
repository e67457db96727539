// The hand and foot palette: the joint each button stands for, the four pictures and the kind of
// sign each makes, clearing only the picture shown, and queuing without emptying the queue.

#include "SignPaletteTestSupport.h"

#include "CHandFoot.h"
#include "CHandFootPalette.h"
#include "LControl.h"

#include <memory>

namespace handfootpalette {
namespace {

// Works the hand and foot palette that belongs to the base fixture's main palette. Show picks a
// picture, SwitchOn clicks a joint button in it, and the result is read back as a bit mask or as
// the front sign of the placement queue. Clicks go through the controls, while Press hands a
// message straight to the palette.
class HandFootPaletteTest : public signpalettes::SignPaletteFixture {
protected:
    CHandFootPalette* HandFoot() const {
        return dynamic_cast<CHandFootPalette*>(main->GetPalette(CHandFootPalette::kWindowID));
    }
    LControl* Control(PaneIDT id) const { return dynamic_cast<LControl*>(HandFoot()->FindPaneByID(id)); }
    // Shows the picture of a kind (1 to 4) with its button, as the user does.
    void Show(UInt8 type) const {
        // The four buttons have consecutive IDs and kinds count from 1, so kind 1 is kShowLeftHand
        // itself and kind 4 is kShowLeftHand + 3.
        Control(CHandFootPalette::kShowLeftHand + type - 1)->SimulateHotSpotClick();
    }
    // Switches on the joint of finger (0 thumb to 4 little) and k (1 tip to 4 base knuckle) in
    // the picture shown.
    void SwitchOn(int finger, int k) const {
        // The pictures' IDs lie 100 apart, and the joint buttons follow their picture's ID in
        // fours, finger by finger. For kind 3, finger 1 and k 2 the button is kLeftHandView + 200
        // + 6. The kind is read from the palette, so Show has to come before SwitchOn.
        const ResIDT base = CHandFootPalette::kLeftHandView + (HandFoot()->GetType() - 1) * 100;
        Control(PaneIDT(base + 4 * finger + k))->SimulateHotSpotClick();
    }
    void Press(MessageT message) const {
        SInt32 value = 0;
        HandFoot()->ListenToMessage(message, &value);
    }
    // The front sign of the queue.
    static CHandFoot* Front() {
        return gPlacementList.IsEmpty() ? nullptr : dynamic_cast<CHandFoot*>(gPlacementList[1]);
    }
};

TEST_F(HandFootPaletteTest, EachJointButtonStandsForItsBitOfTheMask) {
    ASSERT_NE(HandFoot(), nullptr);
    struct Case {
        int finger, k;
        SInt32 bit;
    };
    const Case cases[] = {
        {0, 1, CHandFoot::thumbTip},
        {0, 4, CHandFoot::thumbBaseKnuckle},
        {1, 1, CHandFoot::indexTip},
        {1, 2, CHandFoot::indexLastKnuckle},
        {2, 3, CHandFoot::middleMiddleKnuckle},
        {3, 4, CHandFoot::ringBaseKnuckle},
        {4, 1, CHandFoot::littleTip},
        {4, 4, CHandFoot::littleBaseKnuckle},
    };
    for (UInt8 type = 1; type <= 4; ++type) {
        Show(type);
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << int(type) << " finger " << c.finger << " k " << c.k);
            // Joints stay on until cleared, so without this the mask would also hold the bits of
            // the rows before.
            Press(CHandFootPalette::kClear);
            SwitchOn(c.finger, c.k);
            SInt32 mask = 0;
            HandFoot()->GetKnuckleInfo(mask);
            EXPECT_EQ(mask, c.bit);
        }
    }
    // Every button of every picture, each on its own bit.
    for (UInt8 type = 1; type <= 4; ++type) {
        Show(type);
        Press(CHandFootPalette::kClear);
        for (int finger = 0; finger < 5; ++finger) {
            for (int k = 1; k <= 4; ++k) {
                SwitchOn(finger, k);
            }
        }
        SInt32 mask = 0;
        HandFoot()->GetKnuckleInfo(mask);
        // Twenty clicks have to fill the whole mask. If a button set another's bit, its own would
        // be missing here.
        EXPECT_EQ(mask, CHandFoot::kAllKnuckles) << int(type);
    }
    // The joint offsets run from 1 to 20, so offsets 0 and 21 are the nearest IDs on either side
    // that stand for no joint.
    EXPECT_EQ(CHandFootPalette::KnuckleBitOf(6800, 6800), 0);
    EXPECT_EQ(CHandFootPalette::KnuckleBitOf(6821, 6800), 0);
}

TEST_F(HandFootPaletteTest, TheMakeButtonQueuesTheKindShownWithTheJointsSwitchedOn) {
    ASSERT_EQ(HandFoot()->GetType(), CHandFoot::LeftHandType);
    ASSERT_TRUE(HandFoot()->GetCurrentView()->IsShown());
    Control(CHandFootPalette::kMake)->SimulateHotSpotClick();
    ASSERT_NE(Front(), nullptr);
    EXPECT_EQ(Front()->GetType(), CHandFoot::LeftHandType);
    EXPECT_EQ(Front()->GetKnuckles(), 0);

    CSymbol::ClearPlacementList();
    Show(CHandFoot::RightFootType);
    SwitchOn(1, 1); // index tip
    SwitchOn(3, 4); // ring base knuckle
    Control(CHandFootPalette::kMake)->SimulateHotSpotClick();
    ASSERT_NE(Front(), nullptr);
    EXPECT_EQ(Front()->GetType(), CHandFoot::RightFootType);
    // The sum of two bits, 0x80 and 0x1000. The two buttons have the offsets 5 and 16, so the bits
    // do not follow the buttons by a fixed shift.
    EXPECT_EQ(Front()->GetKnuckles(), 0x1080);
    EXPECT_EQ(gPlacementList.GetCount(), 1);
}

TEST_F(HandFootPaletteTest, EachPictureKeepsItsJointsAndClearOnlyClearsThePictureShown) {
    Show(CHandFoot::LeftHandType);
    SwitchOn(0, 1);
    Show(CHandFoot::LeftFootType);
    EXPECT_EQ(HandFoot()->GetType(), CHandFoot::LeftFootType);
    EXPECT_TRUE(HandFoot()->GetView(CHandFoot::LeftFootType)->IsShown());
    EXPECT_FALSE(HandFoot()->GetView(CHandFoot::LeftHandType)->IsShown());
    SwitchOn(2, 2);
    Control(CHandFootPalette::kClear)->SimulateHotSpotClick();
    SInt32 mask = 0;
    HandFoot()->GetKnuckleInfo(mask);
    EXPECT_EQ(mask, 0);

    Show(CHandFoot::LeftHandType);
    mask = 0;
    HandFoot()->GetKnuckleInfo(mask);
    EXPECT_EQ(mask, CHandFoot::thumbTip);
}

TEST_F(HandFootPaletteTest, NewSignsJoinTheQueueInFrontAndTheSelectionStays) {
    CMainPalette::SetCurrentMode(CMainPalette::kPlaceSigns); // placing already: the queue stays
    auto* waiting = new CountedSign;
    gPlacementList.InsertItemsAt(1, 1, waiting);
    const auto selected = std::make_unique<CountedSign>();
    gSelectionList.InsertItemsAt(1, 1, selected.get());

    Press(CHandFootPalette::kMake);
    Show(CHandFoot::RightHandType);
    Press(CHandFootPalette::kMake);
    // Two new signs and the waiting one. Each new sign goes in at index 1, so the right hand, made
    // last, stands before the left hand, and the waiting sign has moved to 3.
    ASSERT_EQ(gPlacementList.GetCount(), 3);
    EXPECT_EQ(dynamic_cast<CHandFoot*>(gPlacementList[1])->GetType(), CHandFoot::RightHandType);
    EXPECT_EQ(dynamic_cast<CHandFoot*>(gPlacementList[2])->GetType(), CHandFoot::LeftHandType);
    EXPECT_EQ(gPlacementList[3], waiting);
    EXPECT_EQ(gSelectionList.GetCount(), 1);
}

TEST_F(HandFootPaletteTest, OffMessagesOnlySwitchToPlacingAndOnlyMakeHidesThePalette) {
    struct Case {
        MessageT message;
        SInt32 value;
        UInt8 typeAfter;
        int queued;
        bool hides;
    };
    // The rows build on each other, since the kind shown is not reset between them: 6703 with
    // value 1 changes to the left foot, which then holds for 6711 and 6712 until 6704 changes it.
    // The last row's 6799 leaves both the kind and the queue alone.
    const Case cases[] = {
        {6702, 0, CHandFoot::LeftHandType, 0, false},  {6703, 1, CHandFoot::LeftFootType, 0, false},
        {6711, 0, CHandFoot::LeftFootType, 0, false},  {6712, 0, CHandFoot::LeftFootType, 1, true},
        {6704, 1, CHandFoot::RightFootType, 0, false}, {6799, 1, CHandFoot::RightFootType, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // Lets the make message hide the palette. The palette is shown again in each round because
        // the row before may have hidden it.
        gClosePalettes = true;
        HandFoot()->Show();
        CSymbol::ClearPlacementList();
        // Starts from a drawing tool, so that NormalTool afterwards can only come from the
        // message.
        CMainPalette::SetCurrentMode(CMainPalette::kLineTool);
        SInt32 value = c.value;
        HandFoot()->ListenToMessage(c.message, &value);
        EXPECT_EQ(gDrawingMode, NormalTool);
        EXPECT_EQ(HandFoot()->GetType(), c.typeAfter);
        EXPECT_EQ(gPlacementList.GetCount(), c.queued);
        EXPECT_EQ(HandFoot()->IsVisible(), !c.hides);
    }
}

} // namespace
} // namespace handfootpalette
