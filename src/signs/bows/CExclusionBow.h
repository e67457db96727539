#pragma once
// An exclusion bow: an inclusion bracket (a straight side with rounded ends) whose side is
// interrupted by a bulge, half an oval swelling from the side across the frame. The bracket is on
// the left (direction 2) or the right (any other direction) of the frame; two points give the top
// and the bottom of the bulge, which the user drags to grow or shrink it about its middle.
//
// The points are offsets from the frame's top-left corner. A third point, the bulge's depth, is
// kept and written for the record's sake; nothing draws with it.

#include "CBow.h"

class CExclusionBow : public CBow {
public:
    static constexpr UInt8 kRecordType = 26;
    static constexpr OSType kUserCon = FourCC("EBow");
    // Handles: the bulge, and the frame's top, bottom, left and right.
    enum : SInt16 { kBulge = 8, kTopEdge = 10, kBottomEdge = 11, kLeftSide = 1, kRightSide = 3 };

    // A new bow one square large, to be queued for placement.
    static CExclusionBow* MakeExclusionBow(UInt8 direction);

    // The bulge two squares high in the middle of the frame.
    CExclusionBow(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, UInt8 direction);
    // Reads an exclusion bow record after its type code; the points are used as read.
    CExclusionBow(CHandleStream& stream, SInt16 version);
    CExclusionBow(const CExclusionBow& source);

    virtual Point GetArcTop() const { return mArcTop; }
    virtual void SetArcTop(Point p) { mArcTop = p; }
    virtual Point GetArcBottom() const { return mArcBottom; }
    virtual void SetArcBottom(Point p) { mArcBottom = p; }
    virtual Point GetArcDepth() const { return mArcDepth; }
    virtual void SetArcDepth(Point p) { mArcDepth = p; }
    // Always single and solid.
    void SetLineType(UInt8) override {}
    // The bulge two squares high in the middle of the frame, on the bracket's side.
    void SetPoints() override;

    void DrawSelf() override;
    void DrawBow(const Rect& r) override;
    virtual void DrawLeftExclusionBow(Rect r);
    virtual void DrawRightExclusionBow(Rect r);
    void DrawResizeHandles() override;
    // The handle under where, both in the superview's coordinates: the bulge when near its
    // bottom point, else the frame's thirds and halves; 0 outside.
    virtual SInt16 IsClickInResizeHandle(const Point& where, const Rect& frame) const;
    using CBow::IsClickInResizeHandle;

    CSymbol* Copy(bool keepNumbers) override;
    // Moves the bracket and the bulge to the other side.
    void FlipHorizontal(UInt8 how) override;
    void Enlarge(float factor) override;
    void SizeSelf(const SMouseDownEvent& event) override;
    void ResizeSelf(const SMouseDownEvent& event) override;
    void WriteInfoToHandle(CHandleStream& stream, Point offset) override;

protected:
    bool IsLeft() const { return mDirection == LeftBow; }
    // The horizontal offset of the bracket's side in a frame w wide.
    SInt32 SideOffset(SInt32 w) const { return IsLeft() ? 0 : w - 1; }
    // The bracket's straight side from top to bottom at h, interrupted by the bulge.
    void DrawSide(SInt32 h, SInt32 top, SInt32 bottom, const Rect& r);

    Point mArcTop;
    Point mArcBottom;
    Point mArcDepth;
};
