// The manipulation window: its panels and their switching, the message ranges of its handlers,
// and what each panel does to the selected signs of each kind, with the settings the panels keep.

#include "CManipulateWindow.h"

#include "CAdLib.h"
#include "CBodyArea.h"
#include "CBow.h"
#include "CDirection.h"
#include "CHandFoot.h"
#include "CJoint.h"
#include "CJump.h"
#include "CKSSymbolAlignAction.h"
#include "CLimb.h"
#include "CLine.h"
#include "CPath.h"
#include "CPin.h"
#include "CRepeat.h"
#include "CShape.h"
#include "CSpaceMeasure.h"
#include "CSpiral.h"
#include "CTurn.h"
#include "FrameworkMessages.h"
#include "LBevelButton.h"
#include "LCaption.h"
#include "LControl.h"
#include "LSlider.h"
#include "LUndoer.h"
#include "QDHost.h"
#include "ResourceStore.h"
#include "SignPaletteClasses.h"
#include "SymbolTestSupport.h"
#include "UDeferredDelete.h"
#include "UGlyphTables.h"
#include "UNotationFonts.h"
#include "UReanimator.h"
#include "URegistrar.h"
#include "globals.h"

#include <gtest/gtest.h>

#include <QImage>

#include <cstdlib>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

namespace manipulate {
namespace {

// A glyph sign of a class of its own: the size panels leave such subclasses alone.
class GlyphSubclass : public CNonStretchSymbol {
public:
    // Built with the same values as the plain glyph of the size tests, so the class is the one
    // difference between them. The second argument is the size, 14, as the reducing test shows
    // when a step of 10 leaves 4.
    GlyphSubclass() : CNonStretchSymbol(SInt16(4), SInt16(14)) {}
};

// The target of the commands the flip and rotate panels send.
class RecordingTarget : public LCommander {
public:
    // It has no commander above it, so nothing it receives is passed on.
    RecordingTarget() : LCommander(nullptr) {}
    Boolean ObeyCommand(CommandT command, void*) override {
        obeyed.push_back(command);
        // Reports each command as handled and only notes its number; the parameter is ignored.
        return true;
    }
    std::vector<CommandT> obeyed;
};

// Builds the real window from its resources and stands signs in a one-page score. A test selects
// signs, sends the window a message or works one of its controls, and then reads the signs or the
// window's settings. Selection, last click and target are globals, so SetUp and TearDown put them
// back.
class ManipulateWindow : public ::testing::Test {
protected:
    static void SetUpTestSuite() { UNotationFonts::Activate(); }
    void SetUp() override {
        // The classes have to be registered before the window is created, since the window's panes
        // are built from its resources by their registered classes.
        RegisterFrameworkClasses();
        RegisterSignPaletteClasses();
        window.reset(UReanimator::CreateWindow<CManipulateWindow>(CManipulateWindow::kWindowID, nullptr));
        gLastMouseEvent = SMouseDownEvent{};
    }
    void TearDown() override {
        // The selection is emptied while the score and its signs still exist; they go with the
        // fixture's members, after TearDown. The window follows, and then the deletions it left
        // waiting are carried out.
        CSymbol::MakeAllCold();
        window.reset();
        UDeferredDelete::Flush();
        gLastMouseEvent = SMouseDownEvent{};
        LCommander::SwitchTarget(nullptr);
    }

    // A sign standing in the score, not selected.
    template <class T> T* Add(T* sign, SInt32 h = 60, SInt32 v = 60) {
        // From here the sign belongs to the score as one of its subpanes, so tests make signs with
        // plain new and do not delete them.
        sign->PutInside(page.score, false);
        sign->PlaceInSuperImageAt(h, v, false);
        return sign;
    }
    // A sign standing in the score, selected after those selected before it.
    template <class T> T* Select(T* sign, SInt32 h = 60, SInt32 v = 60) {
        Add(sign, h, v);
        // This is a toggle: it selects because the sign is new and not yet selected. A second call
        // would take the sign out of the selection again.
        sign->ToggleHeat();
        return sign;
    }
    // Goes past the controls, straight to the window's handler. The value matters for popups,
    // where it is the item, and for radio buttons, where it is 1 for on; the other buttons are
    // sent with the default 0.
    void Send(MessageT message, SInt32 value = 0) { window->ListenToMessage(message, &value); }
    LControl* Control(PaneIDT id) const { return dynamic_cast<LControl*>(window->FindPaneByID(id)); }
    const CManipulateWindow::SSettings& Settings() const { return window->GetSettings(); }

    static CJoint* Joint(SInt16 ch) {
        auto* joint = new CJoint(SInt32(5910));
        joint->SetChar(ch);
        // The frame is fitted again after the glyph is changed, since the new glyph may be of
        // another width.
        joint->SetFrameToCharWidth(false);
        return joint;
    }
    static CSpaceMeasure* SpaceMeasure() {
        return CSpaceMeasure::MakeSpaceMeasure(CSpaceMeasure::Contract1Degree, 1);
    }

