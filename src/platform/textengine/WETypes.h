#pragma once
// Records and constants of the styled text engine: long rectangles and points, rulers, run and
// paragraph information, features, action kinds, style modes, flavours and result codes.
// Offsets and lengths are byte offsets into the text's Mac Roman bytes.

#include "MacErrors.h"
#include "MacTypes.h"

#include <functional>

class WEInstance;
using WEReference = WEInstance*;
using FlavorType = OSType;
using OptionBits = UInt32;
using TextEncoding = UInt32;
using Fixed = SInt32; // 16.16

// The engine's long coordinates are the toolbox's, which are 32-bit already.
using LongRect = Rect;
using LongPt = Point;

// A copy or a drag may carry sizes on another scale than the instance holds them: the size a
// transfer carries for a size held, or the size held for a size carried. An empty one carries
// them as held.
using WESizeMap = std::function<SInt16(SInt16)>;

// The style of one run: the four classic parts plus the vertical shift (16.16 points, positive
// raising the text).
struct WERunStyle {
    SInt16 font = 1;
    Style face = normal;
    SInt16 size = 12;
    RGBColor color = RGBBlack;
    Fixed shift = 0;
    friend bool operator==(const WERunStyle&, const WERunStyle&) = default;
    TextStyle AsTextStyle() const { return TextStyle{font, face, size, color}; }
};

// Paragraph formatting. Only alignment and direction are laid out.
struct WERuler {
    SInt8 alignment = 0;
    SInt8 direction = 0;
    friend bool operator==(const WERuler&, const WERuler&) = default;
};

struct WERunInfo {
    SInt32 runStart = 0;
    SInt32 runEnd = 0;
    SInt16 runHeight = 0;
    SInt16 runAscent = 0;
    TextStyle runStyle;
    void* runObject = nullptr;
};

struct WEParaInfo {
    SInt32 paraStart = 0;
    SInt32 paraEnd = 0;
    WERuler paraRuler;
};

// Features: bit n of the feature word.
enum : SInt16 {
    weFAutoScroll = 0,
    weFOutlineHilite = 2,
    weFReadOnly = 5,
    weFUndo = 6,
    weFIntCutAndPaste = 7,
    weFDragAndDrop = 8,
    weFInhibitRecal = 9,
    weFUseTempMem = 10,
    weFDrawOffscreen = 11,
    weFInhibitRedraw = 12,
    weFMonoStyled = 13,
    weFMultipleUndo = 14,
    weFNoKeyboardSync = 29,
    weFInhibitColor = 31,
};

// Feature actions.
enum : SInt16 { weBitToggle = -2, weBitTest = -1, weBitClear = 0, weBitSet = 1 };

// Action kinds of undoable changes.
enum : SInt16 {
    weAKNone = 0,
    weAKUnspecified = 1,
    weAKTyping = 2,
    weAKCut = 3,
    weAKPaste = 4,
    weAKClear = 5,
    weAKDrag = 6,
    weAKSetStyle = 7,
    weAKSetRuler = 8,
    weAKBackspace = 9,
    weAKFwdDelete = 10,
    weAKCaseChange = 11,
    weAKObjectChange = 12,
};

// Style modes of WESetStyle and WEContinuousStyle.
enum : UInt16 { weDoFont = 0x1, weDoFace = 0x2, weDoSize = 0x4, weDoColor = 0x8, weDoAll = 0xF };

// Ruler modes of WESetRuler and WEContinuousRuler.
enum : UInt32 { weDoAlignment = 0x1, weDoDirection = 0x2 };

// Paragraph alignments and directions.
enum : SInt8 { weFlushLeft = -2, weFlushRight = -1, weFlushDefault = 0, weCenter = 1, weJustify = 2 };
enum : SInt16 { weDirDefault = 1, weDirRightToLeft = -1, weDirLeftToRight = 0 };

// Which side of the character at an offset a hit fell on.
enum : SInt8 { kLeadingEdge = -1, kTrailingEdge = 0 };

// Case changes.
enum : SInt16 { weLowerCase = 0, weUpperCase = 1 };

// Keys the engine treats specially.
enum : SInt16 {
    kBackspaceKey = 8,
    kReturnKey = 13,
    kLeftArrowKey = 28,
    kRightArrowKey = 29,
    kUpArrowKey = 30,
    kDownArrowKey = 31,
    kForwardDeleteKey = 127,
};

// Text encodings WEPut accepts.
enum : TextEncoding {
    kTextEncodingMacRoman = 0,
    kTextEncodingUnicodeDefault = 0x0100, // UTF-16 in this machine's byte order
    kTextEncodingMultiRun = 0x0FFF,       // Mac Roman bytes whose formats come with them
};

// The selection, where an offset pair may stand for it.
inline constexpr SInt32 kCurrentSelection = -1;
// An end offset meaning "to the end of the text".
inline constexpr SInt32 kTextEnd = 0x7FFFFFFF;

// Flavours a range can be given or streamed in.
inline constexpr FlavorType kTypeText = FourCC("TEXT");
inline constexpr FlavorType kTypeStyles = FourCC("styl");
inline constexpr FlavorType kTypeSoup = FourCC("SOUP");
inline constexpr FlavorType kTypeFontTable = FourCC("FISH");
inline constexpr FlavorType kTypeCharFormat = FourCC("WEcf");
inline constexpr FlavorType kTypeStyleTable = FourCC("WEst");
inline constexpr FlavorType kTypeParaFormat = FourCC("WEpf");
inline constexpr FlavorType kTypeRulerTable = FourCC("WEru");
inline constexpr FlavorType kTypeUnicodeText = FourCC("utxt");

// Per-run attributes reached one at a time.
inline constexpr OSType weTagVerticalShift = FourCC("xshf"); // Fixed, points
inline constexpr OSType weTagSuperscript = FourCC("spsc");   // Boolean
inline constexpr OSType weTagSubscript = FourCC("sbsc");     // Boolean

// Settings of WEGetInfo / WESetInfo.
inline constexpr OSType weRefCon = FourCC("refc"); // void*: a value kept for the caller
inline constexpr OSType weClickLoop = FourCC("clik");
inline constexpr OSType weHiliteDropAreaHook = FourCC("hidr");
inline constexpr OSType wePort = FourCC("port");
// When set, a change or a scroll asks the owner to draw the view rectangle again (at its next
// update, with whatever lies under the text) instead of erasing and drawing it at once.
inline constexpr OSType weRedrawHook = FourCC("rdrw");

// Hooks.
using WEClickLoopProcPtr = bool (*)(WEReference);
using WEHiliteDropAreaProcPtr = OSErr (*)(void* drag, bool hilite, WEReference);
// area: the view rectangle, in the local coordinates of the port the instance draws in.
using WERedrawProcPtr = void (*)(const LongRect* area, WEReference);

// Result codes of the engine.
enum : OSErr {
    weCantUndoErr = -10015,
    weEmptySelectionErr = -10013,
    weReadOnlyErr = -10014,
    weUndefinedSelectorErr = -50,
    weInvalidTextEncodingErr = -10016,
    weCorruptDataErr = -10017,
    weNoScrapFlavorErr = -102,
};
