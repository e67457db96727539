#include "StaffColumns.h"

SGridMove SnapInScore(SInt32 h, SInt32 v, SInt32 height, SInt32 sq) {
    if (sq <= 0) {
        return {};
    }
    return {-(h % sq), -((v + height) % sq)};
}

bool SnapInStaff(const SStaffSnap& s, SInt32 x, SInt32 y, SInt32 height, SGridMove& move) {
    const SInt32 sq = s.sq;
    if (sq <= 0) {
        move = {};
        return true;
    }
    const SInt32 halfInterior = s.interior / 2 * sq;
    const SInt32 lb = s.centre - (halfInterior - s.magnification);
    const SInt32 rb = s.centre + halfInterior - s.magnification;

    if (x > s.width) {
        return false;
    }

    // Vertical: the bottom edge to the nearer grid line, counted from the staff's top, with the
    // starting position and a double top line each shifting the grid by two pixels.
    SInt32 r = (y + height) % sq;
    if (s.inStartingPosition) {
        r -= 2;
    }
    if (s.doubleTopLine) {
        r -= 2;
    }
    if (r > sq / 2) {
        r -= sq;
    }

    SInt32 dx = 0;
    if (x < lb - 2) {
        // Left exterior columns: the nearer column edge.
        dx = -(x % sq);
        if (dx < (-sq) / 2) {
            dx += sq;
        }
    } else if (x < s.centre - 2) {
        // Left half of the interior: leans to the right, so a sign meant for the column nearer
        // the centre gets there.
        dx = -((x - lb) % sq);
        if (dx < (-sq) / 3) {
            dx += sq;
        }
    } else if (x <= rb) {
        // Right half of the interior: the nearer edge, but never onto the right staff line.
        dx = -((x - s.centre) % sq);
        if (dx < (-sq) / 2) {
            dx += sq;
        }
        if (x + dx >= rb) {
            dx -= 1;
        }
    } else {
        // Right exterior columns: always the column's left edge.
        dx = -((x - rb) % sq);
    }
    move = {dx, -r};
    return true;
}
