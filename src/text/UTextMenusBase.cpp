/*
 * Looks up the text menus afresh from a stored bar and number, and works out the status of their
 * commands. FindCommandStatus sends Font and Size items to their own menu classes and answers the
 * numbered commands itself from the style and alignment. The helpers that write to a menu compare
 * first, so an item or menu already in the wanted state is left alone.
 */
#include "UTextMenusBase.h"

#include "LException.h"
#include "LMenu.h"
#include "LMenuBar.h"
#include "ResourceStore.h"
#include "UFontMenu.h"
#include "USizeMenu.h"

#include <algorithm>

UTextMenusBase::SMenuRef UTextMenusBase::sFontMenu;
UTextMenusBase::SMenuRef UTextMenusBase::sSizeMenu;
UTextMenusBase::SMenuRef UTextMenusBase::sStyleMenu;

LMenu* UTextMenusBase::SMenuRef::Get() const {
    // A bar that is destroyed stops being the current one, so a bar still current is alive.
    if (bar == nullptr || bar != LMenuBar::GetCurrentMenuBar()) {
        return nullptr;
    }
    return bar->FetchMenu(menuID);
}

UTextMenusBase::SMenuRef UTextMenusBase::Fetch(LMenuBar* bar, ResIDT menuID) {
    // Throwing here keeps a failed set-up from replacing a reference stored earlier, as the caller
    // assigns only what is returned.
    if (bar == nullptr || bar->FetchMenu(menuID) == nullptr) {
        throw LException(FourCC("nilP"),
                         ResourceStore::Describe(FourCC("MENU"), menuID) + " is not in the menu bar");
    }
    return SMenuRef{bar, menuID};
}

void UTextMenusBase::XAble(LMenu* menu, Boolean enable) {
    // The change is noted only when the state really flips, so repeated calls with the same value
    // cost nothing.
    if (menu != nullptr && menu->IsEnabled() != enable) {
        menu->SetEnabled(enable);
        LMenu::NoteChange();
    }
}

void UTextMenusBase::ClearAllMarks(LMenu* menu) {
    if (menu == nullptr) {
        return;
    }
    for (SInt16 i = 1; i <= menu->CountItems(); ++i) {
        if (menu->GetItem(i).mark != noMark) {
            menu->SetItemMark(i, noMark);
        }
    }
}

void UTextMenusBase::ClearAllStyles(LMenu* menu) {
    if (menu == nullptr) {
        return;
    }
    for (SInt16 i = 1; i <= menu->CountItems(); ++i) {
        if (menu->GetItem(i).style != normal) {
            menu->SetItemStyle(i, normal);
        }
    }
}

SInt16 UTextMenusBase::LeadingNumber(std::string_view text) {
    SInt32 n = 0;
    for (UInt8 c : text) {
        if (c < '0' || c > '9') {
            break;
        }
        // A number longer than any size stops growing rather than wrapping around.
        n = std::min<SInt32>(n * 10 + (c - '0'), 0x7FFF);
    }
    return SInt16(n);
}

Style UTextMenusBase::FaceOfCommand(CommandT command) {
    // Command 404, for example, gives 1 << 2 = 4. The range test comes first so that the shift
    // count stays between 0 and 6.
    return command >= cmd_Bold && command <= cmd_Extend ? Style(1 << (command - cmd_Bold)) : Style(0);
}

bool UTextMenusBase::FindCommandStatus(CommandT command, const TextStyle& style, SInt8 alignment,
                                       Boolean& outEnabled, Boolean& outUsesMark, UInt16& outMark) {
    ResIDT menuID = 0;
    SInt16 item = 0;
    if (LMenu::IsSyntheticCommand(command, menuID, item)) {
        if (menuID == kFontMenuID) {
            outEnabled = true;
            // Asking about one Font item marks the whole menu for the style's font. The marks go
            // straight into the menu, so outUsesMark and outMark stay as the caller set them.
            UFontMenu::AdjustMenu(UFontMenu::GetFontItemNumber(style.tsFont));
            return true;
        }
        if (menuID == kSizeMenuID) {
            USizeMenu::AdjustMenu(item, style.tsSize, style.tsFont, outEnabled, outUsesMark, outMark);
            // AdjustMenu returns early without a menu or with an item outside it; the command
            // still counts as enabled then.
            outEnabled = true;
            return true;
        }
        return false;
    }
    // Returns true so that a case can set the three outputs and answer in one statement.
    auto checked = [&](bool on) {
        outEnabled = true;
        outUsesMark = true;
        outMark = on ? checkMark : noMark;
        return true;
    };
    switch (command) {
    case cmd_FontLarger:
    case cmd_FontSmaller:
        outEnabled = true;
        outUsesMark = false;
        return true;
    case cmd_Plain:
        return checked(style.tsFace == normal);
    case cmd_JustifyLeft:
        return checked(alignment == 0);
    case cmd_JustifyCenter:
        return checked(alignment == 1);
    case cmd_JustifyRight:
        return checked(alignment == -1);
    default:
        // A style may hold several faces, so each is tested by its own bit: with bits 1 and 2 set,
        // both 402 and 403 are checked.
        if (const Style face = FaceOfCommand(command); face != 0) {
            return checked((style.tsFace & face) != 0);
        }
        return false;
    }
}
