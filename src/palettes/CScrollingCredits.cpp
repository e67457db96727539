/*
 * Plays the credits in timed steps, first the fade and then the scroll. FinishCreateSelf has the
 * subclass draw everything into one offscreen image and sets the starting shade and source
 * rectangle. SpendTime only changes the shade or moves that rectangle and asks for a redraw, and
 * DrawSelf composes the frame from this state. mShadeStep changes its meaning on the way: shade
 * per step while mFading is true, grey per edge line afterwards.
 */
#include "CScrollingCredits.h"

#include "Geometry.h"
#include "LException.h"
#include "QuickDraw.h"
#include "TickClock.h"

#include <algorithm>

namespace {

constexpr SInt32 kWhite = 65535;

} // namespace

// A missing field counts as 0, or as lowest when that is greater. The 16-bit check comes before
// the raising to lowest, so -40000 fails instead of being raised.
SInt16 CScrollingCredits::ReadShort(const ResourceReader& reader, const char* key, SInt32 lowest) {
    const SInt32 value = reader.GetLong(key, std::max<SInt32>(lowest, 0));
    if (value < -32768 || value > 32767) {
        reader.Fail(std::string("field \"") + key + "\" does not fit 16 bits");
    }
    return SInt16(std::max(value, lowest));
}

CScrollingCredits::CScrollingCredits(const SPaneDescription& d)
    : LPane(ReadPaneInfo(d)), mFading(d.reader.GetBool("fading", true)),
      mEdgeGradient(d.reader.GetBool("edgeGradient", true)),
      mOverBackground(d.reader.GetBool("overBackground", false)),
      mInverted(d.reader.GetBool("inverted", false)),
      // A count of 0 would divide by zero: at least one step and one line.
      mFadeSteps(ReadShort(d.reader, "fadeSteps", 1)), mEdgeLines(ReadShort(d.reader, "edgeLines", 1)),
      mTicksPerStep(ReadShort(d.reader, "ticksPerStep", 0)), mNextStep(TickCount() + kFirstStepDelay) {}

CScrollingCredits::~CScrollingCredits() = default;

std::unique_ptr<GWorld> CScrollingCredits::MakeWorld(const Rect& bounds) {
    GWorldPtr world = nullptr;
    const OSErr error = NewGWorld(&world, 32, &bounds);
    if (error != noErr || world == nullptr) {
        throw LException(error != noErr ? error : OSErr(memFullErr), "no offscreen image for the credits");
    }
    return std::unique_ptr<GWorld>(world);
}

// The credits are measured and drawn here and not in the constructor, because both calls are
// virtual and the subclass does not exist yet there.
void CScrollingCredits::FinishCreateSelf() {
    Rect frame;
    CalcLocalFrameRect(frame);
    const SInt16 width = SInt16(frame.Width());
    SInt16 margin = 0;
    GetCreditInfo(width, mCreditsHeight, margin);
    const Rect creditsBounds{0, 0, mCreditsHeight, width};
    mCreditsWorld = MakeWorld(creditsBounds);
    DrawCreditsIntoGWorld(*mCreditsWorld, creditsBounds);

    mShadeStep = kWhite / (mFading ? mFadeSteps : mEdgeLines);
    if (mInverted) {
        mShade = 0;
    } else {
        mShade = kWhite;
        mShadeStep = -mShadeStep;
    }
    mDisplayWorld = MakeWorld(frame);
    // The display starts at the bottom of the credits.
    mSourceRect = Rect{mCreditsHeight - frame.Height(), 0, mCreditsHeight, width};
    StartRepeating();
}

void CScrollingCredits::SpendTime(const EventRecord& event) {
    // The signed difference keeps the comparison right when the tick count wraps around.
    if (SInt32(event.when - mNextStep) < 0) {
        return;
    }
    if (mFading) {
        mShade += mShadeStep;
        // The fade ends once the shade leaves the 16-bit range. With 10 steps mShadeStep is -6553,
        // so ten steps bring 65535 to 5 and the eleventh goes below 0.
        if (mInverted ? mShade > kWhite : mShade < 0) {
            mFading = false;
            mShadeStep = kWhite / mEdgeLines;
            if (!mInverted) {
                mShadeStep = -mShadeStep;
            }
        }
    } else {
        if (mSourceRect.top > 0) {
            OffsetRect(mSourceRect, 0, -1);
        }
        // Credits shorter than the pane start with a negative top, so they stop here at the first
        // step without moving.
        if (mSourceRect.top <= 0) {
            StopRepeating(); // the top of the credits shows
        }
    }
    Refresh();
    mNextStep += UInt32(mTicksPerStep);
}

void CScrollingCredits::DrawSelf() {
    GrafPtr window = GetPort();
    if (window == nullptr || !mDisplayWorld) {
        return;
    }
    Rect frame;
    CalcLocalFrameRect(frame);
    // The background must be taken before the first copy to the window below, or it would contain
    // the credits themselves.
    if (mOverBackground && !mBackgroundWorld) {
        mBackgroundWorld = MakeWorld(frame);
        CopyBits(window, &mBackgroundWorld->Port(), &frame, &frame, srcCopy, nullptr);
    }
    mDisplayWorld->BeginDrawing();
    CopyBits(&mCreditsWorld->Port(), &mDisplayWorld->Port(), &mSourceRect, &frame, srcCopy, nullptr);
    if (mFading) {
        const RGBColor shade{UInt16(mShade), UInt16(mShade), UInt16(mShade)};
        RGBForeColor(&shade);
        PenMode(BlendMode());
        PaintRect(&frame);
        PenMode(patCopy);
    } else if (mEdgeGradient) {
        PenMode(BlendMode());
        // With 10 lines and a step of -6553 the outermost line gets -1, which wraps to 65535, and
        // the next -6554, which wraps to 58982.
        for (SInt32 i = 0; i < mEdgeLines; ++i) {
            // Light edges start white and dark ones black; the grey wraps as a 16-bit value.
            const UInt16 grey = UInt16(mShadeStep * i - (mInverted ? 0 : 1));
            const RGBColor colour{grey, grey, grey};
            RGBForeColor(&colour);
            MoveTo(frame.left, frame.top + i);
            LineTo(frame.right - 1, frame.top + i);
            MoveTo(frame.left, frame.bottom - 1 - i);
            LineTo(frame.right - 1, frame.bottom - 1 - i);
        }
        PenMode(patCopy);
    }
    if (mOverBackground) {
        CopyBits(&mBackgroundWorld->Port(), &mDisplayWorld->Port(), &frame, &frame, BlendMode(), nullptr);
    }
    ForeColor(blackColor);
    mDisplayWorld->EndDrawing();
    CopyBits(&mDisplayWorld->Port(), window, &frame, &frame, srcCopy, nullptr);
}