    OnePageScore page;
    std::unique_ptr<CManipulateWindow> window;
};

// ---------------------------------------------------------------- the window

TEST_F(ManipulateWindow, PanelsStartHiddenAndASelectorShowsItsPanelOnceAtTheTopOfThePanelArea) {
    for (ResIDT id : {3000, 3100, 3200, 3250, 3260, 3300, 3400, 3500, 3600, 3700, 3800, 3900, 4000, 4100,
                      4200, 4300, 4400}) {
        ASSERT_NE(window->GetPanel(id), nullptr) << id;
        EXPECT_FALSE(window->GetPanel(id)->IsShown()) << id;
    }
    // No panel is on display until a selector is used, which is told by null and not by a first
    // panel chosen in advance.
    EXPECT_EQ(window->GetShownPanel(), nullptr);
    window->Show();
    window->UpdatePort();

    // The selector button's click reaches the window.
    dynamic_cast<LBevelButton*>(window->FindPaneByID(1203))->SimulateHotSpotClick();
    LView* rotate = window->GetPanel(3200);
    EXPECT_EQ(window->GetCurrentPanel(), rotate);
    EXPECT_EQ(window->GetShownPanel(), rotate);
    EXPECT_TRUE(rotate->IsVisible());
    Rect frame;
    rotate->CalcPortFrameRect(frame);
    EXPECT_EQ(frame.left, CManipulateWindow::kPanelArea.left);
    EXPECT_EQ(frame.top, CManipulateWindow::kPanelArea.top);

    // Choosing the panel on display again neither hides nor erases it.
    window->UpdatePort();
    Send(1203);
    EXPECT_TRUE(rotate->IsVisible());
    EXPECT_FALSE(window->HasUpdate());

    // Another selector hides it and erases the whole panel area.
    Send(1208);
    EXPECT_FALSE(rotate->IsShown());
    EXPECT_EQ(window->GetShownPanel(), window->GetPanel(3500));
    EXPECT_TRUE(window->GetPanel(3500)->IsVisible());
    const Rect area = CManipulateWindow::kPanelArea;
    // The first and the last pixel of the area. The bottom and right edges of a Rect lie outside
    // it, hence the 1 taken off. Both corners have to be due for drawing, even where the old or
    // the new panel is smaller than the area.
    for (const Point corner : {Point{area.top, area.left}, Point{area.bottom - 1, area.right - 1}}) {
        EXPECT_TRUE(window->GetUpdateRegion().Contains(corner));
    }

    // Hiding the window keeps the panel on display.
    window->Hide();
    window->Show();
    EXPECT_EQ(window->GetShownPanel(), window->GetPanel(3500));
}

// Every control a panel's list links sends a message its panel's handler takes: a message that
// strayed into another range would act on signs of the wrong kind.
// Seventeen selectors in a narrow band: each shows a picture of its own and is named after the
// panel it shows, by the panel's heading.
TEST_F(ManipulateWindow, EachSelectorIsAPictureOfItsOwnNamedAfterItsPanel) {
    window->Show();
    // The whole window is marked and drawn before its pixels are copied, so the pictures compared
    // are those on display.
    window->Refresh();
    window->UpdatePort();
    const QImage image = PortImage(*window->GetMacPort())->copy();
    std::map<std::string, PaneIDT> pictures;
    for (PaneIDT selector = CManipulateWindow::kFirstSelector; selector <= CManipulateWindow::kLastSelector;
         ++selector) {
        SCOPED_TRACE(selector);
        LControl* button = Control(selector);
        ASSERT_NE(button, nullptr);
        Rect frame;
        button->CalcPortFrameRect(frame);
        std::string picture;
        for (SInt32 y = frame.top; y < frame.bottom; ++y) {
            for (SInt32 x = frame.left; x < frame.right; ++x) {
                // Turns the button into a string of dots and hashes, row by row. The pixel two in
                // from the top left corner serves as the background, and whatever differs from it
                // is a hash, so two buttons are compared by their drawing and not by its colours.
                picture += image.pixel(x, y) == image.pixel(frame.left + 2, frame.top + 2) ? '.' : '#';
            }
        }
        // The message after the check is only evaluated when the check fails. On success the
        // picture is therefore not yet in the map and the next line enters it.
        EXPECT_EQ(pictures.count(picture), 0u) << "looks like " << pictures[picture];
        pictures[picture] = selector;
    }
    const PaneIDT selectors[] = {1201, 1202, 1203, 1204, 1205, 1206, 1207, 1208, 1209,
                                 1210, 1211, 1212, 1213, 1214, 1215, 1216, 1217};
    // Paired with the selectors by position. The panel numbers do not go up evenly, 3200 being
    // followed by 3250 and 3260, so they cannot be computed from the selector.
    const ResIDT panels[] = {3000, 3100, 3200, 3250, 3260, 3300, 3400, 3500, 3600,
                             3700, 3800, 3900, 4000, 4100, 4200, 4300, 4400};
    for (size_t k = 0; k < std::size(selectors); ++k) {
        SCOPED_TRACE(selectors[k]);
        // The heading is found by its place among the panel's subpanes. A pane put before it would
        // move it, and the check of the class below would then fail.
        const LPane* heading = window->GetPanel(panels[k])->GetSubPanes()[1];
        Str255 name;
        ASSERT_NE(dynamic_cast<const LCaption*>(heading), nullptr);
        dynamic_cast<const LCaption*>(heading)->GetDescriptor(name);
        EXPECT_EQ(Control(selectors[k])->GetToolTip(), name.ToString());
    }
}

TEST_F(ManipulateWindow, EveryControlOfAPanelSendsAMessageOfItsPanelsRange) {
    // A panel's messages begin just after its own number. Most have a hundred to themselves, but
    // 3200, 3250 and 3260 share one and so have shorter ranges, such as 3251 to 3259. A control
    // added to one of these three has less room.
    const std::pair<ResIDT, std::pair<MessageT, MessageT>> panels[] = {
        {3000, {3001, 3098}}, {3100, {3101, 3198}}, {3200, {3201, 3248}}, {3250, {3251, 3259}},
        {3260, {3261, 3269}}, {3300, {3301, 3398}}, {3400, {3401, 3498}}, {3500, {3501, 3598}},
        {3600, {3601, 3698}}, {3700, {3701, 3798}}, {3800, {3801, 3898}}, {3900, {3901, 3998}},
        {4000, {4001, 4098}}, {4100, {4101, 4198}}, {4200, {4201, 4298}}, {4300, {4301, 4398}},
    };
    for (const auto& [panelID, range] : panels) {
        SCOPED_TRACE(panelID);
        const auto controls = ResourceStore::GetListenerLinks(panelID);
        ASSERT_TRUE(controls.has_value());
        EXPECT_FALSE(controls->empty());
        for (PaneIDT id : *controls) {
            LControl* control = Control(id);
            ASSERT_NE(control, nullptr) << id;
            // A control lies in its panel directly or one view further down, as inside a group.
            EXPECT_EQ(control->GetSuperView() == window->GetPanel(panelID) ||
                          control->GetSuperView()->GetSuperView() == window->GetPanel(panelID),
                      true)
                << id;
            EXPECT_GE(control->GetValueMessage(), range.first) << id;
            EXPECT_LE(control->GetValueMessage(), range.second) << id;
        }
    }
    const auto selectors = ResourceStore::GetListenerLinks(CManipulateWindow::kWindowID);
    ASSERT_TRUE(selectors.has_value());
    ASSERT_EQ(selectors->size(), CManipulateWindow::kPanelCount);
    for (size_t k = 0; k < selectors->size(); ++k) {
        // The links are in the order of the selectors, so the first sends kFirstSelector and the
        // one at index k sends k more.
        EXPECT_EQ(Control((*selectors)[k])->GetValueMessage(),
                  CManipulateWindow::kFirstSelector + MessageT(k));
    }
}

// The handlers answer to their message ranges, whichever panel shows.
TEST_F(ManipulateWindow, AMessageReachesItsHandlerWhicheverPanelShows) {
    CSpaceMeasure* measure = Select(SpaceMeasure());
    Send(3405);
    EXPECT_EQ(measure->GetDegree(), 5);
    EXPECT_EQ(window->GetShownPanel(), nullptr);
    // Brings up a panel that has nothing to do with degrees; the next degree message still reaches
    // the selected sign.
    Send(1201);
    Send(3403);
    EXPECT_EQ(measure->GetDegree(), 3);
}

// ---------------------------------------------------------------- flip and rotate

TEST_F(ManipulateWindow, FlipAndRotateStepsGoToTheTargetOnlyWithASelection) {
    RecordingTarget target;
    LCommander::SwitchTarget(&target);
    // Sent first without a selection, when the target must hear nothing, and then with one. The
    // seven messages then give six commands, so one of them sends none even with a sign selected.
    const MessageT messages[] = {3001, 3002, 3003, 3004, 3005, 3201, 3202};
    for (MessageT message : messages) {
        Send(message);
    }
    EXPECT_TRUE(target.obeyed.empty());

    Select(SpaceMeasure());
    for (MessageT message : messages) {
        Send(message);
    }
    EXPECT_EQ(target.obeyed, (std::vector<CommandT>{3030, 3040, 3050, 3055, 15010, 15000}));
}

TEST_F(ManipulateWindow, TheDialTurnsSelectedPinsAndSpaceMeasuresToTheAngleOfTheClick) {
    LPane* dial = window->FindPaneByID(3203);
    ASSERT_NE(dial, nullptr);
    Rect frame;
    // The click is given in the dial's own coordinates, so its frame is taken in the same ones.
    dial->CalcLocalFrameRect(frame);
    const SInt32 centerH = (frame.left + frame.right) / 2;
    const SInt32 centerV = (frame.top + frame.bottom) / 2;
    // Angles run clockwise from the top: the middle of the top edge is 0, of the right edge 90 and
    // of the bottom edge 180. The vertical comes first in each Point.
    const std::pair<Point, SInt16> clicks[] = {
        {Point{frame.top, centerH}, 0},
        {Point{centerV, frame.right}, 90},
        {Point{frame.bottom, centerH}, 180},
    };
    const auto Frame = [](const LPane& pane) {
        Rect r;
        pane.CalcPortFrameRect(r);
        return r;
    };
    for (const auto& [click, angle] : clicks) {
        SCOPED_TRACE(angle);
        // The signs of the round before stay in the score but leave the selection, so each round
        // turns only its own.
        CSymbol::MakeAllCold();
        CPin* pin = Select(CPin::MakePin(CPin::EightStepPinId));
        // A pin of eight steps goes to its step in one change, keeping its bottom-left corner; a
        // white box neither lifts nor shifts it.
        CPin* masked = CPin::MakePin(CPin::EightStepPinId);
        masked->SetMask(1);
        Select(masked, 100, 60);
        const Rect pinFrame = Frame(*pin);
        const Rect maskedFrame = Frame(*masked);
        CSpaceMeasure* measure = Select(SpaceMeasure());
        CPin* unselected = Add(CPin::MakePin(CPin::EightStepPinId));
        // The expected directions and glyphs come from signs outside the score turned directly
        // with RotateToAngle. The test then needs no glyph numbers and checks that the dial
        // computes the angle and passes it on.
        std::unique_ptr<CPin> expectedPin(CPin::MakePin(CPin::EightStepPinId));
        std::unique_ptr<CSpaceMeasure> expectedMeasure(SpaceMeasure());
        expectedPin->RotateToAngle(angle, true);
        expectedMeasure->RotateToAngle(angle, true);

        // A message carries no position, so the window takes the place of the click from this
        // global. The shift key is set as well, which gives the later check that the modifiers are
        // cleared something to find.
        gLastMouseEvent.whereLocal = click;
        gLastMouseEvent.macEvent.modifiers = shiftKey;
        Send(3203);
        EXPECT_EQ(pin->GetDirection(), expectedPin->GetDirection());
        EXPECT_EQ(pin->GetChar(), expectedPin->GetChar());
        EXPECT_EQ(masked->GetDirection(), expectedPin->GetDirection());
        for (const auto& [sign, before] : {std::pair{pin, pinFrame}, std::pair{masked, maskedFrame}}) {
            EXPECT_EQ(Frame(*sign).left, before.left);
            EXPECT_EQ(Frame(*sign).bottom, before.bottom);
        }
        EXPECT_EQ(masked->GetMask(), 1);
        EXPECT_EQ(measure->GetDirection(), expectedMeasure->GetDirection());
        EXPECT_EQ(measure->GetChar(), expectedMeasure->GetChar());
        // The handler turns the selection, not every sign in the score.
        EXPECT_EQ(unselected->GetDirection(), 0);
        // The click is used up.
        EXPECT_EQ(gLastMouseEvent.whereLocal, (Point{0, 0}));
        EXPECT_EQ(gLastMouseEvent.macEvent.modifiers, 0);
    }
    // The angles really differ, or the table above proves nothing.
    std::unique_ptr<CPin> a(CPin::MakePin(CPin::EightStepPinId));
    a->RotateToAngle(90, true);
    EXPECT_NE(a->GetDirection(), 0);
}

// ---------------------------------------------------------------- size

TEST_F(ManipulateWindow, TheEnlargeStepIsChosenOnlyWithASelectionAndGrowsExactlyTheGlyphClasses) {
    // Item 4 stands for a step of 10, but with nothing selected the choice is dropped and the step
    // stays 1.
    Send(3252, 4);
    EXPECT_EQ(Settings().enlargeIncrement, 1);

    // One sign of each class the panel is to enlarge. They may start at different sizes, so each
    // is compared with its own size from before.
    std::vector<CNonStretchSymbol*> grown = {Select(new CNonStretchSymbol(SInt16(4), SInt16(14))),
                                             Select(Joint(41)),
                                             Select(new CLimb(SInt32(5902))),
                                             Select(CPin::MakePin(CPin::BlackPinId)),
                                             Select(SpaceMeasure()),
                                             Select(new CBodyArea(SInt32(5910)))};
    GlyphSubclass* subclass = Select(new GlyphSubclass);
    std::vector<SInt16> before;
    for (CNonStretchSymbol* sign : grown) {
        before.push_back(sign->GetSize());
    }
    const SInt16 subclassBefore = subclass->GetSize();

    Send(3252, 4);
    EXPECT_EQ(Settings().enlargeIncrement, 10);
    Send(3253);
    for (size_t i = 0; i < grown.size(); ++i) {
        EXPECT_EQ(grown[i]->GetSize(), before[i] + 10) << typeid(*grown[i]).name();
    }
    EXPECT_EQ(subclass->GetSize(), subclassBefore);

    Send(3252, 3);
    EXPECT_EQ(Settings().enlargeIncrement, 5);
    Send(3252, 5); // not an item
    EXPECT_EQ(Settings().enlargeIncrement, 5);
}

// A step chosen while nothing is selected does not take, and its popup says so: it shows the step
// the button still uses.
TEST_F(ManipulateWindow, ASizePopupShowsTheStepInUseWhenAChoiceDoesNotTake) {
    // Pointers to members let one loop check both popups against their own setting.
    const std::pair<PaneIDT, SInt32 CManipulateWindow::SSettings::*> popups[] = {
        {3252, &CManipulateWindow::SSettings::enlargeIncrement},
        {3262, &CManipulateWindow::SSettings::reduceIncrement}};
    for (const auto& [id, increment] : popups) {
        SCOPED_TRACE(id);
        CSymbol::MakeAllCold();
        LControl* popup = Control(id);
        ASSERT_NE(popup, nullptr);
        popup->SetValue(3);
        // The reducing steps are kept as negative numbers, the enlarging ones as positive, so only
        // the amount is compared.
        EXPECT_EQ(std::abs(Settings().*increment), 1);
        // Item 3 was set but not accepted, so the popup has been put back to item 1, which stands
        // for the step of 1 still in use.
        EXPECT_EQ(popup->GetValue(), 1);

        Select(SpaceMeasure());
        popup->SetValue(3);
        EXPECT_EQ(std::abs(Settings().*increment), 5);
        EXPECT_EQ(popup->GetValue(), 3);

        CSymbol::MakeAllCold();
        // Now the step in use is 5, so the refused item 4 has to fall back to item 3 and not to
        // the first item.
        popup->SetValue(4);
        EXPECT_EQ(std::abs(Settings().*increment), 5);
        EXPECT_EQ(popup->GetValue(), 3);
    }
}

TEST_F(ManipulateWindow, ReducingStopsAtTheSmallestGlyph) {
    auto* glyph = Select(new CNonStretchSymbol(SInt16(4), SInt16(14)));
    Send(3262, 4);
    EXPECT_EQ(Settings().reduceIncrement, -10);
    Send(3263);
    // From 14 by a step of 10 to 4. The next step would give -6 and is held at 1, and from there a
    // step of 1 changes nothing either.
    EXPECT_EQ(glyph->GetSize(), 4);
    Send(3263);
    EXPECT_EQ(glyph->GetSize(), 1);
    Send(3262, 1);
    Send(3263);
    EXPECT_EQ(glyph->GetSize(), 1);
    // The frame still fits the glyph.
    SDimension16 frame;
    glyph->GetFrameSize(frame);
    EXPECT_GT(frame.width, 0);
}

// ---------------------------------------------------------------- levels

TEST_F(ManipulateWindow, LevelStepsAreSquaresOfEachSignsOwnHeightOrPercent) {
    CDirection* tall = Select(CDirection::MakeDirection(CDirection::MiddleLevel, CDirection::RightDirection));
    CDirection* short_ =
        Select(CDirection::MakeDirection(CDirection::MiddleLevel, CDirection::RightDirection));
    // Makes this sign 41 high. Image and frame are both resized, so that they still agree. The
    // second direction keeps the height it was made with, so one square is a different percentage
    // of each.
    tall->ResizeImageTo(14, 6 * 7 - 1, false);
    tall->ResizeFrameTo(14, 6 * 7 - 1, false);
    const SInt16 tallStep = tall->SquareToPercent(1);
    const SInt16 shortStep = short_->SquareToPercent(1);
    // If the two steps were equal, the checks below could not tell a step taken from each sign's
    // own height from one shared by both.
    ASSERT_NE(tallStep, shortStep);

    Send(3106, 3); // the top level popup: low
    EXPECT_EQ(Settings().topLevel, CDirection::LowLevel);
    Send(3107);
    EXPECT_EQ(tall->GetTopSize(), tallStep);
    EXPECT_EQ(short_->GetTopSize(), shortStep);
    EXPECT_EQ(tall->GetTopLevel(), CDirection::LowLevel);

    Send(3109, 1); // steps in percent
    EXPECT_FALSE(Settings().fillBySquare);
    Send(3107);
    // The step is now one percent, added to the square already there.
    EXPECT_EQ(tall->GetTopSize(), tallStep + 1);
    Send(3110, 0); // a radio button turning off says nothing
    EXPECT_FALSE(Settings().fillBySquare);
    Send(3110, 1);
    Send(3108);
    // Steps are squares again: tallStep + 1 less tallStep leaves 1.
    EXPECT_EQ(tall->GetTopSize(), 1);

    Send(3105, 1); // the bottom level popup: high, given at once
    EXPECT_EQ(tall->GetBottomLevel(), CDirection::HighLevel);
    Send(3111);
    EXPECT_EQ(short_->GetBottomSize(), shortStep);
}

TEST_F(ManipulateWindow, LevelSettingsChangeWithoutASelection) {
    Send(3106, 2);
    Send(3105, 3);
    Send(3109, 1);
    EXPECT_EQ(Settings().topLevel, CDirection::MiddleLevel);
    EXPECT_EQ(Settings().bottomLevel, CDirection::LowLevel);
    EXPECT_FALSE(Settings().fillBySquare);
    CTurn* turn = Select(CTurn::MakeTurn(CTurn::ClockwiseTurn));
    // Item 2 is already the level in use. Choosing it again still gives the level to the sign that
    // is now selected.
    Send(3106, 2);
    EXPECT_EQ(turn->GetTopLevel(), CDirection::MiddleLevel);
}

TEST_F(ManipulateWindow, StripesComeNoCloserThanAPixelAndGoApartAgainAtOnce) {
    CTurn* turn = Select(CTurn::MakeTurn(CTurn::ClockwiseTurn));
    CDirection* direction =
        Select(CDirection::MakeDirection(CDirection::HighLevel, CDirection::RightDirection));
    Send(3113);
    EXPECT_EQ(turn->GetStripeSpace(), 1);
    // Far more steps than there are spaces to take away, so the spacing comes to its limit long
    // before the loop ends.
    for (int i = 0; i < 100; ++i) {
        Send(3114);
    }
    EXPECT_EQ(turn->CalcStripeSpace(), 1);
    // A direction works out its stripe spacing from the height of its image, so the height is
    // fetched first; a turn needs none.
    SDimension32 image;
    direction->GetImageSize(image);
    EXPECT_EQ(direction->CalcStripeSpace(image.height), 1);
    // One step back parts the lines again.
    Send(3113);
    // A single step is enough to get from 1 to 2. Had the hundred steps been counted on below the
    // limit, many steps would be needed before anything moved.
    EXPECT_EQ(turn->CalcStripeSpace(), 2);
    EXPECT_EQ(direction->CalcStripeSpace(image.height), 2);
}

// ---------------------------------------------------------------- lines

TEST_F(ManipulateWindow, TheThicknessStepIsKeptWithoutASelectionAndThicknessStaysAtLeastOne) {
    // Item 3 is a step of 5. It is kept although nothing is selected, unlike the steps of the size
    // panel.
    Send(3305, 3);
    EXPECT_EQ(Settings().thickness, 5);
    CLine* line = Select(CLine::MakeLine());
    const SInt32 before = line->GetLineThickness();
    Send(3306);
    EXPECT_EQ(line->GetLineThickness(), before + 5);
    Send(3307);
    Send(3307);
    // Two steps down from before + 5 come to before - 5, which is held at 1.
    EXPECT_EQ(line->GetLineThickness(), 1);
}

TEST_F(ManipulateWindow, LineTypesGoToTheClassesThatKeepThem) {
    CBow* bow = Select(CBow::MakeBow(CBow::TouchBow, CBow::UpBow));
    CLine* line = Select(CLine::MakeLine());
    CTurn* turn = Select(CTurn::MakeTurn(CTurn::ClockwiseTurn));
    Send(3304); // double dashed: a bow keeps it, a line or turn has no such side
    EXPECT_EQ(bow->GetLineType(), CBow::DoubleDashedLine);
    EXPECT_EQ(line->GetLineType(), CLine::SolidLine);
    // Plain dashes are known to all three classes, so this message changes each of them.
    Send(3303);
    EXPECT_EQ(bow->GetLineType(), CBow::DashedLine);
    EXPECT_EQ(line->GetLineType(), CLine::DashedLine);
    EXPECT_EQ(turn->GetLineType(), 2);
}

TEST_F(ManipulateWindow, TheDoubleLineGapNeverWrapsRound) {
    CBow* bow = Select(CBow::MakeBow(CBow::TouchBow, CBow::UpBow));
    // 300 steps are more than the 256 values of a byte, so a gap that wrapped round in one would
    // not end at the limit. The single step up afterwards shows that the steps beyond the limit
    // were not stored.
    for (int i = 0; i < 300; ++i) {
        Send(3309);
    }
    EXPECT_EQ(bow->GetDoubleLinePad(), CBow::kMinDoubleLinePad);
    Send(3308);
    EXPECT_EQ(bow->GetDoubleLinePad(), CBow::kMinDoubleLinePad + 1);
    for (int i = 0; i < 300; ++i) {
        Send(3308);
    }
    EXPECT_EQ(bow->GetDoubleLinePad(), CBow::kMaxDoubleLinePad);
}

// ---------------------------------------------------------------- white space

TEST_F(ManipulateWindow, WhiteSpaceMessagesGoToEverySelectedSign) {
    // Two signs of different classes, so the mask is seen to be set without regard to the kind of
    // sign.
    auto* glyph = Select(new CNonStretchSymbol(SInt16(4), SInt16(14)));
    CJump* jump = Select(CJump::MakeJump());
    Send(3502);
    EXPECT_EQ(glyph->GetMask(), 1);
    EXPECT_EQ(jump->GetMask(), 1);
    Send(3503);
    // The masks of the jump go 1, 2 and then, after two steps down, 0. Message 3501 further below
    // brings a mask of 1 back to 0 by itself.
    EXPECT_EQ(jump->GetMask(), 2);
    Send(3504);
    Send(3504);
    EXPECT_EQ(jump->GetMask(), 0);
    Send(3502);
    Send(3501);
    EXPECT_EQ(glyph->GetMask(), 0);
}

// ---------------------------------------------------------------- single kinds

// Each degree button of the panel, found by the degree it shows and clicked, gives a selected
// extension sign that degree and the glyph a new extension sign of that degree has; a pin keeps
// its glyph. From the highest degree down, so that every button changes the degree.
TEST_F(ManipulateWindow, EachDegreeButtonGivesAnExtensionSignItsDegree) {
    CPin* pin = Select(CPin::MakePin(CPin::BlackPinId));
    const SInt16 pinChar = pin->GetChar();
    CSpaceMeasure* extension = Select(CSpaceMeasure::MakeSpaceMeasure(CSpaceMeasure::Extend1Degree, 1), 120);
    window->Show();
    Send(1207);
    window->UpdatePort();
    // Finds the button by its tool tip among the controls the panel links, so the test does not
    // fix which ID goes with which degree. A missing list counts as empty and gives null, which
    // the loop asserts against.
    const auto button = [this](int degree) -> LControl* {
        for (PaneIDT id : ResourceStore::GetListenerLinks(3400).value_or(std::vector<PaneIDT>{})) {
            if (LControl* control = Control(id);
                control != nullptr && control->GetToolTip() == "Degree " + std::to_string(degree)) {
                return control;
            }
        }
        return nullptr;
    };
    std::set<SInt16> glyphs;
    for (int degree = 8; degree >= 1; --degree) {
        SCOPED_TRACE(degree);
        LControl* control = button(degree);
        ASSERT_NE(control, nullptr);
        control->SimulateHotSpotClick();
        // A sign made new with the same degree tells which glyph is right, so no glyph numbers
        // stand in the test.
        const std::unique_ptr<CSpaceMeasure> made(
            CSpaceMeasure::MakeSpaceMeasure(CSpaceMeasure::Extend1Degree, UInt8(degree)));
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(extension->GetDegree(), degree);
        EXPECT_EQ(extension->GetChar(), made->GetChar());
        glyphs.insert(extension->GetChar());
    }
    EXPECT_EQ(glyphs.size(), 8u) << "a glyph of its own for each degree";
    EXPECT_EQ(pin->GetChar(), pinChar);
}

TEST_F(ManipulateWindow, TheSliderGivesEveryAdLibItsCountAndTheCaptionShowsItAtOnce) {
    // The two signs start with different counts, 2 and 3, so both reaching 5 shows that the
    // slider's value is given and not added.
    CAdLib* a = Select(CAdLib::MakeAdLib(CAdLib::VerticalAdLib, 2, 1));
    CAdLib* b = Select(CAdLib::MakeAdLib(CAdLib::VerticalAdLib, 3, 1));
    window->Show();
    window->UpdatePort();
    auto* slider = dynamic_cast<LSlider*>(window->FindPaneByID(3601));
    ASSERT_NE(slider, nullptr);
    // Setting the value makes the slider broadcast, so the signs change through the window's
    // handler. The caption is read straight afterwards, with nothing sent in between.
    slider->SetValue(5);
    EXPECT_EQ(a->GetOscillations(), 5);
    EXPECT_EQ(b->GetOscillations(), 5);
    Str255 text;
    dynamic_cast<LCaption*>(window->FindPaneByID(3602))->GetDescriptor(text);
    EXPECT_EQ(text, Str255("5"));
}

// A button adds or takes away the same dot on a drawn repeat sign and on a repeat glyph: the
// drawn sign's kinds 1 both dots, 6 the upper, 7 the lower, 8 none; the glyphs 107 plain, 108 and
// 109 a dot at one side each.
TEST_F(ManipulateWindow, RepeatButtonsAddAndRemoveTheSameDotOnDrawnAndGlyphRepeats) {
    struct Case {
        MessageT message;
        UInt8 kindBefore, kindAfter;
        SInt16 glyphBefore, glyphAfter;
    };
    // The first row takes the upper dot away: kind 1, both dots, becomes 7, the lower one, and
    // glyph 108 becomes 107. 3702 puts the same dot back. 3703 and 3704 do the same with the lower
    // dot and glyph 109. Each is tried with the other dot there and without it.
    const Case cases[] = {
        {3701, CRepeat::BarRepeat, CRepeat::BarRepeatBottomDot, 108, 107},
        {3701, CRepeat::BarRepeatTopDot, CRepeat::BarRepeatNoDot, 108, 107},
        {3702, CRepeat::BarRepeatBottomDot, CRepeat::BarRepeat, 107, 108},
        {3702, CRepeat::BarRepeatNoDot, CRepeat::BarRepeatTopDot, 107, 108},
        {3703, CRepeat::BarRepeat, CRepeat::BarRepeatTopDot, 109, 107},
        {3703, CRepeat::BarRepeatBottomDot, CRepeat::BarRepeatNoDot, 109, 107},
        {3704, CRepeat::BarRepeatTopDot, CRepeat::BarRepeat, 107, 109},
        {3704, CRepeat::BarRepeatNoDot, CRepeat::BarRepeatBottomDot, 107, 109},
        // Nothing to take away or to add: both stay.
        {3701, CRepeat::BarRepeatNoDot, CRepeat::BarRepeatNoDot, 107, 107},
        {3704, CRepeat::BarRepeat, CRepeat::BarRepeat, 109, 109},
    };
    const SInt16 misc = UGlyphTables::FamilyNumber(ETanzoFamily::TanzoMisc);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.message << " on kind " << int(c.kindBefore));
        CSymbol::MakeAllCold();
        CRepeat* repeat = Select(CRepeat::MakeRepeat(c.kindBefore, 1));
        // The repeat glyph is an ordinary glyph sign that is known by its font family and
        // character, so it is made here with the family of the miscellaneous glyphs.
        auto* glyph = Select(new CNonStretchSymbol(SPaneInfo{}, SViewInfo{}, misc, 24, c.glyphBefore), 120);
        Send(c.message);
        EXPECT_EQ(repeat->GetType(), c.kindAfter);
        EXPECT_EQ(glyph->GetChar(), c.glyphAfter);
    }
}

