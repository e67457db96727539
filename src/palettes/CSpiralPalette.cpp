/*
 * Keeps the settings of the next circle or spiral mostly in the preview itself: each control
 * message changes the preview, and the make button copies its values into a new sign. The fields
 * beside it hold what the preview cannot keep for both panels at once, such as one tilt for each.
 * FinishCreateSelf must build the preview and the dial before it links the controls, since their
 * messages act on both. Changing tabs loads the newly shown panel's settings into the one shared
 * preview.
 */
#include "CSpiralPalette.h"

#include "CCircularSlider.h"
#include "CMainPalette.h"
#include "CSpiral.h"
#include "LCaption.h"
#include "LControl.h"
#include "LMultiPanelView.h"
#include "QuickDraw.h"
#include "StColorPenState.h"
#include "UReanimator.h"
#include "globals.h"

#include <string>

namespace {

// Used both as the preview's own background and for the square DrawSelf paints beneath it; the two
// must stay equal or the square would show.
constexpr RGBColor kPreviewBackground = {0xDEDE, 0xDEDE, 0xDEDE};

// The dial's place and size in the palette.
constexpr SInt16 kDialLeft = 60;
constexpr SInt16 kDialTop = 1;
constexpr SInt16 kDialSide = 130;

SInt16 FlippedDirection(SInt16 direction) {
    return direction == CSpiral::Clockwise ? CSpiral::CounterClockwise : CSpiral::Clockwise;
}

} // namespace

CSpiralPalette::CSpiralPalette(const SPaneDescription& description) : CTanzoPalette(description) {}

void CSpiralPalette::FinishCreateSelf() {
    CTanzoPalette::FinishCreateSelf();

    // Without the placeholder pane these stay zero, and the preview gets an empty frame at the
    // origin.
    SPoint32 place{};
    SDimension32 size{};
    if (LPane* placeholder = FindPaneByID(kPreviewPlace)) {
        placeholder->GetFrameLocation(place);
        placeholder->GetFrameSize(size);
    }
    // Starts as a half circle: a sweep of 180 degrees, start angle 360, no line spacing and no
    // tilt.
    CSpiral* preview = CSpiral::MakeSpiral(180, 360, CSpiral::Clockwise, 0, false, false, CSpiral::Untilted);
    preview->ResizeFrameTo(size.width, size.height, false);
    preview->ResizeImageTo(size.width, size.height, false);
    preview->SetLineThickness(2);
    preview->SetHeadArrow(true);
    preview->PutInside(this);
    preview->Show();
    preview->PlaceInSuperImageAt(place.h, place.v, false);
    preview->SetSelectable(0);
    preview->SetBackColor(kPreviewBackground);
    // Until this is set, ListenToMessage returns at once, so an early message changes nothing.
    mPreviewSpiral = preview;
    mSweepDegrees = preview->GetDegrees();

    CCircularSlider* dial = CCircularSlider::MakeSlider(kDialLeft, kDialTop, kDialSide, kDialSide);
    dial->PutInside(this);
    dial->Show();
    dial->PlaceInSuperImageAt(kDialLeft, kDialTop, false);
    dial->SetValueMessage(kStartAngle);
    dial->SetToolTip("Start angle");
    dial->AddListener(this);
    mStartAngleDial = dial;

    UReanimator::LinkListenerToControls(this, this, kWindowID);
    UReanimator::LinkListenerToControls(this, this, kCirclePanelControls);
    UReanimator::LinkListenerToControls(this, this, kSpiralPanelControls);
    // The tabs are found by pane number and given this palette as a listener directly, apart from
    // the three control lists above.
    if (auto* tabs = dynamic_cast<LControl*>(FindPaneByID(kTabs))) {
        tabs->AddListener(this);
    }
    if (LMultiPanelView* panels = GetPanels()) {
        panels->SwitchToPanel(kCirclePanel);
    }
}

LMultiPanelView* CSpiralPalette::GetPanels() const {
    return dynamic_cast<LMultiPanelView*>(const_cast<CSpiralPalette*>(this)->FindPaneByID(kPanels));
}

// A missing pane, or one that is no control, reads as 0, which the callers take as off or as no
// spacing.
SInt32 CSpiralPalette::ValueOf(PaneIDT id) const {
    auto* control = dynamic_cast<LControl*>(const_cast<CSpiralPalette*>(this)->FindPaneByID(id));
    return control != nullptr ? control->GetValue() : 0;
}

