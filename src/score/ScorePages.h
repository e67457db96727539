#pragma once
// The arithmetic of a score's page stack as plain functions: which page rows an element belongs
// to, what a page operation does with it, the numerals of page numbers and where the header
// texts and the page number of a page go. The score view applies them.
//
// Pages stack vertically, page 1 at the bottom: with N pages of height H, page p occupies the
// image rows (N - p) x H up to, not including, (N - p + 1) x H. An element belongs to the page
// whose rows hold the top edge of its frame, so an element whose top lies exactly on a page edge
// belongs to the page below that edge, for every page operation alike.

#include "LString.h"
#include "MacTypes.h"
#include "ScoreTypes.h"

#include <functional>
#include <vector>

// The colour of the page number on a page thumbnail (half grey, darker than the platform's
// light grey).
inline constexpr RGBColor kThumbnailNumberGrey{0x7FFF, 0x7FFF, 0x7FFF};

// A distance on the page, in points (pixels at magnification 1), at a magnification.
SInt32 PageDistance(SInt32 points, float magnification);
// The page margin at a magnification: 36 points at 1.
SInt32 PageMargin(float magnification);

// The image row of the top edge of page (1 = bottom) of pageCount pages of pageHeight.
SInt32 PageTopRow(SInt32 page, SInt32 pageCount, SInt32 pageHeight);

// What deleting the page whose top edge is image row pageTop does with an element whose top is
// image row v.
enum class EPageDeletion { keep, destroy, moveUp };
EPageDeletion PageDeletionOf(SInt32 v, SInt32 pageTop, SInt32 pageHeight);

// Inserting a page above a page moves the elements whose top is at or below that page's top edge.
inline bool MovesOnInsert(SInt32 v, SInt32 cutoff) {
    return v >= cutoff;
}

// Lower-case roman numerals from the tables of thousands (up to eight m), hundreds, tens and
// units; 0 gives the empty text. The tables cover 0 to 9999 (a thousands digit of 9 adds
// nothing); numbers outside them are written in arabic digits.
LStr255 CalcRomanNumeral(SInt64 k);

// One text of a page header: its baseline's left end in page coordinates (from the page's
// top-left corner).
struct SHeaderText {
    LStr255 text;
    SInt32 x = 0;
    SInt32 y = 0;
    friend bool operator==(const SHeaderText&, const SHeaderText&) = default;
};

// What the header layout depends on besides the header record.
struct SHeaderPage {
    SInt32 page = 1;       // counted from the bottom
    SInt32 pageWidth = 0;  // magnified
    SInt32 pageHeight = 0; // magnified
    SInt32 margin = 0;     // magnified
    SInt32 lineHeight = 0; // ascent + descent + leading of the header style
    // The header's own lengths (its offsets, the gap beside an outside page number) in units:
    // 1 where the text keeps its size, the magnification on paper.
    float scale = 1.0f;
};

// The texts drawn on a page, in drawing order: the page number (only when page numbers are
// shown), then the inside, outside and centre texts (drawn even when empty). The offsets are
// tenths of a point and, like the text, follow the page's scale only (on screen they do not scale
// with the magnification); the margin and the page size do. width measures a text in the header
// style at the size it is drawn.
std::vector<SHeaderText> LayoutHeader(const SHeaderInfo& header, const SHeaderPage& page,
                                      const std::function<SInt32(const LStr255&)>& width);
