// The spiral palette: the preview as the dial, the sliders, the boxes and the radio buttons of
// the two panels set it, the panel switch, and the spiral the make button queues.

#include "SignPaletteTestSupport.h"

#include "CCircularSlider.h"
#include "CSpiral.h"
#include "CSpiralPalette.h"
#include "ControlTheme.h"
#include "LCaption.h"
#include "LControl.h"
#include "LMultiPanelView.h"
#include "QDHost.h"
#include "QtControlTheme.h"
#include "ScriptedEventSource.h"

#include <QImage>

#include <initializer_list>
#include <memory>
#include <string>

namespace spiralpalette {
namespace {

using P = CSpiralPalette;

// What a spiral is made of.
struct SSpiral {
    // The expected values in the tests list these fields by position: {180, 360,
    // CSpiral::Clockwise, 0, true, false, CSpiral::Untilted} is a sweep of 180 from angle 360 with
    // spacing 0, a head arrow, no tail arrow and no tilt. A change of the field order must reach
    // those lists, Fields and the printer too.
    SInt16 degrees, startAngle, direction, lineSpace;
    bool head, tail;
    SInt16 rotation;
    // Compares member by member, so one EXPECT_EQ also catches a setting that a click changed by
    // mistake.
    bool operator==(const SSpiral&) const = default;
};

// GoogleTest finds this printer through the namespace of SSpiral, so it has to stay beside the
// struct; without it a failed comparison would show raw bytes.
std::ostream& operator<<(std::ostream& out, const SSpiral& s) {
    return out << "{degrees " << s.degrees << ", start " << s.startAngle << ", direction " << s.direction
               << ", space " << s.lineSpace << ", head " << s.head << ", tail " << s.tail << ", rotation "
               << s.rotation << "}";
}

// The getters follow the member order of SSpiral. Neighbours of the same type, such as the two
// arrows, could be swapped here without an error from the compiler.
SSpiral Fields(const CSpiral& s) {
    return {s.GetDegrees(),   s.GetStartAngle(), s.GetDirection(), s.GetLineSpace(),
            s.GetHeadArrow(), s.GetTailArrow(),  s.GetRotation()};
}

class SpiralPaletteTest : public signpalettes::SignPaletteFixture {
protected:
    // Each test starts in sign placing mode, set after the base fixture's own set-up. The make
    // test leaves this mode on purpose, to see a setting bring it back.
    void SetUp() override {
        SignPaletteFixture::SetUp();
        CMainPalette::SetCurrentMode(CMainPalette::kPlaceSigns);
    }
    // The cast gives null when the ID leads to no palette or to one of another type. The first
    // test asserts that it does not; the other tests use the result directly.
    CSpiralPalette* Spirals() const {
        return dynamic_cast<CSpiralPalette*>(main->GetPalette(CSpiralPalette::kWindowID));
    }
    // Null when the pane is missing or is no LControl. Set and Click use the result unchecked, so
    // they need the ID of a control in this palette.
    LControl* Control(PaneIDT id) const { return dynamic_cast<LControl*>(Spirals()->FindPaneByID(id)); }
    // Sets a control's value as the user does; it broadcasts when the value changes.
    void Set(PaneIDT id, SInt32 value) const { Control(id)->SetValue(value); }
    void Click(PaneIDT id) const { Control(id)->SimulateHotSpotClick(); }
    // Switches panels through the tabs control, whose value is the panel's number, counted from 1.
    void ShowPanel(SInt32 panel) const { Set(P::kTabs, panel); }
    std::string Caption(PaneIDT id) const {
        Str255 text;
        dynamic_cast<LCaption*>(Spirals()->FindPaneByID(id))->GetDescriptor(text);
        return text.ToString();
    }
    // A copy of the settings, so a later change to the preview does not alter a value already
    // taken.
    SSpiral Preview() const { return Fields(*Spirals()->GetPreview()); }
    // The spiral the make button queues now.
    SSpiral Made() const {
        // Every call presses the make button, so it replaces what is queued; a pointer from an
        // earlier Queued() should not be used after it.
        Click(P::kMake);
        auto* spiral = dynamic_cast<CSpiral*>(Queued());
        EXPECT_NE(spiral, nullptr);
        // ASSERT_NE cannot be used in a function that returns a value, so the null case is
        // recorded as a failure and a zeroed spiral goes back to the caller.
        return spiral != nullptr ? Fields(*spiral) : SSpiral{};
    }
};

TEST_F(SpiralPaletteTest, BeforeAnyChangeTheMakeButtonQueuesAClockwiseHalfCircleFromTheTopWithAHeadArrow) {
    ASSERT_NE(Spirals(), nullptr);
    EXPECT_FALSE(Spirals()->IsVisible());
    CSpiral* preview = Spirals()->GetPreview();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->GetSuperView(), Spirals());
    EXPECT_EQ(preview->GetSelectable(), 0);
    EXPECT_EQ(preview->GetLineThickness(), 2);
    Rect place{};
    Rect frame{};
    // The preview has to fill exactly the frame of the placeholder pane.
    Spirals()->FindPaneByID(P::kPreviewPlace)->CalcPortFrameRect(place);
    preview->CalcPortFrameRect(frame);
    EXPECT_EQ(frame, place);
    ASSERT_NE(Spirals()->GetStartAngleDial(), nullptr);
    EXPECT_EQ(Spirals()->GetPanels()->GetCurrentIndex(), P::kCirclePanel);

