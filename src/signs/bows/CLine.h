#pragma once
// A free straight line: a stretch sign drawn in one of eight directions inside its frame (the
// four diagonals from corner to corner, the four straight lines through the middle), solid or
// dashed, with an optional arrowhead at either end and an optional white band under the stroke
// (the mask) that clears staff lines beneath it. The line tool drags it out; the staff-connect
// and measure-repeat commands make straight ones.
//
// A straight line's frame is 6 pixels wider across the line while it has an arrowhead or a mask,
// so that the arrowhead's wings or the white band fit in; a thin diagonal frame grows the same
// way once when an arrowhead is set.

#include "CStretchSymbol.h"

class CLine : public CStretchSymbol {
public:
    // Directions. The head arrowhead belongs to the end point, the tail arrowhead to the start.
    enum : UInt8 {
        UpRightLine = 1,
        DownRightLine = 2,
        DownLeftLine = 3,
        UpLeftLine = 4,
        StraightUpLine = 5,
        StraightDownLine = 6,
        StraightRightLine = 7,
        StraightLeftLine = 8,
    };
    // Line types.
    enum : SInt16 { SolidLine = 0, DashedLine = 2 };
    // Arrowhead kinds.
    enum : UInt8 { NoArrowhead = 0, OpenArrowhead = 1, DoubleArrowhead = 2, ClosedArrowhead = 4 };

    static constexpr UInt8 kRecordType = 12;
    static constexpr OSType kUserCon = FourCC("Line");
    // Records carry the mask from this version on.
    static constexpr SInt16 kFirstMaskVersion = 4400;
    // A selected straight line blinks at this interval (ticks).
    static constexpr UInt32 kBlinkInterval = 25;
    // How far the frame grows across the line for an arrowhead or a mask.
    static constexpr SInt32 kArrowGrowth = 6;

    // A new line at the magnification: frame and line thickness trunc(gMagFactor), no superview,
    // pointing down to the right until its size drag says otherwise.
    static CLine* MakeLine();

    CLine(const SPaneInfo& paneInfo, const SViewInfo& viewInfo);
    // Reads a line record after its type code; the mask only from kFirstMaskVersion on.
    CLine(CHandleStream& stream, SInt16 version);
    CLine(const CLine& source);

    // Solid, no arrowheads, no mask, thickness 1, down to the right.
    virtual void Initialize();

    // Takes 0 and 2; any other value leaves the line type as it is.
    virtual void SetLineType(UInt8 lineType);
    virtual SInt16 GetLineType() const { return mLineType; }
    virtual UInt8 GetDirection() const { return mDirection; }
    // Changes no frame.
    virtual void SetDirection(UInt8 direction) { mDirection = direction; }
    // Setting an arrowhead may grow or shrink the frame (see the class comment); nothing is
    // redrawn, except that removing one invalidates the line's frame first.
    virtual void SetHeadArrowhead(UInt8 kind);
    virtual UInt8 GetHeadArrowhead() const { return mHeadArrowhead; }
    virtual void SetTailArrowhead(UInt8 kind);
    virtual UInt8 GetTailArrowhead() const { return mTailArrowhead; }

    // r is one pixel across and the line is not already straight that way.
    virtual Boolean isHorizontalLine(const Rect& r) const;
    virtual Boolean isVerticalLine(const Rect& r) const;
    // The compass step (0 up, 4 right, 8 down, 12 left, clockwise) of the head end.
    virtual UInt8 CalcLineSlope() const;
    virtual UInt8 CalcRotation() const;
    // The arrow size: trunc(3 x gMagFactor) + 2.
    virtual SInt16 CalcArrowDelta() const;
    // The base grab zones, except that a straight line is always grabbed at one of its ends.
    SInt16 IsClickInResizeHandle(const Point& p, const Rect& r, Point& grab) const override;

    // The direction the line is drawn in within r: a diagonal in a frame one pixel across is
    // drawn as the straight line it looks like.
    UInt8 DirectionDrawnIn(const Rect& r) const;
    // Makes that direction the line's own; the drags and the reader call it, so that drawing
    // never has to change the line.
    void NormalizeThinFrame();