TEST_F(ManipulateWindow, TickKindsAndPositionsGoToBodyAreas) {
    // The bits do not follow the order of the messages. Each message has one bit of the eight to
    // itself, and 3805 with its 64 is the left tick used further below.
    const std::pair<MessageT, UInt8> positions[] = {{3802, 128}, {3803, 1},  {3804, 2},  {3805, 64},
                                                    {3806, 4},   {3807, 32}, {3808, 16}, {3809, 8}};
    for (const auto& [message, bit] : positions) {
        SCOPED_TRACE(message);
        CSymbol::MakeAllCold();
        // A new area in each round, so that a tick from the round before cannot be taken for this
        // one's.
        CBodyArea* area = Select(new CBodyArea(SInt32(5917)));
        Send(message);
        EXPECT_EQ(area->GetTickType(), CBodyArea::LineTicks);
        EXPECT_EQ(area->GetTickDirection(), bit);
    }

    // A kind alone passes the position 0; a position afterwards uses the kind.
    CSymbol::MakeAllCold();
    CBodyArea* area = Select(new CBodyArea(SInt32(5917)));
    CJoint* joint = Select(Joint(41));
    const SInt16 jointChar = joint->GetChar();
    Send(3813);
    EXPECT_EQ(Settings().tickType, CBodyArea::PictureTicks);
    EXPECT_EQ(area->GetTickType(), CBodyArea::PictureTicks);
    EXPECT_EQ(area->GetTickDirection(), 0);
    Send(3805);
    EXPECT_EQ(area->GetTickType(), CBodyArea::PictureTicks);
    EXPECT_EQ(area->GetTickDirection(), CBodyArea::LeftTick);
    // The tick panel leaves a joint as it is and does not turn it into an area, which the box
    // button does.
    EXPECT_EQ(joint->GetChar(), jointChar);
    EXPECT_TRUE(IsExactly<CJoint>(joint));
}

