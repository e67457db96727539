// The extend-contract palette: the space-measurement sign of every button at the current degree,
// the degree buttons acting on the queued sign and on every later one, the dial turning the
// queued sign, and which messages empty the queue or hide the palette.

#include "SignPaletteTestSupport.h"

#include "AlertRecorder.h"
#include "BeepCounter.h"
#include "CExtendContractPalette.h"
#include "CSpaceMeasure.h"
#include "LBevelButton.h"

#include <memory>
#include <string>
#include <typeinfo>

namespace extendcontract {
namespace {

// Presses the palette's sign, degree and dial controls and looks at the sign that ends up in the
// placement queue. The degree is state the palette keeps: a degree button changes the queued sign
// in place, and later sign buttons start from that degree. The dial takes the place of the click
// from the global mouse event, so that has to be set before its message is sent. Alerts and beeps
// are recorded to tell refused requests from accepted ones.
class ExtendContractPaletteTest : public signpalettes::SignPaletteFixture {
protected:
    void SetUp() override {
        SignPaletteFixture::SetUp();
        gLastMouseEvent = SMouseDownEvent{};
        // Starting in placing mode keeps a change of tool, which empties the queue and deselects,
        // from mixing with what a message does itself.
        CMainPalette::SetCurrentMode(CMainPalette::kPlaceSigns);
    }
    void TearDown() override {
        gLastMouseEvent = SMouseDownEvent{};
        SignPaletteFixture::TearDown();
    }
    CExtendContractPalette* Palette() const {
        return dynamic_cast<CExtendContractPalette*>(main->GetPalette(CExtendContractPalette::kWindowID));
    }
    // Null both when the queue is empty and when the queued sign is of another class, so tests
    // check it before use.
    CSpaceMeasure* QueuedSign() const { return dynamic_cast<CSpaceMeasure*>(Queued()); }
    // A degree button as it reports its new value.
    void Degree(int degree, SInt32 value = 1) const {
        // Degrees count from 1 and button IDs from kFirstDegree, hence the subtraction: degree 3
        // is kFirstDegree + 2. The value tells whether the button went on or off, and 0 stands for
        // off.
        Palette()->ListenToMessage(CExtendContractPalette::kFirstDegree + degree - 1, &value);
    }
    // A click on the dial at a point of the window.
    void Dial(Point where) const {
        gLastMouseEvent.whereLocal = where;
        Palette()->ListenToMessage(CExtendContractPalette::kDial, nullptr);
    }
    Point DialCentre() const {
        Rect frame{};
        // The frame is in the window's coordinates, the same that whereLocal uses, so offsets from
        // this centre can be passed to Dial as they are.
        Palette()->FindPaneByID(CExtendContractPalette::kDial)->CalcLocalFrameRect(frame);
        return Point{SInt16((frame.top + frame.bottom) / 2), SInt16((frame.left + frame.right) / 2)};
    }

