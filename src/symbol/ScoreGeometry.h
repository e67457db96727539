#pragma once
// The size rules of staves and measures as plain arithmetic, so that the views and the score's
// staff placement share one formula and each rule can be checked on its own numbers.
//
// Integer divisions and conversions of floats truncate toward zero. Results are 32-bit: a staff
// taller than 32767 pixels is an ordinary long score at a high magnification.

#include "MacTypes.h"
#include "ScoreTypes.h"

// What the height and baseline of a measure depend on.
struct SMeasureShape {
    SInt32 beats = 0;
    SInt32 squaresPerBeat = 0;
    float upbeat = 0.0f;
    bool startingPosition = false;
    SInt32 topBarline = NoBarline;
    SInt32 bottomBarline = NoBarline;
};
SMeasureShape MeasureShapeOf(const SMeasureInfo& info);

// The height of a measure: upbeat, starting-position area, beats and the extra pixels of its
// opening and closing lines (these are pixels at every magnification).
SInt32 MeasureHeight(const SMeasureShape& m, SInt32 sq);
// The y of the measure's real start line, above the upbeat and the starting position, in a
// frame whose bottom is frameBottom.
SInt32 MeasureBaseline(const SMeasureShape& m, SInt32 frameBottom, SInt32 sq, float mag);
// The x of the centre line in a frame whose left edge is frameLeft.
SInt32 MeasureCenter(SInt32 frameLeft, SInt32 interior, SInt32 lExterior, SInt32 sq, float mag);

// A staff's width: sq x (I + L + R) - 1, one pixel less with left exterior columns.
SInt32 StaffWidth(SInt32 interior, SInt32 lExterior, SInt32 rExterior, SInt32 sq);
// The x of a staff's centre line from its left edge.
SInt32 StaffCenter(SInt32 interior, SInt32 lExterior, SInt32 sq, float mag);
// The height of a staff about to be made from the dialogs' records with the given pads.
SInt32 NewStaffHeight(const SStaffData& d, const SMeasureInfo& m, SInt32 sq, SInt32 topPad, SInt32 bottomPad);
// What the vertical alignment of staves on a page compares: upbeat, starting position (2 squares
// when there is none) and a double opening line.
SInt32 PreStaffSize(const SMeasureInfo& bottom, UInt8 lineFlags, SInt32 sq);
