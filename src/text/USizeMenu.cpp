/*
 * Reads sizes from the digits that begin an item's text and compares them with the current size
 * and font. Enabling and marks go back to the caller through the outputs, while the outline face
 * is written to the menu itself.
 */
#include "USizeMenu.h"

#include "LMenu.h"
#include "QDText.h"

SInt16 USizeMenu::mReservedItems = 0;

void USizeMenu::Initialize(SInt16 reservedItems, Boolean enable, LMenuBar* menuBar) {
    sSizeMenu = Fetch(menuBar, kSizeMenuID);
    mReservedItems = reservedItems;
    XAble(sSizeMenu.Get(), enable);
}

void USizeMenu::EnableMenu() {
    XAble(GetMenu(), true);
}

void USizeMenu::DisableMenu() {
    XAble(GetMenu(), false);
}

void USizeMenu::AdjustMenu(SInt16 item, SInt16 size, SInt16 fontNumber, Boolean& outEnabled,
                           Boolean& outUsesMark, UInt16& outMark) {
    LMenu* menu = GetMenu();
    // The outputs keep the caller's values when there is no menu or no such item.
    if (menu == nullptr || item <= 0 || item > menu->CountItems()) {
        return;
    }
    outEnabled = true;
    outUsesMark = true;
    const SInt16 n = LeadingNumber(menu->GetItem(item).text);
    outMark = n == size ? checkMark : noMark;
    const Style face = RealFont(fontNumber, n) ? outline : normal;
    // Written only when the face differs, which spares the menu a needless change.
    if (menu->GetItem(item).style != face) {
        menu->SetItemStyle(item, face);
    }
}

SInt16 USizeMenu::GetFontSize(SInt16 item) {
    LMenu* menu = GetMenu();
    if (menu == nullptr || item < 1 || item > menu->CountItems()) {
        return 0;
    }
    return LeadingNumber(menu->GetItem(item).text);
}