void CSpiralPalette::SetValueOf(PaneIDT id, SInt32 value) {
    // A radio button that turns on tells this palette before SetValue returns.
    if (auto* control = dynamic_cast<LControl*>(FindPaneByID(id))) {
        control->SetValue(value);
    }
}

void CSpiralPalette::TakeSweep(PaneIDT slider, PaneIDT caption) {
    // One slider step is 5 degrees, so a slider at 36 gives a sweep of 180. The field and the
    // preview are set together because MakeSpiral reads the field.
    mSweepDegrees = SInt16(kSweepStep * ValueOf(slider));
    mPreviewSpiral->SetDegrees(mSweepDegrees);
    if (auto* text = dynamic_cast<LCaption*>(FindPaneByID(caption))) {
        text->SetDescriptor(Str255(std::to_string(mSweepDegrees)));
    }
}

void CSpiralPalette::TakeSpiralArrows() {
    const bool on = ValueOf(kSpiralArrow) != 0;
    const bool in = ValueOf(kSpiralIn) != 0;
    // Setting both ends each time leaves at most one arrow, and clears one left over from the
    // circle panel.
    mPreviewSpiral->SetHeadArrow(on && in);
    mPreviewSpiral->SetTailArrow(on && !in);
}

void CSpiralPalette::DrawSelf() {
    CTanzoPalette::DrawSelf();
    // A plain circle draws straight into the window, every other curve through an image of the
    // background colour: the square under the preview is of that colour either way, so the
    // preview's background does not change with the curve it shows.
    if (CSpiral* preview = mPreviewSpiral) {
        Rect frame;
        // The frame comes in port coordinates while PaintRect draws in local ones, so both corners
        // are converted. A Point takes the vertical value first, a Rect top, left, bottom, right.
        preview->CalcPortFrameRect(frame);
        Point topLeft{frame.top, frame.left};
        Point bottomRight{frame.bottom, frame.right};
        PortToLocalPoint(topLeft);
        PortToLocalPoint(bottomRight);
        frame = Rect{topLeft.v, topLeft.h, bottomRight.v, bottomRight.h};
        // Puts the pen and colours back when it goes out of scope, so the grey set below does not
        // leak into later drawing.
        StColorPenState saved;
        StColorPenState::Normalize();
        RGBForeColor(&kPreviewBackground);
        PaintRect(&frame);
    }
}

void CSpiralPalette::RedrawNow() {
    // Refresh only marks the area as needing a redraw; UpdatePort then draws it at once.
    mPreviewSpiral->Refresh();
    UpdatePort();
}

