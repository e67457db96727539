/*
 * Converts between the numbers and texts that dialogs show and the values the program keeps, and
 * checks their ranges, without touching a pane. Several functions form pairs that undo each other
 * up to rounding: pickups and squares, floor plans in squares and in pixels, decimal text and
 * scaled integers. StaffTooTall alone reads the global settings; the others work from their
 * arguments.
 */
#include "UDialogValues.h"

#include "CTanzoDialog.h"
#include "ScoreTypes.h"
#include "globals.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

constexpr SInt32 kLargestRecordSize = 32767; // the floor-plan record's 16-bit sizes

// Lifts zero and negative sizes to 1, so callers can divide by the result.
SInt32 AtLeastOne(SInt32 n) {
    return n < 1 ? 1 : n;
}

// Gives 1 for zero digits. Callers pass at most 9, far below the 18 that 64 bits can hold.
SInt64 PowerOfTen(int digits) {
    SInt64 p = 1;
    while (digits-- > 0) {
        p *= 10;
    }
    return p;
}

} // namespace

// ---------------------------------------------------------------- staves

bool UDialogValues::PickupIsValid(const SPickup& pickup) {
    if (pickup.beats < 0 || pickup.numerator < 0 || pickup.denominator < 0) {
        return false;
    }
    // A zero denominator stands for no fraction and needs a zero numerator: 0/0 passes, 3/0 does
    // not.
    return pickup.denominator != 0 || pickup.numerator == 0;
}

// Whole beats plus a fraction of a beat, in squares: 2 beats and 1/2 at 4 squares per beat give 8
// + 2 = 10.
float UDialogValues::PickupSquares(const SPickup& pickup, SInt32 squaresPerBeat) {
    const SInt32 spb = AtLeastOne(squaresPerBeat);
    // 32-bit product: 200 beats of 200 squares do not wrap.
    float squares = float(SInt64(pickup.beats) * spb);
    if (pickup.denominator != 0) {
        squares += float(pickup.numerator) * float(spb) / float(pickup.denominator);
    }
    return squares;
}

UDialogValues::SPickup UDialogValues::PickupFromSquares(float upbeat, SInt32 squaresPerBeat) {
    const SInt32 spb = AtLeastOne(squaresPerBeat);
    // An upbeat read from a file may be anything; what no staff can hold shows as none.
    if (!(upbeat > 0.0f) || upbeat > float(std::numeric_limits<SInt32>::max() / 100)) {
        upbeat = 0.0f;
    }
    SPickup pickup;
    pickup.beats = SInt32(upbeat) / spb;
    const float remainder = upbeat - float(SInt64(pickup.beats) * spb);
    // Rounded, not truncated: 0.29 squares is 0.28999999 as a float and must stay 29 hundredths.
    SInt32 numerator = SInt32(std::lround(remainder * 100.0f));
    SInt32 denominator = 100 * spb;
    // With 4 squares per beat, 3.999 squares leave 399.9 hundredths, rounded to 400 of 400: one
    // whole beat and no fraction.
    if (numerator >= denominator) { // a remainder a rounding away from a whole beat
        ++pickup.beats;
        numerator = 0;
    }
    const SInt32 divisor = CTanzoDialog::gcd(numerator, denominator);
    pickup.numerator = numerator / divisor;
    pickup.denominator = denominator / divisor;
    return pickup;
}

bool UDialogValues::StaffTooTall(SInt32 measures, SInt32 beats, SInt32 squaresPerBeat) {
    // Multiplied as doubles, since the product of four integers could overflow 32 bits.
    const double height = double(measures) * double(beats) * double(squaresPerBeat) * double(gSqSize);
    // The square is a magnified size, so the page height is magnified to match. At magnification
    // 1, 4 measures of 4 beats of 4 squares of 12 come to 768 and fit a page of 792; 5 measures
    // come to 960 and do not.
    return height > double(gMagFactor) * double(gDefaultPageHeight);
}

SInt32 UDialogValues::StaffLineFlags(bool doubleTop, bool top, bool doubleBottom, bool bottom,
                                     bool markMissing) {
    // At each end a double line wins over a single one. With neither, the no-line flag is set only
    // if markMissing asks for it; otherwise that end adds no bits.
    SInt32 flags = 0;
    if (doubleTop) {
        flags |= kDoubleTopLine;
    } else if (top) {
        flags |= kSingleTopLine;
    } else if (markMissing) {
        flags |= kNoTopLine;
    }
    if (doubleBottom) {
        flags |= kDoubleBottomLine;
    } else if (bottom) {
        flags |= kSingleBottomLine;
    } else if (markMissing) {
        flags |= kNoBottomLine;
    }
    return flags;
}