TEST_F(ManipulateWindow, TheBoxButtonTurnsJointsIntoBodyAreasInPlaceAndBoxesAreas) {
    // The four signs take the different ways through the handler: 33 and 41 have an area form, 63
    // has none, and the area with 104 is already an area and only gets its box.
    CJoint* first = Select(Joint(33), 40, 40);
    CJoint* refused = Select(Joint(63), 80, 40);
    CBodyArea* area = Select(new CBodyArea(SInt32(5910)), 120, 40);
    area->SetChar(104);
    area->SetFrameToCharWidth(false);
    CJoint* second = Select(Joint(41), 160, 40);
    // The message replaces the two joints by new signs, so first and second must not be used after
    // it. The new signs carry the same pane IDs and are found again by these.
    const PaneIDT firstID = first->GetPaneID();
    const PaneIDT secondID = second->GetPaneID();
    Rect firstFrame;
    first->CalcPortFrameRect(firstFrame);

    Send(3816);
    EXPECT_EQ(area->GetChar(), 227); // boxed
    // Still four signs: each converted joint has been exchanged for its area in the selection.
    ASSERT_EQ(gSelectionList.GetCount(), 4);
    std::vector<CSymbol*> replacements;
    for (PaneIDT id : {firstID, secondID}) {
        auto* made = dynamic_cast<CBodyArea*>(page.score->FindPaneByID(id));
        ASSERT_NE(made, nullptr) << id;
        EXPECT_TRUE(IsExactly<CBodyArea>(made));
        EXPECT_TRUE(made->IsHot());
        replacements.push_back(made);
    }
    Rect madeFrame;
    replacements[0]->CalcPortFrameRect(madeFrame);
    EXPECT_EQ(madeFrame.left, firstFrame.left);
    EXPECT_EQ(madeFrame.top, firstFrame.top);
    // The joint without an area form stays, selected.
    EXPECT_TRUE(refused->IsHot());
    EXPECT_TRUE(IsExactly<CJoint>(refused));
    // The new signs came in at the front; the walk did not box them on the way.
    EXPECT_EQ(gSelectionList[1], replacements[1]);
    EXPECT_EQ(gSelectionList[2], replacements[0]);
    // This is the plain area form of joint 33. Had the walk come to the new sign as well, it would
    // have been boxed, as 104 became 227 above.
    EXPECT_EQ(static_cast<CBodyArea*>(replacements[0])->GetChar(), 166);
}

