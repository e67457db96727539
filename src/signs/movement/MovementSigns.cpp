/*
 * Builds the pane and view descriptions of new signs, holds a dragged width within limits, and
 * grows or shrinks a white margin together with the sign around it. The width functions move just
 * the edge being dragged, so the opposite edge stays put.
 */
#include "MovementSigns.h"

#include "CSymbol.h"
#include "globals.h"

#include <algorithm>

void NewSignInfo(SInt32 width, SInt32 height, OSType userCon, SPaneInfo& pane, SViewInfo& view) {
    pane = SPaneInfo{};
    pane.width = width;
    pane.height = height;
    pane.visible = true;
    pane.enabled = true;
    pane.userCon = static_cast<SInt32>(userCon);
    view = SViewInfo{};
    view.imageSize = {width, height};
    view.scrollUnit = {0, 0};
}

void HoldWidth(Rect& n, bool rightMoves, SInt32 minimum, SInt32 maximum) {
    SInt32 width = std::max(n.right - n.left, minimum);
    if (maximum > 0) {
        width = std::min(width, maximum);
    }
    if (rightMoves) {
        n.right = n.left + width;
    } else {
        n.left = n.right - width;
    }
}

void HoldOneOrTwoSquares(Rect& n, bool rightMoves, bool option) {
    const SInt32 sq = std::max<SInt32>(1, gSqSize);
    if (option) {
        HoldWidth(n, rightMoves, sq / 2, 0);
    } else {
        HoldWidth(n, rightMoves, sq, 2 * sq);
    }
}

void ChangeMargin(CSymbol& sign, SInt16& margin, SInt16 by) {
    sign.Refresh(); // what the frame leaves behind
    margin = static_cast<SInt16>(margin + by);
    // Moving up by `by` and growing by twice that adds equal strips above and below: 3 raises the
    // top by 3 and adds 6 to the height.
    sign.MoveBy(0, -by, false);
    sign.ResizeFrameBy(0, 2 * by, false);
    sign.ResizeImageBy(0, 2 * by, false);
    sign.Refresh();
}