// ---------------------------------------------------------------- floor plans

UDialogValues::SFloorplanPixels UDialogValues::FloorplanPixels(const SFloorplanSquares& squares,
                                                               SInt32 squareSize) {
    const SInt64 sq = AtLeastOne(squareSize);
    // Limits instead of wrapping, so that an enormous entry stays enormous and FloorplanIsValid
    // can refuse it.
    const auto clamp = [](SInt64 v) {
        return SInt32(
            std::clamp<SInt64>(v, std::numeric_limits<SInt32>::min(), std::numeric_limits<SInt32>::max()));
    };
    SFloorplanPixels pixels;
    pixels.caption = clamp(squares.caption * sq);
    pixels.wings = clamp(squares.wings * sq);
    // The wings count on both sides, the caption once. With squares of 12, a width of 10 and wings
    // of 2 give 120 + 48 = 168; a depth of 8 and a caption of 1 give 96 + 12 = 108.
    pixels.width = clamp(squares.width * sq + 2 * SInt64(pixels.wings));
    pixels.height = clamp(squares.depth * sq + SInt64(pixels.caption));
    return pixels;
}

UDialogValues::SFloorplanSquares UDialogValues::FloorplanSquares(const SFloorplanPixels& pixels,
                                                                 SInt32 squareSize) {
    const SInt64 sq = AtLeastOne(squareSize);
    SFloorplanSquares squares;
    // Wings and caption come off before the division: (168 - 48) / 12 = 10. Pixels short of a
    // whole square are dropped.
    squares.width = SInt32((SInt64(pixels.width) - 2 * SInt64(pixels.wings)) / sq);
    squares.depth = SInt32((SInt64(pixels.height) - pixels.caption) / sq);
    squares.caption = SInt32(pixels.caption / sq);
    squares.wings = SInt32(pixels.wings / sq);
    return squares;
}

bool UDialogValues::FloorplanIsValid(const SFloorplanSquares& squares, SInt32 squareSize) {
    if (squares.width < 1 || squares.depth < 1 || squares.caption < 0 || squares.wings < 0) {
        return false;
    }
    const SFloorplanPixels pixels = FloorplanPixels(squares, squareSize);
    // Wings and caption need no test of their own: neither is negative here, and the totals
    // include them.
    return pixels.width <= kLargestRecordSize && pixels.height <= kLargestRecordSize;
}

// ---------------------------------------------------------------- decimal numbers

std::string UDialogValues::FormatDecimal(SInt32 value, SInt32 divisor, int digits) {
    if (divisor == 0) {
        return "0";
    }
    // Nine digits keep the doubled product below within 64 bits for any 32-bit value.
    digits = std::clamp(digits, 0, 9);
    const bool negative = (value < 0) != (divisor < 0);
    const SInt64 magnitude = std::abs(SInt64(value)) * PowerOfTen(digits);
    const SInt64 d = std::abs(SInt64(divisor));
    // Adding half the divisor before dividing does the rounding: 612 / 72 with one digit gives
    // (12240 + 72) / 144 = 85, which prints as 8.5.
    const SInt64 scaled = (2 * magnitude + d) / (2 * d); // half away from zero
    const SInt64 unit = PowerOfTen(digits);
    // The sign is dropped when the number rounds to zero, so -3 / 72 with one digit reads 0.0.
    std::string text = (negative && scaled != 0 ? "-" : "") + std::to_string(scaled / unit);
    if (digits > 0) {
        std::string fraction = std::to_string(scaled % unit);
        // Restores the zeros that an integer loses: 805 with two digits has the fraction 5 and
        // must read 8.05.
        text += "." + std::string(size_t(digits) - fraction.size(), '0') + fraction;
    }
    return text;
}