    virtual void DrawUpRightLine(Rect r);
    virtual void DrawDownLeftLine(Rect r);
    virtual void DrawUpLeftLine(Rect r);
    virtual void DrawDownRightLine(Rect r);
    virtual void DrawVerticalDownLine(Rect r);
    virtual void DrawVerticalUpLine(Rect r);
    virtual void DrawHorizontalRightLine(Rect r);
    virtual void DrawHorizontalLeftLine(Rect r);
    // A white stroke 4 pixels thicker than the line, under it from a to b.
    virtual void DrawMask(Point a, Point b);
    // An arrowhead of a diagonal line with its apex at anchor; returns where the stroke ends.
    virtual Point DrawHeadArrow(Point anchor, UInt8 kind);
    virtual Point DrawTailArrow(Point anchor, UInt8 kind);
    // Arrowheads of straight lines with their apex at p.
    virtual void DrawArrowUp(Point p, UInt8 kind);
    virtual void DrawArrowRight(Point p, UInt8 kind);
    virtual void DrawArrowDown(Point p, UInt8 kind);
    virtual void DrawArrowLeft(Point p, UInt8 kind);

    // While selected, any point of the frame; otherwise only near the drawn line.
    Boolean PointIsInFrame(SInt32 h, SInt32 v) const override;
    void DrawSelf() override;
    void DoQDInstructions(Rect& r) override;
    void DrawResizeHandles() override;
    CSymbol* Copy(bool keepNumbers) override;
    // A selected straight line blinks; a diagonal one marches its ants.
    void SpendTime(const EventRecord& event) override;
    void FlipHorizontal(UInt8 how) override;
    void FlipVertical(UInt8 how) override;
    // The frame grows to hold a stroke of the thickness (not for thick dashed lines).
    void SetLineThickness(SInt32 thickness) override;
    void SetMask(SInt16 mask) override;
    SInt16 GetMask() const override { return mMask; }
    void WriteInfoToHandle(CHandleStream& stream, Point offset) override;
    // The tool's drag: free, or with Shift in steps of 45 degrees.
    void SizeSelf(const SMouseDownEvent& event) override;
    // Moves the grabbed side or end to any size; the direction stays, unless the frame ends up
    // one pixel across.
    void ResizeSelf(const SMouseDownEvent& event) override;
    Boolean IsGoodSizeForStdResize(const Rect& n) const override;

protected:
    bool IsStraightVertical() const { return mDirection == StraightUpLine || mDirection == StraightDownLine; }
    bool IsStraightHorizontal() const {
        return mDirection == StraightRightLine || mDirection == StraightLeftLine;
    }
    // The frame rules of the arrowhead setters; end is the arrowhead being set, other the one
    // at the opposite end.
    void SetArrowhead(UInt8& end, UInt8 other, UInt8 kind);
    // Takes the arrowheads off, gives the line the direction mirrored gives its own, and puts
    // them back on.
    void Mirror(const UInt8 (&mirrored)[9]);
    // Grows the frame and the image by (dw, dh) and moves the frame by (dh, dv), without redrawing.
    void GrowBy(SInt32 dw, SInt32 dh, SInt32 moveH, SInt32 moveV);
    // One diagonal: mask, arrowheads, stroke.
    void DrawDiagonal(Point start, Point end);
    // The arrowhead of a diagonal line pointing along (dx, dy) (dy counted upward).
    Point DrawDiagonalArrow(Point p, UInt8 kind, float dx, float dy);
    void DrawStroke(Point a, Point b);
    // One straight line: mask, stroke, and the arrowheads with their apexes at the given points.
    using ArrowDrawer = void (CLine::*)(Point, UInt8);
    void DrawStraight(Point start, Point end, Point headApex, Point tailApex, ArrowDrawer head,
                      ArrowDrawer tail);

    SInt16 mLineType = SolidLine;
    UInt8 mDirection = DownRightLine;
    UInt8 mHeadArrowhead = NoArrowhead;
    UInt8 mTailArrowhead = NoArrowhead;
    SInt16 mMask = 0;
};