    // The start angle is 360 here, though the dial at 180 gives 0: the two differ by a full turn
    // and point the same way.
    const SSpiral expected{180, 360, CSpiral::Clockwise, 0, true, false, CSpiral::Untilted};
    EXPECT_EQ(Made(), expected);
    // Reads the queue without a second press, so this is the very sign that Made() queued. It can
    // be selected, unlike the preview, and is a separate object.
    auto* made = dynamic_cast<CSpiral*>(Queued());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetSelectable(), 1);
    EXPECT_NE(made, preview);
}

TEST_F(SpiralPaletteTest, TheDialSetsTheStartAngle) {
    // The angle is 180 minus the dial's value: 90 gives 90, 270 gives -90, and the ends 0 and 360
    // give 180 and -180. Neighbouring values differ, so the dial really changes from one case to
    // the next.
    const std::pair<SInt32, SInt16> cases[] = {{90, 90}, {0, 180}, {360, -180}, {180, 0}, {270, -90}};
    for (const auto& [value, angle] : cases) {
        SCOPED_TRACE(value);
        Spirals()->GetStartAngleDial()->SetValue(value);
        EXPECT_EQ(Spirals()->GetPreview()->GetStartAngle(), angle);
        EXPECT_EQ(Made().startAngle, angle);
    }
}

TEST_F(SpiralPaletteTest, TheSweepSlidersCountInFivesAndShowTheSweep) {
    Set(P::kCircleSweep, 36);
    Set(P::kCircleSweep, 36); // unchanged: no message
    EXPECT_EQ(Spirals()->GetSweepDegrees(), 180);
    EXPECT_EQ(Caption(P::kCircleSweepText), "180");
    // One slider step is five degrees: 7 * 5 = 35, and 100 on the spiral panel's slider below
    // gives 500, more than a full turn.
    Set(P::kCircleSweep, 7);
    EXPECT_EQ(Spirals()->GetSweepDegrees(), 35);
    EXPECT_EQ(Spirals()->GetPreview()->GetDegrees(), 35);
    EXPECT_EQ(Caption(P::kCircleSweepText), "35");
    EXPECT_EQ(Made().degrees, 35);

    ShowPanel(P::kSpiralPanel);
    Set(P::kSpiralSweep, 100);
    EXPECT_EQ(Caption(P::kSpiralSweepText), "500");
    EXPECT_EQ(Made().degrees, 500);
    // The circle panel keeps its own sweep: moving the spiral panel's slider leaves this caption
    // at 35.
    EXPECT_EQ(Caption(P::kCircleSweepText), "35");
}

TEST_F(SpiralPaletteTest, WithoutLineSpacingTheInAndOutButtonsAreDisabled) {
    ShowPanel(P::kSpiralPanel);
    // Zero is reached twice, from the panel's initial spacing and from 12, so the buttons must go
    // off and come on again; 1 is the smallest spacing that enables them.
    for (SInt32 space : {0, 12, 0, 1}) {
        SCOPED_TRACE(space);
        Set(P::kLineSpace, space);
        EXPECT_EQ(Spirals()->GetPreview()->GetLineSpace(), space);
        EXPECT_EQ(Control(P::kSpiralIn)->IsEnabled(), space != 0);
        EXPECT_EQ(Control(P::kSpiralOut)->IsEnabled(), space != 0);
        EXPECT_EQ(Made().lineSpace, space);
    }
}

