#pragma once
// Unicode text imaging for texts drawn turned: style objects with attributes by tag, a layout of
// UTF-16 text in runs of those styles with soft line breaks, measured and drawn line by line in
// the current port. A line rotation of 90 degrees turns the lines counter-clockwise, so a line
// reads upwards from its pen position and the tops of its characters face left.
//
// Characters reach the port's device as text runs; those without a Mac Roman form are drawn as
// '?'. Widths, ascents and descents are those of the text layer's fonts, so a turned text measures
// as the same text drawn upright.

#include "MacErrors.h"
#include "MacTypes.h"

#include <cstddef>

using Fixed = SInt32;
using UniChar = char16_t;
using UniCharCount = UInt32;
using UniCharArrayOffset = UInt32;
using ATSUAttributeTag = UInt32;
using ATSUAttributeValuePtr = void*;
using ConstATSUAttributeValuePtr = const void*;
using ByteCount = size_t;
using ATSUTextMeasurement = Fixed;
using ATSUFontID = UInt32;
using FMFont = UInt32;

struct ATSUStyleRec;
struct ATSUTextLayoutRec;
using ATSUStyle = ATSUStyleRec*;
using ATSUTextLayout = ATSUTextLayoutRec*;

// Style attributes.
enum : ATSUAttributeTag {
    kATSUQDBoldfaceTag = 256,       // Boolean
    kATSUQDItalicTag = 257,         // Boolean
    kATSUQDUnderlineTag = 258,      // Boolean
    kATSUQDCondensedTag = 259,      // Boolean
    kATSUQDExtendedTag = 260,       // Boolean
    kATSUFontTag = 261,             // ATSUFontID
    kATSUSizeTag = 262,             // Fixed, points
    kATSUColorTag = 263,            // RGBColor
    kATSUCrossStreamShiftTag = 269, // Fixed, pixels; positive raises
};
// Layout controls.
enum : ATSUAttributeTag { kATSULineRotationTag = 2 }; // Fixed degrees, counter-clockwise

enum : OSStatus {
    kATSUInvalidStyleErr = -8800,
    kATSUInvalidTextLayoutErr = -8790,
    kATSUInvalidTextRangeErr = -8791,
    kATSUNotSetErr = -8797,
    kATSUInvalidAttributeTagErr = -8808,
    kATSUInvalidAttributeSizeErr = -8801,
};

// A font ID names a family in its plain style; the family number is kept as the ID.
OSStatus FMGetFontFromFontFamilyInstance(SInt16 family, Style face, FMFont* font, Style* intrinsic);
OSStatus FMGetFontFamilyInstanceFromFont(FMFont font, SInt16* family, Style* face);

OSStatus ATSUCreateStyle(ATSUStyle* style);
OSStatus ATSUCreateAndCopyStyle(ATSUStyle source, ATSUStyle* style);
OSStatus ATSUDisposeStyle(ATSUStyle style);
OSStatus ATSUSetAttributes(ATSUStyle style, UInt32 count, const ATSUAttributeTag tags[],
                           const ByteCount sizes[], const ConstATSUAttributeValuePtr values[]);
// kATSUNotSetErr (value untouched) for an attribute never set.
OSStatus ATSUGetAttribute(ATSUStyle style, ATSUAttributeTag tag, ByteCount size, ATSUAttributeValuePtr value,
                          ByteCount* actualSize);
// What ATSUGetAttribute gives for each of count tags, in one question: results[i] is its answer
// for tags[i] (kATSUNotSetErr, the value untouched, for a tag never set). kATSUInvalidStyleErr,
// and nothing written, when style is not live.
OSStatus ATSUGetAttributes(ATSUStyle style, UInt32 count, const ATSUAttributeTag tags[],
                           const ByteCount sizes[], const ATSUAttributeValuePtr values[], OSStatus results[]);
// Asks for what a question about style reads first (its entry among the live ones and its
// record), for a caller that asks a little later; style is not read, and may be any value.
void ATSUFetchStyleForReading(ATSUStyle style);

// The layout keeps a copy of the text and refers to the styles (which must outlive it). Run
// lengths beyond the text are cut at its end; text past the last run takes the last style.
OSStatus ATSUCreateTextLayoutWithTextPtr(const UniChar* text, UniCharArrayOffset offset, UniCharCount length,
                                         UniCharCount totalLength, UInt32 runCount,
                                         const UniCharCount runLengths[], const ATSUStyle styles[],
                                         ATSUTextLayout* layout);
OSStatus ATSUDisposeTextLayout(ATSUTextLayout layout);
OSStatus ATSUSetSoftLineBreak(ATSUTextLayout layout, UniCharArrayOffset offset);
OSStatus ATSUSetLayoutControls(ATSUTextLayout layout, UInt32 count, const ATSUAttributeTag tags[],
                               const ByteCount sizes[], const ConstATSUAttributeValuePtr values[]);
// The range's extent along the line (before, after) and its ascent and descent across it, both
// as positive distances from the baseline.
OSStatus ATSUMeasureText(ATSUTextLayout layout, UniCharArrayOffset start, UniCharCount length,
                         ATSUTextMeasurement* before, ATSUTextMeasurement* after, ATSUTextMeasurement* ascent,
                         ATSUTextMeasurement* descent);
// Draws the range as one line in the current port with its baseline starting at (x, y).
OSStatus ATSUDrawText(ATSUTextLayout layout, UniCharArrayOffset start, UniCharCount length,
                      ATSUTextMeasurement x, ATSUTextMeasurement y);
