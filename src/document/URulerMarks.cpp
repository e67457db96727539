#include "URulerMarks.h"

#include <functional>

namespace URulerMarks {

namespace {

// One family: from the zero mark, steps of step(i) after the i-th mark (i from 1).
void AddFamily(std::vector<SMark>& marks, const SScale& scale, SInt32 scroll, SInt32 end, SInt32 lowest,
               SInt32 length, const std::function<SInt32(SInt32)>& step) {
    SInt64 position = SInt64(scale.origin) - scroll;
    for (SInt32 i = 1; position < end; ++i) {
        if (position >= lowest) {
            marks.push_back(SMark{SInt32(position), length});
        }
        const SInt32 d = step(i);
        if (d <= 0) {
            return; // a scale too small to step: its first mark only
        }
        position += d;
    }
}

SInt32 Truncate(float value) {
    return static_cast<SInt32>(value);
}

} // namespace

SScale MakeScale(float magnification, SInt32 pageHeight) {
    SScale scale;
    scale.inch = Truncate(72.0f * magnification);
    scale.centimeter = Truncate(28.0f * magnification);
    scale.origin = Truncate(36.0f * magnification);
    scale.page = Truncate(static_cast<float>(pageHeight) * magnification);
    scale.exactlyOne = magnification == 1.0f;
    return scale;
}

std::vector<SMark> InchMarks(const SScale& scale, SInt32 scroll, SInt32 end, SInt32 lowest) {
    std::vector<SMark> marks;
    const SInt32 u = scale.inch;
    const SInt32 lengths[] = {6, 8, 10, 12};
    const SInt32 divisors[] = {1, 2, 4, 8};
    for (int f = 0; f < 4; ++f) {
        const SInt32 step = u / divisors[f];
        AddFamily(marks, scale, scroll, end, lowest, lengths[f], [step](SInt32) { return step; });
    }
    // A 72-pixel inch has sixteenths of 4.5 pixels: 4 and 5 by turns keep them on the eighths.
    const SInt32 sixteenth = u / 16;
    const bool alternate = scale.exactlyOne;
    AddFamily(marks, scale, scroll, end, lowest, 14, [sixteenth, alternate](SInt32 i) {
        return alternate && i % 2 == 0 ? sixteenth + 1 : sixteenth;
    });
    return marks;
}

std::vector<SMark> CentimeterMarks(const SScale& scale, SInt32 scroll, SInt32 end, SInt32 lowest) {
    std::vector<SMark> marks;
    const SInt32 c = scale.centimeter;
    AddFamily(marks, scale, scroll, end, lowest, 6, [c](SInt32) { return c; });
    // Five 2-millimetre steps make up exactly one centimetre: the pixels left over by the
    // division go to the first steps of each centimetre (6, 6, 6, 5, 5 for 28 pixels).
    const SInt32 fifth = c / 5;
    const SInt32 over = c % 5;
    AddFamily(marks, scale, scroll, end, lowest, 12,
              [fifth, over](SInt32 i) { return (i - 1) % 5 < over ? fifth + 1 : fifth; });
    return marks;
}

std::vector<SNumber> HorizontalNumbers(SInt32 unit, const SScale& scale, SInt32 scroll, SInt32 end) {
    std::vector<SNumber> numbers;
    if (unit <= 0) {
        return numbers;
    }
    SInt64 x = SInt64(scale.origin) - scroll + 2;
    for (SInt32 n = 0; x <= end; ++n, x += unit) {
        if (x >= scale.origin) {
            numbers.push_back(SNumber{SInt32(x), n});
        }
    }
    return numbers;
}

std::vector<SNumber> VerticalNumbers(SInt32 unit, const SScale& scale, SInt32 scroll, SInt32 end,
                                     SInt32 lowest) {
    std::vector<SNumber> numbers;
    if (unit <= 0) {
        return numbers;
    }
    SInt64 y = SInt64(scale.origin) - scroll + 11;
    SInt64 page = 1;
    for (SInt32 n = 0; y <= end; ++n, y += unit) {
        if (scale.page > 0 && y > page * scale.page - scroll) {
            n = 0;
            ++page;
        }
        if (y >= lowest) {
            numbers.push_back(SNumber{SInt32(y), n});
        }
    }
    return numbers;
}

} // namespace URulerMarks