TEST_F(SpiralPaletteTest, ThePanelsGiveTheirSweepSpacingTiltAndArrows) {
    // 20 steps make the 100 degrees expected when the circle panel comes back below.
    Set(P::kCircleSweep, 20);
    Click(P::kCircleRotation2);
    EXPECT_EQ(Spirals()->GetPreview()->GetRotation(), CSpiral::TiltedRight);

    ShowPanel(P::kSpiralPanel);
    EXPECT_EQ(Spirals()->GetPanels()->GetCurrentIndex(), P::kSpiralPanel);
    // The spiral panel's initial sweep and spacing are read from its sliders, so the test holds
    // whatever values they start with.
    const SInt32 sweep = Control(P::kSpiralSweep)->GetValue() * 5;
    const SInt16 space = SInt16(Control(P::kLineSpace)->GetValue());
    // With a spacing of zero, the later check that the circle panel gives 0 would prove nothing.
    ASSERT_NE(space, 0);
    EXPECT_EQ(Made(),
              (SSpiral{SInt16(sweep), 360, CSpiral::Clockwise, space, true, false, CSpiral::Untilted}));
    EXPECT_EQ(Caption(P::kSpiralSweepText), std::to_string(sweep));
    Click(P::kSpiralRotation1);
    EXPECT_EQ(Made().rotation, CSpiral::TiltedLeft);

    // The circle panel: its own sweep and tilt, and no spacing: a plain arc.
    ShowPanel(P::kCirclePanel);
    EXPECT_EQ(Made(), (SSpiral{100, 360, CSpiral::Clockwise, 0, true, false, CSpiral::TiltedRight}));
    // Coming back must restore the spiral panel's own tilt and spacing, untouched by the circle
    // made in between.
    ShowPanel(P::kSpiralPanel);
    EXPECT_EQ(Made().rotation, CSpiral::TiltedLeft);
    EXPECT_EQ(Made().lineSpace, space);
}

TEST_F(SpiralPaletteTest, RunningOutPutsTheArrowAtTheTailEvenWithTheArrowBoxOff) {
    ShowPanel(P::kSpiralPanel);
    Set(P::kSpiralArrow, 0);
    EXPECT_FALSE(Preview().head);
    EXPECT_FALSE(Preview().tail);
    Set(P::kSpiralOut, 1);
    EXPECT_EQ(Preview().direction, CSpiral::CounterClockwise); // the same curve the other way round
    EXPECT_FALSE(Preview().head);
    EXPECT_TRUE(Preview().tail);
    EXPECT_TRUE(Made().tail);
    // The in and out buttons exclude each other: turning one on turns the other off.
    EXPECT_EQ(Control(P::kSpiralIn)->GetValue(), 0);

    // The arrow box follows the in and out buttons.
    Set(P::kSpiralArrow, 1);
    // Sweep and spacing are taken from further calls of Made(), so this line really checks the
    // start angle, direction, arrows and tilt.
    EXPECT_EQ(Made(),
              (SSpiral{Made().degrees, 360, CSpiral::CounterClockwise, Made().lineSpace, false, true, 0}));
    Set(P::kSpiralIn, 1);
    EXPECT_EQ(Preview().direction, CSpiral::Clockwise);
    EXPECT_TRUE(Preview().head);
    EXPECT_FALSE(Preview().tail);
    // The box is already on, and setting an unchanged value sends no message; it has to go off
    // first for the next line to have an effect.
    Set(P::kSpiralArrow, 0);
    Set(P::kSpiralArrow, 1);
    EXPECT_TRUE(Preview().head);
    EXPECT_FALSE(Preview().tail);
}

TEST_F(SpiralPaletteTest, TheSpiralDirectionButtonsCountFromTheWayTheSpiralRuns) {
    ShowPanel(P::kSpiralPanel);
    struct Case {
        PaneIDT runs;
        PaneIDT direction;
        SInt16 expected;
    };
    // Running out reverses the curve and the second direction button reverses it again: in with
    // button 2 is counterclockwise, while out with button 2 is clockwise once more.
    const Case cases[] = {
        {P::kSpiralIn, P::kSpiralDirection2, CSpiral::CounterClockwise},
        {P::kSpiralIn, P::kSpiralDirection1, CSpiral::Clockwise},
        {P::kSpiralOut, P::kSpiralDirection2, CSpiral::Clockwise},
        {P::kSpiralOut, P::kSpiralDirection1, CSpiral::CounterClockwise},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.runs << " " << c.direction);
        Set(c.runs, 1);
        // Chooses the opposite button first, so that the next line is a real change and broadcasts
        // whatever the previous case left on.
        Set(c.direction == P::kSpiralDirection1 ? P::kSpiralDirection2 : P::kSpiralDirection1, 1);
        Set(c.direction, 1);
        EXPECT_EQ(Preview().direction, c.expected);
        EXPECT_EQ(Made().direction, c.expected);
    }
}