TEST_F(ManipulateWindow, JointMarksGoToJoints) {
    const std::pair<MessageT, UInt8> cases[] = {{3901, CJoint::aboveLeftJoint},
                                                {3902, CJoint::aboveRightJoint},
                                                {3903, CJoint::belowLeftJoint},
                                                {3904, CJoint::belowRightJoint},
                                                {3905, 0}};
    for (const auto& [message, mark] : cases) {
        SCOPED_TRACE(message);
        CSymbol::MakeAllCold();
        CJoint* joint = Select(Joint(41));
        // The joint starts with a mark other than the one under test, so the message has to change
        // it. That is below right, except in the row for below right itself, which starts from
        // above left.
        joint->AddJointTick(CJoint::belowRightJoint == mark ? CJoint::aboveLeftJoint
                                                            : CJoint::belowRightJoint);
        std::unique_ptr<CJoint> expected(Joint(41));
        expected->AddJointTick(CJoint::belowRightJoint == mark ? CJoint::aboveLeftJoint
                                                               : CJoint::belowRightJoint);
        // The comparison joint gets the same two marks in the same order, since the result may
        // depend on the mark already there. A mark of 0 goes the same way.
        expected->AddJointTick(mark);
        Send(message);
        EXPECT_EQ(joint->GetChar(), expected->GetChar());
        EXPECT_EQ(joint->GetFont(), expected->GetFont());
    }
}

