#pragma once
// What the Font and Size menus share: the menus they keep, enabling a whole menu, and the status
// of every item of the text menus.
//
// A menu is kept as its menu bar and number, not as a pointer to it: the menu bar owns its menus,
// and once that bar is gone the utilities answer as if they had never been set up.

#include "FrameworkMessages.h"
#include "ResourceTypes.h"

#include <string_view>

class LMenu;
class LMenuBar;

// Commands of the text menus. The Font and Size items carry no number of their own: they reach
// the commanders as synthetic commands of menus 250 and 251.
enum : CommandT {
    cmd_FontLarger = 301,
    cmd_FontSmaller = 302,
    cmd_Plain = 401,
    cmd_Bold = 402,
    cmd_Italic = 403,
    cmd_Underline = 404,
    cmd_Outline = 405,
    cmd_Shadow = 406,
    cmd_Condense = 407,
    cmd_Extend = 408,
    cmd_JustifyLeft = 412,
    cmd_JustifyCenter = 413,
    cmd_JustifyRight = 414,
};

class UTextMenusBase {
public:
    static constexpr ResIDT kFontMenuID = 250;
    static constexpr ResIDT kSizeMenuID = 251;
    static constexpr ResIDT kStyleMenuID = 252;

    // Enables or disables a whole menu; nothing for nullptr.
    static void XAble(LMenu* menu, Boolean enable);
    // Every item of a menu at once: no mark, or the plain face; nothing for nullptr. The text
    // menus mark and style their items one by one, so nothing in the program calls these.
    static void ClearAllMarks(LMenu* menu);
    static void ClearAllStyles(LMenu* menu);

    // The face bit of a face command (402 to 408); 0 for any other command.
    static Style FaceOfCommand(CommandT command);

    // The status of a text-menu command for a text style and alignment (0 left, 1 centre,
    // -1 right): a Font item is enabled and the item of the style's font carries the check mark;
    // a Size item is enabled, checked for the style's size and outlined when the font has that
    // size; 301 and 302 are enabled without a mark; 401 is checked for a face without bits, 402
    // to 408 when their bit is set, 412 to 414 when the alignment is theirs. False, with the
    // outputs untouched, for every other command.
    static bool FindCommandStatus(CommandT command, const TextStyle& style, SInt8 alignment,
                                  Boolean& outEnabled, Boolean& outUsesMark, UInt16& outMark);

protected:
    struct SMenuRef {
        LMenuBar* bar = nullptr;
        ResIDT menuID = 0;
        // The menu while its bar is the current one; nullptr otherwise.
        LMenu* Get() const;
    };

    // Menu menuID of the bar, checked to be there; the exception "nilP" when the bar or the menu
    // is missing.
    static SMenuRef Fetch(LMenuBar* bar, ResIDT menuID);
    // The number made of the decimal digits that begin text; 0 when it begins with none.
    static SInt16 LeadingNumber(std::string_view text);

    static SMenuRef sFontMenu;
    static SMenuRef sSizeMenu;
    static SMenuRef sStyleMenu;
};
