#pragma once
// The arithmetic of the modal dialogs, kept apart from their panes: pick-up measures in beats
// and fractions, staff line flags, floor-plan sizes in squares and pixels, distances in inches,
// page numbers, export choices and the enlarge/reduce factor. Decimal numbers are written and read
// with a point whatever the user's locale, and read exactly (0.35 inch is 252 tenths of a point,
// not 251).

#include "MacTypes.h"

#include <optional>
#include <string>

class UDialogValues {
public:
    // ---- Staves

    // A pick-up measure as the user enters it: whole beats and a fraction of a beat.
    struct SPickup {
        SInt32 beats = 0;
        SInt32 numerator = 0;
        SInt32 denominator = 0;
        friend bool operator==(const SPickup&, const SPickup&) = default;
    };
    // The fraction is left out when numerator and denominator are both 0; a denominator of 0
    // under a numerator, or a negative entry, is not a pick-up.
    static bool PickupIsValid(const SPickup& pickup);
    // Its length in squares (squares per beat below 1 count as 1).
    static float PickupSquares(const SPickup& pickup, SInt32 squaresPerBeat);
    // The other way: whole beats and the rest as a reduced fraction, to a hundredth of a square
    // (4 squares at 6 per beat: 0 and 2/3).
    static SPickup PickupFromSquares(float upbeat, SInt32 squaresPerBeat);

    // measures x beats x squares per beat grid squares are more than the magnified page height.
    static bool StaffTooTall(SInt32 measures, SInt32 beats, SInt32 squaresPerBeat);

    // The line flags of a staff: a double line, else a single line, at each end. A missing line
    // gives 0, or its own flag (2 top, 4 bottom) when markMissing.
    static SInt32 StaffLineFlags(bool doubleTop, bool top, bool doubleBottom, bool bottom, bool markMissing);

    // ---- Floor plans

    // A floor plan in squares: the area without its wings and caption, and those two.
    struct SFloorplanSquares {
        SInt32 width = 0;
        SInt32 depth = 0;
        SInt32 caption = 0;
        SInt32 wings = 0; // on each side
        friend bool operator==(const SFloorplanSquares&, const SFloorplanSquares&) = default;
    };
    struct SFloorplanPixels {
        SInt32 width = 0;  // the wings counted twice
        SInt32 height = 0; // the caption included
        SInt32 caption = 0;
        SInt32 wings = 0;
    };
    static SFloorplanPixels FloorplanPixels(const SFloorplanSquares& squares, SInt32 squareSize);
    static SFloorplanSquares FloorplanSquares(const SFloorplanPixels& pixels, SInt32 squareSize);
    // At least one square wide and deep, no negative caption or wings, and every size fits the
    // 16-bit fields of the floor-plan record.
    static bool FloorplanIsValid(const SFloorplanSquares& squares, SInt32 squareSize);

    // ---- Decimal numbers

    // value / divisor written with digits places after the point, rounded half away from zero
    // (360, 720, 2 gives "0.50").
    static std::string FormatDecimal(SInt32 value, SInt32 divisor, int digits);
    // text read as a decimal number (a point or a comma before the fraction, an optional sign)
    // times factor, truncated towards zero; nothing when the text is no number or the result
    // would not fit 32 bits.
    static std::optional<SInt32> ParseDecimalTimes(const std::string& text, SInt32 factor);

    // ---- Pages

    // The first page number of the headers dialog: "0" means no page numbers (kNoPageNumbers),
    // other text its number (an empty field 0).
    static SInt32 FirstPageNumber(const std::string& text);

    // A range of pages, first to last, counted from 1; 0 and 0 mean all pages.
    struct SPageRange {
        SInt32 first = 0;
        SInt32 last = 0;
        friend bool operator==(const SPageRange&, const SPageRange&) = default;
    };
    // Typed pages within 1 and the page count, first not after last.
    static bool PageRangeIsValid(SInt32 first, SInt32 last, SInt32 pageCount);
    // The export range: all pages, or the typed one with first lowered to last when it is greater.
    static SPageRange ExportRange(bool pageRange, SInt32 first, SInt32 last);
    // The file type of the export format popup: 1 PICT, 2 JPEG, any other PNG.
    static OSType ExportFileType(SInt32 popupValue);

    // The page layout's thumbnails: a third of the page, side by side, the last page leftmost.
    struct SThumbnails {
        SInt32 width = 0;
        SInt32 height = 0;
        SInt32 imageWidth = 0;
    };
    static SThumbnails PageThumbnails(SInt32 pageWidth, SInt32 pageHeight, SInt32 pageCount);
    // The left edge of page's thumbnail in the image.
    static SInt32 ThumbnailLeft(const SThumbnails& thumbnails, SInt32 pageCount, SInt32 page);

    // ---- Enlarge and reduce

    static constexpr SInt32 kSmallestPercent = 10;
    static constexpr float kLargestFactor = 10.0f;
    // The factor of a percentage, at most 10 (1000 %).
    static float EnlargeFactor(SInt32 percent);

    // ---- Preferences

    static constexpr SInt32 kTicksPerMinute = 3600;
    // The autosave interval of minutes, at least one minute.
    static SInt32 SaveIntervalTicks(SInt32 minutes);
};