TEST_F(ManipulateWindow, ArrowheadsByClass) {
    CShape* rect = Select(CShape::MakeShape(rectType, SDimension16{30, 20}));
    CShape* curve = Select(CShape::MakeShape(curveType, SDimension16{30, 20}));
    CSpiral* spiral = Select(CSpiral::MakeSpiral(360, 0, 0, 4, false, false, 0));
    CLine* line = Select(CLine::MakeLine());

    Send(4002);
    // A rectangle takes no arrowhead, though it is of the same class as the curve, which does.
    EXPECT_EQ(rect->GetArrowHeadType(), CLine::NoArrowhead);
    EXPECT_EQ(curve->GetArrowHeadType(), CLine::OpenArrowhead);
    EXPECT_TRUE(spiral->GetHeadArrow());
    EXPECT_EQ(line->GetHeadArrowhead(), CLine::OpenArrowhead);

    Send(4008);
    EXPECT_EQ(curve->GetArrowTailType(), CLine::ClosedArrowhead);
    EXPECT_EQ(line->GetTailArrowhead(), CLine::ClosedArrowhead);
    EXPECT_TRUE(spiral->GetTailArrow());

    Send(4009);
    // The swap exchanges the ends: the head was open and the tail closed, and now it is the other
    // way round.
    EXPECT_EQ(line->GetHeadArrowhead(), CLine::ClosedArrowhead);
    EXPECT_EQ(line->GetTailArrowhead(), CLine::OpenArrowhead);
    EXPECT_EQ(curve->GetArrowHeadType(), CLine::ClosedArrowhead);
    EXPECT_EQ(curve->GetArrowTailType(), CLine::OpenArrowhead);
    EXPECT_TRUE(spiral->GetHeadArrow()); // spirals are not swapped

    Send(4001);
    EXPECT_FALSE(spiral->GetHeadArrow());
    Send(4007);
    EXPECT_EQ(line->GetTailArrowhead(), CLine::DoubleArrowhead);
}

