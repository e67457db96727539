#pragma once
// The byte layouts in which the engine gives and takes a range: characters (TEXT), the classic
// style scrap (styl), character formats with their style table (WEcf, WEst), paragraph formats
// with their ruler table (WEpf, WEru), the font table (FISH), the empty object soup (SOUP) and
// UTF-16 text (utxt, this machine's byte order). Numbers are big-endian. Readers never read past
// the end of a block: a count beyond the data is cut to what is there, and entries out of order
// or outside the text are dropped.

#include "WEStyleRuns.h"

#include <map>
#include <vector>

class WEFlavors {
public:
    struct SSource {
        const ByteBlock& text;
        const WEStyleRuns& runs;
        const std::vector<WERuler>& rulers; // one per paragraph
        WESizeMap carried = {};             // the sizes as the flavours carry them
    };
    struct SFormats {
        std::vector<WEStyleRuns::Run> runs; // starts relative to the text they come with
        std::vector<WERuler> rulers;        // one per paragraph of that text
    };

    // [start, end) of src in one flavour; false for a flavour the engine does not give.
    static bool Write(const SSource& src, SInt32 start, SInt32 end, FlavorType flavour, ByteBlock& out);

    // Formats from the flavours given: character formats and style table when both are there,
    // else the style scrap; font numbers renamed through the font table; rulers from paragraph
    // formats and ruler table. Styles are ignored for a mono-styled text.
    static void ReadFormats(const std::map<FlavorType, const ByteBlock*>& given, bool monoStyled,
                            SFormats& out);
    // The sizes carried by runs read from flavours, as held.
    static void HoldSizes(std::vector<WEStyleRuns::Run>& runs, const WESizeMap& held);
    // False when the block is too short for its own count (what could be read is kept).
    static bool ReadStyleScrap(const ByteBlock& styl, std::vector<WEStyleRuns::Run>& out);
    static bool ReadRulers(const ByteBlock& paraFormats, const ByteBlock& rulerTable,
                           std::vector<WERuler>& out);

    // UTF-16 units to Mac Roman; a character Mac Roman lacks becomes '?'.
    static ByteBlock Utf16ToMacRoman(const char16_t* units, SInt32 count);
};
