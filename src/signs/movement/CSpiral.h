#pragma once
// Spirals and arc lines: a curve that sweeps a number of degrees around the centre of its frame
// from a start angle, clockwise or counter-clockwise, its radii shrinking by a share over the
// sweep (an arc when they don't), untilted or tilted by 45 degrees either way, with optional
// arrowheads at its end (head) and start (tail). Floor plans turn a spiral with one arrowhead
// into a floor pin at that arrowhead.
//
// Angles are compass degrees: 0 at the top, growing clockwise on screen. A spiral that is not an
// oval (an untilted arc) is traced into a finer offscreen image and copied back (UTracedImage).
// Everything that depends on where the curve lies (drawing, clicks, the drawn extent, the
// arrowheads' positions) takes it from one trace, so they cannot disagree.

#include "CStretchSymbol.h"
#include "PaneDescription.h"

#include <memory>
#include <optional>
#include <typeinfo>
#include <utility>
#include <vector>

namespace UTracedImage {
struct SLayout;
}

class CSpiral : public CStretchSymbol {
public:
    static constexpr OSType kUserCon = FourCC("Spir");
    // Files up to this version count the sweep in 45-degree units.
    static constexpr SInt16 kLastEighthsVersion = 4403;
    // Files up to this version store the start as a side code (ConvertSideToAngle).
    static constexpr SInt16 kLastSideCodeVersion = 4519;
    // What a record may hold; anything beyond comes from damaged data.
    static constexpr SInt16 kMostDegrees = 7200;
    static constexpr SInt16 kMostStartAngle = 1080;

    enum : SInt16 { Clockwise = 1, CounterClockwise = 2 };
    enum : SInt16 { Untilted = 0, TiltedLeft = 1, TiltedRight = 2 };

    // A new spiral two squares wide and high, selectable, for the placement queue.
    static CSpiral* MakeSpiral(SInt16 degrees, SInt16 startAngle, SInt16 direction, SInt16 lineSpace,
                               bool headArrow, bool tailArrow, SInt16 rotation);
    // The start angle of an old file's side code: the eight sides clockwise from the bottom
    // right, 0 for anything else.
    static SInt16 ConvertSideToAngle(SInt16 side);

    CSpiral() = default;
    CSpiral(const SPaneInfo& paneInfo, const SViewInfo& viewInfo);
    // Reads the record's fields after its type code.
    CSpiral(CHandleStream& stream, SInt16 version);
    CSpiral(const CSpiral& source);

    // The defaults of a new spiral: a clockwise full circle from the bottom.
    virtual void Initialize();

    virtual SInt16 GetDegrees() const { return mDegrees; }
    virtual void SetDegrees(SInt16 degrees) { mDegrees = degrees; }
    virtual SInt16 GetDirection() const { return mDirection; }
    virtual void SetDirection(SInt16 direction) { mDirection = direction; }
    virtual SInt16 GetStartAngle() const { return mStartAngle; }
    virtual void SetStartAngle(SInt16 angle) { mStartAngle = angle; }
    // The share in percent by which the radii shrink over the sweep.
    virtual SInt16 GetLineSpace() const { return mLineSpace; }
    virtual void SetLineSpace(SInt16 space) { mLineSpace = space; }
    virtual bool GetHeadArrow() const { return mHeadArrow; }
    virtual void SetHeadArrow(bool on) { mHeadArrow = on; }
    virtual bool GetTailArrow() const { return mTailArrow; }
    virtual void SetTailArrow(bool on) { mTailArrow = on; }
    // A spiral that is not selectable never takes a click (the palette's preview).
    virtual void SetSelectable(UInt8 selectable) { mSelectable = selectable; }
    virtual UInt8 GetSelectable() const { return mSelectable; }
    // The colour the offscreen image starts with.
    virtual void SetBackColor(const RGBColor& color) { mBackColor = color; }
    virtual SInt16 GetRotation() const { return mRotation; }
    virtual void SetRotation(SInt16 rotation) { mRotation = rotation; }
    // An untilted arc: framed straight into the port.
    virtual bool IsOval() const { return mRotation == Untilted && mLineSpace == 0; }

    // Where the arrowheads' tips are drawn, from the frame's top-left corner, and the compass
    // steps (0 to 15, 0 up, growing clockwise) a floor pin made from them faces.
    virtual Point GetHeadArrowPosition() const;
    virtual Point GetTailArrowPosition() const;
    virtual UInt8 GetHeadArrowDirection() const;
    virtual UInt8 GetTailArrowDirection() const;

    // The half axes of the curve's first turn (offscreen pixels, except for ovals and the cursor)
    // and the length of an arrowhead's strokes.
    virtual float CalcHeight() const;
    virtual float CalcWidth() const;
    virtual SInt16 CalcArrowDelta() const;
    // What the sign draws, in local coordinates.
    virtual Rect CalcDrawingLimits() const;

