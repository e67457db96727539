#pragma once
// A support bow: a stroke of three straight segments through its two ends and two inner points,
// single or double. Up and down bows are arches with a flat part along the frame's top or bottom
// edge; left and right bows are stepped strokes from one corner of the frame to the opposite one.
// The user reshapes it by dragging the ends and the inner points.
//
// The points are offsets from the frame's top-left corner.

#include "CBow.h"

class CSupportBow : public CBow {
public:
    static constexpr UInt8 kRecordType = 24;
    static constexpr OSType kUserCon = FourCC("SBow");
    // Point handles.
    enum : SInt16 { kLeftEnd = 1, kRightEnd = 3, kInsideLeft = 4, kInsideRight = 5 };

    // A new bow one square large, to be queued for placement.
    static CSupportBow* MakeSupportBow(UInt8 direction);

    CSupportBow(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, UInt8 direction);
    // Reads a support bow record after its type code; the points are used as read.
    CSupportBow(CHandleStream& stream, SInt16 version);
    CSupportBow(const CSupportBow& source);

    // The points from the frame: the inner points one frame height in from the sides, or an
    // eighth of the width when the frame is less than four times as wide as high.
    void SetPoints() override;
    virtual Point GetLeft() const { return mLeft; }
    virtual void SetLeft(Point p) { mLeft = p; }
    virtual Point GetRight() const { return mRight; }
    virtual void SetRight(Point p) { mRight = p; }
    virtual Point GetInsideLeft() const { return mInsideLeft; }
    virtual void SetInsideLeft(Point p) { mInsideLeft = p; }
    virtual Point GetInsideRight() const { return mInsideRight; }
    virtual void SetInsideRight(Point p) { mInsideRight = p; }
    // Single (0) or double (1).
    void SetLineType(UInt8 lineType) override;

    void DrawBow(const Rect& r) override;
    virtual void DrawUpSupportBow(Rect r);
    virtual void DrawDownSupportBow(Rect r);
    virtual void DrawRightSupportBow(Rect r);
    virtual void DrawLeftSupportBow(Rect r);
    void DrawResizeHandles() override;
    // The point handle under where, both in the superview's coordinates; 0 for none.
    virtual SInt16 IsClickInResizeHandle(const Point& where, const Rect& frame) const;
    using CBow::IsClickInResizeHandle;

    CSymbol* Copy(bool keepNumbers) override;
    // Mirrors the points in the frame; left and right bows change sides.
    void FlipHorizontal(UInt8 how) override;
    // Up and down bows turn over; left and right bows flip as they do horizontally.
    void FlipVertical(UInt8 how) override;
    void Enlarge(float factor) override;
    void SizeSelf(const SMouseDownEvent& event) override;
    // Drags the point under the click (the left end when none is).
    void ResizeSelf(const SMouseDownEvent& event) override;
    virtual void ResizeUpSupportBow(const SMouseDownEvent& event);
    virtual void ResizeDownSupportBow(const SMouseDownEvent& event);
    virtual void ResizeRightSupportBow(const SMouseDownEvent& event);
    virtual void ResizeLeftSupportBow(const SMouseDownEvent& event);
    void WriteInfoToHandle(CHandleStream& stream, Point offset) override;

protected:
    // The points of a resize drag in the superview's coordinates.
    struct SPagePoints {
        Point left, right, insideLeft, insideRight;
    };
    // One pass of a resize drag: moves the candidate frame n for an end dragged to m and puts the
    // ends where they stand on n.
    using ResizeRule = void (CSupportBow::*)(SInt16 handle, Point m, Rect& n, SPagePoints& pts);
    void ResizeWith(const SMouseDownEvent& event, ResizeRule rule);
    void ArchRule(SInt16 handle, Point m, Rect& n, SPagePoints& pts);
    void SideRule(SInt16 handle, Point m, Rect& n, SPagePoints& pts);
    // Whether a resize drag may apply n.
    bool IsGoodCandidate(const Rect& n, const SPagePoints& pts, bool option) const;

    Point mLeft{-1, -1};
    Point mRight{-1, -1};
    Point mInsideLeft{-1, -1};
    Point mInsideRight{-1, -1};
};
