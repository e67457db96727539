#pragma once
// A pane that shows credits as an image that fades in and then scrolls slowly through the pane,
// with soft edges at its top and bottom and, optionally, blended with what lay behind it. The
// whole credits are drawn once into an offscreen image; each frame is composed in a second one of
// the pane's size and copied to the window in one piece, so nothing flickers. The steps come from
// the run loop's repeaters, which also run inside a modal dialog's loop.
//
// Description fields after the pane's: "fading" (start with a fade-in), "edgeGradient" (graded
// edges once the fade is done), "overBackground" (blend with the window's pixels behind the
// pane, captured at the first draw), "inverted" (light drawing on black), "fadeSteps" and
// "edgeLines" (at least 1; 0 is taken as 1), "ticksPerStep" (ticks between steps, 0 or more).
// A subclass supplies the credits themselves.

#include "GWorld.h"
#include "LPane.h"
#include "LPeriodical.h"
#include "PaneDescription.h"

#include <memory>

class CScrollingCredits : public LPane, public LPeriodical {
public:
    // Ticks between the dialog's opening and the first step.
    static constexpr UInt32 kFirstStepDelay = 500;

    explicit CScrollingCredits(const SPaneDescription& description);
    ~CScrollingCredits() override;

    void DrawSelf() override;
    void SpendTime(const EventRecord& event) override;

    // The height of the credits image for the given width, and a margin the subclass may use.
    virtual void GetCreditInfo(SInt16 width, SInt16& outHeight, SInt16& outMargin) = 0;
    // Draws the whole credits into world, filling bounds.
    virtual void DrawCreditsIntoGWorld(GWorld& world, const Rect& bounds) = 0;

    Boolean IsFading() const { return mFading; }
    Boolean IsInverted() const { return mInverted; }
    SInt32 GetShade() const { return mShade; }
    SInt32 GetShadeStep() const { return mShadeStep; }
    const Rect& GetSourceRect() const { return mSourceRect; }
    UInt32 GetNextStep() const { return mNextStep; }

protected:
    void FinishCreateSelf() override;
    // A 16-bit field of the description, at least lowest (a smaller one is taken as lowest).
    static SInt16 ReadShort(const ResourceReader& reader, const char* key, SInt32 lowest);

private:
    static std::unique_ptr<GWorld> MakeWorld(const Rect& bounds);
    // The pen mode that lets the lighter (dark credits: the darker) of two pixels through.
    SInt16 BlendMode() const { return mInverted ? adMin : addMax; }

    Boolean mFading;
    Boolean mEdgeGradient;
    Boolean mOverBackground;
    Boolean mInverted;
    SInt16 mFadeSteps;
    SInt16 mEdgeLines;
    SInt16 mTicksPerStep;
    UInt32 mNextStep;
    SInt16 mCreditsHeight = 0;
    std::unique_ptr<GWorld> mCreditsWorld;
    std::unique_ptr<GWorld> mDisplayWorld;
    std::unique_ptr<GWorld> mBackgroundWorld;
    Rect mSourceRect;
    SInt32 mShade = 0;
    SInt32 mShadeStep = 0;
};