    // Arrowheads by the way they point; each is two strokes from the tip.
    enum EArrowHead : UInt8 {
        TopArrow,         // points right
        RightTopArrow,    // down and right
        RightArrow,       // down
        RightBottomArrow, // down and left
        BottomArrow,      // left
        LeftBottomArrow,  // up and left
        LeftArrow,        // up
        LeftTopArrow,     // up and right
    };
    virtual EArrowHead ChooseHeadArrow() const;
    virtual EArrowHead ChooseTailArrow() const;

    // The curve as drawn: its points in drawing order (the first is moved to, the others lined to)
    // and the arrowheads' strokes, in the coordinates of the image it is drawn into.
    struct SArrowStrokes {
        Point tip, first, second;
    };
    struct STrace {
        std::vector<Point> curve;
        std::optional<SArrowStrokes> head, tail;
        Rect image{};   // the image's rectangle: the offscreen bounds, or the frame
        Rect frame{};   // the frame the image is copied onto
        SInt32 pen = 1; // the pen's side in image pixels
    };
    // The trace of the sign drawn into r. A long spiral is thousands of steps of trigonometry,
    // and a window redraws a sign where it stands again and again: the last trace is kept, with
    // everything it was worked out from, and used while none of that changes. A score holds many
    // spirals of one size and form, so the traces of the spirals traced last are shared too.
    STrace Trace(const Rect& r) const;
    // The trace worked out now, nothing kept or shared: what every kept trace must equal.
    STrace TraceAnew(const Rect& r) const;

    CSymbol* Copy(bool keepNumbers) override;
    Boolean ShiftKeyCopiesOnPlacement() const override { return false; }
    void FlipHorizontal(UInt8 how) override;
    void FlipVertical(UInt8 how) override;
    void GetFlipFrameSize(SDimension16& outSize) const override;
    // The mask is kept for the mask commands; it does not change the drawing.
    void SetMask(SInt16 mask) override { mMask = static_cast<UInt8>(mask & 0xFF); }
    SInt16 GetMask() const override { return mMask; }
    SInt32 CalcRightSideOfFrame() const override;

    // A click hits the curve or its arrowheads within 3 pixels; a selected spiral anywhere in its
    // frame.
    Boolean PointIsInFrame(SInt32 h, SInt32 v) const override;
    void DrawSelf() override;
    void DoQDInstructions(Rect& r) override;
    void DrawForPICT(Rect& frame) override;
    void DrawForCursor() override;
    void PrintPanelSelf(const PanelSpec& panel) override;
    void WriteInfoToHandle(CHandleStream& stream, Point offset) override;

protected:
    // With Shift held at the mouse-down, the size drag keeps the frame square.
    void SizeDragStep(Rect n, Rect& o, bool rightMoves, bool bottomMoves,
                      const SMouseDownEvent& event) override;

    // Draws the trace into the current port (the offscreen image, or the port itself).
    void DoGWorldDrawing(const STrace& trace);
    // Frames the untilted arc of r inset by the arrow delta, with its arrowheads.
    void DrawOval(const Rect& r, const STrace& trace);
    static void DrawArrowStrokes(const SArrowStrokes& arrow);
    // Traces the curve as layout lays it out, with a line thickness of the layout's, and copies
    // it onto r.
    void DrawTraced(const Rect& r, const UTracedImage::SLayout& layout, SInt32 thickness);

    SInt16 mDegrees = 360;
    SInt16 mStartAngle = 180;
    SInt16 mDirection = Clockwise;
    SInt16 mLineSpace = 0;
    UInt8 mMask = 0;
    bool mHeadArrow = false;
    bool mTailArrow = false;
    UInt8 mSelectable = 1;
    SInt16 mRotation = Untilted;
    RGBColor mBackColor = RGBWhite;
    UInt8 mDrawingForCursor = 0;

private:
    // Everything a trace is worked out from.
    struct STraceInputs {
        const std::type_info* kind = nullptr; // a kind of spiral may choose other arrowheads
        Rect r{};                             // where the curve is laid out
        float magnification = 0;              // of its lengths
        SInt32 thickness = 0;                 // its line's, at that magnification
        SInt16 degrees = 0, startAngle = 0, direction = 0, lineSpace = 0, rotation = 0;
        bool headArrow = false, tailArrow = false;
        UInt8 drawingForCursor = 0;
        bool operator==(const STraceInputs&) const = default;
    };
    using SKeptTrace = std::pair<STraceInputs, std::shared_ptr<const STrace>>;
    STraceInputs TraceInputs(const UTracedImage::SLayout& layout, SInt32 thickness) const;
    // The screen's trace of r: laid out on r at the view's magnification.
    STraceInputs ScreenTraceInputs(const Rect& r) const;
    STrace Trace(const STraceInputs& in) const;
    STrace TraceAnew(const STraceInputs& in) const;
    // The length of an arrowhead's strokes for a line of thickness.
    SInt16 ArrowDelta(SInt32 thickness) const;
    // The trace of in from the spirals traced last, or worked out now and shared from then on.
    std::shared_ptr<const STrace> SharedTrace(const STraceInputs& in) const;
    // Two: the drawing's frame, and the frame at (0, 0) that clicks and extents ask about.
    mutable std::optional<SKeptTrace> mKeptTraces[2];
    mutable UInt8 mNextKept = 0;
};
