/*
 * Computes pixel sizes and positions of measures and staves from counts of beats, squares and
 * columns, where sq is the pixels in one square. The functions keep no state, and a measure's
 * record is first reduced to the shape that its height and baseline need. Fractions are dropped at
 * each conversion to an integer, so the order of the steps affects the result.
 */
#include "ScoreGeometry.h"

SMeasureShape MeasureShapeOf(const SMeasureInfo& info) {
    return SMeasureShape{info.beats,      info.squaresPerBeat, info.upbeat, info.startingPosition != 0,
                         info.topBarline, info.bottomBarline};
}

// With sq 8, 4 beats of 2 squares and an upbeat of 0.5, the height is 4 + 64 = 68; a starting
// position adds 16 + 2, giving 86.
SInt32 MeasureHeight(const SMeasureShape& m, SInt32 sq) {
    const SInt32 beat = m.squaresPerBeat * sq;
    SInt32 h = static_cast<SInt32>(static_cast<float>(sq) * m.upbeat);
    if (m.startingPosition) {
        h += beat + 2;
    }
    h += m.beats * beat;
    if (m.bottomBarline & FirstMeasureDoubleLine)
        h += 3;
    if (m.topBarline & LastMeasureDoubleLine)
        h += 2;
    if (m.bottomBarline & FirstMeasureSingleLine)
        h += 1;
    return h;
}

SInt32 MeasureBaseline(const SMeasureShape& m, SInt32 frameBottom, SInt32 sq, float mag) {
    SInt32 b = frameBottom;
    if (m.upbeat != 0.0f) {
        b = static_cast<SInt32>(static_cast<float>(b) - m.upbeat * static_cast<float>(sq));
    }
    if (m.startingPosition) {
        b -= m.squaresPerBeat * sq + 2;
    }
    if (m.bottomBarline & FirstMeasureDoubleLine) {
        // Truncated at once, before the next step: from 100 at magnification 1.5, 95.5 becomes 95.
        b = static_cast<SInt32>(static_cast<float>(b) + (-3.0f * mag));
    }
    if (m.bottomBarline & FirstMeasureSingleLine) {
        b = static_cast<SInt32>(static_cast<float>(b) - mag);
    }
    return b;
}

SInt32 MeasureCenter(SInt32 frameLeft, SInt32 interior, SInt32 lExterior, SInt32 sq, float mag) {
    // An odd interior count loses its odd column here: 3 columns give a half of 1.
    const SInt32 half = interior / 2;
    return frameLeft + (lExterior + half) * sq - static_cast<SInt32>(mag * (lExterior != 0 ? 2.0f : 1.0f));
}

SInt32 StaffWidth(SInt32 interior, SInt32 lExterior, SInt32 rExterior, SInt32 sq) {
    // Columns 2, 1 and 1 at sq 8 give 14 + 7 + 9 = 30.
    return (sq * interior - 2) + (sq * lExterior - (lExterior > 0 ? 1 : 0)) + (sq * rExterior + 1);
}

SInt32 StaffCenter(SInt32 interior, SInt32 lExterior, SInt32 sq, float mag) {
    const SInt32 c = lExterior != 0 ? static_cast<SInt32>(2.0f * mag) : 1;
    return sq * (lExterior + interior / 2) - c;
}

SInt32 NewStaffHeight(const SStaffData& d, const SMeasureInfo& m, SInt32 sq, SInt32 topPad,
                      SInt32 bottomPad) {
    SInt32 h = sq * bottomPad + sq * topPad + static_cast<SInt32>(static_cast<float>(sq) * m.upbeat);
    if (m.startingPosition != 0) {
        // Here the starting position counts beats, where MeasureHeight takes it only as present or
        // absent.
        h += m.startingPosition * m.squaresPerBeat * sq + 2;
    }
    h += sq * ((d.measureCount - d.measureCountBase) * m.beats * m.squaresPerBeat) + 1;
    if (d.lineFlags & kDoubleBottomLine)
        h += 2;
    if (d.lineFlags & kDoubleTopLine)
        h += 2;
    return h;
}

SInt32 PreStaffSize(const SMeasureInfo& bottom, UInt8 lineFlags, SInt32 sq) {
    const double size = static_cast<double>(bottom.upbeat) +
                        static_cast<double>(sq) * (bottom.startingPosition * bottom.squaresPerBeat + 2) +
                        ((lineFlags & kDoubleBottomLine) ? 2.0 : 0.0);
    return static_cast<SInt32>(size);
}
