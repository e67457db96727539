#pragma once
// A half support bow: half of a support bow, a stroke slanted from a corner of the frame to an
// inner point on the top or bottom edge and on flat along that edge to the other side, single or
// double. Its four directions name where the slant starts: 4 up left, 5 up right, 6 down left,
// 7 down right. The user slides the inner point along its edge.
//
// The inner point is an offset from the frame's top-left corner; only its horizontal part counts.

#include "CBow.h"

class CHalfSupportBow : public CBow {
public:
    static constexpr UInt8 kRecordType = 34;
    static constexpr OSType kUserCon = FourCC("HSBw");
    enum : UInt8 { UpLeftHalf = 4, UpRightHalf = 5, DownLeftHalf = 6, DownRightHalf = 7 };
    // The inner point's handle; the frame's own are those of every stretch sign.
    enum : SInt16 { kInsideHandle = 5 };

    // A new bow one square large, to be queued for placement.
    static CHalfSupportBow* MakeHalfSupportBow(UInt8 direction);

    CHalfSupportBow(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, UInt8 direction);
    // Reads a half support bow record after its type code; the point is used as read.
    CHalfSupportBow(CHandleStream& stream, SInt16 version);
    CHalfSupportBow(const CHalfSupportBow& source);

    // The inner point from the frame, as a support bow places its inner points.
    void SetPoints() override;
    virtual Point GetInside() const { return mInside; }
    virtual void SetInside(Point p) { mInside = p; }
    // Single (0) or double (1).
    void SetLineType(UInt8 lineType) override;

    void DrawBow(const Rect& r) override;
    virtual void DrawUpRightHalfSupportBow(Rect r);
    virtual void DrawDownRightHalfSupportBow(Rect r);
    virtual void DrawUpLeftHalfSupportBow(Rect r);
    virtual void DrawDownLeftHalfSupportBow(Rect r);
    // The stretch sign's handles and the inner point's.
    void DrawResizeHandles() override;
    // The inner point's handle (5) when where is near it, else the stretch sign's zones.
    SInt16 IsClickInResizeHandle(const Point& where, const Rect& frame, Point& grab) const override;

    CSymbol* Copy(bool keepNumbers) override;
    // 4 and 5, 6 and 7 exchange, the inner point mirrored in the frame's width.
    void FlipHorizontal(UInt8 how) override;
    // 4 and 6, 5 and 7 exchange.
    void FlipVertical(UInt8 how) override;
    void Enlarge(float factor) override;
    void SizeSelf(const SMouseDownEvent& event) override;
    // The inner point slides along its edge within the frame; any other grab resizes the frame
    // as for every stretch sign, the point keeping its offset from the left side.
    void ResizeSelf(const SMouseDownEvent& event) override;
    void WriteInfoToHandle(CHandleStream& stream, Point offset) override;

protected:
    bool OnTopEdge() const { return mDirection == UpLeftHalf || mDirection == UpRightHalf; }

    Point mInside{-1, -1};
};
