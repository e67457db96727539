#pragma once
// The arithmetic behind a sign's position relative to the columns of a staff and behind snapping
// a sign to the grid of squares. Kept free of views so that every boundary can be checked alone.
//
// Integer divisions truncate toward zero and remainders take the sign of the dividend, as the
// language does; the snapping rules below depend on that for signs left of a staff's origin.

#include "MacTypes.h"

#include <vector>

// Where a sign stands across a staff: d is the sign's image h minus the staff's image h.
struct SStaffColumns {
    SInt32 sq = 7;            // the grid square
    SInt32 width = 0;         // W, the staff's image width
    SInt32 interior = 0;      // I, interior columns
    SInt32 leftExterior = 0;  // L
    SInt32 rightExterior = 0; // R

    // C, the staff's centre line.
    SInt32 Centre() const { return (interior / 2 + leftExterior) * sq; }
    SInt32 LeftEdge() const { return sq * leftExterior; }
    SInt32 RightEdge() const { return width - sq * rightExterior; }

    bool IsOnLeftOutside(SInt32 d) const { return d < LeftEdge(); }
    bool IsOnLeftInside(SInt32 d) const { return LeftEdge() <= d && d < Centre(); }
    bool IsInLeftBodyColumn(SInt32 d) const { return LeftEdge() - sq <= d && d < LeftEdge(); }
    bool IsOnRightOutside(SInt32 d) const { return d > RightEdge(); }
    bool IsOnRightInside(SInt32 d) const { return Centre() <= d && d < RightEdge(); }
    // One pixel wider on each side than the left body column: signs drawn flush against the
    // right staff line still count.
    bool IsInRightBodyColumn(SInt32 d) const { return RightEdge() - 1 <= d && d <= RightEdge() + sq; }
};

// A move by (dh, dv).
struct SGridMove {
    SInt32 dh = 0;
    SInt32 dv = 0;
    friend bool operator==(const SGridMove&, const SGridMove&) = default;
};

// In the score: the left edge and the bottom edge go to the grid line at or before them.
SGridMove SnapInScore(SInt32 h, SInt32 v, SInt32 height, SInt32 sq);

// In a staff. x, y are the sign's image location relative to the staff's image.
struct SStaffSnap {
    SInt32 sq = 7;
    SInt32 magnification = 1; // the magnification truncated to an integer
    SInt32 centre = 0;        // the staff's CalcCenter
    SInt32 interior = 0;      // interior columns
    SInt32 width = 0;         // the staff's image width
    bool inStartingPosition = false;
    bool doubleTopLine = false; // line flag 0x20
    SInt32 leftExterior = 0;    // left exterior columns
};
// The left edges of the staff's columns, left to right: the left exterior columns from the staff's
// left edge, the interior columns from the left staff line and from the centre line, and the right
// exterior columns from the right staff line, each column one square wide.
std::vector<SInt32> ColumnStarts(const SStaffSnap& staff);
// The sign's left edge goes to the nearest column edge (the left one of two as near), its bottom
// edge to the nearer grid line. Empty (no move at all) when the sign stands beyond the staff's
// right side.
bool SnapInStaff(const SStaffSnap& staff, SInt32 x, SInt32 y, SInt32 height, SGridMove& move);