TEST_F(SpiralPaletteTest, TheCircleButtonsSetDirectionAndHeadArrow) {
    Set(P::kCircleDirection2, 1);
    EXPECT_EQ(Preview().direction, CSpiral::CounterClockwise);
    EXPECT_TRUE(Preview().head);
    Set(P::kCircleArrow, 0);
    EXPECT_FALSE(Preview().head);
    EXPECT_FALSE(Preview().tail);
    Set(P::kCircleDirection1, 1);
    EXPECT_EQ(Preview().direction, CSpiral::Clockwise);
    EXPECT_FALSE(Preview().head); // the box is off
    Set(P::kCircleArrow, 1);
    EXPECT_EQ(Made(), (SSpiral{180, 360, CSpiral::Clockwise, 0, true, false, 0}));

    // Back from a spiral running out: the circle panel's button shows the direction, and the
    // circle has its head arrow only.
    ShowPanel(P::kSpiralPanel);
    // Running out makes the direction counterclockwise with a tail arrow. The circle panel takes
    // over the direction but turns the arrow back into a head arrow.
    Set(P::kSpiralOut, 1);
    ShowPanel(P::kCirclePanel);
    EXPECT_EQ(Control(P::kCircleDirection2)->GetValue(), 1);
    EXPECT_EQ(Made(), (SSpiral{180, 360, CSpiral::CounterClockwise, 0, true, false, 0}));
}

TEST_F(SpiralPaletteTest, MakeEmptiesTheQueueKeepsTheSelectionAndHidesWhenPalettesClose) {
    gClosePalettes = true;
    Spirals()->Show();
    // A setting switches to placing signs and leaves the palette open.
    CMainPalette::SetCurrentMode(CMainPalette::kLineTool);
    Set(P::kCircleSweep, 30);
    EXPECT_EQ(gDrawingMode, NormalTool);
    EXPECT_TRUE(Spirals()->IsVisible());

    // The test owns this sign and the selection list merely points to it. The sign put into the
    // placement list below belongs to the queue, which must destroy it.
    const auto selected = std::make_unique<CountedSign>();
    gSelectionList.InsertItemsAt(1, 1, selected.get());
    gPlacementList.InsertItemsAt(1, 1, new CountedSign);
    // Taken just before the press, so the difference counts what the press destroys: exactly one
    // sign, the queued one, and not the selected one.
    const int destroyed = CountedSign::destroyed;
    Click(P::kMake);
    EXPECT_EQ(gPlacementList.GetCount(), 1);
    EXPECT_NE(dynamic_cast<CSpiral*>(gPlacementList[1]), nullptr);
    EXPECT_EQ(CountedSign::destroyed, destroyed + 1);
    EXPECT_EQ(gSelectionList.GetCount(), 1);
    EXPECT_FALSE(Spirals()->IsVisible());
}

// The preview stands on platinum grey whatever it shows: a plain circle draws straight into the
// window, a tilted circle or a spiral through an image of the background colour.
TEST_F(SpiralPaletteTest, ThePreviewsBackgroundIsPlatinumForEveryCurve) {
    CSpiralPalette* spirals = Spirals();
    spirals->Show();
    Rect frame{};
    spirals->GetPreview()->CalcPortFrameRect(frame);
    // A reference to the port's own image, so each later read sees the newest drawing.
    const QImage& image = *PortImage(*spirals->GetMacPort());
    const auto drawn = [&](const char* curve) {
        SCOPED_TRACE(curve);
        spirals->Refresh();
        spirals->UpdatePort();
        // The corners of the preview's square, where no curve reaches.
        for (const auto& [h, v] :
             {std::pair{frame.left + 1, frame.top + 1}, {frame.right - 2, frame.bottom - 2}}) {
            // The mask drops the alpha byte. Right and bottom lie just outside the frame, so with
            // left 10 and right 60 the columns tested are 11 and 58, each one pixel in from the
            // edge.
            EXPECT_EQ(image.pixel(h, v) & 0xFFFFFF, 0xDEDEDEu) << h << ", " << v;
        }
    };
    drawn("plain circle");
    Click(P::kCircleRotation1);
    drawn("tilted circle");
    ShowPanel(P::kSpiralPanel);
    drawn("spiral");
}

