#pragma once
// The records that typed resources are read into. Texts are Mac Roman bytes.

#include "MacTypes.h"
#include "TextTraitsRecord.h"

#include <string>
#include <vector>

// Justifications of text styles ('Txtr': "font" names the family; "fontNumber" is used only
// without a name).
enum : SInt16 { teFlushDefault = 0, teCenter = 1, teFlushRight = -1, teFlushLeft = -2 };

// A 16 x 16 cursor: 'CURS'. Data 1 and mask 1 is black, data 0 and mask 1 white, data 0 and mask 0
// transparent, data 1 and mask 0 inverts the screen. Row 0 first, bit 15 leftmost.
struct Cursor {
    UInt16 data[16] = {};
    UInt16 mask[16] = {};
    Point hotSpot;
    friend bool operator==(const Cursor&, const Cursor&) = default;
};

// The check mark of menu items.
inline constexpr UInt16 checkMark = 18;
inline constexpr UInt16 noMark = 0;

// One item of a 'MENU'. command 0: the item has no command number (it gets a synthetic one).
struct SMenuItemResource {
    // As shown, in UTF-8: an item may name a file, whose name has letters Mac Roman lacks.
    std::string text;
    CommandT command = 0;
    UInt8 keyChar = 0;       // with Command; upper case for letters
    UInt16 keyModifiers = 0; // shiftKey / optionKey needed besides Command
    UInt16 mark = noMark;
    Style style = 0;
    bool enabled = true;
    bool separator = false;
    ResIDT submenu = 0;
};

struct SMenuResource {
    ResIDT menuID = 0;
    Str255 title;
    bool enabled = true;
    std::vector<SMenuItemResource> items;
};

// A picture: our PICT bytes, or a PNG image.
struct SPictureResource {
    bool isPNG = false;
    ByteBlock bytes;
};