// Reads a decimal number and multiplies it without floating point: "8.5" times 72 is 8 × 72 + 5 ×
// 72 / 10 = 612. Text that is no number, or a result outside 32 bits, gives nullopt.
std::optional<SInt32> UDialogValues::ParseDecimalTimes(const std::string& text, SInt32 factor) {
    size_t i = 0;
    // For empty or blank text the search gives npos, and adding 1 wraps to 0; no digit is then
    // found and the text is refused.
    const size_t end = text.find_last_not_of(' ') + 1;
    while (i < end && text[i] == ' ') {
        ++i;
    }
    bool negative = false;
    if (i < end && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    constexpr int kMostDigits = 9; // each part; more fraction digits are dropped (truncating)
    SInt64 whole = 0;
    SInt64 fraction = 0;
    int wholeDigits = 0;
    int fractionDigits = 0;
    bool anyDigit = false;
    for (; i < end && text[i] >= '0' && text[i] <= '9'; ++i, anyDigit = true) {
        // Leading zeros count as digits here, so ten zeros are refused.
        if (++wholeDigits > kMostDigits) {
            return std::nullopt;
        }
        whole = whole * 10 + (text[i] - '0');
    }
    if (i < end && (text[i] == '.' || text[i] == ',')) {
        for (++i; i < end && text[i] >= '0' && text[i] <= '9'; ++i, anyDigit = true) {
            if (fractionDigits < kMostDigits) {
                fraction = fraction * 10 + (text[i] - '0');
                ++fractionDigits;
            }
        }
    }
    // "5." and ".5" pass, a lone point has no digit, and "1.5x" stops before the end.
    if (!anyDigit || i != end) {
        return std::nullopt;
    }
    // whole × factor and fraction × factor ÷ 10^digits apart, so no step leaves 64 bits.
    const SInt64 result = whole * factor + fraction * factor / PowerOfTen(fractionDigits);
    // The sign comes after the truncation, so negative numbers also round towards zero.
    const SInt64 signedResult = negative ? -result : result;
    if (signedResult < std::numeric_limits<SInt32>::min() ||
        signedResult > std::numeric_limits<SInt32>::max()) {
        return std::nullopt;
    }
    return SInt32(signedResult);
}

// ---------------------------------------------------------------- pages

SInt32 UDialogValues::FirstPageNumber(const std::string& text) {
    // Matches this exact text only; "00" goes through the parser and gives 0, as does unreadable
    // text.
    if (text == "0") {
        return kNoPageNumbers;
    }
    return ParseDecimalTimes(text, 1).value_or(0);
}

bool UDialogValues::PageRangeIsValid(SInt32 first, SInt32 last, SInt32 pageCount) {
    // With no pages, no range passes.
    return first >= 1 && first <= last && last <= pageCount;
}

UDialogValues::SPageRange UDialogValues::ExportRange(bool pageRange, SInt32 first, SInt32 last) {
    if (!pageRange) {
        return {};
    }
    // A first page beyond the last is pulled down to it: 7 to 3 becomes 3 to 3.
    return {std::min(first, last), last};
}

OSType UDialogValues::ExportFileType(SInt32 popupValue) {
    switch (popupValue) {
    case 1:
        return FourCC("PICT");
    case 2:
        return FourCC("JPEG");
    default:
        return FourCC("PNGf");
    }
}

UDialogValues::SThumbnails UDialogValues::PageThumbnails(SInt32 pageWidth, SInt32 pageHeight,
                                                         SInt32 pageCount) {
    // A third of the page each way, in one row: three pages of 612 by 792 give thumbnails of 204
    // by 264 and an image 612 wide.
    SThumbnails thumbnails;
    thumbnails.width = pageWidth / 3;
    thumbnails.height = pageHeight / 3;
    thumbnails.imageWidth = thumbnails.width * std::max<SInt32>(pageCount, 0);
    return thumbnails;
}

SInt32 UDialogValues::ThumbnailLeft(const SThumbnails& thumbnails, SInt32 pageCount, SInt32 page) {
    // The row runs from right to left: with three pages 204 wide, page 1 starts at 408 and page 3
    // at 0.
    return thumbnails.width * (pageCount - page);
}

// ---------------------------------------------------------------- enlarge, preferences

float UDialogValues::EnlargeFactor(SInt32 percent) {
    return std::min(float(percent) / 100.0f, kLargestFactor);
}

SInt32 UDialogValues::SaveIntervalTicks(SInt32 minutes) {
    const SInt64 ticks = SInt64(minutes) * kTicksPerMinute;
    // Zero or negative minutes become one minute, and a product beyond 32 bits becomes the largest
    // value.
    return SInt32(std::clamp<SInt64>(ticks, kTicksPerMinute, std::numeric_limits<SInt32>::max()));
}