void CSpiralPalette::ListenToMessage(MessageT message, void*) {
    CSpiral* preview = mPreviewSpiral;
    if (preview == nullptr) {
        return;
    }
    // Every message turns placing on, even a change of tab or tilt, not just the make button.
    CMainPalette::SetCurrentMode(CMainPalette::kPlaceSigns);
    // A control's message is also its pane number, so this reads the sender's own value. The radio
    // cases use it to act only for the button that is now on.
    const auto turnedOn = [this, message] { return ValueOf(PaneIDT(message)) != 0; };
    switch (message) {
    case kStartAngle:
        if (CCircularSlider* dial = mStartAngleDial) {
            // The dial's value is counted back from 180: 30 gives 150, and 270 gives -90.
            preview->SetStartAngle(SInt16(180 - dial->GetValue()));
        }
        break;
    case kCircleRotation0:
    case kCircleRotation1:
    case kCircleRotation2:
        // The circle's tilt panes are numbered 7618, 7619 and 7608, not in a row, so each is
        // matched by name.
        mCircleRotation = message == kCircleRotation0   ? CSpiral::Untilted
                          : message == kCircleRotation1 ? CSpiral::TiltedLeft
                                                        : CSpiral::TiltedRight;
        preview->SetRotation(mCircleRotation);
        break;
    case kSpiralRotation0:
    case kSpiralRotation1:
    case kSpiralRotation2:
        // These panes are numbered in a row from 7629, so 7630 gives 1; renumbering them would
        // change the tilt passed on.
        mSpiralRotation = SInt16(message - kSpiralRotation0);
        preview->SetRotation(mSpiralRotation);
        break;
    case kCircleSweep:
        TakeSweep(kCircleSweep, kCircleSweepText);
        RedrawNow();
        break;
    case kSpiralSweep:
        TakeSweep(kSpiralSweep, kSpiralSweepText);
        RedrawNow();
        break;
    case kLineSpace: {
        const SInt32 space = ValueOf(kLineSpace);
        preview->SetLineSpace(SInt16(space));
        // Without spacing there is no spiral to run in or out.
        for (PaneIDT radio : {kSpiralIn, kSpiralOut}) {
            if (LPane* pane = FindPaneByID(radio)) {
                space == 0 ? pane->Disable() : pane->Enable();
            }
        }
        RedrawNow();
        break;
    }
    case kCircleArrow:
        if (turnedOn()) {
            preview->SetHeadArrow(true);
        } else {
            preview->SetHeadArrow(false);
            preview->SetTailArrow(false);
        }
        break;
    case kCircleDirection1:
    case kCircleDirection2:
        if (turnedOn()) {
            preview->SetDirection(message == kCircleDirection1 ? CSpiral::Clockwise
                                                               : CSpiral::CounterClockwise);
            if (ValueOf(kCircleArrow) != 0) {
                preview->SetHeadArrow(true);
                preview->SetTailArrow(false);
            }
        }
        break;
    case kSpiralIn:
    case kSpiralOut:
        // Running the other way round the same curve: the turning sense and the arrow change ends.
        if (turnedOn()) {
            // The flip is relative to the present direction: a clockwise spiral running in becomes
            // a counterclockwise one running out, and switching back restores it.
            preview->SetDirection(FlippedDirection(preview->GetDirection()));
            mSpiralingIn = message == kSpiralIn;
            preview->SetHeadArrow(mSpiralingIn);
            preview->SetTailArrow(!mSpiralingIn);
        }
        break;
    case kSpiralDirection1:
    case kSpiralDirection2:
        if (turnedOn()) {
            // The first button means clockwise only while running in; running out, the meaning is
            // swapped to match the flip above. The second button while running out therefore gives
            // clockwise too.
            const bool first = (message == kSpiralDirection1) == mSpiralingIn;
            preview->SetDirection(first ? CSpiral::Clockwise : CSpiral::CounterClockwise);
        }
        break;
    case kSpiralArrow:
        TakeSpiralArrows();
        break;
    case kTabs:
        SwitchPanel();
        // SwitchPanel redraws the preview itself, so the Refresh at the end is not needed.
        return;
    case kMake:
        MakeSpiral();
        return;
    default:
        return;
    }
    preview->Refresh();
}

void CSpiralPalette::SwitchPanel() {
    CSpiral* preview = mPreviewSpiral;
    LMultiPanelView* panels = GetPanels();
    if (panels == nullptr) {
        return;
    }
    if (panels->GetCurrentIndex() == kCirclePanel) {
        // Each panel has its own sweep slider, so the sweep is read again from the one now
        // showing.
        TakeSweep(kCircleSweep, kCircleSweepText);
        // Zero spacing makes the curve a circle. The spacing slider keeps its value, which is read
        // again when the spiral panel returns.
        preview->SetLineSpace(0);
        preview->SetRotation(mCircleRotation);
        // Turning the radio button on can run ListenToMessage before this returns, and that may
        // set the arrows; they are therefore set afterwards.
        SetValueOf(preview->GetDirection() == CSpiral::Clockwise ? kCircleDirection1 : kCircleDirection2, 1);
        // A circle has no tail arrow: one left from a spiral running out goes.
        preview->SetHeadArrow(ValueOf(kCircleArrow) != 0);
        preview->SetTailArrow(false);
    } else {
        TakeSweep(kSpiralSweep, kSpiralSweepText);
        preview->SetLineSpace(SInt16(ValueOf(kLineSpace)));
        preview->SetRotation(mSpiralRotation);
        SetValueOf(preview->GetDirection() == CSpiral::Clockwise ? kSpiralDirection1 : kSpiralDirection2, 1);
        TakeSpiralArrows();
    }
    RedrawNow();
}

void CSpiralPalette::MakeSpiral() {
    // The preview stays in the palette and only its values are copied. The new sign is a separate
    // object, so later changes to the preview do not touch it.
    const CSpiral* preview = mPreviewSpiral;
    ClearPlacementList();
    gPlacementList.InsertItemsAt(1, 1,
                                 CSpiral::MakeSpiral(mSweepDegrees, preview->GetStartAngle(),
                                                     preview->GetDirection(), preview->GetLineSpace(),
                                                     preview->GetHeadArrow(), preview->GetTailArrow(),
                                                     preview->GetRotation()));
    if (gClosePalettes) {
        Hide();
    }
}
