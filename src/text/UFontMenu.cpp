/*
 * Fills the Font menu from the font registry and translates between its item numbers and font
 * family numbers. Both translations go through the item's text, which is converted back to Mac
 * Roman before the registry is asked, so no table has to be kept beside the menu.
 */
#include "UFontMenu.h"

#include "FontRegistry.h"
#include "LMenu.h"
#include "MacRoman.h"

void UFontMenu::Initialize(Boolean enable, LMenuBar* menuBar) {
    sFontMenu = Fetch(menuBar, kFontMenuID);
    // The bar has to be the current one by now, because Get answers nullptr for any other. The
    // families are appended on each call, so one call per bar is enough.
    LMenu* menu = sFontMenu.Get();
    for (const std::string& family : FontRegistry::Shared().Families()) {
        menu->AppendItem(Str255(family)); // the registry's names are Mac Roman
    }
    XAble(menu, enable);
}

void UFontMenu::EnableMenu() {
    XAble(GetMenu(), true);
}

void UFontMenu::DisableMenu() {
    XAble(GetMenu(), false);
}

void UFontMenu::AdjustMenu(SInt16 item) {
    LMenu* menu = GetMenu();
    if (menu == nullptr) {
        return;
    }
    // Only what changes is written: the menus are shown again after every change.
    for (SInt16 i = 1; i <= menu->CountItems(); ++i) {
        const SMenuItemResource& entry = menu->GetItem(i);
        if (entry.separator) {
            continue;
        }
        if (!entry.enabled) {
            menu->SetItemEnabled(i, true);
        }
        // An item of -1, GetFontItemNumber's answer for an unlisted font, equals no index, so it
        // clears the marks.
        const UInt16 mark = i == item ? checkMark : noMark;
        if (entry.mark != mark) {
            menu->SetItemMark(i, mark);
        }
    }
}

SInt16 UFontMenu::GetFontNumber(SInt16 item) {
    LMenu* menu = GetMenu();
    // Checked before GetItem, as item numbers count from 1.
    if (menu == nullptr || item < 1 || item > menu->CountItems()) {
        return systemFont;
    }
    return FontRegistry::Shared().GetFNum(Utf8ToMacRoman(menu->GetItem(item).text));
}

SInt16 UFontMenu::GetFontItemNumber(SInt16 fontNumber) {
    LMenu* menu = GetMenu();
    if (menu == nullptr) {
        return 0;
    }
    for (SInt16 i = 1; i <= menu->CountItems(); ++i) {
        const SMenuItemResource& entry = menu->GetItem(i);
        // An item that names no family has number 0, which no item stands for.
        if (!entry.separator && fontNumber != systemFont &&
            FontRegistry::Shared().GetFNum(Utf8ToMacRoman(entry.text)) == fontNumber) {
            return i;
        }
    }
    return -1;
}
