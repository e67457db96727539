#pragma once
// The spiral palette: circle arcs and spirals set up on a live preview. A round dial around the
// preview sets where the curve starts; two panels, chosen by tabs, set the rest: the circle panel
// an arc of constant radius (sweep, direction, arrowhead, tilt), the spiral panel a curve whose
// radius shrinks (sweep, line spacing, running in or out, direction, arrowhead, tilt). The make
// button queues a spiral as the preview shows it.
//
// The preview carries the settings from one sign to the next, and each panel keeps the tilt last
// chosen on it, and the spiral panel whether it runs in, for as long as the palette lives, that
// is the whole run of the program. The palette keeps the score's selection.

#include "CTanzoPalette.h"
#include "TPaneRef.h"

class CCircularSlider;
class CSpiral;
class LMultiPanelView;

class CSpiralPalette : public CTanzoPalette {
public:
    static constexpr ClassIDT class_ID = FourCC("Sppl");
    static constexpr ResIDT kWindowID = 7600;
    // The controls of the circle and spiral panels.
    static constexpr ResIDT kCirclePanelControls = 7620;
    static constexpr ResIDT kSpiralPanelControls = 7640;
    enum : SInt32 { kCirclePanel = 1, kSpiralPanel = 2 };

    // Panes; each control's message is its pane number.
    static constexpr MessageT kStartAngle = 7601; // the dial's message
    static constexpr PaneIDT kCircleRotation2 = 7608;
    static constexpr PaneIDT kCircleSweep = 7609;
    static constexpr PaneIDT kLineSpace = 7610;
    static constexpr PaneIDT kCircleSweepText = 7611;
    static constexpr PaneIDT kMake = 7612;
    static constexpr PaneIDT kPreviewPlace = 7613;
    static constexpr PaneIDT kCircleArrow = 7614;
    static constexpr PaneIDT kCircleDirection1 = 7615;
    static constexpr PaneIDT kCircleDirection2 = 7616;
    static constexpr PaneIDT kSpiralSweepText = 7617;
    static constexpr PaneIDT kCircleRotation0 = 7618;
    static constexpr PaneIDT kCircleRotation1 = 7619;
    static constexpr PaneIDT kSpiralIn = 7622;
    static constexpr PaneIDT kSpiralOut = 7623;
    static constexpr PaneIDT kSpiralSweep = 7624;
    static constexpr PaneIDT kSpiralDirection1 = 7626;
    static constexpr PaneIDT kSpiralDirection2 = 7627;
    static constexpr PaneIDT kSpiralArrow = 7628;
    static constexpr PaneIDT kSpiralRotation0 = 7629;
    static constexpr PaneIDT kSpiralRotation1 = 7630;
    static constexpr PaneIDT kSpiralRotation2 = 7631;
    static constexpr PaneIDT kPanels = 7650;
    static constexpr PaneIDT kTabs = 7651;
    // A slider step of the sweep, in degrees.
    static constexpr SInt16 kSweepStep = 5;

    explicit CSpiralPalette(const SPaneDescription& description);

    // The controls' values are read from the controls; ioParam is not read.
    void ListenToMessage(MessageT message, void* ioParam) override;

    CSpiral* GetPreview() const { return mPreviewSpiral; }
    CCircularSlider* GetStartAngleDial() const { return mStartAngleDial; }
    LMultiPanelView* GetPanels() const;
    SInt16 GetSweepDegrees() const { return mSweepDegrees; }

protected:
    void FinishCreateSelf() override;
    // The window, and under the preview a square of the preview's background colour.
    void DrawSelf() override;

private:
    SInt32 ValueOf(PaneIDT id) const;
    void SetValueOf(PaneIDT id, SInt32 value);
    // Takes the sweep from a sweep slider and shows it in its caption.
    void TakeSweep(PaneIDT slider, PaneIDT caption);
    // The arrows the spiral panel's arrow box gives: a head arrow running in, a tail arrow
    // running out, none with the box off.
    void TakeSpiralArrows();
    void SwitchPanel();
    void MakeSpiral();
    // Draws the preview and what changed around it now, not at the next update: a slider being
    // dragged shows its effect as it goes.
    void RedrawNow();

    TPaneRef<CSpiral> mPreviewSpiral;
    SInt16 mSweepDegrees = 180;
    TPaneRef<CCircularSlider> mStartAngleDial;
    SInt16 mCircleRotation = 0;
    SInt16 mSpiralRotation = 0;
    bool mSpiralingIn = true;
};