// A press on a tab draws the tab pressed at once, outside any update, with the theme the program
// draws its controls with (whose tabs control paints the body the panels lie on). Whatever the
// press leads to, the window must show what a full redraw of it shows: the panel's controls drawn
// over the tabs control's body.
TEST_F(SpiralPaletteTest, APressOnATabLeavesThePanelDrawn) {
    // The destructor removes the theme even when an ASSERT leaves the test early; otherwise later
    // tests in the same process would draw with it.
    struct StProgramTheme {
        StProgramTheme() { InstallQtControlTheme(); }
        ~StProgramTheme() { ControlTheme::Install(nullptr); }
    } theme;
    struct Case {
        const char* what;
        SInt32 shown, pressed; // panels and tabs, from 1
        bool releaseOnTheTab;
        SInt32 shownAfter;
    };
    const Case cases[] = {
        {"the circle tab shown, pressed and released on it", P::kCirclePanel, 1, true, P::kCirclePanel},
        {"the circle tab shown, pressed and released off it", P::kCirclePanel, 1, false, P::kCirclePanel},
        {"the spiral tab shown, pressed and released on it", P::kSpiralPanel, 2, true, P::kSpiralPanel},
        {"the circle tab shown, the spiral tab pressed and released off it", P::kCirclePanel, 2, false,
         P::kCirclePanel},
        {"the circle tab shown, the spiral tab chosen", P::kCirclePanel, 2, true, P::kSpiralPanel},
    };
    CSpiralPalette* spirals = Spirals();
    spirals->Show();
    LPane* tabs = spirals->FindPaneByID(P::kTabs);
    ASSERT_NE(tabs, nullptr);
    Rect tabsFrame{};
    tabs->CalcPortFrameRect(tabsFrame);
    const Rect bounds = spirals->GetGlobalBounds();
    // Takes the middle of a rectangle in port coordinates and adds the window's corner. Point has
    // the vertical part first: a window at top 100, left 50 and a rectangle with top 10, left 20,
    // bottom 30, right 60 give (120, 90).
    const auto global = [&](const Rect& portRect) {
        return Point{SInt16(bounds.top + (portRect.top + portRect.bottom) / 2),
                     SInt16(bounds.left + (portRect.left + portRect.right) / 2)};
    };
    const QImage& image = *PortImage(*spirals->GetMacPort());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ShowPanel(c.shown);
        spirals->Refresh();
        spirals->UpdatePort();
        // A deep copy, since the image itself changes with the next drawing.
        const QImage before = image.copy();

        ScriptedEventSource source;
        source.Press(global(ControlTheme::TabRect(tabsFrame, c.pressed, 2)));
        if (!c.releaseOnTheTab) {
            // An empty rectangle, whose middle is the point itself: four pixels below the tabs
            // control, so the release misses the tab.
            source.MoveTo(
                global(Rect{tabsFrame.bottom + 4, tabsFrame.left, tabsFrame.bottom + 4, tabsFrame.left}));
        }
        source.Release();
        EventRecord down;
        // The test takes just the press from the script and hands it to the window; the move and
        // the release stay there for the tracking of the press to fetch.
        ASSERT_TRUE(source.NextEvent(down));
        spirals->DispatchHostEvent(down);
        EventRecord rest;
        // Uses up steps the tracking did not fetch, without asking beyond the end of the script,
        // which the check below would report.
        while (source.StepsLeft() > 0) {
            source.NextEvent(rest);
        }
        EXPECT_FALSE(source.RanDry());
        spirals->UpdatePort(); // what the host draws once the event is handled
        EXPECT_EQ(spirals->GetPanels()->GetCurrentIndex(), c.shownAfter);
        const QImage shown = image.copy();

        // The picture after the press was kept without a Refresh, so anything the press left
        // wrongly drawn is still in it and shows up against this full redraw.
        spirals->Refresh();
        spirals->UpdatePort();
        EXPECT_TRUE(shown == image) << "the window differs from a full redraw of it";
        // When the same panel stays, the pressed look of the tab must be gone too, so the picture
        // must also equal the one from before the press.
        if (c.shownAfter == c.shown) {
            EXPECT_TRUE(shown == before) << "a press that changes nothing changed the drawing";
        }
    }
}

} // namespace
} // namespace spiralpalette
