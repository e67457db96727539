#include "CDiagonalToggleButton.h"

#include "Icons.h"

#include <cstdlib>

Boolean CDiagonalToggleButton::PointIsInDiagonalFrame(SInt32 h, SInt32 v) const {
    Rect frame;
    CalcPortFrameRect(frame);
    if (h < frame.left || h >= frame.right || v < frame.top || v >= frame.bottom) {
        return false;
    }
    // Along the diagonal from the bottom-left corner up to the top-right one, the distance from
    // the left edge equals the distance from the bottom edge.
    return std::abs((h - frame.left) - (frame.bottom - v)) <= kReach;
}

Boolean CDiagonalToggleButton::PointIsInFrame(SInt32 h, SInt32 v) const {
    if (!PointIsInDiagonalFrame(h, v)) {
        return false;
    }
    if (GetGraphicsType() != FourCC("ICN#")) {
        return true;
    }
    Rect frame;
    CalcPortFrameRect(frame);
    return PtInIconID(Point{v, h}, &frame, kAlignNone, GetGraphicID(GetValue() != 0, false));
}

Boolean CDiagonalToggleButton::IsHitBy(SInt32 h, SInt32 v) {
    return PointIsInFrame(h, v) && IsEnabled();
}