TEST_F(ManipulateWindow, ASideTurnsASelectedJointIntoALimbWithThatSideInTheSameClick) {
    CJoint* joint = Select(Joint(41));
    const PaneIDT id = joint->GetPaneID();
    // Does by hand what one click is to do: convert a joint of the same glyph, take off any tick
    // and set the one for the under side. The twin stands in the score but is not selected, so the
    // message leaves it alone.
    std::unique_ptr<CLimb> expected = std::make_unique<CLimb>();
    std::unique_ptr<CJoint> twin(Joint(41));
    Add(twin.get(), 200, 200);
    ASSERT_TRUE(expected->ConvertJointToLimb(twin.get()));
    expected->Unadorn();
    expected->SetBottomTick();

    Send(4102);
    EXPECT_EQ(Settings().surfaceSide, CManipulateWindow::underSide);
    // The joint is gone after the message, so the limb is looked up under the joint's ID.
    auto* limb = dynamic_cast<CLimb*>(page.score->FindPaneByID(id));
    ASSERT_NE(limb, nullptr);
    EXPECT_TRUE(IsExactly<CLimb>(limb));
    EXPECT_TRUE(limb->IsHot());
    EXPECT_EQ(gSelectionList.GetCount(), 1);
    EXPECT_EQ(limb->GetChar(), expected->GetChar());
    // This limb belongs to its unique_ptr, so it is taken out of any view before it is deleted.
    expected->PutInside(nullptr);
}

