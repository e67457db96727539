#pragma once
// Where the rulers of a score window put their marks and numbers, worked out apart from any
// drawing. Positions are along the ruler in its local coordinates (0 at the ruler's left or top
// edge); the score's image begins at 0 - scroll, its page border zero mark at origin - scroll.

#include "MacTypes.h"

#include <vector>

namespace URulerMarks {

// One ruler scale at a magnification, in whole pixels.
struct SScale {
    SInt32 inch = 72;       // pixels per inch
    SInt32 centimeter = 28; // pixels per centimetre
    SInt32 origin = 36;     // the zero mark: the page border's distance from the image's edge
    SInt32 page = 792;      // one page's length along the vertical ruler
    bool exactlyOne = true; // magnification 1: the sixteenths of an inch alternate 4 and 5 pixels
};
SScale MakeScale(float magnification, SInt32 pageHeight);

// A mark across the ruler; length is the code of its family: 6 the longest (inches, centimetres)
// to 14 the shortest (sixteenths). A mark of code k starts k - 1 pixels in from the ruler's outer
// edge.
struct SMark {
    SInt32 position = 0;
    SInt32 length = 0;
    friend bool operator==(const SMark&, const SMark&) = default;
};

struct SNumber {
    SInt32 position = 0; // the text's left edge (horizontal) or baseline (vertical)
    SInt32 number = 0;
    friend bool operator==(const SNumber&, const SNumber&) = default;
};

// Every family of marks starts at the zero mark and steps on while its position is before end;
// only marks at lowest or beyond are kept. Families come one after another, longest first.
std::vector<SMark> InchMarks(const SScale& scale, SInt32 scroll, SInt32 end, SInt32 lowest);
std::vector<SMark> CentimeterMarks(const SScale& scale, SInt32 scroll, SInt32 end, SInt32 lowest);

// The numbers of a horizontal ruler: unit by unit from 2 pixels right of the zero mark, while the
// position is at most end, kept from the zero mark on. They count on across the whole score.
std::vector<SNumber> HorizontalNumbers(SInt32 unit, const SScale& scale, SInt32 scroll, SInt32 end);
// The numbers of a vertical ruler: baselines unit by unit from 11 pixels below the zero mark, while
// the position is at most end, kept from lowest on. The count starts again at 0 with the first
// number past each page's bottom edge.
std::vector<SNumber> VerticalNumbers(SInt32 unit, const SScale& scale, SInt32 scroll, SInt32 end,
                                     SInt32 lowest);

} // namespace URulerMarks
