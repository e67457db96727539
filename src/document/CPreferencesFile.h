#pragma once
// The preferences file "Kinescriber4": the program's settings as texts in three numbered string
// lists, kept between runs in the user's configuration folder. 243 holds the 21 general settings,
// 251 the default text style (font number, face, size), 250 the tool palettes' positions (items
// 2k-1 and 2k: horizontal and vertical of the k-th palette; 43 and 44 the main palette's) and
// their open flags (45 to 65). Numbers are decimal texts, Booleans "1" or "0".
//
// Reading takes each value only when it is a number within its setting's range; anything else
// (a damaged or missing item) leaves the setting as it was. The grid square and the page size are
// written but not read back: every run starts with squares of 7 and US letter pages.

#include "MacTypes.h"
#include "UFiles.h"

#include <optional>
#include <string>

class CPreferencesFile {
public:
    static constexpr const char* kPrefFileName = "Kinescriber4";
    static constexpr ResIDT kGeneralList = 243;
    static constexpr ResIDT kPaletteList = 250;
    static constexpr ResIDT kTextStyleList = 251;
    static constexpr SInt16 kPaletteItems = 65;
    // How much of a palette stays on the screen at the least.
    static constexpr SInt32 kVisiblePart = 20;

    // The settings from the file, as far as it exists and holds them. Palette positions are read
    // when gSavePalettePosition is set (and kept on the screen), open flags are only ever set,
    // when gSavePaletteOpenStatus is set.
    static void ReadPreferences();
    // Lists 243 and 251 (after the preferences dialog); the other lists stay.
    static FileResult WritePreferences();
    // List 250, when either palette option is on: every palette's position raised to 20 at the
    // least (the globals too), the main palette's as it is, and the open flags.
    static FileResult WritePalettePreferences();

    static void VerifyPalettePosition(Point& ioPosition);
    // Holds value within min .. max.
    static void Validate(SInt32& ioValue, SInt32 min, SInt32 max);
    static std::string BooleanToString(Boolean value);
    // A decimal number with an optional minus sign and nothing else; none for anything else,
    // empty text included, and for numbers beyond 32 bits.
    static std::optional<SInt32> ReadNumber(const std::string& text);
};
