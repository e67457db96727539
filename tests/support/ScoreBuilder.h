#pragma once
// Builds scores in code for tests, benchmarks and tools: staves with their measures stacked as the
// score's add-staff operation stacks them.

#include "CMeasure.h"
#include "CScore.h"
#include "CStaff.h"
#include "ScoreGeometry.h"
#include "globals.h"

namespace ScoreBuilder {

inline SMeasureInfo Measures(SInt32 beats = 4, SInt32 squaresPerBeat = 2, SInt32 interior = 6,
                             SInt32 exterior = 3) {
    SMeasureInfo m;
    m.beats = beats;
    m.squaresPerBeat = squaresPerBeat;
    m.interiorColumns = interior;
    m.lExteriorColumns = exterior;
    m.rExteriorColumns = exterior;
    m.topBarline = SingleBarline;
    m.visibleLRC = OutsideLines | CenterLine;
    m.tickMarks = 1;
    return m;
}

// A staff of count measures with its top-left corner at (h, v) in the score's image: a single
// opening line and a double closing line.
inline CStaff* AddStaff(CScore& score, SInt32 h, SInt32 v, SInt32 count, const SMeasureInfo& m = Measures()) {
    SStaffData d;
    d.staffNumber = gStaffCount++;
    d.measureCount = count;
    d.interiorColumns = m.interiorColumns;
    d.lExteriorColumns = m.lExteriorColumns;
    d.rExteriorColumns = m.rExteriorColumns;
    d.lineFlags = kSingleBottomLine | kDoubleTopLine;
    const SInt32 width = StaffWidth(m.interiorColumns, m.lExteriorColumns, m.rExteriorColumns, gSqSize);
    SMeasureInfo first = m;
    first.bottomBarline = FirstMeasureSingleLine;
    const SInt32 height = NewStaffHeight(d, first, gSqSize, gDefaultStaffTopPad, gDefaultStaffBottomPad);
    SPoint32 image;
    score.GetImageLocation(image);
    SPaneInfo pane;
    pane.left = image.h + h;
    pane.top = image.v + v;
    pane.width = width;
    pane.height = height;
    SViewInfo view;
    view.imageSize = {width, height};
    auto* staff = new CStaff(&score, pane, view, d);
    score.AddToStaffList(staff);
    for (SInt32 i = 1; i <= count; ++i) {
        SMeasureInfo one = m;
        one.bottomBarline = i == 1 ? FirstMeasureSingleLine : NoBarline;
        one.topBarline = i == count ? UInt8(LastMeasureDoubleLine) : m.topBarline;
        staff->AddMeasures(1, CStaff::kAppendMeasures, one);
    }
    staff->AdjustAllMeasures();
    return staff;
}

} // namespace ScoreBuilder
