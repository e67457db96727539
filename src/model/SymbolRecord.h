#pragma once
// The two parts that records of many elements share: the symbol part, with which every element's
// record starts, and the text-traits part of elements that carry a text style.

#include "CHandleStream.h"
#include "TextTraitsRecord.h"

// The symbol part as it stands in a record.
struct SSymbolPart {
    SInt32 h = 0; // image position relative to the container's reference point
    SInt32 v = 0;
    SInt16 height = 0; // frame size in pixels
    SInt16 width = 0;
    RGBColor color = RGBBlack;
    SInt32 staffNumber = 0;
    friend bool operator==(const SSymbolPart&, const SSymbolPart&) = default;
};

void WriteSymbolPart(CHandleStream& stream, const SSymbolPart& part);
SSymbolPart ReadSymbolPart(CHandleStream& stream);

// The first version whose text traits store the font name with its length, so that names with
// blanks survive; older files hold the name as one token.
inline constexpr SInt16 kFirstCountedFontNameVersion = 4400;

// Writes size, style, justification, mode, colour, the name's length and the name with a NUL.
// The font number is not written: it is looked up again from the name on reading.
void WriteTextTraitsPart(CHandleStream& stream, const TextTraitsRecord& traits);
// Reads what WriteTextTraitsPart wrote, or the older form for versions below 4400. A stored name
// length outside 0..255 throws paramErr.
TextTraitsRecord ReadTextTraitsPart(CHandleStream& stream, SInt16 version);