TEST_F(ManipulateWindow, SidesOfLimbsAndSurfacesOfHandsAndFeet) {
    struct SCase {
        MessageT message;
        UInt8 handFootTick; // 255: unchanged
    };
    const SCase cases[] = {{4101, CHandFoot::NoTick},    {4102, CHandFoot::PadTick},
                           {4103, CHandFoot::NailTick},  {4104, CHandFoot::LittleFingerTick},
                           {4105, CHandFoot::ThumbTick}, {4106, 255}};
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.message);
        CSymbol::MakeAllCold();
        CHandFoot* handFoot = Select(CHandFoot::MakeHandFoot(CHandFoot::LeftHandType, 0));
        // Each round starts with the thumb tick, so the other surfaces have to replace it and 4101
        // has to remove it. The last message must leave it alone, which the value 255 stands for.
        handFoot->AddSurface(CHandFoot::ThumbTick);
        const UInt8 before = handFoot->GetTick();
        Send(c.message);
        EXPECT_EQ(handFoot->GetTick(), c.handFootTick == 255 ? before : c.handFootTick);
    }

    // The finger and thumb ticks of limbs go to the side the radio buttons chose.
    CSymbol::MakeAllCold();
    CLimb* limb = Select(new CLimb(SInt32(CLimb::LeftUpperArm)));
    CLimb expected(SInt32(CLimb::LeftUpperArm));
    // 4108 chooses the right and 4107 the left, and the choice is kept as a setting. The finger
    // tick that follows goes to side 1 and, after the second choice, the thumb tick to side 0.
    Send(4108, 1);
    EXPECT_TRUE(Settings().ticksOnRight);
    Send(4104);
    expected.SetFingerTick(1);
    EXPECT_EQ(limb->GetChar(), expected.GetChar());
    Send(4107, 1);
    Send(4105);
    // The panel takes the old tick off before it sets the new one, so the comparison limb has to
    // be cleared as well or it would carry over the finger tick.
    expected.Unadorn();
    expected.SetThumbTick(0);
    EXPECT_EQ(limb->GetChar(), expected.GetChar());
    Send(4101);
    expected.Unadorn();
    EXPECT_EQ(limb->GetChar(), expected.GetChar());
}

TEST_F(ManipulateWindow, ThePinKindOfTheBevelButtonGoesToFloorPins) {
    CPin* pin = Select(CPin::MakePin(CPin::BlackFloorPin));
    auto* kind = dynamic_cast<LBevelButton*>(window->FindPaneByID(4202));
    ASSERT_NE(kind, nullptr);
    // The kind is chosen on button 4202 and is given to the selected pin by message 4201.
    kind->SetCurrentMenuItem(CPin::kTackFloorPinKind);
    std::unique_ptr<CPin> expected(CPin::MakePin(CPin::BlackFloorPin));
    expected->ChangeSex(CPin::kTackFloorPinKind);
    Send(4201);
    // Font and character are compared together, because a glyph is only fixed by both.
    EXPECT_EQ(pin->GetFont(), expected->GetFont());
    EXPECT_EQ(pin->GetChar(), expected->GetChar());
}

TEST_F(ManipulateWindow, JumpButtonsToggleTheirFoot) {
    const std::pair<MessageT, UInt8> cases[] = {{4301, CJump::LeftLanding},    {4302, CJump::GenericLanding},
                                                {4303, CJump::RightLanding},   {4304, CJump::LeftTakeoff},
                                                {4305, CJump::GenericTakeoff}, {4306, CJump::RightTakeoff}};
    for (const auto& [message, foot] : cases) {
        SCOPED_TRACE(message);
        CSymbol::MakeAllCold();
        CJump* jump = Select(CJump::MakeJump());
        std::unique_ptr<CJump> expected(CJump::MakeJump());
        // A toggle depends on the feet already there, so the comparison starts from a new jump as
        // the selected one does. A new pair in each round keeps the toggles from adding up.
        expected->ToggleFeet(foot);
        Send(message);
        EXPECT_EQ(jump->GetFeet(), expected->GetFeet());
    }
}

// ---------------------------------------------------------------- undo

// Joints replaced by the panels leave no dangling sign behind for an undo kept from before: the
// action finds the new signs by the joints' identifiers.
TEST_F(ManipulateWindow, UndoAfterJointsWereReplacedIsSafe) {
    LCommander doc(nullptr);
    // The undoer attached to this commander keeps the action posted below and answers the undo
    // commands.
    doc.AddAttachment(new LUndoer);
    page.score->SetPaneID(CScore::kScorePaneID);
    // The first joint stands at 100 and the second at 60, so aligning the tops moves the first
    // one. That is the sign followed below.
    CJoint* a = Select(Joint(41), 40, 100);
    CJoint* b = Select(Joint(41), 120, 60);
    const PaneIDT ids[] = {a->GetPaneID(), b->GetPaneID()};
    doc.PostAction(new CKSSymbolAlignAction(page.score, gSelectionList, EAlignRule::Top));
    SPoint32 aligned;
    // Read before the next message, because the joint is replaced by a limb there and the pointer
    // is then no longer good.
    a->GetFrameLocation(aligned);

    Send(4102); // both become limbs
    Send(3816); // nothing left to convert
    Send(4101);
    doc.ProcessCommand(cmd_Undo);
    auto* limb = dynamic_cast<CLimb*>(page.score->FindPaneByID(ids[0]));
    ASSERT_NE(limb, nullptr);
    SPoint32 back;
    limb->GetFrameLocation(back);
    // The undo has moved the limb that took the joint's place, away from the aligned position.
    EXPECT_NE(back.v, aligned.v);
    // The second undo command takes the first one back, so the limb returns to the aligned place.
    doc.ProcessCommand(cmd_Undo);
    limb->GetFrameLocation(back);
    EXPECT_EQ(back.v, aligned.v);
    // Posting no action makes the undoer let go of the one it keeps while the score is still
    // there.
    doc.PostAction(nullptr);
}

} // namespace
} // namespace manipulate
