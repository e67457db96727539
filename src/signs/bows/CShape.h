#pragma once
// A free shape: a quarter-circle curve with optional arrowheads at either end, a rectangle, an
// oval, a diamond, or an open floor-plan box (its left side, bottom and right side). Curves,
// rectangles and ovals may be dashed; the mask paints a rectangle, oval or diamond white, puts a
// white area under the box and a white band under a curve.
//
// A curve is the quarter of an oval twice the size of the frame: it joins two opposite corners
// of the frame and bulges toward a third. Its direction names the corner of its head end.

#include "CStretchSymbol.h"

enum : UInt8 { curveType = 1, rectType = 2, ovalType = 3, diamondType = 4, floorplanType = 5 };
// The size new shapes start with.
inline constexpr SDimension16 defaultSize{1, 1};

class CShape : public CStretchSymbol {
public:
    // Curve directions: the corner of the head end.
    enum : UInt8 { UpRight = 1, DownRight = 2, DownLeft = 3, UpLeft = 4 };
    // Line types.
    enum : SInt16 { SolidLine = 0, DashedLine = 2 };
    // Arrowhead kinds.
    enum : UInt8 { NoArrowhead = 0, OpenArrowhead = 1, DoubleArrowhead = 2, ClosedArrowhead = 4 };

    static constexpr OSType kUserCon = FourCC("Shap");

    // A new shape of the kind, trunc(gMagFactor x size) pixels, line thickness trunc(gMagFactor).
    static CShape* MakeShape(UInt8 kind, SDimension16 size);

    CShape(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, UInt8 kind);
    // Reads the record's fields after its type code; every version reads the same. An arrowhead
    // of no known kind is read as none.
    CShape(CHandleStream& stream, SInt16 version);
    CShape(const CShape& source);

    UInt8 GetType() const { return mType; }
    // Only curves have a direction: other kinds ignore the setter and answer 0.
    void SetDirection(UInt8 direction);
    UInt8 GetDirection() const { return mType == curveType ? mDirection : 0; }
    void SetArrowHeadType(UInt8 kind) { mArrowHeadType = kind; }
    void SetArrowTailType(UInt8 kind) { mArrowTailType = kind; }
    UInt8 GetArrowHeadType() const { return mArrowHeadType; }
    UInt8 GetArrowTailType() const { return mArrowTailType; }
    void SetArrowHeadSize(SInt16 size) { mArrowHeadSize = static_cast<UInt8>(size & 0xFF); }
    void SetArrowTailSize(SInt16 size) { mArrowTailSize = static_cast<UInt8>(size & 0xFF); }
    UInt8 GetArrowHeadSize() const { return mArrowHeadSize; }
    UInt8 GetArrowTailSize() const { return mArrowTailSize; }
    void SetLineType(UInt8 lineType) { mLineType = lineType; }
    UInt8 GetLineType() const { return static_cast<UInt8>(mLineType & 0xFF); }
    void SetFillPattern(SInt32 pattern) { mFillPattern = pattern; }
    SInt32 GetFillPattern() const { return mFillPattern; }
    void SetFillColor(const RGBColor& color) { mFillColor = color; }
    RGBColor GetFillColor() const { return mFillColor; }

    // The arrow size of shapes: 3 pixels at every magnification.
    virtual SInt16 CalcArrowDelta() const { return 3; }
    // Less than three squares high and lower than wide.
    virtual Boolean IsFlatCurve() const;
    // At most two squares wide and narrower than high.
    virtual Boolean IsSkinnyCurve() const;
    virtual void DrawDiamond(Rect r);
    virtual void DrawCurve(Rect r);
    virtual void DrawHeadArrow(Rect r);
    virtual void DrawTailArrow(Rect r);
    // Arrowheads with their apex at p pointing to a compass step: 0 up, 2 up right, 4 right and
    // so on clockwise.
    virtual void DrawArrow0(Point p, UInt8 kind);
    virtual void DrawArrow2(Point p, UInt8 kind);
    virtual void DrawArrow4(Point p, UInt8 kind);
    virtual void DrawArrow6(Point p, UInt8 kind);
    virtual void DrawArrow8(Point p, UInt8 kind);
    virtual void DrawArrow10(Point p, UInt8 kind);
    virtual void DrawArrow12(Point p, UInt8 kind);
    virtual void DrawArrow14(Point p, UInt8 kind);
    // The direction the size drag gives for the mouse's quadrant (the direction's number): with
    // Control held a curve takes the opposite one, so that it bulges the other way.
    virtual UInt8 GetShapeSizeSelfDirection(UInt8 quadrant) const;

    // Anywhere in the frame, except that an unselected curve larger than two squares is hit
    // only on its bulging side.
    Boolean PointIsInFrame(SInt32 h, SInt32 v) const override;
    void DrawSelf() override;
    void DoQDInstructions(Rect& r) override;
    CSymbol* Copy(bool keepNumbers) override;
    // Curves change direction, their arrowheads going with their ends; other kinds beep.
    void FlipHorizontal(UInt8 how) override;
    void FlipVertical(UInt8 how) override;
    // Stores the low byte and redraws.
    void SetMask(SInt16 mask) override;
    SInt16 GetMask() const override { return mMask; }
    void WriteInfoToHandle(CHandleStream& stream, Point offset) override;
    // The tool's drag: whole squares, at least one (Option: any size above half a square;
    // Shift: square).
    void SizeSelf(const SMouseDownEvent& event) override;
    // Any size above half a square.
    Boolean IsGoodSizeForStdResize(const Rect& n) const override;

protected:
    // The arrowhead with apex p and wings p + w1, p + w2; a double one repeats it from p + second.
    void DrawArrow(Point p, UInt8 kind, Point w1, Point w2, Point second);
    // A curve flip: the new direction, with head and tail exchanged so that each arrowhead stays
    // at the end it was drawn at, mirrored.
    void FlipCurve(const UInt8 (&mirrored)[5]);

    UInt8 mType = rectType;
    UInt8 mDirection = UpRight;
    UInt8 mArrowHeadType = NoArrowhead;
    UInt8 mArrowHeadSize = 0;
    UInt8 mArrowTailType = NoArrowhead;
    UInt8 mArrowTailSize = 0;
    SInt16 mLineType = SolidLine;
    SInt32 mFillPattern = 0;
    RGBColor mFillColor = RGBWhite;
    UInt8 mMask = 0;
};