    AlertRecorder alerts;
    BeepCounter beeps;
};

TEST_F(ExtendContractPaletteTest, EveryButtonQueuesItsSignAtTheCurrentDegree) {
    // Each type is named at its first degree; the degree itself is passed on its own when the
    // expected sign is made. The last two types have no degree in their names, but go through the
    // same comparison.
    const std::pair<MessageT, SInt16> buttons[] = {
        {6001, CSpaceMeasure::Contract1Degree},
        {6002, CSpaceMeasure::Contract3D1Degree},
        {6003, CSpaceMeasure::Extend1Degree},
        {6004, CSpaceMeasure::Extend3D1Degree},
        {6005, CSpaceMeasure::SpreadAbduct1Degree},
        {6006, CSpaceMeasure::CloseAdduct1Degree},
        {6007, CSpaceMeasure::ContractOverFront1Degree},
        {6008, CSpaceMeasure::ExpandOverFront1Degree},
        {6009, CSpaceMeasure::KSignFront1Degree},
        {6010, CSpaceMeasure::AnglingFront1Degree},
        {6011, CSpaceMeasure::NoAnglingVertical},
        {6012, CSpaceMeasure::NoAnglingHorizontal},
    };
    ASSERT_NE(Palette(), nullptr);
    EXPECT_EQ(Palette()->GetCurrentDegree(), 1);
    // Both degrees must exist for all twelve signs, since the expected sign may not be null. A
    // degree such as 7 would not do here: the signs of 6001 and 6005 have none.
    for (int degree : {1, 4}) {
        Degree(degree);
        for (const auto& [message, type] : buttons) {
            SCOPED_TRACE(testing::Message() << message << " degree " << degree);
            auto* button = dynamic_cast<LBevelButton*>(Palette()->FindPaneByID(message));
            ASSERT_NE(button, nullptr);
            button->SimulateHotSpotClick();
            // The reference is made without the palette and freed by this pointer, while the sign
            // under test stays in the placement queue.
            const std::unique_ptr<CSpaceMeasure> expected(
                CSpaceMeasure::MakeSpaceMeasure(type, UInt8(degree)));
            ASSERT_NE(expected, nullptr);
            CSpaceMeasure* sign = QueuedSign();
            ASSERT_NE(sign, nullptr);
            EXPECT_EQ(sign->GetFont(), expected->GetFont());
            EXPECT_EQ(sign->GetChar(), expected->GetChar());
            EXPECT_EQ(sign->GetDegree(), expected->GetDegree());
        }
    }
    EXPECT_TRUE(alerts.alerts.empty());
}

TEST_F(ExtendContractPaletteTest, ADegreeButtonChangesTheQueuedSignAndEveryLaterOne) {
    auto* selected = new CountedSign;
    gSelectionList.InsertItemsAt(1, 1, selected);
    // The degree is still 1 here, so the change to 3 below really alters the sign.
    Palette()->ListenToMessage(6003, nullptr);
    CSpaceMeasure* extension = QueuedSign();
    ASSERT_NE(extension, nullptr);
    EXPECT_EQ(gSelectionList.GetCount(), 1); // making a sign keeps the selection

    Degree(3);
    ASSERT_EQ(Queued(), extension); // the same sign, not a new one
    EXPECT_EQ(extension->GetDegree(), 3);
    EXPECT_TRUE(gSelectionList.IsEmpty()); // a degree change deselects
    EXPECT_EQ(Palette()->GetCurrentDegree(), 3);
    // This replaces the queued extension, so the pointer to it must not be used from here on. The
    // new sign comes out at degree 3 without another press of the degree button.
    Palette()->ListenToMessage(6001, nullptr);
    ASSERT_NE(QueuedSign(), nullptr);
    EXPECT_EQ(QueuedSign()->GetDegree(), 3);

    // With nothing queued, only the degree changes.
    CSymbol::ClearPlacementList();
    Degree(5);
    EXPECT_TRUE(gPlacementList.IsEmpty());
    EXPECT_EQ(Palette()->GetCurrentDegree(), 5);
    // The selection list no longer holds the sign after the degree change, so the test deletes it
    // itself.
    delete selected;
}

// Each degree button, found by the degree it shows and clicked, gives the queued extension sign
// that degree and the glyph a new extension sign of that degree has. From the highest degree
// down, so that every button changes the degree.
TEST_F(ExtendContractPaletteTest, EachDegreeButtonGivesTheQueuedExtensionItsDegree) {
    dynamic_cast<LBevelButton*>(Palette()->FindPaneByID(6003))->SimulateHotSpotClick();
    CSpaceMeasure* extension = QueuedSign();
    ASSERT_NE(extension, nullptr);
    // Searches by the tool tip and not by ID, so a button that shows one degree and sets another
    // makes the test fail. Null means that no button shows the degree.
    const auto button = [this](int degree) -> LControl* {
        for (PaneIDT id = CExtendContractPalette::kFirstDegree; id < CExtendContractPalette::kFirstDegree + 8;
             ++id) {
            auto* control = dynamic_cast<LControl*>(Palette()->FindPaneByID(id));
            if (control != nullptr && control->GetToolTip() == "Degree " + std::to_string(degree)) {
                return control;
            }
        }
        return nullptr;
    };
    for (int degree = 8; degree >= 1; --degree) {
        SCOPED_TRACE(degree);
        LControl* control = button(degree);
        ASSERT_NE(control, nullptr);
        control->SimulateHotSpotClick();
        const std::unique_ptr<CSpaceMeasure> made(
            CSpaceMeasure::MakeSpaceMeasure(CSpaceMeasure::Extend1Degree, UInt8(degree)));
        // The same pointer through all eight rounds shows that the sign is changed and never
        // replaced. Its glyph is compared as well, because the degree could change without it.
        ASSERT_EQ(QueuedSign(), extension);
        EXPECT_EQ(extension->GetDegree(), degree);
        EXPECT_EQ(extension->GetChar(), made->GetChar());
        EXPECT_EQ(Palette()->GetCurrentDegree(), degree);
    }
    EXPECT_TRUE(alerts.alerts.empty());
}

TEST_F(ExtendContractPaletteTest, ADegreeButtonTurningOffChangesNothing) {
    Palette()->ListenToMessage(6003, nullptr);
    CSymbol* queued = Queued();
    // Moves to the line tool and puts a plain counted sign in the queue. Had the message been
    // acted on, it would show as a switch back to placing, a changed queue or a new degree.
    CMainPalette::SetCurrentMode(CMainPalette::kLineTool);
    CSymbol::ClearPlacementList();
    gPlacementList.InsertItemsAt(1, 1, queued = new CountedSign);
    // A value of 0 is what a button sends on going off, for instance when another button of its
    // group is pressed.
    Degree(2, 0);
    EXPECT_EQ(Palette()->GetCurrentDegree(), 1);
    EXPECT_EQ(Queued(), queued);
    EXPECT_EQ(gDrawingMode, LineTool);
    // Nor does a radio button announcing it turned on.
    Palette()->ListenToMessage(CMainPalette::kRadioTurnedOn, nullptr);
    EXPECT_EQ(Queued(), queued);
    EXPECT_EQ(gDrawingMode, LineTool);
}

TEST_F(ExtendContractPaletteTest, ADegreeTheSignHasNoGlyphForIsReportedAndNothingIsQueued) {
    Palette()->ListenToMessage(6001, nullptr);
    CSpaceMeasure* contraction = QueuedSign();
    ASSERT_NE(contraction, nullptr);
    // The sign refuses degree 7, but the palette keeps it as its current degree: the extension
    // made further down starts at 7.
    Degree(7);
    ASSERT_EQ(alerts.alerts.size(), 1u);
    EXPECT_EQ(Queued(), contraction);
    EXPECT_EQ(contraction->GetDegree(), 1); // refused: the sign keeps its degree

    Palette()->ListenToMessage(6005, nullptr);
    EXPECT_EQ(alerts.alerts.size(), 2u);
    // A failed make still empties the queue. The contraction that was waiting is gone, though no
    // new sign took its place.
    EXPECT_TRUE(gPlacementList.IsEmpty());

    // The extension goes on to the eighth degree.
    Palette()->ListenToMessage(6003, nullptr);
    CSpaceMeasure* extension = QueuedSign();
    ASSERT_NE(extension, nullptr);
    EXPECT_EQ(extension->GetDegree(), 7);
    Degree(8);
    EXPECT_EQ(extension->GetDegree(), 8);
    EXPECT_EQ(extension->GetChar(), 52);
    EXPECT_EQ(alerts.alerts.size(), 2u);
}

TEST_F(ExtendContractPaletteTest, TheDialTurnsTheQueuedSignTowardsTheClick) {
    Palette()->ListenToMessage(6008, nullptr); // an over-front sign, eight directions
    CSpaceMeasure* sign = QueuedSign();
    ASSERT_NE(sign, nullptr);
    ASSERT_EQ(sign->GetDirection(), 0);
    const Point centre = DialCentre();
    struct Case {
        SInt16 dh;
        SInt16 dv;
        SInt16 angle;
    };
    // Offsets grow to the right and downwards, and angles run clockwise from straight up: 30 to
    // the right is 90, 30 down is 180, and both together 135. Straight up comes last because the
    // sign starts at direction 0, where that case would pass without any turning.
    const Case cases[] = {{30, 0, 90}, {0, 30, 180}, {-30, 0, 270}, {30, 30, 135}, {0, -30, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        Dial(Point{SInt16(centre.v + c.dv), SInt16(centre.h + c.dh)});
        // The dial must turn the waiting sign itself and not queue another.
        ASSERT_EQ(Queued(), sign);
        EXPECT_EQ(sign->GetDirection(), CSpaceMeasure::AngleToOffset8(c.angle));
        EXPECT_EQ(gLastMouseEvent.whereLocal.h, 0); // the click is used once
    }
    EXPECT_EQ(beeps.Count(), 0);

    // A sign with no directions beeps and stays as it was.
    Palette()->ListenToMessage(6003, nullptr);
    // The glyph is noted before the click, because a turn would show as a change of character.
    const SInt16 ch = QueuedSign()->GetChar();
    Dial(Point{centre.v, SInt16(centre.h + 30)});
    EXPECT_EQ(beeps.Count(), 1);
    EXPECT_EQ(QueuedSign()->GetChar(), ch);
}

TEST_F(ExtendContractPaletteTest, WhichMessagesEmptyTheQueueAndWhichHideThePalette) {
    struct Case {
        MessageT message;
        bool empties;
        bool hides;
    };
    // The two effects are independent. 6007 and 6010 empty the queue but leave the palette open,
    // 6050 hides it but keeps the queue, and 6013 and 6020 do neither.
    const Case cases[] = {
        {6001, true, true},   {6006, true, true},  {6007, true, false},
        {6010, true, false},  {6011, true, true},  {6013, false, false},
        {6020, false, false}, {6050, false, true}, {6099, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // With this set, a palette that stays open does so because of the message and not because
        // of the user's preference.
        gClosePalettes = true;
        Palette()->Show();
        // Set before the counted sign is queued, so a change of tool can't destroy it and spoil
        // the count.
        CMainPalette::SetCurrentMode(CMainPalette::kPlaceSigns);
        CSymbol::ClearPlacementList();
        auto* waiting = new CountedSign;
        gPlacementList.InsertItemsAt(1, 1, waiting);
        const int destroyedBefore = CountedSign::destroyed;
        // A button that reports its value would be ignored with 0, so each message is sent as one
        // turning on.
        SInt32 on = 1;
        Palette()->ListenToMessage(c.message, &on);
        EXPECT_EQ(CountedSign::destroyed, destroyedBefore + (c.empties ? 1 : 0));
        EXPECT_EQ(Palette()->IsVisible(), !c.hides);
        EXPECT_EQ(dynamic_cast<LBevelButton*>(main->FindPaneByID(CMainPalette::kPlaceSigns))->GetValue(), 1);
    }
    // Puts the palette back to degree 1, the degree at which the other tests expect to start.
    Degree(1);
}

} // namespace
} // namespace extendcontract
