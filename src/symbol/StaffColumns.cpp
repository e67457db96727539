#include "StaffColumns.h"

#include <cstdlib>

SGridMove SnapInScore(SInt32 h, SInt32 v, SInt32 height, SInt32 sq) {
    if (sq <= 0) {
        return {};
    }
    return {-(h % sq), -((v + height) % sq)};
}

std::vector<SInt32> ColumnStarts(const SStaffSnap& s) {
    std::vector<SInt32> starts;
    const SInt32 sq = s.sq;
    if (sq <= 0) {
        return starts;
    }
    const SInt32 half = s.interior / 2;
    const SInt32 lb = s.centre - (half * sq - s.magnification);
    const SInt32 rb = s.centre + half * sq - s.magnification;
    for (SInt32 k = 0; k < s.leftExterior; ++k) {
        starts.push_back(k * sq);
    }
    for (SInt32 k = 0; k < half; ++k) {
        starts.push_back(lb + k * sq);
    }
    for (SInt32 k = 0; k < half; ++k) {
        starts.push_back(s.centre + k * sq);
    }
    // The right exterior columns, and the odd interior column of a staff with an odd count, which
    // lies right of the right staff line; a column must fit the staff's width.
    for (SInt32 start = rb; start + sq <= s.width + 1; start += sq) {
        starts.push_back(start);
    }
    return starts;
}

bool SnapInStaff(const SStaffSnap& s, SInt32 x, SInt32 y, SInt32 height, SGridMove& move) {
    const SInt32 sq = s.sq;
    if (sq <= 0) {
        move = {};
        return true;
    }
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

    // Horizontal: the nearest column edge, by one rule on both sides of the centre line, so that
    // a sign meant for a column beside a line lands there alike on either side.
    SInt32 dx = 0;
    const std::vector<SInt32> starts = ColumnStarts(s);
    if (x < 0 || starts.empty()) {
        // Left of the staff: the nearer edge of the squares counted from its left edge.
        dx = -(x % sq);
        if (dx < (-sq) / 2) {
            dx += sq;
        }
    } else {
        dx = starts.front() - x;
        for (const SInt32 start : starts) {
            if (std::abs(start - x) < std::abs(dx)) {
                dx = start - x;
            }
        }
    }
    move = {dx, -r};
    return true;
}
